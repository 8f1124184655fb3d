#pragma once
// TfrmSzervEgyseg "Szervezeti egységek": the plain list of the registry's organisational units
// (right 11001). The main window opens it when no unit exists yet; main-number registration
// picks a unit with it. A unit made here stands at the top of the organisation tree.

#include "common/ui/lists/BaseZimra.h"
#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_SzervEgyseg.h"

class TfrmSzervEgyseg : public TfrmRegister, public DesignerForm<Ui::TfrmSzervEgyseg> {
    Q_OBJECT
public:
    TfrmSzervEgyseg(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();
};

// Opens the units as a child of the main window (the open one with bOneFrm).
TfrmSzervEgyseg *ShowSzervEgysegFrm(QObject *pOwner, int nUser, bool bOneFrm);
// The units as a modal picker standing on SzervID; on OK SzervID takes the chosen unit's key,
// on Cancel it keeps the caller's. Returns the modal result.
int ShowSzervEgysegDlg(QObject *pOwner, int nUser, QVariant &SzervID);
