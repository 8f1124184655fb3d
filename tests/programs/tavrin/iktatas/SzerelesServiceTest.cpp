// Linked cases on both engines: a predecessor linked together with its counterpart and the set
// dates, separating a case from both neighbours, the refusals and values of a transfer, the
// source's successor written by the new case's save only, and the further predecessors' text.

#include "IktatasTestSupport.h"

#include "registry/model/registration/FoszamRogzites.h"
#include "registry/model/registration/SzerelesService.h"

#include "database/Routines.h"

#include <QSqlError>

TEST(EgyebEloiratTest, LinesAreAppendedOnTheirOwnAndRemovedWholeRegardlessOfCase)
{
    // Each case holds the memo, the line to remove and the text that must remain. "114/2025;" ends
    // with "14/2025;", so removal has to compare whole lines; a search for the text would leave a
    // stray "1".
    struct Eset {
        const char *name;
        QString memo, sor, vart;
    } torlesek[] = {
        {"every occurrence", str("14/2025;\r\n3/2024;\r\n14/2025;\r\n"), str("14/2025;"), str("3/2024;\r\n")},
        {"letter case ignored", str("12/2025.ép;\r\n"), str("12/2025.ÉP;"), str("")},
        {"a longer line stays", str("114/2025;\r\n14/2025;\r\n"), str("14/2025;"), str("114/2025;\r\n")},
        {"a last line without a break", str("3/2024;\r\n14/2025;"), str("14/2025;"), str("3/2024;\r\n")},
    };
    for (const Eset &e : torlesek) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(EgyebEloirat::torol(e.memo, e.sor), e.vart);
    }
    // The number is given without its semicolon, and hozzaad adds both the semicolon and the line
    // break. torol above expects the line with the semicolon.
    EXPECT_EQ(EgyebEloirat::hozzaad(QString(), str("14/2025")), str("14/2025;\r\n"));
    // Typed text without a closing break keeps its own line.
    EXPECT_EQ(EgyebEloirat::hozzaad(str("3/2024;"), str("14/2025")), str("3/2024;\r\n14/2025;\r\n"));
    // The lines keep their semicolons but lose the breaks, and the closing break makes no empty
    // last entry.
    EXPECT_EQ(EgyebEloirat::sorok(str("3/2024;\r\n14/2025;\r\n")), (QStringList{str("3/2024;"), str("14/2025;")}));
    EXPECT_TRUE(EgyebEloirat::sorok(QString()).isEmpty());
}

// The cases are saved through the base fixture and then bent by direct UPDATE into states a test
// needs, such as another year or a ready link.
class SzerelesServiceTest : public IktatasDbTest {
protected:
    SzerelesService szereles() const { return SzerelesService(conn); }
    // A case of 2025 with the given number.
    qint64 tavalyi(int szam, const QVariantMap &mezok = {})
    {
        // The case is first saved like one of this year and then moved to 2025, so it too uses up
        // a number of the current band.
        const qint64 id = ugyMentve(mezok);
        runTestSql(conn, str("UPDATE IktFoszam SET IFEv = 2025, IFFoszam = ? WHERE IktFoszamID = ?"), {szam, id});
        return id;
    }
    // A statement that may fail; its error.
    QSqlError runUnchecked(const QString &sql, const QVariantList &binds)
    {
        QSqlQuery q(conn);
        q.prepare(sql);
        for (const QVariant &v : binds)
            q.addBindValue(v);
        // The result of exec is dropped on purpose: the caller reads the outcome from the error,
        // which gives code 0 when the statement succeeded.
        q.exec();
        return q.lastError();
    }
    // Both ends are written: the predecessor's successor columns and the successor's predecessor
    // columns. The texts 'u' and 'e' only have to be non-NULL, so that clearing them can be seen.
    // A case has one place in each direction, and a second link on the same side replaces the
    // first.
    void link(qint64 elozo, qint64 kovetkezo)
    {
        runTestSql(conn, str("UPDATE IktFoszam SET IFUtoirat = 'u', IFUtoiratID = ? WHERE IktFoszamID = ?"),
                   {kovetkezo, elozo});
        runTestSql(conn, str("UPDATE IktFoszam SET IFEloirat = 'e', IFEloiratID = ? WHERE IktFoszamID = ?"),
                   {elozo, kovetkezo});
    }
};

