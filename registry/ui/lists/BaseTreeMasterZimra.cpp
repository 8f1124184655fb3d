/*
 * Places a tree next to the list in a splitter and makes the list follow the tree's branch level.
 * TreeLevels supplies the level datasets, their sources, the timer and the filter, and the
 * constructor copies the pointers into this class's fields. FormCreate hands over the descendant's
 * statements and builds the filter cells. A change in the tree filter restarts timTree, whose
 * timeout ends, like the refresh actions, in RefreshTree, which reads the levels first and the
 * list after them. Moving in the tree switches the filter cells to the new node's level and can
 * end a hit list.
 */
#include "registry/ui/lists/BaseTreeMasterZimra.h"

#include "common/model/base/ProgramIdentity.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/base/LevelTree.h"
#include "registry/ui/lists/IktListExport.h"
#include "registry/ui/lists/IktToggleColumns.h"
#include "ui_BaseTreeMasterZimraTree.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>

TfrmBaseTreeMasterZimra::TfrmBaseTreeMasterZimra(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    setMinimumSize(494, 460);
    // The tree panel over the list, behind a splitter.
    splitMasterDetail = new QSplitter;
    Ui::TfrmBaseTreeMasterZimraTree::setupUi(splitMasterDetail);
    plTree->resize(plTree->width(), 219);
    // The rearranging needs a box layout in plMaster: splMaster leaves it for the splitter, and
    // the splitter takes its first place with the stretch.
    if (auto *box = qobject_cast<QBoxLayout *>(plMaster->layout())) {
        box->removeWidget(splMaster);
        splitMasterDetail->addWidget(splMaster);
        splitMasterDetail->setStretchFactor(1, 1);
        box->insertWidget(0, splitMasterDetail, 1);
    }

    m_levels = new TreeLevels(
        this, DBMasterTreeView, plTreeFilter, btnBaseTreeFilter,
        {QStringLiteral("quTreeroot"), QStringLiteral("quTreechiel"), QStringLiteral("qutetelek")},
        {QStringLiteral("dsTreeroot"), QStringLiteral("dsTreechiel"), QStringLiteral("dstetelek")});
    // These fields are second names for the objects held by m_levels, index 0 for the root, 1 for
    // the branches and 2 for the items. Replacing a field would not replace the level.
    quTreeroot = m_levels->level[0];
    quTreechiel = m_levels->level[1];
    qutetelek = m_levels->level[2];
    dsTreeroot = m_levels->source[0];
    dsTreechiel = m_levels->source[1];
    dstetelek = m_levels->source[2];
    timTree = m_levels->timer;
    quMaster->setMasterSource(dsTreechiel);
    // The branch groups united with their branches; descendants replace it.
    quTreechiel->setSql(
        QStringLiteral("SELECT AgazatCsoportID AS IktAgazatID, 0 AS AgazatCsoportID, ACBetu || ' ' || ACNev AS "
                       "Megnevezes FROM IktAgazatCsoport\n"
                       "UNION ALL\n"
                       "SELECT IktAgazatID, AgazatCsoportID, AGAgazat || ' ' || AGNev AS Megnevezes FROM IktAgazatok"));

    ActRefreshtree = ActionList1->addAction(QStringLiteral("ActRefreshtree"), QStringLiteral("Frissítés"),
                                            QKeySequence(), QStringLiteral("Tree"));
    actTreeClearMasterFilters = ActionList1->addAction(QStringLiteral("actTreeClearMasterFilters"), QStringLiteral("-"),
                                                       QKeySequence(), QStringLiteral("Tree"));
    actTreeClearMasterFilters->setToolTip(QStringLiteral("Szűrési feltételek törlése"));
    Acttreeorderby = ActionList1->addAction(QStringLiteral("Acttreeorderby"), QStringLiteral("Rendezés"),
                                            QKeySequence(), QStringLiteral("Tree"));
    Acttreeorderby->setCheckable(true);
    btnBaseTreeFilter->setDefaultAction(actTreeClearMasterFilters);
    PopupTree = new QMenu(this);
    PopupTree->setObjectName(QStringLiteral("PopupTree"));
    Frissts1 = PopupTree->addAction(QStringLiteral("Frissítés"));
    Frissts1->setObjectName(QStringLiteral("Frissts1"));
    PopupTree->addAction(Acttreeorderby);
    DBMasterTreeView->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the menu position in viewport coordinates, so the viewport and not the
    // view itself maps it to the screen.
    connect(DBMasterTreeView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupTree->popup(DBMasterTreeView->viewport()->mapToGlobal(at)); });

    connect(ActRefreshtree, &QAction::triggered, this, [this] { RefreshTree(); });
    // Frissts1 is an action of its own that merely shares the caption of ActRefreshtree, so it
    // needs its own connection.
    connect(Frissts1, &QAction::triggered, this, [this] { RefreshTree(); });
    // The check action has already turned round when triggered.
    connect(Acttreeorderby, &QAction::triggered, this, [this] { RefreshTree(); });
    connect(actTreeClearMasterFilters, &QAction::triggered, this, [this] { TreeClearControls(); });
    connect(timTree, &QTimer::timeout, this, [this] { RefreshTree(); });
    connect(m_levels->filter, &TreeFilter::changed, this, [this](QObject *sender) { QueryTreeFilterChange(sender); });
    connect(m_levels->filter, &TreeFilter::entered, this, [this](QObject *sender) { QueryTreeFilterEnter(sender); });
    // The cells are switched before the virtual call, so a descendant's DBMasterTreeViewChange
    // already finds the filter on the new node's level.
    connect(DBMasterTreeView, &LevelTree::currentNodeChanged, this, [this](int level) {
        Findfieldvisible();
        DBMasterTreeViewChange(level);
    });
    connect(DBMasterTreeView, &LevelTree::nodeExpanded, this, [this] { clearHitList(); });
    for (DataSource *ds : {dsTreeroot, dsTreechiel, dstetelek})
        connect(ds, &DataSource::scrolled, this, [this] { clearHitList(); });
    // The outcome of updateEmptyTree depends on whether the root level is open or being edited, so
    // state changes outside RefreshTree have to reach it too.
    connect(dsTreeroot, &DataSource::stateChanged, this, [this] { updateEmptyTree(); });

    dbgMaster->setItemDelegate(new IktToggleDelegate(dbgMaster, this, true, IsIktToggleFieldOnly));
    connect(dbgMaster, &QAbstractItemView::doubleClicked, this, [this] { dbgMasterDblClick(); });
}

