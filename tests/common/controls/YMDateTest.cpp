/*
 * Tests a year and month chooser, first alone and then bound to a date field. The chosen year and
 * month always stand for a full date, and two switches decide whether its day is the first, the
 * last or the one kept from before. Keys, the month menu and the null check box are used as a user
 * would use them, and the resulting date, the order of the signals and the field are checked.
 * Dates before the minimum are tolerated while the focus stays inside the control and corrected
 * when it leaves.
 */
#include "ControlsTestSupport.h"

#include "common/ui/controls/DBYMDate.h"
#include "common/ui/controls/YMDate.h"
#include "platform/data/Dataset.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using namespace controlstest;

// Each case sets the switches, then a full date, then the year and month, and reads the date they
// give together. A second object then checks the defaults and how the two switches affect each
// other.
TEST(TYMDate, DatesOfTheChosenMonth)
{
    struct Case {
        bool firstDay;
        bool lastDay;
        QDate set;
        int year;
        int month;
        QDate current;
    };
    // The two February rows differ only in the year: 2024 is a leap year and ends on the 29th,
    // 2023 on the 28th.
    const QList<Case> cases{
        {true, false, QDate(2024, 3, 17), 2024, 3, QDate(2024, 3, 1)},
        {false, true, QDate(2024, 2, 10), 2024, 2, QDate(2024, 2, 29)},
        {false, true, QDate(2023, 2, 10), 2023, 2, QDate(2023, 2, 28)},
        {false, false, QDate(2024, 3, 17), 2024, 3, QDate(2024, 3, 17)},
        // The day kept from January, in a month that lacks it: the month's last day.
        {false, false, QDate(2024, 1, 31), 2024, 4, QDate(2024, 4, 30)},
    };
    for (const Case &c : cases) {
        TYMDate ym;
        // The first-day switch is on by default, so the rows that keep the day have to turn it off
        // explicitly.
        ym.SetCanFirstDay(c.firstDay);
        ym.SetCanLastDay(c.lastDay);
        ym.SetCurrentDate(c.set);
        ym.SetYear(c.year);
        ym.SetMonth(c.month);
        EXPECT_EQ(ym.CurrentDate(), c.current) << c.set.toString().toStdString();
        EXPECT_EQ(ym.FirstDayDate(), QDate(c.year, c.month, 1));
        // The month's length comes from the expected date, so February 2024 gives 29 and April 30.
        EXPECT_EQ(ym.LastDayDate(), QDate(c.year, c.month, c.current.daysInMonth()));
    }

    TYMDate ym;
    const QDate today = QDate::currentDate();
    EXPECT_EQ(ym.Year(), today.year());
    EXPECT_EQ(ym.Month(), today.month());
    EXPECT_EQ(ym.Day(), 1);
    EXPECT_TRUE(ym.CanFirstDay());
    EXPECT_FALSE(ym.CanLastDay());
    ym.SetCurrentDate(QDate(2024, 3, 9));
    EXPECT_EQ(ym.DateText(), QStringLiteral("2024. 3."));
    EXPECT_EQ(ym.Days(), 31);
    // One switch on turns the other off; off leaves the other alone.
    ym.SetCanLastDay(true);
    EXPECT_FALSE(ym.CanFirstDay());
    ym.SetCanLastDay(false);
    EXPECT_FALSE(ym.CanFirstDay());
    ym.SetCanFirstDay(true);
    EXPECT_TRUE(ym.CanFirstDay());
    EXPECT_FALSE(ym.CanLastDay());
}

