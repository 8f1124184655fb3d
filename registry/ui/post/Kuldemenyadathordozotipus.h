#pragma once
// TfrmKuldemenyadathordozotipus "Küldemény adathordozói": the media of incoming consignments and
// how each is handled. Paper can neither be uploaded nor have a covering letter; the medium saved
// as the default (or as the e-mail medium) takes that mark from every other one in the same save.
// Every user may insert and modify; nothing is deleted here.

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Kuldemenyadathordozotipus.h"

class TfrmKuldemenyadathordozotipus : public TfrmRegister, public DesignerForm<Ui::TfrmKuldemenyadathordozotipus> {
    Q_OBJECT
public:
    TfrmKuldemenyadathordozotipus(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

protected:
    void RegisterCreate() override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void MasterPostInTransaction() override;
};

TfrmKuldemenyadathordozotipus *ShowKuldemenyadathordozotipusFrm(QObject *pOwner, int nUser, bool bOneFrm);
// The window as a modal chooser standing on the medium id; on OK id takes the chosen ID.
// Returns the modal result.
int ShowKuldemenyadathordozotipusDlg(QObject *pOwner, int nUser, QVariant &id);
