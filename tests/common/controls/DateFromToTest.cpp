// The date-range control: a month of the current year, dates without time, the change signal.

#include "common/controls/DateFromTo.h"

#include <QDateEdit>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(DateFromTo, SetMonthCoversTheWholeMonthOnce)
{
    TDateFromTo range;
    QSignalSpy changes(&range, &TDateFromTo::Change);
    const int year = QDate::currentDate().year();
    struct Case {
        int month;
        QDate start, end;
    } cases[] = {
        {1, QDate(year, 1, 1), QDate(year, 1, 31)},
        {2, QDate(year, 2, 1), QDate(year, 3, 1).addDays(-1)},
        {12, QDate(year, 12, 1), QDate(year, 12, 31)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.month);
        changes.clear();
        range.SetMonth(c.month);
        EXPECT_EQ(range.GetStartDate(), c.start);
        EXPECT_EQ(range.GetEndDate(), c.end);
        EXPECT_EQ(changes.count(), 1);
    }
    // Months outside 1-12 change nothing.
    for (int month : {0, 13, -1}) {
        changes.clear();
        range.SetMonth(month);
        EXPECT_EQ(range.GetStartDate(), QDate(year, 12, 1));
        EXPECT_EQ(changes.count(), 0);
    }
    // A typed date fires the change too.
    range.dtpEnd->setDate(QDate(year, 12, 30));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(range.lblSeparator->text(), QStringLiteral(" - "));
}
