/*
 * Lets the user pick a printer from the system's list and hands back its position and name. The OK
 * and cancel actions set the modal result, and the buttons and Esc go through those same actions.
 * ShowPrinterselectDlg runs the dialog and copies the choice out only on OK, while the set-up
 * button changes the program's current printer straight away.
 */
#include "common/ui/output/Printerselect.h"

#include "platform/core/MessageBox.h"
#include "platform/report/ReportPrinter.h"
#include "ui_Printerselect.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

TfrmPrinterselect::TfrmPrinterselect(QObject *AOwner, int nUser, int index)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal)
{
    Ui::TfrmPrinterselect::setupUi(this);
    addAction(actOk);
    addAction(actMegse);
    SetBorderStyle(bsDialog);

    // List positions follow the order of these names. An index of 0 stands for the current
    // printer, not the first entry; with 3 printers, 2 selects the last one and 3 selects none.
    cbPrinters->addItems(availablePrinterNames());
    // The index is shown as it came: one outside the list selects nothing.
    cbPrinters->setCurrentIndex(index == 0 ? currentPrinterIndex()
                                           : (index > 0 && index < cbPrinters->count() ? index : -1));
    // Needed for eventFilter to see the list's key presses before the list handles them.
    cbPrinters->installEventFilter(this);

    connect(actOk, &QAction::triggered, this, [this] { SetModalResult(IDOK); });
    connect(actMegse, &QAction::triggered, this, [this] { SetModalResult(IDCANCEL); });
    connect(btnOk, &QPushButton::clicked, actOk, &QAction::trigger);
    connect(btnMegse, &QPushButton::clicked, actMegse, &QAction::trigger);
    connect(btnBeallit, &QPushButton::clicked, this, [this] { btnBeallitClick(); });
}

int TfrmPrinterselect::Index() const
{
    return cbPrinters->currentIndex();
}

QString TfrmPrinterselect::PrinterName() const
{
    return cbPrinters->currentIndex() >= 0 ? cbPrinters->currentText() : QString();
}

void TfrmPrinterselect::btnBeallitClick()
{
    const int i = cbPrinters->currentIndex();
    if (i < 0 || i >= cbPrinters->count()) {
        ShowErrorMessage(QStringLiteral("Érvénytelen nyomtató kiválasztás."));
        return;
    }
    // The printer must be made current first, because the set-up call is given only the parent
    // window and no printer.
    setCurrentPrinterName(cbPrinters->itemText(i));
    showPrinterSetup(this);
}

bool TfrmPrinterselect::eventFilter(QObject *watched, QEvent *event)
{
    // Esc in the closed list cancels the dialog as it does elsewhere.
    if (watched == cbPrinters && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        actMegse->trigger();
        // Returning true keeps the key from the list, so Esc is handled once.
        return true;
    }
    return TfrmDBBase::eventFilter(watched, event);
}

int ShowPrinterselectDlg(QObject *pOwner, int nUser, int &index, QString *printerName)
{
    FormPtr<TfrmPrinterselect> form(CreateForm<TfrmPrinterselect>(pOwner, nUser, index));
    const int result = form->ShowModal();
    if (result == IDOK) {
        // On any other result index and printerName keep their values. After OK the index can
        // still be -1, with an empty name, if nothing was selected.
        index = form->Index();
        if (printerName)
            *printerName = form->PrinterName();
    }
    return result;
}
