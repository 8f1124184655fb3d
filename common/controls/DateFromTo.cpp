/*
 * Holds a start and an end date in two pickers and reports changes of either through one Change
 * signal. The two dates are independent; their order is not checked.
 */
#include "common/controls/DateFromTo.h"

#include "ui_DateFromTo.h"

#include <QDateEdit>
#include <QLabel>
#include <QSignalBlocker>

TDateFromTo::TDateFromTo(QWidget *parent)
    : QWidget(parent)
{
    Ui::TDateFromTo ui;
    ui.setupUi(this);
    dtpStart = ui.dtpStart;
    lblSeparator = ui.lblSeparator;
    dtpEnd = ui.dtpEnd;
    for (QDateEdit *edit : {dtpStart, dtpEnd}) {
        // Set before connecting, so the initial dates emit no Change.
        edit->setDate(QDate::currentDate());
        connect(edit, &QDateEdit::dateChanged, this, &TDateFromTo::Change);
    }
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
    dtpStart->setDate(date);
}

void TDateFromTo::SetEndDate(const QDate &date)
{
    dtpEnd->setDate(date);
}

void TDateFromTo::SetMonth(int month)
{
    if (month < 1 || month > 12)
        return;
    const QDate first(QDate::currentDate().year(), month, 1);
    {
        // Both pickers are silenced so that listeners get one Change, after both dates are set.
        const QSignalBlocker a(dtpStart);
        const QSignalBlocker b(dtpEnd);
        dtpStart->setDate(first);
        dtpEnd->setDate(first.addMonths(1).addDays(-1));
    }
    Q_EMIT Change();
}
