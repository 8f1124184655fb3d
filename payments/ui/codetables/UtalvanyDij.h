#pragma once
// TfrmUtalvanyDij "Utalványdíjak": the money-order fee bands, listed by lower bound. A new band
// starts where the last one ends; once saved, only its fee changes, and only the band added last
// can be deleted, so the bands stay a gapless run of ranges.

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_UtalvanyDij.h"

class TfrmUtalvanyDij : public TfrmRegister, public DesignerForm<Ui::TfrmUtalvanyDij> {
    Q_OBJECT
public:
    TfrmUtalvanyDij(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

protected:
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterBeforeDelete(Dataset &DataSet) override;
    void MasterPostInTransaction() override;
};

// A child of the main window (the open one with bOneFrm).
TfrmUtalvanyDij *ShowUtalvanyDijFrm(QObject *pOwner, int nUser, bool bOneFrm);
