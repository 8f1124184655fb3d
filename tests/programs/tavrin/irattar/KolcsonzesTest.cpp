// Lending: the due date, the year box and the book's save rules as tables; the loan and the
// return of a case or a document with their states, links and audit lines inside one
// transaction; serials of two workstations; and the lending books window.

#include "tests/programs/tavrin/SablonTestSupport.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestFields.h"
#include "tests/programs/tavrin/irattar/IrattarTestSupport.h"

#include "platform/data/ConnectionString.h"
#include "platform/data/SqlRun.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/WindowHost.h"
#include "registry/ui/archive/Kolcsonzesikonyvek.h"
#include "registry/ui/archive/Kolcsonzesitetelek.h"
#include "registry/ui/archive/KolcsonzesNyomtatvanyok.h"
#include "registry/model/archive/KolcsonzesService.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace irattartest;

// The result keeps the day number and falls back to the month's last day when that day does not
// exist: 31 January 2026 gives 28 February, the same day in the leap year 2024 gives 29 February,
// and 31 March gives 30 April. December rolls into the next year, so 30 December 2025 is due on 30
// January 2026.
TEST(KolcsonzesSzabaly, TheDueDateIsTheSameDayOfTheNextMonthOrItsLastDay)
{
    const struct {
        QDate kolcsonzes, hatarido;
    } esetek[] = {
        {QDate(2025, 11, 20), QDate(2025, 12, 20)}, {QDate(2025, 12, 30), QDate(2026, 1, 30)},
        {QDate(2026, 1, 31), QDate(2026, 2, 28)},   {QDate(2024, 1, 31), QDate(2024, 2, 29)},
        {QDate(2025, 12, 15), QDate(2026, 1, 15)},  {QDate(2026, 3, 31), QDate(2026, 4, 30)},
    };
    for (const auto &e : esetek)
        EXPECT_EQ(kolcsonzesiHatarido(e.kolcsonzes), e.hatarido) << e.kolcsonzes.toString(Qt::ISODate).toStdString();
}

TEST(KolcsonzesSzabaly, TheYearBoxKeepsToTheFirstAndTheProcessingYear)
{
    // With 2026 as the processing year and 2004 as the first year, "2031" is pulled down to 2026
    // and "1985" up to 2004. The two digits "19" come back unchanged, so a year that is still
    // being typed is not overwritten. Empty text becomes 2026 and is the one row that also sets
    // megall.
    const struct {
        const char *szoveg;
        int ev;
        bool csere, megall;
    } esetek[] = {
        {"", 2026, true, true},       {"2031", 2026, true, false}, {"1985", 2004, true, false},
        {"2020", 2020, false, false}, {"19", 19, false, false},    {"2026", 2026, false, false},
    };
    for (const auto &e : esetek) {
        const KonyvEvValasztas v = konyvEvValasztas(QString::fromLatin1(e.szoveg), 2026, 2004);
        EXPECT_EQ(v.ev, e.ev) << e.szoveg;
        EXPECT_EQ(v.csere, e.csere) << e.szoveg;
        EXPECT_EQ(v.megall, e.megall) << e.szoveg;
    }
}

