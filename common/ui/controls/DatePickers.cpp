/*
 * Switches the calendar extras of a data-bound date field and runs a date edit that can be empty.
 * Emptiness is a flag kept in step with the lowest date of the range, which Qt draws as the mask.
 * Dates set by code go in silently through setShown and the setter reports the change itself;
 * dates the user picks or steps to arrive through dateTimeChanged and Change. The changed signal
 * goes out after the flag and the clear action are up to date.
 */
#include "common/ui/controls/DatePickers.h"

#include "common/model/controls/ControlsSupport.h"

#include <QAction>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

using controls_detail::pickerNullDateTime;

namespace {

const QDateTime maxPickerDateTime(QDate(9999, 12, 31), QTime(23, 59, 59));

} // namespace

// ---------------------------------------------------------------------------
// TDBDateTimePicker

TDBDateTimePicker::TDBDateTimePicker(QWidget *parent, Kind kind)
    : DBDateTimePicker(parent, kind)
{
    if (calendarPopup())
        calendarWidget()->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
}

void TDBDateTimePicker::SetShowWeekNumber(bool bShow)
{
    m_showWeekNumber = bShow && calendarPopup();
    if (calendarPopup())
        calendarWidget()->setVerticalHeaderFormat(m_showWeekNumber ? QCalendarWidget::ISOWeekNumbers
                                                                   : QCalendarWidget::NoVerticalHeader);
}

void TDBDateTimePicker::SetCheckMaxDate(bool bCheck)
{
    m_checkMaxDate = bCheck;
    // The limit is taken once, at this call: a later change of the shown date does not move it.
    setMaximumDateTime(bCheck ? shownDateTime() : maxPickerDateTime);
}

// ---------------------------------------------------------------------------
// TNullableDateTimePicker

TNullableDateTimePicker::TNullableDateTimePicker(QWidget *parent)
    : QDateTimeEdit(parent)
{
    // The lower limit doubles as the empty value: QDateTimeEdit shows the special text only while
    // it stands at its minimum, so another minimum would lose the mask.
    setDateTimeRange(pickerNullDateTime(), QDateTime(QDate(9999, 12, 31), QTime(0, 0)));
    setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    setCalendarPopup(true);
    setSpecialValueText(EmptyMask());

    m_menu = new QMenu(this);
    m_clear = m_menu->addAction(QStringLiteral("Törlés"));
    m_clear->setShortcut(QKeySequence(Qt::Key_Delete));
    m_today = m_menu->addAction(QStringLiteral("Mai nap"));
    m_today->setShortcut(QKeySequence(Qt::Key_Space));
    connect(m_clear, &QAction::triggered, this, [this] { SetNull(); });
    connect(m_today, &QAction::triggered, this, [this] { SetToday(); });

    connect(this, &QDateTimeEdit::dateTimeChanged, this, &TNullableDateTimePicker::onDateTimeChanged);
    // Silent, so building the picker neither runs Change nor emits changed; it starts with today,
    // not empty.
    setShown(QDateTime(QDate::currentDate(), QTime(0, 0)));
}

void TNullableDateTimePicker::setShown(const QDateTime &value)
{
    ++m_silent;
    setDateTime(value);
    --m_silent;
}

void TNullableDateTimePicker::onDateTimeChanged(const QDateTime &)
{
    if (m_silent == 0)
        Change();
}

void TNullableDateTimePicker::Change()
{
    // Stepping down to the lower limit counts as emptying, since that date is the empty value.
    m_isNull = dateTime() == pickerNullDateTime();
    m_clear->setEnabled(!m_isNull);
    Q_EMIT changed();
}

void TNullableDateTimePicker::SetIsNull(bool)
{
    SetNull();
}

QVariant TNullableDateTimePicker::Value() const
{
    return m_isNull ? QVariant() : QVariant(date());
}

void TNullableDateTimePicker::SetValue(const QVariant &Value)
{
    QDate d;
    if (Value.isValid() && !Value.isNull()) {
        switch (Value.typeId()) {
        case QMetaType::QDate: d = Value.toDate(); break;
        case QMetaType::QDateTime: d = Value.toDateTime().date(); break;
        default: break; // 0 and other values empty the picker
        }
    }
    // The lower limit cannot be told from the empty value, so it and anything earlier empty the
    // picker too.
    if (!d.isValid() || d <= pickerNullDateTime().date()) {
        SetNull();
        return;
    }
    setShown(QDateTime(d, QTime(0, 0)));
    // setShown keeps onDateTimeChanged quiet, so the change is reported here, even when the same
    // date is set again.
    Change();
}

QString TNullableDateTimePicker::DateStr() const
{
    return m_isNull ? QStringLiteral("NULL") : date().toString(QStringLiteral("yyyy-MM-dd"));
}

void TNullableDateTimePicker::SetNull()
{
    // Only the step from a date to empty is reported; emptying an empty picker emits nothing.
    const bool was = m_isNull;
    m_isNull = true;
    setShown(pickerNullDateTime());
    m_clear->setEnabled(false);
    if (!was)
        Q_EMIT changed();
}

void TNullableDateTimePicker::SetToday()
{
    SetValue(QDate::currentDate());
}

void TNullableDateTimePicker::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly()) {
        QDateTimeEdit::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        SetNull();
        event->accept();
        return;
    case Qt::Key_Space:
        SetToday();
        event->accept();
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta: break;
    default:
        // A key on the empty picker starts from the date it would show: today.
        if (m_isNull) {
            // Silent, then one explicit Change: the picker has left the empty state before the key
            // reaches m_typing.
            setShown(QDateTime(QDate::currentDate(), QTime(0, 0)));
            Change();
            m_typing.start();
        }
        break;
    }
    m_typing.press(event, [this](QKeyEvent *e) { QDateTimeEdit::keyPressEvent(e); });
}

void TNullableDateTimePicker::mousePressEvent(QMouseEvent *event)
{
    const bool wasNull = m_isNull;
    QDateTimeEdit::mousePressEvent(event);
    // The calendar of an empty picker opens at today.
    if (wasNull) {
        if (QCalendarWidget *calendar = calendarWidget(); calendar && calendar->isVisible()) {
            // Without the blocker the calendar would report today as a selection, and just opening
            // it would fill the empty picker.
            const QSignalBlocker blocker(calendar);
            calendar->setSelectedDate(QDate::currentDate());
        }
    }
}

void TNullableDateTimePicker::contextMenuEvent(QContextMenuEvent *event)
{
    m_menu->exec(event->globalPos());
    event->accept();
}
