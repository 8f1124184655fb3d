// The grant list's statement on both engines (module, payment mode, active kinds and clients,
// the running grants of the year, the narrowing list, the add-on date) and the window's rules
// apart from it: row colours, pages by kind and mode, the copied fields and the texts.

#include "tests/gyvszoc/tamfelv/TamFelvTestSupport.h"
#include "platform/ui/RgbColor.h"

#include "welfare/model/grants/TamFelvService.h"
#include "platform/data/Dataset.h"
#include "platform/data/StatementTimeout.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace TamFelvService;

// Checks the rules behind the grant list in two layers. The TamFelvRules cases call plain
// functions that map a row's kind, payment mode and flags to colours, pages and texts, and need no
// database. The TamFelvListTest cases seed grants, run the statement of ListSql with the values of
// ListaParameterek and compare the resulting IDs, in order, with those expected. The remaining
// cases cover what the list and window lean on: the add-on date function, the statement time-out
// and the line about the cared-for person.
TEST(TamFelvRules, RowColours)
{
    const QColor navy(0, 0, 128), grey(0xDD, 0xDD, 0xDD), silver(0xC0, 0xC0, 0xC0);
    // The last two members are the expected text and background colours. An invalid QColor() as
    // background means that the row sets none of its own.
    struct Case {
        bool megszunt;
        const char *mod;
        int dbTipus;
        QColor szoveg, hatter;
    } cases[] = {
        {false, "R", 0, navy, QColor()},
        {true, "R", 0, QColor(Qt::red), QColor()},
        // One-off grants are stored terminated: black on light grey all the same.
        {true, "E", 0, QColor(Qt::black), grey},
        {false, "R", 1, silver, QColor()},
        {true, "E", 1, silver, grey},
        {false, "R", 2, navy, QColor()},
    };
    // Type 1 makes the text silver whatever the mode but leaves the background to the mode, so a
    // one-off grant of type 1 is silver on grey. Type 2 is coloured like 0.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mod) + " " + std::to_string(c.megszunt) + " " + std::to_string(c.dbTipus));
        const SorSzin s = SorSzine(c.megszunt, QString::fromLatin1(c.mod), c.dbTipus);
        EXPECT_EQ(toQColor(s.szoveg), c.szoveg);
        EXPECT_EQ(toQColor(s.hatter), c.hatter);
    }
    // A missing type counts like 0. Type 1 blocks the change even when the first argument allows
    // it, and a false first argument blocks it for type 0 as well.
    EXPECT_TRUE(Modosithato(true, QVariant()));
    EXPECT_TRUE(Modosithato(true, 0));
    EXPECT_TRUE(Modosithato(true, 2));
    EXPECT_FALSE(Modosithato(true, 1));
    EXPECT_FALSE(Modosithato(false, 0));
}