TEST(KolcsonzesSzabaly, ABooksSaveChecksTheClosingDateAndAsksAboutItemsStillOut)
{
    using F = KonyvMentesEredmeny::Fajta;
    // The current time is passed in, so the table does not depend on the clock. The closing dates
    // are midnights: ma lies ten and a half hours before most, yet it must still count as closing
    // today.
    const QDateTime most(QDate(2026, 3, 12), QTime(10, 30));
    const QDateTime nyitas(QDate(2026, 1, 2), QTime());
    const QDateTime ma = QDate(2026, 3, 12).startOfDay();
    // The open items matter only when a closing date is given: three items out and no date is
    // Rendben. A closing date before the opening, or one on a new book, is an error. Today's date
    // with three items out is a question whose inaktiv is already true, ready for a Yes.
    // Tomorrow's date saves the book but leaves it active.
    const struct {
        const char *eset;
        bool uj;
        QDateTime zaras;
        int nyitott;
        F fajta;
        QString szoveg;
        bool inaktiv;
    } esetek[] = {
        {"nincs zárás", false, {}, 3, F::Rendben, {}, false},
        {"nyitás előtt", false, QDate(2026, 1, 1).startOfDay(), 0, F::Hiba, KolcsonzesSzoveg::ZarasKorabbi, false},
        {"új könyv", true, ma, 0, F::Hiba, KolcsonzesSzoveg::UjKonyvZarassal, false},
        {"ma, kint lévő tételek", false, ma, 3, F::Kerdes,
         str("Van még 3db tétel ami nem került visszaadásra ennek ellenére lezárni a könyvet?"), true},
        {"ma", false, ma, 0, F::Rendben, {}, true},
        {"holnap", false, QDate(2026, 3, 13).startOfDay(), 0, F::Rendben, {}, false},
    };
    // The label is streamed into each check because a failure in a loop would otherwise not tell
    // which row of the table it came from.
    for (const auto &e : esetek) {
        const KonyvMentesEredmeny r = konyvMentesSzabaly(e.uj, nyitas, e.zaras, e.nyitott, most);
        EXPECT_EQ(r.fajta, e.fajta) << e.eset;
        EXPECT_EQ(r.szoveg, e.szoveg) << e.eset;
        EXPECT_EQ(r.inaktiv, e.inaktiv) << e.eset;
    }
}

TEST(KolcsonzesSzabaly, AnItemsReturnNeedsBothTheTimeAndTheReturner)
{
    // A returner of 0 counts as not filled in, exactly like null. A time without a returner and a
    // returner without a time each give their own message, while both missing is accepted, as that
    // is an item still out.
    const QDateTime ido(QDate(2026, 3, 12), QTime());
    EXPECT_EQ(tetelMentesHiba(ido, QVariant()), str("A visszahelyezést végző  nincs kitöltve !"));
    EXPECT_EQ(tetelMentesHiba(ido, 0), str("A visszahelyezést végző  nincs kitöltve !"));
    EXPECT_EQ(tetelMentesHiba({}, 4), str("A visszahelyezés ideje nincs kitöltve !"));
    EXPECT_EQ(tetelMentesHiba({}, QVariant()), QString());
    EXPECT_EQ(tetelMentesHiba(ido, 4), QString());
    EXPECT_TRUE(tetelVisszaerkezett(ido, 4));
    EXPECT_FALSE(tetelVisszaerkezett(ido, 0));
}

