/*
 * Sets the two date filter panels, first by calls and then through their parts as a user would,
 * and reads back the SQL condition, its readable caption and the label after each step. The
 * direction and the date or time parts in use together decide the condition; with nothing chosen
 * it is empty and a cover hides the picker. A shared counter tells which steps raise the change
 * event and checks that the panel is its sender. Clearing must stay silent, so the count is taken
 * before it and compared after.
 */
#include "ControlsTestSupport.h"

#include "common/ui/controls/DateFilterPanel.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QTest>

using namespace controlstest;

namespace {

// Counts the change events of a panel and checks their sender.
struct ChangeCounter {
    // The handler keeps a pointer to this counter, so the counter must stay where it is for as
    // long as the panel can raise events.
    explicit ChangeCounter(TDateFilterPanelBase *panel)
    {
        panel->SetOnChange([this, panel](QObject *Sender) {
            ++count;
            EXPECT_EQ(Sender, panel);
        });
    }
    int count = 0;
};

} // namespace

// Goes through the whole cycle of the short panel: empty, each of the three directions, cleared,
// and a refused direction.
TEST(TDateFilterPanelShort, FilterByDirection)
{
    TDateFilterPanelShort panel;
    panel.setObjectName(QStringLiteral("dfpDatum"));
    EXPECT_EQ(panel.size(), QSize(100, 37));
    EXPECT_EQ(panel.LabelPart()->text(), QStringLiteral("KRDátum"));
    EXPECT_TRUE(panel.FilterString().isEmpty());
    EXPECT_TRUE(panel.FilterCaption().isEmpty());
    // isHidden reads the part's own flag, so it tells something even though the panel is never
    // shown; isVisible would be false for every part here.
    EXPECT_FALSE(panel.CoverPart()->isHidden());
    EXPECT_TRUE(panel.PickerPart()->isHidden());
    EXPECT_EQ(panel.CoverPart()->text(), QStringLiteral("Mind"));

    panel.setJoLabelText(QStringLiteral("Születési dátum"));
    ChangeCounter changes(&panel);
    struct Case {
        QChar irany;
        QString filter;
        QString caption;
        QString label;
    };
    // The direction gives the operator in the condition, the word after the date in the caption
    // and the sign after the label. The condition starts with a space and names no column, so '<'
    // on 5 March 2024 gives " < '2024-03-05'".
    const QList<Case> cases{
        {'<', " < '2024-03-05'", "2024. 03. 05. előtt", "Születési dátum <"},
        {'=', " = '2024-03-05'", "2024. 03. 05.", "Születési dátum ="},
        {'>', " > '2024-03-05'", "2024. 03. 05. után", "Születési dátum >"},
    };
    for (const Case &c : cases) {
        panel.SetDatum(c.irany, Day);
        EXPECT_EQ(panel.FilterString(), c.filter);
        EXPECT_EQ(panel.FilterCaption(), c.caption);
        EXPECT_EQ(panel.LabelPart()->text(), c.label);
        EXPECT_TRUE(panel.CoverPart()->isHidden());
        EXPECT_FALSE(panel.PickerPart()->isHidden());
    }
    // Only a lower bound, which leaves room for a SetDatum call that raises more than one event.
    EXPECT_GE(changes.count, 3);

    // Clearing raises no event and shows the caption again.
    const int before = changes.count;
    panel.Clear();
    EXPECT_EQ(changes.count, before);
    EXPECT_EQ(panel.LabelPart()->text(), QStringLiteral("Születési dátum"));
    EXPECT_TRUE(panel.FilterString().isEmpty());
    EXPECT_TRUE(panel.FilterCaption().isEmpty());
    EXPECT_FALSE(panel.CoverPart()->isHidden());
    EXPECT_TRUE(panel.PickerPart()->isHidden());

    // An unknown direction is refused; the panel is enabled and keeps its operator.
    panel.SetDatum('>', Day);
    // Disabled on purpose, so the check after the exception shows that the refused call has
    // enabled the panel.
    panel.setEnabled(false);
    try {
        panel.SetDatum('x', QDate(2020, 1, 1));
        ADD_FAILURE() << "no error";
    } catch (const EDateFilterError &e) {
        // The message starts with the object name given at the top of the test, which tells
        // several panels in one window apart.
        EXPECT_EQ(e.message(), QStringLiteral("dfpDatum/SetDate: A megadott irány hibás."));
    }
    EXPECT_TRUE(panel.isEnabled());
    // The date is kept along with the operator: 2020-01-01 from the refused call has not got into
    // the condition.
    EXPECT_EQ(panel.FilterString(), QStringLiteral(" > '2024-03-05'"));
}

