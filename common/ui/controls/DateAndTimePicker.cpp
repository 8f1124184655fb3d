/*
 * Shows one moment, m_dateTime, in two editors, a date part and a time part, which can be put out
 * of use separately by their null flags. Setters limit the moment to m_min and m_max and let
 * showParts redraw the editors; m_setting is above zero meanwhile, so the editors' signals are not
 * taken for user input. User input comes back through the part handlers or the event filter and is
 * reported by Change and the signals after it. TDBDateAndTimePicker binds this to a field: load
 * shows the field without signals, Change writes to it.
 */
#include "common/ui/controls/DateAndTimePicker.h"

#include "common/model/controls/ControlsSupport.h"
#include "platform/core/DateFormat.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

using controls_detail::formatDateTime;
using controls_detail::isSafeDateLiteral;
using controls_detail::pickerNullDateTime;

namespace {

// Months are mm and minutes nn in this notation, while Qt uses MM and mm, so a format has to be
// converted before it goes to a Qt editor.
const QString DefaultDisplayFormat = QStringLiteral("yyyy.mm.dd hh:nn:ss");
const QString DefaultSQLFormat = QStringLiteral("yyyy-mm-dd hh:nn:ss");
// The day the time part's values stand on.
const QDate TimeDay(2000, 1, 1);

// The fallback is already in Qt notation and is returned as it is; converting it too would misread
// its MM and mm.
QString partFormat(const QString &format, const char *fallback)
{
    return format.isEmpty() ? QString::fromLatin1(fallback) : qtDateTimeFormat(format);
}

} // namespace

// ---------------------------------------------------------------------------
// TDateAndTimePicker

TDateAndTimePicker::TDateAndTimePicker(QWidget *parent)
    : QWidget(parent),
      m_dateTime(QDateTime::currentDateTime()),
      m_min(QDate(2000, 1, 1), QTime(0, 0)),
      m_max(QDate(3000, 1, 1), QTime(0, 0)),
      m_displayFormat(DefaultDisplayFormat),
      m_initialDisplayFormat(DefaultDisplayFormat),
      m_sqlFormat(DefaultSQLFormat)
{
    m_date = new QDateTimeEdit(this);
    m_date->setObjectName(QStringLiteral("DatePart"));
    m_date->setCalendarPopup(true);
    // Qt shows the special text while an editor stands on its minimum. showParts uses this for an
    // unused part: it sets the null moment, which is then the lowest value.
    m_date->setSpecialValueText(DateMask());
    m_date->setContextMenuPolicy(Qt::NoContextMenu);
    m_time = new QDateTimeEdit(this);
    m_time->setObjectName(QStringLiteral("TimePart"));
    m_time->setDateTimeRange(pickerNullDateTime(), QDateTime(TimeDay, QTime(23, 59, 59, 999)));
    m_time->setSpecialValueText(TimeMask());
    m_time->setContextMenuPolicy(Qt::NoContextMenu);
    m_check = new QCheckBox(this);
    m_check->setObjectName(QStringLiteral("CheckBoxPart"));
    m_check->setChecked(true);
    m_check->hide();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_date);
    layout->addWidget(m_time);
    layout->addWidget(m_check);
    setFocusProxy(m_date);

    m_menu = new QMenu(this);
    m_aDateNull = m_menu->addAction(QString());
    // A Delete or Space pressed in a part arrives through eventFilter, and PartKeyPress triggers
    // these same actions.
    m_aDateNull->setShortcut(QKeySequence(Qt::Key_Delete));
    m_aTimeNull = m_menu->addAction(QString());
    m_aToday = m_menu->addAction(QStringLiteral("Mai nap"));
    m_aToday->setShortcut(QKeySequence(Qt::Key_Space));
    connect(m_aDateNull, &QAction::triggered, this, [this] { SetDateIsNull(!m_dateNull); });
    connect(m_aTimeNull, &QAction::triggered, this, [this] { SetTimeIsNull(!m_timeNull); });
    connect(m_aToday, &QAction::triggered, this, [this] { SetNow(); });
    updateCaptions();

    for (QDateTimeEdit *part : {m_date, m_time})
        part->installEventFilter(this);
    connect(m_date, &QDateTimeEdit::dateTimeChanged, this, [this] { onDatePartChanged(); });
    connect(m_time, &QDateTimeEdit::dateTimeChanged, this, [this] { onTimePartChanged(); });
    // Listens to clicked, which setChecked does not emit, so SetChecked can set the box without
    // being called again.
    connect(m_check, &QCheckBox::clicked, this, [this] { SetChecked(m_check->isChecked()); });
    watchCalendar();
    showParts();
}

