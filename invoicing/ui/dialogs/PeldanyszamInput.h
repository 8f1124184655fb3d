#pragma once
// The copies dialog asked before an invoice is printed: print (with a one-digit number of
// copies) or view it.

#include "common/ui/base/BaseForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "platform/ui/DesignerForm.h"
#include "ui_PeldanyszamInput.h"

class TfrmPeldanyszamInput : public TfrmBase, public DesignerForm<Ui::TfrmPeldanyszamInput> {
    Q_OBJECT
public:
    TfrmPeldanyszamInput(QObject *AOwner, int userID);

    // -1 for the preview, else the digit typed (0 when none).
    int Peldanyszam() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Shows the dialog modally. OK: copies -1 and print false for the preview, the digit and print
// true for printing; Mégsem: copies 0, print false, false. title is not shown.
bool ShowPeldanyszamDlg(QObject *owner, int userID, const QString &title, int &copies, bool &print);