TEST(TamFelvRules, PagesByKindAndPaymentMode)
{
    // The flags stand in the order in which they are compared below. Kind 5033 appears with both
    // modes: as a one-off it loses the review, the termination and the end of payment but keeps
    // the end of entitlement, which the one-off 2223 loses too.
    struct Case {
        int forma;
        const char *mod;
        bool apolasi, palyazat, adossag, jogosult, szunet, kornyezet, felulvizsg, megsz, vege, jogVege;
        const char *egyebCim;
    } cases[] = {
        {2104, "R", true, false, false, true, false, false, true, true, true, true, "Egyéb adat"},
        {5030, "R", false, true, false, true, false, false, false, true, true, true, "Megjegyzés"},
        {5033, "R", false, false, true, false, false, false, true, true, true, true, "Egyéb adat"},
        {5033, "E", false, false, true, false, false, false, false, false, false, true, "Egyéb adat"},
        {2221, "R", false, false, false, true, true, true, true, true, true, true, "Egyéb adat"},
        {2103, "R", false, false, false, true, false, true, true, true, true, true, "Egyéb adat"},
        {2223, "E", false, false, false, true, false, false, false, false, false, false, "Egyéb adat"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.forma) + c.mod);
        const Lapok l = LapokAllapota(c.forma, QString::fromLatin1(c.mod), false);
        EXPECT_EQ(l.apolasi, c.apolasi);
        EXPECT_EQ(l.palyazat, c.palyazat);
        // The contract page has no column of its own because it goes with the tender page. The
        // other-measure page is its opposite, so of these kinds only 5030 hides it.
        EXPECT_EQ(l.szerzodes, c.palyazat);
        EXPECT_EQ(l.egyebIntezkedes, !c.palyazat);
        EXPECT_EQ(l.adossag, c.adossag);
        EXPECT_EQ(l.jogosultMezok, c.jogosult);
        EXPECT_EQ(l.szunetelesek, c.szunet);
        EXPECT_EQ(l.kornyezet, c.kornyezet);
        EXPECT_EQ(l.felulvizsgalat, c.felulvizsg);
        EXPECT_EQ(l.megszuntetes, c.megsz);
        EXPECT_EQ(l.folyositasVege, c.vege);
        EXPECT_EQ(l.jogosultsagVege, c.jogVege);
        EXPECT_EQ(l.egyebAdatCim, QString::fromUtf8(c.egyebCim));
    }
    // An empty list shows none of a grant's own pages.
    const Lapok ures = LapokAllapota(0, QString(), true);
    EXPECT_FALSE(ures.apolasi || ures.adossag || ures.szunetelesek || ures.kornyezet || ures.felulvizsgalat
                 || ures.megszuntetes || ures.szerzodes || ures.palyazat);
}

TEST(TamFelvRules, TextsAndCopiedFields)
{
    // The parts are separated by a bare carriage return and their order is fixed, as the whole
    // string is compared.
    EXPECT_EQ(SpecialisAdatok(12, 2103, 40), QStringLiteral("FelvetelID:12\rEllFormaID:2103\rUgyfelID:40"));
    EXPECT_EQ(Felirat(true), QStringLiteral("Támogatásra felvett ügyfelek (aktív ellátások)"));
    EXPECT_EQ(Felirat(false), QStringLiteral("Támogatásra felvett ügyfelek (összes ellátás)"));
    // The order of the names is part of the expectation, since string lists are compared item by
    // item.
    EXPECT_EQ(UjMasoltMezok(), (QStringList{"FelvUgyiratszam", "FelvetelDatuma", "FolyositasDatum", "EllFormaID",
                                            "JogcimID", "UtalasTipusID", "UgyfelID"}));
    EXPECT_EQ(JovedelemFelirat(0), QStringLiteral("Egy főre eső jöv.:"));
    EXPECT_EQ(JovedelemFelirat(1), QStringLiteral("Fogy. egységre jutó jöv.:"));
    // Seven texts go with the narrowing values 1 to 6 used in the list cases below and one for the
    // list without narrowing.
    EXPECT_EQ(SzukitesSzovegek().size(), 7);
}

class TamFelvListTest : public TamFelvTest {
protected:
    // Returns the IDs that the list gives for a filter. The day is a parameter with a fixed
    // default, so the year rule does not depend on the date of the run.
    QList<int> lista(const ListaSzurok &sz, const QDate &ma = QDate(2026, 3, 15))
    {
        Dataset ds;
        ds.setConnectionName(conn().connectionName());
        // The marker is an SQL comment in the statement's text; it is replaced by nothing, so the
        // list runs without an addition in its place.
        ds.setSql(ListSql(d()).replace(QStringLiteral("/*MindenTetel*/"), QString()));
        for (const auto &[nev, ertek] : ListaParameterek(sz, ma))
            ds.setParam(nev, ertek);
        ds.open();
        return ids(ds);
    }
};