// Gives the derived tests one open lending book with next serial 1, plus the place, purpose and
// employee that an item row refers to. Cases, documents and items are added by the tests through
// the helpers.
class KolcsonzesTest : public IrattarTest {
protected:
    void SetUp() override
    {
        IrattarTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The inserts depend on their order: the registry book needs the key of the unit, and the
        // number band needs both. Each lastID is read while the row it is meant for is still the
        // newest in its table.
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"));
        exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Általános', 2026, ?)"),
             {lastID("SzervID", "IktSzervEgyseg")});
        exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                 "VALUES ('S', ?, 1, 10, ?)"),
             {lastID("IktatoKonyvID", "IktIktatoKonyv"), lastID("SzervID", "IktSzervEgyseg")});
        exec(str("INSERT INTO IktUgyiratHelye (Megnevezes, Color, Onk) VALUES ('Irattár', 0, 0)"));
        hely = lastID("ID", "IktUgyiratHelye");
        exec(str("INSERT INTO IktKolcsonzescelja (Megnevezes) VALUES ('Ügyintézés')"));
        cel = lastID("ID", "IktKolcsonzescelja");
        exec(str("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Kiss Anna', 1)"));
        dolgozo = lastID("DolgozoID", "Dolgozo");
        // No key is kept for this row, because irat() looks up the highest ID of the table itself.
        exec(str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama) VALUES ('Harminc nap', 30)"));
        konyv = ujKonyv(str("Könyv 2026"), 2026);
    }

    qint64 ujKonyv(const QString &nev, int ev)
    {
        // The book is opened on 2 January 2026 with no closing date. Sorszam is the serial the
        // next item will get, so 1 means that nothing has been posted into the book yet.
        exec(str("INSERT INTO IktKolcsonzesikonyvek (Megnevezes, Megnyitasdatuma, Sorszam, FLEv, Aktiv) "
                 "VALUES (?, '2026-01-02 00:00:00', 1, ?, 1)"),
             {nev, ev});
        return lastID("KolcsonzesikonyvID", "IktKolcsonzesikonyvek");
    }
    qint64 ugy(int szam, int allapot)
    {
        // Book, band and unit are copied from IktSavok, so the case always matches an existing
        // band. The SELECT has no WHERE and yields one case per band, which means a second band in
        // the fixture would also multiply the cases.
        exec(str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                 "IktAllapotID, IFUgyiratHelye, Aktiv) SELECT ?, 2026, SavIktatoKonyv, SavID, SzervEgysegID, "
                 "'Építési ügy', ?, ?, 1 FROM IktSavok"),
             {szam, allapot, hely});
        return lastID("IktFoszamID", "IktFoszam");
    }
    qint64 irat(qint64 ugyID, int alszam, int allapot)
    {
        // The insert supplies IktAlszamID itself, so the next key is worked out first; COALESCE
        // makes it 1 on an empty table. The same value is then returned without reading it back.
        const qint64 id = value(str("SELECT COALESCE(MAX(IktAlszamID), 0) + 1 FROM IktAlszam")).toLongLong();
        exec(str("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo, "
                 "IktAlszamAllapotID, IAGyujtoUgyiratHelye, Aktiv) VALUES (?, ?, ?, 'Kérelem', "
                 "(SELECT MIN(ID) FROM IratIranya), (SELECT MAX(ID) FROM IktElintezesiIdo), ?, ?, 1)"),
             {id, ugyID, alszam, allapot, hely});
        return id;
    }
    // An item of the book on the connection db; its key.
    static qint64 tetel(const QSqlDatabase &db, qint64 konyvID, qint64 foszam, qint64 alszam, qint64 kero, qint64 hely,
                        qint64 cel)
    {
        // Runs on the connection it is given, which lets a test post as a second workstation. The
        // column koltetelsorszam is left out on purpose: the serial is not the caller's to choose,
        // and a test reads it back afterwards. The employee kero is stored both as the borrower
        // and as Vegzoid.
        runStatement(db,
                     str("INSERT INTO IktKolcsonzesitetelek (KolcsonzesiKonyvID, IktFoszamID, IktAlszamID, "
                         "IktIktatoszam, IATargy, IAGyujtoUgyiratHelye, IKtKolcsonzoID, IKtKolcsonzescelja, "
                         "IktKolcsonzesideje, IktKolcsonzeshatarideje, Vegzoid) VALUES (?, ?, ?, 'x', 'y', ?, ?, ?, "
                         "'2026-03-12 00:00:00', '2026-04-12 00:00:00', ?)"),
                     {konyvID, foszam, alszam, hely, kero, cel, kero});
        // The new key is taken as the highest one, on the same connection, so the row is visible
        // even inside a transaction that has not been committed.
        return runScalar(db, str("SELECT MAX(IktKolcsonzesitetelID) FROM IktKolcsonzesitetelek")).toLongLong();
    }
    KolcsonzesService service() const
    {
        // Each call builds a new service, so a check made after a loan does not lean on the
        // instance that made it. The caption passed here is the window name that turns up in the
        // audit lines.
        return KolcsonzesService(conn(), str("Kölcsönzött ügyiratok"), m_admin, programIdentity().ProgramType);
    }
    QStringList naplo() const
    {
        QStringList out;
        QSqlQuery q(conn());
        // Ordering by LogID keeps the lines in the order they were written, so value(0) is the
        // loan and value(1) the return.
        q.exec(str("SELECT EventStr FROM AdmLog WHERE EventTypeID = 13 ORDER BY LogID"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    QVariantList sor(const char *sql, qint64 id) const
    {
        QSqlQuery q(conn());
        q.prepare(str(sql));
        q.addBindValue(id);
        QVariantList out;
        // Without a matching row the list stays empty, so a comparison with expected values fails
        // instead of reading stale ones.
        if (q.exec() && q.next())
            for (int i = 0; i < q.record().count(); ++i)
                out << q.value(i);
        return out;
    }

    qint64 hely = 0, cel = 0, dolgozo = 0, konyv = 0;
};

using KolcsonzesServiceTest = KolcsonzesTest;

TEST_P(KolcsonzesServiceTest, LendingAndReturningACaseChangesItsStateWithTheStateChangeLine)
{
    // The case starts in state 2. The loan takes it to 6 and the return to 7, not back to 2, and
    // the audit texts name these three states.
    const qint64 ugyID = ugy(6, 2);
    const KolcsonzottIrat k = service().kolcsonzottIrat(ugyID, 0);
    ASSERT_TRUE(k.van);
    EXPECT_EQ(k.targy, str("Építési ügy"));
    EXPECT_EQ(k.hely.toLongLong(), hely);
    const qint64 t = tetel(conn(), konyv, ugyID, 0, dolgozo, hely, cel);
    // The item row exists before the loan is booked, because kikolcsonzes stores its key t in the
    // case. The second argument is the case; the 0 after it says that no single document is lent.
    runInTransaction(conn(), [&] { service().kikolcsonzes(t, ugyID, 0, k.iktatoszam); });
    EXPECT_EQ(sor("SELECT IktAllapotID, IktKolcsonzesitetelID, IFLogolas FROM IktFoszam WHERE IktFoszamID = ?", ugyID),
              (QVariantList{6, t, 1}));
    EXPECT_EQ(naplo(),
              QStringList{str("A(z) Kölcsönzött ügyiratok nevű ablakon  %1 főszámnak az állapota meg "
                              "változott Folyamatban-ról Kölcsönzött-ra .")
                              .arg(k.iktatoszam)});
    // These two lookups form a chain: from the case to its open item, and from the item to the
    // book it was posted into.
    EXPECT_EQ(service().foszamTetele(ugyID), t);
    EXPECT_EQ(service().tetelKonyve(t), konyv);

    // The return is given no item key, just the case, and it has to clear the link to the item as
    // well as change the state.
    runInTransaction(conn(), [&] { service().visszavetel(ugyID, 0, k.iktatoszam); });
    const QVariantList vissza = sor("SELECT IktAllapotID, IktKolcsonzesitetelID FROM IktFoszam WHERE IktFoszamID = ?",
                                    ugyID);
    EXPECT_EQ(vissza.value(0).toInt(), 7);
    EXPECT_TRUE(vissza.value(1).isNull());
    EXPECT_EQ(naplo().value(1),
              str("A(z) Kölcsönzött ügyiratok nevű ablakon  %1 főszámnak az állapota meg változott "
                  "Kölcsönzött-ról Kölcsönzésből visszavett-ra .")
                  .arg(k.iktatoszam));
}

TEST_P(KolcsonzesServiceTest, ADocumentGoesToFiveAndBackToSixWithoutALine)
{
    const qint64 ugyID = ugy(6, 2);
    const qint64 iratID = irat(ugyID, 1, 1);
    const KolcsonzottIrat k = service().kolcsonzottIrat(ugyID, iratID);
    ASSERT_TRUE(k.van);
    EXPECT_EQ(k.targy, str("Kérelem"));
    const qint64 t = tetel(conn(), konyv, ugyID, iratID, dolgozo, hely, cel);
    // A document key other than 0 sends the change to IktAlszam. The states differ from those of a
    // case: 5 for lent and 6 for returned, where a case has 6 and 7.
    runInTransaction(conn(), [&] { service().kikolcsonzes(t, ugyID, iratID, k.iktatoszam); });
    EXPECT_EQ(sor("SELECT IktAlszamAllapotID, IktKolcsonzesitetelID FROM IktAlszam WHERE IktAlszamID = ?", iratID),
              (QVariantList{5, t}));
    runInTransaction(conn(), [&] { service().visszavetel(ugyID, iratID, k.iktatoszam); });
    const QVariantList vissza = sor(
        "SELECT IktAlszamAllapotID, IktKolcsonzesitetelID FROM IktAlszam WHERE IktAlszamID = ?", iratID);
    EXPECT_EQ(vissza.value(0).toInt(), 6);
    EXPECT_TRUE(vissza.value(1).isNull());
    // The case around the document must stay in state 2 throughout, and no state change line may
    // be written for a document.
    EXPECT_EQ(sor("SELECT IktAllapotID FROM IktFoszam WHERE IktFoszamID = ?", ugyID).value(0).toInt(), 2);
    EXPECT_TRUE(naplo().isEmpty());
}

TEST_P(KolcsonzesServiceTest, AFailedStateChangeTakesTheItemBackWithIt)
{
    const qint64 elott = value(str("SELECT COUNT(*) FROM IktKolcsonzesitetelek")).toLongLong();
    EXPECT_THROW(runInTransaction(conn(),
                                  [&] {
                                      const qint64 t = tetel(conn(), konyv, 0, 0, dolgozo, hely, cel);
                                      // Case 999999 does not exist, so this throws after the item
                                      // has already been inserted. The exception has to leave the
                                      // lambda, as that is what makes runInTransaction roll the
                                      // insert back.
                                      service().kikolcsonzes(t, 999999, 0, str("x"));
                                  }),
                 DatasetError);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktKolcsonzesitetelek")).toLongLong(), elott);
    // The serial must be undone together with the item: a posted item would have moved Sorszam
    // from 1 to 2 and left a gap in the book.
    EXPECT_EQ(value(str("SELECT Sorszam FROM IktKolcsonzesikonyvek WHERE KolcsonzesikonyvID = ?"), {konyv}).toInt(), 1);
}

TEST_P(KolcsonzesServiceTest, TwoWorkstationsPostingIntoOneBookGetSerialsOneAndTwo)
{
    const qint64 ugyID = ugy(6, 2);
    const QString nev = str("kolcsonzes_masik");
    {
        QString error;
        // A second named connection to the same database plays the other workstation.
        ASSERT_TRUE(ConnectionString::parse(db->connectionString()).open(nev, &error)) << error.toStdString();
        const QSqlDatabase masik = QSqlDatabase::database(nev, false);
        const qint64 a = tetel(conn(), konyv, ugyID, 0, dolgozo, hely, cel);
        const qint64 b = tetel(masik, konyv, ugyID, 0, dolgozo, hely, cel);
        EXPECT_EQ(value(str("SELECT koltetelsorszam FROM IktKolcsonzesitetelek WHERE IktKolcsonzesitetelID = ?"), {a})
                      .toInt(),
                  1);
        EXPECT_EQ(value(str("SELECT koltetelsorszam FROM IktKolcsonzesitetelek WHERE IktKolcsonzesitetelID = ?"), {b})
                      .toInt(),
                  2);
        // The inner block ends before removeDatabase because Qt requires that no QSqlDatabase
        // copy, here masik, is still alive when a connection is removed. The false keeps
        // database() from opening the connection again.
        QSqlDatabase::database(nev, false).close();
    }
    QSqlDatabase::removeDatabase(nev);
    // The book began at 1 and two items were posted, one from each connection, so the next serial
    // is 3.
    EXPECT_EQ(value(str("SELECT Sorszam FROM IktKolcsonzesikonyvek WHERE KolcsonzesikonyvID = ?"), {konyv}).toInt(), 3);
    EXPECT_TRUE(service().vanTetel(konyv));
    EXPECT_EQ(service().nyitottTetelek(konyv), 2);
}

TEST_P(KolcsonzesServiceTest, BooksOfAYearClosedYearsAndTheFirstYear)
{
    EXPECT_TRUE(service().vanKonyv(2026));
    EXPECT_FALSE(service().vanKonyv(2025));
    EXPECT_EQ(service().konyvEve(konyv), 2026);
    EXPECT_EQ(service().elsoEv(), 2026);
    // The first year comes from the active registry books. With none active it falls back to 2005.
    exec(str("UPDATE IktIktatoKonyv SET Aktiv = 0"));
    EXPECT_EQ(service().elsoEv(), 2005);
    EXPECT_FALSE(service().lezartEv(2025));
    exec(str("INSERT INTO IktEvzaras (IktLezartEv) VALUES (2025)"));
    EXPECT_TRUE(service().lezartEv(2025));
}

// --- the lending books window ---

class KolcsonzesiKonyvekTest : public KolcsonzesTest {
protected:
    FormPtr<TfrmKolcsonzesikonyvek> open()
    {
        auto *w = ShowKolcsonzesikonyvekFrm(nullptr, m_admin, true);
        w->resize(900, 700);
        QApplication::processEvents();
        return FormPtr<TfrmKolcsonzesikonyvek>(w);
    }
    // Saves the current book with the closing date; the texts shown.
    QStringList zar(TfrmKolcsonzesikonyvek &w, const QDateTime &zaras, QList<int> valaszok = {})
    {
        // The answers must be in place before the save, since a question appears during aPostDS.
        // An empty result means that no box was shown. After a refused save the book is still
        // being edited, so the caller has to cancel before calling this again.
        ScriptedMessageBoxes boxes(std::move(valaszok));
        trigger(&w, w.aEditDS);
        EXPECT_TRUE(enterField(w.quMaster, str("Zarasdatuma"), zaras));
        trigger(&w, w.aPostDS);
        return texts(boxes);
    }
    int aktiv(qint64 id) const
    {
        return value(str("SELECT Aktiv FROM IktKolcsonzesikonyvek WHERE KolcsonzesikonyvID = ?"), {id}).toInt();
    }
};

TEST_P(KolcsonzesiKonyvekTest, ClosingTodayWithItemsOutAsksAndNoKeepsTheBookOpen)
{
    const qint64 ugyID = ugy(6, 2);
    for (int i = 0; i < 3; ++i)
        tetel(conn(), konyv, ugyID, 0, dolgozo, hely, cel);
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("KolcsonzesikonyvID"), konyv));
    // The next serial can no longer be changed once the book has items; the next test finds the
    // same edit enabled on an empty book.
    EXPECT_FALSE(w->DBESorszam->isEnabled());
    const QDateTime ma = QDate::currentDate().startOfDay();
    EXPECT_EQ(zar(*w, ma, {IDNO}),
              QStringList{str("Van még 3db tétel ami nem került visszaadásra ennek ellenére lezárni a könyvet?")});
    // No leaves the typed date in the open edit and writes nothing. The cancel below drops it, so
    // that the second zar() starts from the stored row.
    EXPECT_TRUE(w->quMaster->isEditing());
    w->quMaster->cancel();
    EXPECT_EQ(aktiv(konyv), 1);
    EXPECT_TRUE(
        value(str("SELECT Zarasdatuma FROM IktKolcsonzesikonyvek WHERE KolcsonzesikonyvID = ?"), {konyv}).isNull());
    // Yes closes it, and from its closing day it is inactive.
    EXPECT_EQ(zar(*w, ma, {IDYES}).size(), 1);
    EXPECT_EQ(aktiv(konyv), 0);
}

