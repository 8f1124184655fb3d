/*
 * Lets the user pick a year and month in a modal dialog and hands the choice back as a date. The
 * constructor lays the window out, FormCreate presets the current date, and ShowInputYearMonthDlg
 * runs the dialog and reads the chosen value from YMDate1 after OK.
 */
#include "common/controls/InputYearMonth.h"

#include "common/controls/YMDate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmInputYearMonth::TfrmInputYearMonth(QObject *AOwner)
    : TfrmBase(AOwner, 0, FormStyleModal)
{
    setWindowTitle(QStringLiteral("Év, hónap kiválasztás"));
    SetBorderStyle(bsDialog);
    Label1 = new QLabel(QStringLiteral("Év, hónap"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    YMDate1 = new TYMDate(this);
    YMDate1->setObjectName(QStringLiteral("YMDate1"));
    YMDate1->SetCanFirstDay(true);
    YMDate1->SetMonthButtonVisible(true);
    btnOk = AddModalButton(QStringLiteral("btnOk"), QStringLiteral("OK"), IDOK, true);
    btnCancel = AddModalButton(QStringLiteral("btnCancel"), QStringLiteral("Mégse"), IDCANCEL);

    auto *row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addWidget(YMDate1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
}

void TfrmInputYearMonth::FormCreate(QObject *Sender)
{
    TfrmBase::FormCreate(Sender);
    YMDate1->SetCurrentDate(QDate::currentDate());
}

int ShowInputYearMonthDlg(QObject *pOwner, QDate &dtDate)
{
    FormPtr<TfrmInputYearMonth> form(CreateForm<TfrmInputYearMonth>(pOwner));
    // The caller's date is replaced by today before the dialog runs, so after a cancel it holds
    // today, not the value passed in. The returned result tells a choice from a cancel.
    dtDate = QDate::currentDate();
    const int result = form->ShowModal();
    if (result == IDOK)
        dtDate = form->YMDate1->FirstDayDate();
    return result;
}
