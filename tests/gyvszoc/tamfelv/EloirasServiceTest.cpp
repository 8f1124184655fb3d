// The prescriptions' rules apart from the frame: the calculator table, the housing supplement,
// the rounding of the unit income, the title's limits; and on both engines the title's proposed
// amount, the move routine, the monthly amount due, the post checks' look-ups, the bands, the
// calculators' parameter rows of this instance and the allowances written to the add-on values.

#include "tests/gyvszoc/KeretTestSupport.h"

#include "common/model/base/SessionToken.h"
#include "database/Routines.h"
#include "welfare/model/grants/EloirasRoutines.h"
#include "welfare/model/grants/EloirasService.h"

using namespace EloirasService;

namespace {

// Takes ten-thousandths, so 412505000 is 41250.5; needed where a case lies between whole amounts.
// ft below takes whole units: ft(20000) equals penz(200000000).
Currency penz(qint64 raw)
{
    return Currency::fromRaw(raw);
}

Currency ft(qint64 whole)
{
    return Currency::fromInt(whole);
}

} // namespace

// Some kinds are bound by their number: 1211 at 1/1 and 1210 at 0/0 both get Ovodaztatasi. For
// 2223 the two settings decide: 1/0 and 1/2 give FogyEgyseg, 0/2 gives JovSavok, and 1/1, 0/0 and
// 2/2 give none. The hint is filled even when no calculator is bound.
TEST(EloirasRules, CalculatorBoundByKindIncomeKindAndCalculationType)
{
    struct Case {
        int forma, jovSzamolas, szamolasTip;
        Kalkulator kalkulator;
        const char *hint;
    } cases[] = {
        {2221, 1, 1, Kalkulator::Nincs, "Foglalkoztatást helyettesítő támogatás"},
        {2116, 0, 2, Kalkulator::Nincs, "Foglalkoztatást helyettesítő támogatás"},
        {2102, 1, 2, Kalkulator::Nincs, "Rerndszeres szociális segély számítás"},
        {2222, 0, 0, Kalkulator::Nincs, "Rerndszeres szociális segély számítás"},
        {1211, 1, 1, Kalkulator::Ovodaztatasi, "Összeg számolása"},
        {1210, 0, 0, Kalkulator::Ovodaztatasi, "Összeg számolása"},
        {5002, 1, 1, Kalkulator::LakasFenntartas, "Összeg számolása"},
        {2103, 1, 1, Kalkulator::LakasFenntartas, "Összeg számolása"},
        // The housing line matches other kinds too, and binds nothing for them.
        {2223, 1, 1, Kalkulator::Nincs, "Összeg számolása"},
        {2223, 1, 0, Kalkulator::FogyEgyseg, "Összeg számolása"},
        {2223, 1, 2, Kalkulator::FogyEgyseg, "Összeg számolása"},
        {2223, 0, 2, Kalkulator::JovSavok, "Összeg számolása"},
        {2223, 0, 0, Kalkulator::Nincs, "Összeg számolása"},
        {2223, 2, 2, Kalkulator::Nincs, "Összeg számolása"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.forma) + "/" + std::to_string(c.jovSzamolas) + "/" +
                     std::to_string(c.szamolasTip));
        const KalkulatorKotes k = KalkulatorValasztas(c.forma, c.jovSzamolas, c.szamolasTip);
        EXPECT_EQ(k.kalkulator, c.kalkulator);
        EXPECT_EQ(k.enabled(), c.kalkulator != Kalkulator::Nincs);
        EXPECT_EQ(k.hint, QString::fromUtf8(c.hint));
    }
}