// One set of grants is queried with many filters. Each grant is in the set for one property: its
// module, its end, its mode, an issue or final date, or an inactive client.
TEST_P(TamFelvListTest, ModuleActiveGrantsOfTheYearModesAndNarrowing)
{
    const int inaktiv = ugyfel(QStringLiteral("Inaktív Imre"), false);
    // Its ID is not kept because a grant of module 13 must not turn up in any of the results.
    felvetel({.modul = 13});
    const int vege2025 = felvetel({.vege = QDate(2025, 12, 31), .megszunt = true});
    const int vege2026 = felvetel({.vege = QDate(2026, 2, 28), .megszunt = true, .kiadmanyozas = QDate(2026, 1, 5)});
    // Its end lies in 2024 but it is not marked as terminated, so it still counts as running and
    // stays in the active list.
    const int fut2024 = felvetel({.vege = QDate(2024, 5, 31), .jogero = QDate(2025, 1, 20)});
    const int egyszeri2025 =
        felvetel({.jogcim = m_egyszeri, .kezdete = QDate(2025, 6, 10), .vege = QDate(2025, 6, 10), .megszunt = true});
    // A one-off grant stored as terminated but without an end date. It stays in the active list,
    // unlike the one that ended in June 2025.
    const int egyszeriNyitott = felvetel({.jogcim = m_egyszeri, .kezdete = QDate(2026, 1, 10), .megszunt = true});
    const int inaktivFelv = felvetel({.ugyfel = inaktiv});
    using M = ListaSzurok;
    // The expected IDs are in the order of the list, which here is the order of insertion.
    struct Case {
        const char *name;
        ListaSzurok sz;
        QList<int> expected;
    } cases[] = {
        {"active", {}, {vege2026, fut2024, egyszeriNyitott}},
        {"all grants", {.aktivEllatasok = false}, {vege2025, vege2026, fut2024, egyszeri2025, egyszeriNyitott}},
        {"inactive kinds and clients too", {.csakAktivTipusok = false}, {vege2026, fut2024, egyszeriNyitott, inaktivFelv}},
        {"one-off", {.folyositas = M::Egyszeri, .aktivEllatasok = false}, {egyszeri2025, egyszeriNyitott}},
        {"regular", {.folyositas = M::Rendszeres, .aktivEllatasok = false}, {vege2025, vege2026, fut2024}},
        {"issued", {.aktivEllatasok = false, .szukites = 1}, {vege2026}},
        {"not issued",
         {.aktivEllatasok = false, .szukites = 2},
         {vege2025, fut2024, egyszeri2025, egyszeriNyitott}},
        {"final", {.aktivEllatasok = false, .szukites = 3}, {fut2024}},
        {"not final", {.aktivEllatasok = false, .szukites = 4}, {vege2025, vege2026, egyszeri2025, egyszeriNyitott}},
        {"terminated regular", {.aktivEllatasok = false, .szukites = 5}, {vege2025, vege2026}},
        {"running regular", {.aktivEllatasok = false, .szukites = 6}, {fut2024}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The narrowings come in pairs that split the list. With all grants shown, issued and not
        // issued give 1 + 4 = 5, final and not final 1 + 4 = 5, and the two regular ones 2 + 1 =
        // 3.
        EXPECT_EQ(lista(c.sz), c.expected);
    }
    // On 1 January the grants terminated in the previous year are gone from the active list.
    EXPECT_EQ(lista({}, QDate(2026, 1, 1)), (QList<int>{vege2026, fut2024, egyszeriNyitott}));
    // One day earlier the year is still 2025, so the grants that ended on 31 December and on 10
    // June 2025 are both back.
    EXPECT_EQ(lista({}, QDate(2025, 12, 31)), (QList<int>{vege2025, vege2026, fut2024, egyszeri2025, egyszeriNyitott}));
}

// The same date is read twice: straight from the database function, which gives NULL when there is
// none, and through the list, which puts a far date in its place.
TEST_P(TamFelvListTest, AddOnDateOfTheGrantOrTheFarDate)
{
    const int vele = felvetel({});
    const int nelkule = felvetel({});
    exec(QStringLiteral("INSERT INTO EllAddonsMov (EllFormaID, AddTorzsID) VALUES (2223, 39)"));
    const int mov = value(QStringLiteral("SELECT MAX(AddonsMovID) FROM EllAddonsMov")).toInt();
    exec(QStringLiteral("INSERT INTO EllAddons (FelvetelID, AddonsMovID, Field4) VALUES (?, ?, ?)"),
         {vele, mov, when(QDate(2026, 2, 1))});
    EXPECT_EQ(d().dateFromSql(value(QStringLiteral("SELECT EllGetAddonsDate(?, 39)"), {vele})), QDate(2026, 2, 1));
    EXPECT_TRUE(value(QStringLiteral("SELECT EllGetAddonsDate(?, 39)"), {nelkule}).isNull());
    // The grant has an add-on, but not of type 5, so the function must match the type and not just
    // the grant.
    EXPECT_TRUE(value(QStringLiteral("SELECT EllGetAddonsDate(?, 5)"), {vele}).isNull());

    Dataset ds;
    ds.setConnectionName(conn().connectionName());
    ds.setSql(ListSql(d()).replace(QStringLiteral("/*MindenTetel*/"), QString()));
    // The field is declared before opening with a date type, so that the computed column can be
    // read with asDate.
    ds.addField(QStringLiteral("elhelyezkedett"), FieldKind::DateTime);
    for (const auto &[nev, ertek] : ListaParameterek({.aktivEllatasok = false}, QDate(2026, 3, 15)))
        ds.setParam(nev, ertek);
    ds.open();
    ASSERT_TRUE(ds.locate(QStringLiteral("FelvetelID"), vele));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("elhelyezkedett"))->asDate(), QDate(2026, 2, 1));
    ASSERT_TRUE(ds.locate(QStringLiteral("FelvetelID"), nelkule));
    // A grant without the add-on shows 31 December 2099 where the function itself gave NULL.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("elhelyezkedett"))->asDate(), QDate(2099, 12, 31));
}