TEST(TDateFilterPanelShort, TheUserChoosesOperatorAndDate)
{
    Host host;
    auto *panel = host.add(new TDateFilterPanelShort);
    host.activate();
    // Attached after the window is shown, so only the changes that follow are counted.
    ChangeCounter changes(panel);

    panel->OperatorPart()->setFocus();
    // One step down from the first entry, which sets no condition, to index 1, the "before"
    // operator.
    QTest::keyClick(panel->OperatorPart(), Qt::Key_Down);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(panel->OperatorIndex(), 1);
    EXPECT_FALSE(panel->PickerPart()->isHidden());
    EXPECT_EQ(panel->LabelPart()->text(), QStringLiteral("Dátum <"));

    panel->PickerPart()->setFocus();
    panel->PickerPart()->setDate(Day);
    // Up changes the current section, so the day is selected first: 2024-03-05 becomes 2024-03-06.
    // The count is then 3: the operator, the date set above and this key.
    panel->PickerPart()->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(panel->PickerPart(), Qt::Key_Up);
    EXPECT_EQ(changes.count, 3);
    EXPECT_EQ(panel->FilterString(), QStringLiteral(" < '2024-03-06'"));
    EXPECT_EQ(panel->FilterCaption(), QStringLiteral("2024. 03. 06. előtt"));

    // Typing into the date never reaches the condition as text: only the picker's value does.
    QTest::keyClicks(panel->PickerPart(), QStringLiteral("'x"));
    EXPECT_EQ(panel->FilterString(), QStringLiteral(" < '2024-03-06'"));
}

// Checks that the date and time can be left out separately, and how that changes the literal.
TEST(TDateTimeFilterPanelsort, FilterByDirectionAndUsedParts)
{
    TDateTimeFilterPanelsort panel;
    EXPECT_EQ(panel.height(), 37);
    EXPECT_EQ(panel.minimumWidth(), 166);
    EXPECT_EQ(panel.maximumWidth(), 300);
    EXPECT_TRUE(panel.LabelPart()->text().isEmpty());
    EXPECT_EQ(panel.DisplayFormat(), QStringLiteral("yyyy.mm.dd hh:nn:ss"));
    EXPECT_EQ(panel.SQLFormat(), QStringLiteral("yyyy-mm-dd hh:nn:ss"));
    EXPECT_TRUE(panel.FilterString().isEmpty());

    // As the list window sets it up.
    panel.SetLabel(QStringLiteral("Iktatva"));
    panel.SetDisplayFormat(QStringLiteral("yyyy.mm.dd hh:nn"));
    panel.SetSQLFormat(QStringLiteral("yyyy-mm-dd hh:nn"));
    // Gives the picker a time with seconds. SetDatum replaces only the date, so 10:30:45 stays in
    // the picker while the literal, formatted to minutes, shows 10:30.
    panel.PickerPart()->SetDateTime(QDateTime(QDate(2020, 1, 1), QTime(10, 30, 45)));
    ChangeCounter changes(&panel);

    struct Case {
        QChar irany;
        QString filter;
        QString caption;
        QString label;
    };
    const QList<Case> cases{
        {'<', " < '2024-03-05 10:30'", "2024.03.05 10:30 előtt", "Iktatva- dátumban és időben előtti"},
        {'=', " = '2024-03-05 10:30'", "2024.03.05 10:30 időben", "Iktatva- napon és időben"},
        {'>', " > '2024-03-05 10:30'", "2024.03.05 10:30 után", "Iktatva- dátumban és időben után"},
    };
    for (const Case &c : cases) {
        panel.SetDatum(c.irany, Day);
        EXPECT_EQ(panel.PickerPart()->DateTime(), QDateTime(Day, QTime(10, 30, 45))); // the time stays
        EXPECT_EQ(panel.FilterString(), c.filter);
        EXPECT_EQ(panel.FilterCaption(), c.caption);
        EXPECT_EQ(panel.LabelPart()->text(), c.label);
    }
    EXPECT_GE(changes.count, 3);

    // The parts in use decide the literal.
    panel.SetIsTimeNull(true);
    EXPECT_FALSE(panel.IsNull());
    EXPECT_EQ(panel.FilterString(), QStringLiteral(" > '2024-03-05'"));
    // With both parts off there is nothing to compare with, so the condition becomes the word Null
    // without an operator.
    panel.SetIsDateNull(true);
    EXPECT_TRUE(panel.IsNull());
    EXPECT_EQ(panel.FilterString(), QStringLiteral(" Null "));
    EXPECT_EQ(panel.FilterCaption(), QStringLiteral("Üres"));
    // With only the time on, the literal is the time alone, with its seconds, although the SQL
    // format set above ends at the minutes.
    panel.SetIsTimeNull(false);
    EXPECT_TRUE(panel.IsDateNull());
    EXPECT_EQ(panel.FilterString(), QStringLiteral(" > '10:30:45'"));

    // Clearing shows the caption again and raises no event.
    const int before = changes.count;
    panel.Clear();
    EXPECT_EQ(changes.count, before);
    EXPECT_EQ(panel.LabelPart()->text(), QStringLiteral("Iktatva"));
    EXPECT_TRUE(panel.FilterString().isEmpty());
    EXPECT_TRUE(panel.FilterCaption().isEmpty());
    EXPECT_TRUE(panel.PickerPart()->isHidden());
}

TEST(TDateTimeFilterPanelsort, PickerChangesRaiseTheEvent)
{
    Host host;
    auto *panel = host.add(new TDateTimeFilterPanelsort);
    host.activate();
    // Done before the counter is attached, so this setup isn't counted.
    panel->SetDatum('=', Day);
    ChangeCounter changes(panel);
    panel->PickerPart()->DateNullAction()->trigger();
    EXPECT_EQ(changes.count, 1);
    // Brings the date back after the null action and sets it to the current day, with one event
    // for both.
    panel->PickerPart()->TodayAction()->trigger();
    EXPECT_EQ(changes.count, 2);
    EXPECT_EQ(panel->Date(), QDate::currentDate());
}
