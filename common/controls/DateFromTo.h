#pragma once
// TDateFromTo: the control for a range of whole days: a start date picker, the separator
// " - " and an end date picker. It holds dates only: a date it takes or gives has no time.

#include <QDate>
#include <QWidget>

class QDateEdit;
class QLabel;

class TDateFromTo : public QWidget {
    Q_OBJECT
public:
    explicit TDateFromTo(QWidget *parent = nullptr);

    QDate GetStartDate() const;
    QDate GetEndDate() const;
    void SetStartDate(const QDate &date);
    void SetEndDate(const QDate &date);
    // The whole month of the current year (1-12; other values are ignored); fires Change.
    void SetMonth(int month);

    QDateEdit *dtpStart = nullptr;
    QLabel *lblSeparator = nullptr;
    QDateEdit *dtpEnd = nullptr;

Q_SIGNALS:
    // The range changed (by the user or by SetMonth).
    void Change();
};
