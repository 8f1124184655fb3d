/*
 * Edits a start and an end date as one range, with a menu of quick choices for a month, today, the
 * current year or no range at all. A change in a picker raises its own signal and then
 * OnDateChange. Code that writes the dates blocks the pickers' signals first; the month and year
 * choices then raise OnDateChange once themselves. The empty state, m_bIsNull, is shown by masking
 * and disabling both pickers.
 */
#include "common/ui/controls/DateFromTo.h"
#include "common/model/lib/CommFunc.h"

#include "ui_DateFromTo.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

namespace {

const QString NullMask = QStringLiteral("____.__.__");

} // namespace

TDateFromToPicker::TDateFromToPicker(QWidget *parent)
    : QDateEdit(parent)
{
}

void TDateFromToPicker::SetMasked(bool on)
{
    // Must be set before the redraw, which reads the flag through textFromDateTime.
    m_masked = on;
    // The same format again redraws the text.
    setDisplayFormat(displayFormat());
}

QString TDateFromToPicker::textFromDateTime(const QDateTime &dateTime) const
{
    // Only the text is replaced; date() still returns the date held beneath the mask.
    return m_masked ? NullMask : QDateEdit::textFromDateTime(dateTime);
}

TDateFromTo::TDateFromTo(QWidget *parent)
    : QWidget(parent)
{
    Ui::TDateFromTo ui;
    ui.setupUi(this);
    dtpStart = ui.dtpStart;
    dtpEnd = ui.dtpEnd;
    MonthBtn = ui.MonthBtn;
    lblSeparator = ui.lblSeparator;

    const int height = dtpStart->sizeHint().height();
    for (QDateEdit *edit : {dtpStart, dtpEnd}) {
        edit->setDate(QDate::currentDate());
        edit->setFixedHeight(height);
    }
    connect(dtpStart, &QDateEdit::dateChanged, this, &TDateFromTo::SDateTimePickerChange);
    connect(dtpEnd, &QDateEdit::dateChanged, this, &TDateFromTo::EDateTimePickerChange);
    // One pixel below the pickers' top.
    MonthBtn->setFixedHeight(height - 1);
    connect(MonthBtn, &QToolButton::clicked, this, &TDateFromTo::MonthBtnClick);

    MonthMenu = new QMenu(this);
    MonthMenu->setObjectName(QStringLiteral("MonthMenu"));
    AddMonthMenu();
    AddYearMenu();
    // The menu is also the control's own: a right click opens it.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { MonthMenu->popup(mapToGlobal(pos)); });

    setMinimumSize(132, height);
    setMaximumHeight(height);
    // Needs the menu built above, because it looks up the clearing item there.
    SetCanIsNull(m_bCanIsNull);
    RefreshControl();
}

QSize TDateFromTo::sizeHint() const
{
    return {200, dtpStart->height()};
}

void TDateFromTo::AddMonthMenu()
{
    const QLocale hu(QLocale::Hungarian, QLocale::Hungary);
    for (int month = 1; month <= 12; ++month) {
        QAction *item = MonthMenu->addAction(hu.monthName(month, QLocale::LongFormat));
        // The number travels with the item, as its text is only a Hungarian month name;
        // MonthMenuItemClick reads it back.
        item->setData(month);
        connect(item, &QAction::triggered, this, [this, item] { MonthMenuItemClick(item); });
    }
}

void TDateFromTo::AddYearMenu()
{
    // A menu has no second column here: a bar sets the quick choices apart.
    MonthMenu->addSeparator();
    QAction *today = MonthMenu->addAction(QStringLiteral("Mai nap"));
    today->setObjectName(QStringLiteral("TodayMenuItem"));
    connect(today, &QAction::triggered, this, &TDateFromTo::TodayMenuItemClick);
    QAction *year = MonthMenu->addAction(QStringLiteral("Aktuális év"));
    year->setObjectName(QStringLiteral("YearMenuItem"));
    connect(year, &QAction::triggered, this, &TDateFromTo::YearMenuItemClick);
    MonthMenu->addSeparator();
    NullMenuItem = MonthMenu->addAction(QStringLiteral("Törlés"));
    // SetCanIsNull finds the item by this name and does nothing to the menu if the name differs.
    NullMenuItem->setObjectName(QStringLiteral("NullMenuItem"));
    connect(NullMenuItem, &QAction::triggered, this, &TDateFromTo::NullMenuItemClick);
}

void TDateFromTo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    RefreshControl();
}

void TDateFromTo::RefreshControl()
{
    // The pickers share what the label and the button leave (the button's room only while it
    // shows), the end picker taking the odd pixel: stretches of their widths split it so.
    const int labelWidth = lblSeparator->width();
    const int available = GetMonthButtonVisible() ? width() - labelWidth - MonthBtn->width() - 3
                                                  : width() - labelWidth - 2;
    // The cast and the indexes rely on the form's box layout holding the start picker at 0 and the
    // end picker at 2. Width 200 with a label of 10 and a visible button of 20 leaves 167, split
    // 83 and 84. The floor of 1 keeps both stretches positive in a very narrow control.
    auto *parts = static_cast<QBoxLayout *>(layout());
    parts->setStretch(0, std::max(1, available / 2));
    parts->setStretch(2, std::max(1, available - available / 2));
    parts->activate();
}

