/*
 * Pairs the items of a central filing plan, in the left tree, with the local ones, in the right
 * tree, for one chosen year. Both trees have three levels (group, branch, item) fed by datasets
 * whose SQL comes from the service, and the current nodes supply the keys for each action. Actions
 * run through vegrehajt, which calls the service and then has ujraTolt rebuild both trees. Since
 * that rebuild moves the current nodes, keys are read before an action, and a second step reads
 * them again. The chosen year is kept in m_ev, which the dataset parameters and most service calls
 * use.
 */
#include "registry/ui/archive/IrattarijelekParositasa.h"

#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionList.h"
#include "registry/ui/base/LevelTree.h"
#include "registry/model/archive/IrataritetelekService.h"
#include "ui_IrattarijelekParositasa.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/BoxInsert.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <array>

namespace irattarijelek_parositasa_ablak {

const QString Beallitasok = QStringLiteral("Settings");
const QString AlapTipus = QStringLiteral("Defaultonkmtipus");

} // namespace irattarijelek_parositasa_ablak

// Sets up datasets, trees, top panel and actions without opening a dataset here; the first load
// comes from FormCreate, once a year is known.
TfrmIrattarijelekparositasaKozosIratarijelel::TfrmIrattarijelekparositasaKozosIratarijelel(QObject *AOwner, int nUser,
                                                                                           int nType, int nFormStyle)
    : TfrmBaseLeftRightDbtree(AOwner, nUser, nType, nFormStyle)
{
    using S = IrattarijelekParositasaService;
    setObjectName(QStringLiteral("frmIrattarijelekparositasaKozosIratarijelel"));
    setWindowTitle(S::Cim);

    // The item level is added here to the root and branch datasets used below, one for each side.
    quLefttetelek = itemLevel("quLefttetelek", dsLeftTreechiel, dsLefttetelek);
    quRighttetelek = itemLevel("quRighttetelek", dsRightTreechiel, dsRighttetelek);
    quLeftTreeroot->setSql(S::KozpontiCsoportSql());
    quLeftTreechiel->setSql(S::KozpontiAgazatSql());
    quLefttetelek->setSql(S::KozpontiTetelSql());
    quRightTreeroot->setSql(S::HelyiCsoportSql());
    quRightTreechiel->setSql(S::HelyiAgazatSql());
    quRighttetelek->setSql(S::HelyiTetelSql());
    LeftKeyFields = RightKeyFields = {QStringLiteral("AgazatCsoportID"), QStringLiteral("IktAgazatID")};
    for (auto [tree, root, branch, items] :
         {std::tuple{LeftDBTreeView, quLeftTreeroot, quLeftTreechiel, quLefttetelek},
          std::tuple{RightDBTreeView, quRightTreeroot, quRightTreechiel, quRighttetelek}}) {
        // One display field per level: groups and branches show their name, items their rovidnev.
        // The item text is what Kovetes compares between the two sides.
        tree->DisplayFields = {QStringLiteral("Megnevezes"), QStringLiteral("Megnevezes"), QStringLiteral("rovidnev")};
        tree->setLevel(0, root, QStringLiteral("AgazatCsoportID"));
        tree->setLevel(1, branch, QStringLiteral("IktAgazatID"));
        tree->setLevel(2, items, QStringLiteral("ID"));
        connect(tree, &LevelTree::currentNodeChanged, this, [this, tree] {
            // Kovetes moves the current node of the other tree, which raises this same signal
            // there. The focus test lets only the tree the user is working in lead, so the two
            // don't chase each other.
            if (tree->hasFocus() || focusWidget() == tree)
                Kovetes(tree);
            labText();
            Engedelyezes();
        });
    }

    lbMainleiras->setText(QStringLiteral(
        "A baloldali mezőben 29/2009. (X. 30.) ÖM rendelet mellékletében szereplő tételek szerepelnek, a jobb oldali "
        "mezőben az intézményné lévő irattári tételek szerepelnek. Be kell sorolni az egyes tételeket az "
        "önkormányzathoz.\r\nElőtte állítsa be az önkormányzat típusát. A párosírás az ablak középső részén található "
        "gombok segítségével lehetséges."));
    lbleftleiras->setText(QStringLiteral("29/2009. (X. 30.) ÖM rendelet mellékletében szereplő tételek"));
    lbrightleiras->setText(QStringLiteral(" Az önkormányzatnál használandó központi irattári tételek"));

    // The Ui object is only a local holder of pointers. The widgets belong to plFelso, so the two
    // pointers copied from it stay valid after the constructor returns.
    Ui::TfrmIrattarijelekParositasa felso;
    plFelso = new QWidget;
    felso.setupUi(plFelso);
    Dblonkorm = felso.Dblonkorm;
    cbEv = felso.cbEv;
    insertIntoBox(plMasterTop, -1, plFelso);
    // activated comes from the user's choice and not from setCurrentIndex, so filling and
    // presetting the boxes in FormCreate starts no service routine.
    connect(Dblonkorm, &QComboBox::activated, this, [this](int i) { DblonkormClick(Dblonkorm->itemData(i).toInt()); });
    connect(cbEv, &QComboBox::activated, this, [this](int i) { EvValasztas(cbEv->itemText(i).toInt()); });
    // A year typed in the box counts at every key.
    cbEv->setEditable(true);
    // A typed year is used but doesn't become an entry of the list.
    cbEv->setInsertPolicy(QComboBox::NoInsert);
    cbEv->setValidator(new QIntValidator(0, 9999, cbEv));
    // Typing 2024 calls EvValasztas with 2, 20, 202 and 2024 in turn, each with a full reload. An
    // emptied box gives 0, which EvValasztas ignores.
    connect(cbEv->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) { EvValasztas(text.toInt()); });

    actoneselectleft->setText(QStringLiteral(">"));
    actoneselectleft->setToolTip(QStringLiteral("Irattári tétel módosítása"));
    // Despite its name this action hands over a single central item; the whole branch is the task
    // of actallirattarijel below.
    actallselectleft->setText(QStringLiteral("+ >"));
    actallselectleft->setToolTip(QStringLiteral("Új irattári tétel felvitele"));
    actallirattarijel = ActionList1->addAction(QStringLiteral("actallirattarijel"), QStringLiteral("+> >"));
    actallirattarijel->setToolTip(QStringLiteral("Összes új irattári tétel felvitele"));
    sballlefttoright->setDefaultAction(actallirattarijel);
    sballlefttoright->setVisible(true);
    for (QAction *rejtett : {actoneselectright, actallseleftright, actLeftallselectcaption, ActallselectRightcap})
        rejtett->setVisible(false);
    connect(actoneselectleft, &QAction::triggered, this, [this] { actoneselectleftExecute(); });
    connect(actallselectleft, &QAction::triggered, this, [this] { actallselectleftExecute(); });
    connect(actallirattarijel, &QAction::triggered, this, [this] { actallirattarijelExecute(); });
    connect(Actexit, &QAction::triggered, this, [this] { FinishDialog(IDCANCEL); });
    for (QAction *frissites : {Actleftrefresh, actrightrefresh, Frissts1, MenuItem1})
        connect(frissites, &QAction::triggered, this, [this] { ujraTolt(); });
}

