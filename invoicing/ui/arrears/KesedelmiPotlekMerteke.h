#pragma once
// TfrmKesedelmiPotlekMerteke "Késedelmi pótlék mértéke": the late-payment rates of kind 1 that
// start in the current year, each with its first day and its rate in percent. Changes need right
// 5008. A new rate starts today; no two rates of any kind start on the same day.

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_KesedelmiPotlekMerteke.h"

class TfrmKesedelmiPotlekMerteke : public TfrmRegister, public DesignerForm<Ui::TfrmKesedelmiPotlekMerteke> {
    Q_OBJECT
public:
    TfrmKesedelmiPotlekMerteke(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

protected:
    void RegisterCreate() override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
};

// A child of the main window (the open one with bOneFrm).
TfrmKesedelmiPotlekMerteke *ShowKesedelmiPotlekMertekeFrm(QObject *pOwner, int nUser, bool bOneFrm);
