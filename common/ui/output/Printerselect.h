#pragma once
// TfrmPrinterselect "Nyomtató beállítás": the choice of the printer the program's next reports
// print on. The list holds the system's printers in their order; "..." makes the listed printer
// current at once and opens the printer set-up for it (also when the dialog is then cancelled).

#include "common/ui/base/DBBaseForm.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Printerselect.h"

class TfrmPrinterselect : public TfrmDBBase, public DesignerForm<Ui::TfrmPrinterselect> {
    Q_OBJECT
public:
    // index: the list position to preselect; 0 preselects the program's current printer.
    TfrmPrinterselect(QObject *AOwner, int nUser, int index);

    // The chosen list position (-1 when none) and its printer's name.
    int Index() const;
    QString PrinterName() const;
    // "...": the listed printer becomes current and its set-up opens.
    void btnBeallitClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Shows the dialog; on OK (1) index takes the chosen list position and, when given, printerName
// the chosen printer's name. Returns the modal result (2 for "Mégse" and Esc).
int ShowPrinterselectDlg(QObject *pOwner, int nUser, int &index, QString *printerName = nullptr);
