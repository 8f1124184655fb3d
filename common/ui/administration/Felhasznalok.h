#pragma once
// TfrmFelhasznalok: the user accounts of all programs (AdmUser). An administrator sees and
// creates every visible account and sets validity and group; anybody else sees only the own
// account. The stored password (a hash) is never loaded into a control: the password boxes
// start empty, a typed password is checked and stored as a new hash, empty boxes keep the
// current one. In the welfare programs (types 13, 14, 15) an account is linked to a staff
// member, saved in the account's own transaction. Its own right number is 1.

#include "common/ui/lists/BaseZimra.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Felhasznalok.h"

class TfrmFelhasznalok : public TfrmBaseZimra, public DesignerForm<Ui::TfrmFelhasznalok> {
    Q_OBJECT
public:
    TfrmFelhasznalok(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The window's user may see and change every account (an administrator or the service
    // user).
    bool IsPrivileged() const { return m_bPrivileged; }
    bool EnabledRecord() override;
    void RefreshMaster() override;

    // Design
    Dataset *qJogCsop = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterAfterCancel(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    void quMasterBeforeDelete(Dataset &DataSet) override;
    void MasterPostInTransaction() override;

private:
    void createFelhasznalokDesign();
    void loadDolgozok();
    void showDolgozo();
    void clearPasswords();
    void updateControls();
    void csoportExecute();
    bool linksStaff() const;

    bool m_bPrivileged = false;
    int m_nAppType = 0;
    int m_nModul = 0;
    qint64 m_serverOffsetMs = 0;
    QVariant
        m_postDolgozo; // the staff member to link in the save under way  // the database's clock less the workstation's
    struct DolgozoItem {
        int dolgozoID;
        QVariant userID;
    };
    QList<DolgozoItem> m_dolgozok;
};

// Opens the users window as a child of the main window (the open one with bOneFrm).
TfrmFelhasznalok *ShowFelhasznaloFrm(QObject *pOwner, int nUser, bool bOneFrm);
// The users window as a modal user picker on Value; on OK Value takes the chosen UserID.
// Returns the modal result.
int ShowFelhasznaloDlg(QObject *pOwner, int nUser, QVariant &Value);
