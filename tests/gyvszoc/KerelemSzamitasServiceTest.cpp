// The means test of an application apart from the window (the method table, the state, the
// bands and their texts, the formula's income per unit, the binding and the clean-up of the
// calculators' rows) and the register data (the send state, the excluding case, the right, the
// row and PTellAzonositoIns).

#include "common/model/base/UserIds.h"
#include "database/Routines.h"
#include "welfare/model/applications/KerelemPTellService.h"
#include "welfare/model/meanstest/KerelemSzamitasService.h"
#include "tests/gyvszoc/FogyEgysegTestSupport.h"

using namespace KerelemSzamitas;

namespace {

// Builds whole amounts. Where a test needs a fraction it uses Currency::fromRaw instead, which
// counts ten-thousandths: raw 400005000 is 40000.5.
Currency kszFt(qint64 whole)
{
    return Currency::fromInt(whole);
}

// Builds one band row without a database. An omitted max leaves JovSavMax as the row is
// constructed, which stands for an open upper end, and an omitted feltetel stays an invalid
// QVariant, which the choice treats as no condition.
JovSavSor kszSav(qint64 min, std::optional<qint64> max, qint64 osszeg, QVariant feltetel = {})
{
    JovSavSor s;
    s.JovSavMin = kszFt(min);
    if (max)
        s.JovSavMax = kszFt(*max);
    s.Osszeg = kszFt(osszeg);
    s.PlusFeltetel = feltetel;
    return s;
}

} // namespace

// Checks ModszerValasztas as a pure function of three numbers: the kind, its income setting and
// its calculation type. The result pairs a way to get the amount with a way to get the income, and
// each case checks both halves.
TEST(KerelemSzamitasRules, MethodTableFirstMatchWins)
{
    using J = JovSzamolasEnum;
    using O = OsszegSzamolasEnum;
    struct Case {
        int forma, jov, tip;
        O osszeg;
        J jovMod;
    };
    // Type 1 gives the formula for 5001 and 5002 but nothing for 2201, so the type alone does not
    // decide. 5001 moves from the formula to the bands when its type goes from 1 to 2. For 2223
    // the income setting 0, 1 or 2 picks per-capita income, consumption-unit income or none.
    const Case cases[] = {
        {5001, 0, 1, O::LFTKeplet, J::SemmiJov}, {5002, 1, 1, O::LFTKeplet, J::SemmiJov},
        {5001, 0, 2, O::JovSavok, J::EgyFoJov},  {2201, 0, 1, O::Semmi, J::EgyFoJov},
        {5010, 0, 2, O::JovSavok, J::EgyFoJov},  {5010, 1, 2, O::JovSavok, J::FogyEgysegJov},
        {2223, 0, 0, O::Semmi, J::EgyFoJov},     {2223, 1, 0, O::Semmi, J::FogyEgysegJov},
        {2223, 2, 0, O::Semmi, J::SemmiJov},     {2223, 2, 2, O::Semmi, J::SemmiJov},
    };
    for (const Case &c : cases) {
        // The three inputs are streamed into the failure message, because a failing table row
        // could not otherwise be told from its neighbours.
        const Modszer m = ModszerValasztas(c.forma, c.jov, c.tip);
        EXPECT_EQ(m.osszeg, c.osszeg) << c.forma << "/" << c.jov << "/" << c.tip;
        EXPECT_EQ(m.jov, c.jovMod) << c.forma << "/" << c.jov << "/" << c.tip;
    }
}