TEST_P(KolcsonzesiKonyvekTest, ABookClosedTodayLeavesTheItemsWindowAndANewBookTakesNoClosingDate)
{
    const qint64 masik = ujKonyv(str("Második"), 2026);
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("KolcsonzesikonyvID"), masik));
    EXPECT_TRUE(w->DBESorszam->isEnabled());
    // The second book has no items out, so closing it asks nothing and makes it inactive at once.
    EXPECT_TRUE(zar(*w, QDate::currentDate().startOfDay()).isEmpty());
    EXPECT_EQ(aktiv(masik), 0);

    auto t = FormPtr<TfrmKolcsonzesitetelek>(ShowKolcsonzesitetelekFrm(nullptr, m_admin, true));
    QStringList konyvek;
    for (int r = 0; r < t->quMaster->recordCount(); ++r)
        konyvek << t->quMaster->fieldByName(str("Megnevezes"))->valueAt(r).toString();
    // The book closed above is missing from the items window, which lists just the one that is
    // still active.
    EXPECT_EQ(konyvek, QStringList{str("Könyv 2026")});
    EXPECT_FALSE(t->CanInsertDetail());
    EXPECT_FALSE(t->CanDeleteDetail());
    EXPECT_FALSE(t->CanInsert());
    EXPECT_TRUE(t->TSKolcsonzes->isAncestorOf(t->DBLCHely));
    t.reset();

    // A new book: this year, active, today, next serial 1; a closing date is refused before anything is written.
    const qint64 darab = value(str("SELECT COUNT(*) FROM IktKolcsonzesikonyvek")).toLongLong();
    trigger(w.get(), w->aInsertDS);
    EXPECT_EQ(w->quMaster->fieldByName(str("FLEv"))->value().toInt(), 2026);
    EXPECT_EQ(w->quMaster->fieldByName(str("Sorszam"))->value().toInt(), 1);
    EXPECT_TRUE(w->quMaster->fieldByName(str("Aktiv"))->value().toBool());
    EXPECT_EQ(w->quMaster->fieldByName(str("Megnyitasdatuma"))->asDateTime().date(), QDate::currentDate());
    EXPECT_FALSE(w->DBDZaras->isEnabled());
    ASSERT_TRUE(enterField(w->quMaster, str("Megnevezes"), str("Harmadik")));
    // no control: the closing date's edit is disabled on a new book; a book as another program leaves it.
    w->quMaster->fieldByName(str("Zarasdatuma"))->setValue(QDate::currentDate().addDays(3).startOfDay());
    // The date set above is three days ahead and so later than the opening, but a new book may not
    // have any closing date. The unchanged row count below shows that the refusal comes before the
    // insert.
    ScriptedMessageBoxes boxes;
    trigger(w.get(), w->aPostDS);
    EXPECT_EQ(texts(boxes), QStringList{KolcsonzesSzoveg::UjKonyvZarassal});
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktKolcsonzesikonyvek")).toLongLong(), darab);
}