IrattarijelekParositasaService TfrmIrattarijelekparositasaKozosIratarijelel::service() const
{
    return IrattarijelekParositasaService(quLeftTreeroot->database(), UserID());
}

// Gives 0 when no type is chosen.
int TfrmIrattarijelekparositasaKozosIratarijelel::Onkmtipus() const
{
    return Dblonkorm->currentIndex() >= 0 ? Dblonkorm->currentData().toInt() : 0;
}

// Fills the two boxes first, because aktualis and ujraTolt both need m_ev. The saved type counts
// only if SerializeRegIniFile has read it by this time.
void TfrmIrattarijelekparositasaKozosIratarijelel::FormCreate(QObject *Sender)
{
    TfrmBaseLeftRightDbtree::FormCreate(Sender);
    TryShowingError([&] {
        cbEv->clear();
        for (int ev : service().Evek())
            cbEv->addItem(QString::number(ev));
        // The first year the service lists becomes the current one, or 0 when there is none. m_ev
        // is set by hand because changing the index from code doesn't reach EvValasztas.
        m_ev = cbEv->count() > 0 ? cbEv->itemText(0).toInt() : 0;
        cbEv->setCurrentIndex(cbEv->count() > 0 ? 0 : -1);
        QStringList hibak;
        Dblonkorm->clear();
        for (const auto &t : IrataritetelekService(quLeftTreeroot->database()).Tipusok(&hibak))
            Dblonkorm->addItem(t.nev, t.id);
        // A saved type of 0 means none was saved. With the ids 1, 2, 3 in the box a saved 3
        // selects index 2; a saved 9 isn't found, so the first entry is taken, or -1 in an empty
        // box.
        const int tipus = m_mentettTipus != 0 ? Dblonkorm->findData(m_mentettTipus) : -1;
        Dblonkorm->setCurrentIndex(tipus >= 0 ? tipus : (Dblonkorm->count() > 0 ? 0 : -1));
        if (!hibak.isEmpty())
            ShowErrorMessage(hibak.join(QLatin1Char('\n')));
    });
    aktualis();
    sballlefttoright->setVisible(true);
    ujraTolt();
}