// Osszegre lifts a smaller amount to the base (6500 to 8000, so 1500), Osszeggel adds the base,
// and Szazalekkal adds a percentage rounded up to a multiple of 5 (7% of 2030 is 142.1, given as
// 145). The Osszeggel rows show that the ceiling is compared with the amount before the
// supplement: 252524 still becomes 254524, while 252525 stays as it is.
TEST(EloirasRules, HousingSupplementByTypeBaseAndCeiling)
{
    struct Case {
        LftKiegFajta fajta;
        // B is the rule's base or percentage, A the calculated amount and S the supplement coming
        // from the dialog; osszeg and kieg are the expected results.
        int B;
        qint64 A;
        int normativ;
        qint64 S;
        qint64 osszeg, kieg;
    } cases[] = {
        {LftKiegFajta::Osszegre, 8000, 6500, 0, 0, 8000, 1500},
        {LftKiegFajta::Osszegre, 8000, 9000, 0, 0, 9000, 0},
        {LftKiegFajta::Osszeggel, 2000, 10000, 0, 0, 12000, 2000},
        {LftKiegFajta::Osszeggel, 2000, 252525, 0, 0, 252525, 0},
        {LftKiegFajta::Osszeggel, 2000, 252524, 0, 0, 254524, 2000},
        {LftKiegFajta::Szazalekkal, 7, 2000, 0, 0, 2140, 140},
        {LftKiegFajta::Szazalekkal, 7, 2030, 0, 0, 2175, 145},
        {LftKiegFajta::Szazalekkal, 10, 1234, 0, 0, 1359, 125},
        {LftKiegFajta::Szazalekkal, 7, 0, 0, 0, 0, 0},
        {LftKiegFajta::Osszegre, 8000, 0, 0, 0, 0, 0},
        {LftKiegFajta::Nincs, 0, 5000, 0, 0, 5000, 0},
        // Normative code 4 takes the dialog's supplement as it stands.
        {LftKiegFajta::Osszegre, 8000, 6500, 4, 777, 6500, 777},
        {LftKiegFajta::Osszegre, 8000, 0, 4, 777, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(int(c.fajta)) + " B=" + std::to_string(c.B) + " A=" + std::to_string(c.A));
        // The ceiling isn't set here, so the rows with 252525 and 252524 depend on the rule's
        // default value.
        LftKiegSzabaly s;
        s.Fajta = c.fajta;
        s.X = c.B;
        // With code 4 the total stays 6500 beside a supplement of 777: it is reported but not
        // added, and an amount of 0 drops it.
        const LftKiegEredmeny e = LakasKiegeszites(s, ft(c.A), c.normativ, ft(c.S));
        EXPECT_EQ(e.Osszeg, ft(c.osszeg));
        EXPECT_EQ(e.Kiegeszites, ft(c.kieg));
    }
}

