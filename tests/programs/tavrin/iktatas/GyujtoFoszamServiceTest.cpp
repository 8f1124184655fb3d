// The collectives' rules without their window: numbers per book and year (deleted ones kept,
// the book's limit, two workstations at once), the books offered, the retention dates, the
// 2 -> 3 step, closing and reopening with the documents, deleting and restoring.

#include "IktatasTestSupport.h"

#include "platform/data/ConnectionString.h"
#include "platform/data/SqlRows.h"
#include "registry/model/registration/GyujtoFoszamService.h"

#include <atomic>
#include <thread>
#include <vector>

// Exercises the collectives' service directly on the test database, without a window. Most tests
// save a collective through mentve(), call one or more service operations on the returned id and
// compare the stored columns, the documents and the newest log line. The fixture adds its own
// book, whose band starts at 501, beside the book that comes from the base class. Each gyujto()
// call builds a new service object, so what carries over between calls is in the database.
class GyujtoFoszamServiceTest : public IktatasDbTest {
protected:
    void SetUp() override
    {
        IktatasDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The return value is the band's id; the book's id comes back through the pointer.
        gySav = addBookWithBand(2026, str("GY"), 501, &gyKonyv);
    }

    // An invalid connection, which is the default argument, means the fixture's own. The parameter
    // lets a caller hand in another open connection.
    GyujtoFoszamService gyujto(const QSqlDatabase &kapcsolat = QSqlDatabase()) const
    {
        return GyujtoFoszamService(kapcsolat.isValid() ? kapcsolat : conn, GyujtoFoszamSzoveg::Cim, -1000,
                                   programIdentity().ProgramType);
    }

    // The defaults go in first and insert() replaces an existing key, so the caller's values win.
    // Passing IFIktatoKonyvID, for example, moves the collective to the other book.
    QVariantMap ujGyujto(const QVariantMap &tobb = {}) const
    {
        QVariantMap m{{str("IFEv"), 2026},
                      {str("IFIktatoKonyvID"), gyKonyv},
                      {str("IFTargy"), str("Adóbevallások")},
                      {str("IFGyujtoElintIdo"), elint}};
        for (auto it = tobb.cbegin(); it != tobb.cend(); ++it)
            m.insert(it.key(), it.value());
        return m;
    }

    // Id 0 asks Ment for a new collective. The check is an EXPECT because ASSERT cannot be used in
    // a function that returns a value, so a failed result is still handed back.
    GyujtoEredmeny mentve(const QVariantMap &tobb = {})
    {
        const GyujtoEredmeny e = gyujto().Ment(0, ujGyujto(tobb));
        EXPECT_TRUE(e.ok) << e.uzenet.toStdString();
        return e;
    }

    // Documents of the collective; resolved ones carry a resolution date.
    qint64 gyujtoIrat(qint64 id, int alszam, bool elintezve, bool aktiv = true)
    {
        const int irat = addDocument(int(id), alszam);
        // addDocument creates the row and this update sets the two columns the tests vary. An
        // empty QVariant is bound as NULL, which means unresolved.
        runTestSql(conn, str("UPDATE IktAlszam SET IAElintezve = ?, Aktiv = ? WHERE IktAlszamID = ?"),
                   {elintezve ? date(2026, 3, 1) : QVariant(), aktiv ? 1 : 0, irat});
        return irat;
    }

    int gySav = 0;
    int gyKonyv = 0;
};

