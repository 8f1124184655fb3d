// The application rules apart from the window: state texts, required fields and the state date
// by state, the missing-representative rule, the list's filters (module, kind 5030, last year,
// active clients, the latest "2/3H" row) and the delete with its detach and backup steps, all or
// nothing.

#include "tests/gyvszoc/FogyEgysegTestSupport.h"

#include "welfare/model/applications/KerelemService.h"
#include "platform/data/Dataset.h"

using namespace KerelemService;

// Covers the application rules first as plain functions, then on a database through the list query
// and the Kerelem class. Applications are inserted with kerelemAt or the base fixture's helper,
// lista runs ListSql with its parameters and returns sorted IDs, and rows counts what is left in a
// table for one application. The delete tests compare the live tables with their Temp
// counterparts, since Torles moves some rows aside and must undo everything if the deletion is
// refused.
TEST(KerelemRules, StateLettersAndTexts)
{
    EXPECT_EQ(AllapotBetuk(), (QStringList{"F", "E", "N", "M", "A"}));
    EXPECT_EQ(AllapotValasztoSzoveg(QStringLiteral("E")), QStringLiteral("támogatásra jogosult"));
    EXPECT_EQ(AllapotSzoveg(QStringLiteral("A")), QStringLiteral("Illetékességből átadva"));
    // An unknown letter gives an empty text and no error.
    EXPECT_EQ(AllapotSzoveg(QStringLiteral("X")), QString());
    EXPECT_EQ(JogallasLista(14).last().second, QStringLiteral("egyedülélő"));
    EXPECT_EQ(JogallasLista(13).last().second, QStringLiteral("egyedülélő / gyermekét egyedül nevelő szülő"));
    EXPECT_EQ(JogallasLista(15).size(), 1);
    // Index 0 means no filter. Index 5 selects A, the fifth letter of AllapotBetuk, so for this
    // letter the index is one above its position in the zero-based list.
    EXPECT_EQ(AllapotSzuro(0), QString());
    EXPECT_EQ(AllapotSzuro(5), QStringLiteral("Allapot='A'"));
    EXPECT_EQ(ListaCim(0), QStringLiteral("Beadott kérelmek listája"));
    EXPECT_EQ(ListaCim(3), QStringLiteral("Folyamatban levő kérelmek listája"));
    // Not each number has a heading: 3 does, while 4 and 5 give an empty text, which a caller must
    // be ready to receive.
    EXPECT_EQ(ListaCim(4), QString());
    EXPECT_EQ(ListaCim(5), QString());
}

