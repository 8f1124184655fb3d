/*
 * Presets two month pickers to span the current year and ends the dialog with IDOK or IDCANCEL
 * instead of Qt's own result codes.
 */
#include "common/ui/controls/Idoszak.h"

#include "common/ui/controls/YMDate.h"
#include "common/model/lib/CommFunc.h"
#include "ui_Idoszak.h"

#include <QLabel>
#include <QPushButton>

TFIdoszak::TFIdoszak(QWidget *AOwner, const QString &info)
    : QDialog(AOwner)
{
    Ui::TFIdoszak::setupUi(this);
    Label1->setText(info);

    const int year = QDate::currentDate().year();
    for (TYMDate *c : {DBYMDate1, DBYMDate2}) {
        c->SetCanFirstDay(true);
        c->SetMonthButtonVisible(true);
    }
    DBYMDate1->SetCurrentDate(QDate(year, 1, 1));
    DBYMDate2->SetCurrentDate(QDate(year, 12, 1));

    connect(Button1, &QPushButton::clicked, this, [this] { done(IDOK); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
}

void TFIdoszak::reject()
{
    // Escape and closing the window come through here; QDialog's own reject would end exec with 0,
    // not IDCANCEL.
    done(IDCANCEL);
}

QDate TFIdoszak::GetFrom() const
{
    return DBYMDate1->CurrentDate();
}

QDate TFIdoszak::GetTo() const
{
    return DBYMDate2->CurrentDate();
}
