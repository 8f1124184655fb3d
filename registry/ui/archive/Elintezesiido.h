#pragma once
// TfrmElintezesiido "Elintézési idő" (right 11006): the handling times, in calendar days or
// working days. A row with no days is the individual deadline; one row is the default and one
// the individual deadline, the save clearing the flag on the others in its own transaction.

#include "common/ui/lists/BaseZimra.h"
#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Elintezesiido.h"

class TfrmElintezesiido : public TfrmRegister, public DesignerForm<Ui::TfrmElintezesiido> {
    Q_OBJECT
public:
    TfrmElintezesiido(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

protected:
    void quMasterBeforePost(Dataset &DataSet) override;
    void MasterPostInTransaction() override;
};

TfrmElintezesiido *ShowElintezesiidoFrm(QObject *pOwner, int nUser, bool bOneFrm);
// The handling times as a modal picker standing on id; on OK id takes the chosen row's ID.
int ShowElintezesiidoDlg(QObject *pOwner, int nUser, QVariant &id);
