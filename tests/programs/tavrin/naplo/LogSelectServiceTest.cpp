// The change logs' rules without a database: the opening period, the month menu, the to-date
// rule and the statement kind of the exports.

#include "registry/model/log/LogSelectService.h"

#include <gtest/gtest.h>

// Calls the period, month, to-date and export functions with fixed arguments, so neither the clock
// nor a database decides a result. Today is passed in: up to the 9th the period is the whole
// previous month, from the 10th the whole current one. The second test covers the helpers that
// need no such day.
TEST(LogSelectService, ThePeriodOpensOnTheCurrentMonthFromTheTenth)
{
    struct Case {
        QDate today, tol, ig;
    };
    // The 9th and 10th of June sit on either side of the switch. 9 January must step back into
    // December 2025, and 1 March 2024 must end on 29 February.
    for (const Case &c : {Case{QDate(2026, 6, 9), QDate(2026, 5, 1), QDate(2026, 5, 31)},
                          Case{QDate(2026, 6, 10), QDate(2026, 6, 1), QDate(2026, 6, 30)},
                          Case{QDate(2026, 4, 5), QDate(2026, 3, 1), QDate(2026, 3, 31)},
                          Case{QDate(2026, 1, 9), QDate(2025, 12, 1), QDate(2025, 12, 31)},
                          Case{QDate(2024, 3, 1), QDate(2024, 2, 1), QDate(2024, 2, 29)}}) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(KezdoIdoszak(c.today), (LogIdoszak{c.tol, c.ig}));
    }
}

TEST(LogSelectService, MonthsToDatesAndExportKinds)
{
    EXPECT_EQ(HonapIdoszak(2026, 2), (LogIdoszak{QDate(2026, 2, 1), QDate(2026, 2, 28)}));
    EXPECT_EQ(HonapIdoszak(2026, 12), (LogIdoszak{QDate(2026, 12, 1), QDate(2026, 12, 31)}));
    const QStringList honapok = HonapNevek();
    ASSERT_EQ(honapok.size(), 12);
    EXPECT_EQ(honapok.first(), QStringLiteral("január"));
    EXPECT_EQ(honapok.at(1), QStringLiteral("február"));
    EXPECT_EQ(honapok.last(), QStringLiteral("december"));

    // The from-date comes first and the result is the later of the two: 1 May against 10 May gives
    // 10 May, while 11 May stays.
    EXPECT_EQ(IgazitottIg(QDate(2026, 5, 10), QDate(2026, 5, 1)), QDate(2026, 5, 10));
    EXPECT_EQ(IgazitottIg(QDate(2026, 5, 10), QDate(2026, 5, 10)), QDate(2026, 5, 10));
    EXPECT_EQ(IgazitottIg(QDate(2026, 5, 10), QDate(2026, 5, 11)), QDate(2026, 5, 11));

    // Operation 0 gets the same kind as 3.
    for (const auto &[muvelet, kind] : {std::pair{1, 0}, std::pair{2, 3}, std::pair{3, 4}, std::pair{0, 4}})
        EXPECT_EQ(SQLExportKind(muvelet), kind) << muvelet;

    // An empty table name falls back to the second argument; a table name that is set wins over
    // it.
    LogBeallitas nevtelen = KapjakLogBeallitas();
    nevtelen.tableName.clear();
    EXPECT_EQ(ExportTableName(nevtelen, QStringLiteral("egyszerulog")), QStringLiteral("egyszerulog"));
    EXPECT_EQ(ExportTableName(AlszamLogBeallitas(), QStringLiteral("Fejlettlog")), QStringLiteral("IktAlszamNaplo"));
}