TEST_P(SzerelesServiceTest, APredecessorAndItsSuccessorAreWrittenTogetherWithTheSetDates)
{
    const qint64 elozo = tavalyi(14);
    const qint64 ugy = ugyMentve();
    const qint64 masik = tavalyi(15);
    // The second predecessor gets dates of its own beforehand; without them, the later call with
    // empty dates could not show that they are kept.
    runTestSql(conn, str("UPDATE IktFoszam SET IFSelejtezesdatuma = ?, IFLevertardatuma = ? WHERE IktFoszamID = ?"),
               {dialect().dateToSql(QDate(2030, 12, 31)), dialect().dateToSql(QDate(2040, 12, 31)), masik});

    const QString szam = szereles().eloiratRogzitese(ugy, elozo, str("14/2025"), QDate(2036, 12, 31), QDate());
    // Only the beginning, the number and the year, is fixed here; the whole text is then compared
    // with iktatoszam and with what the predecessor stores.
    EXPECT_TRUE(szam.startsWith(str("%1/2026").arg(ugyErtek(ugy, str("IFFoszam")).toLongLong()))) << szam.toStdString();
    EXPECT_EQ(szam, szereles().iktatoszam(ugy));
    EXPECT_EQ(ugyErtek(elozo, str("IFUtoirat")).toString(), szam);
    EXPECT_EQ(ugyErtek(elozo, str("IFUtoiratID")).toLongLong(), ugy);
    EXPECT_EQ(ugyDatum(elozo, str("IFSelejtezesdatuma")), QDate(2036, 12, 31));
    // An empty date was passed and the predecessor had none, so the column stays NULL.
    EXPECT_TRUE(ugyErtek(elozo, str("IFLevertardatuma")).isNull());
    EXPECT_EQ(ugyErtek(ugy, str("IFEloirat")).toString(), str("14/2025"));
    EXPECT_EQ(ugyErtek(ugy, str("IFEloiratID")).toLongLong(), elozo);

    // Dates not set leave the predecessor's own; a text with a quote is stored as typed.
    szereles().eloiratRogzitese(ugy, masik, str("15/2025 'O''Brien'"), QDate(), QDate());
    EXPECT_EQ(ugyDatum(masik, str("IFSelejtezesdatuma")), QDate(2030, 12, 31));
    EXPECT_EQ(ugyDatum(masik, str("IFLevertardatuma")), QDate(2040, 12, 31));
    EXPECT_EQ(ugyErtek(ugy, str("IFEloirat")).toString(), str("15/2025 'O''Brien'"));
    EXPECT_EQ(ugyErtek(masik, str("IFUtoiratID")).toLongLong(), ugy);
    // The replaced predecessor no longer names the case as its successor.
    EXPECT_TRUE(ugyErtek(elozo, str("IFUtoiratID")).isNull());
    EXPECT_TRUE(ugyErtek(elozo, str("IFUtoirat")).isNull());
}

TEST_P(SzerelesServiceTest, SeparatingUnlinksTheNeighboursItNamesAndEmptiesItsOwnLinks)
{
    struct Eset {
        const char *name;
        bool eloiratbol, utoiratbol;
    } esetek[] = {{"both ways", true, true}, {"predecessor only", true, false}, {"successor only", false, true}};
    // Each round saves four cases, twelve in all, because tavalyi saves one too; the band's upper
    // limit is raised first to make room for them.
    runTestSql(conn, str("UPDATE IktSavok SET SavFelsohatar = 300 WHERE SavID = ?"), {sav});
    int szam = 20;
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.name);
        // Counting up before use gives the cases of 2025 the numbers 21, 22 and 23, so none is
        // repeated.
        const qint64 elozo = tavalyi(++szam);
        const qint64 ugy = ugyMentve();
        const qint64 utana = ugyMentve();
        const qint64 kulso = ugyMentve();
        link(elozo, ugy);
        link(ugy, utana);
        // The chain is now kulso, elozo, ugy, utana. Separating ugy may clear only the side of
        // elozo that faces it, not its link back to kulso.
        link(kulso, elozo); // a link elsewhere stays

        szereles().szetszedes(ugy, e.eloiratbol, e.utoiratbol);
        // A neighbour's columns must be NULL exactly when its flag is set: with "predecessor
        // only", elozo is released while utana goes on naming ugy.
        EXPECT_EQ(ugyErtek(elozo, str("IFUtoiratID")).isNull(), e.eloiratbol);
        EXPECT_EQ(ugyErtek(elozo, str("IFUtoirat")).isNull(), e.eloiratbol);
        EXPECT_EQ(ugyErtek(utana, str("IFEloiratID")).isNull(), e.utoiratbol);
        EXPECT_EQ(ugyErtek(utana, str("IFEloirat")).isNull(), e.utoiratbol);
        // ugy loses its own links in both directions whatever the flags. toLongLong gives 0 for
        // NULL as well as for a stored 0, so the keys may be either, while the texts must be NULL.
        EXPECT_EQ(ugyErtek(ugy, str("IFEloiratID")).toLongLong(), 0);
        EXPECT_EQ(ugyErtek(ugy, str("IFUtoiratID")).toLongLong(), 0);
        EXPECT_TRUE(ugyErtek(ugy, str("IFEloirat")).isNull());
        EXPECT_TRUE(ugyErtek(ugy, str("IFUtoirat")).isNull());
        EXPECT_EQ(ugyErtek(kulso, str("IFUtoiratID")).toLongLong(), elozo);
        EXPECT_EQ(ugyErtek(elozo, str("IFEloiratID")).toLongLong(), kulso);
    }
}