// State N needs three things at once: a new application, an amount that is present and zero, and
// payment mode P. If one of them is missing the state is E.
TEST(KerelemSzamitasRules, StateIsNOnlyForANewCashApplicationOfZero)
{
    struct Case {
        bool uj;
        std::optional<Currency> osszeg;
        const char *fizetes, *allapot;
    };
    // The first row meets every condition and gives N; each later row changes exactly one input of
    // it and must give E. The nullopt row keeps "no amount" apart from "an amount of 0".
    const Case cases[] = {
        {true, kszFt(0), "P", "N"},     {false, kszFt(0), "P", "E"}, {true, kszFt(0), "T", "E"},
        {true, std::nullopt, "P", "E"}, {true, kszFt(1), "P", "E"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SzamoltAllapot(c.uj, c.osszeg, QString::fromLatin1(c.fizetes)), QString::fromLatin1(c.allapot));
    EXPECT_EQ(HianyzoMezoUzenet(QStringLiteral("Ellátás neve/kifizetés módja:")),
              QStringLiteral("Jövedelem és összeg számítás előtt adja meg az alábbi mezőt: "
                             "\"Ellátás neve/kifizetés módja:\"."));
    // The old note and the first added line are joined by a space, while the added lines are
    // separated from each other by a newline.
    EXPECT_EQ(MegjegyzesHozzafuzve(QStringLiteral("Régi."), {QStringLiteral("a"), QStringLiteral("b")}),
              QStringLiteral("Régi. a\nb"));
    // One person maps to 3 and two persons map to 1, so the value is a code and does not grow with
    // the head count.
    EXPECT_EQ(JogallasSzemelyekbol(1), 3);
    EXPECT_EQ(JogallasSzemelyekbol(2), 1);
}

// JovSavValasztas goes by list order, not by how specific a band is: a later match replaces an
// earlier one. A caller that changes the order of the list therefore changes the amount.
TEST(KerelemSzamitasRules, LastMatchingBandWinsWithInclusiveLimits)
{
    // In reading order: the conditional band first, the general one after it.
    const QList<JovSavSor> savok{kszSav(0, 50000, 9000, 1), kszSav(0, 60000, 7000), kszSav(60001, std::nullopt, 1000)};
    // Both match: the general band, read later, wins.
    EXPECT_EQ(JovSavValasztas(savok, kszFt(40000), 1)->Osszeg, kszFt(7000));
    // Condition value 3 fails the first band, which asks for 1, so the general band is the single
    // match and the amount is again 7000.
    EXPECT_EQ(JovSavValasztas(savok, kszFt(40000), 3)->Osszeg, kszFt(7000));
    // Only the conditional band matches.
    const QList<JovSavSor> csak{kszSav(0, 50000, 9000, 1)};
    // An income equal to the maximum of 50000 still belongs to the band.
    EXPECT_EQ(JovSavValasztas(csak, kszFt(50000), 1)->Osszeg, kszFt(9000));
    // With only the conditional band in the list, a different or missing condition value leaves no
    // match. The result is then an empty optional, which a caller has to test before reading
    // Osszeg.
    EXPECT_FALSE(JovSavValasztas(csak, kszFt(50000), 3));
    EXPECT_FALSE(JovSavValasztas(csak, kszFt(50000), QVariant()));
    // Raw 500000001 is 50000.0001, one ten-thousandth above the limit. The comparison is made on
    // the exact amount, without rounding it to a whole number first.
    EXPECT_FALSE(JovSavValasztas(csak, Currency::fromRaw(500000001), 1));
    // Limits inclusive; a missing maximum is 99,999,999.
    EXPECT_EQ(JovSavValasztas(savok, kszFt(60000), 3)->Osszeg, kszFt(7000));
    // The third band starts at 60001, one above the maximum of the second, so 60000 gives 7000 and
    // 60001 gives 1000.
    EXPECT_EQ(JovSavValasztas(savok, kszFt(60001), 3)->Osszeg, kszFt(1000));
    EXPECT_EQ(JovSavValasztas(savok, kszFt(99999999), 3)->Osszeg, kszFt(1000));
    // 100000000 is one more than the maximum assumed for an open band, so even the band without an
    // upper limit does not match.
    EXPECT_FALSE(JovSavValasztas(savok, kszFt(100000000), 3));
    // A condition of 0 counts as none.
    EXPECT_TRUE(JovSavValasztas({kszSav(0, 10, 5, 0)}, kszFt(5), 3));
}

// These texts are shown to the clerk as they stand, so spaces, the decimal comma and the line
// separators are part of what is checked.
TEST(KerelemSzamitasRules, BandTextAndConfirmation)
{
    // A band that carries percentages prints them in brackets after each limit: 28500 with 100
    // becomes 28500(100%).
    JovSavSor s = kszSav(28500, 57000, 5000);
    s.JovSavSzazalekMin = kszFt(100);
    s.JovSavSzazalekMax = kszFt(200);
    EXPECT_EQ(JovSavSzoveg(s), QStringLiteral("28500(100%) - 57000(200%)"));
    // Without a maximum the text ends right after the dash and its space, and without percentages
    // no brackets appear.
    const JovSavSor nyitott = kszSav(0, std::nullopt, 1);
    EXPECT_EQ(JovSavSzoveg(nyitott), QStringLiteral("0 - "));
    // Raw 400005000 divided by 10000 is 40000.5 and is printed with a decimal comma. The lines are
    // separated by a carriage return alone, and the last label has no space after its colon.
    EXPECT_EQ(JovSavMegerosites(Currency::fromRaw(400005000), QStringLiteral("0 - 60000"), kszFt(7000)),
              QStringLiteral("Egy főre eső jövedelem: 40000,5\rJövedelem határ: 0 - 60000\rA számolt összeg:7000"));
}

// FeladasAllapot works out the Ready value to store from the stored one, the send box and the
// application's state. An empty result means that nothing is to be sent.
TEST(KerelemPTellRules, SendStateOfASave)
{
    using KerelemPTell::FeladasAllapot;
    struct Case {
        const char *tarolt;
        bool feladas;
        const char *allapot, *eredmeny;
    };
    // With nothing stored, a ticked box gives "0" in state N but stays empty in state M. A stored
    // "1" is kept whatever the box or the state is. A stored "0" is cleared when the box is
    // unticked, and a stored "2" goes back to "0" when it is ticked in state N.
    const Case cases[] = {
        {"", true, "N", "0"},   {"", false, "N", ""},  {"", true, "M", ""},    {"0", false, "N", ""},
        {"1", false, "N", "1"}, {"1", true, "M", "1"}, {"1", false, "F", "1"}, {"2", true, "N", "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FeladasAllapot(QString::fromLatin1(c.tarolt), c.feladas, QString::fromLatin1(c.allapot)),
                  QString::fromLatin1(c.eredmeny))
            << c.tarolt << c.feladas << c.allapot;
}

// KizaroEsetOlvas gives a case only when the transition is JOVAHAGYASRA_VAR and the text has a
// name-value line about an excluding case. The tests below drop one of these conditions at a time.
TEST(KerelemPTellRules, ExcludingCaseIsReadFromTheErrorText)
{
    using namespace KerelemPTell;
    // Literal backslash-r-backslash-n pairs separate the lines, " : " the names from the values.
    const QString hiba = QStringLiteral(
        "ellatas.kizaro : true\\r\\nadatrogzito.nev : Kovács Éva\\r\\nellatas.kizaro[0].azonosito : "
        "E-123\\r\\nellatas.kizaro[0].folyositas : havi 5000 Ft");
    const auto eset = KizaroEsetOlvas(hiba, QStringLiteral("JOVAHAGYASRA_VAR"));
    // ASSERT stops the test here, because the lines below dereference the optional.
    ASSERT_TRUE(eset);
    EXPECT_EQ(eset->UgyintezoNev, QStringLiteral("Kovács Éva"));
    EXPECT_EQ(eset->EllatasAzonosito, QStringLiteral("E-123"));
    EXPECT_EQ(eset->Folyositas, QStringLiteral("havi 5000 Ft"));
    EXPECT_EQ(KizaroUzenet(*eset),
              QStringLiteral("Az ellátás elutasítását kizáró ügyek vannak az alábbi ellátás esetén:\r\r"
                             "Ügyintéző neve: Kovács Éva\rEllátás azonosító: E-123\rFolyósítás: havi 5000 Ft\r\r"
                             "A figyelmeztetést tudomásul vettem, ennek ellenére továbbfolytatom az adatok "
                             "rögzítését."));
    // The same error text under another transition raises no warning.
    EXPECT_FALSE(KizaroEsetOlvas(hiba, QStringLiteral("NYILATKOZAT")));
    // The right transition is not enough either: this line names the clerk but contains no
    // excluding case.
    EXPECT_FALSE(KizaroEsetOlvas(QStringLiteral("adatrogzito.nev : X"), QStringLiteral("JOVAHAGYASRA_VAR")));
    // Not name-value lines: no warning.
    EXPECT_FALSE(KizaroEsetOlvas(QStringLiteral("kizaro ok nélkül"), QStringLiteral("JOVAHAGYASRA_VAR")));
    // Absent names read empty.
    const auto reszleges = KizaroEsetOlvas(QStringLiteral("kizaro : 1"), QStringLiteral("JOVAHAGYASRA_VAR"));
    ASSERT_TRUE(reszleges);
    EXPECT_TRUE(reszleges->UgyintezoNev.isEmpty());
}

// Fixture for the parts that read and write tables. Its helpers insert the rows that the
// calculators leave behind, with a handle chosen by the test, so that one test can play several
// program instances and windows.
class KerelemSzamitasServiceTest : public FogyEgysegDbTest {
protected:
    // Without kerelem the row is unbound: KerelemID is null and the handle alone says whose it is.
    // With kerelem it stands for a row that already belongs to an application. The unit is passed
    // as text, so 1.5 reaches the database without a binary fraction.
    void lftParameter(qint64 handle, qint64 osszJov, const char *egyseg, const QVariant &kerelem = {})
    {
        runTestSql(conn,
                   QStringLiteral("INSERT INTO EllLftParameter (KerelemID, OsszJov, FogyasztasiEgyseg, Handle) "
                                  "VALUES (?, ?, ?, ?)"),
                   {kerelem.isValid() ? kerelem : nullInt(), money(osszJov), QString::fromLatin1(egyseg), handle});
    }
    // The income of 1 is a filler, since the tests only count these rows by handle.
    void rszsParameter(qint64 handle)
    {
        runTestSql(conn, QStringLiteral("INSERT INTO EllRSzSParameter (Handle, Osszjov) VALUES (?, ?)"),
                   {handle, money(1)});
    }
    // Adds a pending income row. Join type 3 is the default because it is the type that Kotes
    // binds and Elvetes deletes; another type serves as a row that both must leave alone.
    void fuggoJov(int ugyfel, qint64 handle, int joinType = 3)
    {
        runTestSql(conn,
                   QStringLiteral("INSERT INTO SzeUgyfelJov (UgyfelID, JoinType, JoinDate, Income, Handle) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {ugyfel, joinType, moment(2025, 1, 1), money(1000), handle});
    }
    int count(const QString &sql, const QVariantList &binds = {}) { return one(sql, binds).toInt(); }
};

// Database engines differ in where they sort NULL by default. As the last matching band wins, a
// different place for the general band would change the amount, so the order has to be the same on
// each engine.
TEST_P(KerelemSzamitasServiceTest, BandsReadWithAnEmptyConditionLastOnBothEngines)
{
    const int forma = 5010;
    runTestSql(conn,
               QStringLiteral("INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID, JovSzamolas, "
                              "SzamolasTip) VALUES (5010, 'Sávos', 'P', 14, 0, 2)"));
    const auto add = [&](qint64 min, qint64 max, qint64 osszeg, const QVariant &feltetel) {
        runTestSql(conn,
                   QStringLiteral("INSERT INTO TTEgyfoJovSavok (EllformaID, JovSavMin, JovSavMax, Osszeg, "
                                  "PlusFeltetel) VALUES (?, ?, ?, ?, ?)"),
                   {forma, money(min), money(max), money(osszeg), feltetel});
    };
    // The general band is inserted first, so plain insertion order would fail the checks below.
    // The null keeps its int type for the binding.
    add(0, 60000, 7000, QVariant(QMetaType::fromType<int>()));
    add(0, 50000, 9000, 1);
    const QList<JovSavSor> savok = Szamitas(conn).JovSavok(forma);
    // The size is asserted because the next lines index both elements.
    ASSERT_EQ(savok.size(), 2);
    EXPECT_EQ(savok[0].PlusFeltetel.toInt(), 1);
    EXPECT_TRUE(savok[1].PlusFeltetel.isNull());
    EXPECT_EQ(savok[1].JovSavMax, kszFt(60000));
    // An income of 40000 with condition 1 fits both bands. The general band read last gives 7000;
    // the reverse order would give 9000.
    EXPECT_EQ(JovSavValasztas(savok, kszFt(40000), 1)->Osszeg, kszFt(7000));
    const FormaBeallitas b = Szamitas(conn).Forma(forma);
    EXPECT_EQ(b.SzamolasTip, 2);
    EXPECT_EQ(b.Fizetes, QStringLiteral("P"));
}

// A title's amount counts from its start date inclusive: with a start on 1 March, 28 February
// finds nothing and 1 March finds 8000. A null title gives an empty result instead of an error.
TEST_P(KerelemSzamitasServiceTest, TitleAmountOnTheStateDate)
{
    const int jogcim = addJogcim(2223, QStringLiteral("Sávos"));
    runTestSql(conn, QStringLiteral("INSERT INTO EllJogcimOsszeg (JogcimID, Kezdete, Osszeg) VALUES (?, ?, ?)"),
               {jogcim, moment(2025, 3, 1), money(8000)});
    const Szamitas s(conn);
    EXPECT_FALSE(s.JogcimOsszeg(jogcim, QDate(2025, 2, 28)));
    EXPECT_EQ(s.JogcimOsszeg(jogcim, QDate(2025, 3, 1)), kszFt(8000));
    EXPECT_FALSE(s.JogcimOsszeg(QVariant(), QDate(2025, 3, 1)));
}

TEST_P(KerelemSzamitasServiceTest, FormulaIncomeIsThisInstancesUnboundRowHalfToEven)
{
    const qint64 en = currentInstanceHandle();
    // A handle one WindowFactor away plays another program instance, whose rows must not be read
    // here.
    const qint64 masik = en + SessionToken::WindowFactor;
    const int k = kerelem(ugyfel(QStringLiteral("Kiss Béla")));
    const Szamitas s(conn);
    EXPECT_FALSE(s.LftEgyfoJov(en));
    lftParameter(masik, 90000, "1");
    lftParameter(en, 90000, "1", k); // bound to an application
    // Two rows exist now, but one has another instance's handle and the other has an application,
    // so neither counts as this instance's pending calculation.
    EXPECT_FALSE(s.LftEgyfoJov(en));
    struct Case {
        qint64 ossz;
        const char *egyseg;
        qint64 vart;
    };
    // 5/2 = 2.5 -> 2; 7/2 = 3.5 -> 4; a unit of 0 divides as 1; 100000/1.5 = 66666.67 -> 66667.
    const Case cases[] = {{5, "2", 2}, {7, "2", 4}, {42000, "0", 42000}, {100000, "1.5", 66667}};
    // The rows are not deleted between the rounds, so from the second round on several unbound
    // rows share the handle. The expected value follows the row just added, which means the newest
    // one is read.
    for (const Case &c : cases) {
        lftParameter(en, c.ossz, c.egyseg);
        EXPECT_EQ(s.LftEgyfoJov(en), kszFt(c.vart)) << c.ossz << "/" << c.egyseg;
    }
}

// Formula rows are found by the instance's handle, income rows by the window's marker. Kotes and
// Elvetes take both numbers, and swapping them would bind or delete the wrong rows.
TEST_P(KerelemSzamitasServiceTest, SaveBindsAndCancelRemovesOnlyThisWindowsRows)
{
    const qint64 en = currentInstanceHandle();
    // The marker differs from the instance's handle, so a mix-up of the two shows in the counts.
    const qint64 ablak = en + 7;
    const qint64 masik = en + SessionToken::WindowFactor;
    const int u = ugyfel(QStringLiteral("Kiss Béla"));
    const int k = kerelem(u, 2201);
    lftParameter(en, 1000, "1");
    lftParameter(masik, 1000, "1");
    rszsParameter(en);
    rszsParameter(masik);
    fuggoJov(u, ablak);
    fuggoJov(u, ablak, 1); // another join type
    fuggoJov(u, ablak + 1); // another window
    const Szamitas s(conn);

    // A kind that does not bind its parameter rows leaves them with the instance.
    s.Kotes(k, 5001, en, ablak, false);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllLftParameter WHERE KerelemID = ?"), {k}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE KerelemID = ?"), {k}), 0);

    // Binding ends the pending state in two ways: the formula row gets handle 0, while the income
    // row gets a null handle. Both gain the application's KerelemID.
    s.Kotes(k, 2201, en, ablak, true);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllLftParameter WHERE KerelemID = ? AND Handle = 0"), {k}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE KerelemID = ? AND Handle IS NULL "
                                   "AND JoinType = 3"),
                    {k}),
              1);
    // Of the three income rows the one of join type 3 under this marker is bound. The row of join
    // type 1 and the one of the neighbouring marker remain.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE KerelemID IS NULL")), 2);

    // Cancel: the instance's unbound rows and the marker's pending rows of join type 3 go.
    lftParameter(en, 2000, "1");
    // New pending rows are added after the save, so the cancel meets bound and unbound rows side
    // by side.
    fuggoJov(u, ablak);
    s.Elvetes(en, ablak, true);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllLftParameter WHERE Handle = ?"), {en}), 0);
    // The row saved earlier survives because binding took the instance's handle off it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllLftParameter WHERE KerelemID = ?"), {k}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllLftParameter WHERE Handle = ?"), {masik}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllRSzSParameter WHERE Handle = ?"), {en}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllRSzSParameter WHERE Handle = ?"), {masik}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ? AND JoinType = 3"), {ablak}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ? AND JoinType = 1"), {ablak}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ?"), {ablak + 1}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE KerelemID = ?"), {k}), 1);
}

