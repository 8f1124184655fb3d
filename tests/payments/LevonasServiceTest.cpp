// The rules of a deduction without windows: its period against the grant's dates, the target
// rules, the amount or the percentage; on both engines the refusal of a row holding both, and
// the split rows of the grant's items after a deduction is added: unpaid months rebuilt, a paid
// month and a month held by a run left as they are.

#include "payments/model/deductions/LevonasService.h"
#include "payments/model/runs/PugyRun.h"
#include "common/model/base/SessionToken.h"
#include "platform/core/Currency.h"
#include "tests/payments/PugyTestDb.h"

#include <gtest/gtest.h>

using namespace LevonasService;

namespace {

// Runs LevonasService's rule functions over tables of cases, then checks what the database itself
// makes of deduction rows. The plain tests open no connection: each case holds its input beside
// the expected answer, and an empty text stands for "accepted". The table tests take their grant,
// titles and clients from the fixture, insert deductions with levonas() and read the split rows
// back with no service call in between. There the order counts: items must exist, and be claimed
// or recorded, before the deduction is inserted.
QDate nap(int y, int m, int d)
{
    return QDate(y, m, d);
}

} // namespace

TEST(LevonasIdoszakTest, TheFirstFailingCheckGivesItsMessage)
{
    // Both dates fall mid-month on purpose. A start on 1 March passes against a grant of 14 March,
    // and 25 August passes against a termination on 20 August, so the checks compare months and
    // not days.
    const QDate megallapitas = nap(2025, 3, 14);
    const QDate megszunes = nap(2025, 8, 20);
    struct Case {
        const char *nev;
        // An invalid QDate, written {} in the table, means no termination or no end.
        QDate megszunes, kezdete, vege;
        QString hiba;
    };
    const Case cases[] = {
        // An open-ended grant.
        {"start in the grant's month before its day", {}, nap(2025, 3, 1), {}, {}},
        {"start the month before the grant", {}, nap(2025, 2, 28), {}, KezdeteKorabbi},
        {"no end: every end check passes", {}, nap(2025, 4, 1), {}, {}},
        {"end in the grant's month", {}, nap(2025, 3, 1), nap(2025, 3, 1), {}},
        {"end before the grant's month", {}, nap(2025, 3, 1), nap(2025, 2, 1), VegeKorabbi},
        // A grant terminated on 2025-08-20.
        {"end in the termination month", megszunes, nap(2025, 6, 1), nap(2025, 8, 1), {}},
        {"end the month after", megszunes, nap(2025, 6, 1), nap(2025, 9, 1), VegeKesobbi},
        {"start the month after", megszunes, nap(2025, 9, 1), {}, KezdeteKesobbi},
        {"start in the termination month after its day", megszunes, nap(2025, 8, 25), {}, {}},
        {"start in the termination month", megszunes, nap(2025, 8, 1), nap(2025, 8, 1), {}},
        {"end before the start", megszunes, nap(2025, 6, 1), nap(2025, 5, 1), VegeKezdeteElott},
        {"end in the start's month", megszunes, nap(2025, 6, 15), nap(2025, 6, 1), {}},
        // Several fail: the first in order wins.
        {"start before the grant and end after the termination", megszunes, nap(2025, 1, 1), nap(2025, 12, 1),
         KezdeteKorabbi},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nev);
        // The four dates are filled by position: grant, termination, start, end. Swapping two of
        // them still compiles.
        EXPECT_EQ(IdoszakHiba({megallapitas, c.megszunes, c.kezdete, c.vege}), c.hiba);
    }
}

TEST(LevonasCelTest, TargetsAreRequiredAndOpenByTheFlagAndWhatIsSet)
{
    const QVariant semmi;
    const QVariant jogi(7), ugyfel(9);
    struct Case {
        bool utal;
        QVariant jogi, ugyfel;
        bool kotelezo, jogiNyitott, ugyfelNyitott;
    };
    // With the flag off nothing is open or required. With it on and no target set, both fields are
    // open and one is required; setting either target lifts the requirement and keeps the client
    // field closed. The legal person's field stays open while it holds a value, even beside a
    // client.
    const Case cases[] = {
        {false, semmi, semmi, false, false, false},
        {true, semmi, semmi, true, true, true},
        {true, jogi, semmi, false, true, false},
        {true, semmi, ugyfel, false, false, false},
        {true, jogi, ugyfel, false, true, false},
        {false, jogi, semmi, false, false, false},
    };
    for (const Case &c : cases) {
        // A null QVariant prints as 0, so a trace of "1 0 9" is the case with the flag on and only
        // the client set.
        SCOPED_TRACE(::testing::Message() << c.utal << " " << c.jogi.toInt() << " " << c.ugyfel.toInt());
        EXPECT_EQ(CelKotelezo(c.utal, c.jogi, c.ugyfel), c.kotelezo);
        EXPECT_EQ(JogiSzemelyNyitott(c.utal, c.jogi, c.ugyfel), c.jogiNyitott);
        EXPECT_EQ(UgyfelNyitott(c.utal, c.jogi, c.ugyfel), c.ugyfelNyitott);
    }
}

