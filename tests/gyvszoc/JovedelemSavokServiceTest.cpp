// Income bands: limits and amounts from a percentage of the pension minimum, the kinds and
// extra conditions a program offers, and the overlap check of a band.

#include "welfare/model/catalogue/JovedelemSavokService.h"
#include "tests/gyvszoc/CatalogueTestSupport.h"
#include "tests/support/TestText.h"

namespace {

// Checks the income band rules in two steps: the arithmetic on JovSav values held in memory, then
// JovedelemSavokService on a database. Amounts go through penz, which dereferences the parse
// result, so each literal must be a readable number. In the database tests sav stores a band and
// uj builds a candidate that is not stored, which Atfedes then compares with the rows already
// there. The last test asks the service for the kinds of a program and the titles of a kind.
Currency penz(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

} // namespace

TEST(JovedelemSavokRule, LimitsAndAmountFromPercentagesOfThePensionMinimum)
{
    struct Case {
        const char *what;
        const char *minimum;
        const char *also, *felso, *alap;
        bool plus1, minus1;
        const char *vartAlso, *vartFelso, *vartAlap;
    };
    // In the second row 150 % of 28500 is 42750, and plus 1 gives 42751; 250 % is 71250, and minus
    // 1 gives 71249; 90 % is 25650 with no correction. The last row pins the precision: 33.3333 %
    // of 28500 must stay 9499.9905 and not be rounded to whole forints.
    const Case cases[] = {
        {"30 000", "30000", "120", "200", "75", true, true, "36001", "59999", "22500"},
        {"28 500", "28500", "150", "250", "90", true, true, "42751", "71249", "25650"},
        {"without +1 and -1", "30000", "120", "200", "75", false, false, "36000", "60000", "22500"},
        {"four decimals, not forints", "28500", "33.3333", "0.0001", "12.5", false, false, "9499.9905", "0.0285",
         "3562.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        JovSav s;
        s.JovSavSzazalekMin = penz(c.also);
        s.JovSavSzazalekMax = penz(c.felso);
        s.OsszegSzazalek = penz(c.alap);
        s.JovSavMinPlus1 = c.plus1;
        s.JovSavMaxMinus1 = c.minus1;
        const Currency p = penz(c.minimum);
        EXPECT_EQ(jovSavAlsoHatar(s, p), penz(c.vartAlso));
        EXPECT_EQ(jovSavFelsoHatar(s, p), penz(c.vartFelso));
        EXPECT_EQ(jovSavAlaposszeg(s, p), penz(c.vartAlap));
    }
}

// The first band has a percentage for the amount only, so the typed limits 1 and 50000 must
// survive while the typed amount 1 is replaced by 75 % of 30000, which is 22500.
TEST(JovedelemSavokRule, SavingRecomputesWhatHasAPercentage)
{
    JovSav s;
    s.JovSavMin = penz("1");
    s.JovSavMax = penz("50000");
    s.Osszeg = penz("1");
    s.OsszegSzazalek = penz("75");
    jovSavSzamolas(s, penz("30000"));
    EXPECT_EQ(s.JovSavMin, penz("1"));
    EXPECT_EQ(s.JovSavMax, penz("50000"));
    EXPECT_EQ(s.Osszeg, penz("22500"));
    // An empty percentage computes nothing; the legal title's amount keeps the amount empty.
    JovSav j;
    // The switch wins over the percentage: Osszeg stays empty although 75 is set, yet the lower
    // limit is still computed, 100 % of 30000.
    j.JogcimOsszegSet = true;
    j.OsszegSzazalek = penz("75");
    j.JovSavSzazalekMin = penz("100");
    jovSavSzamolas(j, penz("30000"));
    EXPECT_FALSE(j.Osszeg.has_value());
    EXPECT_EQ(j.JovSavMin, penz("30000"));
    EXPECT_FALSE(j.JovSavMax.has_value());
    // Without a percentage the limit function returns an empty value, not zero, so callers must be
    // ready for no result.
    EXPECT_FALSE(jovSavFelsoHatar(j, penz("30000")).has_value());
}

TEST(JovedelemSavokRule, ExtraConditionsPerProgram)
{
    using L = QList<QPair<int, QString>>;
    // Programs 14 and 13 share the codes 1 and 3 but word code 3 differently, and 15 offers code 1
    // alone. The parentheses around the braced list keep its commas from splitting the macro's
    // arguments.
    EXPECT_EQ(jovSavPlusFeltetelek(14), (L{{1, str("családos")}, {3, str("egyedülélő")}}));
    EXPECT_EQ(jovSavPlusFeltetelek(13),
              (L{{1, str("családos")}, {3, str("egyedülélő / gyermekét egyedül nevelő szülő")}}));
    EXPECT_EQ(jovSavPlusFeltetelek(15), (L{{1, str("családos")}}));
}

class JovedelemSavokDbTest : public CatalogueDbTest {
protected:
    // A null max is stored as SQL NULL, which means no upper limit, and an omitted plus is stored
    // as NULL too, not 0. Both nulls carry a type for the binding. The returned MAX(ID) is the new
    // row only as long as IDs grow with each insert.
    int sav(int forma, const char *min, const char *max, const QVariant &plus = {})
    {
        runTestSql(conn,
                   str("INSERT INTO TTEgyfoJovSavok (EllformaID, JovSavMin, JovSavMax, Osszeg, PlusFeltetel) VALUES "
                       "(?, ?, ?, ?, ?)"),
                   {forma, dialect().currencyToSql(penz(min)),
                    max ? dialect().currencyToSql(penz(max)) : QVariant(QMetaType::fromType<qlonglong>()),
                    dialect().currencyToSql(penz("1000")),
                    plus.isValid() ? plus : QVariant(QMetaType::fromType<int>())});
        return one(str("SELECT MAX(ID) FROM TTEgyfoJovSavok")).toInt();
    }
    // Builds a candidate without an ID of its own. A null max leaves the upper limit empty, and
    // plus defaults to 0, which has to match a stored NULL condition.
    static JovSav uj(int forma, const char *min, const char *max, int plus = 0)
    {
        JovSav s;
        s.EllformaID = forma;
        s.JovSavMin = penz(min);
        if (max)
            s.JovSavMax = penz(max);
        s.PlusFeltetel = plus;
        return s;
    }
};

TEST_P(JovedelemSavokDbTest, OverlapOfBandsOfOneKindAndCondition)
{
    sav(5001, "0", "36000");
    sav(5001, "70000", nullptr, 1);
    const JovedelemSavokService s(conn);
    struct Case {
        const char *what;
        JovSav band;
        bool overlaps;
    };
    // Both limits belong to the band, so 36000 collides with the stored 0 to 36000 and 36001 does
    // not. A missing upper limit counts as 99,999,999: the candidate from 100000000 starts beyond
    // the stored open band and is expected not to overlap, while 99999998 to 99999999 falls inside
    // it.
    const Case cases[] = {
        {"touching limits overlap", uj(5001, "36000", "60000"), true},
        {"the next forint does not", uj(5001, "36001", "60000"), false},
        {"another extra condition does not", uj(5001, "0", "36000", 3), false},
        {"another kind does not", uj(5002, "0", "36000"), false},
        {"an empty upper limit overlaps every higher band", uj(5001, "35000", nullptr), true},
        {"a band above an open one overlaps it", uj(5001, "100000000", nullptr, 1), false},
        {"a band below an open one", uj(5001, "99999998", "99999999", 1), true},
        {"a lower band below an open one", uj(5001, "60000", "69999", 1), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(s.Atfedes(c.band), c.overlaps);
    }
    // The band itself is no other band; NULL condition is 0.
    const int id = sav(5013, "10", "20");
    // The candidate has the same limits as the stored row, so only its ID can keep the row from
    // being counted against itself. With ID 0 nothing is left out and the same band overlaps.
    JovSav self = uj(5013, "10", "20");
    self.ID = id;
    EXPECT_FALSE(s.Atfedes(self));
    self.ID = 0;
    EXPECT_TRUE(s.Atfedes(self));
    // The other band's open end reads as 99,999,999, not 9,999,999.
    EXPECT_TRUE(s.Atfedes(uj(5001, "10000000", "10000001", 1)));
}

TEST_P(JovedelemSavokDbTest, KindsOfTheProgramWithBandsAndTheirTitles)
{
    runTestSql(conn,
               str("UPDATE EllForma SET SzamolasTip = 2, JovSzamolas = 1 WHERE EllFormaID IN (5001, 1101, 1201)"));
    // Only 5900 meets all the conditions. Each of the others misses one: 5901 is not active, 5902
    // has another SzamolasTip, and 2990 has an ID outside the program's range even though its
    // ModulID is 14.
    runTestSql(conn,
               str("INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID, SzamolasTip, Aktiv) VALUES "
                   "(5900, 'Ábel támogatás', 'P', 14, 2, 1), (5901, 'Inaktív', 'P', 14, 2, 0), "
                   "(5902, 'Nem sávos', 'P', 14, 0, 1), (2990, 'Más tartomány', 'P', 14, 2, 1)"));
    const JovedelemSavokService s(conn);
    QStringList nevek;
    for (const JovSavEllatas &e : s.Ellatasok(14))
        nevek << QString::number(e.EllFormaID);
    // The order is part of the check: 5900 comes before 5001, so the list does not follow the IDs.
    EXPECT_EQ(nevek, (QStringList{str("5900"), str("5001")}));
    EXPECT_EQ(s.Ellatasok(14).at(1).JovSzamolas, 1);
    EXPECT_EQ(s.Ellatasok(14).at(0).Nev, str("Ábel támogatás / Pénzben"));
    nevek.clear();
    for (const JovSavEllatas &e : s.Ellatasok(13))
        nevek << QString::number(e.EllFormaID);
    EXPECT_EQ(nevek.size(), 2);
    // For program 13 only the number of kinds and their presence are checked, so their order may
    // change without failing here.
    EXPECT_TRUE(nevek.contains(str("1101")) && nevek.contains(str("1201")));

    // Béta is added before Alfa so that the expected list shows ordering by name and not by
    // insertion. The third title is switched off and must be missing.
    const int b = addJogcim(5900, str("Béta"));
    const int a = addJogcim(5900, str("Alfa"));
    const int inaktiv = addJogcim(5900, str("Cé"));
    runTestSql(conn, str("UPDATE EllJogcim SET Aktiv = 0 WHERE JogcimID = ?"), {inaktiv});
    using L = QList<QPair<int, QString>>;
    EXPECT_EQ(s.Jogcimek(5900), (L{{a, str("Alfa")}, {b, str("Béta")}}));
}

KALVORA_DB_TEST_SUITE(JovedelemSavokDbTest);
