// The housing-maintenance support formula: rate, amounts, rounding, limits, eligibility, the
// flat size from the residents and the note each refresh chain leaves.

#include "welfare/model/meanstest/LakasFenntartKeplet.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

namespace {

Currency lftC(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

// No ratio row: the unit divides as 1, so the income per unit is the total income. Three
// adults give 55 m²; with 450 Ft/m² the monthly cost K is 24 750.
LakasFenntartKeplet lftKeplet(const char *egyfoJov, Currency min = LftAlapMinOsszeg, Currency max = LftAlapMaxOsszeg)
{
    LakasFenntartKeplet k(std::nullopt, min, max);
    k.setNyugdijminimum(lftC("30000"));
    k.setSzorzo(30);
    k.setLetszam({3, 0, 0, 0, 0});
    k.setOsszJov(lftC(egyfoJov));
    return k;
}

} // namespace

TEST(LakasFenntartKeplet, RateAndAmountsOfTheWorkedCases)
{
    // The rate tm is in hundredths, so 26 stands for 0.26. A 0 marks the cases where the flat
    // percentage is paid instead of a computed rate.
    struct Case {
        const char *what;
        const char *nyugdijminimum;
        const char *egyfoJov;
        const char *koltseg;
        int lakok;
        int tm;
        const char *szamolt;
        const char *vegosszeg;
    };
    // Two residents give 45 m², so K is 450 × 45 = 20 250. With a minimum of 28 500 and an income
    // of 20 000 the rate is 0.27, the computed amount 5467.5, and rounding to hundreds gives 5500.
    // At an income of 10 000, below half the minimum, 30 % of K is 6075, rounded to 6100.
    const Case cases[] = {
        {"at most half the minimum: 30 % of K", "30000", "12000", "450", 3, 0, "7425", "7400"},
        {"above half: TM 0.26", "30000", "22500", "450", 3, 26, "6435", "6400"},
        {"half the minimum exactly counts as at most half", "30000", "15000", "450", 3, 0, "7425", "7400"},
        {"28 500 and 20 000: TM 0.27 of 450 × 45", "28500", "20000", "450", 2, 27, "5467.5", "5500"},
        {"28 500 and 10 000: 30 % of 450 × 45", "28500", "10000", "450", 2, 0, "6075", "6100"},
    };
    for (const Case &c : cases) {
        LakasFenntartKeplet k(std::nullopt);
        k.setNyugdijminimum(lftC(c.nyugdijminimum));
        // This is the flat percentage of the cost, 30 for 30 %. It is not the multiplier 0.15 that
        // appears in the rate formula.
        k.setSzorzo(30);
        k.setElismertKoltseg(lftC(c.koltseg));
        k.setLetszam({c.lakok, 0, 0, 0, 0});
        k.setOsszJov(lftC(c.egyfoJov));
        EXPECT_EQ(k.EgyfoJov(), lftC(c.egyfoJov)) << c.what;
        EXPECT_EQ(k.TamogatasMerteke(), c.tm) << c.what;
        // The computed rate is disabled exactly in the cases where it is 0, and the flat
        // percentage takes over.
        EXPECT_EQ(k.TmTiltva(), c.tm == 0) << c.what;
        EXPECT_EQ(k.Szamolt(), lftC(c.szamolt)) << c.what;
        EXPECT_EQ(k.Vegosszeg(), lftC(c.vegosszeg)) << c.what;
        EXPECT_TRUE(k.Jogosult()) << c.what;
        // These amounts lie within the default minimum and maximum, so the payable sum equals the
        // rounded one.
        EXPECT_EQ(k.Fizetendo(), lftC(c.vegosszeg)) << c.what;
    }
}

TEST(LakasFenntartKeplet, RateIsCutAfterAddingHalfAHundredthAndZeroWithoutMinimum)
{
    struct Case {
        const char *what;
        const char *egyfoJov;
        const char *nyugdijminimum;
        const char *kissebitendo;
        const char *szorzo;
        int tm;
    };
    // The rate is the minuend less the multiplier times the income above half the minimum, divided
    // by the minimum. For 22 500 and 30 000: 0.3 - 0.15 × 7500 / 30 000 = 0.2625; adding 0.005
    // gives 0.2675, cut to 26. For 100 000 the rate is -0.125, which becomes -0.12 and so -12:
    // negative rates are not raised to zero here. A zero minimum yields 0 instead of a division by
    // zero.
    const Case cases[] = {
        {"0.2625 rounds to 0.26", "22500", "30000", "0.3", "0.15", 26},
        {"0.265 exactly rounds up to 0.27", "22000", "30000", "0.3", "0.15", 27},
        {"0.2649.. stays 0.26", "22000.01", "30000", "0.3", "0.15", 26},
        {"a negative rate is cut toward zero", "100000", "30000", "0.3", "0.15", -12},
        {"no pension minimum", "22500", "0", "0.3", "0.15", 0},
        {"raised multiplier 0.4", "22500", "30000", "0.3", "0.4", 20},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lftTamogatasMerteke(lftC(c.egyfoJov), lftC(c.nyugdijminimum), lftC(c.kissebitendo), lftC(c.szorzo)),
                  c.tm)
            << c.what;
}

TEST(LakasFenntartKeplet, AmountRoundsToHundredsHalvesAwayFromZero)
{
    // The negative rows pin the direction of the halves: -50 goes to -100, not to 0. The 49.99 and
    // 6049.99 rows show that fractions are not rounded to whole forints first, which would push
    // them up a hundred.
    const std::pair<const char *, const char *> cases[] = {
        {"6050", "6100"}, {"6049.99", "6000"},   {"0", "0"}, {"49.99", "0"}, {"50", "100"},
        {"-50", "-100"},  {"-6049.99", "-6000"},
    };
    for (const auto &[szamolt, vegosszeg] : cases)
        EXPECT_EQ(lftKerekites(lftC(szamolt)), lftC(vegosszeg)) << szamolt;
}

TEST(LakasFenntartKeplet, UpperLimitInForintsIsEligibleAndAForintAboveIsNot)
{
    // 250 % of 30 000 is 75 000.
    LakasFenntartKeplet k = lftKeplet("75000");
    EXPECT_EQ(k.NyMSzazalek(), lftC("75000"));
    EXPECT_TRUE(k.Jogosult());
    EXPECT_EQ(k.Megjegyzes(), QString());

    // Crossing the limit sets the rounded amount to zero as well as the payable one, and the note
    // gives the reason.
    k.setOsszJov(lftC("75001"));
    EXPECT_FALSE(k.Jogosult());
    EXPECT_EQ(k.JogosultSzoveg(), str("Nem jogosult"));
    EXPECT_EQ(k.Vegosszeg(), Currency());
    EXPECT_EQ(k.Fizetendo(), Currency());
    EXPECT_EQ(k.Megjegyzes(),
              str("A háztartásban az egy fogyasztási egységre jutó jövedelem meghaladja az öregségi "
                  "nyugdíjminimum 250 %-át."));

    // 250 % of 28 500 is 71 250. The comparison uses the exact amount, so a hundredth of a forint
    // above the limit is enough to lose eligibility.
    LakasFenntartKeplet tized = lftKeplet("0");
    tized.setNyugdijminimum(lftC("28500"));
    tized.setOsszJov(lftC("71250"));
    EXPECT_TRUE(tized.Jogosult());
    tized.setOsszJov(lftC("71250.01"));
    EXPECT_FALSE(tized.Jogosult());
}

TEST(LakasFenntartKeplet, LowerLimitShareReachingTheCostMakesIneligible)
{
    // 20 % of 100 000 is 20 000: a cost of 20 000 is within it, 20 001 is not.
    LakasFenntartKeplet k(std::nullopt);
    k.setNyugdijminimum(lftC("100000"));
    k.setSzorzo(30);
    k.setLetszam({5, 0, 0, 0, 0}); // 70 m²
    k.setOsszJov(lftC("100000"));
    k.setAlsohatar(20);
    // At 1 Ft/m² the monthly cost equals the flat size, so the size set next fixes the cost
    // directly. The size has to follow setLetszam, which would replace it with the 70 m² due to
    // five residents.
    k.setElismertKoltseg(lftC("1"));
    k.setLakasNagysag(lftC("20000"));
    EXPECT_EQ(k.ElismertHaviKoltseg(), lftC("20000"));
    EXPECT_EQ(k.OsszJovSzazalek(), lftC("20000"));
    // Equality counts as not exceeding the share, so the cost must be strictly greater. The income
    // is far below 250 % of the minimum, so the upper limit plays no part here.
    EXPECT_FALSE(k.Jogosult());
    EXPECT_EQ(k.Fizetendo(), Currency());
    EXPECT_EQ(k.Megjegyzes(),
              str("A lakásfenntartás elismert havi költsége a háztartás összjövedelmének 20 %-át nem haladja meg."));

    k.setLakasNagysag(lftC("20001"));
    EXPECT_TRUE(k.Jogosult());
    EXPECT_EQ(k.Megjegyzes(), QString());
}

TEST(LakasFenntartKeplet, PayableAmountIsClampedByTheTitleAndZeroWhenIneligible)
{
    const Currency min = lftC("2500"), max = lftC("10000");
    struct Case {
        const char *what;
        const char *koltseg; // per m², 55 m²; 30 % paid
        const char *vegosszeg;
        const char *fizetendo;
        const char *megjegyzes;
    };
    // The income of 12 000 is under half the minimum, so 30 % applies. For the first row 121.21 ×
    // 55 × 0.3 = 1999.965, which rounds to 2000 and is then raised to 2500. The limits are applied
    // after the rounding to hundreds.
    const Case cases[] = {
        {"2 000 pays the minimum", "121.21", "2000", "2500",
         "Az egy hónapra jutó támogatás összege nem éri el a minimálisan adható összeget!\nMinimális összeg: 2500 Ft."},
        {"12 000 pays the maximum", "727.27", "12000", "10000",
         "Az egy hónapra jutó támogatás összege meghaladja a maximálisan adható összeget!\nMaximális összeg: 10000 "
         "Ft."},
        {"5 000 pays itself", "303.03", "5000", "5000", ""},
    };
    for (const Case &c : cases) {
        LakasFenntartKeplet k = lftKeplet("12000", min, max);
        k.setElismertKoltseg(lftC(c.koltseg));
        EXPECT_EQ(k.Vegosszeg(), lftC(c.vegosszeg)) << c.what;
        // The cost chain ends with the note, which clears the amounts' note.
        EXPECT_EQ(k.Megjegyzes(), QString()) << c.what;
        // Computing the payable amount (OK, printout) sets it again.
        EXPECT_EQ(k.Fizetendo(), lftC(c.fizetendo)) << c.what;
        EXPECT_EQ(k.Megjegyzes(), str(c.megjegyzes)) << c.what;
        // Going to 55.5 and back restores the same amounts but runs the flat-size refresh, which
        // ends with the amounts and therefore keeps their note.
        k.setLakasNagysag(lftC("55.5"));
        k.setLakasNagysag(lftC("55"));
        EXPECT_EQ(k.Megjegyzes(), str(c.megjegyzes)) << c.what;
    }

    // 80 000 is above the upper limit of 75 000. The zero for an ineligible household must not be
    // lifted to the minimum of 2500.
    LakasFenntartKeplet nem = lftKeplet("80000", min, max);
    EXPECT_FALSE(nem.Jogosult());
    EXPECT_EQ(nem.Fizetendo(), Currency());
}

TEST(LakasFenntartKeplet, NoteIsTheOneTheLastStepOfTheChainLeaves)
{
    // An eligible household with V = 2 000 under a minimum of 2 500.
    const Currency min = lftC("2500");
    // The changes are lambdas without captures, so they fit a plain function pointer. The flag
    // tells whether the minimum text survives the change.
    struct Case {
        const char *what;
        void (*valtozas)(LakasFenntartKeplet &);
        bool minimumSzoveg;
    };
    // After any of these changes the household is still eligible and its amount still under 2500;
    // 31 %, for instance, gives 2100. The differing notes therefore come from the order of the
    // refresh steps, not from different results.
    const Case cases[] = {
        {"flat size: amounts last", [](LakasFenntartKeplet &k) { k.setLakasNagysag(lftC("55.02")); }, true},
        {"lower limit: amounts last", [](LakasFenntartKeplet &k) { k.setAlsohatar(1); }, true},
        {"minuend: amounts only", [](LakasFenntartKeplet &k) { k.setKissebitendo(lftC("0.31")); }, true},
        {"percentage: amounts only", [](LakasFenntartKeplet &k) { k.setSzorzo(31); }, true},
        {"total income: note last", [](LakasFenntartKeplet &k) { k.setOsszJov(lftC("12001")); }, false},
        {"cost per m²: note last", [](LakasFenntartKeplet &k) { k.setElismertKoltseg(lftC("121.22")); }, false},
        {"pension minimum: note last", [](LakasFenntartKeplet &k) { k.setNyugdijminimum(lftC("30001")); }, false},
        {"upper limit: note last", [](LakasFenntartKeplet &k) { k.setFelsoHatar(251); }, false},
        {"raised adult: note last",
         [](LakasFenntartKeplet &k) {
             // The third number marks an adult already counted in the first, so there are still
             // three residents and the flat stays at 55 m².
             k.setLetszam({3, 0, 1, 0, 0});
         },
         false},
        {"residents: note last",
         [](LakasFenntartKeplet &k) {
             // Four residents raise the size to 65 m² and the amount to 2400, still below the
             // minimum, yet the note is cleared because its step runs last.
             k.setLetszam({4, 0, 0, 0, 0});
         },
         false},
    };
    for (const Case &c : cases) {
        LakasFenntartKeplet k = lftKeplet("12000", min);
        k.setElismertKoltseg(lftC("121.21"));
        k.setLakasNagysag(lftC("55.5"));
        k.setLakasNagysag(lftC("55")); // V 2 000: the amounts leave the minimum text
        // Both asserts guard the starting state: without the minimum text in place, an empty note
        // after the change would prove nothing.
        ASSERT_EQ(k.Vegosszeg(), lftC("2000")) << c.what;
        ASSERT_EQ(k.Megjegyzes(), lftMinimumSzoveg(min)) << c.what;
        k.setLakasNagysag(lftC("55.01"));
        k.setLakasNagysag(lftC("55"));
        c.valtozas(k);
        EXPECT_EQ(k.Megjegyzes(), c.minimumSzoveg ? lftMinimumSzoveg(min) : QString()) << c.what;
    }
}

TEST(LakasFenntartKeplet, FlatSizeFollowsTheResidentsCappedByTheHousehold)
{
    struct Case {
        int lakok;
        const char *lakasNm;
        const char *meret;
    };
    // The size starts at 35 m², grows by 10 per resident up to four and by 5 from there to 80 at
    // seven. The household's own size can only lower it: 50 cuts 80 to 50, but 60 leaves the 45 of
    // two residents. A 0 means no cap.
    const Case cases[] = {
        {0, "0", "0"},  {1, "0", "35"}, {2, "0", "45"},  {3, "0", "55"},  {4, "0", "65"},  {5, "0", "70"},
        {6, "0", "75"}, {7, "0", "80"}, {7, "50", "50"}, {6, "60", "60"}, {2, "60", "45"}, {7, "90", "80"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lftLakasNagysag(c.lakok, lftC(c.lakasNm)), lftC(c.meret)) << c.lakok << " " << c.lakasNm;

    LakasFenntartKeplet k(std::nullopt);
    k.setLakasNm(lftC("50"));
    // Five and two make seven residents, who would get 80 m²; the flat's 50 caps that.
    k.setLetszam({5, 2, 0, 0, 0});
    EXPECT_EQ(k.Egyuttlakok(), 7);
    EXPECT_EQ(k.LakasNagysag(), lftC("50"));
    k.setLakasNagysag(lftC("42.5"));
    k.setOsszJov(lftC("100000"));
    k.setElismertKoltseg(lftC("500"));
    EXPECT_EQ(k.LakasNagysag(), lftC("42.5")) << "a typed size stays";
    EXPECT_EQ(k.ElismertHaviKoltseg(), lftC("21250"));
    // Six residents would get 75 m², again capped at 50. The new count discards the typed 42.5, so
    // a manual size has to be entered after the residents.
    k.setLetszam({5, 1, 0, 0, 0});
    EXPECT_EQ(k.LakasNagysag(), lftC("50")) << "until the residents change";

    LakasFenntartKeplet ures(std::nullopt);
    ures.setLetszam({2, 0, 0, 0, 0});
    ures.setOsszJov(lftC("50000"));
    // Emptying the household while an income is set must give zero per unit, not a division by
    // zero or the stale value for two residents.
    ures.setLetszam({0, 0, 0, 0, 0});
    EXPECT_EQ(ures.LakasNagysag(), Currency());
    EXPECT_EQ(ures.EgyfoJov(), Currency());
}

TEST(LakasFenntartKeplet, IncomePerUnitUsesTheRatioRow)
{
    // The first adult counts 1, the second 0.9 and the first child 0.8, so two adults and a child
    // make 2.7 units and 81 000 / 2.7 = 30 000.
    FogyArany a;
    a.Nagyk1st = lftC("1");
    a.Nagyk2nd = lftC("0.9");
    a.Kisk1st = lftC("0.8");
    a.NagykEmelt = lftC("0.2");
    LakasFenntartKeplet k(a);
    k.setOsszJov(lftC("81000"));
    k.setLetszam({2, 1, 0, 0, 0});
    EXPECT_EQ(k.Egyseg(), lftC("2.7"));
    EXPECT_EQ(k.EgyfoJov(), lftC("30000"));
    // The raised adult adds 0.2 to the units, giving 2.9, but is not a further person, so the
    // resident count stays at three.
    k.setLetszam({2, 1, 1, 0, 0});
    EXPECT_EQ(k.Egyseg(), lftC("2.9"));
    EXPECT_EQ(k.Egyuttlakok(), 3);
}
