/*
 * Drives the date and time pickers as a user would, through keys, mouse clicks and menu actions,
 * and compares their text, value and signals with fixed expectations. The plain pickers are tested
 * on their own value, the bound ones against a small in-memory dataset whose record is browsed,
 * edited, posted or cancelled. Control goes from the widget through the data source to the field,
 * and back to the widget when the record moves or an edit is cancelled. Tests that send keys put
 * their widgets into a Host and activate it first, since the keys and focus changes need an active
 * window.
 */
#include "ControlsTestSupport.h"

#include "common/ui/controls/DateAndTimePicker.h"
#include "common/ui/controls/DatePickers.h"
#include "platform/data/Dataset.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace controlstest;

namespace {

// The expected texts below are this value written out: Day is 2024-03-05, so the date-time reads
// 2024-03-05 10:30:15. Its hour, minute and second all differ, so swapped parts would show up.
const QDateTime Moment(Day, QTime(10, 30, 15));

// One record with a date field and a date-time field, and a second with both Null.
struct Records {
    // The fields have to exist before createDataSet builds the set from them. The second append is
    // posted with no value assigned, which leaves both fields Null, and first() puts the cursor
    // back on the filled record, where the tests expect to start.
    Records()
    {
        ds.addField(QStringLiteral("Datum"), FieldKind::Date);
        ds.addField(QStringLiteral("Ido"), FieldKind::DateTime);
        ds.createDataSet();
        ds.append();
        ds.fieldByName(QStringLiteral("Datum"))->setValue(Day);
        ds.fieldByName(QStringLiteral("Ido"))->setValue(Moment);
        ds.post();
        ds.append();
        ds.post();
        ds.first();
    }
    // Looks the field up by name on each call, so a test can ask again after moving or editing
    // without keeping a pointer.
    Field *f(const char *name) const { return ds.fieldByName(QString::fromLatin1(name)); }

    Dataset ds;
    // Takes the address of ds, so it is declared after it; members are destroyed in reverse order,
    // and the source goes before the dataset it points to. The tests declare Records before the
    // Host or the picker for the same reason: the widgets go first.
    DataSource source{&ds};
};

} // namespace

TEST(TNullableDateTimePicker, HoldsADateOrNothing)
{
    Host host;
    auto *picker = host.add(new TNullableDateTimePicker);
    host.activate();
    // Attached before the first assignment, so the count checked further down covers all the value
    // changes made from here on.
    QSignalSpy changes(picker, &TNullableDateTimePicker::changed);

    const QDate today = QDate::currentDate();
    EXPECT_FALSE(picker->IsNull());
    EXPECT_EQ(picker->Value(), QVariant(today));
    EXPECT_EQ(picker->DateStr(), today.toString(QStringLiteral("yyyy-MM-dd")));

    // 0 and Null empty it; a date fills it.
    picker->SetValue(0);
    EXPECT_TRUE(picker->IsNull());
    EXPECT_EQ(picker->text(), QStringLiteral("____.__.__"));
    EXPECT_EQ(picker->DateStr(), QStringLiteral("NULL"));
    EXPECT_TRUE(picker->Value().isNull());
    // The clear action follows the state: it is off while there is nothing to clear and comes back
    // with the next date.
    EXPECT_FALSE(picker->clearAction()->isEnabled());
    picker->SetValue(Day);
    EXPECT_EQ(picker->text(), QStringLiteral("2024.03.05"));
    EXPECT_EQ(picker->DateStr(), QStringLiteral("2024-03-05"));
    EXPECT_EQ(picker->Value(), QVariant(Day));
    EXPECT_TRUE(picker->clearAction()->isEnabled());
    picker->SetValue(QVariant());
    EXPECT_TRUE(picker->IsNull());
    picker->SetValue(QDateTime(Day, QTime(12, 0)));
    EXPECT_EQ(picker->Value(), QVariant(Day)); // the time of day stays 0

    // Assigning IsNull empties it whatever the value.
    picker->SetIsNull(false);
    EXPECT_TRUE(picker->IsNull());
    // Five assignments, each turning empty into filled or back: 0 empties, Day fills, the null
    // variant empties, the date-time fills, and SetIsNull(false) empties. One signal is expected
    // for each.
    EXPECT_EQ(changes.count(), 5);

    // Keys: a key on the empty picker starts from today; Backspace and Delete empty it;
    // Space gives today.
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_Up);
    ASSERT_FALSE(picker->IsNull());
    // Up steps whichever section is current, and the test does not choose one. Starting from today
    // the result may therefore be one day, one month or one year later.
    EXPECT_TRUE(QList<QDate>({today.addDays(1), today.addMonths(1), today.addYears(1)}).contains(picker->date()))
        << picker->text().toStdString();
    QTest::keyClick(picker, Qt::Key_Backspace);
    EXPECT_TRUE(picker->IsNull());
    QTest::keyClick(picker, Qt::Key_Space);
    EXPECT_EQ(picker->Value(), QVariant(today));
    QTest::keyClick(picker, Qt::Key_Delete);
    EXPECT_TRUE(picker->IsNull());
    // One digit is just the start of a section, so the test asks only that the picker is no longer
    // empty, not which date it holds.
    QTest::keyClick(picker, Qt::Key_2);
    EXPECT_FALSE(picker->IsNull());

    // The menu does the same.
    picker->clearAction()->trigger();
    EXPECT_TRUE(picker->IsNull());
    picker->todayAction()->trigger();
    EXPECT_EQ(picker->Value(), QVariant(today));
}

