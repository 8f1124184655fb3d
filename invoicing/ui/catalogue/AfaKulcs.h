#pragma once
// TfrmAfaKulcs "Áfakulcsok": the VAT rates, listed by the "Listázandó" choice "Aktív tételek"
// or "Inaktív tételek". Changes need right 4012; rates are inserted and modified, never
// deleted, and a saved rate's percentage stays as it was given. No other rate may have both
// the same name and the same percentage.

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_AfaKulcs.h"

class QComboBox;

class TfrmAfaKulcs : public TfrmRegister, public DesignerForm<Ui::TfrmAfaKulcs> {
    Q_OBJECT
public:
    TfrmAfaKulcs(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    // Design
    QComboBox *cbListazas = nullptr;

protected:
    void RegisterCreate() override;
    void quMasterStateChange(Dataset &DataSet) override;
};

// A child of the main window (the open one with bOneFrm).
TfrmAfaKulcs *ShowAfaKulcsFrm(QObject *pOwner, int nUser, bool bOneFrm);
// Modal picker keyed by "AfakulcsID" standing on Value; on OK Value takes the chosen rate's id.
// Returns the modal result.
int ShowAfaKulcsDlg(QObject *pOwner, int nUser, QVariant &Value);
// Modal picker keyed by "AfakulcsID" bound to Field: on OK the field (its record put into edit)
// takes the chosen rate's id. Returns the modal result.
int ShowAfaKulcsDlgField(QObject *pOwner, int nUser, Field *Field);
