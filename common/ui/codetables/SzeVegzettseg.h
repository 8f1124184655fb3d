#pragma once
// TfrmSzeVegzettseg "Ellátott legmagasabb iskolai végzettsége": the eight standard education
// levels (SzeVegzettseg), read only.

#include "common/ui/lists/BaseZimra.h"
#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_SzeVegzettseg.h"

class TfrmSzeVegzettseg : public TfrmRegister, public DesignerForm<Ui::TfrmSzeVegzettseg> {
    Q_OBJECT
public:
    TfrmSzeVegzettseg(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    // The eight standard levels the list is restricted to.
    static const QStringList StandardLevels;
};

// Modal picker on Value (key ID), without changes; on OK Value takes the chosen key. Returns
// the modal result.
int ShowVegzettsegDlg(QObject *pOwner, int nUser, QVariant &Value);
