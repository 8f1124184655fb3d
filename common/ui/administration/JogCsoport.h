#pragma once
// TfrmJogCsoport: the rights groups (AdmCsoport) and their grants in the running program
// (AdmJogCsop). The groups stand in the grid on the left, the program's rights as a check
// list on the right. Ticks are written for the group the list shows when the list moves to
// another group, when the window closes, and with the group's own save, inside that save's
// transaction. Deleting a group removes its grants in the same transaction. Its own right
// number is 2. As a picker (ShowJogCsoportDlg) only the group list shows.

#include "common/ui/lists/BaseZimra.h"
#include "platform/ui/DesignerForm.h"
#include "ui_JogCsoport.h"

class QListWidget;
class QListWidgetItem;
class QSplitter;

class TfrmJogCsoport : public TfrmBaseZimra, public DesignerForm<Ui::TfrmJogCsoport> {
    Q_OBJECT
public:
    TfrmJogCsoport(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The administrators' group, reserved and hidden from everybody else.
    static const QString AdminGroupName;
    // The default groups: their record is neither modified nor deleted here.
    static bool IsDefaultGroupName(const QString &name);

    bool IsAdminUser() const { return m_bAdmin; }
    int AppType() const { return m_nAppType; }
    int Modul() const { return m_nModul; }
    // Ticks of the rights list wait to be written.
    bool GrantsChanged() const { return m_bChanged; }
    // Writes the ticks as the grants of the group the list shows, in a transaction of its
    // own; false after an error message.
    bool SaveGrants();
    // The sum of the ticked programs' module values.
    int SumModul() const;

    // Design
    QSplitter *Splitter1 = nullptr;
    QWidget *plJog = nullptr;
    QListWidget *clbJog = nullptr;

    void RefreshMaster() override;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void SetDialogForm() override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterAfterCancel(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    void quMasterBeforeDelete(Dataset &DataSet) override;
    void MasterPostInTransaction() override;
    void MasterAfterDelete() override;

private:
    void createJogCsoportDesign();
    void addModulItems();
    void checkModul();
    void buildJogList(const QVariant &groupID);
    void syncJogList();
    void writeGrants(const QVariant &groupID);
    void updateSwitches();
    void updateListStates();
    void setChecks(QListWidget *list, const std::function<bool(QListWidgetItem *item)> &rule);
    QVariant currentGroupID() const;

    bool m_bAdmin = false;
    bool m_bRight = false;
    int m_nAppType = 0;
    int m_nModul = 0;
    bool m_bChanged = false;
    bool m_bNewGroupList = false; // the list holds the ticks of a group not saved yet
    bool m_bDeleted = false;
    bool m_loading = false;
    QVariant m_listGroupID; // the group whose grants the list shows
};

// Opens the editor as a child of the main window (the open one with bOneFrm).
TfrmJogCsoport *ShowJogCsoportFrm(QObject *pOwner, int nUser, int nType, bool bOneFrm);
// The editor as a modal group picker on Field's value; on OK the chosen CsoportID goes into
// Field (its dataset put into edit state first). Returns the modal result.
int ShowJogCsoportDlg(QObject *pOwner, int nUser, int nType, Field *Field);
