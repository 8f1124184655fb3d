/*
 * Shows the list on the left and a filtered tree on the right of a splitter, with actions for
 * moving elements and for editing the tree's item level. TreeLevels supplies the level datasets,
 * the timer and the filter, and two further datasets tell which nodes have children.
 * RefreshRightTree reads those two first and then the levels; the tree asks for the answer through
 * HasChildren. UpdateMoveButtons follows the current node and the list, while SetRightEditState
 * follows the state of quRighttetelek and locks the rest of the window during an edit.
 */
#include "registry/ui/lists/BaseZimraRightTree.h"

#include "common/ui/base/Wait.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/base/LevelTree.h"
#include "ui_BaseZimraRightTreeRight.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>

namespace {

// The keys of the first column of a has-children statement's rows.
QSet<QString> rightTreeKeys(Dataset &ds)
{
    QSet<QString> out;
    if (!ds.isActive() || ds.fieldCount() == 0)
        return out;
    // The loop below runs to fetchedRowCount, which covers the rows fetched so far, so the rest
    // has to be brought in first or keys would be missing.
    ds.fetchAll();
    Field *key = ds.field(0);
    // Keys are kept as text because HasChildren also looks them up as text. Repeated keys fall
    // together: rows 3, 3 and 7 give the set "3", "7".
    for (int row = 0; row < ds.fetchedRowCount(); ++row)
        out.insert(key->valueAt(row).toString());
    return out;
}

} // namespace