// The flag makes eventFilter pass on events that come during destruction, instead of running the
// calendar and part handlers on a half-destroyed control.
TDateAndTimePicker::~TDateAndTimePicker()
{
    m_dying = true;
}

void TDateAndTimePicker::watchCalendar()
{
    // The calendar's popup window tells when it opens and closes.
    if (QCalendarWidget *calendar = m_date->calendarWidget()) {
        QWidget *popup = calendar->window();
        // If the calendar had no window of its own, the filter would sit on the form's window and
        // take its showing and hiding for the calendar's.
        if (popup && popup != window()) {
            popup->installEventFilter(this);
            m_calendarWatched = popup;
        }
    }
}

// Brings both editors in line with m_dateTime and the null flags; callers change these first and
// then call this. The range is set before the value, because the editor would otherwise fit the
// new value into the old range.
void TDateAndTimePicker::showParts()
{
    ++m_setting;
    if (m_dateNull) {
        m_date->setDateTimeRange(pickerNullDateTime(), QDateTime(QDate(9999, 12, 31), QTime(0, 0)));
        m_date->setDateTime(pickerNullDateTime());
    } else {
        // The date part holds midnight values, so its limits are cut to midnight too; the limits'
        // time of day is applied by clamped.
        m_date->setDateTimeRange(QDateTime(m_min.date(), QTime(0, 0)), QDateTime(m_max.date(), QTime(0, 0)));
        m_date->setDateTime(QDateTime(m_dateTime.date(), QTime(0, 0)));
    }
    m_date->setDisplayFormat(partFormat(m_dateFormat, "yyyy.MM.dd"));
    m_date->setReadOnly(m_dateNull);
    m_time->setDisplayFormat(partFormat(m_timeFormat, "HH:mm:ss"));
    // The time part keeps the fixed day: for 14:30 it holds 2000-01-01 14:30, whatever the day in
    // m_dateTime.
    m_time->setDateTime(m_timeNull ? pickerNullDateTime() : QDateTime(TimeDay, m_dateTime.time()));
    m_time->setReadOnly(m_timeNull);
    --m_setting;
    updateEnabled();
}

void TDateAndTimePicker::updateEnabled()
{
    // The two switches are kept apart, so making the parts editable again does not enable a picker
    // whose check box is off.
    const bool on = m_checked && m_partsEditable;
    m_date->setEnabled(on);
    m_time->setEnabled(on);
}

void TDateAndTimePicker::updateCaptions()
{
    // After SetPopupMenu the built-in items are gone and there is nothing to caption.
    if (!m_aDateNull)
        return;
    m_aDateNull->setText(m_dateNull ? QStringLiteral("Dátumot használom") : QStringLiteral("Dátumot nem használom"));
    m_aTimeNull->setText(m_timeNull ? QStringLiteral("Időt használom") : QStringLiteral("Időt nem használom"));
}

QDateTime TDateAndTimePicker::clamped(const QDateTime &value) const
{
    QDateTime v = value;
    if (v < m_min)
        v = m_min;
    if (v > m_max)
        v = m_max;
    return v;
}

// An invalid value becomes m_min. No signal is sent, so callers that act for the user report the
// change themselves.
void TDateAndTimePicker::SetDateTime(const QDateTime &Value)
{
    m_dateTime = clamped(Value.isValid() ? Value : m_min);
    showParts();
}

// Keeps the time of day. An invalid day makes the whole moment invalid, so SetDateTime falls back
// to m_min.
void TDateAndTimePicker::SetDate(const QDate &Value)
{
    SetDateTime(QDateTime(Value, m_dateTime.time()));
}

void TDateAndTimePicker::SetTime(const QTime &Value)
{
    SetDateTime(QDateTime(m_dateTime.date(), Value));
}

// A minimum above m_max is lowered to m_max, which keeps the range in order for clamped. A moment
// below the new minimum is raised to it, without a signal.
void TDateAndTimePicker::SetMin(const QDateTime &Value)
{
    QDateTime v = Value;
    if (v > m_max)
        v = m_max;
    m_min = v;
    if (v > m_dateTime)
        m_dateTime = v;
    showParts();
}