// The even neighbour is taken for an exact half: 41250.5 gives 41250 and 41251.5 gives 41252, but
// one ten-thousandth more than 41250.5 gives 41251. Rounding halves up would fail the first row.
TEST(EloirasRules, UnitIncomeRoundsHalfToEven)
{
    struct Case {
        qint64 raw, whole;
    } cases[] = {{412505000, 41250}, {412515000, 41252}, {412504999, 41250}, {412505001, 41251}, {0, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(FogyEgysegJovKerekitve(penz(c.raw)), ft(c.whole)) << c.raw;
}

TEST(EloirasRules, TitleLimitsAreInclusiveToTheTenThousandth)
{
    // The limits are variants because a title may have none; invalid ones, as in the last check,
    // switch the test off.
    const QVariant min = QVariant::fromValue(ft(20000)), max = QVariant::fromValue(ft(60000));
    struct Case {
        // In ten-thousandths: 199999999 is 19999.9999 and is refused, while 200000000, exactly the
        // minimum of 20000, passes.
        qint64 raw;
        const char *uzenet;
    } cases[] = {
        {199999999, "Az összeg kisebb mint a megengedett minimum: 20000"},
        {600000001, "Az összeg nagyobb mint a megengedett maximum: 60000"},
        {200000000, ""},
        {600000000, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OsszegHatarUzenet(penz(c.raw), min, max), QString::fromUtf8(c.uzenet)) << c.raw;
    EXPECT_EQ(OsszegHatarUzenet(ft(1), QVariant(), QVariant()), QString());
}

// Common ground of the database tests: a title of kind 2223, a session token held for the length
// of a test, and builders for the two work tables a frame would hand to the service. Tests fill
// these with eloiras and kieg and pass their names on, so the service can be checked without a
// window.
class EloirasDbTest : public KeretDbTest {
protected:
    void SetUp() override
    {
        KeretDbTest::SetUp();
        // The base's skip or fatal failure returns from its own function alone; without this check
        // the code below would run on an unprepared fixture.
        if (IsSkipped() || HasFatalFailure())
            return;
        registerSessionTokenTables();
        QSqlDatabase c = conn();
        // The token goes into a shared holder outside the fixture, so it would outlast the test if
        // TearDown didn't take it out again.
        currentSessionToken() = SessionToken::take(c);
        m_jogcim = addTitle(2223, QStringLiteral("Rendszeres"), QStringLiteral("R"));
    }
    void TearDown() override
    {
        // A skipped test returned from SetUp before taking a token, so there is none to release.
        // The release needs the connection and therefore comes before the base's tear-down.
        if (!IsSkipped()) {
            QSqlDatabase c = conn();
            currentSessionToken().release(c);
        }
        currentSessionToken() = SessionToken();
        KeretDbTest::TearDown();
    }
    QVariant money(qint64 whole) const { return d().currencyToSql(ft(whole)); }
    // The frame's two work tables.
    QString eloirasTabla()
    {
        const QString name = d().tempTableName(QStringLiteral("#EllEloirasTmp"), Dialect::newTempNumber());
        const auto t = [&](FieldKind k) { return d().columnType(k); };
        // Date, amount and currency are required; FelvetelID may be null, as in an unsaved row,
        // and the store routine gets the grant's id separately. EloirasID is generated, and the
        // post checks use it to leave out the row being edited.
        exec(d().createTempTable(name, QStringLiteral("EloirasID %1, EloirasDatum %2 NOT NULL, PenzOsszeg %3 NOT NULL, "
                                                      "PenznemID %4 NOT NULL, IntezkedesId %4, kiegeszites %3, "
                                                      "EgyeniGyogyKeret %3, EsetiGyogyKeret %3, FelvetelID %4")
                                           .arg(d().autoIncrementKey(), t(FieldKind::DateTime),
                                                t(FieldKind::Currency), t(FieldKind::Integer))));
        return name;
    }
    QString kiegTabla()
    {
        const QString name = d().tempTableName(QStringLiteral("#KiegeszitesTmp"), Dialect::newTempNumber());
        // KiegeszitesVege may be null, which is how a supplement without an end is written.
        exec(d().createTempTable(name, QStringLiteral("FelvetelID %1, KiegeszitesKezdete %2, KiegeszitesVege %2, "
                                                      "PenzOsszeg %3, PenznemID %1, Megjegyzes VARCHAR(800)")
                                           .arg(d().columnType(FieldKind::Integer), d().columnType(FieldKind::DateTime),
                                                d().columnType(FieldKind::Currency))));
        return name;
    }
    void eloiras(const QString &tabla, const QDate &nap, qint64 osszeg, const QVariant &kieg = QVariant())
    {
        // An omitted supplement is bound as a null of string type, since an invalid variant
        // carries no type for the driver.
        exec(QStringLiteral("INSERT INTO %1 (EloirasDatum, PenzOsszeg, PenznemID, kiegeszites) VALUES (?, ?, 1, ?)")
                 .arg(tabla),
             {when(nap), money(osszeg), kieg.isValid() ? money(kieg.toLongLong()) : QVariant(QMetaType::fromType<QString>())});
    }
    void kieg(const QString &tabla, const QDate &kezdete, const QDate &vege, qint64 osszeg)
    {
        exec(QStringLiteral("INSERT INTO %1 (KiegeszitesKezdete, KiegeszitesVege, PenzOsszeg, PenznemID) "
                            "VALUES (?, ?, ?, 1)")
                 .arg(tabla),
             {when(kezdete), when(vege), money(osszeg)});
    }
    // Calls a move routine by its registered name. The state selects the direction: 1 loads the
    // grant's rows into the work table, 2 stores the work table as the grant's rows, 3 empties the
    // work table.
    RoutineResult move(const char *routine, const QString &tabla, const QVariant &felvetel, int state)
    {
        return RoutineRegistry::instance().call(conn(), QString::fromLatin1(routine),
                                                {{QStringLiteral("SZTABLE"), tabla},
                                                 {QStringLiteral("NFELVETELID"), felvetel},
                                                 {QStringLiteral("NSTATE"), state}});
    }
    int m_jogcim = 0;
};

TEST_P(EloirasDbTest, TitleAmountIsTheLatestDatedNotAfterTheRowAndAFormulaFails)
{
    // A second currency shows that the proposal takes the currency from the dated row instead of
    // assuming 1.
    exec(QStringLiteral("INSERT INTO Penznem (PenzNemNev, RovidNev, Precizio) VALUES ('Euró', 'EUR', 2)"));
    const int euro = value(QStringLiteral("SELECT MAX(PenzNemID) FROM Penznem")).toInt();
    addAmount(m_jogcim, QDate(2024, 1, 1), 25000);
    addAmount(m_jogcim, QDate(2025, 7, 1), 27500, euro);
    // The start date counts in: 30 June 2025 still gets 25000, 1 July gets 27500. The day before
    // the first amount, 31 December 2023, finds nothing.
    struct Case {
        QDate nap;
        bool talalt;
        qint64 osszeg;
        int penznem;
    } cases[] = {
        {QDate(2025, 6, 30), true, 25000, 1},
        {QDate(2025, 7, 1), true, 27500, euro},
        {QDate(2026, 1, 1), true, 27500, euro},
        {QDate(2023, 12, 31), false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nap.toString(Qt::ISODate).toStdString());
        const JogcimOsszegJavaslat j = JogcimOsszeg(conn(), m_jogcim, c.nap);
        EXPECT_EQ(j.talalt, c.talalt);
        EXPECT_FALSE(j.kepletHiba);
        if (c.talalt) {
            ASSERT_TRUE(j.osszeg);
            EXPECT_EQ(*j.osszeg, ft(c.osszeg));
            EXPECT_EQ(j.penznem.toInt(), c.penznem);
        }
    }
    EXPECT_FALSE(JogcimOsszeg(conn(), QVariant(), QDate(2025, 7, 1)).talalt);

    // A row with a formula: no formula is ever computed, so the amount is missing.
    exec(QStringLiteral("INSERT INTO KedvKeplet (KepletNev, Formula) VALUES ('Képlet', 'x')"));
    const QVariant keplet = value(QStringLiteral("SELECT MAX(KepletID) FROM KedvKeplet"));
    exec(QStringLiteral("UPDATE EllJogcimOsszeg SET KepletID = ? WHERE JogcimID = ?"), {keplet, m_jogcim});
    const JogcimOsszegJavaslat j = JogcimOsszeg(conn(), m_jogcim, QDate(2025, 8, 1));
    // Found but without an amount: callers can tell a failed formula from a title that has no
    // amount for the date.
    EXPECT_TRUE(j.talalt);
    EXPECT_TRUE(j.kepletHiba);
    EXPECT_FALSE(j.osszeg);
    const RoutineResult r = RoutineRegistry::instance().call(
        conn(), QStringLiteral("EllGetFunctionValue"),
        {{QStringLiteral("@KEPLETID"), keplet}, {QStringLiteral("@DATUM"), QDate(2025, 8, 1)}});
    EXPECT_NE(r.code, 0);
}

TEST_P(EloirasDbTest, MonthlyAmountDueFromTheFramesUnsavedRowsAndFromTheStoredOnes)
{
    const int felvetel = addFelvetel(2223, m_jogcim, QDate(2025, 2, 17), QDate(2025, 6, 30));
    const QString e = eloirasTabla(), k = kiegTabla();
    eloiras(e, QDate(2025, 2, 17), 30000);
    eloiras(e, QDate(2025, 5, 1), 32000);
    kieg(k, QDate(2025, 3, 1), QDate(2025, 3, 31), 5000);
    // March is 30000 + 5000 = 35000 with the flag set, April falls back to 30000, and May and June
    // use the 32000 of 1 May. January and July lie outside the grant, 17 February to 30 June, and
    // give 0.
    struct Case {
        int honap;
        qint64 osszeg;
        int kieg;
        qint64 kiegOsszeg;
    } cases[] = {
        {1, 0, 0, 0},      {2, 30000, 0, 0}, {3, 35000, 1, 5000}, {4, 30000, 0, 0},
        {5, 32000, 0, 0},  {6, 32000, 0, 0}, {7, 0, 0, 0},
    };
    // With tarolt the table names stay empty, and the service reads the grant's stored rows
    // instead of the work tables.
    const auto keres = [&](int honap, bool tarolt) {
        HaviOsszegKeres h;
        h.FelvetelID = felvetel;
        // The day within the month doesn't matter here: the call by name further down asks for 1
        // March and gets the same 35000 as the 20th.
        h.Datum = QDate(2025, honap, 20);
        h.EloirasTable = tarolt ? QString() : e;
        h.KiegeszitesTable = tarolt ? QString() : k;
        h.FolyositasDatum = QDate(2025, 2, 17);
        h.MegszunesDatuma = QDate(2025, 6, 30);
        h.EllFormaID = 2223;
        h.SzamolasModID = 7;
        return EllGetHaviOsszeg(conn(), h);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.honap);
        const HaviOsszeg h = keres(c.honap, false);
        EXPECT_EQ(h.code, 0);
        EXPECT_EQ(h.PenzOsszeg, ft(c.osszeg));
        EXPECT_EQ(h.Kieg, c.kieg);
        EXPECT_EQ(h.Kiegeszitesosszeg, ft(c.kiegOsszeg));
        if (c.osszeg > 0) {
            EXPECT_EQ(h.PenznemID.toInt(), 1);
        }
    }
    // Stored through the move routines, the grant's rows give the same months.
    ASSERT_EQ(move("EllEloirasMove", e, felvetel, 2).code, 0);
    ASSERT_EQ(move("EllKiegeszitesMove", k, felvetel, 2).code, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllEloiras WHERE FelvetelID = ?"), {felvetel}), 2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.honap);
        const HaviOsszeg h = keres(c.honap, true);
        EXPECT_EQ(h.PenzOsszeg, ft(c.osszeg));
        EXPECT_EQ(h.Kiegeszitesosszeg, ft(c.kiegOsszeg));
    }
    // Called by name, the routine hands back the same row.
    const RoutineResult r = RoutineRegistry::instance().call(
        conn(), QStringLiteral("EllGetHaviOsszeg"),
        {{QStringLiteral("@FELVETELID"), felvetel}, {QStringLiteral("@DATUM"), QDate(2025, 3, 1)},
         {QStringLiteral("@ELOIRASTABLE"), e}, {QStringLiteral("@KIEGESZITESTABLE"), k},
         {QStringLiteral("@FOLYOSITASDATUM"), QDate(2025, 2, 17)}, {QStringLiteral("@MEGSZUNESDATUMA"), QDate(2025, 6, 30)},
         {QStringLiteral("@SZAMOLASMODID"), 0}, {QStringLiteral("@ELLFORMAID"), 2223}, {QStringLiteral("@SZUNETTABLE"), QString()}});
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.rows.value(0, QStringLiteral("PENZOSSZEG")).value<Currency>(), ft(35000));
    EXPECT_EQ(r.rows.value(0, QStringLiteral("Kieg")).toInt(), 1);
    EXPECT_EQ(r.rows.value(0, QStringLiteral("Kiegeszitesosszeg")).value<Currency>(), ft(5000));
    // A prescription's own supplement sets the flag; an open supplement covers every later month.
    exec(QStringLiteral("DELETE FROM %1").arg(e));
    eloiras(e, QDate(2025, 2, 17), 30000, 1200);
    kieg(k, QDate(2025, 5, 1), QDate(), 700);
    HaviOsszeg h = keres(2, false);
    // A row's own supplement is reported as 1200 but not added to the amount due, which stays
    // 30000.
    EXPECT_EQ(h.PenzOsszeg, ft(30000));
    EXPECT_EQ(h.Kieg, 1);
    EXPECT_EQ(h.Kiegeszitesosszeg, ft(1200));
    h = keres(6, false);
    // The open supplement of 700 from May is added, 30000 + 700 = 30700, while the reported
    // supplement is the sum 1200 + 700 = 1900.
    EXPECT_EQ(h.PenzOsszeg, ft(30700));
    EXPECT_EQ(h.Kiegeszitesosszeg, ft(1900));
}

TEST_P(EloirasDbTest, MonthlyAmountFailsOnAForeignTableName)
{
    HaviOsszegKeres h;
    h.FelvetelID = 1;
    h.Datum = QDate(2025, 3, 1);
    // A table name becomes part of the statement and can't be bound as a value, so text that isn't
    // a table's name has to end in an error code with a zero amount.
    h.EloirasTable = QStringLiteral("EllEloiras; DROP TABLE EllEloiras");
    const HaviOsszeg r = EllGetHaviOsszeg(conn(), h);
    EXPECT_NE(r.code, 0);
    EXPECT_EQ(r.PenzOsszeg, Currency());
    // An empty name is valid and means the stored rows, so the missing date is the cause left for
    // the second failure.
    h.EloirasTable.clear();
    h.Datum = QDate();
    EXPECT_NE(EllGetHaviOsszeg(conn(), h).code, 0);
}

TEST_P(EloirasDbTest, MoveLoadsStoresAndEmptiesThePrescriptions)
{
    const int felvetel = addFelvetel(2223, m_jogcim, QDate(2025, 2, 17));
    const QString e = eloirasTabla();
    eloiras(e, QDate(2025, 2, 17), 30000);
    eloiras(e, QDate(2025, 5, 1), 32000, 500);
    ASSERT_EQ(move("EllEloirasMove", e, felvetel, 2).code, 0);
    // Emptying the work table first proves that the rows counted after the load came back from the
    // grant.
    ASSERT_EQ(move("EllEloirasMove", e, felvetel, 3).code, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(e)), 0);
    ASSERT_EQ(move("EllEloirasMove", e, felvetel, 1).code, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FelvetelID = ?").arg(e), {felvetel}), 2);
    EXPECT_EQ(d().currencyFromSql(value(QStringLiteral("SELECT kiegeszites FROM %1 WHERE PenzOsszeg = ?").arg(e),
                                        {money(32000)})),
              ft(500));
    // A second store replaces the grant's rows with the table's.
    exec(QStringLiteral("DELETE FROM %1 WHERE PenzOsszeg = ?").arg(e), {money(32000)});
    // The grant has two stored rows and the table one; a store that merely added would leave
    // three.
    ASSERT_EQ(move("EllEloirasMove", e, felvetel, 2).code, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllEloiras WHERE FelvetelID = ?"), {felvetel}), 1);
    EXPECT_NE(move("EllEloirasMove", QStringLiteral("EllEloiras"), felvetel, 1).code, 0);
}

TEST_P(EloirasDbTest, PostChecksReadTheOtherRowsOfTheTable)
{
    const QString e = eloirasTabla();
    EXPECT_FALSE(LegutobbiDatum(conn(), e, QVariant()).isValid());
    EXPECT_EQ(Sorok(conn(), e), 0);
    eloiras(e, QDate(2025, 2, 17), 30000);
    eloiras(e, QDate(2025, 4, 1), 30000);
    const QVariant masodik = value(QStringLiteral("SELECT MAX(EloirasID) FROM %1").arg(e));
    EXPECT_EQ(LegutobbiDatum(conn(), e, QVariant()).toDateTime().date(), QDate(2025, 4, 1));
    // The third argument leaves out the row being edited. Without it, the 1 April row would be
    // held against its own date and count as its own duplicate.
    EXPECT_EQ(LegutobbiDatum(conn(), e, masodik).toDateTime().date(), QDate(2025, 2, 17));
    const QDateTime nap(QDate(2025, 4, 1), QTime(0, 0));
    EXPECT_EQ(AzonosDatumu(conn(), e, nap, QVariant()), 1);
    EXPECT_EQ(AzonosDatumu(conn(), e, nap, masodik), 0);
    EXPECT_EQ(Sorok(conn(), e), 2);
}

TEST_P(EloirasDbTest, BandsWithEmptyConditionsLastAndTheLaterMatchDeciding)
{
    // A missing maximum or amount is stored as null, and jogcimbol marks a band whose amount is
    // taken from the title.
    const auto sav = [&](qint64 min, const QVariant &max, const QVariant &osszeg, const QVariant &feltetel,
                         bool jogcimbol = false) {
        exec(QStringLiteral("INSERT INTO TTEgyfoJovSavok (EllformaID, JovSavMin, JovSavMax, Osszeg, PlusFeltetel, "
                            "JogcimOsszegSet) VALUES (2223, ?, ?, ?, ?, ?)"),
             {money(min), max.isValid() ? money(max.toLongLong()) : QVariant(QMetaType::fromType<QString>()),
              osszeg.isValid() ? money(osszeg.toLongLong()) : QVariant(QMetaType::fromType<QString>()),
              feltetel.isValid() ? feltetel : QVariant(QMetaType::fromType<int>()), jogcimbol ? 1 : 0});
    };
    sav(0, 50000, 9000, QVariant()); // read last: an empty condition
    sav(0, 60000, 7000, 1);
    sav(40000, QVariant(), 3000, QVariant(), true); // no maximum, amount from the title
    const QDate kezdet(2025, 2, 17);
    // Status 1 reads the band with condition 1 first, then the empty-condition one: the latter wins.
    SavEredmeny s = SavSzamitas(conn(), 2223, m_jogcim, kezdet, ft(10000), 1);
    ASSERT_TRUE(s.talalt);
    EXPECT_EQ(*s.osszeg, ft(9000));
    EXPECT_EQ(s.savSzoveg, QStringLiteral("0 - 50000"));
    // 55000 is over the first band but inside the other two. The open-ended one is read last and
    // decides, even though its amount is missing: the 7000 already matched isn't used instead.
    s = SavSzamitas(conn(), 2223, m_jogcim, kezdet, ft(55000), 1);
    ASSERT_TRUE(s.talalt);
    // The last band takes the title's amount on the start of payment, which is missing.
    EXPECT_TRUE(s.jogcimOsszegHianyzik);
    EXPECT_FALSE(s.osszeg);
    EXPECT_EQ(s.savSzoveg, QStringLiteral("40000 - "));
    // The start of payment, 17 February, falls between the two amounts, so 21000 applies and the
    // 23000 of March is not yet in force.
    addAmount(m_jogcim, QDate(2025, 1, 1), 21000);
    addAmount(m_jogcim, QDate(2025, 3, 1), 23000);
    // A band without a maximum still has an upper end: 99999999 matches it, 100000000 finds no
    // band.
    s = SavSzamitas(conn(), 2223, m_jogcim, kezdet, ft(99999999), 3);
    ASSERT_TRUE(s.talalt);
    EXPECT_EQ(*s.osszeg, ft(21000));
    s = SavSzamitas(conn(), 2223, m_jogcim, kezdet, ft(100000000), 3);
    EXPECT_FALSE(s.talalt);
    // The first argument picks the wording: true speaks of income per consumption unit, false of
    // income per head.
    EXPECT_EQ(SavKerdes(true, ft(41250), QStringLiteral("0 - 50000"), ft(9000)),
              QStringLiteral("egy fogyasztási egységre jutó jövedelem: 41250\rJövedelem határ: 0 - 50000\r"
                             "A számolt összeg:9000"));
    EXPECT_TRUE(SavKerdes(false, ft(1), QString(), ft(1)).startsWith(QStringLiteral("egy főre jutó jövedelem: 1")));
}

TEST_P(EloirasDbTest, ParameterRowsOfThisInstanceOnlyGetTheMonthOrGo)
{
    const qint64 sajat = currentInstanceHandle();
    // A handle a multiple of WindowFactor away counts as another program instance; the calls below
    // that discard by handle have to leave its rows.
    const qint64 masik = sajat + 7 * SessionToken::WindowFactor;
    const int felvetel = addFelvetel(2103, m_jogcim, QDate(2025, 2, 17));
    const auto lft = [&](qint64 handle) {
        exec(QStringLiteral("INSERT INTO EllLftParameter (Handle, Datum, OsszJov) VALUES (?, ?, ?)"),
             {handle, when(QDate(2020, 1, 1)), money(100)});
    };
    const auto rszs = [&](qint64 handle, const QVariant &felv, const QDate &nap) {
        exec(QStringLiteral("INSERT INTO EllRSzSParameter (Handle, EllFelvetelID, Datum) VALUES (?, ?, ?)"),
             {handle, felv.isValid() ? felv : QVariant(QMetaType::fromType<int>()), when(nap)});
    };
    lft(sajat);
    lft(masik);
    rszs(sajat, QVariant(), QDate(2020, 1, 1));
    ParameterHonap(conn(), 2103, sajat, QDate(2025, 4, 1), felvetel, QVariant(), true);
    const auto datumok = [&](const char *tabla, qint64 handle) {
        return d().dateFromSql(value(QStringLiteral("SELECT MAX(Datum) FROM %1 WHERE Handle = ?")
                                         .arg(QString::fromLatin1(tabla)),
                                     {handle}));
    };
    EXPECT_EQ(datumok("EllLftParameter", sajat), QDate(2025, 4, 1));
    EXPECT_EQ(datumok("EllLftParameter", masik), QDate(2020, 1, 1));
    // A housing kind leaves the regular-aid rows alone.
    EXPECT_EQ(datumok("EllRSzSParameter", sajat), QDate(2020, 1, 1));
    ParameterElvetes(conn(), 2103, sajat);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllLftParameter WHERE Handle = ?"), {sajat}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllLftParameter WHERE Handle = ?"), {masik}), 1);

    // Active-age kinds: the grant's other rows of the month go while the grant is edited.
    rszs(masik, felvetel, QDate(2025, 4, 15));
    rszs(masik, felvetel, QDate(2025, 5, 1));
    // The row of 15 April shares the month of 1 April and goes, although it has another instance's
    // handle; the row of 1 May stays, which leaves the count at 1. The instance's own row has no
    // grant id, so it isn't counted but gets the new date.
    ParameterHonap(conn(), 2221, sajat, QDate(2025, 4, 1), felvetel, QVariant(), true);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllRSzSParameter WHERE EllFelvetelID = ?"), {felvetel}), 1);
    EXPECT_EQ(datumok("EllRSzSParameter", sajat), QDate(2025, 4, 1));
    ParameterElvetes(conn(), 2221, sajat);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllRSzSParameter WHERE Handle = ?"), {sajat}), 0);
    // The discard goes by handle, so the other instance's row of 1 May remains.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllRSzSParameter WHERE Handle = ?"), {masik}), 1);
}

