#pragma once
// TfrmMnypBrowse "Magánnyugdíjpénztárak": the private pension funds (SzeMaganNyugdijP), each
// with its name and fund identifier.

#include "common/ui/lists/BaseZimra.h"
#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_MnypBrowse.h"

class TfrmMnypBrowse : public TfrmRegister, public DesignerForm<Ui::TfrmMnypBrowse> {
    Q_OBJECT
public:
    TfrmMnypBrowse(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();
};

// Modal picker on Value; the key column is szTableID (callers pass "id"). On OK Value takes the
// chosen key. Returns the modal result.
int ShowMnypBrowseDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value);
