// The per-capita income of the co-residents, the persons a calculation starts from, the refresh
// from the household or family and the storing of the calculation's income rows.

#include "platform/data/Dataset.h"
#include "tests/gyvszoc/EgyuttlakokTestSupport.h"
#include "tests/support/TestText.h"

namespace {

// Builds the persons from pairs of income and counted flag. Their ids run from 1 in the given
// order.
QList<EgyuttlakTag> szemelyek(const QList<std::pair<qint64, bool>> &jov)
{
    QList<EgyuttlakTag> out;
    int id = 1;
    for (const auto &[j, kell] : jov) {
        EgyuttlakTag t;
        t.TagID = id++;
        t.Jovedelem = Currency::fromInt(j);
        t.kell = kell;
        out << t;
    }
    return out;
}

// Keeps the order of the members, so a comparison with a list of ids also checks the sorting.
QList<int> azonositok(const QList<EgyuttlakTag> &tagok)
{
    QList<int> out;
    for (const EgyuttlakTag &t : tagok)
        out << t.TagID;
    return out;
}

} // namespace

TEST(EgyuttlakokRule, PerCapitaIncomeOnOkAndOnThePrintout)
{
    struct Case {
        const char *what;
        QList<std::pair<qint64, bool>> jov;
        qint64 ok;
        qint64 print;
        int persons;
    };
    // The halves show the two roundings: 80000 + 45001 = 125001, halved 62500.5, gives 62501 on OK
    // and the even 62500 in print. 100001 halved is 50000.5, so 50001 and 50000. A third of 150001
    // goes down in both. The negative sum of -30000 over three persons is -10000, which only the
    // printout shows. With nobody counted there is no division and the result is 0.
    const Case cases[] = {
        {"a half goes up on OK, to even on print", {{80000, true}, {45001, true}}, 62501, 62500, 2},
        {"the other half", {{50001, true}, {50000, true}}, 50001, 50000, 2},
        {"a third", {{100000, true}, {50001, true}, {0, true}}, 50000, 50000, 3},
        {"negative handed back as 0", {{90000, true}, {0, true}, {-120000, true}}, 0, -10000, 3},
        {"persons not counted do not divide", {{70000, true}, {999999, false}}, 70000, 70000, 1},
        {"nobody counted", {{70000, false}}, 0, 0, 0},
        {"empty", {}, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QList<EgyuttlakTag> t = szemelyek(c.jov);
        EXPECT_EQ(egyFoJovedelem(t), c.ok);
        EXPECT_EQ(egyFoJovedelemNyomtatas(t), c.print);
        EXPECT_EQ(szamoltSzemelyek(t), c.persons);
    }
}

TEST_P(EgyuttlakokDbTest, PendingRowsReplaceOnlyTheirTokenAndJoinType)
{
    const int a = ugyfel(str("Alma Anna"));
    const int b = ugyfel(str("Bodza Béla"));
    haztartas({a, b});
    const qint64 token = newWindowHandle();
    const qint64 masik = newWindowHandle();
    // These two rows each differ from the stored calculation in one part of its key: the first has
    // another token and join type, the second the same token but another join type. Both must
    // survive.
    jovSor(a, 3, at(2025, 1, 1), 1, {}, {}, masik);
    jovSor(a, 6, at(2025, 1, 1), 2, {}, {}, token);
    EgyuttlakokParams p;
    p.UgyfelID = a;
    p.Handle = token;
    p.JoinType = 3;
    const EgyuttlakokService s(conn);
    s.Tarolas(p, {szemely(a, 80000), szemely(b, 45001, false)});
    // The second storing replaces the first, so there are two rows afterwards and not four, and
    // the income of a is the later 81000.
    s.Tarolas(p, {szemely(a, 81000), szemely(b, 45001, false)});
    EXPECT_EQ(count(str("JoinType = 3 AND Handle = ?"), {token}), 2);
    // A person who is not counted is stored too, with Kell at 0, so the choice is not lost.
    EXPECT_EQ(count(str("JoinType = 3 AND Handle = ? AND Kell = 0 AND UgyfelID = ?"), {token, b}), 1);
    EXPECT_EQ(dialect().currencyFromSql(one(str("SELECT Income FROM SzeUgyfelJov WHERE JoinType = 3 AND Handle = ? "
                                                "AND UgyfelID = ?"),
                                            {token, a})),
              Currency::fromInt(81000));
    // Rows stored under a token alone have no application or grant key. An income component that
    // was not given is stored as 0 and not as NULL.
    EXPECT_EQ(count(str("JoinType = 3 AND Handle = ? AND IsFamily = 0 AND KerelemID IS NULL AND FelvetelID IS NULL "
                        "AND IncomeSick = ?"),
                    {token, money(qint64(0))}),
              2);
    // Another token's rows and another join type's rows stay.
    EXPECT_EQ(count(str("Handle = ?"), {masik}), 1);
    EXPECT_EQ(count(str("JoinType = 6 AND Handle = ?"), {token}), 1);
    // One storing shares one time.
    EXPECT_EQ(one(str("SELECT COUNT(DISTINCT JoinDate) FROM SzeUgyfelJov WHERE JoinType = 3 AND Handle = ?"), {token})
                  .toInt(),
              1);
}

TEST_P(EgyuttlakokDbTest, RecordRowsReplaceOnlyTheRecordsJoinType)
{
    const int a = ugyfel(str("Alma Anna"));
    haztartas({a});
    const int k = kerelem(a);
    const int f = felvetel(a, k);
    const int masikFelvetel = f + 100; // FelvetelID names any calling record
    // The rows differ in record or join type, and their incomes 1 to 5 tell them apart. Only the
    // first matches the grant stored below.
    jovSor(a, 1, at(2025, 1, 1), 1, {}, f);
    jovSor(a, 2, at(2025, 1, 1), 2, {}, f);
    jovSor(a, 1, at(2025, 1, 1), 3, {}, masikFelvetel);
    jovSor(a, 3, at(2025, 1, 1), 4, k);
    jovSor(a, 5, at(2025, 1, 1), 5, k);
    const EgyuttlakokService s(conn);

    EgyuttlakokParams grant;
    grant.UgyfelID = a;
    grant.Csalad = true;
    grant.FelvetelID = f;
    grant.JoinType = 1;
    // The earlier row with income 1 goes and the new one takes its place. Without a token Handle
    // stays NULL, and Csalad is stored as IsFamily.
    s.Tarolas(grant, {szemely(a, 70000)});
    EXPECT_EQ(count(str("FelvetelID = ? AND JoinType = 1"), {f}), 1);
    EXPECT_EQ(count(str("FelvetelID = ? AND JoinType = 1 AND Income = ? AND IsFamily = 1 AND Handle IS NULL AND "
                        "KerelemID IS NULL"),
                    {f, money(70000)}),
              1);
    EXPECT_EQ(count(str("FelvetelID = ? AND JoinType = 2"), {f}), 1);
    EXPECT_EQ(count(str("FelvetelID = ?"), {masikFelvetel}), 1);

    // The application's rows of another join type stay.
    EgyuttlakokParams app;
    app.UgyfelID = a;
    app.KerelemID = k;
    app.JoinType = 3;
    s.Tarolas(app, {szemely(a, 60000)});
    EXPECT_EQ(count(str("KerelemID = ? AND JoinType = 3 AND Income = ? AND IsFamily = 0"), {k, money(60000)}), 1);
    // The two rows are the new one of join type 3, which replaced income 4, and the untouched one
    // of join type 5.
    EXPECT_EQ(count(str("KerelemID = ?"), {k}), 2);
}

TEST_P(EgyuttlakokDbTest, AFailingStoreKeepsTheEarlierRows)
{
    const int a = ugyfel(str("Alma Anna"));
    haztartas({a});
    const qint64 token = newWindowHandle();
    EgyuttlakokParams p;
    p.UgyfelID = a;
    p.Handle = token;
    p.JoinType = 3;
    const EgyuttlakokService s(conn);
    s.Tarolas(p, {szemely(a, 80000)});
    // No client has the id a + 1000, so the second row fails after the old rows were deleted and
    // the first new one was written. All of it has to be undone together.
    EXPECT_THROW(s.Tarolas(p, {szemely(a, 1), szemely(a + 1000, 2)}), DatasetError);
    EXPECT_EQ(count(str("Handle = ? AND Income = ?"), {token, money(80000)}), 1);
    // A single row under the token also proves that the new row with income 1 did not remain.
    EXPECT_EQ(count(str("Handle = ?"), {token}), 1);
}

TEST_P(EgyuttlakokDbTest, WithoutKeysTheClientsLatestCalculationFillsTheMembers)
{
    const int a = ugyfel(str("Alma Anna"));
    const int b = ugyfel(str("Bodza Béla"));
    const int c = ugyfel(str("Cékla Cili"));
    const int h = haztartas({a, b, c});
    // Earlier calculation, then the latest (join type 3, one time); b has a row of another time.
    jovSor(a, 3, at(2024, 1, 1), 1000);
    // The flag is stored as 0 on purpose: household mode must ignore it here, while family mode
    // further down must take it over.
    jovSor(a, 3, at(2025, 2, 1), 80000, {}, {}, {}, 0);
    jovSor(b, 3, at(2025, 1, 1), 7777);
    jovSor(c, 3, at(2025, 2, 1), 45001);
    jovSor(c, 6, at(2025, 2, 1), 99);
    EgyuttlakokParams p;
    p.HaztartasID = h;
    p.UgyfelID = a;
    p.JoinType = 3;
    // The latest time of a is 1 February 2025. At that time a has 80000 and c has 45001. The row
    // of b is from January, so b starts at zero, and the 99 of c belongs to another join type.
    const QList<EgyuttlakTag> t = EgyuttlakokService(conn).Tagok(p);
    ASSERT_EQ(azonositok(t), (QList<int>{a, b, c}));
    EXPECT_EQ(t[0].Jovedelem, Currency::fromInt(80000));
    EXPECT_EQ(t[0].IncomeWage, Currency::fromInt(80000));
    EXPECT_EQ(t[1].Jovedelem, Currency());
    EXPECT_EQ(t[2].Jovedelem, Currency::fromInt(45001));
    EXPECT_EQ(t[0].ugyfelnev, str("Alma Anna"));
    EXPECT_EQ(t[0].szulido, QDate(1980, 1, 1));
    // Households count everybody.
    EXPECT_TRUE(t[0].kell && t[1].kell && t[2].kell);

    // Family mode takes the row's flag; a client with no row gives zero incomes.
    const int cs = csalad({{a, true}, {b, false}});
    p.Csalad = true;
    // In family mode HaztartasID carries the key of the family.
    p.HaztartasID = cs;
    const QList<EgyuttlakTag> f = EgyuttlakokService(conn).Tagok(p);
    ASSERT_EQ(azonositok(f), (QList<int>{a, b}));
    EXPECT_FALSE(f[0].kell);
    // There is no row of b at the latest time, so there is no flag to take over and b counts.
    EXPECT_TRUE(f[1].kell);
    p.UgyfelID = b;
    p.Csalad = false;
    p.HaztartasID = h;
    // Now b has no calculation at all, so no latest time is found. The members start at zero even
    // though a and c still have rows.
    runTestSql(conn, str("DELETE FROM SzeUgyfelJov WHERE UgyfelID = ?"), {b});
    for (const EgyuttlakTag &e : EgyuttlakokService(conn).Tagok(p))
        EXPECT_EQ(e.Jovedelem, Currency());
}

TEST_P(EgyuttlakokDbTest, WithAKeyTheRecordsRowsOfTheJoinTypeOfMembers)
{
    const int a = ugyfel(str("Alma Anna"));
    const int b = ugyfel(str("Bodza Béla"));
    const int kulso = ugyfel(str("Kívül Kata"));
    const int h = haztartas({a, b});
    haztartas({kulso});
    const int k = kerelem(a);
    // The empty last argument stores NULL in Kell, and the row of b below gets 0. With a record
    // key the stored flag applies to a household too.
    jovSor(a, 3, at(2025, 1, 1), 80000, k, {}, {}, {});
    jovSor(b, 3, at(2025, 1, 1), 45001, k, {}, {}, 0);
    // This person has a row in the same application but lives in another household, so the row
    // must not bring a new member into the list.
    jovSor(kulso, 3, at(2025, 1, 1), 1, k);
    jovSor(a, 5, at(2025, 1, 1), 2, k);
    EgyuttlakokParams p;
    p.HaztartasID = h;
    p.UgyfelID = a;
    p.KerelemID = k;
    p.JoinType = 3;
    const QList<EgyuttlakTag> t = EgyuttlakokService(conn).Tagok(p);
    ASSERT_EQ(azonositok(t), (QList<int>{a, b}));
    EXPECT_EQ(t[0].Jovedelem, Currency::fromInt(80000));
    EXPECT_TRUE(t[0].kell); // NULL counts
    EXPECT_FALSE(t[1].kell);
    // Only a is counted, so the result is 80000 / 1. The 45001 of b is neither added nor divided
    // by.
    EXPECT_EQ(egyFoJovedelem(t), 80000);
}

TEST_P(EgyuttlakokDbTest, RefreshAddsAMovedInMemberOnce)
{
    const int a = ugyfel(str("Alma Anna"));
    const int b = ugyfel(str("Bodza Béla"));
    const int h = haztartas({a});
    EgyuttlakokParams p;
    p.HaztartasID = h;
    p.UgyfelID = a;
    p.JoinType = 3;
    const EgyuttlakokService s(conn);
    QList<EgyuttlakTag> t = s.Tagok(p);
    ASSERT_EQ(azonositok(t), QList<int>{a});
    tag(h, b);
    // The row with the later date is inserted first, so date and key disagree about which is the
    // latest. The refresh takes the higher key, 45001, even though its date is older and its join
    // type is not the one asked for.
    jovSor(b, 1, at(2024, 1, 1), 10);
    jovSor(b, 6, at(2023, 1, 1), 45001, {}, {}, {}, 0);
    t = s.Frissites(p, t);
    ASSERT_EQ(azonositok(t), (QList<int>{a, b}));
    EXPECT_EQ(t[1].Jovedelem, Currency::fromInt(45001)); // the latest row by key
    EXPECT_TRUE(t[1].kell); // households count everybody
    // Refreshing again finds b in the list already and adds nobody.
    EXPECT_EQ(azonositok(s.Frissites(p, t)), (QList<int>{a, b}));
}

TEST_P(EgyuttlakokDbTest, FamilyRefreshAddsOnlyMembersLivingWithTheFamily)
{
    const int a = ugyfel(str("Alma Anna"));
    const int b = ugyfel(str("Bodza Béla"));
    const int c = ugyfel(str("Cékla Cili"));
    const int cs = csalad({{a, true}});
    EgyuttlakokParams p;
    p.HaztartasID = cs;
    p.UgyfelID = a;
    p.Csalad = true;
    p.JoinType = 1;
    const EgyuttlakokService s(conn);
    // The starting list is read while a is the only member, so b and c are newcomers to the
    // refresh.
    QList<EgyuttlakTag> t = s.Tagok(p);
    csaladTag(cs, b, false);
    csaladTag(cs, c, true);
    jovSor(c, 1, at(2024, 1, 1), 5, {}, {}, {}, 0);
    // Only c is added, because b was entered as not living with the family.
    t = s.Frissites(p, t);
    ASSERT_EQ(azonositok(t), (QList<int>{a, c}));
    EXPECT_FALSE(t[1].kell); // the latest row's flag in family mode
}

KALVORA_DB_TEST_SUITE(EgyuttlakokDbTest);
