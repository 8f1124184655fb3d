/*
 * Two modal tree pickers share one base window, which ties a group dataset and a branch dataset
 * into a two-level tree. The derived constructors supply the SQL and the year parameter, so they
 * must finish before Megnyitas opens the groups. Each change of node passes through the virtual
 * NodeValtas, which decides whether "Ok" is enabled; the "Ok" handlers then store the keys of the
 * current path and close with IDOK. The Show functions run this sequence and hand the key to the
 * caller only on IDOK.
 */
#include "registry/ui/archive/Agazatoktree.h"

#include "common/model/base/DataModule.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "registry/ui/base/LevelTree.h"
#include "registry/model/archive/AgazatService.h"
#include "ui_Agazatoktree.h"
#include "common/model/base/NamedDataset.h"

#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QToolButton>

TfrmAgazatFaBase::TfrmAgazatFaBase(QObject *AOwner, int nUser, const QString &caption)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal)
{
    Ui::TfrmAgazatoktree::setupUi(this);
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    DBTreeView->setHeaderHidden(true);

    quCsoport = NewNamedDataset(this, TDataModule1::adbOmniraName, "quCsoport");
    dsCsoport = new DataSource(quCsoport, this);
    dsCsoport->setAutoEdit(false);
    quAgazat = NewNamedDataset(this, TDataModule1::adbOmniraName, "quAgazat");
    // The master source makes quAgazat follow the current row of quCsoport, so Megnyitas has to
    // open only the groups itself.
    quAgazat->setMasterSource(dsCsoport);
    dsAgazat = new DataSource(quAgazat, this);
    dsAgazat->setAutoEdit(false);
    // The key fields named here are what AktualisKulcs later returns: AgazatCsoportID for level 0
    // and IktAgazatID for level 1.
    DBTreeView->setLevel(0, quCsoport, QStringLiteral("AgazatCsoportID"));
    DBTreeView->setLevel(1, quAgazat, QStringLiteral("IktAgazatID"));
    DBTreeView->DisplayFields = {QStringLiteral("Megnevezes"), QStringLiteral("Megnevezes")};

    ActionList1->addActions({ActOk, ActBezar});
    btnOk->setDefaultAction(ActOk);
    btnBezar->setDefaultAction(ActBezar);
    connect(ActBezar, &QAction::triggered, this, [this] { FinishDialog(IDCANCEL); });
    // The lambda calls the virtual method, so once the window is fully constructed a
    // TfrmAgazatoktree gets its own NodeValtas here, with the rule of its mode.
    connect(DBTreeView, &LevelTree::currentNodeChanged, this, [this](int level) { NodeValtas(level); });
}

// Closing before opening makes a repeated call read the groups afresh. NodeValtas is called
// outside the guarded block, so the label, the status bar and "Ok" are set from the tree's current
// level without waiting for a node change.
void TfrmAgazatFaBase::Megnyitas()
{
    TryShowingError([&] {
        quCsoport->close();
        quCsoport->open();
        DBTreeView->reload();
    });
    NodeValtas(DBTreeView->currentLevel());
}

// The path holds one key per level down to the current node. On a group it has one entry, so level
// 0 gives the group's key and level 1 a null value; on a branch both levels give a key. A negative
// level also gives null.
QVariant TfrmAgazatFaBase::AktualisKulcs(int level) const
{
    const QVariantList path = DBTreeView->currentPath();
    return level >= 0 && level < path.size() ? path.at(level) : QVariant();
}

// Without a current node the text is empty, which clears the label and the status bar. "Ok" is set
// here for pickers that accept a branch; a derived window with another rule must set it again
// afterwards.
void TfrmAgazatFaBase::NodeValtas(int level)
{
    const QTreeWidgetItem *node = DBTreeView->currentItem();
    const QString text = node ? node->text(0) : QString();
    lbMegjegyzes->setText(text);
    StatusBar1->showMessage(text);
    ActOk->setEnabled(level == 1);
}

void TfrmAgazatFaBase::keyPressEvent(QKeyEvent *event)
{
    // Escape returns before the base class sees it, so the window closes through ActBezar with
    // IDCANCEL, just as with the button.
    if (event->key() == Qt::Key_Escape) {
        ActBezar->trigger();
        return;
    }
    TfrmDBBase::keyPressEvent(event);
}

// ---------------------------------------------------------------------------

