#pragma once
// TDateFromTo: the control for a range of whole days: a start date picker, the separator
// " - ", an end date picker and a "..." button whose menu offers the months of the start date's
// year, "Mai nap", "Aktuális év" and, while the range may be empty (CanIsNull), "Törlés". In the
// null state (IsNull) the pickers are disabled and show the mask "____.__.__" but keep their
// dates, so a caller tests IsNull before it builds a condition from the range. It holds dates
// only: a date it takes or gives has no time of day.
//
// Events (each with its sender): a user change of the start picker raises OnStartDateChange
// then OnDateChange (sender the picker), of the end picker OnEndDateChange then OnDateChange; a
// month item OnDateChange (the item); "Aktuális év", SetMonth and SetYear OnDateChange with no
// sender. "Mai nap", "Törlés" and the setters raise none.

#include <QColor>
#include <QDate>
#include <QDateEdit>
#include <QDateTime>
#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QToolButton;

// A picker of the control: shows the mask "____.__.__" in place of its date while masked.
class TDateFromToPicker : public QDateEdit {
    Q_OBJECT
public:
    explicit TDateFromToPicker(QWidget *parent = nullptr);
    bool IsMasked() const { return m_masked; }
    void SetMasked(bool on);

protected:
    QString textFromDateTime(const QDateTime &dateTime) const override;

private:
    bool m_masked = false;
};

class TDateFromTo : public QWidget {
    Q_OBJECT
public:
    explicit TDateFromTo(QWidget *parent = nullptr);

    QColor GetColor() const;
    void SetColor(const QColor &color);
    // The control and all its parts, whatever the null state.
    void SetEnabled(bool on);
    QDate GetStartDate() const;
    QDate GetEndDate() const;
    // The day goes into the picker and the null state ends.
    void SetStartDate(const QDate &date);
    void SetStartDate(const QDateTime &date) { SetStartDate(date.date()); }
    void SetEndDate(const QDate &date);
    void SetEndDate(const QDateTime &date) { SetEndDate(date.date()); }
    bool GetMonthButtonVisible() const;
    void SetMonthButtonVisible(bool on);
    bool IsNull() const { return m_bIsNull; }
    void SetIsNull(bool on);
    bool CanIsNull() const { return m_bCanIsNull; }
    // Shows or hides "Törlés"; the null state stays as it is.
    void SetCanIsNull(bool on);

    // The whole month of the current year (1-12; other values are ignored).
    void SetMonth(int month);
    // 1 January to 31 December of the year (1800-9999; other values are ignored).
    void SetYear(int year);
    // "2024. 3. 5": year, month and day without leading zeros, for an SQL condition (the
    // caller adds the apostrophes).
    static QString DateToSQLStr(const QDate &date);
    // Lays the parts out from the control's width, the label's and the button's.
    void RefreshControl();

    QSize sizeHint() const override;

    // Design
    TDateFromToPicker *dtpStart = nullptr;
    TDateFromToPicker *dtpEnd = nullptr;
    QToolButton *MonthBtn = nullptr;
    QLabel *lblSeparator = nullptr;
    QMenu *MonthMenu = nullptr;
    QAction *NullMenuItem = nullptr;

Q_SIGNALS:
    void OnDateChange(QObject *Sender);
    void OnEndDateChange(QObject *Sender);
    void OnStartDateChange(QObject *Sender);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void AddMonthMenu();
    void AddYearMenu();
    void MonthBtnClick();
    void MonthMenuItemClick(QAction *item);
    void YearMenuItemClick();
    void TodayMenuItemClick();
    void NullMenuItemClick();
    void SDateTimePickerChange();
    void EDateTimePickerChange();
    // Both pickers without raising their change events.
    void setRange(const QDate &start, const QDate &end);

    bool m_bIsNull = false;
    bool m_bCanIsNull = false;
};