TfrmBaseZimraRightTree::TfrmBaseZimraRightTree(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    // Created without a parent; adding it to Splitter1 below gives it one.
    Plright = new QWidget;
    Ui::TfrmBaseZimraRightTreeRight::setupUi(Plright);
    // The list left, the tree right behind the splitter.
    Splitter1 = new QSplitter(Qt::Horizontal, plMaster);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    // Neither side can be dragged down to nothing, so the list and the tree both stay reachable.
    Splitter1->setChildrenCollapsible(false);
    if (auto *box = qobject_cast<QBoxLayout *>(plMaster->layout())) {
        // The order of the two addWidget calls sets the sides: the list goes in first and stands
        // left, the tree panel second and stands right.
        box->removeWidget(splMaster);
        Splitter1->addWidget(splMaster);
        Splitter1->addWidget(Plright);
        box->insertWidget(0, Splitter1, 1);
    }
    btnMasterAppend->hide();
    btnOK->hide();
    btnMasterEdit->hide();
    dbgMaster->setContextMenuPolicy(Qt::NoContextMenu);

    m_levels = new TreeLevels(
        this, RightDBTreeView, plTreeFilter, btnBaseTreeFilter,
        {QStringLiteral("quRightTreeroot"), QStringLiteral("quRightTreechiel"), QStringLiteral("quRighttetelek")},
        {QStringLiteral("dsRightTreeroot"), QStringLiteral("dsRightTreechiel"), QStringLiteral("dsRighttetelek")});
    // Second names for the objects held by m_levels: 0 is the root, 1 the branches, 2 the items.
    // The level numbers tested in HasChildren and UpdateMoveButtons count the same way.
    quRightTreeroot = m_levels->level[0];
    quRightTreechiel = m_levels->level[1];
    quRighttetelek = m_levels->level[2];
    dsRightTreeroot = m_levels->source[0];
    dsRightTreechiel = m_levels->source[1];
    dsRighttetelek = m_levels->source[2];
    timTree = m_levels->timer;
    // These two do not come from TreeLevels, so they are created here and given the list's
    // connection name by hand. The loop takes addresses of the members in order to assign them.
    for (Dataset **ds : {&quRightTreechielhas, &quRighttetelekhaschild}) {
        *ds = new Dataset(this);
        (*ds)->setConnectionName(quMaster->connectionName());
    }
    quRightTreechielhas->setObjectName(QStringLiteral("quRightTreechielhas"));
    quRighttetelekhaschild->setObjectName(QStringLiteral("quRighttetelekhaschild"));

    const auto action = [this](const char *name, const QString &caption, const QString &hint, const QString &category) {
        QAction *a = ActionList1->addAction(QString::fromLatin1(name), caption, QKeySequence(), category);
        a->setToolTip(hint);
        return a;
    };
    const QString gombsor = QStringLiteral("Gombsor");
    actInsertElem = action("actInsertElem", QStringLiteral(">"), QStringLiteral("Új elem hozzáadása"), gombsor);
    actInsertAllElem = action("actInsertAllElem", QStringLiteral(">>"), QStringLiteral("Uj elemek hozzáadása"),
                              gombsor);
    actRemoveElem = action("actRemoveElem", QStringLiteral("<"), QStringLiteral("Elem törlése"), gombsor);
    actRemoveAllElem = action("actRemoveAllElem", QStringLiteral("<<"), QStringLiteral("Elemek törlése"), gombsor);
    aEditKiv = action("aEditKiv", QStringLiteral("Módosít - F3"), QStringLiteral("Aktuális rekord módosítása"),
                      QStringLiteral("Dataset"));
    // The helper above gives its actions an empty shortcut; the F3 in the caption is mere text,
    // and this line makes the key work.
    aEditKiv->setShortcut(QKeySequence(Qt::Key_F3));
    aPostKiv = action("aPostKiv", QStringLiteral("Ment"), QStringLiteral("A változtatások mentése"), gombsor);
    aCancelKiv = action("aCancelKiv", QStringLiteral("Eldob"), QStringLiteral("Cancel"), gombsor);
    actTreeClearMasterFilters = action("actTreeClearMasterFilters", QStringLiteral("-"),
                                       QStringLiteral("Szűrési feltételek törlése"), QStringLiteral("Dataset"));
    btnInsert->setDefaultAction(actInsertElem);
    btnInsertAll->setDefaultAction(actInsertAllElem);
    btnRemove->setDefaultAction(actRemoveElem);
    BtnRemoveAll->setDefaultAction(actRemoveAllElem);
    btnKivmod->setDefaultAction(aEditKiv);
    btnKivment->setDefaultAction(aPostKiv);
    btnKiveldob->setDefaultAction(aCancelKiv);
    sbEldob->setDefaultAction(actMegsem);
    btnBaseTreeFilter->setDefaultAction(actTreeClearMasterFilters);
    PopupRightTree = new QMenu(this);
    PopupRightTree->setObjectName(QStringLiteral("PopupRightTree"));
    for (QAction *a : {actInsertElem, actInsertAllElem, actRemoveElem, actRemoveAllElem})
        PopupRightTree->addAction(a);
    RightDBTreeView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RightDBTreeView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupRightTree->popup(RightDBTreeView->viewport()->mapToGlobal(at)); });

    connect(actInsertElem, &QAction::triggered, this, [this] { actInsertElemExecute(); });
    connect(actInsertAllElem, &QAction::triggered, this, [this] { actInsertAllElemExecute(); });
    connect(actRemoveElem, &QAction::triggered, this, [this] { actRemoveElemExecute(); });
    connect(actRemoveAllElem, &QAction::triggered, this, [this] { actRemoveAllElemExecute(); });
    // The edit handlers check the state themselves: editing starts on an open, non-empty item
    // level that is not yet in edit, while saving and cancelling need one that is. In other states
    // the trigger does nothing.
    connect(aEditKiv, &QAction::triggered, this, [this] {
        if (quRighttetelek->isActive() && !quRighttetelek->isEmpty() && !quRighttetelek->isEditing())
            quRighttetelek->edit();
    });
    connect(aPostKiv, &QAction::triggered, this, [this] {
        if (!quRighttetelek->isEditing())
            return;
        TryDatabaseLogged([&] { quRighttetelek->post(); });
    });
    connect(aCancelKiv, &QAction::triggered, this, [this] {
        if (quRighttetelek->isEditing())
            quRighttetelek->cancel();
    });
    connect(actTreeClearMasterFilters, &QAction::triggered, this, [this] { m_levels->filter->clear(); });
    connect(timTree, &QTimer::timeout, this, [this] { RefreshRightTree(); });
    connect(m_levels->filter, &TreeFilter::changed, this, [this](QObject *sender) { QueryTreeFilterChange(sender); });
    // Both the visible filter cells and the permitted moves depend on the level of the current
    // node, so they are renewed together.
    connect(RightDBTreeView, &LevelTree::currentNodeChanged, this, [this](int level) {
        m_levels->filter->showLevel(level);
        UpdateMoveButtons();
    });
    // Driven by the dataset's state and not by the edit actions, so an edit that starts or ends by
    // another route locks or unlocks the window just the same.
    connect(dsRighttetelek, &DataSource::stateChanged, this,
            [this] { SetRightEditState(quRighttetelek->isEditing()); });
    // A new read can fill or empty the list, and the insert actions are enabled only when it has
    // rows.
    connect(quMaster, &Dataset::reset, this, [this] { UpdateMoveButtons(); });

    // Whether a node has children: the has-children statements' keys when given.
    RightDBTreeView->HasChildren = [this](int level, const QVariant &key) -> std::optional<bool> {
        // With group keys "1" and "4" read, a root node with key 4 gives true and one with key 5
        // gives false. If no key set was read, both give nullopt, which means not known and must
        // not be confused with false. Level 1 works the same way with the branch keys.
        if (level == 0 && m_hasGroups)
            return m_groupsWithBranches.contains(key.toString());
        if (level == 1 && m_hasBranches)
            return m_branchesWithItems.contains(key.toString());
        return std::nullopt;
    };
}

