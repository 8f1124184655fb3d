#pragma once
// TfrmKiegAdat "Kiegészítő kódtába - <kind>": the code values (EllAddTetel) of one list kind,
// which is the window's form type; one window per kind. New values are active; a name is unique
// within its kind. Right 13002.

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_KiegAdat.h"

class TfrmKiegAdat : public TfrmRegister, public DesignerForm<Ui::TfrmKiegAdat> {
    Q_OBJECT
public:
    // One window per form type.
    static constexpr bool OneWindowPerType = true;
    TfrmKiegAdat(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

protected:
    void RegisterCreate() override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
};

// The window of the kind (brought to front when open with bOneFrm).
TfrmKiegAdat *ShowKiegeszitoAdatFrm(QObject *pOwner, int nUser, int nAddTorzsID, bool bOneFrm = true);