// The type is looked up in the Settings subsection of the window's own section; a missing value
// gives 0, which FormCreate treats as no preference.
void TfrmIrattarijelekparositasaKozosIratarijelel::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    using namespace irattarijelek_parositasa_ablak;
    TfrmBaseLeftRightDbtree::SerializeRegIniFile(riName, bRead);
    if (bRead)
        m_mentettTipus = riName.readInteger(GetRegSectionName() + QLatin1Char('/') + Beallitasok, AlapTipus, 0);
}

void TfrmIrattarijelekparositasaKozosIratarijelel::aktualis()
{
    TryShowingError([&] {
        WaitCursor homokora;
        service().Aktualis(m_ev);
    });
}

// Rebuilds everything for m_ev. The parameters are set before the datasets are opened, so that the
// new year takes effect in the queries.
void TfrmIrattarijelekparositasaKozosIratarijelel::ujraTolt()
{
    for (Dataset *ds : {quRightTreeroot, quLeftTreeroot, quLefttetelek})
        ds->setParam(QStringLiteral("Ev"), m_ev);
    // The six lists anew, the right side first, each from its root down; then both trees.
    const std::array sorrend{quRightTreeroot, quRightTreechiel, quRighttetelek,
                             quLeftTreeroot,  quLeftTreechiel,  quLefttetelek};
    TryShowingError([&] {
        WaitCursor homokora;
        // Closing runs backwards, from the left items to the right root, so on each side the items
        // close before their branches and the branches before their groups.
        for (auto it = sorrend.rbegin(); it != sorrend.rend(); ++it)
            (*it)->close();
        for (Dataset *ds : sorrend)
            ds->open();
    });
    RightDBTreeView->reload();
    LeftDBTreeView->reload();
    // A side without items is built once more through the base's refresh.
    if (!quRighttetelek->isActive() || quRighttetelek->isEmpty() || !quLefttetelek->isActive()
        || quLefttetelek->isEmpty())
        RefreshTrees();
    // Footer texts and buttons are brought up to date here as well, so they don't depend on the
    // reload raising a node change.
    labText();
    Engedelyezes();
}

// The key of the current node's ancestor, or of the node itself, at the given level. With a branch
// current the path has two keys: level 1 gives the branch, level 2 a null value.
QVariant TfrmIrattarijelekparositasaKozosIratarijelel::kulcs(LevelTree *tree, int level) const
{
    const QVariantList path = tree->currentPath();
    return path.size() > level ? path.at(level) : QVariant();
}

// Walks down along first children without moving the current node, loading each level before
// looking into it. It doesn't try siblings: if the first group has no branch, the result is null
// even when the second group has one.
QVariant TfrmIrattarijelekparositasaKozosIratarijelel::elsoKulcs(LevelTree *tree, int level)
{
    QTreeWidgetItem *node = tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr;
    for (int l = 0; node && l < level; ++l) {
        tree->loadChildren(node);
        node = node->childCount() > 0 ? node->child(0) : nullptr;
    }
    return node ? LevelTree::nodeKey(node) : QVariant();
}

// The current central item or, when a branch is current, the first item of that branch. A current
// group or an empty branch gives null.
QVariant TfrmIrattarijelekparositasaKozosIratarijelel::kozpontiTetel() const
{
    const QVariant tetel = kulcs(LeftDBTreeView, 2);
    if (!tetel.isNull() || LeftDBTreeView->currentLevel() != 1)
        return tetel;
    QTreeWidgetItem *agazat = LeftDBTreeView->currentItem();
    LeftDBTreeView->loadChildren(agazat);
    return agazat->childCount() > 0 ? LevelTree::nodeKey(agazat->child(0)) : QVariant();
}