void TfrmBaseZimraRightTree::CsakOlvasottLista()
{
    SetMasterReadOnly();
    SetMasterSort(1);
    SetColumnsAutoSort(true);
}

void TfrmBaseZimraRightTree::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    // TreeKeyFields is used here, so a descendant has to set it before it calls the inherited
    // FormCreate.
    m_levels->takeFormStatements(TreeKeyFields);
    // The status texts name the levels' display fields.
    const QStringList &lines = RightDBTreeView->DisplayFields;
    // Stops at the third level or at the last display line, whichever comes first. A line that
    // names no field of its level leaves that level's text as it was; a root field labelled
    // "Csoport" gives "Csoport- adatainak a beolvasása ...".
    for (int i = 0; i < 3 && i < lines.size(); ++i) {
        if (Field *f = m_levels->level[i]->findField(lines.at(i).trimmed()))
            m_levels->statusText[i] = f->displayLabel()
                + (i == 0 ? QStringLiteral("- adatainak a beolvasása ...")
                          : QStringLiteral("- adatainak a  beolvasása ..."));
    }
    // Existing cells go before new ones are built, otherwise the filter would hold both sets.
    m_levels->filter->deleteControls();
    m_levels->filter->build(FilterControlValues, false);
    SetPanelReadOnly(plKivalasztottAdat, true);
    // Sets the browsing state by hand, without waiting for a state signal from quRighttetelek:
    // saving and cancelling are hidden, and the list and the tree are enabled.
    SetRightEditState(false);
}

void TfrmBaseZimraRightTree::FormDestroy(QObject *Sender)
{
    TfrmBaseZimra::FormDestroy(Sender);
    // The levels close from the items up to the root, so a lower level is closed before the one
    // that feeds it.
    for (Dataset *ds : {quRighttetelek, quRightTreechiel, quRightTreeroot, quRightTreechielhas})
        ds->close();
}

void TfrmBaseZimraRightTree::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseZimra::SerializeRegIniFile(riName, bRead);
    // The tree's settings are only read here; on writing, this class adds nothing to the inherited
    // part.
    if (bRead)
        m_levels->readSettings(riName);
}

void TfrmBaseZimraRightTree::QueryTreeFilterChange(QObject *)
{
    // Starts the countdown anew at each change, so quick typing leads to one RefreshRightTree
    // after the last change and not one per key.
    timTree->stop();
    timTree->start();
}

