/*
 * Keeps a year and a month in two spin boxes and turns them into a date on request. The spin boxes
 * hold the state: the setters, the month menu and typing all end in their values, and their
 * valueChanged signals become yearChanged or monthChanged, then changed. Only the day lives apart,
 * in m_wDay, because there is no editor for it. An event filter on the spin boxes notices when the
 * focus leaves the whole control and then applies the smallest date.
 */
#include "common/ui/controls/YMDate.h"

#include "common/model/controls/ControlsSupport.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>

TYMDate::TYMDate(QWidget *parent)
    : QWidget(parent)
{
    const QDate today = QDate::currentDate();
    m_seYear = new QSpinBox(this);
    m_seYear->setObjectName(QStringLiteral("m_seYear"));
    m_seYear->setRange(1, 9999);
    m_seYear->setValue(today.year());
    m_seMonth = new QSpinBox(this);
    m_seMonth->setObjectName(QStringLiteral("m_seMonth"));
    m_seMonth->setRange(1, 12);
    m_seMonth->setValue(today.month());
    m_sbtnMonth = new QToolButton(this);
    m_sbtnMonth->setObjectName(QStringLiteral("m_sbtnMonth"));
    m_sbtnMonth->setText(QStringLiteral("..."));
    m_sbtnMonth->setToolTip(QStringLiteral("Hónap"));
    m_cbNull = new QCheckBox(this);
    m_cbNull->setObjectName(QStringLiteral("m_cbNull"));
    // Checked while hidden, so a control that does not offer the null choice keeps its editors
    // enabled.
    m_cbNull->setChecked(true);
    m_cbNull->hide();

    m_pumMonth = new QMenu(this);
    m_pumMonth->setObjectName(QStringLiteral("m_pumMonth"));
    m_monthGroup = new QActionGroup(this);
    m_monthGroup->setExclusive(true);
    for (int n = 1; n <= 12; ++n) {
        QAction *item = m_pumMonth->addAction(controls_detail::hungarianMonthName(n));
        item->setCheckable(true);
        item->setData(n);
        m_monthGroup->addAction(item);
        m_monthActions << item;
        connect(item, &QAction::triggered, this, [this, n] { SetMonth(n); });
    }
    // Kept out of m_monthActions and the exclusive group, because this item is a command and
    // carries no month number.
    m_pumMonth->addSeparator();
    m_aCurrent = m_pumMonth->addAction(QStringLiteral("Aktuális dátum"));
    connect(m_aCurrent, &QAction::triggered, this, [this] {
        SetCurrentDate(QDate::currentDate());
        // Emitted by hand, since the spin boxes signal only when their value changes: if the month
        // is already the current one, just the remembered day may differ. If year and month change
        // as well, changed comes more than once.
        Q_EMIT changed();
    });
    // The month can change without the menu, so the tick is set again from the spin box each time
    // the menu opens.
    connect(m_pumMonth, &QMenu::aboutToShow, this, [this] {
        const int month = Month();
        for (QAction *item : std::as_const(m_monthActions))
            item->setChecked(item->data().toInt() == month);
    });
    connect(m_sbtnMonth, &QToolButton::clicked, this, [this] { ShowMonthMenu(); });

    connect(m_seYear, &QSpinBox::valueChanged, this, [this] {
        Q_EMIT yearChanged();
        Q_EMIT changed();
    });
    connect(m_seMonth, &QSpinBox::valueChanged, this, [this] {
        Q_EMIT monthChanged();
        Q_EMIT changed();
    });
    // clicked comes from the user only; a check set by code goes through SetNullCtrlChecked, which
    // updates the editors itself.
    connect(m_cbNull, &QCheckBox::clicked, this, [this] { NullClick(); });

    for (QWidget *spin : {static_cast<QWidget *>(m_seYear), static_cast<QWidget *>(m_seMonth)})
        spin->installEventFilter(this);
    setFocusProxy(m_seYear);
    setMinimumSize(124, m_seYear->sizeHint().height());
    setMaximumHeight(m_seYear->sizeHint().height() + 1);
    resize(124, m_seYear->sizeHint().height());
    LayoutParts();
}

int TYMDate::Year() const
{
    return m_seYear->value();
}

// The spin box clamps the value to 1..9999, and SetMonth works the same way with 1..12.
void TYMDate::SetYear(int wValue)
{
    m_seYear->setValue(wValue);
}

int TYMDate::Month() const
{
    return m_seMonth->value();
}

void TYMDate::SetMonth(int wValue)
{
    m_seMonth->setValue(wValue);
}

int TYMDate::Days() const
{
    return QDate(Year(), Month(), 1).daysInMonth();
}

QDate TYMDate::FirstDayDate() const
{
    return QDate(Year(), Month(), 1);
}

QDate TYMDate::LastDayDate() const
{
    return QDate(Year(), Month(), Days());
}

QDate TYMDate::CurrentDate() const
{
    if (m_bCanFirstDay)
        return FirstDayDate();
    if (m_bCanLastDay)
        return LastDayDate();
    // The day is clipped for the result only and m_wDay stays: with 31 remembered, February 2024
    // gives the 29th, and moving on to March gives the 31st again.
    return QDate(Year(), Month(), std::min(m_wDay, Days()));
}