TEST_P(SzerelesServiceTest, ATransferIsRefusedForACaseWithASuccessorOrThatIsAPredecessor)
{
    const qint64 szabad = tavalyi(1);
    const qint64 utoirattal = tavalyi(2);
    // Only the text is set and no key, so a successor known by its text alone is enough for a
    // refusal.
    runTestSql(conn, str("UPDATE IktFoszam SET IFUtoirat = '9/2026' WHERE IktFoszamID = ?"), {utoirattal});
    const qint64 eloirat = tavalyi(3);
    const qint64 kovetkezo = ugyMentve();
    // The row of eloirat itself says nothing about a successor; the obstacle is found only through
    // the other case that names it.
    runTestSql(conn, str("UPDATE IktFoszam SET IFEloiratID = ? WHERE IktFoszamID = ?"), {eloirat, kovetkezo});
    const struct {
        qint64 id;
        QString uzenet;
    } esetek[] = {{szabad, QString()},
                  {utoirattal, SzerelesSzoveg::VanUtoirat},
                  {eloirat, SzerelesSzoveg::MasikEloirata}};
    // An empty message means that the transfer may go on.
    for (const auto &e : esetek)
        EXPECT_EQ(szereles().atvezetesAkadaly(e.id), e.uzenet) << e.id;
}

TEST_P(SzerelesServiceTest, DeletingAYearLeavesNoCaseOfAnotherYearLinkedToItsCasesAndTheirTransferWorks)
{
    // Last year's case went on in this year's; another of last year's names this year's as its
    // predecessor; two of this year's name each other.
    const qint64 forras = tavalyi(14);
    const qint64 folytatas = tavalyi(15);
    const qint64 ugy = ugyMentve();
    const qint64 masik = ugyMentve();
    // The three links make one chain: forras of 2025, ugy and masik of 2026, folytatas of 2025.
    // The deleted year is thus in the middle, with a link to another year at each end and one
    // inside.
    link(forras, ugy);
    link(masik, folytatas);
    link(ugy, masik);
    EXPECT_EQ(szereles().atvezetesAkadaly(forras), SzerelesSzoveg::VanUtoirat);

    const RoutineResult r = RoutineRegistry::instance().call(conn, str("Delete_Iktato"), {{str("@Ev"), 2026}});
    ASSERT_EQ(r.code, 0) << r.message.toStdString();
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszam WHERE IFEv = 2026")).toInt(), 0);
    // The keys are sought in both directions and in cases of any year, so a link left on either
    // side would be counted.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszam WHERE IFUtoiratID IN (?, ?) OR IFEloiratID IN (?, ?)"),
                  {ugy, masik, ugy, masik})
                  .toInt(),
              0);
    for (const char *oszlop : {"IFUtoirat", "IFUtoiratID"})
        EXPECT_TRUE(ugyErtek(forras, str(oszlop)).isNull()) << oszlop;
    for (const char *oszlop : {"IFEloirat", "IFEloiratID"})
        EXPECT_TRUE(ugyErtek(folytatas, str(oszlop)).isNull()) << oszlop;
    // The same question was answered with a refusal before the deletion; now forras is free and
    // can be given a new successor.
    EXPECT_EQ(szereles().atvezetesAkadaly(forras), QString());
    const qint64 uj = ugyMentve();
    szereles().utoiratBeirasa(forras, uj);
    EXPECT_EQ(ugyErtek(forras, str("IFUtoiratID")).toLongLong(), uj);

    // The links name cases that exist: none to a missing case, and no case named goes.
    EXPECT_EQ(dialect().errorCode(runUnchecked(str("UPDATE IktFoszam SET IFUtoiratID = ? WHERE IktFoszamID = ?"),
                                               {ugy, forras})),
              DbError::ForeignKey);
    // Key 0 is accepted without an error although the key otherwise has to name a case.
    EXPECT_EQ(dialect().errorCode(runUnchecked(str("UPDATE IktFoszam SET IFEloiratID = 0 WHERE IktFoszamID = ?"),
                                               {folytatas})),
              0);
    // forras names uj as its successor since the transfer above, so uj cannot be deleted, and the
    // link must still be there afterwards.
    EXPECT_EQ(dialect().errorCode(runUnchecked(str("DELETE FROM IktFoszam WHERE IktFoszamID = ?"), {uj})),
              DbError::ForeignKey);
    EXPECT_EQ(ugyErtek(forras, str("IFUtoiratID")).toLongLong(), uj);
}