TEST(TYMDate, SpinsMenuAndEvents)
{
    Host host;
    auto *ym = host.add(new TYMDate);
    host.activate();
    // The date is set before the signals are connected, so the list of events starts with the
    // user's first key.
    ym->SetCurrentDate(QDate(2024, 3, 9));
    QStringList events;
    QObject::connect(ym, &TYMDate::yearChanged, [&] { events << QStringLiteral("year"); });
    QObject::connect(ym, &TYMDate::monthChanged, [&] { events << QStringLiteral("month"); });
    QObject::connect(ym, &TYMDate::changed, [&] { events << QStringLiteral("change"); });

    ym->m_seYear->setFocus();
    QTest::keyClick(ym->m_seYear, Qt::Key_Up);
    EXPECT_EQ(ym->Year(), 2025);
    QTest::keyClick(ym->m_seMonth, Qt::Key_Down);
    EXPECT_EQ(ym->Month(), 2);
    // The signal for the part comes before the general one, so a handler of either kind can rely
    // on that order.
    EXPECT_EQ(events, QStringList({"year", "change", "month", "change"}));

    // The month menu: the long names, the chosen month checked, and "Aktuális dátum".
    EXPECT_EQ(ym->m_sbtnMonth->text(), QStringLiteral("..."));
    EXPECT_EQ(ym->m_sbtnMonth->toolTip(), QStringLiteral("Hónap"));
    ASSERT_EQ(ym->MonthActions().size(), 12);
    EXPECT_EQ(ym->MonthActions().at(0)->text(), QStringLiteral("január"));
    EXPECT_EQ(ym->MonthActions().at(11)->text(), QStringLiteral("december"));
    EXPECT_EQ(ym->CurrentDateAction()->text(), QStringLiteral("Aktuális dátum"));
    // The check mark is brought up to date when the menu is about to open. Sending that signal by
    // hand tests it without opening a popup. The list starts at 0 for January, so February is at
    // 1.
    Q_EMIT ym->m_pumMonth->aboutToShow();
    EXPECT_TRUE(ym->MonthActions().at(1)->isChecked());
    events.clear();
    ym->MonthActions().at(8)->trigger();
    EXPECT_EQ(ym->Month(), 9);
    EXPECT_EQ(events, QStringList({"month", "change"}));
    ym->CurrentDateAction()->trigger();
    EXPECT_EQ(ym->Year(), QDate::currentDate().year());
    EXPECT_EQ(ym->Month(), QDate::currentDate().month());
    // The action takes today's own day, although the first-day switch is still on and had made the
    // day of a new control 1.
    EXPECT_EQ(ym->Day(), QDate::currentDate().day());
    // Only the last event is compared: whether the year or the month also changes depends on the
    // day the test runs.
    EXPECT_EQ(events.last(), QStringLiteral("change"));

    // Read-only: the spins refuse keys and the button opens no menu.
    ym->SetReadOnly(true);
    EXPECT_TRUE(ym->GetReadOnly());
    const int year = ym->Year();
    QTest::keyClick(ym->m_seYear, Qt::Key_Up);
    EXPECT_EQ(ym->Year(), year);
    ym->m_sbtnMonth->click();
    EXPECT_FALSE(ym->m_pumMonth->isVisible());
    ym->SetReadOnly(false);
    EXPECT_FALSE(ym->GetReadOnly());

    // The null check box switches the spins and the button.
    ym->SetNullCtrlVisible(true);
    EXPECT_TRUE(ym->NullCtrlVisible());
    ym->m_cbNull->click();
    // A checked box means that there is a date, so the click that unchecks it disables the inputs.
    EXPECT_FALSE(ym->NullCtrlChecked());
    EXPECT_FALSE(ym->m_seYear->isEnabled());
    EXPECT_FALSE(ym->m_sbtnMonth->isEnabled());
    ym->m_cbNull->click();
    EXPECT_TRUE(ym->m_seMonth->isEnabled());
}

TEST(TYMDate, LeavingWithADateBeforeTheMinimum)
{
    Host host;
    auto *ym = host.add(new TYMDate);
    auto *other = host.add(new QLineEdit);
    host.activate();
    ym->SetMinDate(QDate(2000, 6, 1));
    // A date set from code may lie before the minimum and is kept as given. Only moving the focus
    // out of the whole control, to the other widget, replaces it with 2000-06-01.
    ym->SetCurrentDate(QDate(1999, 8, 1));
    ym->m_seYear->setFocus();
    ym->m_seMonth->setFocus(); // inside the control: not left
    EXPECT_EQ(ym->CurrentDate(), QDate(1999, 8, 1));
    other->setFocus();
    EXPECT_EQ(ym->CurrentDate(), QDate(2000, 6, 1));
}

