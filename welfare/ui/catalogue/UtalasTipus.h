#pragma once
// TfrmUtalasTipus "Utalás típusok": the transfer types (PugyUtalasTipus) of every installation
// (DBTipus 2) and of this database's type. New rows get DBTipus 0; the payer's account number
// must pass the bank-account check and the name is unique. Paired with the register's
// "KIFIZETES_TIPUSA".

#include "common/ui/lists/BaseZimra.h"
#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_UtalasTipus.h"

class TfrmUtalasTipus : public TfrmRegister, public DesignerForm<Ui::TfrmUtalasTipus> {
    Q_OBJECT
public:
    TfrmUtalasTipus(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    // Design
    Dataset *qPTell = nullptr;

protected:
    void RegisterCreate() override;
    void quMasterBeforePost(Dataset &DataSet) override;
};

// A child of the main window (the open one with bOneFrm).
TfrmUtalasTipus *ShowUtalasTipusFrm(QObject *pOwner, int nUser, bool bOneFrm);
