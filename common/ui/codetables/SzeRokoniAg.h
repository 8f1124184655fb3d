#pragma once
// TfrmSzeRokoniAg "Rokoni ág": the kinship roles of household and family
// members (SzeRokoniAg), restricted to the nine roles. Only the service user
// adds or modifies a role; no role is deleted. "Beállítások" edits the eight
// scope flags; each role is paired with two code lists of the national benefit
// register.

#include "common/ui/lists/BaseZimra.h"
#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_SzeRokoniAg.h"

class TfrmSzeRokoniAg : public TfrmRegister, public DesignerForm<Ui::TfrmSzeRokoniAg> {
    Q_OBJECT
public:
    TfrmSzeRokoniAg(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    // The nine roles the list is restricted to.
    static const QStringList Roles;

    // Design
    Dataset *qPTell = nullptr;
    Dataset *qPTellAPD = nullptr;

protected:
    void RegisterCreate() override;
};

// A child of the main window (the open one with bOneFrm).
TfrmSzeRokoniAg *ShowSzeRokoniAgFrm(QObject *pOwner, int nUser, bool bOneFrm);
// Modal picker on Value (key ID), without deletion; on OK Value takes the
// chosen key. Returns the modal result.
int ShowSzeRokoniAgDlg(QObject *pOwner, int nUser, QVariant &Value);
