/*
 * Asks for a month in a modal dialog built around a TYMDate and hands back its first day; each
 * opening starts at the current month.
 */
#include "common/ui/controls/InputYearMonth.h"

#include "common/ui/controls/YMDate.h"
#include "ui_InputYearMonth.h"

#include <QLabel>
#include <QPushButton>

TfrmInputYearMonth::TfrmInputYearMonth(QObject *AOwner)
    : TfrmBase(AOwner, 0, FormStyleModal)
{
    Ui::TfrmInputYearMonth::setupUi(this);
    SetBorderStyle(bsDialog);
    ConnectModalButtons();
    YMDate1->SetCanFirstDay(true);
    YMDate1->SetMonthButtonVisible(true);
}

void TfrmInputYearMonth::FormCreate(QObject *Sender)
{
    TfrmBase::FormCreate(Sender);
    YMDate1->SetCurrentDate(QDate::currentDate());
}

int ShowInputYearMonthDlg(QObject *pOwner, QDate &dtDate)
{
    FormPtr<TfrmInputYearMonth> form(CreateForm<TfrmInputYearMonth>(pOwner));
    // Set before the dialog runs, so a cancel leaves today here.
    dtDate = QDate::currentDate();
    const int result = form->ShowModal();
    if (result == IDOK)
        dtDate = form->YMDate1->FirstDayDate();
    return result;
}