TEST_P(KolcsonzesiKonyvekTest, TheYearBoxTakesDigitsOnlyAndAClosedYearIsReadOnly)
{
    exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Régi', 2024, ?)"),
         {lastID("SzervID", "IktSzervEgyseg")});
    exec(str("INSERT INTO IktEvzaras (IktLezartEv) VALUES (2025)"));
    auto w = open();
    QStringList evek;
    for (int i = 0; i < w->cbEv->count(); ++i)
        evek << w->cbEv->itemText(i);
    // Registry books were added for 2026 and 2024, yet 2025 is offered too: the list runs down
    // from the processing year to the first one without gaps.
    EXPECT_EQ(evek, (QStringList{"2026", "2025", "2024"}));
    EXPECT_TRUE(w->CanInsert());
    w->cbEv->lineEdit()->setFocus();
    w->cbEv->lineEdit()->selectAll();
    // The letters are dropped and 1985 remains. The shorter steps 1, 19 and 198 are left alone;
    // only the full year is compared with the limits and raised to 2024.
    QTest::keyClicks(w->cbEv->lineEdit(), str("1a9x85"));
    EXPECT_EQ(w->cbEv->currentText(), str("2024"));
    w->cbEv->setEditText(str("2031"));
    EXPECT_EQ(w->cbEv->currentText(), str("2026"));
    w->cbEv->setEditText(str("2025"));
    EXPECT_FALSE(w->CanInsert());
    EXPECT_FALSE(w->CanModify());
    w->cbEv->setEditText(QString());
    EXPECT_EQ(w->cbEv->currentText(), str("2026"));
}

