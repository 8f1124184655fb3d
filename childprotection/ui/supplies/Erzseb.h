#pragma once
// TfErzseb "Erzsébet utalványok": the representatives paid the one-off voucher supplement in a
// period, with their total and the number of entitled children, saved as a semicolon file for
// ordering the vouchers and handed to the desktop.

#include "common/ui/base/DBBaseForm.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Erzseb.h"

class TfErzseb : public TfrmDBBase, public DesignerForm<Ui::TfErzseb> {
    Q_OBJECT
public:
    TfErzseb(QObject *AOwner, int nUser);

    // "OK": the list, the save dialog and the file.
    void OKClick();
};

// Creates the dialog, shows it modally and frees it; returns the modal result.
int ShowErzsebDlg(QObject *pOwner, int nUser);