void TfrmBaseTreeMasterZimra::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    // TreeKeyFields is read at this point, so a descendant has to fill it before it calls the
    // inherited FormCreate. The old filter cells are deleted before PutFilterTreeFields builds new
    // ones, and hideFirstAndLast comes last because it works on the finished cells.
    m_levels->takeFormStatements(TreeKeyFields);
    m_levels->filter->deleteControls();
    PutFilterTreeFields();
    m_levels->filter->hideFirstAndLast();
}

void TfrmBaseTreeMasterZimra::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseZimra::SerializeRegIniFile(riName, bRead);
    if (bRead) {
        m_levels->readSettings(riName);
        // setChecked emits toggled but not triggered, and RefreshTree hangs on triggered, so
        // restoring the setting does not read the tree. A missing value counts as unordered.
        Acttreeorderby->setChecked(riName.readBool(GetRegSectionName(), QStringLiteral("TREE_ORDERBY"), false));
    } else {
        riName.writeBool(GetRegSectionName(), QStringLiteral("TREE_ORDERBY"), Acttreeorderby->isChecked());
    }
}

void TfrmBaseTreeMasterZimra::PutFilterTreeFields()
{
    m_levels->filter->build(FilterControlValues, true);
}

void TfrmBaseTreeMasterZimra::QueryTreeFilterChange(QObject *)
{
    // Each change starts the countdown again, so five keystrokes within the interval lead to one
    // RefreshTree, after the last of them.
    timTree->stop();
    timTree->start();
}

