#pragma once
// TfrmVevoGyujtoMaster "Vevő gyűjtők" (right 5010): the buyer collections by name; a name
// another collection has is refused. Nothing is deleted here: the collections editor
// (TfrmVevoGyujto) removes a collection with its buyers.

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_VevoGyujtoMaster.h"

class TfrmVevoGyujtoMaster : public TfrmRegister, public DesignerForm<Ui::TfrmVevoGyujtoMaster> {
    Q_OBJECT
public:
    TfrmVevoGyujtoMaster(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();
    // The right of both collection windows.
    static constexpr int Jog = 5010;
};

// A child of the main window (the open one with bOneFrm).
TfrmVevoGyujtoMaster *ShowVevoGyujtoMasterFrm(QObject *pOwner, int nUser, bool bOneFrm);
// Modal chooser standing on gyujtoMasterID; on OK true with the chosen collection's id.
bool ShowVevoGyujtoMasterDlg(QObject *pOwner, int nUser, int &gyujtoMasterID);