// An invalid date is ignored and the old month stays. The day is stored first, so a listener that
// reads CurrentDate() during the spin boxes' signals already gets the new day; between the two
// setValue calls it can still see the new year with the old month.
void TYMDate::SetCurrentDate(const QDate &dtValue)
{
    if (!dtValue.isValid())
        return;
    m_wDay = dtValue.day();
    m_seYear->setValue(dtValue.year());
    m_seMonth->setValue(dtValue.month());
}

QString TYMDate::DateText() const
{
    return QStringLiteral("%1. %2.").arg(Year()).arg(Month());
}

// Turning one option on turns the other off. Turning an option off leaves the other alone, so both
// can be off, and then CurrentDate() uses the remembered day.
void TYMDate::SetCanFirstDay(bool bValue)
{
    m_bCanFirstDay = bValue;
    if (bValue)
        m_bCanLastDay = false;
}

void TYMDate::SetCanLastDay(bool bValue)
{
    m_bCanLastDay = bValue;
    if (bValue)
        m_bCanFirstDay = false;
}

QColor TYMDate::Color() const
{
    return m_seYear->palette().color(QPalette::Base);
}

void TYMDate::SetColor(const QColor &Value)
{
    for (QSpinBox *spin : {m_seYear, m_seMonth}) {
        QPalette p = spin->palette();
        p.setColor(QPalette::Base, Value);
        spin->setPalette(p);
    }
}

void TYMDate::SetEnabled(bool bValue)
{
    m_enabled = bValue;
    setEnabled(bValue);
    UpdateNullEnabled();
}

bool TYMDate::GetReadOnly() const
{
    return m_seYear->isReadOnly() || m_seMonth->isReadOnly();
}

void TYMDate::SetReadOnly(bool bValue)
{
    m_seYear->setReadOnly(bValue);
    m_seMonth->setReadOnly(bValue);
    // A read-only spin box still accepts setValue, so the month menu has to be closed separately
    // or it could change the month.
    m_bPopupMenu = !bValue;
}

bool TYMDate::MonthButtonVisible() const
{
    // isHidden() reports the control's own setting; isVisible() would also be false while the
    // window around it is not shown yet.
    return !m_sbtnMonth->isHidden();
}

void TYMDate::SetMonthButtonVisible(bool bValue)
{
    m_sbtnMonth->setVisible(bValue);
    LayoutParts();
}

bool TYMDate::NullCtrlVisible() const
{
    return !m_cbNull->isHidden();
}

void TYMDate::SetNullCtrlVisible(bool bValue)
{
    m_cbNull->setVisible(bValue);
    LayoutParts();
}

bool TYMDate::NullCtrlEnabled() const
{
    return m_cbNull->isEnabled();
}

void TYMDate::SetNullCtrlEnabled(bool bValue)
{
    m_cbNull->setEnabled(bValue);
}

bool TYMDate::NullCtrlChecked() const
{
    return m_cbNull->isChecked();
}

void TYMDate::SetNullCtrlChecked(bool bValue)
{
    m_cbNull->setChecked(bValue);
    UpdateNullEnabled();
}

void TYMDate::UpdateNullEnabled()
{
    const bool on = m_cbNull->isChecked();
    m_seYear->setEnabled(on);
    m_seMonth->setEnabled(on);
    m_sbtnMonth->setEnabled(on);
}

void TYMDate::NullClick()
{
    UpdateNullEnabled();
}

bool TYMDate::Focused() const
{
    return m_seYear->hasFocus() || m_seMonth->hasFocus();
}

void TYMDate::ShowMonthMenu()
{
    if (!m_bPopupMenu)
        return;
    m_pumMonth->popup(m_sbtnMonth->mapToGlobal(QPoint(m_sbtnMonth->width(), 0)));
}

void TYMDate::DoExit()
{
    if (CurrentDate() < m_dMinDate)
        SetCurrentDate(m_dMinDate);
}

// Divides the width in the ratio 4:3 between year and month, after the check box (14) and the
// button have taken theirs. With width 124 and a button 22 wide, 100 remain: the year gets 57, the
// month starts at 58 with 43, and the button starts at 102.
void TYMDate::LayoutParts()
{
    const bool button = !m_sbtnMonth->isHidden();
    const bool check = !m_cbNull->isHidden();
    const int h = height();
    int available = button ? width() - m_sbtnMonth->sizeHint().width() - 2 : width() - 1;
    int x = 0;
    if (check) {
        m_cbNull->setGeometry(0, 0, 14, h);
        available -= 14;
        x = 14;
    }
    // Keeps the widths from going negative when the control is very narrow.
    available = std::max(available, 2);
    const int yearWidth = available * 4 / 7;
    m_seYear->setGeometry(x, 0, yearWidth, h);
    m_seMonth->setGeometry(x + yearWidth + 1, 0, available - yearWidth, h);
    if (button)
        m_sbtnMonth->setGeometry(x + available + 2, 0, m_sbtnMonth->sizeHint().width(), h);
}

void TYMDate::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayoutParts();
}

bool TYMDate::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && (watched == m_seYear || watched == m_seMonth)) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Qt has already set the new focus widget when FocusOut arrives, so this is where the
        // focus goes; it is null when no widget of the program takes it.
        QWidget *next = QApplication::focusWidget();
        // The other spin box, the button, a menu or another application do not leave it.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !(next && isAncestorOf(next)))
            DoExit();
    }
    // The event is only watched, and the spin box still gets it.
    return QWidget::eventFilter(watched, event);
}