// Makes the other tree follow an item chosen in this one. It searches only the other side's
// current branch, not the whole tree, and leaves that tree's position alone when nothing matches.
void TfrmIrattarijelekparositasaKozosIratarijelel::Kovetes(LevelTree *from)
{
    QTreeWidgetItem *node = from->currentItem();
    if (!node || LevelTree::nodeLevel(node) != 2)
        return;
    LevelTree *to = from == LeftDBTreeView ? RightDBTreeView : LeftDBTreeView;
    // The other side's current branch (the first of its current group when a group is current).
    QTreeWidgetItem *agazat = to->currentItem();
    // Climbs from an item to its branch; a node that is already a branch or a group stays as it
    // is.
    while (agazat && LevelTree::nodeLevel(agazat) > 1)
        agazat = agazat->parent();
    if (agazat && LevelTree::nodeLevel(agazat) == 0) {
        to->loadChildren(agazat);
        agazat = agazat->childCount() > 0 ? agazat->child(0) : nullptr;
    }
    if (!agazat)
        return;
    to->loadChildren(agazat);
    // The other item's text has to begin with this one, regardless of case, and the first match
    // wins. So "12" finds "12", but also "123" if that stands earlier in the branch.
    const QString szoveg = node->text(0);
    for (int i = 0; i < agazat->childCount(); ++i) {
        QTreeWidgetItem *tetel = agazat->child(i);
        if (!tetel->text(0).startsWith(szoveg, Qt::CaseInsensitive))
            continue;
        if (!agazat->isExpanded())
            agazat->setExpanded(true);
        to->setCurrentItem(tetel);
        to->scrollToItem(tetel);
        break;
    }
}

// Shows the full name of the current item under its tree, read from the current row of the item
// dataset. On a group or branch the label keeps its previous text.
void TfrmIrattarijelekparositasaKozosIratarijelel::labText()
{
    for (auto [tree, label, items] : {std::tuple{LeftDBTreeView, Lbleftfoottext, quLefttetelek},
                                      std::tuple{RightDBTreeView, LbRightfoottext, quRighttetelek}}) {
        if (tree->currentLevel() != 2 || !items->isActive() || items->isEmpty())
            continue;
        if (Field *f = items->findField(QStringLiteral("Megnevezes")))
            label->setText(f->asString());
    }
}

// Sets the three pairing actions from the current nodes. The two single steps need both trees on
// the same level: an item on the left and a branch on the right disables both.
void TfrmIrattarijelekparositasaKozosIratarijelel::Engedelyezes()
{
    const int bal = LeftDBTreeView->currentLevel();
    const bool egyszintu = bal >= 0 && bal == RightDBTreeView->currentLevel();
    actoneselectleft->setEnabled(egyszintu);
    actallselectleft->setEnabled(egyszintu);
    const QVariant agazat = kulcs(RightDBTreeView, 1);
    bool ures = false;
    // Filling a whole branch is offered only for a local branch without items. This asks the
    // database at each node change, so a failed count just leaves the action disabled instead of
    // raising a message every time.
    if (!agazat.isNull()) {
        try {
            ures = service().TetelDb(agazat) == 0;
        } catch (const DatasetError &) {
            ures = false;
        }
    }
    actallirattarijel->setEnabled(ures);
}

// Runs one service operation with its errors shown, then reloads whether it succeeded or not, so
// the trees show the stored state. Keys needed by the operation must be captured before the call.
void TfrmIrattarijelekparositasaKozosIratarijelel::vegrehajt(
    const std::function<void(IrattarijelekParositasaService &)> &muvelet)
{
    TryShowingError([&] {
        IrattarijelekParositasaService s = service();
        muvelet(s);
    });
    ujraTolt();
}

// Acts only when both trees stand on the same level: two items update the local item from the
// central one, two branches update the branch. Two groups do nothing.
void TfrmIrattarijelekparositasaKozosIratarijelel::actoneselectleftExecute()
{
    const int szint = LeftDBTreeView->currentLevel();
    if (szint != RightDBTreeView->currentLevel())
        return;
    const QVariant helyiAgazat = kulcs(RightDBTreeView, 1), kozpontiAgazat = kulcs(LeftDBTreeView, 1);
    if (szint == 2) {
        const QVariant helyi = kulcs(RightDBTreeView, 2), kozponti = kulcs(LeftDBTreeView, 2);
        vegrehajt([&](IrattarijelekParositasaService &s) {
            s.TetelFrissites(helyi, helyiAgazat, kozponti, kozpontiAgazat, m_ev);
        });
    } else if (szint == 1) {
        vegrehajt([&](IrattarijelekParositasaService &s) { s.AgazatFrissites(helyiAgazat, kozpontiAgazat); });
    }
}