void TDateAndTimePicker::SetMax(const QDateTime &Value)
{
    QDateTime v = Value;
    // An invalid or too low maximum shrinks the range to the single moment m_min.
    if (!v.isValid() || v < m_min)
        v = m_min;
    m_max = v;
    if (v < m_dateTime)
        m_dateTime = v;
    showParts();
}

// m_dateTime keeps its day while the date is out of use, so switching back shows the earlier day
// again. Switching back also drops a special date format and restores the owner's display format.
void TDateAndTimePicker::SetDateIsNull(bool Value)
{
    m_dateNull = Value;
    if (!Value) {
        m_displayFormat = m_initialDisplayFormat;
        m_dateFormat.clear();
    }
    nullFlagChanged();
}

void TDateAndTimePicker::SetTimeIsNull(bool Value)
{
    m_timeNull = Value;
    if (!Value)
        m_timeFormat.clear();
    nullFlagChanged();
}

// Serves both flags, so switching the time part is reported by dateChanged as well. The editors
// are redrawn first, so that listeners find the new state.
void TDateAndTimePicker::nullFlagChanged()
{
    showParts();
    updateCaptions();
    DateChange();
}

void TDateAndTimePicker::SetCheckBox(bool Value)
{
    m_checkBox = Value;
    // Without a visible box the user could not enable the parts again, so hiding it also checks
    // it.
    if (!Value)
        SetChecked(true);
    m_check->setVisible(Value);
}

void TDateAndTimePicker::SetChecked(bool Value)
{
    m_checked = Value;
    m_check->setChecked(Value);
    updateEnabled();
}

void TDateAndTimePicker::SetDisplayFormat(const QString &Value)
{
    m_displayFormat = Value;
    // The format the owner chose is the one that comes back with the date part.
    m_initialDisplayFormat = Value;
}

void TDateAndTimePicker::SetDateFormat(const QString &Value)
{
    m_dateFormat = Value;
    showParts();
}

void TDateAndTimePicker::SetTimeFormat(const QString &Value)
{
    m_timeFormat = Value;
    showParts();
}

QString TDateAndTimePicker::DateTimeAsString() const
{
    return formatDateTime(m_dateTime, m_displayFormat.isEmpty() ? DefaultDisplayFormat : m_displayFormat);
}

