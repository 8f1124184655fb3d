#pragma once
// TDateAndTimePicker: a moment with a date part and a time part, either of which can be left
// out ("Dátumot nem használom" / "Időt nem használom" in its menu; Delete toggles the date,
// Space gives now), and an optional check box that switches both parts off. It gives its
// value as display text (DateTimeAsString) and as an SQL literal (DateTimeAsSQLString),
// which the date-time filter panel puts into conditions.
//
// TDBDateAndTimePicker binds it to a date-time (or date) field of a data source: a Null
// field shows "____.__.__" "__:__:__", Delete empties the field of a record being edited,
// its menu offers "Törlés" and "Mai nap".

#include "platform/ui/DBControls.h"

#include <QDateTime>
#include <QWidget>

class QAction;
class QCheckBox;
class QDateTimeEdit;
class QMenu;

class TDateAndTimePicker : public QWidget {
    Q_OBJECT
public:
    explicit TDateAndTimePicker(QWidget *parent = nullptr);
    ~TDateAndTimePicker() override;

    static QString DateMask() { return QStringLiteral("____.__.__"); }
    static QString TimeMask() { return QStringLiteral("__:__:__"); }

    // The parts (for layout and tests).
    QDateTimeEdit *DatePart() const { return m_date; }
    QDateTimeEdit *TimePart() const { return m_time; }
    QCheckBox *CheckBoxPart() const { return m_check; }
    QMenu *PopupMenu() const { return m_menu; }

    // The value, always within Min and Max; the current moment at start.
    QDateTime DateTime() const { return m_dateTime; }
    void SetDateTime(const QDateTime &Value);
    QDate Date() const { return m_dateTime.date(); }
    void SetDate(const QDate &Value);
    QTime Time() const { return m_dateTime.time(); }
    void SetTime(const QTime &Value);
    // 2000.01.01 and 3000.01.01 by default; the calendar is limited to their dates.
    QDateTime Min() const { return m_min; }
    void SetMin(const QDateTime &Value);
    QDateTime Max() const { return m_max; }
    void SetMax(const QDateTime &Value);

    // The date part or the time part is not used.
    bool IsDateNull() const { return m_dateNull; }
    void SetDateIsNull(bool Value);
    bool IsTimeNull() const { return m_timeNull; }
    void SetTimeIsNull(bool Value);

    // The check box is shown; hiding it checks it.
    bool CheckBox() const { return m_checkBox; }
    void SetCheckBox(bool Value);
    // While unchecked both parts are disabled.
    bool Checked() const { return m_checked; }
    void SetChecked(bool Value);

    // Formats with the windows' tokens: DisplayFormat of DateTimeAsString ("yyyy.mm.dd
    // hh:nn:ss"), SQLFormat of DateTimeAsSQLString ("yyyy-mm-dd hh:nn:ss"), DateFormat and
    // TimeFormat of the two parts (empty: "yyyy.mm.dd" and "hh:nn:ss").
    QString DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString &Value);
    QString SQLFormat() const { return m_sqlFormat; }
    void SetSQLFormat(const QString &Value) { m_sqlFormat = Value; }
    QString DateFormat() const { return m_dateFormat; }
    void SetDateFormat(const QString &Value);
    QString TimeFormat() const { return m_timeFormat; }
    void SetTimeFormat(const QString &Value);

    // DateTime formatted with DisplayFormat.
    QString DateTimeAsString() const;
    // Null (both parts unused), 'yyyy-mm-dd' (time unused), 'hh:nn:ss' (date unused), or
    // DateTime formatted with SQLFormat, in single quotes.
    QString DateTimeAsSQLString() const;

    QColor Color() const;
    void SetColor(const QColor &Value);

    // The menu items ("Dátumot nem használom", "Időt nem használom", "Mai nap").
    QAction *DateNullAction() const { return m_aDateNull; }
    QAction *TimeNullAction() const { return m_aTimeNull; }
    QAction *TodayAction() const { return m_aToday; }

Q_SIGNALS:
    void changed();
    void dateChanged();
    void timeChanged();
    void closedUp();
    void droppedDown();

protected:
    // The event steps: each may be overridden and raises its signal.
    virtual void Change();
    virtual void DateChange();
    virtual void TimeChange();
    virtual void CloseUp();
    virtual void DropDown();
    // A key or a mouse press on a part; true when it was handled (and is not passed on).
    virtual bool PartKeyPress(QDateTimeEdit *part, QKeyEvent *event);
    virtual bool PartMousePress(QDateTimeEdit *part, QMouseEvent *event);

    // Replaces the menu (descendants); the old one is freed.
    void SetPopupMenu(QMenu *menu);
    // Descendants switch the parts off (read-only data) on top of Checked.
    void SetPartsEditable(bool on);
    // Sets both null flags and the value without any event.
    void ShowSilently(const QDateTime &value, bool dateNull, bool timeNull);
    // Today's moment, shown in both parts, both parts in use; then DateChange.
    void SetNow();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The value held within Min and Max.
    QDateTime clamped(const QDateTime &value) const;
    void showParts();
    void updateEnabled();
    void updateCaptions();
    // A null flag changed: the parts and the menu's captions show it, then DateChange.
    void nullFlagChanged();
    void onDatePartChanged();
    void onTimePartChanged();
    void watchCalendar();

    QDateTimeEdit *m_date = nullptr;
    QDateTimeEdit *m_time = nullptr;
    QCheckBox *m_check = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_aDateNull = nullptr;
    QAction *m_aTimeNull = nullptr;
    QAction *m_aToday = nullptr;

    QDateTime m_dateTime;
    QDateTime m_min;
    QDateTime m_max;
    bool m_dateNull = false;
    bool m_timeNull = false;
    bool m_checkBox = false;
    bool m_checked = true;
    bool m_partsEditable = true;
    QString m_displayFormat;
    QString m_initialDisplayFormat;
    QString m_sqlFormat;
    QString m_dateFormat;
    QString m_timeFormat;
    int m_setting = 0;
    bool m_dying = false;
    QObject *m_calendarWatched = nullptr;
};

class TDBDateAndTimePicker : public DataControl<TDateAndTimePicker> {
    Q_OBJECT
public:
    explicit TDBDateAndTimePicker(QWidget *parent = nullptr);

    // The link's own read-only switch.
    bool ReadOnly() const { return m_link->readOnly(); }
    void SetReadOnly(bool on) { m_link->setReadOnly(on); }
    // On: Max becomes the date shown; off: the latest date the control had before.
    bool CheckMaxDate() const { return m_checkMaxDate; }
    void SetCheckMaxDate(bool bCheck);
    double Version() const { return 1.0; }
    // True while the field is Null (both parts show their masks).
    bool IsFieldNull() const { return IsDateNull() && IsTimeNull(); }

    QAction *ClearAction() const { return m_clear; }
    QAction *FieldTodayAction() const { return m_today; }

protected:
    void Change() override;
    void DropDown() override;
    void CloseUp() override;
    bool PartKeyPress(QDateTimeEdit *part, QKeyEvent *event) override;
    bool PartMousePress(QDateTimeEdit *part, QMouseEvent *event) override;

private:
    void load();
    QVariant fieldValueOf(const QDateTime &value) const;
    void writeField(const QVariant &value);

    QAction *m_clear = nullptr;
    QAction *m_today = nullptr;
    bool m_checkMaxDate = false;
    bool m_readOnly = true;
    QDateTime m_savedMax;
};
