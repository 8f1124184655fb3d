#pragma once
// TfrmDolgozo: the office's staff of one staff type (the form type; 1 case officers), each
// optionally linked to one login account. The register and the staff picker of other
// windows. Inserting, modifying and deleting need the staff right (1001), in the picker too.

#include "common/ui/lists/BaseZimra.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Dolgozo.h"

class TfrmDolgozo : public TfrmBaseZimra, public DesignerForm<Ui::TfrmDolgozo> {
    Q_OBJECT
public:
    // One window per form type.
    static constexpr bool OneWindowPerType = true;
    TfrmDolgozo(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // Groups whose members link staff members to accounts.
    static bool IsAccountGroup(int csoportID);

    // Design
    Dataset *qAdmUser = nullptr;
    Dataset *qVegzettseg = nullptr;
    Dataset *qMunkakor = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createDolgozoDesign();
    void userExecute();
    void listaNyomtat();
    void reopenUsers();
};

// Opens the register of staff type nType as a child of the main window (the open one of
// that type with bOneFrm).
TfrmDolgozo *ShowDolgozoFrm(QObject *pOwner, int nUser, int nType, bool bOneFrm);
// The register of staff type nType as a modal picker on Value; on OK Value takes the chosen
// DolgozoID. Returns the modal result.
int ShowDolgozoDlg(QObject *pOwner, int nUser, int nType, QVariant &Value);