TEST_P(EloirasDbTest, AllowancesGoToTheAddOnValuesOfKinds40And50)
{
    exec(QStringLiteral("INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (5027, 'Közgyógy', 'P', 14)"));
    const int felvetel = addFelvetel(5027, m_jogcim, QDate(2025, 2, 17));
    const int masik = addFelvetel(5027, m_jogcim, QDate(2025, 2, 17));
    // The amounts find their rows through AddTorzsID: 40 and 50 identify the definition, while
    // AddonsMovID is just the key that joins the value rows to it.
    exec(QStringLiteral("INSERT INTO EllAddonsMov (EllFormaID, AddTorzsID) VALUES (5027, 40)"));
    exec(QStringLiteral("INSERT INTO EllAddonsMov (EllFormaID, AddTorzsID) VALUES (5027, 50)"));
    // The rows exist with empty values beforehand, and the call fills them in; the second grant
    // gets the same rows to show that it is left alone.
    for (int f : {felvetel, masik})
        exec(QStringLiteral("INSERT INTO EllAddons (FelvetelID, AddonsMovID) SELECT ?, AddonsMovID FROM EllAddonsMov"),
             {f});
    PostKYGAdatok(conn(), felvetel, QVariant::fromValue(penz(120005000)), QVariant::fromValue(ft(3500)));
    const auto mezo = [&](const char *oszlop, int f, int torzs) {
        return value(QStringLiteral("SELECT A.%1 FROM EllAddons A JOIN EllAddonsMov M ON M.AddonsMovID = "
                                    "A.AddonsMovID WHERE A.FelvetelID = ? AND M.AddTorzsID = ?")
                         .arg(QString::fromLatin1(oszlop)),
                     {f, torzs});
    };
    // Kind 40 is stored as text in Field1 with a decimal comma and without trailing zeros, 12000.5
    // becoming 12000,5; kind 50 goes to Field3 as a number.
    EXPECT_EQ(mezo("Field1", felvetel, 40).toString(), QStringLiteral("12000,5"));
    EXPECT_DOUBLE_EQ(mezo("Field3", felvetel, 50).toDouble(), 3500.0);
    EXPECT_TRUE(mezo("Field1", felvetel, 50).isNull());
    EXPECT_TRUE(mezo("Field1", masik, 40).isNull());
    // A quote in no way reaches the statement: the value is bound.
    PostKYGAdatok(conn(), felvetel, QVariant(), QVariant());
    // Null amounts clear the earlier value instead of leaving it.
    EXPECT_TRUE(mezo("Field1", felvetel, 40).isNull());
}