TEST(LevonasMertekTest, OneOfTheAmountAndThePercentageIsStored)
{
    const QVariant semmi;
    const auto penz = [](qint64 f) { return QVariant::fromValue(Currency::fromInt(f)); };
    struct Case {
        QVariant osszeg, szazalek;
        QVariant osszegUtana, szazalekUtana;
        bool hiba;
    };
    // Zero counts as not filled in. Amount 0 with 12 percent ends as a null amount and 12 percent,
    // while two nulls end as amount 0 and a null percentage, so an accepted pair leaves exactly
    // one value set. A refused pair keeps both values as they were.
    const Case cases[] = {
        {penz(0), QVariant(0.0), penz(0), semmi, false}, // a new deduction left as it came
        {penz(5000), QVariant(0.0), penz(5000), semmi, false},
        {penz(0), QVariant(12.0), semmi, QVariant(12.0), false},
        {semmi, QVariant(12.0), semmi, QVariant(12.0), false},
        {semmi, semmi, penz(0), semmi, false},
        {penz(5000), QVariant(12.0), penz(5000), QVariant(12.0), true},
    };
    for (const Case &c : cases) {
        // OsszegVagySzazalek rewrites both arguments in place, so it gets copies and the const
        // case stays intact for the comparison.
        QVariant osszeg = c.osszeg, szazalek = c.szazalek;
        const QString hiba = OsszegVagySzazalek(osszeg, szazalek);
        EXPECT_EQ(!hiba.isEmpty(), c.hiba);
        // Nullness is compared before the value, because reading a Currency out of a null QVariant
        // yields a default one and would hide the difference between null and zero.
        EXPECT_EQ(osszeg.isNull(), c.osszegUtana.isNull());
        if (!c.osszegUtana.isNull()) {
            EXPECT_EQ(osszeg.value<Currency>(), c.osszegUtana.value<Currency>());
        }
        EXPECT_EQ(szazalek.isNull(), c.szazalekUtana.isNull());
        if (!c.szazalekUtana.isNull()) {
            EXPECT_DOUBLE_EQ(szazalek.toDouble(), c.szazalekUtana.toDouble());
        }
    }
    QVariant o = penz(1), sz = QVariant(2.0);
    EXPECT_EQ(OsszegVagySzazalek(o, sz),
              QStringLiteral("A(z) \"Mértéke, Mértéke (%)\" mezők közül csak egyet lehet kitölteni!"));
    EXPECT_TRUE(Szam(QStringLiteral("12,5")));
    EXPECT_TRUE(Szam(QString()));
    EXPECT_FALSE(Szam(QStringLiteral("öt")));
}

TEST(LevonasSzinTest, GrantsAreColouredByTheirPaymentState)
{
    // "E" gives black whatever the first flag says. Under "R" the first flag gives red even when
    // the second is set too, the second alone gives green, and neither gives dark blue. An empty
    // state gives dark blue even with both flags set.
    EXPECT_EQ(FelvetelSzin(true, false, QStringLiteral("R")), Rgb(255, 0, 0));
    EXPECT_EQ(FelvetelSzin(true, true, QStringLiteral("R")), Rgb(255, 0, 0));
    EXPECT_EQ(FelvetelSzin(true, false, QStringLiteral("E")), Rgb(0, 0, 0));
    EXPECT_EQ(FelvetelSzin(false, false, QStringLiteral("E")), Rgb(0, 0, 0));
    EXPECT_EQ(FelvetelSzin(false, true, QStringLiteral("R")), Rgb(0, 128, 0));
    EXPECT_EQ(FelvetelSzin(false, false, QStringLiteral("R")), Rgb(0, 0, 128));
    EXPECT_EQ(FelvetelSzin(true, true, QString()), Rgb(0, 0, 128));
}

class LevonasTablesTest : public PugyDbTest {
protected:
    LevonasTablesTest()
        : PugyDbTest(QStringLiteral("levonas"))
    {
    }
};