QColor TDateFromTo::GetColor() const
{
    return dtpStart->palette().color(QPalette::Base);
}

void TDateFromTo::SetColor(const QColor &color)
{
    for (QDateEdit *edit : {dtpStart, dtpEnd}) {
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, color);
        edit->setPalette(p);
    }
}

void TDateFromTo::SetEnabled(bool on)
{
    setEnabled(on);
    for (QWidget *part : std::initializer_list<QWidget *>{dtpStart, dtpEnd, lblSeparator, MonthBtn})
        part->setEnabled(on);
}

QDate TDateFromTo::GetStartDate() const
{
    return dtpStart->date();
}

QDate TDateFromTo::GetEndDate() const
{
    return dtpEnd->date();
}

void TDateFromTo::SetStartDate(const QDate &date)
{
    {
        // Blocked so that a date set from code raises no change event.
        const QSignalBlocker block(dtpStart);
        dtpStart->setDate(date);
    }
    SetIsNull(false);
}

void TDateFromTo::SetEndDate(const QDate &date)
{
    {
        const QSignalBlocker block(dtpEnd);
        dtpEnd->setDate(date);
    }
    SetIsNull(false);
}

bool TDateFromTo::GetMonthButtonVisible() const
{
    // isHidden tells whether the button itself was hidden. isVisible would also be false until the
    // window is shown, and the constructor's RefreshControl would then ignore the button's room.
    return !MonthBtn->isHidden();
}

void TDateFromTo::SetMonthButtonVisible(bool on)
{
    MonthBtn->setVisible(on);
    RefreshControl();
}

void TDateFromTo::SetIsNull(bool on)
{
    // The dates stay untouched, so turning this off shows the earlier ones again. The blocker
    // keeps the redraw from raising change events.
    m_bIsNull = on;
    for (TDateFromToPicker *edit : {dtpStart, dtpEnd}) {
        const QSignalBlocker block(edit);
        edit->setEnabled(!on);
        edit->SetMasked(on);
    }
}

void TDateFromTo::SetCanIsNull(bool on)
{
    m_bCanIsNull = on;
    if (QAction *item = MonthMenu->findChild<QAction *>(QStringLiteral("NullMenuItem"))) {
        item->setEnabled(on);
        item->setVisible(on);
    }
}

void TDateFromTo::setRange(const QDate &start, const QDate &end)
{
    // Both stay blocked until both dates are in, so no listener sees a new start with an old end.
    // Raising an event is left to the caller.
    const QSignalBlocker a(dtpStart);
    const QSignalBlocker b(dtpEnd);
    dtpStart->setDate(start);
    dtpEnd->setDate(end);
}

void TDateFromTo::SetMonth(int month)
{
    if (month < 1 || month > 12)
        return;
    const QDate first(QDate::currentDate().year(), month, 1);
    // One month on and one day back copes with month lengths and leap years: month 2 in 2024 goes
    // to 1 March and back to 29 February.
    setRange(first, first.addMonths(1).addDays(-1));
    SetIsNull(false);
    Q_EMIT OnDateChange(nullptr);
}

void TDateFromTo::SetYear(int year)
{
    // Years outside 1800 to 9999 are ignored, leaving dates, state and listeners alone.
    if (year < 1800 || year > 9999)
        return;
    setRange(QDate(year, 1, 1), QDate(year, 12, 31));
    SetIsNull(false);
    Q_EMIT OnDateChange(nullptr);
}

QString TDateFromTo::DateToSQLStr(const QDate &date)
{
    return dottedDateText(date);
}

void TDateFromTo::MonthBtnClick()
{
    MonthMenu->popup(MonthBtn->mapToGlobal(QPoint(MonthBtn->width(), 0)));
}

void TDateFromTo::MonthMenuItemClick(QAction *item)
{
    // The year comes from the start picker, not from today as in SetMonth. With a start of 15
    // November 2022, item 2 gives 1 to 28 February 2022, even if the mask hides that start.
    const QDate first(dtpStart->date().year(), item->data().toInt(), 1);
    setRange(first, first.addMonths(1).addDays(-1));
    SetIsNull(false);
    Q_EMIT OnDateChange(item);
}

void TDateFromTo::YearMenuItemClick()
{
    SetYear(QDate::currentDate().year());
}

void TDateFromTo::TodayMenuItemClick()
{
    SetIsNull(false);
    setRange(QDate::currentDate(), QDate::currentDate());
}

void TDateFromTo::NullMenuItemClick()
{
    SetIsNull(true);
}

void TDateFromTo::SDateTimePickerChange()
{
    // The specific signal goes out before the general one, both with the picker as sender.
    Q_EMIT OnStartDateChange(dtpStart);
    Q_EMIT OnDateChange(dtpStart);
}

void TDateFromTo::EDateTimePickerChange()
{
    Q_EMIT OnEndDateChange(dtpEnd);
    Q_EMIT OnDateChange(dtpEnd);
}
