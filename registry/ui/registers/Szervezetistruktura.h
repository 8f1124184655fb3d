#pragma once
// TfrmSzervezetistruktura "Szervezeti egységek" (right 11001): the registry's normal window of
// its organisational units. The units stand as a tree (IktSzervEgyseg, each row naming its
// parent, 0 for the top) with their own edit page and button bar above the list of the current
// unit's members (IktSzervDolgozo: staff member, program user, substitute), which is the
// window's list. Units with an empty parent are put at the top when the window opens; a unit
// with sub-units cannot be deleted, one with members offers no "Törlés". The search field above
// the tree moves the tree to the first unit whose name begins with the text typed.

#include "registry/ui/base/DTDBTreeView.h"
#include "registry/ui/lists/BaseZimraIkt.h"

class ActionButton;
class DBEdit;
class DBLookupComboBox;
class QLineEdit;
class QMenu;
class QSplitter;
class QTimer;
class QToolButton;

class TfrmSzervezetistruktura : public TfrmBaseZimraIkt {
    Q_OBJECT
public:
    TfrmSzervezetistruktura(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The tree's permissions: each shows and enables its action; the Hide flags are only kept.
    void SetCanTreeInsert(bool Value);
    void SetCanTreeModify(bool Value);
    void SetCanTreeDelete(bool Value);
    void SetCanTreeHideInsert(bool Value) { FCanTreeHideInsert = Value; }
    void SetCanTreeHideModify(bool Value) { FCanTreeHideModify = Value; }
    void SetCanTreeHideDelete(bool Value) { FCanTreeHideDelete = Value; }
    bool CanTreeInsert() const { return FCanTreeInsert; }
    bool CanTreeModify() const { return FCanTreeModify; }
    bool CanTreeDelete() const { return FCanTreeDelete; }

    // Switches between editing a unit and browsing the tree.
    void TreeEditMode(bool bValue, QWidget *tree, QWidget *filterPanel);
    // Re-reads the units, standing on the current one.
    void RefreshTreeMaster();
    // Moves the tree to the first unit whose name begins with the search text.
    void SearchString();
    // The plain "Új" of the tree's pop-up: a unit under the parent the last "Új szervezet" or
    // "Új alszervezet" chose (0 before either).
    void TreeInsert();
    void TreeDelete();
    void TreePost();

    // --- design ---
    QSplitter *splitTree = nullptr;
    QWidget *plTree = nullptr;
    QWidget *plTreeFilter = nullptr;
    QLineEdit *edTreeSzervNev = nullptr;
    QToolButton *btnTreeFilterClear = nullptr;
    TDTADOTree *Treemaster = nullptr;
    QTabWidget *pageTree = nullptr;
    DBEdit *edSzervNev = nullptr;
    ActionButton *btnTreePost = nullptr;
    ActionButton *btnTreeCancel = nullptr;
    ActionButton *btnTreeAppend = nullptr;
    ActionButton *btnTreeEdit = nullptr;
    ActionButton *btnTreeDelete = nullptr;
    DBLookupComboBox *cbDolgozoID = nullptr;
    DBLookupComboBox *cbHelyetesID = nullptr;
    QToolButton *btnDolgozo = nullptr;
    QToolButton *btnHelyettes = nullptr;

    Dataset *quTree = nullptr;
    DataSource *dsTree = nullptr;
    Dataset *quUgyintezo = nullptr;
    DataSource *dsUgyintezo = nullptr;
    QTimer *timTree = nullptr;

    QAction *actTreePost = nullptr;
    QAction *actTreeCancel = nullptr;
    QAction *actTreeInsert = nullptr;
    QAction *actTreeEdit = nullptr;
    QAction *actTreeDelete = nullptr;
    QAction *aUjSzervezet = nullptr;
    QAction *aUjAlszervezet = nullptr;
    QAction *aTreeUj = nullptr;
    QAction *aTreeModosit = nullptr;
    QAction *aTreeTorles = nullptr;
    QMenu *PopupTree = nullptr;
    QMenu *PopupUj = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormCloseQuery(QObject *Sender, bool &CanClose) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void updateDataSetAction(QAction *action) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    void markRequired(bool red) override;

private:
    void insertUnder(const QVariant &parent);
    void pickStaff(const QString &fieldName);
    void treeStateChanged();
    void updateTreeActions();
    bool treeEditing() const;
    bool memberEditing() const;

    bool FCanTreeInsert = true;
    bool FCanTreeModify = true;
    bool FCanTreeDelete = true;
    bool FCanTreeHideInsert = false;
    bool FCanTreeHideModify = false;
    bool FCanTreeHideDelete = false;
    // The parent the plain "Új" gives a new unit.
    QVariant m_ujSzulo;
    bool m_treeOpened = false;
    bool m_clearingSearch = false;
    QString m_savedSearch;
    ListPost m_treePost;
};

// Opens the window as a child of the main window (the open one with bOneFrm).
TfrmSzervezetistruktura *ShowSzervezetistrukturaFrm(QObject *pOwner, int nUser, bool bOneFrm);