namespace {

// Holds one record dated 2023-07-15 and one with a Null date, with the cursor left on the first.
// The day is in mid-month, so a write of the month's first day can be told from the stored value.
// The source points to ds and is therefore declared after it.
struct DateRecords {
    DateRecords()
    {
        ds.addField(QStringLiteral("Honap"), FieldKind::Date);
        ds.createDataSet();
        ds.append();
        ds.fieldByName(QStringLiteral("Honap"))->setValue(QDate(2023, 7, 15));
        ds.post();
        ds.append();
        ds.post();
        ds.first();
    }
    Field *f() const { return ds.fieldByName(QStringLiteral("Honap")); }
    Dataset ds;
    DataSource source{&ds};
};

} // namespace

TEST(TDBYMDate, ShowsAndWritesTheField)
{
    DateRecords r;
    Host host;
    auto *ym = host.add(new TDBYMDate);
    auto *other = host.add(new QLineEdit);
    // With no field to write to the control refuses input; binding it to a writable field lifts
    // this.
    EXPECT_TRUE(ym->GetReadOnly()); // unbound
    EXPECT_DOUBLE_EQ(ym->Version(), 1.2);
    EXPECT_EQ(ym->MinDate(), QDate(1753, 1, 1));
    ym->SetNullCtrlVisible(true);
    ym->setDataSource(&r.source);
    ym->setDataField(QStringLiteral("Honap"));
    host.activate();

    EXPECT_EQ(ym->Year(), 2023);
    EXPECT_EQ(ym->Month(), 7);
    EXPECT_TRUE(ym->NullCtrlChecked());
    EXPECT_FALSE(ym->GetReadOnly());

    // A Null field shows today with the box unchecked.
    r.ds.next();
    EXPECT_EQ(ym->Year(), QDate::currentDate().year());
    EXPECT_EQ(ym->Month(), QDate::currentDate().month());
    EXPECT_FALSE(ym->NullCtrlChecked());
    r.ds.first();

    // The user's change edits the record and writes the first day of the month.
    ym->m_seMonth->setFocus();
    QTest::keyClick(ym->m_seMonth, Qt::Key_Up);
    EXPECT_EQ(r.ds.state(), DatasetState::Edit);
    // The stored 15th of July becomes the 1st of August, since the first-day switch is on by
    // default.
    EXPECT_EQ(r.f()->asDate(), QDate(2023, 8, 1));
    // Unchecking the box empties the field; checking it writes the month again.
    ym->m_cbNull->click();
    EXPECT_TRUE(r.f()->isNull());
    ym->m_cbNull->click();
    EXPECT_EQ(r.f()->asDate(), QDate(2023, 8, 1));

    // A year before 1753 is not written; leaving the control sets 1753-01-01.
    ym->m_seYear->setFocus();
    ym->m_seYear->selectAll();
    // The selected year is replaced digit by digit, and 1, 17, 170 and 1700 are all before 1753,
    // so none of these steps may reach the field.
    QTest::keyClicks(ym->m_seYear, QStringLiteral("1700"));
    EXPECT_EQ(r.f()->asDate(), QDate(2023, 8, 1));
    other->setFocus();
    EXPECT_EQ(ym->CurrentDate(), QDate(1753, 1, 1));
    EXPECT_EQ(r.f()->asDate(), QDate(1753, 1, 1));

    ym->Clear();
    EXPECT_TRUE(r.f()->isNull());
    // None of the changes was posted, so cancelling brings back the stored 2023-07-15.
    r.ds.cancel();
    EXPECT_EQ(ym->Year(), 2023);
}

TEST(TDBYMDate, AReadOnlyFieldShowsItsValue)
{
    DateRecords r;
    // Made read-only before the control is bound, so that binding has to take over both the value
    // and the refusal of input.
    r.f()->setReadOnly(true);
    TDBYMDate ym;
    ym.setDataSource(&r.source);
    ym.setDataField(QStringLiteral("Honap"));
    EXPECT_TRUE(ym.GetReadOnly());
    EXPECT_EQ(ym.Year(), 2023);
    EXPECT_EQ(ym.Month(), 7);
}
