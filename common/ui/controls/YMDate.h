#pragma once
// TYMDate: choosing a month. A year and a month spin box, a "..." button with the month
// menu and an optional check box that tells whether a value is given at all. It turns the
// chosen month into a date: the first day (CanFirstDay), the last day (CanLastDay) or the
// month with the day kept from the last date set (clipped to the month's last day).

#include <QDate>
#include <QWidget>

class QAction;
class QActionGroup;
class QCheckBox;
class QMenu;
class QSpinBox;
class QToolButton;

class TYMDate : public QWidget {
    Q_OBJECT
public:
    explicit TYMDate(QWidget *parent = nullptr);

    // Design
    QSpinBox *m_seYear = nullptr;
    QSpinBox *m_seMonth = nullptr;
    QToolButton *m_sbtnMonth = nullptr;
    QMenu *m_pumMonth = nullptr;
    QCheckBox *m_cbNull = nullptr;
    // The month items (Tag 1..12 as their data) and "Aktuális dátum".
    QList<QAction *> MonthActions() const { return m_monthActions; }
    QAction *CurrentDateAction() const { return m_aCurrent; }

    int Year() const;
    void SetYear(int wValue);
    int Month() const;
    void SetMonth(int wValue);
    int Day() const { return m_wDay; }
    // Days of the chosen month.
    int Days() const;

    // The first day (CanFirstDay), else the last day (CanLastDay), else the chosen month
    // with the remembered day (the month's last day when it has fewer days).
    QDate CurrentDate() const;
    // The date's year and month go into the spin boxes, its day is remembered.
    void SetCurrentDate(const QDate &dtValue);
    QDate FirstDayDate() const;
    QDate LastDayDate() const;
    // "2024. 3." (year, ".", blank, month, ".").
    QString DateText() const;

    // The smallest date accepted; leaving the control with an earlier one sets it.
    QDate MinDate() const { return m_dMinDate; }
    void SetMinDate(const QDate &Value) { m_dMinDate = Value; }

    bool CanFirstDay() const { return m_bCanFirstDay; }
    void SetCanFirstDay(bool bValue);
    bool CanLastDay() const { return m_bCanLastDay; }
    void SetCanLastDay(bool bValue);

    QColor Color() const;
    void SetColor(const QColor &Value);
    void SetEnabled(bool bValue);
    bool GetReadOnly() const;
    void SetReadOnly(bool bValue);
    bool MonthButtonVisible() const;
    void SetMonthButtonVisible(bool bValue);
    bool NullCtrlVisible() const;
    void SetNullCtrlVisible(bool bValue);
    bool NullCtrlEnabled() const;
    void SetNullCtrlEnabled(bool bValue);
    bool NullCtrlChecked() const;
    void SetNullCtrlChecked(bool bValue);

    // True when either spin box has the focus.
    bool Focused() const;
    // Opens the month menu at the button (when the menu is not closed by ReadOnly).
    void ShowMonthMenu();

Q_SIGNALS:
    void changed();
    void yearChanged();
    void monthChanged();

protected:
    // The null check box was clicked: the spin boxes and the button follow it.
    virtual void NullClick();
    // The control was left.
    virtual void DoExit();

    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QDate m_dMinDate{1, 1, 1};
    int m_wDay = 1;
    bool m_bCanFirstDay = true;
    bool m_bCanLastDay = false;
    bool m_bPopupMenu = true;

private:
    void LayoutParts();
    void UpdateNullEnabled();

    QList<QAction *> m_monthActions;
    QActionGroup *m_monthGroup = nullptr;
    QAction *m_aCurrent = nullptr;
    bool m_enabled = true;
};