// For 2000-01-01 14:30 the result is '2000-01-01 14:30:00' with both parts in use, '2000-01-01'
// without the time and '14:30:00' without the date. With neither it is the bare word Null, without
// apostrophes.
QString TDateAndTimePicker::DateTimeAsSQLString() const
{
    if (m_dateNull && m_timeNull)
        return QStringLiteral("Null");
    QString text;
    if (m_timeNull) {
        text = m_dateTime.date().toString(QStringLiteral("yyyy-MM-dd"));
    } else if (m_dateNull) {
        text = m_dateTime.time().toString(QStringLiteral("HH:mm:ss"));
    } else {
        text = formatDateTime(m_dateTime, m_sqlFormat.isEmpty() ? DefaultSQLFormat : m_sqlFormat);
        // Only a date-and-time literal goes into SQL text.
        if (!isSafeDateLiteral(text))
            text = formatDateTime(m_dateTime, DefaultSQLFormat);
    }
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QColor TDateAndTimePicker::Color() const
{
    return m_date->palette().color(QPalette::Base);
}

void TDateAndTimePicker::SetColor(const QColor &Value)
{
    for (QWidget *part :
         {static_cast<QWidget *>(m_date), static_cast<QWidget *>(m_time), static_cast<QWidget *>(m_check)}) {
        QPalette p = part->palette();
        p.setColor(QPalette::Base, Value);
        p.setColor(QPalette::Window, Value);
        part->setPalette(p);
    }
}

void TDateAndTimePicker::Change()
{
    Q_EMIT changed();
}

// Change comes first: the bound picker writes its field there, so a listener of dateChanged finds
// the field already written.
void TDateAndTimePicker::DateChange()
{
    Change();
    Q_EMIT dateChanged();
}

void TDateAndTimePicker::TimeChange()
{
    Change();
    Q_EMIT timeChanged();
}

// Reports a change even when the calendar closes on the same day.
void TDateAndTimePicker::CloseUp()
{
    Change();
    Q_EMIT dateChanged();
    Q_EMIT closedUp();
}

void TDateAndTimePicker::DropDown()
{
    Q_EMIT droppedDown();
}

void TDateAndTimePicker::onDatePartChanged()
{
    // Skips the signals showParts causes, and an unused date part, whose editor holds the null
    // moment and not a real day.
    if (m_setting > 0 || m_dateNull)
        return;
    const QDate d = m_date->date();
    m_dateTime = QDateTime(d, m_dateTime.time());
    // The whole moment is limited, so the time can change with the day: with the default maximum
    // of 3000-01-01 00:00, picking that day at 14:30 sets the time part to 00:00.
    SetDateTime(m_dateTime);
    DateChange();
}

void TDateAndTimePicker::onTimePartChanged()
{
    if (m_setting > 0 || m_timeNull)
        return;
    // Takes just the time from the editor; its day is the fixed TimeDay.
    SetDateTime(QDateTime(m_dateTime.date(), m_time->time()));
    TimeChange();
}

// Sets moment and flags together without a signal. The bound picker loads through this, so showing
// a record does not count as a change of it.
void TDateAndTimePicker::ShowSilently(const QDateTime &value, bool dateNull, bool timeNull)
{
    m_dateNull = dateNull;
    m_timeNull = timeNull;
    m_dateTime = clamped(value);
    showParts();
    updateCaptions();
}

void TDateAndTimePicker::SetNow()
{
    if (m_dateNull)
        m_displayFormat = m_initialDisplayFormat;
    ShowSilently(QDateTime::currentDateTime(), false, false);
    DateChange();
}

// The previous menu is deleted here, so it must have been created with new. Setting the current
// menu again returns early, or it would be deleted and still used. The item pointers are cleared
// because the items went with the old menu; Delete and Space then no longer act in this class.
void TDateAndTimePicker::SetPopupMenu(QMenu *menu)
{
    if (menu == m_menu)
        return;
    delete m_menu;
    m_menu = menu;
    m_aDateNull = m_aTimeNull = m_aToday = nullptr;
}

void TDateAndTimePicker::SetPartsEditable(bool on)
{
    m_partsEditable = on;
    updateEnabled();
}

bool TDateAndTimePicker::PartKeyPress(QDateTimeEdit *, QKeyEvent *event)
{
    if (!m_aDateNull)
        return false;
    // Of the two items on Delete the first one takes the key.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        m_aDateNull->trigger();
        return true;
    }
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        m_aToday->trigger();
        return true;
    }
    return false;
}

bool TDateAndTimePicker::PartMousePress(QDateTimeEdit *part, QMouseEvent *)
{
    // A part out of use opens no calendar and takes no step.
    if ((part == m_date && m_dateNull) || (part == m_time && m_timeNull)) {
        // The press is swallowed, so the editor would not take the focus by itself.
        part->setFocus(Qt::MouseFocusReason);
        return true;
    }
    return false;
}

bool TDateAndTimePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (m_dying)
        return QWidget::eventFilter(watched, event);
    if (watched == m_calendarWatched) {
        if (event->type() == QEvent::Show) {
            DropDown();
        } else if (event->type() == QEvent::Hide) {
            // Takes over the chosen day before CloseUp reports it.
            onDatePartChanged();
            CloseUp();
        }
        return QWidget::eventFilter(watched, event);
    }
    auto *part = qobject_cast<QDateTimeEdit *>(watched);
    if (part && (part == m_date || part == m_time)) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Navigation keys go straight to the editor, so moving about in the bound picker does
            // not put the record into edit.
            if (!isNavigationKey(key->key()) && PartKeyPress(part, key)) {
                key->accept();
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            if (PartMousePress(part, static_cast<QMouseEvent *>(event)))
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TDateAndTimePicker::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_menu)
        m_menu->exec(event->globalPos());
    // Accepted even without a menu, so the event does not go on to the parent widget.
    event->accept();
}

// ---------------------------------------------------------------------------
// TDBDateAndTimePicker