TEST_P(SzerelesServiceTest, TheNewCaseOfATransferGetsTheSourcesValuesAndTheSourceItsSuccessorOnSave)
{
    runTestSql(conn, str("INSERT INTO IktUgyiratHelye (Megnevezes) VALUES ('Iroda')"));
    const qint64 hely = one(str("SELECT MAX(ID) FROM IktUgyiratHelye")).toLongLong();
    const qint64 forras = tavalyi(14, {{str("IFTargy"), str("Régi ügy")}, {str("IFUgyiratHelye"), hely}});
    const auto ertekek = szereles().atvezetesErtekei(forras);
    // The values come as pairs; putting them into a map lets them be checked by name and handed to
    // the save as they are.
    QVariantMap m;
    for (const auto &[k, v] : ertekek)
        m.insert(k, v);
    // The source's own number and key become the new case's predecessor, while the subject, place,
    // archive item and client are carried over unchanged.
    EXPECT_EQ(m.value(str("IFEloirat")).toString(), str("14/2025"));
    EXPECT_EQ(m.value(str("IFEloiratID")).toLongLong(), forras);
    EXPECT_EQ(m.value(str("IFTargy")).toString(), str("Régi ügy"));
    EXPECT_EQ(m.value(str("IFUgyiratHelye")).toLongLong(), hely);
    EXPECT_EQ(m.value(str("IFIrattariJel")).toLongLong(), tetel);
    EXPECT_EQ(m.value(str("IFUgyfelID")).toLongLong(), ugyfel);
    EXPECT_EQ(m.value(str("kozosID")).toLongLong(), ugyfel);
    // NULL columns and a party that is not set are not carried.
    EXPECT_FALSE(m.contains(str("IFEljarasJellege")));
    EXPECT_FALSE(m.contains(str("IFJogiSzemelyID")));

    const FoszamRogzites r(conn, str("Főszámos iktatás"), -1000, programIdentity().ProgramType);
    // A refused save takes no number and leaves the source as it was.
    QVariantMap hianyos = m;
    // Taking out the client, both the common key and its own column, makes the case incomplete, so
    // the save is refused.
    hianyos.insert(str("kozosID"), 0);
    hianyos.remove(str("IFUgyfelID"));
    const IktatasEredmeny elutasitva = r.ment(foszam(hianyos), forras);
    EXPECT_FALSE(elutasitva.ok);
    EXPECT_TRUE(ugyErtek(forras, str("IFUtoirat")).isNull());
    // The expected number is read just before the good save. If it were 7, the new case would get
    // 7 and the source's successor text would be "7/2026".
    const qint64 szam = kovetkezo();

    // The source's key is passed to the save itself, which writes the successor into the source;
    // the test makes no separate call for it.
    const IktatasEredmeny e = r.ment(foszam(m), forras);
    ASSERT_TRUE(e.ok) << e.uzenet.toStdString();
    EXPECT_EQ(e.szam, szam);
    EXPECT_EQ(ugyErtek(forras, str("IFUtoirat")).toString(), str("%1/2026").arg(szam));
    EXPECT_EQ(ugyErtek(forras, str("IFUtoiratID")).toLongLong(), e.id);
    EXPECT_EQ(ugyErtek(e.id, str("IFEloiratID")).toLongLong(), forras);
    EXPECT_EQ(ugyErtek(e.id, str("IFEloirat")).toString(), str("14/2025"));
}

// Only the parameterised tests are registered here; the test of the memo lines needs no database
// and runs once by itself.
KALVORA_DB_TEST_SUITE(SzerelesServiceTest);