// Adds the central item to the local branch in up to two steps, each followed by a reload.
void TfrmIrattarijelekparositasaKozosIratarijelel::actallselectleftExecute()
{
    QVariant helyiAgazat = kulcs(RightDBTreeView, 1), kozpontiAgazat = kulcs(LeftDBTreeView, 1);
    QVariant kozponti = kozpontiTetel();
    // First: a paired branch gets the central item, and the trees are read anew.
    bool ujraolvasva = false;
    // Without a central item the pairing isn't asked about, and the second step alone runs, with a
    // null item. An error in the question ends the whole action.
    if (!kozponti.isNull()) {
        if (!TryShowingError([&] { ujraolvasva = service().Parositott(helyiAgazat, kozpontiAgazat); }))
            return;
    }
    if (ujraolvasva) {
        // The keys are still those read before the reload, so the item goes to the branch the user
        // had chosen.
        vegrehajt([&](IrattarijelekParositasaService &s) { s.UjTetel(kozponti, helyiAgazat, kozpontiAgazat, m_ev); });
        // The trees stand on their first entries now: the second step works on those.
        helyiAgazat = elsoKulcs(RightDBTreeView, 1);
        kozpontiAgazat = elsoKulcs(LeftDBTreeView, 1);
        kozponti = elsoKulcs(LeftDBTreeView, 2);
    }
    // Then: an unpaired branch of the same code is paired, and with items takes the item.
    vegrehajt(
        [&](IrattarijelekParositasaService &s) { s.UjTetelMasodikLepes(helyiAgazat, kozpontiAgazat, kozponti, m_ev); });
}

// Fills an empty local branch with the items of a central one. Both passes call the same service
// routine; its last argument is false for the chosen branches and true for the first ones.
void TfrmIrattarijelekparositasaKozosIratarijelel::actallirattarijelExecute()
{
    const QVariant helyiAgazat = kulcs(RightDBTreeView, 1), kozpontiAgazat = kulcs(LeftDBTreeView, 1);
    if (helyiAgazat.isNull() || kozpontiAgazat.isNull())
        return;
    // First: the current branches, when paired and the local one empty; the trees are read anew.
    vegrehajt([&](IrattarijelekParositasaService &s) { s.OsszesUjTetel(helyiAgazat, kozpontiAgazat, m_ev, false); });
    // Then the first branches, where the trees stand now: a free empty branch of the same code
    // is paired and filled.
    const QVariant elsoHelyi = elsoKulcs(RightDBTreeView, 1), elsoKozponti = elsoKulcs(LeftDBTreeView, 1);
    // The reloaded trees may have no branch under their first group, in which case the second pass
    // is left out.
    if (elsoHelyi.isNull() || elsoKozponti.isNull())
        return;
    vegrehajt([&](IrattarijelekParositasaService &s) { s.OsszesUjTetel(elsoHelyi, elsoKozponti, m_ev, true); });
}

// Zero and negative years are dropped, so the previous year and its lists stay while the box is
// empty.
void TfrmIrattarijelekparositasaKozosIratarijelel::EvValasztas(int ev)
{
    if (ev <= 0)
        return;
    m_ev = ev;
    ujraTolt();
    aktualis();
}

void TfrmIrattarijelekparositasaKozosIratarijelel::DblonkormClick(int tipusID)
{
    // Brings the box in line when the type differs from the one shown. After a choice in the box
    // itself the index already matches, and setting it from code doesn't call this method again.
    if (const int i = Dblonkorm->findData(tipusID); i >= 0 && i != Dblonkorm->currentIndex())
        Dblonkorm->setCurrentIndex(i);
    TryShowingError([&] {
        WaitCursor homokora;
        service().TipusValasztas(tipusID, m_ev);
        // The item lists show the year's codes as the routine left them.
        for (Dataset *ds : {quLefttetelek, quRighttetelek}) {
            // A list that isn't open is left closed; ujraTolt opens it below.
            if (ds->isActive()) {
                ds->close();
                ds->open();
            }
        }
    });
    ujraTolt();
}

// Runs the window modally and returns the result of ShowModal, which is IDCANCEL when the user
// leaves by the exit action. The caller's value is neither read nor changed.
int ShowIrattarijelekParositasaDlg(QObject *pOwner, int nUser, int &value)
{
    Q_UNUSED(value);
    FormPtr<TfrmIrattarijelekparositasaKozosIratarijelel> form(
        CreateForm<TfrmIrattarijelekparositasaKozosIratarijelel>(pOwner, nUser, 1, FormStyleModal));
    form->SetDialogMode();
    return form->ShowModal();
}
