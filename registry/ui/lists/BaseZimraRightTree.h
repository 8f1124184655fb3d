#pragma once
// TfrmBaseZimraRightTree: the shared list window with the list on the left and a classification
// tree of three levels on the right (quRightTreeroot, quRightTreechiel, quRighttetelek) behind
// Splitter1, with the tree filter above it, the current item's edit panel
// (plKivalasztottAdat) below it and the buttons ">", ">>", "<", "<<" between list and tree. A
// descendant gives the levels' statements and fields, the tree's key and display fields, the
// optional has-children statements (quRightTreechielhas: the keys of groups with branches,
// quRighttetelekhaschild: the keys of branches with items), the handlers of the four buttons
// (their statements run in one transaction by its service) and calls RefreshRightTree after
// every change.

#include "common/ui/lists/BaseZimra.h"
#include "registry/ui/lists/TreeLevels.h"

#include <QSet>
#include "platform/ui/DesignerForm.h"
#include "ui_BaseZimraRightTreeRight.h"

class QSplitter;

class TfrmBaseZimraRightTree : public TfrmBaseZimra, public DesignerForm<Ui::TfrmBaseZimraRightTreeRight> {
    Q_OBJECT
public:
    TfrmBaseZimraRightTree(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // --- design ---
    QSplitter *Splitter1 = nullptr;
    QWidget *Plright = nullptr;
    QMenu *PopupRightTree = nullptr;
    QAction *actInsertElem = nullptr;
    QAction *actInsertAllElem = nullptr;
    QAction *actRemoveElem = nullptr;
    QAction *actRemoveAllElem = nullptr;
    QAction *aEditKiv = nullptr;
    QAction *aPostKiv = nullptr;
    QAction *aCancelKiv = nullptr;
    QAction *actTreeClearMasterFilters = nullptr;
    Dataset *quRightTreeroot = nullptr;
    DataSource *dsRightTreeroot = nullptr;
    Dataset *quRightTreechiel = nullptr;
    DataSource *dsRightTreechiel = nullptr;
    Dataset *quRighttetelek = nullptr;
    DataSource *dsRighttetelek = nullptr;
    Dataset *quRightTreechielhas = nullptr;
    Dataset *quRighttetelekhaschild = nullptr;
    QTimer *timTree = nullptr;

    // The key field of each level's rows, from the root (set by the descendant).
    QStringList TreeKeyFields;

    // Reads the three levels anew with the tree filter; the tree stands on the same keys.
    virtual void RefreshRightTree();
    // The buttons' states for the current node.
    virtual void UpdateMoveButtons();
    // Editing the current item: the list, the tree and the filters disabled, closing asks.
    void SetRightEditState(bool editing);
    // Every data-aware control inside the panel read-only (or not).
    static void SetPanelReadOnly(QWidget *panel, bool readOnly);
    TreeFilter *treeFilter() const { return m_levels->filter; }
    TreeLevels *treeLevels() const { return m_levels; }

protected:
    // A classification window's list is only read: no insert, change or delete, sorted by its
    // first column, its columns sorting by a click.
    void CsakOlvasottLista();
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    // ">" unless a descendant replaces it: the current item into edit state.
    virtual void actInsertElemExecute();
    virtual void actInsertAllElemExecute() { }
    virtual void actRemoveElemExecute() { }
    virtual void actRemoveAllElemExecute() { }
    virtual void QueryTreeFilterChange(QObject *Sender);

private:
    void readHasChildren();

    TreeLevels *m_levels = nullptr;
    QSet<QString> m_groupsWithBranches, m_branchesWithItems;
    bool m_hasGroups = false, m_hasBranches = false;
};