TEST_P(GyujtoFoszamServiceTest, NumbersRunPerBookAndYearKeepDeletedOnesAndStopAtTheBooksLimit)
{
    EXPECT_EQ(mentve().szam, 1);
    const GyujtoEredmeny masodik = mentve();
    EXPECT_EQ(masodik.szam, 2);
    ASSERT_TRUE(gyujto().Torol(masodik.id).ok);
    // Number 2 is deleted but still counts, so the next one is 3 and not 2 again.
    EXPECT_EQ(mentve().szam, 3);
    // A book's band save resets its counter: the number never follows it.
    runTestSql(conn, str("UPDATE IktIktatoKonyv SET IKGyujtoKovetkezo = 1 WHERE IktatoKonyvID = ?"), {gyKonyv});
    // The stored counter says 1 while the highest number given is 3; the result is 4, so the rows
    // decide.
    EXPECT_EQ(mentve().szam, 4);
    // The other book of the year counts on its own.
    EXPECT_EQ(gyujto().Ment(0, ujGyujto({{str("IFIktatoKonyvID"), konyv}})).szam, 1);

    // Every number up to 500 given: the system's error, nothing saved.
    runTestSql(conn, str("UPDATE IktFoszam SET IFFoGyujto = 500 WHERE IFFoGyujto = 4 AND IFIktatoKonyvID = ?"),
               {gyKonyv});
    const int sorok = one(str("SELECT COUNT(*) FROM IktFoszam")).toInt();
    // Only the row numbered 4 was moved to 500; 4 to 499 are unused. The refusal therefore shows
    // that the next number follows the highest one, here 501, and that gaps are not filled.
    const GyujtoEredmeny tele = gyujto().Ment(0, ujGyujto());
    EXPECT_FALSE(tele.ok);
    EXPECT_EQ(tele.uzenet, GyujtoFoszamSzoveg::NincsSzabad);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszam")).toInt(), sorok);

    // A new collective's defaults and its log rows: state 2, the book's unit, not changed.
    const qint64 elso = one(str("SELECT IktFoszamID FROM IktFoszam WHERE IFFoGyujto = 1 AND IFIktatoKonyvID = ?"),
                            {gyKonyv})
                            .toLongLong();
    // ujGyujto() passes neither a state nor a unit, so both values are filled in by the save.
    EXPECT_EQ(ugyErtek(elso, str("IktAllapotID")).toInt(), 2);
    EXPECT_EQ(ugyErtek(elso, str("IFSzervEgysegID")).toInt(),
              one(str("SELECT SzervID FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {gyKonyv}).toInt());
    EXPECT_EQ(ugyErtek(elso, str("IFLogolas")).toInt(), 0);
    EXPECT_GE(one(str("SELECT COUNT(*) FROM IktFoszamNaplo WHERE IktFoszamID = ?"), {elso}).toInt(), 1);
}

TEST_P(GyujtoFoszamServiceTest, TwoWorkstationsSavingAtOnceGetTwoNumbers)
{
    constexpr int Munkaallomasok = 4;
    constexpr int Korok = 5;
    std::atomic<int> hibak{0};
    // The threads get only the connection string, because a QSqlDatabase connection may be used
    // only in the thread that created it.
    const QString cs = db->connectionString();
    const int konyvID = gyKonyv;
    std::vector<std::thread> szalak;
    for (int i = 0; i < Munkaallomasok; ++i)
        szalak.emplace_back([&, i] {
            // The name must differ per thread, since Qt keeps connections in one registry by name.
            // For that reason i is captured by value; the other captures are references that stay
            // valid because the threads are joined below.
            const QString nev = str("gyujto_munkaallomas_%1").arg(i);
            {
                QString error;
                if (!ConnectionString::parse(cs).open(nev, &error)) {
                    ++hibak;
                    return;
                }
                // The false argument fetches the connection without trying to open it, as it was
                // opened just above.
                const GyujtoFoszamService s(QSqlDatabase::database(nev, false), GyujtoFoszamSzoveg::Cim, -1000,
                                            programIdentity().ProgramType);
                for (int k = 0; k < Korok; ++k) {
                    const GyujtoEredmeny e = s.Ment(0, {{str("IFEv"), 2026},
                                                        {str("IFIktatoKonyvID"), konyvID},
                                                        {str("IFTargy"), str("Párhuzamos")}});
                    // Failures are counted in an atomic and checked after the join, which keeps
                    // the test assertions on the main thread.
                    if (!e.ok)
                        ++hibak;
                }
                QSqlDatabase::database(nev, false).close();
            }
            // Must come after the inner block, where the service holding the connection is
            // destroyed. Removing a connection still in use makes Qt warn and can leave its
            // queries invalid.
            QSqlDatabase::removeDatabase(nev);
        });
    for (std::thread &t : szalak)
        t.join();
    EXPECT_EQ(hibak.load(), 0);
    // Four workstations with five saves each make 20 rows. Twenty distinct numbers with a maximum
    // of 20 mean 1 to 20 with no duplicate and no gap.
    EXPECT_EQ(one(str("SELECT COUNT(DISTINCT IFFoGyujto) FROM IktFoszam WHERE IFIktatoKonyvID = ?"), {gyKonyv}).toInt(),
              Munkaallomasok * Korok);
    EXPECT_EQ(one(str("SELECT MAX(IFFoGyujto) FROM IktFoszam WHERE IFIktatoKonyvID = ?"), {gyKonyv}).toInt(),
              Munkaallomasok * Korok);
}

TEST_P(GyujtoFoszamServiceTest, OnlyBooksWithACollectiveRangeAreOfferedAndWithoutTheRightOnlyTheUsersUnits)
{
    int alsoKonyv = 0, nullaKonyv = 0;
    addBookWithBand(2026, str("EGY"), 1, &alsoKonyv); // lowest band starts at 1
    // The limit of 10 alone would allow collectives, but the band already starts at 1 and leaves
    // no number below it.
    runTestSql(conn, str("UPDATE IktIktatoKonyv SET IKGyujtoFelsoHatar = 10 WHERE IktatoKonyvID = ?"), {alsoKonyv});
    addBookWithBand(2026, str("NUL"), 301, &nullaKonyv);
    // The opposite case: there is room below 301, but a limit of 0 gives the book no collective
    // range.
    runTestSql(conn, str("UPDATE IktIktatoKonyv SET IKGyujtoFelsoHatar = 0 WHERE IktatoKonyvID = ?"), {nullaKonyv});
    int felhasznalo = 0;
    // The placeholders are replaced in the SQL text itself. felhasznalo is captured by reference,
    // so the value assigned later is the one the second call uses.
    const auto konyvek = [&](bool minden) {
        QStringList nevek;
        for (const QVariantList &r :
             runRows(conn, gyujto().KonyvSql(minden).replace(str(":EV"), str("2026")).replace(str(":USERID"), QString::number(felhasznalo))))
            nevek << r.value(1).toString();
        return nevek;
    };
    EXPECT_EQ(konyvek(true), (QStringList{str("GY | Könyv GY"), str("PH | Könyv PH")}));
    // The user's unit: only its books.
    runTestSql(conn, str("INSERT INTO AdmUser (FelhNev, Jelszo, TeljesNev, CsoportID, Ervenyesseg) "
                         "VALUES ('gyujto', 'x', 'Gyűjtő Gábor', 2, '2099-01-01 00:00:00')"));
    const int user = lastId(str("AdmUser"), str("UserID"));
    runTestSql(conn, str("INSERT INTO Dolgozo (DolgozoNev, Aktiv, TipusID) VALUES ('Gyűjtő Gábor', 1, 1)"));
    // Copies the unit from the GY book's own row, so the user belongs to exactly that book's unit.
    runTestSql(conn, str("INSERT INTO IktSzervDolgozo (SzervID, DolgozoID, UserID) SELECT SzervID, ?, ? "
                         "FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"),
               {lastId(str("Dolgozo"), str("DolgozoID")), user, gyKonyv});
    felhasznalo = user;
    EXPECT_EQ(konyvek(false), QStringList{str("GY | Könyv GY")});
    // Several books belong to 2026, yet the year is listed once.
    EXPECT_EQ(gyujto().Evek(), QList<int>{2026});
}

TEST_P(GyujtoFoszamServiceTest, RetentionDatesComeFromTheCaseServiceAndAreRecomputedOnEverySave)
{
    const int kozponti = addTetel(6, 0, true, 0, 0);
    const GyujtoEredmeny e = mentve({{str("IFIrattariJel"), kozponti}, {str("IFirataridatum"), QDate(2019, 5, 20)}});
    // The item's 6 is applied as years to the placement date: 20 May 2019 becomes 20 May 2025.
    EXPECT_EQ(ugyDatum(e.id, str("IFSelejtezesdatuma")), QDate(2025, 5, 20));
    EXPECT_FALSE(ugyDatum(e.id, str("IFLevertardatuma")).isValid());
    EXPECT_EQ(ugyErtek(e.id, str("IFIrattariJelKod")).toString(),
              one(str("SELECT Kod FROM IktIrattariJel WHERE ID = ?"), {kozponti}).toString());
    // A hand-typed disposal date is computed over.
    ASSERT_TRUE(gyujto().Ment(e.id, {{str("IFSelejtezesdatuma"), QDate(2030, 1, 1)}}).ok);
    EXPECT_EQ(ugyDatum(e.id, str("IFSelejtezesdatuma")), QDate(2025, 5, 20));
    EXPECT_EQ(ugyErtek(e.id, str("IFLogolas")).toInt(), 1);
    // 29 February moved onto a common year: the month's last day, never an invalid date.
    const int harom = addTetel(3, 0, true, 0, 0);
    ASSERT_TRUE(gyujto().Ment(e.id, {{str("IFIrattariJel"), harom}, {str("IFirataridatum"), QDate(2024, 2, 29)}}).ok);
    // 29 February 2024 plus 3 years would be 29 February 2027, which does not exist, so the result
    // is the 28th.
    EXPECT_EQ(ugyDatum(e.id, str("IFSelejtezesdatuma")), QDate(2027, 2, 28));
}

TEST_P(GyujtoFoszamServiceTest, APlacementDateMovesStateTwoToThreeWithOneLogLine)
{
    const GyujtoEredmeny e = mentve();
    EXPECT_EQ(ugyErtek(e.id, str("IktAllapotID")).toInt(), 2);
    // A baseline taken after the creating save, so the difference below counts only the lines
    // written by later saves.
    const int elotte = naploSorok();
    ASSERT_TRUE(gyujto().Ment(e.id, {{str("IFirataridatum"), QDate(2026, 4, 1)}}).ok);
    EXPECT_EQ(ugyErtek(e.id, str("IktAllapotID")).toInt(), 3);
    EXPECT_EQ(naploSorok(), elotte + 1);
    EXPECT_EQ(utolsoNaplo(), str("A(z) Gyűjtőszámok karbantartása nevű ablakon  %1 gyűjtő állapota meg változott "
                                 "Folyamatban-ról Irattárba helyezett-ra .")
                                 .arg(e.szam));
    // In state 3 a save writes no further line.
    ASSERT_TRUE(gyujto().Ment(e.id, {{str("IFTargy"), str("Más")}}).ok);
    // Still one line above the baseline: the step is logged when the state changes, not on each
    // save of a collective that has a placement date.
    EXPECT_EQ(naploSorok(), elotte + 1);
}

TEST_P(GyujtoFoszamServiceTest, ClosingNeedsEveryDocumentResolvedAndAnItemAndCarriesTheDocuments)
{
    const GyujtoEredmeny e = mentve();
    gyujtoIrat(e.id, 1, true);
    const qint64 torolt = gyujtoIrat(e.id, 2, false, false);
    // The unresolved one is deleted and still counts.
    EXPECT_EQ(gyujto().LezarasAkadaly(e.id), GyujtoFoszamSzoveg::Elintezetlen);
    // Lezar refuses by itself, so a caller that skips LezarasAkadaly cannot close the collective
    // either.
    EXPECT_FALSE(gyujto().Lezar(e.id).ok);
    runTestSql(conn, str("UPDATE IktAlszam SET IAElintezve = ? WHERE IktAlszamID = ?"), {date(2026, 3, 2), torolt});
    EXPECT_EQ(gyujto().LezarasAkadaly(e.id), GyujtoFoszamSzoveg::NincsTetel);
    EXPECT_EQ(ugyErtek(e.id, str("IktAllapotID")).toInt(), 2);

    ASSERT_TRUE(gyujto().Ment(e.id, {{str("IFIrattariJel"), tetel}}).ok);
    // An empty text means that nothing stands in the way of closing.
    EXPECT_TRUE(gyujto().LezarasAkadaly(e.id).isEmpty());
    ASSERT_TRUE(gyujto().Lezar(e.id).ok);
    EXPECT_EQ(ugyErtek(e.id, str("IktAllapotID")).toInt(), 5);
    // The count of 2 includes the deleted document, which changes state with the others.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktAlszam WHERE IktFoszamID = ? AND IktAlszamAllapotID = 4"), {e.id}).toInt(),
              2);
    EXPECT_TRUE(utolsoNaplo().endsWith(str("-ról Lezárt-ra .")) || utolsoNaplo().contains(str("gyűjtő állapota")));

    ASSERT_TRUE(gyujto().Nyit(e.id).ok);
    EXPECT_EQ(ugyErtek(e.id, str("IktAllapotID")).toInt(), 3);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktAlszam WHERE IktFoszamID = ? AND IktAlszamAllapotID = 3"), {e.id}).toInt(),
              2);
}

TEST_P(GyujtoFoszamServiceTest, DeletingTakesTheDocumentsAlongAndRestoringBringsThemBackOnlyWhenAsked)
{
    // Each pass makes a new collective with its own number, so the log texts, which contain the
    // number, belong to that pass.
    for (const bool alszamokIs : {false, true}) {
        SCOPED_TRACE(alszamokIs);
        const GyujtoEredmeny e = mentve();
        gyujtoIrat(e.id, 1, false);
        gyujtoIrat(e.id, 2, true);
        ASSERT_TRUE(gyujto().Torol(e.id).ok);
        EXPECT_EQ(ugyErtek(e.id, str("Aktiv")).toInt(), 0);
        EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktAlszam WHERE IktFoszamID = ? AND Aktiv = 1"), {e.id}).toInt(), 0);
        EXPECT_EQ(utolsoNaplo(),
                  str("A(z)  Gyűjtőszámok karbantartása nevű ablakon %1 Gyűjtőszám  törlésre került.").arg(e.szam));
        ASSERT_TRUE(gyujto().Visszaallit(e.id, alszamokIs).ok);
        EXPECT_EQ(ugyErtek(e.id, str("Aktiv")).toInt(), 1);
        // Both documents return when the flag is set and neither when it is not; resolved and
        // unresolved ones are treated alike.
        EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktAlszam WHERE IktFoszamID = ? AND Aktiv = 1"), {e.id}).toInt(),
                  alszamokIs ? 2 : 0);
        EXPECT_EQ(utolsoNaplo(),
                  str("A(z)  Gyűjtőszámok karbantartása nevű ablakon %1 Gyűjtőszám visszaállításra került.")
                      .arg(e.szam));
    }
}

