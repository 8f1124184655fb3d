#pragma once
// TfrmOrszag "Országfelvitel": the active countries (CimOrszag). A country's name and its code
// are each unique; the register pairing ("ORSZAG") shows in the child-protection and welfare
// programs only. Inactive countries stay in the settlements window's country list.

#include "common/ui/lists/BaseZimra.h"
#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Orszag.h"

class TfrmOrszag : public TfrmRegister, public DesignerForm<Ui::TfrmOrszag> {
    Q_OBJECT
public:
    TfrmOrszag(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    // Design
    Dataset *qPTell = nullptr;

protected:
    void RegisterCreate() override;
    void quMasterBeforePost(Dataset &DataSet) override;
};

// A child of the main window (the open one with bOneFrm).
TfrmOrszag *ShowOrszagFrm(QObject *pOwner, int nUser, bool bOneFrm);
