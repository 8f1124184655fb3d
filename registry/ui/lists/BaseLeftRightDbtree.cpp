/*
 * Drives two two-level trees, each fed by a root dataset and a branch dataset bound to the root's
 * current row. Refreshing a side reopens both datasets and then hands them, with their key fields,
 * to the tree, so statements and key fields must be set before the first refresh. A key press goes
 * through the event filter, which lets the tree move and then has syncTree look for the matching
 * entry opposite. The trees' currentNodeChanged signal only updates the foot texts and starts no
 * sync, so the two trees cannot chase each other.
 */
#include "registry/ui/lists/BaseLeftRightDbtree.h"

#include "common/ui/lists/ListWindowSupport.h"
#include "common/model/base/DataModule.h"
#include "common/model/lib/TextMatch.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/ActionList.h"
#include "registry/ui/base/LevelTree.h"
#include "ui_BaseLeftRightDbtree.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

TfrmBaseLeftRightDbtree::TfrmBaseLeftRightDbtree(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmDBBase(AOwner, nUser, nType, nFormStyle)
{
    // Creates the trees, buttons and labels that the rest of the constructor wires up, so it has
    // to come first.
    Ui::TfrmBaseLeftRightDbtree::setupUi(this);

    auto dataset = [this](const char *name) { return OldalLista(this, name, QString()); };
    auto source = [this](Dataset *ds, const char *name) {
        auto *s = new DataSource(ds, this);
        s->setObjectName(QString::fromLatin1(name));
        s->setAutoEdit(false);
        return s;
    };
    quLeftTreeroot = dataset("quLeftTreeroot");
    quLeftTreechiel = dataset("quLeftTreechiel");
    quRightTreeroot = dataset("quRightTreeroot");
    quRightTreechiel = dataset("quRightTreechiel");
    dsLeftTreeroot = source(quLeftTreeroot, "dsLeftTreeroot");
    dsLeftTreechiel = source(quLeftTreechiel, "dsLeftTreechiel");
    dsRightTreeroot = source(quRightTreeroot, "dsRightTreeroot");
    dsRightTreechiel = source(quRightTreechiel, "dsRightTreechiel");
    quLeftTreechiel->setMasterSource(dsLeftTreeroot);
    quRightTreechiel->setMasterSource(dsRightTreeroot);

    auto action = [this](const char *name, const char *caption, const char *category, const QKeySequence &key = {}) {
        return ActionList1->addAction(QString::fromLatin1(name), QString::fromUtf8(caption), key,
                                      QString::fromUtf8(category));
    };
    actOk = action("actOk", "Ok", "Gombsor", QKeySequence(Qt::Key_F12));
    actOk->setToolTip(QStringLiteral("Kiválaszt"));
    actsugo = action("actsugo", "", "Gombsor");
    actsugo->setToolTip(QStringLiteral("Súgó"));
    Actexit = action("Actexit", "Bezár", "Gombsor", QKeySequence(Qt::Key_Escape));
    Actexit->setToolTip(QStringLiteral("Bezár"));
    actMegsem = action("actMegsem", "Mégse", "Gombsor");
    Actleftrefresh = action("Actleftrefresh", "Frissítes", "Gombsor");
    actrightrefresh = action("actrightrefresh", "Frissítés", "Gombsor");
    actLeftallselectcaption = action("actLeftallselectcaption", "Mind >", "kozepso");
    actoneselectleft = action("actoneselectleft", ">", "kozepso");
    actallselectleft = action("actallselectleft", "> >", "kozepso");
    actallseleftright = action("actallseleftright", "< <", "kozepso");
    actoneselectright = action("actoneselectright", "<", "kozepso");
    ActallselectRightcap = action("ActallselectRightcap", "< Mind", "kozepso");
    // F12 and Escape work wherever the focus is within the window; actMegsem is given no key here.
    for (QAction *a : {actOk, Actexit, actMegsem})
        a->setShortcutContext(Qt::WindowShortcut);
    // "Mégse" starts switched off and is brought in only by SetDialogMode, which retires "Bezár"
    // in exchange.
    actMegsem->setVisible(false);
    actMegsem->setEnabled(false);

    // The button numbers do not follow the action order: 1 and 2 move from left to right, while 5,
    // 4 and 3 move back.
    sballlefttoright->setDefaultAction(actLeftallselectcaption);
    SpeedButton1->setDefaultAction(actoneselectleft);
    SpeedButton2->setDefaultAction(actallselectleft);
    SpeedButton5->setDefaultAction(ActallselectRightcap);
    SpeedButton4->setDefaultAction(actoneselectright);
    SpeedButton3->setDefaultAction(actallseleftright);
    btnOK->setAction(actOk);
    btnMegsem->setAction(actMegsem);
    btnExit->setAction(Actexit);
    btnHelp->setAction(actsugo);
    SpeedButton6->hide();

    PopupLeftTree = new QMenu(this);
    PopupLeftTree->setObjectName(QStringLiteral("PopupLeftTree"));
    Frissts1 = PopupLeftTree->addAction(QStringLiteral("Frissítés"));
    Frissts1->setObjectName(QStringLiteral("Frissts1"));
    PopupRightTree = new QMenu(this);
    PopupRightTree->setObjectName(QStringLiteral("PopupRightTree"));
    MenuItem1 = PopupRightTree->addAction(QStringLiteral("Frissítés"));
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    for (auto [tree, menu] : {std::pair{LeftDBTreeView, PopupLeftTree}, std::pair{RightDBTreeView, PopupRightTree}}) {
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
        // A scroll area reports this position in viewport coordinates, so it is mapped from the
        // viewport; mapped from the tree itself, the menu would be off by the frame and any
        // header.
        connect(tree, &QWidget::customContextMenuRequested, this,
                [tree, menu](const QPoint &at) { menu->popup(tree->viewport()->mapToGlobal(at)); });
        tree->installEventFilter(this);
        connect(tree, &LevelTree::currentNodeChanged, this, [this] { updateFootTexts(); });
    }

    connect(actOk, &QAction::triggered, this, [this] { FinishDialog(IDOK); });
    connect(actMegsem, &QAction::triggered, this, [this] { FinishDialog(IDCANCEL); });
    connect(Actleftrefresh, &QAction::triggered, this, [this] { RefreshLeft(); });
    connect(actrightrefresh, &QAction::triggered, this, [this] { RefreshRight(); });
    connect(Frissts1, &QAction::triggered, this, [this] { RefreshLeft(); });
    connect(MenuItem1, &QAction::triggered, this, [this] { RefreshRight(); });
}

// The form owns both new objects, and source is simply overwritten with the new data source. The
// connection name is read from quLeftTreeroot at the moment of the call, for a level of the right
// tree too, so it must be set by then.
Dataset *TfrmBaseLeftRightDbtree::itemLevel(const char *name, DataSource *master, DataSource *&source)
{
    auto *ds = new Dataset(this);
    ds->setObjectName(QString::fromLatin1(name));
    ds->setConnectionName(quLeftTreeroot->connectionName());
    ds->setMasterSource(master);
    source = new DataSource(ds, this);
    source->setAutoEdit(false);
    return ds;
}

void TfrmBaseLeftRightDbtree::FormCreate(QObject *Sender)
{
    // A help context set beforehand wins; the form's Tag stands in only while it is still 0, so 0
    // with a Tag of 120 gives 120.
    if (HelpContext == 0 && Tag() != 0)
        HelpContext = Tag();
    TfrmDBBase::FormCreate(Sender);
    OpenRegIniFile(true);
}

void TfrmBaseLeftRightDbtree::FormDestroy(QObject *Sender)
{
    TfrmDBBase::FormDestroy(Sender);
}

// Reopens one side and rebuilds its tree. If a statement fails, the controls and the cursor are
// restored and the error goes on to the caller's TryShowingError; the tree is then not rebuilt and
// the foot texts are not updated.
void TfrmBaseLeftRightDbtree::refreshSide(Dataset *root, Dataset *branch, LevelTree *tree, const QStringList &keys)
{
    // Override cursors stack, so this one needs exactly one restore on each way out, as do the two
    // disableControls calls below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    branch->disableControls();
    root->disableControls();
    try {
        // The branch level first, then the root (which re-opens its branches under its first row).
        branch->close();
        // The branch level takes its key from the root's current row, so it can be opened here
        // only if the root is already open. On the first refresh the root is still closed and this
        // step is skipped.
        if (root->isActive())
            branch->open();
        root->close();
        root->open();
    } catch (...) {
        branch->enableControls();
        root->enableControls();
        QApplication::restoreOverrideCursor();
        throw;
    }
    branch->enableControls();
    root->enableControls();
    QApplication::restoreOverrideCursor();
    // The key fields are read at each refresh, so a descendant may fill them after construction.
    // value() returns an empty string for a missing entry, where indexing would run past the end
    // of the list.
    tree->setLevel(0, root, keys.value(0));
    tree->setLevel(1, branch, keys.value(1));
    tree->reload();
    updateFootTexts();
}

void TfrmBaseLeftRightDbtree::RefreshLeft()
{
    TryShowingError([&] { refreshSide(quLeftTreeroot, quLeftTreechiel, LeftDBTreeView, LeftKeyFields); });
}

void TfrmBaseLeftRightDbtree::RefreshRight()
{
    TryShowingError([&] { refreshSide(quRightTreeroot, quRightTreechiel, RightDBTreeView, RightKeyFields); });
}

void TfrmBaseLeftRightDbtree::RefreshTrees()
{
    RefreshLeft();
    RefreshRight();
}

void TfrmBaseLeftRightDbtree::SetDialogMode()
{
    SetDialogForm();
    actMegsem->setEnabled(true);
    actMegsem->setVisible(true);
    // Once disabled, Actexit no longer answers Escape.
    Actexit->setEnabled(false);
    Actexit->setVisible(false);
}

bool TfrmBaseLeftRightDbtree::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == LeftDBTreeView || watched == RightDBTreeView)) {
        // The tree handles the key first (its typed search moves it), then the other follows.
        auto *tree = static_cast<LevelTree *>(watched);
        // The filter is taken off while the key is sent on; otherwise the event would come
        // straight back here and recurse without end.
        tree->removeEventFilter(this);
        QApplication::sendEvent(tree, event);
        tree->installEventFilter(this);
        if (tree == LeftDBTreeView)
            SyncRightFromLeft();
        else
            SyncLeftFromRight();
        // The tree has already had the key, so its normal delivery is stopped; passing it on would
        // move the tree twice.
        return true;
    }
    return TfrmDBBase::eventFilter(watched, event);
}