TEST_P(KolcsonzesiKonyvekTest, TheItemsPrintsNeedTheMergeDataWriterAndAReturnedItemIsReadOnly)
{
    const qint64 ugyID = ugy(6, 2);
    const qint64 t = tetel(conn(), konyv, ugyID, 0, dolgozo, hely, cel);
    {
        auto w = FormPtr<TfrmKolcsonzesitetelek>(ShowKolcsonzesitetelekFrm(nullptr, m_admin, true));
        ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, str("IktKolcsonzesitetelID"), t));
        // Called directly so that the visibility of the actions is up to date now and does not
        // wait for the event loop.
        w->UpdateActions();
        EXPECT_FALSE(w->ActNyomtatvany->isVisible());
        EXPECT_FALSE(w->Actkolcsonzesinaplo->isVisible());
        EXPECT_TRUE(w->CanModifyDetail());
    }
    QStringList hivasok;
    // The hooks log their calls into one list, so the order of choosing, writing and opening can
    // be checked as well as the arguments.
    iktNyomtatvanyok().WriteWPFileIktDM = [&](QWidget *, int, int kind, const QString &ids, const QString &mod) {
        hivasok << str("iro %1 %2 %3").arg(kind).arg(ids, mod);
        return true;
    };
    TfrmKolcsonzesitetelek::IratmintaValaszto = [&](QWidget *, int, int csoport, QVariant &v) {
        hivasok << str("valaszt %1 %2").arg(csoport).arg(v.toInt());
        // The chosen template is derived from the group, which makes it traceable: group 21 opens
        // template 61 and group 22 opens 62.
        v = 40 + csoport;
        return IDOK;
    };
    TfrmKolcsonzesitetelek::SzovegszerkesztoInditas = [&](int, int minta, bool) {
        hivasok << str("nyit %1").arg(minta);
    };
    // Both the time and the returner are set, as an item counts as returned only with the two
    // together. The window is opened after this, so it reads the returned row.
    exec(str("UPDATE IktKolcsonzesitetelek SET IktVisszavetelideje = '2026-03-12 00:00:00', IKtVisszavevoID = ?"),
         {dolgozo});
    auto w = FormPtr<TfrmKolcsonzesitetelek>(ShowKolcsonzesitetelekFrm(nullptr, m_admin, true));
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, str("IktKolcsonzesitetelID"), t));
    w->UpdateActions();
    EXPECT_FALSE(w->CanModifyDetail());
    ASSERT_TRUE(w->ActNyomtatvany->isVisible());
    w->ActNyomtatvany->trigger();
    w->Actkolcsonzesinaplo->trigger();
    // The hooks outlive the test while their lambdas refer to its local list, so they are cleared
    // before the list goes out of scope.
    iktNyomtatvanyok() = {};
    TfrmKolcsonzesitetelek::IratmintaValaszto = nullptr;
    TfrmKolcsonzesitetelek::SzovegszerkesztoInditas = nullptr;
    // The slip passes the key of the item and the log the key of the book, each going through
    // choose, write and open in turn.
    EXPECT_EQ(hivasok,
              (QStringList{str("valaszt 21 1"), str("iro 21 %1 F").arg(t), str("nyit 61"), str("valaszt 22 1"),
                           str("iro 22 %1 F").arg(konyv), str("nyit 62")}));
}