TEST_P(EloirasDbTest, HousingCeilingIsTheDefaultWhenUnsetOrZero)
{
    // The old row is deleted first, so that a name set twice has one value, as with the ceiling
    // that goes from 0 to 300000.
    const auto param = [&](const char *nev, int ertek) {
        exec(QStringLiteral("DELETE FROM DBParams WHERE ParamName = ?"), {QString::fromLatin1(nev)});
        exec(QStringLiteral("INSERT INTO DBParams (ParamName, ParamInt) VALUES (?, ?)"), {QString::fromLatin1(nev), ertek});
    };
    EXPECT_EQ(LakTamKiegService(conn()).Szabaly().L, 252525);
    EXPECT_EQ(LakTamKiegService(conn()).Szabaly().Fajta, LftKiegFajta::Nincs);
    // A ceiling of 0 counts as unset; taken literally it would leave no room for a supplement.
    param("LFT_Edit_Alap_KiegFelsoHatar", 0);
    param("LFT_ChB_Kieg_Osszegre", 1);
    param("LFT_ChB_Kieg_Osszeggel", 1);
    param("LFT_Edit_Alap_KiegOsszeggel", 2000);
    LftKiegSzabaly s = LakTamKiegService(conn()).Szabaly();
    EXPECT_EQ(s.L, 252525);
    // A later switch overrides an earlier one.
    EXPECT_EQ(s.Fajta, LftKiegFajta::Osszeggel);
    EXPECT_EQ(s.X, 2000);
    param("LFT_Edit_Alap_KiegFelsoHatar", 300000);
    EXPECT_EQ(LakTamKiegService(conn()).Szabaly().L, 300000);
}

// TEST_P bodies run through an instantiation of their suite; the plain EloirasRules tests need
// none.
KALVORA_DB_TEST_SUITE(EloirasDbTest);