void TfrmBaseTreeMasterZimra::TreeClearControls()
{
    m_levels->filter->clear();
}

ListFilter TfrmBaseTreeMasterZimra::TreeCalculateWhereString(Dataset *levelDataset) const
{
    // Callers name a level by its dataset, while the filter works with level numbers; levelOf
    // translates between them, so the dataset has to be one of this tree's levels.
    return m_levels->filter->levelFilter(DBMasterTreeView->levelOf(levelDataset));
}

QString TfrmBaseTreeMasterZimra::TreeOrderBy(Dataset *levelDataset) const
{
    return m_levels->orderTerm(DBMasterTreeView->levelOf(levelDataset));
}

void TfrmBaseTreeMasterZimra::Findfieldvisible()
{
    m_levels->filter->showLevel(DBMasterTreeView->currentLevel());
}

void TfrmBaseTreeMasterZimra::RefreshTree()
{
    // A filter change may still be counting down; stopping the timer keeps it from reading
    // everything a second time after this call.
    timTree->stop();
    plEmptyTree->hide();
    // The ordering is taken from the check action at the time of the read. RefreshMaster has to
    // follow this call, because the list's parameters come from the branch row on which the read
    // leaves the tree.
    m_levels->refresh(Acttreeorderby->isChecked(), true);
    updateEmptyTree();
    Findfieldvisible();
    RefreshMaster();
}

void TfrmBaseTreeMasterZimra::RefreshTreeJelezve(bool &olvasas)
{
    olvasas = true;
    try {
        // The qualified name bypasses virtual dispatch. An override of RefreshTree can therefore
        // call this helper without running into itself again.
        TfrmBaseTreeMasterZimra::RefreshTree();
    } catch (...) {
        olvasas = false;
        throw;
    }
    olvasas = false;
}

void TfrmBaseTreeMasterZimra::DBMasterTreeViewChange(int)
{
}

void TfrmBaseTreeMasterZimra::clearHitList()
{
    // Moving in the tree leaves the list's filter alone unless all three conditions hold; then the
    // filter is cleared through its action, as if the user had done it.
    if (CanMasterDBGridHitList() && InFilter() && GetRequiredHitListResult())
        actClearMasterFilters->trigger();
}

void TfrmBaseTreeMasterZimra::updateEmptyTree()
{
    // A root level that is not open does not count as empty, so the tree stays in view before the
    // first read. It also stays in view while the root is being edited, even if no row is stored
    // yet.
    const bool empty = quTreeroot->isActive() && !quTreeroot->isEditing() && quTreeroot->isEmpty();
    // The empty tree's panel stands in the tree's place.
    DBMasterTreeView->setVisible(!empty);
    plEmptyTree->setVisible(empty);
}

void TfrmBaseTreeMasterZimra::dbgMasterDblClick()
{
    // The same predicate is given to the delegate in the constructor, so the columns inverted here
    // are the ones drawn as toggles.
    ToggleIktColumns(*this, *m_master, CanModify(), IsIktToggleFieldOnly);
}

void TfrmBaseTreeMasterZimra::FileSaveAsExportExecute(Dataset *query)
{
    if (!query)
        return;
    // The index goes in as 1 and its address lets the dialog return the chosen entry, which
    // IktExportKindOfFilter turns into a kind. An empty file name means that nothing is written.
    int index = 1;
    const QString file = ChooseIktExportFile(this, QStringLiteral("Mentés fájlba"), ExportFileName, &index);
    if (!file.isEmpty())
        SaveIktDataset(this, UserID(), *query, file, IktExportKindOfFilter(index), ExportTableName);
}

bool TfrmBaseTreeMasterZimra::SaveQueryToXMLFile(Dataset *query, const QString &fileName, const QString &tableName)
{
    // A null query gives false and leaves the file untouched; otherwise the result is that of
    // SaveIktDataset.
    return query && SaveIktDataset(this, UserID(), *query, fileName, IktExportKind::Xml, tableName);
}