TEST_P(LevonasTablesTest, ADeductionHoldsAnAmountOrAPercentageNotBoth)
{
    // Starts from a valid row: 10 percent and no amount.
    const int l = levonas(m_felv, {m_lakber, QDate(2025, 1, 1), {}, 10, {}, {}, {}, {}});
    // attempt() hands back the SQL error, so a valid error means the statement was refused. Here
    // the amount would join the 10 percent still in the row.
    EXPECT_TRUE(attempt(QStringLiteral("UPDATE PugyLevonas SET Osszeg = ? WHERE LevonasID = ?"), {money(100), l})
                    .isValid());
    // Changing from a percentage to an amount takes one statement that sets both columns; setting
    // the amount first is what was refused just above.
    EXPECT_FALSE(attempt(QStringLiteral("UPDATE PugyLevonas SET Osszeg = ?, Szazalek = NULL WHERE LevonasID = ?"),
                         {money(100), l})
                     .isValid());
    // The table looks at null, not at zero: amount 0 beside 5 percent is refused, although
    // OsszegVagySzazalek reads the same 0 as empty. The amount therefore has to be turned to null
    // before the row is stored.
    const QSqlError both = attempt(
        QStringLiteral("INSERT INTO PugyLevonas (FelvetelID, LevonasJogcimID, LevonasKezdete, Osszeg, Szazalek) "
                       "VALUES (?, ?, ?, ?, 5)"),
        {m_felv, m_tartas, when(2025, 1, 1), money(0)});
    EXPECT_TRUE(both.isValid());
    EXPECT_TRUE(both.text().contains(QStringLiteral("PugyLevonas_OsszegVagySzazalek"), Qt::CaseInsensitive))
        << both.text().toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM PugyLevonas")).toInt(), 1);
}

TEST_P(LevonasTablesTest, AnAddedDeductionReachesTheUnpaidMonthsOnly)
{
    const int user = add("AdmUser", "UserID", "FelhNev, Jelszo, TeljesNev, CsoportID, Ervenyesseg",
                         "'u1', 'x', 'Ügyintéző', 2, ?", {when(2030, 1, 1)});
    const int szept = tetel(QDate(2025, 9, 1), 50000);
    const int okt = tetel(QDate(2025, 10, 1), 50000);
    const int nov = tetel(QDate(2025, 11, 1), 50000);
    // A second grant lets one October be held by a run while the first grant's October stays free.
    const int masik = felvetel(m_nagy);
    const int oktFoglalt = tetel(masik, QDate(2025, 10, 1), Currency::fromInt(40000));
    // September paid by a recorded run; the other grant's October held by a run in progress.
    const qint64 fizetett = 11 * SessionToken::WindowFactor + 1;
    const qint64 futo = 12 * SessionToken::WindowFactor + 1;
    // These are assertions, not expectations: without the claim and the recording the later
    // comparisons would prove nothing. The recording must follow the claim and use the same run
    // id.
    ASSERT_EQ(PugyRun::PugyRunClaim(conn, fizetett, user, {sor(szept, PugyBontas::UgyfelnekJogcim)}).sajat.size(), 1);
    ASSERT_EQ(PugyRun::PugyInsertTranzakcio(conn, user, QStringLiteral("OTP fiók"), fizetett,
                                            QStringLiteral("2025.09.05"), 0, 15, QStringLiteral("napló")),
              0);
    ASSERT_EQ(PugyRun::PugyRunClaim(conn, futo, user, {sor(oktFoglalt, PugyBontas::UgyfelnekJogcim)}).sajat.size(), 1);
    // The keys are kept as well as the texts, since rows deleted and written again with equal
    // amounts would look the same but carry new keys.
    const QList<int> szeptSorok = kulcsok(szept);

    levonas(m_felv, {m_lakber, QDate(2025, 10, 1), {}, 12, {}, m_vizmu, {}, {}});
    levonas(masik, {m_lakber, QDate(2025, 10, 1), {}, 12, {}, m_vizmu, {}, {}});
    // 12 percent of 50000 is 6000, which leaves 44000; the two rows still add up to the item.
    EXPECT_EQ(sorok(okt), (QStringList{"L 6000", "U 44000"}));
    EXPECT_EQ(sorok(nov), (QStringList{"L 6000", "U 44000"}));
    EXPECT_EQ(sorok(szept), (QStringList{"U 50000"}));
    EXPECT_EQ(kulcsok(szept), szeptSorok);
    // A rebuild would have split this item into 4800 and 35200, so the single row of 40000 shows
    // that the held item was not touched.
    EXPECT_EQ(sorok(oktFoglalt), (QStringList{"U 40000"}));
}

// TEST_P bodies run only for an instantiated suite, so the table tests above depend on this line.
KALVORA_DB_TEST_SUITE(LevonasTablesTest);