TEST(KerelemRules, RequiredFieldsAndStateDateByState)
{
    // The four dates all differ, so the result alone tells which of them the rule picked.
    const QVariant beadas(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    const QVariant typed(QDateTime(QDate(2026, 5, 5), QTime(0, 0)));
    const QVariant jogerore(QDateTime(QDate(2026, 6, 1), QTime(0, 0)));
    const QVariant kelte(QDateTime(QDate(2026, 5, 20), QTime(0, 0)));
    struct Case {
        const char *allapot;
        QVariant jog, kel, expected;
        bool szam, ok, dontes;
    };
    // F and A take the submission date, and F does so even with both decision dates filled in. E
    // keeps the typed date. N takes the first that exists of jog, kel and the typed date: 1 June,
    // else 20 May, else 5 May. The flags differ too: F requires none of the three fields, N
    // requires all, and M does without the reason.
    const Case cases[] = {
        {"F", jogerore, kelte, beadas, false, false, false},
        {"A", {}, {}, beadas, true, false, false},
        {"E", jogerore, kelte, typed, true, false, false},
        {"N", jogerore, kelte, jogerore, true, true, true},
        {"N", {}, kelte, kelte, true, true, true},
        {"N", {}, {}, typed, true, true, true},
        {"M", {}, kelte, kelte, true, false, true},
    };
    for (const Case &c : cases) {
        const QString a = QString::fromLatin1(c.allapot);
        SCOPED_TRACE(c.allapot);
        EXPECT_EQ(MentendoAllapotDatum(a, beadas, typed, c.jog, c.kel), c.expected);
        const KotelezoMezok k = Kotelezok(a);
        EXPECT_EQ(k.ugyiratszam, c.szam);
        EXPECT_EQ(k.elutOka, c.ok);
        EXPECT_EQ(k.elutDontes, c.dontes);
    }
    EXPECT_TRUE(EgyfoJovKotelezo(1));
    EXPECT_FALSE(EgyfoJovKotelezo(2));
    EXPECT_EQ(JovedelemFelirat(0), QStringLiteral("Egy főre eső jövedelem:"));
    EXPECT_EQ(JovedelemFelirat(1), QStringLiteral("Fogy.egységre jutó jövedelem:"));
}

TEST(KerelemRules, MissingRepresentativeWarning)
{
    // Today is passed in, so the result does not depend on the day the test runs. With letter L
    // and no representative the warning comes when the date is later than today or missing; 14
    // December itself, being today, gives none. A representative or letter J also turns it off.
    const QDate ma(2026, 12, 14);
    EXPECT_TRUE(KepviseloHianyzik(QStringLiteral("L"), {}, QDate(2026, 12, 15), ma));
    EXPECT_FALSE(KepviseloHianyzik(QStringLiteral("L"), {}, QDate(2026, 12, 14), ma));
    EXPECT_TRUE(KepviseloHianyzik(QStringLiteral("L"), {}, {}, ma));
    EXPECT_FALSE(KepviseloHianyzik(QStringLiteral("L"), 7, {}, ma));
    EXPECT_FALSE(KepviseloHianyzik(QStringLiteral("J"), {}, {}, ma));
}

class KerelemServiceTest : public FogyEgysegDbTest {
protected:
    // The client is also the applicant, and the submission date doubles as the state date, so one
    // date places the whole application in time. The highest ID is read back as the new one.
    int kerelemAt(int ugyfelID, int forma, const QDateTime &beadas, int modul = 14, const char *allapot = "F")
    {
        runTestSql(conn,
                   QStringLiteral("INSERT INTO EllKerelem (ModulID, UgyfelID, KerelmezoID, BeadasDatuma, EllFormaID,"
                                  " Allapot, AllapotDatum, UgyintezoID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {modul, ugyfelID, ugyfelID, dialect().dateTimeToSql(beadas), forma, QString::fromLatin1(allapot),
                    dialect().dateTimeToSql(beadas), dolgozo()});
        return one(QStringLiteral("SELECT MAX(KerelemID) FROM EllKerelem")).toInt();
    }
    // Runs the window's list query with the given switches. The IDs are sorted before they are
    // returned, so a test compares which applications are listed and not their order.
    QList<int> lista(bool utolsoEv, bool csakAktiv, int modul = 14)
    {
        Dataset ds;
        ds.setConnectionName(conn.connectionName());
        ds.setSql(ListSql(dialect()));
        ds.setParam(QStringLiteral("MODULID"), modul);
        // The parameter is the reverse of the argument: 0 keeps active clients only, 1 lets the
        // others in.
        ds.setParam(QStringLiteral("AKTIVELLTIP"), csakAktiv ? 0 : 1);
        // NAKTIV1 and NAKTIV2 carry the same switch and must be set alike. EVELOTT is given even
        // when the limit to the last year is off.
        ds.setParam(QStringLiteral("NAKTIV1"), utolsoEv ? 1 : 0);
        ds.setParam(QStringLiteral("NAKTIV2"), utolsoEv ? 1 : 0);
        ds.setParam(QStringLiteral("EVELOTT"), EgyEvvelEzelott());
        ds.open();
        QList<int> ids;
        for (ds.first(); !ds.eof(); ds.next())
            ids << ds.fieldByName(QStringLiteral("KerelemID"))->asInteger();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    int rows(const char *table, int kerelem)
    {
        // The table name is inserted as text because it cannot be bound; the table must have a
        // KerelemID column.
        return one(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KerelemID = ?").arg(QLatin1String(table)), {kerelem})
            .toInt();
    }
};

TEST_P(KerelemServiceTest, ListFiltersModuleKindLastYearAndActiveClients)
{
    const QDateTime most = QDateTime::currentDateTime();
    const int aktiv = ugyfel(QStringLiteral("Aktív Anna"));
    const int inaktiv = ugyfel(QStringLiteral("Inaktív Imre"));
    runTestSql(conn, QStringLiteral("UPDATE SzeUgyfel SET aktiv = 0 WHERE UgyfelID = ?"), {inaktiv});
    // Of the five applications, this one passes the strictest filter. Each of the others breaks
    // one condition: 13 months old, kind 5030, module 13 or an inactive client.
    const int friss = kerelemAt(aktiv, 2223, most.addMonths(-2));
    const int regi = kerelemAt(aktiv, 2223, most.addMonths(-13));
    kerelemAt(aktiv, 5030, most.addMonths(-1));
    const int masModul = kerelemAt(aktiv, 2223, most.addMonths(-1), 13);
    const int inaktivKerelem = kerelemAt(inaktiv, 2223, most.addMonths(-1));

    EXPECT_EQ(lista(true, true), (QList<int>{friss}));
    // Each call loosens or changes one switch compared with the first, so the single ID that
    // appears or changes shows what the switch does. The 5030 application is in none of the lists.
    EXPECT_EQ(lista(false, true), (QList<int>{friss, regi}));
    EXPECT_EQ(lista(true, false), (QList<int>{friss, inaktivKerelem}));
    EXPECT_EQ(lista(true, true, 13), (QList<int>{masModul}));
}

TEST_P(KerelemServiceTest, ListShowsTheLatestStatusRow)
{
    const int gyermek = ugyfel(QStringLiteral("Kis Kata"));
    const int k = kerelemAt(gyermek, 2223, QDateTime::currentDateTime().addDays(-3), 13);
    // The older row holds 1 and the newer one 0. The expected text 2H belongs to 0, so picking the
    // 2024 row would show up as a different text.
    runTestSql(conn,
               QStringLiteral("INSERT INTO SzeUgyfelHHH (UgyfelID, ErvenyessegKezdete, HH_v_HHH) VALUES (?, ?, 1),"
                              " (?, ?, 0)"),
               {gyermek, dialect().dateToSql(QDate(2024, 1, 1)), gyermek, dialect().dateToSql(QDate(2025, 1, 1))});
    Dataset ds;
    ds.setConnectionName(conn.connectionName());
    ds.setSql(ListSql(dialect()));
    ds.setParam(QStringLiteral("MODULID"), 13);
    ds.setParam(QStringLiteral("AKTIVELLTIP"), 0);
    ds.setParam(QStringLiteral("NAKTIV1"), 1);
    ds.setParam(QStringLiteral("NAKTIV2"), 1);
    ds.setParam(QStringLiteral("EVELOTT"), EgyEvvelEzelott());
    ds.open();
    // Reading fields makes sense only on a row, so the test stops here if the list is empty.
    ASSERT_FALSE(ds.isEmpty());
    EXPECT_EQ(ds.fieldByName(QStringLiteral("KerelemID"))->asInteger(), k);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("HH_v_HHH"))->asString(), QStringLiteral("2H"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("DBTipus"))->asInteger(), 2);
}

TEST_P(KerelemServiceTest, LookupsForTheSave)
{
    const Kerelem s(conn);
    const int ugyfelID = ugyfel(QStringLiteral("Kovács Éva"));
    const int kepviselo = ugyfel(QStringLiteral("Kovács Péter"));
    // A client without a representative applies in person. Once KepviseloID is set, the same
    // lookup returns the representative.
    EXPECT_EQ(s.KerelmezoUgyfelhez(ugyfelID).toInt(), ugyfelID);
    runTestSql(conn, QStringLiteral("UPDATE SzeUgyfel SET KepviseloID = ? WHERE UgyfelID = ?"), {kepviselo, ugyfelID});
    EXPECT_EQ(s.KerelmezoUgyfelhez(ugyfelID).toInt(), kepviselo);
    EXPECT_FALSE(s.HaztartasTag(ugyfelID));
    // The client counts as a household member only after this call, so the check before it is the
    // negative half of the pair.
    haztartas({ugyfelID});
    EXPECT_TRUE(s.HaztartasTag(ugyfelID));
    EXPECT_FALSE(s.HufPenznem().isNull());
    EXPECT_FALSE(s.AlapPenznem().isNull());
    EXPECT_TRUE(s.Ugyintezo(dolgozo()));
    // Both switches are set first so that the values read back come from the row. talalt tells a
    // kind that was found from one that was not.
    runTestSql(conn, QStringLiteral("UPDATE EllForma SET HaztartasKotelezo = 1, HaztKizaras = 1 WHERE EllFormaID = 2223"));
    const EllFormaAdatok forma = s.EllForma(2223);
    EXPECT_TRUE(forma.talalt);
    EXPECT_TRUE(forma.haztartasKotelezo);
    EXPECT_TRUE(forma.haztKizaras);
    const int k = kerelem(ugyfelID);
    EXPECT_FALSE(s.VanEllatas(k));
    // The grant recorded here refers to application k, and that link is what VanEllatas looks for.
    felvetel(ugyfelID, k);
    EXPECT_TRUE(s.VanEllatas(k));
}

TEST_P(KerelemServiceTest, DeleteMovesIncomeAndHousingRowsAndDetachesTheGrantsRows)
{
    const Kerelem s(conn);
    const int ugyfelID = ugyfel(QStringLiteral("Lakó László"));
    const int k = kerelem(ugyfelID, 2103);
    // Recorded without an application on purpose: a grant that refers to the application would
    // make the engine refuse the delete, as the last test shows.
    const int grant = felvetel(ugyfelID, QVariant());
    ugyfelJov(ugyfelID, at(2025, 1, 1), 50000);
    // The update has no WHERE because the row added just before is the only one in the table.
    runTestSql(conn, QStringLiteral("UPDATE SzeUgyfelJov SET KerelemID = ?"), {k});
    ugyfelParam(QStringLiteral("KerelemID"), k, 202501, ugyfelID, 50000);
    // Two rows for the same application with different amounts: 100 belongs to the application
    // alone, 200 also to the grant. The amount later shows which of them was moved.
    runTestSql(conn, QStringLiteral("INSERT INTO EllLftParameter (KerelemID, OsszJov) VALUES (?, ?)"), {k, money(100)});
    runTestSql(conn, QStringLiteral("INSERT INTO EllLftParameter (KerelemID, FelvetelID, OsszJov) VALUES (?, ?, ?)"),
               {k, grant, money(200)});

    // The result is the number of applications deleted. The grant's row has to be detached before
    // the rows are moved, otherwise it would be moved as well and the backup table would hold two
    // rows instead of one.
    EXPECT_EQ(s.Torles(k, 2103, grant), 1);
    EXPECT_EQ(rows("EllKerelem", k), 0);
    EXPECT_EQ(rows("SzeUgyfelJov", k), 0);
    EXPECT_EQ(rows("TempSzeUgyfelJov", k), 1);
    EXPECT_EQ(rows("EllLftUgyfelParam", k), 0);
    EXPECT_EQ(rows("TempEllLftUgyfelParam", k), 1);
    // The grant's row was detached and stays; the application's own moved aside.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM EllLftParameter WHERE FelvetelID = ? AND KerelemID IS NULL"),
                  {grant})
                  .toInt(),
              1);
    EXPECT_EQ(rows("TempEllLftParameter", k), 1);
    // The amount 100 proves that the application's own row was moved and not the grant's 200.
    EXPECT_EQ(dialect().currencyFromSql(one(QStringLiteral("SELECT OsszJov FROM TempEllLftParameter WHERE KerelemID = ?"),
                                            {k})),
              Currency::fromInt(100));
}

