#pragma once
// TfrmPenzNem "Pénznem": the currencies (Penznem), listed by the "Listázás" choice "Aktív" or
// "Inaktív". Changes need right 5002. A currency needs its name and short name, and no other
// currency may have both the same name and the same short name.

#include "common/ui/lists/BaseZimra.h"
#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_PenzNem.h"

class QComboBox;
class QLabel;

class TfrmPenzNem : public TfrmRegister, public DesignerForm<Ui::TfrmPenzNem> {
    Q_OBJECT
public:
    TfrmPenzNem(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    // Design
    QLabel *lbListazas = nullptr;
    QComboBox *cbListazas = nullptr;

protected:
    void RegisterCreate() override;
};

// The currencies as a tool dialog: modal picker on Value (key PenznemID); on OK Value takes
// the chosen key. Returns the modal result.
int ShowPenzNemDlg(QObject *pOwner, int nUser, QVariant &Value);

// The invoicing program's entry points.
// A child of the main window (the open one with bOneFrm).
TfrmPenzNem *ShowPenzNemFrm(QObject *pOwner, int nUser, bool bOneFrm);
// The new invoice's picker, a tool dialog standing on the currency of short name Value; on OK
// Value takes the chosen currency's short name (RovidNev). Returns the modal result.
int ShowPenzNemRovidNevDlg(QObject *pOwner, int nUser, QVariant &Value);
// The goods item's picker, a tool dialog standing on the field's currency: the field's dataset
// is put into edit first, and on OK the field takes the chosen PenznemID. Returns the modal
// result.
int ShowPenzNemDlg(QObject *pOwner, int nUser, Field *fdKeyField);
