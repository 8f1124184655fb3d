#pragma once
// TfrmUtca: the streets (CimUtca), one list for the whole office. Only active streets are
// listed; the full name UtcaNev (own name, a blank, the type's name) is rebuilt before every
// post and is unique. Types are kept in the public-space types picker, groups (child
// protection, welfare and payments only) in the code-table editor of CimUtcaCsopNev.

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Utca.h"

class TfrmUtca : public TfrmRegister, public DesignerForm<Ui::tsUtca> {
    Q_OBJECT
public:
    TfrmUtca(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    // Design
    QWidget *tsUtca = nullptr;
    Dataset *quJelleg = nullptr;
    Dataset *quCsoport = nullptr;

protected:
    void RegisterCreate() override;
    void quMasterBeforePost(Dataset &DataSet) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reopenJelleg();
    void reopenCsoport();
    void jellegExecute();
    void csoportExecute();
};

// The streets window as a child of the main window (the open one with bOneFrm).
TfrmUtca *ShowUtcaFrm(QObject *pOwner, int nUser, bool bOneFrm);
// Modal picker over the active streets standing on the row whose szTableID column (callers
// pass "UtcaID") equals Value; on OK (1) Value takes that column.
int ShowUtcaDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value);
