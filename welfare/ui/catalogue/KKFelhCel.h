#pragma once
// TFrmKKFelhCel "Felhasználási célok": the purposes of the interest-free loans (EllKKFelhCel).
// A central row (Ours) cannot be deleted and its name is read only; "Egy főre eső jövedelem
// sávok" opens the current purpose's income bands. Also the loan editor's purpose picker.

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_KKFelhCel.h"

class TFrmKKFelhCel : public TfrmRegister, public DesignerForm<Ui::TFrmKKFelhCel> {
    Q_OBJECT
public:
    TFrmKKFelhCel(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    // "Egy főre eső jövedelem sávok".
    void JovSavokExecute();

protected:
    void quMasterBeforeDelete(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;

private:
    bool kkKozponti() const;
};

// A child of the main window (the open one with bOneFrm).
TFrmKKFelhCel *ShowKKFelhCelFrm(QObject *pOwner, int nUser, bool bOneFrm);
// Modal picker standing on Value (key ID); on OK Value takes the chosen key. Returns the modal
// result.
int ShowKKFelhCelDlg(QObject *pOwner, int nUser, QVariant &Value);
