// The list builder's functions inside SQL text agree on both engines: overlapping intervals,
// the last day of a year and the able-to-work state of a grant on a day.

#include "tests/gyvszoc/lista/ListaTestSupport.h"

// Runs the SQL functions used by the list builder's conditions directly in SELECT statements and
// compares their results with fixed values. Arguments are given both as literals and as bound
// values, since both forms have to work on either engine. The grant functions read rows that each
// case inserts first, so grants, suspensions and deductions must be in place before the call.
class ListaFunctionsTest : public ListaDbTest { };

TEST_P(ListaFunctionsTest, IsSameIntervalOverlapsClosedIntervals)
{
    struct Case {
        QDate a1, a2, b1, b2;
        int expected;
    };
    // A null date stands for an open end, on either interval.
    const QDate none;
    const Case cases[] = {
        {{2024, 1, 1}, {2024, 1, 31}, {2024, 1, 31}, {2024, 2, 28}, 1}, // touching ends
        {{2024, 1, 1}, {2024, 1, 30}, {2024, 1, 31}, {2024, 2, 28}, 0},
        {{2024, 3, 1}, {2024, 3, 31}, {2024, 1, 1}, {2024, 2, 29}, 0},
        {{2024, 6, 1}, none, {2025, 2, 1}, {2025, 2, 28}, 1}, // open end
        {{2025, 3, 1}, none, {2025, 2, 1}, {2025, 2, 28}, 0},
        {{2024, 1, 10}, {2024, 1, 20}, {2024, 1, 1}, {2024, 12, 31}, 1}, // inside
        {{2024, 1, 1}, {2024, 12, 31}, {2024, 5, 1}, none, 1},
    };
    // Both intervals include their last day: 1 to 31 January meets one that starts on 31 January,
    // while an end on 30 January misses it by a day.
    for (const Case &c : cases) {
        const QString sql = str("SELECT IsSameInterval(%1, %2, %3, %4)")
                                .arg(d().dateLiteral(c.a1), d().dateLiteral(c.a2), d().dateLiteral(c.b1),
                                     d().dateLiteral(c.b2));
        EXPECT_EQ(value(sql).toInt(), c.expected) << sql.toStdString();
    }
    // Date-time values are compared by their day.
    EXPECT_EQ(value(str("SELECT IsSameInterval(?, ?, %1, %2)")
                        .arg(d().dateLiteral(QDate(2024, 1, 31)), d().dateLiteral(QDate(2024, 2, 5))),
                    {dateTime(QDate(2024, 1, 1)), d().dateTimeToSql(QDateTime(QDate(2024, 1, 31), QTime(15, 0)))})
                  .toInt(),
              1);
}

TEST_P(ListaFunctionsTest, LastDayOfYear)
{
    // A leap day is a fair start, as it must still lead to 31 December of the same year.
    EXPECT_EQ(d().dateFromSql(value(str("SELECT LastDayOfYear(%1)").arg(d().dateLiteral(QDate(2024, 2, 29))))),
              QDate(2024, 12, 31));
    // The last day itself stays where it is, given here as a bound date-time.
    EXPECT_EQ(d().dateFromSql(value(str("SELECT LastDayOfYear(?)"), {dateTime(QDate(2025, 12, 31))})),
              QDate(2025, 12, 31));
    // A missing date stays missing instead of turning into some year's end.
    EXPECT_TRUE(value(str("SELECT LastDayOfYear(NULL)")).isNull());
}

