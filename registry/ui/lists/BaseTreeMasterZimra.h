#pragma once
// TfrmBaseTreeMasterZimra: the shared list window with a tree of up to three levels above the
// list (root: quTreeroot, branch: quTreechiel, items: qutetelek), each level bound to the one
// above through its master source; the list (quMaster) is bound to the branch level, so it
// shows the rows of the current branch. The tree has its own filter (TreeFilter) on
// plTreeFilter, offered when a descendant shows PlTreeTop, and can be ordered by its display
// fields (Acttreeorderby, remembered as "TREE_ORDERBY").
//
// A descendant gives the statements of the levels (the branch level's in place of the
// base's; the item level's only when it uses it, with declared fields), the key fields and
// the display fields of the tree, declared fields with origins and labels, and quMaster's
// statement whose parameters come from the branch level; then calls RefreshTree():
//
//   quTreeroot->setSql("SELECT AgazatCsoportID, ACNev FROM IktAgazatCsoport");
//   quTreechiel->setSql("SELECT IktAgazatID, AGNev FROM IktAgazatok\nWHERE AgazatCsoportID = :AgazatCsoportID");
//   TreeKeyFields = {"AgazatCsoportID", "IktAgazatID"};
//   DBMasterTreeView->DisplayFields = {"ACNev", "AGNev"};

#include "common/ui/lists/BaseZimra.h"
#include "registry/ui/lists/TreeLevels.h"
#include "platform/ui/DesignerForm.h"
#include "ui_BaseTreeMasterZimraTree.h"

class QSplitter;

class TfrmBaseTreeMasterZimra : public TfrmBaseZimra, public DesignerForm<Ui::TfrmBaseTreeMasterZimraTree> {
    Q_OBJECT
public:
    TfrmBaseTreeMasterZimra(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // --- design ---
    QSplitter *splitMasterDetail = nullptr;
    QMenu *PopupTree = nullptr;
    QAction *ActRefreshtree = nullptr;
    QAction *actTreeClearMasterFilters = nullptr;
    QAction *Acttreeorderby = nullptr;
    QAction *Frissts1 = nullptr;
    Dataset *quTreeroot = nullptr;
    DataSource *dsTreeroot = nullptr;
    Dataset *quTreechiel = nullptr;
    DataSource *dsTreechiel = nullptr;
    Dataset *qutetelek = nullptr;
    DataSource *dstetelek = nullptr;
    QTimer *timTree = nullptr;

    // The key field of each level's rows, from the root (set by the descendant).
    QStringList TreeKeyFields;
    // The file name the save dialog proposes and the table name of the XML and SQL files.
    QString ExportFileName;
    QString ExportTableName;

    // Reads the levels anew with the tree filter and ordering, then the list.
    virtual void RefreshTree();
    // The filter of one level's cells; the ORDER BY term of one level.
    ListFilter TreeCalculateWhereString(Dataset *levelDataset) const;
    QString TreeOrderBy(Dataset *levelDataset) const;
    // The cells of the current node's level shown, the others hidden.
    void Findfieldvisible();
    void TreeClearControls();
    TreeFilter *treeFilter() const { return m_levels->filter; }
    TreeLevels *treeLevels() const { return m_levels; }
    int TreeCommandTimeout() const { return m_levels->commandTimeout; }

    // The double-click on the list: inverts the current row's columns whose Tag is -2.
    void dbgMasterDblClick();
    // The save dialog (proposing ExportFileName), then query written in the chosen kind.
    void FileSaveAsExportExecute(Dataset *query);
    // The query as XML in Windows-1250 under the root tableName.
    bool SaveQueryToXMLFile(Dataset *query, const QString &fileName, const QString &tableName);

protected:
    void FormCreate(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    // The tree filter's cells (once): 8.122's rules with lookups.
    virtual void PutFilterTreeFields();
    virtual void QueryTreeFilterChange(QObject *Sender);
    virtual void QueryTreeFilterEnter(QObject *) { }
    // Another node became current (descendants call the inherited one).
    virtual void DBMasterTreeViewChange(int level);
    // The list shows a hit list that moving in the tree ends.
    void clearHitList();
    void updateEmptyTree();
    // This class's RefreshTree with the flag set while it reads (cleared however the read ends).
    void RefreshTreeJelezve(bool &olvasas);

private:
    TreeLevels *m_levels = nullptr;
};