// An empty picker, plain or bound, takes a date typed in the usual forms and keeps it when it
// is left: the first key starts from today, the keys then type the year, month and day.
TEST(DatePickers, AnEmptyPickerTakesATypedDate)
{
    // The forms differ in how a section ends. In "19800512" it ends when its digits are full:
    // 1980, 05, 12. In "1980.1.5" the separator closes the one-digit month, and leaving the picker
    // closes the one-digit day.
    const std::pair<const char *, QDate> cases[] = {
        {"1980.05.12", QDate(1980, 5, 12)}, {"19800512", QDate(1980, 5, 12)}, {"1980-05-12", QDate(1980, 5, 12)},
        {"1980/5/12", QDate(1980, 5, 12)},  {"1980.1.5", QDate(1980, 1, 5)},  {"2001.12.1", QDate(2001, 12, 1)},
    };
    for (const auto &[typed, expected] : cases) {
        // Adds the typed form to the message of any failure in this round, since all the rounds
        // share the same checks.
        SCOPED_TRACE(typed);
        Records r;
        r.ds.next(); // Datum is Null
        Host host;
        auto *plain = host.add(new TNullableDateTimePicker);
        // A new plain picker holds today, so it has to be emptied by hand; the bound one becomes
        // empty through the Null field.
        plain->SetNull();
        auto *bound = host.add(new TDBDateTimePicker);
        bound->setDataSource(&r.source);
        bound->setDataField(QStringLiteral("Datum"));
        // Gives the Tab pressed in the last picker a further widget to move to, so that it really
        // loses the focus.
        host.add(new QLineEdit);
        host.activate();
        ASSERT_EQ(bound->text(), QStringLiteral("____.__.__"));
        // The casts give both pickers one common type, which the braced list needs, and the same
        // clicks and keys then run on each.
        for (QDateTimeEdit *picker : {static_cast<QDateTimeEdit *>(plain), static_cast<QDateTimeEdit *>(bound)}) {
            // Into the day section of the mask: the date is still typed from the year on.
            QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(picker->width() / 2, picker->height() / 2));
            ASSERT_TRUE(picker->hasFocus());
            QTest::keyClicks(picker, QString::fromLatin1(typed));
            // Leaving ends the typing. The values are compared after the loop, so they show what
            // the pickers kept and not a half-typed text.
            QTest::keyClick(picker, Qt::Key_Tab);
            EXPECT_FALSE(picker->hasFocus());
        }
        EXPECT_EQ(plain->Value(), QVariant(expected));
        EXPECT_EQ(plain->text(), expected.toString(QStringLiteral("yyyy.MM.dd")));
        // No edit() was called: typing into the bound picker has put the record into Edit by
        // itself. The state is asserted because the post below depends on it.
        ASSERT_EQ(r.ds.state(), DatasetState::Edit);
        r.ds.post();
        EXPECT_EQ(r.f("Datum")->asDate(), expected);
        // Read again after the post, to show that the stored date is also what the picker
        // displays.
        EXPECT_EQ(bound->text(), expected.toString(QStringLiteral("yyyy.MM.dd")));
    }
}