TEST_P(ListaFunctionsTest, RSzSAllapotIsMWhileRunningAndNotSuspended)
{
    const int ugyfel = addUgyfel(str("Kiss Anna"));
    // This grant has an end and a closed suspension in June; the other has neither end, so its
    // suspension from 1 August lasts for good.
    const int fut = addGrant(ugyfel, QDate(2024, 3, 1), QDate(2024, 12, 31));
    addSzunet(fut, QDate(2024, 6, 1), QDate(2024, 6, 30));
    const int nyitott = addGrant(ugyfel, QDate(2024, 3, 1));
    addSzunet(nyitott, QDate(2024, 8, 1), QDate());
    struct Case {
        int felvetel;
        QDate nap;
        const char *expected;
    };
    // Days on each side of every change are asked. 1 and 30 June are both suspended, 31 May and 1
    // July are not, and the grant's own first and last day still give "M". The last id is larger
    // than both real ones, so it names no grant and gives "N".
    const Case cases[] = {
        {fut, {2024, 2, 29}, "N"},
        {fut, {2024, 3, 1}, "M"},
        {fut, {2024, 5, 31}, "M"},
        {fut, {2024, 6, 1}, "N"},
        {fut, {2024, 6, 30}, "N"},
        {fut, {2024, 7, 1}, "M"},
        {fut, {2024, 12, 31}, "M"},
        {fut, {2025, 1, 1}, "N"},
        {nyitott, {2024, 7, 31}, "M"},
        {nyitott, {2030, 1, 1}, "N"},
        {fut + nyitott + 100, {2024, 5, 1}, "N"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(value(str("SELECT ELLRSzSAllapot(%1, %2)").arg(c.felvetel).arg(d().dateLiteral(c.nap))).toString(),
                  str(c.expected))
            << c.felvetel << " " << c.nap.toString(Qt::ISODate).toStdString();
}

TEST_P(ListaFunctionsTest, ShortDateFormAndTheDeductionsOfAGrantAsOneText)
{
    // Month and day are padded to two digits.
    EXPECT_EQ(value(str("SELECT shortDateForm(?)"), {dateTime(QDate(2024, 2, 9))}).toString(), str("2024.02.09"));
    EXPECT_EQ(value(str("SELECT shortDateForm(%1)").arg(d().dateLiteral(QDate(1999, 12, 31)))).toString(),
              str("1999.12.31"));
    EXPECT_TRUE(value(str("SELECT shortDateForm(NULL)")).isNull());

    const int ugyfel = addUgyfel(str("Kiss Anna"));
    const int f = addGrant(ugyfel, QDate(2024, 3, 1));
    // A second grant without deductions, for which the function must return NULL and not an empty
    // text.
    const int ures = addGrant(ugyfel, QDate(2024, 3, 1));
    const int csoport = ins(str("LevonasCsoport"), {str("LevonasCsoport")}, {str("Közüzemi")}, str("LevonasCsoportID"));
    const int viz = ins(str("LevonasJogcim"), {str("LevonasCsoportID"), str("LevonasJogcim")}, {csoport, str("Víz")},
                        str("LevonasJogcimID"));
    const int gaz = ins(str("LevonasJogcim"), {str("LevonasCsoportID"), str("LevonasJogcim")},
                        {csoport, str("Gáz")}, str("LevonasJogcimID"));
    const QString sql = str("INSERT INTO PugyLevonas (FelvetelID, LevonasJogcimID, LevonasKezdete, Osszeg, Szazalek)"
                            " VALUES (?, ?, ?, ?, ?)");
    // 2 500,50 Ft rounds half away from zero; a percentage keeps its whole part.
    exec(sql, {f, viz, dateTime(QDate(2024, 3, 1)), d().currencyToSql(Currency::fromRaw(25005000)), none()});
    // A deduction has either an amount or a percentage, the other being NULL. 12.75 is cut to 12,
    // not rounded to 13.
    exec(sql, {f, gaz, dateTime(QDate(2024, 3, 1)), none(), 12.75});
    // The deductions are joined by a comma and a space, each with its own unit.
    EXPECT_EQ(value(str("SELECT LFT_lev_egybe(?)"), {f}).toString(), str("Víz 2501 FT, Gáz 12 %"));
    EXPECT_TRUE(value(str("SELECT LFT_lev_egybe(?)"), {ures}).isNull());
}

KALVORA_DB_TEST_SUITE(ListaFunctionsTest);