// With the registry's merge writer registered the slip writes the item (kind 21) and the log
// every item of the book (kind 22).
TEST_P(KolcsonzesiKonyvekTest, TheSlipAndTheLogMergeTheItemAndTheBook)
{
    const qint64 ugyID = ugy(7, 2);
    const qint64 t = tetel(conn(), konyv, ugyID, 0, dolgozo, hely, cel);
    SablonKornyezet sablon(conn());
    QStringList csoportok;
    TfrmKolcsonzesitetelek::IratmintaValaszto = [&](QWidget *, int, int csoport, QVariant &v) {
        csoportok << QString::number(csoport);
        v = sablon.minta;
        return IDOK;
    };
    auto w = FormPtr<TfrmKolcsonzesitetelek>(ShowKolcsonzesitetelekFrm(nullptr, m_admin, true));
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, str("IktKolcsonzesitetelID"), t));
    w->UpdateActions();
    ASSERT_TRUE(w->ActNyomtatvany->isVisible());
    w->ActNyomtatvany->trigger();
    // The variables of the slip are read before the log is printed, so that the two outputs are
    // kept apart.
    const IniFile lap = sablon.valtozok();
    w->Actkolcsonzesinaplo->trigger();
    const IniFile naplo = sablon.valtozok();
    TfrmKolcsonzesitetelek::IratmintaValaszto = nullptr;
    EXPECT_EQ(csoportok, (QStringList{str("21"), str("22")}));
    const QString nev = value(str("SELECT DolgozoNev FROM Dolgozo WHERE DolgozoID = ?"), {dolgozo}).toString();
    EXPECT_EQ(lap.readString(str("MASTER"), str("&kolcsonzoneve")), nev);
    // The item is still out and has no returner. The slip shows this as a single space in MASTER,
    // the log as an underscore in its DETAIL1 row.
    EXPECT_EQ(lap.readString(str("MASTER"), str("&Visszavevoneve")), str(" "));
    EXPECT_EQ(naplo.readString(str("DETAIL1"), str("LISTAVALTOZO")), str("&KOLCSONZESINAPLO"));
    EXPECT_EQ(naplo.readString(str("DETAIL1"), str("&kolcsonzoneve")), nev);
    EXPECT_EQ(naplo.readString(str("DETAIL1"), str("&Visszavevoneve")), str("_"));
    EXPECT_EQ(sablon.megnyitva.size(), 2);
}

// GoogleTest runs a TEST_P body only when its suite is instantiated, so a new parameterised
// fixture needs a line here too.
KALVORA_DB_TEST_SUITE(KolcsonzesServiceTest);
KALVORA_WINDOW_TEST_SUITE(KolcsonzesiKonyvekTest);
