// The band of a payable amount on both engines: an amount between one band's upper bound and
// the next band's lower bound belongs to the lower band; above the last band's upper bound it
// has none, and its row drops out of the join or stays with an empty fee.

#include "payments/model/codetables/PugyUtalvanyDijService.h"
#include "platform/core/Currency.h"
#include "tests/payments/PugyTestDb.h"

#include <QSqlQuery>

class PugyUtalvanyDijTest : public PugyDbTest {
protected:
    PugyUtalvanyDijTest()
        : PugyDbTest(QStringLiteral("pugyudij"))
    {
    }

    // Adds a band with whole-forint bounds and fee, and returns its key, by which the tests
    // recognise the band.
    int sav(qint64 also, qint64 felso, qint64 dij)
    {
        return add("PugyUtalvanyDij", "UtalvanyDijID", "AlsoHatar, FelsoHatar, UtalvanyDij", "?, ?, ?",
                   {money(also), money(felso), money(dij)});
    }
};

TEST_P(PugyUtalvanyDijTest, AnAmountFallsInTheBandUpToTheNextBandsLowerBoundAndInNoneAboveTheLast)
{
    const int elso = sav(0, 5000, 300);
    const int masodik = sav(5001, 10000, 450);
    struct Case {
        const char *osszeg;
        int sav; // 0: none
    };
    // 5000.50 lies between the bounds 5000 and 5001 and stays in the first band, since the second
    // starts only at 5001. 10000.99 is over its band's upper bound in the same way, but no further
    // band follows, so it gets none.
    const Case cases[] = {
        {"0", elso},       {"4999.99", elso},  {"5000", elso},  {"5000.50", elso},
        {"5001", masodik}, {"10000", masodik}, {"10000.99", 0}, {"25000", 0},
    };
    QMap<int, int> savja;
    // Counts up to 8 for the eight cases; more than twelve would run past December and give an
    // invalid date.
    int honap = 0;
    for (const Case &c : cases) {
        // One item a month.
        const int pugy = tetel(m_felv, QDate(2025, ++honap, 1), *Currency::parse(QString::fromLatin1(c.osszeg)));
        savja[pugy] = c.sav;
    }
    QSqlQuery q = runTestSql(conn,
                             QStringLiteral("SELECT P.PugyID, U.UtalvanyDijID, U.UtalvanyDij FROM PugyPenzugy P")
                                 + PugyUtalvanyDij::SavJoin(QStringLiteral("P.UtalasOsszeg"))
                                 + QStringLiteral(" ORDER BY P.PugyID"));
    QMap<int, int> kapott;
    while (q.next()) {
        const int pugy = q.value(0).toInt();
        // Asked before the map is written, because a second band for the same item would otherwise
        // just overwrite the first.
        EXPECT_FALSE(kapott.contains(pugy)) << "two bands for item " << pugy;
        kapott[pugy] = q.value(1).toInt();
        EXPECT_EQ(d().currencyFromSql(q.value(2)), Currency::fromInt(q.value(1).toInt() == elso ? 300 : 450));
    }
    for (auto it = savja.cbegin(); it != savja.cend(); ++it) {
        SCOPED_TRACE(it.key());
        // An item the join dropped is missing from kapott and reads as 0, the value the cases use
        // for no band.
        EXPECT_EQ(kapott.value(it.key(), 0), it.value());
    }

    // Kept: every item once, those in no band with an empty fee.
    QSqlQuery m = runTestSql(conn,
                             QStringLiteral("SELECT P.PugyID, U.UtalvanyDijID, U.UtalvanyDij FROM PugyPenzugy P")
                                 + PugyUtalvanyDij::SavJoin(QStringLiteral("P.UtalasOsszeg"), QStringLiteral("U"),
                                                            PugyUtalvanyDij::RowsWithoutBand::Keep)
                                 + QStringLiteral(" ORDER BY P.PugyID"));
    QMap<int, int> megtartva;
    while (m.next()) {
        EXPECT_FALSE(megtartva.contains(m.value(0).toInt()));
        // A NULL band key reads as 0, so the map can be compared whole with savja. The comparison
        // also fails if an item is missing, which the joined query above allows.
        megtartva[m.value(0).toInt()] = m.value(1).toInt();
        // Key and fee must be empty together: a band without a fee, or a fee without a band,
        // fails.
        EXPECT_EQ(m.value(2).isNull(), m.value(1).isNull());
    }
    EXPECT_EQ(megtartva, savja);
}

TEST_P(PugyUtalvanyDijTest, ANewBandStartsAboveTheGreatestUpperBoundAndOnlyTheLastAddedMayGo)
{
    using PugyUtalvanyDij::UjSavHatarai;
    EXPECT_EQ(UjSavHatarai(conn).alsoHatar, Currency());
    EXPECT_EQ(UjSavHatarai(conn).felsoHatar, Currency::fromInt(1));
    // A single band ending at 0 gives the same lower bound as an empty table: 0, not 1.
    sav(0, 0, 0);
    EXPECT_EQ(UjSavHatarai(conn).alsoHatar, Currency());
    runTestSql(conn, QStringLiteral("DELETE FROM PugyUtalvanyDij"));
    const int elso = sav(0, 5000, 300);
    const int masodik = sav(5001, 10000, 450);
    // The greatest upper bound is 10000, so the new band is offered from 10001 to 10002, one
    // forint above its own start.
    EXPECT_EQ(UjSavHatarai(conn).alsoHatar, Currency::fromInt(10001));
    EXPECT_EQ(UjSavHatarai(conn).felsoHatar, Currency::fromInt(10002));
    // Without the first band, amounts up to 5000 would have none, so its deletion is refused;
    // nullopt for the second means it may go.
    EXPECT_EQ(PugyUtalvanyDij::TorlesHiba(conn, elso), PugyUtalvanyDij::CsakAzUtolso);
    EXPECT_EQ(PugyUtalvanyDij::TorlesHiba(conn, masodik), std::nullopt);
}

TEST_P(PugyUtalvanyDijTest, TheTablesRefuseANegativeFeeAndARepeatedTitleCodeOrName)
{
    EXPECT_TRUE(
        attempt(QStringLiteral("INSERT INTO PugyUtalvanyDij (AlsoHatar, FelsoHatar, UtalvanyDij) VALUES (?, ?, ?)"),
                {money(0), money(100), money(-1)})
            .isValid());
    runTestSql(conn,
               QStringLiteral("INSERT INTO PugyCsoportosMegbizasJogcime (JogcimKod, Jogcim) VALUES ('AB1', 'Egy')"));
    // Each row repeats just one value, first the code AB1 and then the name Egy, so the two
    // uniqueness rules are tried apart.
    for (const char *sor : {"('AB1', 'Kettő')", "('XY2', 'Egy')"}) {
        SCOPED_TRACE(sor);
        EXPECT_TRUE(attempt(QStringLiteral("INSERT INTO PugyCsoportosMegbizasJogcime (JogcimKod, Jogcim) VALUES ")
                            + QString::fromUtf8(sor))
                        .isValid());
    }
    // Both inserts were refused, so the row read is the first one, which gave no PostaBank.
    EXPECT_EQ(one(QStringLiteral("SELECT PostaBank FROM PugyCsoportosMegbizasJogcime")).toInt(), 0);
}

KALVORA_DB_TEST_SUITE(PugyUtalvanyDijTest);
