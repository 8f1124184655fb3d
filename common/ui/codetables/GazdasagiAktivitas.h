#pragma once
// TfrmGazdasagiAktivitas "Gazdasági aktivitás": the economic activities of clients
// (SzeGazdasagiAktivitas). The statistical class is kept but not edited here.

#include "common/ui/lists/BaseZimra.h"
#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_GazdasagiAktivitas.h"

class TfrmGazdasagiAktivitas : public TfrmRegister, public DesignerForm<Ui::TfrmGazdasagiAktivitas> {
    Q_OBJECT
public:
    TfrmGazdasagiAktivitas(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();
};

// Modal picker on Value; the key column is szTableID (callers pass "id"). On OK Value takes the
// chosen key. Returns the modal result.
int ShowGazdasagiAktivitasDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value);