// Follows one application's register row through Betoltes and Mentes: missing, created, updated,
// left alone in state E, then turned into a declaration. The grant's row for the same application
// is present throughout and must stay as it is.
TEST_P(KerelemSzamitasServiceTest, RegisterRowRightAndSave)
{
    using namespace KerelemPTell;
    const int u = ugyfel(QStringLiteral("Kiss Béla"));
    const int k = kerelem(u, 2223);
    const int g = felvetel(u, k, 2223);
    const Service s(conn);
    // Without a row everything is empty.
    EXPECT_TRUE(s.Betoltes(k).ElutasitasAzon.isEmpty());

    // The grant's row is not the application's own.
    runTestSql(conn, QStringLiteral("INSERT INTO PTell (FelvetelID, KerelemID, ElutasitasAzon) VALUES (?, ?, 'G')"),
               {g, k});
    EXPECT_TRUE(s.Betoltes(k).ElutasitasAzon.isEmpty());

    // PTellAzonositoIns creates the own row, then updates it (values bound, apostrophes kept).
    Adatok a;
    a.ElutasitasAzon = QStringLiteral("EL-1'; DROP TABLE PTell; --");
    a.EllatasAzon = QStringLiteral("ELL-9");
    s.Mentes(k, QStringLiteral("N"), a, QStringLiteral("0"), false, false);
    Adatok b = s.Betoltes(k);
    EXPECT_EQ(b.ElutasitasAzon, a.ElutasitasAzon);
    EXPECT_EQ(b.EllatasAzon, QStringLiteral("ELL-9"));
    EXPECT_EQ(b.Ready, QStringLiteral("0"));
    a.MegszAzon = QStringLiteral("M-2");
    // A null Ready clears the "0" stored by the first save instead of keeping it.
    s.Mentes(k, QStringLiteral("M"), a, QString(), false, false);
    b = s.Betoltes(k);
    EXPECT_EQ(b.MegszAzon, QStringLiteral("M-2"));
    EXPECT_TRUE(b.Ready.isEmpty());
    // Two rows are the grant's and the application's own, so the second save updated the row and
    // did not insert another.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PTell WHERE KerelemID = ?"), {k}), 2);

    // State E touches nothing.
    a.ElutasitasAzon = QStringLiteral("más");
    // Both flags are true here, yet state E still takes precedence and the changed identifier is
    // not written.
    s.Mentes(k, QStringLiteral("E"), a, QStringLiteral("0"), true, true);
    EXPECT_EQ(s.Betoltes(k).MegszAzon, QStringLiteral("M-2"));
    EXPECT_EQ(s.Betoltes(k).ElutasitasAzon, QStringLiteral("EL-1'; DROP TABLE PTell; --"));

    // The error text and transition; the declaration update.
    const QVariant id = one(QStringLiteral("SELECT ID FROM PTell WHERE KerelemID = ? AND FelvetelID IS NULL"), {k});
    runTestSql(conn, QStringLiteral("UPDATE PTell SET OTranzicioNev = 'JOVAHAGYASRA_VAR', Ready = 1 WHERE ID = ?"),
               {id});
    // "except" is a reserved word in SQL, so the column name must be quoted in the way of the
    // engine in use.
    runTestSql(conn,
               QStringLiteral("INSERT INTO PTELL_IOValidHibaLista (ID, %1) VALUES (?, 'kizaro : 1')")
                   .arg(dialect().quoteIdentifier(QStringLiteral("except"))),
               {id});
    b = s.Betoltes(k);
    EXPECT_EQ(b.Hiba, QStringLiteral("kizaro : 1"));
    EXPECT_EQ(b.TranzicioNev, QStringLiteral("JOVAHAGYASRA_VAR"));
    // With both flags true the save becomes a declaration: the transition changes to NYILATKOZAT
    // and Ready becomes 0, although "1" is passed in.
    s.Mentes(k, QStringLiteral("N"), b, QStringLiteral("1"), true, true);
    b = s.Betoltes(k);
    EXPECT_EQ(b.TranzicioNev, QStringLiteral("NYILATKOZAT"));
    EXPECT_EQ(b.Ready, QStringLiteral("0"));
    EXPECT_EQ(one(QStringLiteral("SELECT ElutasitasAzon FROM PTell WHERE FelvetelID = ?"), {g}).toString(),
              QStringLiteral("G"));

    // A script's exec line reaches the same body by name; empty texts are stored as null.
    const int k2 = kerelem(u, 2223);
    const RoutineResult r = RoutineRegistry::instance().call(conn, QStringLiteral("PTellAzonositoIns"),
                                                             {{QStringLiteral("KerelemID"), k2},
                                                              {QStringLiteral("MegszAzon"), QStringLiteral("M-3")},
                                                              {QStringLiteral("EllatasAzon"), QString()},
                                                              {QStringLiteral("Ready"), QStringLiteral("1")}});
    EXPECT_TRUE(r.ok()) << r.message.toStdString();
    b = s.Betoltes(k2);
    EXPECT_EQ(b.MegszAzon, QStringLiteral("M-3"));
    EXPECT_EQ(b.Ready, QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PTell WHERE KerelemID = ? AND EllatasAzon IS NULL"), {k2}), 1);
    // Without a KerelemID the routine has no row to work on and must report failure.
    EXPECT_FALSE(RoutineRegistry::instance().call(conn, QStringLiteral("PTellAzonositoIns"), {}).ok());
}

// Jog needs a register user name and the interface flag together, except for the service user, who
// passes even with the flag off.
TEST_P(KerelemSzamitasServiceTest, RegisterRightNeedsAUserNameAndTheInterface)
{
    using namespace KerelemPTell;
    runTestSql(conn, QStringLiteral("INSERT INTO AdmCsoport (CsoportNev) VALUES ('Ptell')"));
    const int csoport = one(QStringLiteral("SELECT MAX(CsoportID) FROM AdmCsoport")).toInt();
    // Adds a user and returns the highest UserID, which is the new one as long as the identifiers
    // rise.
    const auto user = [&](const char *nev, const QVariant &ptell) {
        runTestSql(conn,
                   QStringLiteral("INSERT INTO AdmUser (FelhNev, Jelszo, TeljesNev, CsoportID, Ervenyesseg, "
                                  "PTellUserName) VALUES (?, 'x', ?, ?, ?, ?)"),
                   {QString::fromLatin1(nev), QString::fromLatin1(nev), csoport, moment(2099, 1, 1), ptell});
        return one(QStringLiteral("SELECT MAX(UserID) FROM AdmUser")).toInt();
    };
    const int van = user("ptell1", QStringLiteral("p1"));
    const int ures = user("ptell2", QString());
    // A null user name is tested beside the blank one, since a check for one of them could let the
    // other through.
    const int nincs = user("ptell3", QVariant(QMetaType::fromType<QString>()));
    const Service s(conn);
    EXPECT_TRUE(s.Jog(ServiceUserID, false));
    EXPECT_TRUE(s.Jog(van, true));
    EXPECT_FALSE(s.Jog(van, false));
    EXPECT_FALSE(s.Jog(ures, true));
    EXPECT_FALSE(s.Jog(nincs, true));
    // The parameter is removed first, so the test does not depend on what the database starts
    // with. No row means the interface is off; a ParamInt of 1 turns it on.
    runTestSql(conn, QStringLiteral("DELETE FROM DBParams WHERE ParamName = 'PTELLInterface'"));
    EXPECT_FALSE(s.InterfeszHasznalat());
    runTestSql(conn, QStringLiteral("INSERT INTO DBParams (ParamName, ParamInt) VALUES ('PTELLInterface', 1)"));
    EXPECT_TRUE(s.InterfeszHasznalat());
}

KALVORA_DB_TEST_SUITE(KerelemSzamitasServiceTest);