void TfrmBaseZimraRightTree::readHasChildren()
{
    // Optional: a descendant without has-children statements reads none.
    m_hasGroups = m_hasBranches = false;
    for (Dataset *ds : {quRightTreechielhas, quRighttetelekhaschild}) {
        ds->close();
        // A blank statement is skipped and its flag stays false, so HasChildren answers nullopt
        // for that level.
        if (ds->sql().trimmed().isEmpty())
            continue;
        try {
            ds->open();
        } catch (const DatasetError &e) {
            // A failed open is logged and does not stop the refresh. The flag was reset above and
            // stays false, so keys from an earlier read are not used although the set still holds
            // them.
            ErrorSaveFile(e.message() + QStringLiteral(" ") + ds->objectName());
            continue;
        }
        if (ds == quRightTreechielhas) {
            m_groupsWithBranches = rightTreeKeys(*ds);
            m_hasGroups = true;
        } else {
            m_branchesWithItems = rightTreeKeys(*ds);
            m_hasBranches = true;
        }
    }
}

void TfrmBaseZimraRightTree::RefreshRightTree()
{
    // Drops a pending countdown, which would otherwise cause a second read right after this one.
    timTree->stop();
    // Read before the levels, so that the key sets are up to date when the tree asks whether its
    // new nodes have children.
    readHasChildren();
    m_levels->refresh(false, true);
    // The cells and the buttons are renewed explicitly, so they are right even if the read brings
    // no change of the current node.
    m_levels->filter->showLevel(RightDBTreeView->currentLevel());
    UpdateMoveButtons();
}

void TfrmBaseZimraRightTree::UpdateMoveButtons()
{
    // Inserting needs a branch as the current node and rows in the list; removing all needs a
    // branch and loaded items; removing one needs an item node. With a branch current, five list
    // rows and no items, both insert actions are enabled and both remove actions disabled.
    const int level = RightDBTreeView->currentLevel();
    const bool listRows = quMaster->isActive() && !quMaster->isEmpty();
    const bool items = quRighttetelek->isActive() && !quRighttetelek->isEmpty();
    actInsertElem->setEnabled(level == 1 && listRows);
    actInsertAllElem->setEnabled(level == 1 && listRows);
    actRemoveElem->setEnabled(level == 2 && items);
    actRemoveAllElem->setEnabled(level == 1 && items);
}

void TfrmBaseZimraRightTree::actInsertElemExecute()
{
    aEditKiv->trigger();
}

void TfrmBaseZimraRightTree::SetPanelReadOnly(QWidget *panel, bool readOnly)
{
    if (!panel)
        return;
    // findChildren also searches nested widgets, so the fields may sit in inner panels. Line edits
    // become read-only, which still lets text be selected and copied; the lookup combos are
    // disabled instead.
    for (QLineEdit *edit : panel->findChildren<QLineEdit *>())
        edit->setReadOnly(readOnly);
    for (DBLookupComboBox *combo : panel->findChildren<DBLookupComboBox *>())
        combo->setEnabled(!readOnly);
}

void TfrmBaseZimraRightTree::SetRightEditState(bool editing)
{
    aPostKiv->setVisible(editing);
    aCancelKiv->setVisible(editing);
    aEditKiv->setVisible(!editing);
    actInsertElem->setVisible(true);
    // The detail fields are writable exactly while the item level is edited, the opposite of the
    // controls below.
    SetPanelReadOnly(plKivalasztottAdat, !editing);
    // The tree, the list and their filters are disabled during an edit, so the user cannot move to
    // another row or start a filter read before saving or cancelling.
    RightDBTreeView->setEnabled(!editing);
    dbgMaster->setEnabled(!editing);
    plMasterFilter->setEnabled(!editing);
    plTreeFilter->setEnabled(!editing);
    plTreeTop->setEnabled(!editing);
    EnableDatasetActions(quMaster, CanInsert(), CanModify(), false);
    dbgMaster->viewport()->update();
    SetConfirmClose(editing);
}