// The list's time-out: the engine stops a statement that runs longer, the error reads as a
// time-out, and the connection serves the next statement once the limit is off.
TEST_P(TamFelvListTest, StatementTimeoutStopsALongStatement)
{
    QSqlDatabase c = conn();
    ASSERT_TRUE(setStatementTimeout(c, 200));
    // Each engine gets a statement that runs far beyond the limit: a sleep of twenty seconds, or a
    // recursive count up to a billion.
    const QString hosszu = d().engineName() == QLatin1String("postgres")
        ? QStringLiteral("SELECT pg_sleep(20)")
        : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000000)"
                         " SELECT count(*) FROM n");
    {
        // The query lives in its own block, so it is gone before the limit is changed and the
        // connection is used again.
        QSqlQuery q(c);
        EXPECT_FALSE(q.exec(hosszu));
        EXPECT_EQ(d().errorCode(q.lastError()), DbError::Timeout) << q.lastError().text().toStdString();
    }
    ASSERT_TRUE(setStatementTimeout(c, 0));
    // The table is empty in this case, so a count of 0 is the real answer and shows that the
    // connection works again.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM EllFelvetel")).toInt(), 0);
}

// The nursing page's line of the cared-for person, from the extended client view.
TEST_P(TamFelvListTest, CaredForPersonsLine)
{
    exec(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, szulido, anyjaneve, tajszam) VALUES ('Ápolt Anna', ?, 'Anya Ágnes',"
                        " '123456789')"),
         {d().dateToSql(QDate(1940, 5, 6))});
    const int apolt = value(QStringLiteral("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
    exec(QStringLiteral("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('1111', 'Budapest')"));
    const int telepules = value(QStringLiteral("SELECT MAX(TelepulesID) FROM CimTelepules")).toInt();
    // The address has a town and a house number but no street, which explains the gap in the
    // expected line.
    exec(QStringLiteral("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID, Hazszam)"
                        " VALUES (?, 1, 1, ?, '12')"),
         {apolt, telepules});
    ApoltOlvaso olvaso(conn());
    // The empty street leaves two spaces between the comma and the 12. The address stands on a
    // second line after the personal data.
    EXPECT_EQ(olvaso.Adatok(apolt),
              QStringLiteral("Szül: 1940.05.06; Anyja neve: Anya Ágnes; Tajszám: 123456789\nLakcím: Budapest,  12"));
    EXPECT_EQ(olvaso.Adatok(QVariant()), QString());
    // The statement serves the next person too.
    EXPECT_TRUE(olvaso.Adatok(m_ugyfel).startsWith(QStringLiteral("Szül: ; Anyja neve: ; Tajszám: ")));
}

// Only the list cases are parameterised; the TamFelvRules cases are plain tests and do not depend
// on this line.
KALVORA_DB_TEST_SUITE(TamFelvListTest);
