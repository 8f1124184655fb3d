// The date-range control: layout, the month menu, the null state, dates without time, the
// events with their senders.

#include "common/ui/controls/DateFromTo.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

// SetMonth changes both dates but must raise the common event once, not once per date.
TEST(DateFromTo, SetMonthCoversTheWholeMonthOnce)
{
    TDateFromTo range;
    QSignalSpy changes(&range, &TDateFromTo::OnDateChange);
    // A new range places SetMonth in the clock's year, so the expected dates are built from it.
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
        // The dates are still those of December, the last valid case, so the refused months have
        // left them alone.
        EXPECT_EQ(range.GetStartDate(), QDate(year, 12, 1));
        EXPECT_EQ(changes.count(), 0);
    }
    // A typed date fires the change too.
    range.dtpEnd->setDate(QDate(year, 12, 30));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(range.lblSeparator->text(), QStringLiteral(" - "));
}

namespace {

// Finds a menu item by its exact text, or gives nullptr when there is none. The searched texts are
// the Hungarian captions, so renaming a menu item breaks the tests that look it up.
QAction *menuItem(TDateFromTo &range, const QString &text)
{
    for (QAction *a : range.MonthMenu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

} // namespace

// Checks the layout arithmetic: one pixel lies between neighbouring parts, and the two pickers
// share what the label and the button leave.
TEST(DateFromTo, LayoutFollowsTheWidthTheLabelAndTheButton)
{
    TDateFromTo range;
    range.show(); // a resize lays the parts out
    EXPECT_EQ(range.minimumWidth(), 132);
    // Minimum and maximum height both equal the picker's, so the control can't be stretched
    // vertically.
    EXPECT_EQ(range.minimumHeight(), range.dtpStart->height());
    EXPECT_EQ(range.maximumHeight(), range.dtpStart->height());
    // The label and button widths are fixed by hand, so the expected numbers don't depend on the
    // font or the style.
    range.lblSeparator->setFixedWidth(14);
    range.MonthBtn->setFixedWidth(20);
    range.resize(240, range.height());
    struct Case {
        bool button;
        int start, end;
    } cases[] = {{true, 101, 102}, {false, 112, 112}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        // No resize follows, so switching the button has to lay the parts out again by itself.
        // With it, 240 - 14 - 20 - 3 gaps leaves 203, split into 101 and 102; without it, 240 - 14
        // - 2 gaps leaves 224, or 112 each.
        range.SetMonthButtonVisible(c.button);
        EXPECT_EQ(range.GetMonthButtonVisible(), c.button);
        EXPECT_EQ(range.dtpStart->x(), 0);
        EXPECT_EQ(range.dtpStart->width(), c.start);
        EXPECT_EQ(range.lblSeparator->x(), c.start + 1);
        EXPECT_EQ(range.dtpEnd->x(), c.start + 1 + 14 + 1);
        EXPECT_EQ(range.dtpEnd->width(), c.end);
        if (c.button) {
            EXPECT_EQ(range.MonthBtn->x(), range.dtpEnd->x() + c.end + 1);
        }
    }
    // The example of width 201, label 12 and button 17.
    range.SetMonthButtonVisible(true);
    range.lblSeparator->setFixedWidth(12);
    range.MonthBtn->setFixedWidth(17);
    range.resize(201, range.height());
    // 201 - 12 - 17 - 3 gaps leaves 169, an odd number: the start picker gets 84 and the end
    // picker the extra pixel.
    EXPECT_EQ(range.dtpStart->width(), 84);
    EXPECT_EQ(range.dtpEnd->width(), 85);
    // Starting one pixel lower and being one pixel shorter, the button ends level with the
    // pickers.
    EXPECT_EQ(range.MonthBtn->y(), 1);
    EXPECT_EQ(range.MonthBtn->height(), range.dtpStart->height() - 1);
}

TEST(DateFromTo, MenuItemsInTheirOrder)
{
    TDateFromTo range;
    QStringList texts;
    for (QAction *a : range.MonthMenu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(
        texts,
        (QStringList{"január", "február", "március", "április", "május", "június", "július", "augusztus", "szeptember",
                     "október", "november", "december", "-", "Mai nap", "Aktuális év", "-", "Törlés"}));
    // The months are the first twelve actions and carry their number as data, so the action at
    // index 0 holds 1.
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(range.MonthMenu->actions().at(month - 1)->data().toInt(), month);

    // "Törlés" shows only while the range may be empty; hiding it leaves a null state.
    EXPECT_FALSE(range.CanIsNull());
    EXPECT_FALSE(range.NullMenuItem->isVisible());
    range.SetCanIsNull(true);
    EXPECT_TRUE(range.NullMenuItem->isVisible());
    EXPECT_TRUE(range.NullMenuItem->isEnabled());
    // Triggered while still allowed, so the range is already null when the permission is taken
    // away again.
    range.NullMenuItem->trigger();
    range.SetCanIsNull(false);
    EXPECT_FALSE(range.NullMenuItem->isVisible());
    EXPECT_FALSE(range.NullMenuItem->isEnabled());
    EXPECT_TRUE(range.IsNull());
}

// The month items work in the year of the start date held, unlike a fixed current year: from 14
// September 2028 "február" gives 1 to 29 February 2028, and from 7 July 2023 it ends on the 28th.
TEST(DateFromTo, MonthItemsTakeTheStartDatesYear)
{
    TDateFromTo range;
    QSignalSpy changes(&range, &TDateFromTo::OnDateChange);
    QSignalSpy starts(&range, &TDateFromTo::OnStartDateChange);
    QSignalSpy ends(&range, &TDateFromTo::OnEndDateChange);
    struct Case {
        QDate held;
        const char *item;
        QDate start, end;
    } cases[] = {
        {QDate(2028, 9, 14), "június", QDate(2028, 6, 1), QDate(2028, 6, 30)},
        {QDate(2028, 9, 14), "február", QDate(2028, 2, 1), QDate(2028, 2, 29)},
        {QDate(2024, 1, 1), "február", QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {QDate(2023, 7, 7), "február", QDate(2023, 2, 1), QDate(2023, 2, 28)},
        {QDate(2023, 7, 7), "december", QDate(2023, 12, 1), QDate(2023, 12, 31)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        range.SetStartDate(c.held);
        // Has to follow the date, because setting a date can end the null state, as SetEndDate
        // does in the null-state test. The dates are kept, so the item still finds its year.
        range.SetIsNull(true);
        // Drops whatever the setup raised, so the count below belongs to the menu item alone.
        changes.clear();
        QAction *item = menuItem(range, QString::fromUtf8(c.item));
        ASSERT_TRUE(item);
        item->trigger();
        EXPECT_EQ(range.GetStartDate(), c.start);
        EXPECT_EQ(range.GetEndDate(), c.end);
        EXPECT_FALSE(range.IsNull());
        ASSERT_EQ(changes.count(), 1);
        EXPECT_EQ(changes.first().first().value<QObject *>(), item) << "the item is the sender";
    }
    // Covers all the cases together: neither the setter calls nor the menu items raise the events
    // of the single pickers.
    EXPECT_EQ(starts.count(), 0);
    EXPECT_EQ(ends.count(), 0);
}

// Compares the ways of setting the range by code or by menu: which dates they give and whether
// they raise the common event.
TEST(DateFromTo, QuickChoicesAndYears)
{
    TDateFromTo range;
    QSignalSpy changes(&range, &TDateFromTo::OnDateChange);
    const QDate today = QDate::currentDate();
    range.SetStartDate(QDate(2020, 5, 5));
    range.SetEndDate(QDate(2020, 5, 6));
    EXPECT_EQ(changes.count(), 0) << "the setters raise nothing";

    // Years outside 1800-9999 and months outside 1-12 change nothing and raise nothing.
    for (int year : {1799, 10000, 0})
        range.SetYear(year);
    for (int month : {0, 13})
        range.SetMonth(month);
    EXPECT_EQ(range.GetStartDate(), QDate(2020, 5, 5));
    EXPECT_EQ(range.GetEndDate(), QDate(2020, 5, 6));
    EXPECT_EQ(changes.count(), 0);

    // The lowest accepted year, right beside the refused 1799.
    range.SetYear(1800);
    EXPECT_EQ(range.GetStartDate(), QDate(1800, 1, 1));
    EXPECT_EQ(range.GetEndDate(), QDate(1800, 12, 31));
    ASSERT_EQ(changes.count(), 1);
    // takeFirst also empties the spy, so the next count starts from zero. The null sender marks a
    // change that came from a call and not from a picker or a month item.
    EXPECT_EQ(changes.takeFirst().first().value<QObject *>(), nullptr);

    // "Aktuális év": the clock's year, with no sender.
    range.SetIsNull(true);
    menuItem(range, QStringLiteral("Aktuális év"))->trigger();
    EXPECT_EQ(range.GetStartDate(), QDate(today.year(), 1, 1));
    EXPECT_EQ(range.GetEndDate(), QDate(today.year(), 12, 31));
    EXPECT_FALSE(range.IsNull());
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.takeFirst().first().value<QObject *>(), nullptr);

    // "Mai nap": out of the null state, both dates today, no event.
    range.SetIsNull(true);
    menuItem(range, QStringLiteral("Mai nap"))->trigger();
    EXPECT_FALSE(range.IsNull());
    EXPECT_TRUE(range.dtpStart->isEnabled());
    EXPECT_EQ(range.GetStartDate(), today);
    EXPECT_EQ(range.GetEndDate(), today);
    // Unlike "Aktuális év", this choice stays silent, so a listener of OnDateChange isn't told
    // about it.
    EXPECT_EQ(changes.count(), 0);

    // Dates only.
    range.SetStartDate(QDateTime(QDate(2026, 4, 3), QTime(13, 45)));
    EXPECT_EQ(range.GetStartDate(), QDate(2026, 4, 3));
    range.SetEndDate(QDateTime(QDate(2026, 4, 9), QTime(23, 59)));
    EXPECT_EQ(range.GetEndDate(), QDate(2026, 4, 9));

    // Day and month are written without leading zeros, and each point is followed by a space.
    EXPECT_EQ(TDateFromTo::DateToSQLStr(QDate(2031, 1, 9)), QStringLiteral("2031. 1. 9"));
    EXPECT_EQ(TDateFromTo::DateToSQLStr(QDate(2007, 11, 5)), QStringLiteral("2007. 11. 5"));
}

// One change raises two events, and listeners may depend on the order: the changed picker's own
// event first, then the common one, both with that picker as the sender.
TEST(DateFromTo, UserChangesRaiseThePickersEventThenTheRangesWithThePicker)
{
    TDateFromTo range;
    QStringList order;
    QList<QObject *> senders;
    // All three handlers write into the same two lists, so the position in them shows the order
    // across the signals.
    QObject::connect(&range, &TDateFromTo::OnStartDateChange, [&](QObject *s) {
        order << QStringLiteral("start");
        senders << s;
    });
    QObject::connect(&range, &TDateFromTo::OnEndDateChange, [&](QObject *s) {
        order << QStringLiteral("end");
        senders << s;
    });
    QObject::connect(&range, &TDateFromTo::OnDateChange, [&](QObject *s) {
        order << QStringLiteral("date");
        senders << s;
    });
    // Setting the picker itself counts as a user's change, whereas SetEndDate on the range would
    // raise nothing.
    range.dtpEnd->setDate(QDate(2030, 3, 3));
    EXPECT_EQ(order, (QStringList{"end", "date"}));
    EXPECT_EQ(senders, (QList<QObject *>{range.dtpEnd, range.dtpEnd}));
    order.clear();
    senders.clear();
    range.dtpStart->setDate(QDate(2030, 3, 1));
    EXPECT_EQ(order, (QStringList{"start", "date"}));
    EXPECT_EQ(senders, (QList<QObject *>{range.dtpStart, range.dtpStart}));
}

TEST(DateFromTo, NullStateKeepsTheDatesAndEnablingIgnoresIt)
{
    TDateFromTo range;
    range.SetCanIsNull(true);
    range.SetStartDate(QDate(2025, 6, 1));
    range.SetEndDate(QDate(2025, 6, 30));
    EXPECT_EQ(range.dtpStart->text(), QStringLiteral("2025.06.01"));
    // Switches to the null state by the menu. Both pickers are then disabled and show a mask
    // instead of a date.
    range.NullMenuItem->trigger();
    EXPECT_TRUE(range.IsNull());
    for (QDateEdit *edit : {range.dtpStart, range.dtpEnd}) {
        EXPECT_FALSE(edit->isEnabled());
        EXPECT_EQ(edit->text(), QStringLiteral("____.__.__"));
    }
    // The mask hides the dates but doesn't erase them, so the getters still return the whole of
    // June.
    EXPECT_EQ(range.GetStartDate(), QDate(2025, 6, 1));
    EXPECT_EQ(range.GetEndDate(), QDate(2025, 6, 30));

    range.SetEnabled(false);
    // Enabling turns on every part, the two pickers included, even though the range is still null.
    // Being enabled therefore doesn't mean that there is a date.
    range.SetEnabled(true);
    EXPECT_TRUE(range.IsNull());
    for (QWidget *part :
         std::initializer_list<QWidget *>{range.dtpStart, range.dtpEnd, range.lblSeparator, range.MonthBtn})
        EXPECT_TRUE(part->isEnabled()) << part->objectName().toStdString();
    EXPECT_EQ(range.dtpStart->text(), QStringLiteral("____.__.__")) << "the mask stays";

    // Setting just one of the dates is enough to end the null state for the whole range.
    range.SetEndDate(QDate(2025, 7, 31));
    EXPECT_FALSE(range.IsNull());
    EXPECT_EQ(range.dtpEnd->text(), QStringLiteral("2025.07.31"));

    range.SetColor(Qt::yellow);
    EXPECT_EQ(range.GetColor(), QColor(Qt::yellow));
    EXPECT_EQ(range.dtpEnd->palette().color(QPalette::Base), QColor(Qt::yellow));
}

TEST(DateFromTo, TheButtonPopsTheMenuUpAtItsTopRightCorner)
{
    QWidget host;
    host.resize(400, 100);
    auto *range = new TDateFromTo(&host);
    // Placed away from the host's corner, so a menu position worked out from the wrong origin
    // would not match.
    range->setGeometry(10, 10, 240, range->height());
    host.show();
    // click() comes back while the menu is still open, so the menu is popped up without waiting
    // for a choice.
    range->MonthBtn->click();
    ASSERT_TRUE(range->MonthMenu->isVisible());
    EXPECT_EQ(range->MonthMenu->pos(), range->MonthBtn->mapToGlobal(QPoint(range->MonthBtn->width(), 0)));
    // Closes the popup before the host goes out of scope, so it doesn't hold on to the input.
    range->MonthMenu->hide();
}
