#pragma once
// TfrmIntezkedes "Egyéb intézkedés karbantartása": the other measures recorded on grants
// (EllIntezkedes), active or not; a measure's text is unique.

#include "common/ui/lists/BaseZimra.h"
#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Intezkedes.h"

class TfrmIntezkedes : public TfrmRegister, public DesignerForm<Ui::TfrmIntezkedes> {
    Q_OBJECT
public:
    TfrmIntezkedes(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();
};

// A child of the main window (the open one with bOneFrm).
TfrmIntezkedes *ShowIntezkedesFrm(QObject *pOwner, int nUser, bool bOneFrm);
// Modal picker on Value (key EgyebIntezkedesID); on OK Value takes the chosen key. Returns the
// modal result.
int ShowIntezkedesDlg(QObject *pOwner, int nUser, QVariant &Value);