void TfrmBaseLeftRightDbtree::SyncRightFromLeft()
{
    syncTree(LeftDBTreeView, RightDBTreeView);
}

void TfrmBaseLeftRightDbtree::SyncLeftFromRight()
{
    syncTree(RightDBTreeView, LeftDBTreeView);
}

// Searches in display order and takes the first match, even if an exact one follows: with "Adó"
// current in one tree, "Adóügy" standing before "Adó" in the other is chosen. Without a current
// node in the source tree, only the foot texts are updated.
void TfrmBaseLeftRightDbtree::syncTree(LevelTree *from, LevelTree *to)
{
    QTreeWidgetItem *node = from->currentItem();
    if (node) {
        const int level = LevelTree::nodeLevel(node);
        const QString text = node->text(0);
        QTreeWidgetItem *found = nullptr;
        if (level == 0) {
            for (int i = 0; i < to->topLevelItemCount() && !found; ++i)
                if (BeginsWithFolded(to->topLevelItem(i)->text(0), text))
                    found = to->topLevelItem(i);
        } else if (QTreeWidgetItem *current = to->currentItem()) {
            // The branches of the other tree's current root.
            QTreeWidgetItem *root = current;
            // The other tree may stand on a branch, so the climb to its root makes the search
            // cover all branches of that root, including those above the current one.
            while (root->parent())
                root = root->parent();
            // The loop below sees only nodes that exist in the tree, so the branches are loaded
            // before they are counted.
            to->loadChildren(root);
            for (int i = 0; i < root->childCount() && !found; ++i)
                if (BeginsWithFolded(root->child(i)->text(0), text))
                    found = root->child(i);
        }
        if (found) {
            to->setCurrentItem(found);
            to->scrollToItem(found);
            // A found root is opened to show its branches; for a found branch it is the parent
            // that is opened.
            if (level == 0 && !found->isExpanded())
                found->setExpanded(true);
            else if (level > 0 && found->parent() && !found->parent()->isExpanded())
                found->parent()->setExpanded(true);
        }
    }
    updateFootTexts();
}

// A tree without a current node, such as an empty one, gets a blank label, so no text of an
// earlier node lingers.
void TfrmBaseLeftRightDbtree::updateFootTexts()
{
    const QTreeWidgetItem *left = LeftDBTreeView->currentItem();
    const QTreeWidgetItem *right = RightDBTreeView->currentItem();
    Lbleftfoottext->setText(left ? left->text(0) : QString());
    LbRightfoottext->setText(right ? right->text(0) : QString());
}