TfrmKozpontiAgazatoktree::TfrmKozpontiAgazatoktree(QObject *AOwner, int nUser, int ev, bool csakAtvetlen,
                                                   qint64 kozpontiCsoportID)
    : TfrmAgazatFaBase(AOwner, nUser, QStringLiteral("Központi ágazatok"))
{
    setObjectName(QStringLiteral("frmKozpontiAgazatoktree"));
    quCsoport->setSql(AgazatService::KozpontiCsoportSql(kozpontiCsoportID));
    quCsoport->setParam(QStringLiteral("Ev"), ev);
    // Zero stands for every central group. The parameter is bound only for a given group, in step
    // with the SQL text built from the same id above.
    if (kozpontiCsoportID != 0)
        quCsoport->setParam(QStringLiteral("KozpontiCsoportID"), kozpontiCsoportID);
    quAgazat->setSql(AgazatService::KozpontiAgazatSql(csakAtvetlen));
    DBTreeView->setLevelImages(0, QIcon::fromTheme(QStringLiteral("folder")));
    DBTreeView->setLevelImages(1, QIcon::fromTheme(QStringLiteral("text-x-generic")));
    connect(ActOk, &QAction::triggered, this, [this] {
        // The level is checked again at the moment of the choice, so a group's node can never
        // leave Valasztott at 0 together with IDOK.
        if (DBTreeView->currentLevel() != 1)
            return;
        Valasztott = AktualisKulcs(1).toLongLong();
        FinishDialog(IDOK);
    });
}

// ---------------------------------------------------------------------------

TfrmAgazatoktree::TfrmAgazatoktree(QObject *AOwner, int nUser, int ev, Mod mod)
    : TfrmAgazatFaBase(AOwner, nUser, QStringLiteral("Ágazatok")),
      m_mod(mod)
{
    setObjectName(QStringLiteral("frmAgazatoktree"));
    quCsoport->setSql(AgazatService::FaCsoportSql());
    quCsoport->setParam(QStringLiteral("Ev"), ev);
    quAgazat->setSql(AgazatService::FaAgazatSql());
    connect(ActOk, &QAction::triggered, this, [this] {
        const int level = DBTreeView->currentLevel();
        // Branch mode accepts level 1 and group mode level 0. In group mode the path ends at the
        // group, so AgazatID becomes null while CsoportID gets its key.
        if (level != (m_mod == AgazatMod ? 1 : 0))
            return;
        CsoportID = AktualisKulcs(0);
        AgazatID = AktualisKulcs(1);
        FinishDialog(IDOK);
    });
}

void TfrmAgazatoktree::NodeValtas(int level)
{
    // The base version must run first: it enables "Ok" for level 1 only, and the next line
    // replaces that with the level of the mode. In the reverse order a group could not be accepted
    // in group mode.
    TfrmAgazatFaBase::NodeValtas(level);
    ActOk->setEnabled(level == (m_mod == AgazatMod ? 1 : 0));
    bool sajat = false;
    // The flag is read from the dataset's current row, so the dataset must be open and have a row.
    // In every other case, also without a node, sajat stays false and the label is black.
    if (level == 1 && quAgazat->isActive() && !quAgazat->isEmpty())
        sajat = quAgazat->fieldByName(QStringLiteral("AGSajat"))->asBoolean();
    else if (level == 0 && quCsoport->isActive() && !quCsoport->isEmpty())
        sajat = quCsoport->fieldByName(QStringLiteral("ACSajat"))->asBoolean();
    QPalette p = lbMegjegyzes->palette();
    p.setColor(QPalette::WindowText, sajat ? QColor(Qt::blue) : QColor(Qt::black));
    lbMegjegyzes->setPalette(p);
}

// ---------------------------------------------------------------------------

int ShowKozpontiAgazatFaDlg(QObject *pOwner, int nUser, int ev, qint64 &chosen, bool csakAtvetlen,
                            qint64 kozpontiCsoportID)
{
    // The result is reset before the window opens, so a cancelled dialog does not leave the
    // caller's earlier id in place.
    chosen = 0;
    FormPtr<TfrmKozpontiAgazatoktree> form(
        CreateForm<TfrmKozpontiAgazatoktree>(pOwner, nUser, ev, csakAtvetlen, kozpontiCsoportID));
    form->Megnyitas();
    const int result = form->ShowModal();
    if (result == IDOK)
        chosen = form->Valasztott;
    return result;
}

int ShowAgazatFaDlg(QObject *pOwner, int nUser, int ev, qint64 &chosen)
{
    chosen = 0;
    FormPtr<TfrmAgazatoktree> form(CreateForm<TfrmAgazatoktree>(pOwner, nUser, ev, TfrmAgazatoktree::AgazatMod));
    form->Megnyitas();
    const int result = form->ShowModal();
    if (result == IDOK)
        chosen = form->AgazatID.toLongLong();
    return result;
}

// The group's key stays a QVariant, so the caller tells a missing choice by a null value, not by 0
// as in the branch pickers.
int ShowAgazatCsoportFaDlg(QObject *pOwner, int nUser, int ev, QVariant &chosen)
{
    chosen = QVariant();
    FormPtr<TfrmAgazatoktree> form(CreateForm<TfrmAgazatoktree>(pOwner, nUser, ev, TfrmAgazatoktree::CsoportMod));
    form->Megnyitas();
    const int result = form->ShowModal();
    if (result == IDOK)
        chosen = form->CsoportID;
    return result;
}
