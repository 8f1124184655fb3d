#pragma once
// TfrmKozterJelleg: the public-space types (CimKozterJellege). Rows are neither added nor
// deleted and the name is read only; only the pairing with the national benefit register's
// code (dictionary type "KOZTERULET_JELLEG") is edited.

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_KozterJelleg.h"

class TfrmKozterJelleg : public TfrmRegister, public DesignerForm<Ui::tsKozterJelleg> {
    Q_OBJECT
public:
    TfrmKozterJelleg(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    Dataset *quPTellKozterJelleg = nullptr;

protected:
    void RegisterCreate() override;
};

// Modal picker over the public-space types standing on the row whose szTableID column
// (callers pass "KozJellegID") equals Value; on OK (1) Value takes that column.
int ShowKozterJellegDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value);