TEST_P(GyujtoFoszamServiceTest, TheListCarriesTheItemsTextAndAClosedYearIsRecognised)
{
    const GyujtoEredmeny e = mentve({{str("IFIrattariJel"), tetel}});
    mentve();
    // The statement is kept without an ORDER BY, because it is also wrapped as a subquery below;
    // the order is added only for the direct run.
    const QString sql = gyujto().ListaSql(false).replace(str(":EV"), str("2026"));
    const QList<QVariantList> lista = runRows(conn, sql + str(" ORDER BY F.IFFoGyujto"));
    ASSERT_EQ(lista.size(), 2);
    const QString kod = one(str("SELECT Kod FROM IktIrattariJel WHERE ID = ?"), {tetel}).toString();
    const QString szoveg = one(str("SELECT IrattariTetel FROM (%1) x WHERE IktFoszamID = ?").arg(sql), {e.id}).toString();
    EXPECT_TRUE(szoveg.endsWith(str(" Tétel"))) << szoveg.toStdString();
    EXPECT_FALSE(kod.isEmpty());
    // The second collective has no item, and its text must be NULL, not an empty or half-built
    // string.
    EXPECT_TRUE(one(str("SELECT IrattariTetel FROM (%1) x WHERE IktFoszamID <> ?").arg(sql), {e.id}).isNull());

    // Checked before and after the year is inserted into IktEvzaras, so the answer is shown to
    // follow that table.
    EXPECT_FALSE(gyujto().EvLezart(2026));
    runTestSql(conn, str("INSERT INTO IktEvzaras (IktLezartEv) VALUES (2026)"));
    EXPECT_TRUE(gyujto().EvLezart(2026));
}

KALVORA_DB_TEST_SUITE(GyujtoFoszamServiceTest);