// Uses the same key in two dataset states, because the effect of Delete depends on whether the
// record is being edited. Typing a date starts an edit, while Delete on a browsed record must not.
TEST(TDBDateTimePicker, NullMaskDeleteWhileEditingAndToday)
{
    Records r;
    Host host;
    auto *picker = host.add(new TDBDateTimePicker);
    picker->setDataSource(&r.source);
    picker->setDataField(QStringLiteral("Datum"));
    host.activate();
    picker->setFocus();

    EXPECT_EQ(picker->text(), QStringLiteral("2024.03.05"));
    // Delete changes nothing while the record is only browsed ...
    QTest::keyClick(picker, Qt::Key_Delete);
    EXPECT_EQ(r.ds.state(), DatasetState::Browse);
    EXPECT_EQ(r.f("Datum")->asDate(), Day);
    // ... and empties the field of an edited one.
    r.ds.edit();
    QTest::keyClick(picker, Qt::Key_Delete);
    EXPECT_TRUE(r.f("Datum")->isNull());
    EXPECT_EQ(picker->text(), QStringLiteral("____.__.__"));
    // "Mai nap" gives today.
    picker->todayAction()->trigger();
    EXPECT_EQ(r.f("Datum")->asDate(), QDate::currentDate());
    // Drops the emptied field and today's date before moving on, so the next record is reached
    // from an unchanged one.
    r.ds.cancel();

    r.ds.next();
    EXPECT_EQ(picker->text(), QStringLiteral("____.__.__"));
    EXPECT_DOUBLE_EQ(picker->Version(), 1.0);
}