TEST_P(KerelemServiceTest, DeleteOfADebtSettlementApplicationRemovesItsRow)
{
    const Kerelem s(conn);
    const int ugyfelID = ugyfel(QStringLiteral("Adós Ádám"));
    const int k = kerelem(ugyfelID, 5033);
    runTestSql(conn, QStringLiteral("INSERT INTO EllFelvetelAdosRendPlus (KerelemID, Adossag) VALUES (?, ?)"),
               {k, money(90000)});
    // There is no grant to detach, so a null variant is passed. The debt row refers to the
    // application and has to go in the same call.
    EXPECT_EQ(s.Torles(k, 5033, QVariant()), 1);
    EXPECT_EQ(rows("EllFelvetelAdosRendPlus", k), 0);
    EXPECT_EQ(rows("EllKerelem", k), 0);
}

TEST_P(KerelemServiceTest, RefusedOrMissingDeleteChangesNothing)
{
    const Kerelem s(conn);
    const int ugyfelID = ugyfel(QStringLiteral("Hivatkozott Hajnalka"));
    const int k = kerelem(ugyfelID, 5033);
    // Income and debt rows are added so that the delete has both something to move and something
    // to remove before it is refused.
    ugyfelJov(ugyfelID, at(2025, 1, 1), 50000);
    runTestSql(conn, QStringLiteral("UPDATE SzeUgyfelJov SET KerelemID = ?"), {k});
    runTestSql(conn, QStringLiteral("INSERT INTO EllFelvetelAdosRendPlus (KerelemID, Adossag) VALUES (?, ?)"),
               {k, money(90000)});
    // A grant refers to the application: the engine refuses, everything is rolled back.
    felvetel(ugyfelID, k, 5033);
    try {
        s.Torles(k, 5033, QVariant());
        // Runs only if the delete went through, which would mean the grant no longer protects its
        // application.
        ADD_FAILURE() << "deleted";
    } catch (const DatasetError &e) {
        // Any other code would mean that the delete failed for another reason than the grant's
        // reference.
        EXPECT_EQ(e.code(), 547) << e.message().toStdString();
    }
    // The four counts cover both kinds of steps: the income row is back in its table with no copy
    // left in the backup, and the debt row still exists. A partial rollback would change at least
    // one of them.
    EXPECT_EQ(rows("EllKerelem", k), 1);
    EXPECT_EQ(rows("SzeUgyfelJov", k), 1);
    EXPECT_EQ(rows("TempSzeUgyfelJov", k), 0);
    EXPECT_EQ(rows("EllFelvetelAdosRendPlus", k), 1);
    // An application that is not there: nothing deleted, nothing moved.
    EXPECT_EQ(s.Torles(k + 100, 5033, QVariant()), 0);
}

KALVORA_DB_TEST_SUITE(KerelemServiceTest);
