// The housing-support supplement: the rule callers apply to the computed amount, the settings
// with their defaults, and the routine that takes the supplements out of the running grants.

#include "database/Routines.h"
#include "welfare/model/meanstest/LakTamKiegService.h"
#include "tests/gyvszoc/FogyEgysegTestSupport.h"
#include "tests/support/TestText.h"

namespace {

// The parse result is dereferenced unchecked, so pass text that is a well-formed amount.
Currency ltkC(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

} // namespace

TEST(LakTamKiegRule, SupplementByKindAndLimit)
{
    // The rule is written as kind, value X and limit L. X is forints for kinds 1 and 2 and a
    // percentage for kind 3. The expected total is P plus the supplement.
    struct Case {
        const char *what;
        LftKiegSzabaly szabaly;
        const char *P;
        const char *kieg;
        const char *osszeg;
    };
    using F = LftKiegFajta;
    // Kind 1 pays the gap up to X: 6000 - 4500 = 1500. Kind 2 adds X while P is strictly below L,
    // and the sum may pass the limit: 7999 + 2000 = 9999 against a limit of 8000. Kind 3 takes X
    // percent of P and rounds up to a multiple of 5: 15 % of 3333 is 499.95, which gives 500. A
    // zero P means not eligible, so kind 1 must not top it up from 0 to 5000.
    const Case cases[] = {
        {"kind 1 tops up to the amount", {F::Osszegre, 6000, 252525}, "4500", "1500", "6000"},
        {"kind 1 below 5 000", {F::Osszegre, 5000, 252525}, "3200", "1800", "5000"},
        {"kind 1 at the amount: none", {F::Osszegre, 5000, 252525}, "5000", "0", "5000"},
        {"kind 1 above the amount: none", {F::Osszegre, 5000, 252525}, "7000", "0", "7000"},
        {"kind 2 below the limit", {F::Osszeggel, 2000, 8000}, "7999", "2000", "9999"},
        {"kind 2 at the limit: none", {F::Osszeggel, 2000, 8000}, "8000", "0", "8000"},
        {"kind 2 under the default limit", {F::Osszeggel, 1000, 252525}, "4000", "1000", "5000"},
        {"kind 2 at the default limit", {F::Osszeggel, 1000, 252525}, "252525", "0", "252525"},
        {"kind 3: 499.95 up to 500", {F::Szazalekkal, 15, 252525}, "3333", "500", "3833"},
        {"kind 3: 432.1 up to 435", {F::Szazalekkal, 10, 10000}, "4321", "435", "4756"},
        {"kind 3: a multiple of 5 stays", {F::Szazalekkal, 10, 10000}, "4000", "400", "4400"},
        {"kind 3 at the limit: none", {F::Szazalekkal, 10, 10000}, "10000", "0", "10000"},
        {"no kind", {F::Nincs, 5000, 252525}, "3000", "0", "3000"},
        {"not eligible, kind 1", {F::Osszegre, 5000, 252525}, "0", "0", "0"},
        {"not eligible, kind 2", {F::Osszeggel, 1000, 252525}, "0", "0", "0"},
        {"not eligible, kind 3", {F::Szazalekkal, 10, 252525}, "0", "0", "0"},
    };
    for (const Case &c : cases) {
        const LftKiegEredmeny e = lftKiegeszites(c.szabaly, ltkC(c.P));
        EXPECT_EQ(e.Kiegeszites, ltkC(c.kieg)) << c.what;
        EXPECT_EQ(e.Osszeg, ltkC(c.osszeg)) << c.what;
    }
}

// Several kind switches may be on at once, yet one kind comes out. The test starts with two on and
// turns the stronger off step by step, so the order of the blocks matters.
TEST(LakTamKiegRule, KindPriorityAndDefaultLimit)
{
    LakTamKiegAlap a;
    a.KiegOsszegre = true;
    a.KiegOsszegreErtek = 5000;
    a.KiegSzazalekkal = true;
    a.KiegSzazalekkalErtek = 10;
    LftKiegSzabaly s = lftKiegSzabaly(a);
    EXPECT_EQ(s.Fajta, LftKiegFajta::Szazalekkal);
    EXPECT_EQ(s.X, 10);
    EXPECT_EQ(s.L, 252525) << "0 reads as 252525";

    // The switch for kind 1 is still on from the start, so this block shows that the fixed
    // addition wins over topping up.
    a.KiegSzazalekkal = false;
    a.KiegOsszeggel = true;
    a.KiegOsszeggelErtek = 700;
    a.KiegFelsoHatar = 9000;
    s = lftKiegSzabaly(a);
    EXPECT_EQ(s.Fajta, LftKiegFajta::Osszeggel);
    EXPECT_EQ(s.X, 700);
    EXPECT_EQ(s.L, 9000);

    // With the stronger switches off, the kind 1 switch set at the beginning finally decides; once
    // it is off too, no kind is left.
    a.KiegOsszeggel = false;
    EXPECT_EQ(lftKiegSzabaly(a).Fajta, LftKiegFajta::Osszegre);
    a.KiegOsszegre = false;
    EXPECT_EQ(lftKiegSzabaly(a).Fajta, LftKiegFajta::Nincs);
}

class LakTamKiegDbTest : public FogyEgysegDbTest {
protected:
    // Stores one prescription for a grant. The amount passed in already contains the supplement,
    // so 6000 with 1500 means 4500 without it. An invalid kieg is bound as a typed null, which
    // keeps "no value" distinct from a stored 0.
    void eloiras(int felvetel, const QDateTime &datum, qint64 osszeg, const QVariant &kieg)
    {
        runTestSql(conn,
                   QStringLiteral("INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg, PenznemID, "
                                  "kiegeszites) VALUES (?, ?, ?, 1, ?)"),
                   {felvetel, dialect().dateTimeToSql(datum), money(osszeg),
                    kieg.isValid() ? money(kieg.toLongLong()) : QVariant(QMetaType::fromType<QString>())});
    }
    // Matches the exact date and time, so the caller must pass the same moment that was stored,
    // not just some moment within the period.
    Currency osszegNapon(int felvetel, const QDateTime &datum)
    {
        return dialect().currencyFromSql(
            one(QStringLiteral("SELECT PenzOsszeg FROM EllEloiras WHERE FelvetelID = ? AND EloirasDatum = ?"),
                {felvetel, dialect().dateTimeToSql(datum)}));
    }
    // Counts the rows of a grant whatever their date, which tells a newly added prescription from
    // one corrected in place.
    int eloirasok(int felvetel)
    {
        return one(QStringLiteral("SELECT COUNT(*) FROM EllEloiras WHERE FelvetelID = ?"), {felvetel}).toInt();
    }
};

TEST_P(LakTamKiegDbTest, SettingsReadTheirDefaultsAndSaveBothPages)
{
    const LakTamKiegService s(conn);
    // Nothing has been saved yet, so these are the fallbacks. The raw limit stays 0 on the
    // settings page, while the rule derived from it reads 252525.
    const LakTamKiegAlap a = s.Alap();
    EXPECT_FALSE(a.VanKieg);
    EXPECT_EQ(a.KiegFelsoHatar, 0);
    EXPECT_EQ(s.Szabaly().L, 252525);
    const LakTamKiegKibovitett k = s.Kibovitett();
    // On this page KiegOsszegre holds an amount, whereas the member of the same name in
    // LakTamKiegAlap is a switch.
    EXPECT_EQ(k.KiegOsszegre, 5000);
    EXPECT_EQ(k.SzazalekEgyedul, 260);
    EXPECT_EQ(k.SzazalekKetten, 230);
    EXPECT_EQ(k.SzazalekCsalad, 200);
    EXPECT_EQ(k.HelyiOsszeg, 5000);
    EXPECT_EQ(k.ElismKtsg, 600);

    const int norma = addJogcim(LftEllFormaID, QStringLiteral("Normatív"));
    const int vegyes = addJogcim(LftEllFormaID, QStringLiteral("Vegyes"));
    LakTamKiegAlap uj;
    uj.VanKieg = true;
    uj.KiegOsszeggel = true;
    uj.KiegOsszeggelErtek = 2000;
    uj.KiegFelsoHatar = 8000;
    uj.HelyiKoltseg = 500;
    LakTamKiegKibovitett ujK;
    ujK.KiegVan = true;
    ujK.SzazalekCsalad = 210;
    // The extended page is handed over by pointer, and the last three arguments are the titles for
    // marks 1, 2 and 3. The empty QVariant for mark 3 must read back as null.
    s.Mentes(uj, &ujK, norma, vegyes, QVariant());
    // The service object was created before the save, so these reads prove that it returns the
    // stored values rather than those it started with.
    EXPECT_TRUE(s.Alap().VanKieg);
    EXPECT_EQ(s.Alap().HelyiKoltseg, 500);
    EXPECT_EQ(s.Kibovitett().SzazalekCsalad, 210);
    EXPECT_TRUE(s.Kibovitett().KiegVan);
    // The saved rule is kind 2 with 2000 under a limit of 8000; 7999 is just below it, so the
    // total is 9999.
    EXPECT_EQ(s.Kiegeszites(ltkC("7999")).Osszeg, ltkC("9999"));
    EXPECT_EQ(s.JelolesJogcim(1).toInt(), norma);
    EXPECT_EQ(s.JelolesJogcim(2).toInt(), vegyes);
    EXPECT_TRUE(s.JelolesJogcim(3).isNull());

    // A switch reads as on only when stored as 1.
    s.SetIntParam(QStringLiteral("LFT_ChB_Van_kieg"), 2);
    EXPECT_FALSE(s.Alap().VanKieg);
}

TEST_P(LakTamKiegDbTest, PhaseOutAddsAPrescriptionWithoutTheSupplement)
{
    const int ugyfelId = ugyfel(QStringLiteral("Nagy Béla"));
    const int kiegeszitett = felvetel(ugyfelId, QVariant(), LftEllFormaID);
    const int kiegNelkul = felvetel(ugyfelId, QVariant(), LftEllFormaID);
    // This grant has another support form, so the routine must leave it alone although its
    // prescription carries a supplement.
    const int masik = felvetel(ugyfelId, QVariant(), 2103);
    const int megszunt = felvetel(ugyfelId, QVariant(), LftEllFormaID);
    // The grant ends on 1 February 2012, before the April phase-out date, so its supplement must
    // not lead to a new prescription.
    runTestSql(conn, QStringLiteral("UPDATE EllFelvetel SET Megszunt = 1, MegszunesDatuma = ? WHERE FelvetelID = ?"),
               {moment(2012, 2, 1), megszunt});
    eloiras(kiegeszitett, at(2011, 10, 1), 6000, 1500);
    eloiras(kiegNelkul, at(2011, 10, 1), 6000, 0);
    eloiras(masik, at(2011, 10, 1), 6000, 1500);
    eloiras(megszunt, at(2011, 10, 1), 6000, 1500);

    // The name is given with the dbo. prefix here and without it below; both must reach the same
    // routine.
    const RoutineResult r = RoutineRegistry::instance().call(conn, QStringLiteral("dbo.ell_LFTKiegKIvezetes"),
                                                             {{QStringLiteral("Honap"), 4}});
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    // The first cell of the result is the number of grants changed. Of the four, just the running
    // one with the right form and a nonzero supplement qualifies.
    EXPECT_EQ(r.rows.value(0, 0).toInt(), 1);
    // The new prescription starts on the first day of the requested month and holds the old amount
    // less the supplement: 6000 - 1500 = 4500.
    EXPECT_EQ(osszegNapon(kiegeszitett, at(2012, 4, 1)), ltkC("4500"));
    EXPECT_EQ(osszegNapon(kiegeszitett, at(2011, 10, 1)), ltkC("6000")) << "the former prescription stays";
    EXPECT_EQ(eloirasok(kiegNelkul), 1);
    EXPECT_EQ(eloirasok(masik), 1);
    EXPECT_EQ(eloirasok(megszunt), 1);

    // Run again: the prescription in force carries no supplement any more.
    const RoutineResult ujra = RoutineRegistry::instance().call(conn, QStringLiteral("ell_LFTKiegKIvezetes"),
                                                                {{QStringLiteral("Honap"), 4}});
    ASSERT_TRUE(ujra.ok());
    EXPECT_EQ(ujra.rows.value(0, 0).toInt(), 0);
    // The two rows are those of October and April; a third would mean that the supplement had been
    // deducted twice.
    EXPECT_EQ(eloirasok(kiegeszitett), 2);

    // March: a prescription already on that day is corrected in place.
    const int marcius = felvetel(ugyfelId, QVariant(), LftEllFormaID);
    eloiras(marcius, at(2012, 3, 1), 5000, 1000);
    ASSERT_TRUE(RoutineRegistry::instance()
                    .call(conn, QStringLiteral("ell_LFTKiegKIvezetes"), {{QStringLiteral("Honap"), 3}})
                    .ok());
    // The count stays at one because the existing row itself drops from 5000 to 4000. A second row
    // for the same day would leave two amounts in force.
    EXPECT_EQ(eloirasok(marcius), 1);
    EXPECT_EQ(osszegNapon(marcius, at(2012, 3, 1)), ltkC("4000"));

    // Months 3 and 4 are accepted above, while 5 must be refused with a failed result.
    EXPECT_FALSE(RoutineRegistry::instance()
                     .call(conn, QStringLiteral("ell_LFTKiegKIvezetes"), {{QStringLiteral("Honap"), 5}})
                     .ok());
}
// Bodies written with TEST_P run only once their suite is instantiated, so a new database fixture
// needs such a line too.
KALVORA_DB_TEST_SUITE(LakTamKiegDbTest);