// Week numbers are the row headers of the popup calendar, so the setting can be on only where the
// picker has one. The Time kind has none, and there the setter leaves the setting off.
TEST(TDBDateTimePicker, WeekNumbersOnlyWithACalendarAndTheLatestDate)
{
    TDBDateTimePicker date;
    EXPECT_FALSE(date.ShowWeekNumber());
    date.SetShowWeekNumber(true);
    EXPECT_TRUE(date.ShowWeekNumber());
    EXPECT_EQ(date.calendarWidget()->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
    date.SetShowWeekNumber(false);
    EXPECT_EQ(date.calendarWidget()->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);

    TDBDateTimePicker upDown(nullptr, DBDateTimePicker::Time);
    upDown.SetShowWeekNumber(true);
    EXPECT_FALSE(upDown.ShowWeekNumber());

    Records r;
    TDBDateTimePicker bound;
    bound.setDataSource(&r.source);
    bound.setDataField(QStringLiteral("Datum"));
    bound.SetCheckMaxDate(true);
    // Switching the check on takes the date shown, 2024-03-05, as the latest one allowed.
    // Switching it off opens the range up to 9999-12-31 again.
    EXPECT_EQ(bound.maximumDate(), Day);
    bound.SetCheckMaxDate(false);
    EXPECT_EQ(bound.maximumDate(), QDate(9999, 12, 31));
}

// Builds the literal from the parts in use: date and time, one of them, or the bare word Null,
// which stands without quotes.
TEST(TDateAndTimePicker, SqlLiteralByTheUsedParts)
{
    struct Case {
        bool dateNull;
        bool timeNull;
        QString sql;
    };
    const QList<Case> cases{
        {false, false, "'2024-03-05 10:30:15'"},
        {false, true, "'2024-03-05'"},
        {true, false, "'10:30:15'"},
        {true, true, "Null"},
    };
    TDateAndTimePicker picker;
    // The value is set once for all the cases. Taking a part out of use hides it from the text but
    // keeps it: the second case drops the time, and the third still gives 10:30:15.
    picker.SetDateTime(Moment);
    for (const Case &c : cases) {
        picker.SetDateIsNull(c.dateNull);
        picker.SetTimeIsNull(c.timeNull);
        EXPECT_EQ(picker.DateTimeAsSQLString(), c.sql) << c.dateNull << c.timeNull;
    }
    // The last case left both parts out of use, which would give Null under any format, so they
    // are brought back before the formats are tried.
    picker.SetDateIsNull(false);
    picker.SetTimeIsNull(false);
    // In these formats mm is the month and nn the minute, unlike Qt's own MM and mm: the result
    // has 03 in the date and 30 in the time.
    picker.SetSQLFormat(QStringLiteral("yyyy-mm-dd hh:nn"));
    EXPECT_EQ(picker.DateTimeAsSQLString(), QStringLiteral("'2024-03-05 10:30'"));
    // A format that would put other text into SQL gives way to the default one.
    picker.SetSQLFormat(QStringLiteral("yyyy-mm-dd'; delete from AdmUser; --"));
    EXPECT_EQ(picker.DateTimeAsSQLString(), QStringLiteral("'2024-03-05 10:30:15'"));

    EXPECT_EQ(picker.DateTimeAsString(), QStringLiteral("2024.03.05 10:30:15"));
    // An empty display format falls back to the default, which includes the seconds.
    picker.SetDisplayFormat(QString());
    EXPECT_EQ(picker.DateTimeAsString(), QStringLiteral("2024.03.05 10:30:15"));
    picker.SetDisplayFormat(QStringLiteral("yyyy.mm.dd hh:nn"));
    EXPECT_EQ(picker.DateTimeAsString(), QStringLiteral("2024.03.05 10:30"));
}

TEST(TDateAndTimePicker, ValueStaysWithinMinAndMax)
{
    TDateAndTimePicker picker;
    // A new picker starts at the current moment. The clock is read again here, a little later, so
    // a few seconds of difference are accepted.
    EXPECT_LE(qAbs(picker.DateTime().secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_EQ(picker.Min(), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    EXPECT_EQ(picker.Max(), QDateTime(QDate(3000, 1, 1), QTime(0, 0)));

    picker.SetDateTime(QDateTime(QDate(3100, 1, 1), QTime(8, 0)));
    EXPECT_EQ(picker.DateTime(), picker.Max());
    picker.SetDateTime(QDateTime(QDate(1999, 12, 31), QTime(8, 0)));
    EXPECT_EQ(picker.DateTime(), picker.Min());

    picker.SetDateTime(Moment);
    picker.SetDate(QDate(2024, 12, 24));
    // Setting one part leaves the other alone: the new date keeps 10:30:15, and the new time then
    // keeps 2024-12-24.
    EXPECT_EQ(picker.DateTime(), QDateTime(QDate(2024, 12, 24), Moment.time()));
    picker.SetTime(QTime(7, 5));
    EXPECT_EQ(picker.DateTime(), QDateTime(QDate(2024, 12, 24), QTime(7, 5)));

    // A later minimum carries the value along; so does an earlier maximum.
    picker.SetMin(QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
    // The value was 2024-12-24 07:05, earlier than the new minimum, so it moves up to 2025-01-01
    // 00:00. The date part gets the same limit, so that it cannot be stepped below it.
    EXPECT_EQ(picker.DateTime(), picker.Min());
    EXPECT_EQ(picker.DatePart()->minimumDate(), QDate(2025, 1, 1));
    picker.SetMax(QDateTime(QDate(2024, 1, 1), QTime(0, 0))); // below Min: raised to it
    EXPECT_EQ(picker.Max(), picker.Min());
    // The maximum was just pulled to 2025-01-01, so it is moved to 2030 to open a range again. The
    // minimum of 2031 then ends up at 2030-01-01.
    picker.SetMax(QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
    picker.SetMin(QDateTime(QDate(2031, 1, 1), QTime(0, 0))); // above Max: lowered to it
    EXPECT_EQ(picker.Min(), picker.Max());
}

TEST(TDateAndTimePicker, PartsOutOfUseShowMasksAndComeBack)
{
    Host host;
    auto *picker = host.add(new TDateAndTimePicker);
    host.activate();
    picker->SetDateTime(Moment);
    // The spies come after SetDateTime, so its change is not in the counts below.
    QSignalSpy changes(picker, &TDateAndTimePicker::changed);
    QSignalSpy dateChanges(picker, &TDateAndTimePicker::dateChanged);
    EXPECT_EQ(picker->DatePart()->text(), QStringLiteral("2024.03.05"));
    EXPECT_EQ(picker->TimePart()->text(), QStringLiteral("10:30:15"));
    EXPECT_EQ(picker->DateNullAction()->text(), QStringLiteral("Dátumot nem használom"));
    EXPECT_EQ(picker->TimeNullAction()->text(), QStringLiteral("Időt nem használom"));

    picker->TimeNullAction()->trigger();
    EXPECT_TRUE(picker->IsTimeNull());
    EXPECT_EQ(picker->TimePart()->text(), QStringLiteral("__:__:__"));
    // The action is a switch, and its text names what the next trigger will do, not the present
    // state.
    EXPECT_EQ(picker->TimeNullAction()->text(), QStringLiteral("Időt használom"));
    picker->TimeNullAction()->trigger();
    EXPECT_EQ(picker->TimePart()->text(), QStringLiteral("10:30:15"));

    // Delete in a part takes the date out of use (the first item on that key), and back.
    picker->SetDisplayFormat(QStringLiteral("yyyy.mm.dd hh:nn"));
    picker->TimePart()->setFocus();
    QTest::keyClick(picker->TimePart(), Qt::Key_Delete);
    EXPECT_TRUE(picker->IsDateNull());
    EXPECT_FALSE(picker->IsTimeNull());
    EXPECT_EQ(picker->DatePart()->text(), QStringLiteral("____.__.__"));
    EXPECT_EQ(picker->DateNullAction()->text(), QStringLiteral("Dátumot használom"));
    QTest::keyClick(picker->TimePart(), Qt::Key_Delete);
    EXPECT_FALSE(picker->IsDateNull());
    EXPECT_EQ(picker->DatePart()->text(), QStringLiteral("2024.03.05"));
    EXPECT_EQ(picker->DateTimeAsString(), QStringLiteral("2024.03.05 10:30"));
    // Four switches were made: the time out and back by its action, the date out and back by
    // Delete. Both counts are four, so dateChanged is sent for the time part's switches too.
    EXPECT_EQ(dateChanges.count(), 4);
    EXPECT_EQ(changes.count(), 4);

    // Editing a part changes the value.
    QSignalSpy timeChanges(picker, &TDateAndTimePicker::timeChanged);
    // The section decides what Up changes. With the hour chosen 10:30:15 becomes 11:30:15, and
    // with the day chosen further down the 5th becomes the 6th while the new time stays.
    picker->TimePart()->setCurrentSection(QDateTimeEdit::HourSection);
    QTest::keyClick(picker->TimePart(), Qt::Key_Up);
    EXPECT_EQ(picker->DateTime(), QDateTime(Day, QTime(11, 30, 15)));
    EXPECT_EQ(timeChanges.count(), 1);
    picker->DatePart()->setFocus();
    picker->DatePart()->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(picker->DatePart(), Qt::Key_Up);
    EXPECT_EQ(picker->DateTime(), QDateTime(QDate(2024, 3, 6), QTime(11, 30, 15)));

    // "Mai nap" (Space) brings both parts back with the current moment.
    picker->SetDateIsNull(true);
    picker->SetTimeIsNull(true);
    QTest::keyClick(picker->DatePart(), Qt::Key_Space);
    EXPECT_FALSE(picker->IsDateNull());
    EXPECT_FALSE(picker->IsTimeNull());
    EXPECT_LE(qAbs(picker->DateTime().secsTo(QDateTime::currentDateTime())), 5);
}

TEST(TDateAndTimePicker, CheckBoxSwitchesThePartsOff)
{
    TDateAndTimePicker picker;
    // The picker is never shown in this test, so isVisible would be false in any case; isHidden
    // tells whether the box itself was hidden.
    EXPECT_TRUE(picker.CheckBoxPart()->isHidden());
    picker.SetCheckBox(true);
    EXPECT_FALSE(picker.CheckBoxPart()->isHidden());
    picker.CheckBoxPart()->click();
    EXPECT_FALSE(picker.Checked());
    EXPECT_FALSE(picker.DatePart()->isEnabled());
    EXPECT_FALSE(picker.TimePart()->isEnabled());
    // Hiding the box checks it.
    picker.SetCheckBox(false);
    // Without this the parts would stay disabled with no visible box to switch them on again.
    EXPECT_TRUE(picker.Checked());
    EXPECT_TRUE(picker.DatePart()->isEnabled());
    EXPECT_TRUE(picker.TimePart()->isEnabled());
}

TEST(TDBDateAndTimePicker, ShowsAndWritesTheField)
{
    Records r;
    // Automatic edit is turned off so that a key cannot start an edit. The parts must then stay
    // disabled until the test calls edit() itself.
    r.source.setAutoEdit(false);
    Host host;
    auto *picker = host.add(new TDBDateAndTimePicker);
    picker->setDataSource(&r.source);
    picker->setDataField(QStringLiteral("Ido"));
    host.activate();

    EXPECT_EQ(picker->DatePart()->text(), QStringLiteral("2024.03.05"));
    EXPECT_EQ(picker->TimePart()->text(), QStringLiteral("10:30:15"));
    // Browsing without automatic edit: the parts are off, keys and Delete change nothing.
    EXPECT_FALSE(picker->DatePart()->isEnabled());
    picker->TimePart()->setFocus();
    QTest::keyClick(picker->TimePart(), Qt::Key_Delete);
    EXPECT_EQ(r.f("Ido")->asDateTime(), Moment);

    r.ds.edit();
    ASSERT_TRUE(picker->TimePart()->isEnabled());
    picker->TimePart()->setFocus();
    picker->TimePart()->setCurrentSection(QDateTimeEdit::HourSection);
    QTest::keyClick(picker->TimePart(), Qt::Key_Down);
    // The field already holds the new hour, 9 instead of 10, before any post: the control writes
    // into the edited record at once.
    EXPECT_EQ(r.f("Ido")->asDateTime(), QDateTime(Day, QTime(9, 30, 15)));
    // Here Delete empties the whole field and both parts show their masks. In the unbound picker
    // the same key only takes the date out of use and brings it back.
    QTest::keyClick(picker->TimePart(), Qt::Key_Delete);
    EXPECT_TRUE(r.f("Ido")->isNull());
    EXPECT_EQ(picker->DatePart()->text(), QStringLiteral("____.__.__"));
    EXPECT_EQ(picker->TimePart()->text(), QStringLiteral("__:__:__"));
    // A key on the empty control starts from now.
    QTest::keyClick(picker->TimePart(), Qt::Key_Up);
    ASSERT_FALSE(r.f("Ido")->isNull());
    // The hour section is still current, so Up may land one hour, 3600 seconds, from now; the rest
    // of the limit allows for the running time.
    EXPECT_LE(qAbs(r.f("Ido")->asDateTime().secsTo(QDateTime::currentDateTime())), 3700);
    picker->ClearAction()->trigger();
    EXPECT_TRUE(r.f("Ido")->isNull());
    picker->FieldTodayAction()->trigger();
    EXPECT_LE(qAbs(r.f("Ido")->asDateTime().secsTo(QDateTime::currentDateTime())), 5);
    r.ds.cancel();
    // Cancelling brings back the stored moment, and the control follows without being set.
    EXPECT_EQ(picker->DateTime(), Moment);

    r.ds.next();
    EXPECT_EQ(picker->DatePart()->text(), QStringLiteral("____.__.__"));
    EXPECT_TRUE(picker->IsFieldNull());
}

TEST(TDBDateAndTimePicker, OpeningTheCalendarEditsAndOldMomentsShowAsStored)
{
    Records r;
    Host host;
    auto *picker = host.add(new TDBDateAndTimePicker);
    picker->setDataSource(&r.source);
    picker->setDataField(QStringLiteral("Ido"));
    host.activate();

    // A moment before 2000 is shown as it is, not moved to a default minimum.
    const QDateTime old(QDate(1987, 6, 1), QTime(8, 0));
    // The old moment is written through the dataset and not through the control, so the checks
    // that follow concern only how it is displayed.
    r.ds.edit();
    r.f("Ido")->setValue(old);
    r.ds.post();
    EXPECT_EQ(picker->DateTime(), old);
    EXPECT_EQ(picker->DatePart()->text(), QStringLiteral("1987.06.01"));

    ASSERT_EQ(r.ds.state(), DatasetState::Browse);
    QDateTimeEdit *date = picker->DatePart();
    // The point five pixels from the right edge is on the drop-down button. Opening the calendar
    // is enough to put the record into Edit, before a date is chosen.
    QTest::mouseClick(date, Qt::LeftButton, Qt::NoModifier, QPoint(date->width() - 5, date->height() / 2));
    EXPECT_EQ(r.ds.state(), DatasetState::Edit);
    // The popup is a window of its own and would stay open over the rest of the test. It is hidden
    // only if the click really showed it.
    if (QWidget *popup = date->calendarWidget()->window(); popup->isVisible())
        popup->hide();
    r.ds.cancel();

    // The latest date: the one shown while on, the earlier limit after.
    const QDateTime max = picker->Max();
    picker->SetCheckMaxDate(true);
    // The limit becomes the date shown, 1987-06-01. Switching the check off restores the maximum
    // saved above, and the value is the same after both steps.
    EXPECT_EQ(picker->Max().date(), old.date());
    picker->SetCheckMaxDate(false);
    EXPECT_EQ(picker->Max(), max);
    EXPECT_EQ(picker->DateTime(), old);
}
