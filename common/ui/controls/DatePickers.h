#pragma once
// Date pickers that can be empty.
//
// TDBDateTimePicker is the data-aware date field of the edit windows: the platform's
// DBDateTimePicker (a Null field shows "____.__.__", Delete empties the field of a record
// being edited, menu "Törlés" / "Mai nap") with the week-number and latest-date switches.
//
// TNullableDateTimePicker is the plain variant for dialogs: it holds a date or nothing.
// Delete and Backspace empty it, Space puts today in it (its menu offers the same), and a
// key pressed while it is empty starts from today's date and types from the year on.

#include "platform/ui/DBControls.h"

#include <QDateTimeEdit>
#include <QVariant>

class QAction;
class QMenu;

class TDBDateTimePicker : public DBDateTimePicker {
    Q_OBJECT
public:
    explicit TDBDateTimePicker(QWidget *parent = nullptr, Kind kind = Date);

    // The drop-down calendar shows week numbers; only a picker with a drop-down calendar
    // takes it (an up-down picker stays false).
    bool ShowWeekNumber() const { return m_showWeekNumber; }
    void SetShowWeekNumber(bool bShow);
    // On: the latest selectable date is the one shown now; off: no latest date.
    bool CheckMaxDate() const { return m_checkMaxDate; }
    void SetCheckMaxDate(bool bCheck);
    double Version() const { return 1.0; }

private:
    bool m_showWeekNumber = false;
    bool m_checkMaxDate = false;
};

class TNullableDateTimePicker : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit TNullableDateTimePicker(QWidget *parent = nullptr);

    static QString EmptyMask() { return QStringLiteral("____.__.__"); }

    bool IsNull() const { return m_isNull; }
    // Empties the picker whatever is assigned; only Value brings a date back.
    void SetIsNull(bool Value);
    // Null or the date (a QDate).
    QVariant Value() const;
    // Null, 0 or an invalid date empty the picker; a date (or date-time) sets it.
    void SetValue(const QVariant &Value);
    // "NULL" when empty, else the date as "yyyy-MM-dd".
    QString DateStr() const;
    void SetNull();
    void SetToday();

    QAction *clearAction() const { return m_clear; }
    QAction *todayAction() const { return m_today; }

Q_SIGNALS:
    // The value changed (also when the picker was emptied).
    void changed();

protected:
    // The picker took a date: leaves the empty state and tells the listeners.
    virtual void Change();

    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void setShown(const QDateTime &value);
    void onDateTimeChanged(const QDateTime &value);

    bool m_isNull = false;
    DateTyping m_typing{this};
    int m_silent = 0;
    QMenu *m_menu = nullptr;
    QAction *m_clear = nullptr;
    QAction *m_today = nullptr;
};