TDBDateAndTimePicker::TDBDateAndTimePicker(QWidget *parent)
    : DataControl<TDateAndTimePicker>(parent)
{
    // A stored moment may lie anywhere in the database's range; it is shown as it is.
    SetMin(QDateTime(QDate(1753, 1, 1), QTime(0, 0)));
    SetMax(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));
    // This is the limit SetCheckMaxDate puts back when the check is switched off.
    m_savedMax = Max();

    auto *menu = new QMenu(this);
    m_clear = menu->addAction(QStringLiteral("Törlés"));
    m_today = menu->addAction(QStringLiteral("Mai nap"));
    connect(m_clear, &QAction::triggered, this, [this] {
        if (field() && m_link->edit())
            writeField(QVariant());
    });
    connect(m_today, &QAction::triggered, this, [this] {
        if (field() && m_link->edit())
            writeField(fieldValueOf(QDateTime::currentDateTime()));
    });
    // Replaces the base menu, so the Delete key is handled by this class's own PartKeyPress.
    SetPopupMenu(menu);

    m_link->onDataChange = [this] { load(); };
    m_link->onReadOnlyChange = [this](bool ro) {
        m_readOnly = ro;
        SetPartsEditable(!ro);
        m_clear->setEnabled(!ro);
        m_today->setEnabled(!ro);
    };
    // Comes last, when the callbacks and the menu items they use are in place.
    m_link->reload();
}

// Switched on, it limits the picker to the end of the day now shown: 2000-01-01 14:30 gives a
// maximum of 2000-01-01 23:59:59. The old maximum is saved just on the change from off to on; a
// repeated call would otherwise save the narrowed limit as the one to restore.
void TDBDateAndTimePicker::SetCheckMaxDate(bool bCheck)
{
    if (bCheck && !m_checkMaxDate)
        m_savedMax = Max();
    m_checkMaxDate = bCheck;
    if (bCheck)
        SetMax(QDateTime(DateTime().date(), QTime(23, 59, 59)));
    else
        SetMax(m_savedMax);
}

void TDBDateAndTimePicker::load()
{
    Field *f = field();
    if (f && !f->isNull()) {
        const QDateTime value = fieldDateTime(f, QDate::currentDate());
        if (value.isValid())
            ShowSilently(value, false, false);
        return;
    }
    // An empty field shows both parts as unused, with the current moment kept behind them.
    ShowSilently(QDateTime::currentDateTime(), true, true);
}

QVariant TDBDateAndTimePicker::fieldValueOf(const QDateTime &value) const
{
    return dateTimeFieldValue(field(), value);
}

// The reload after the write makes the control show what the field now holds, including whether
// its parts are in use.
void TDBDateAndTimePicker::writeField(const QVariant &value)
{
    m_link->write(value, false);
    m_link->reload();
}

void TDBDateAndTimePicker::Change()
{
    // Leaves the field alone during a load, which would otherwise write back what it has just
    // read, and while it is Null: an empty field is first filled by a key or by the menu.
    if (!m_link->isLoading() && field() && !IsFieldNull()) {
        // A change of the user edits the record; one made by code waits for the next load.
        if (m_link->isEditing() || (isFocusedInWindow(this) && m_link->edit()))
            m_link->write(fieldValueOf(DateTime()), false);
    }
    TDateAndTimePicker::Change();
}

void TDBDateAndTimePicker::DropDown()
{
    // With the record in edit from here on, Change can write the chosen day without depending on
    // the focus test.
    m_link->edit();
    TDateAndTimePicker::DropDown();
}

void TDBDateAndTimePicker::CloseUp()
{
    m_link->edit();
    TDateAndTimePicker::CloseUp();
}

bool TDBDateAndTimePicker::PartKeyPress(QDateTimeEdit *, QKeyEvent *event)
{
    // When the record cannot be edited the key is swallowed, so the editor does not show a value
    // the field does not have.
    if (m_readOnly || !m_link->edit()) {
        event->accept();
        return true;
    }
    if (event->key() == Qt::Key_Delete) {
        if (!IsFieldNull())
            writeField(QVariant());
        return true;
    }
    // A key on the empty control starts from the moment it would show: now.
    if (IsFieldNull())
        writeField(fieldValueOf(QDateTime::currentDateTime()));
    return false;
}

bool TDBDateAndTimePicker::PartMousePress(QDateTimeEdit *part, QMouseEvent *event)
{
    if (m_readOnly || !m_link->edit()) {
        part->setFocus(Qt::MouseFocusReason);
        return true;
    }
    // On an editable record the base rule still holds, so an unused part of an empty field takes
    // the focus and nothing else.
    return TDateAndTimePicker::PartMousePress(part, event);
}
