/*
 * Puts the archive items of one year under branches and takes them back. The list holds the items
 * without a branch; the tree holds groups, branches and items at levels 0, 1 and 2. A move is
 * written through the service at once, then frissites() reads both sides again, so the window
 * shows what the database holds. m_ev is the shared year: evParameterek() copies it into the
 * queries and must run before they are read. The tree is read before the list, because opening the
 * list updates the move buttons, which depend on the tree's current node.
 */
#include "registry/ui/archive/Irattarijelekbesorolasa.h"

#include "common/ui/base/Wait.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/base/LevelTree.h"
#include "registry/ui/archive/IrattarijelLap.h"
#include "registry/model/archive/IrattarijelService.h"
#include "registry/model/shell/TavrinContext.h"
#include "ui_Irattarijelekbesorolasa.h"
#include "platform/ui/BoxInsert.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

namespace irattarijelekbesorolasa {

// Gives the theme icon for an image number of the service. A number outside the four cases gives
// an empty icon.
QIcon kepIkon(int kep)
{
    using S = IrattarijelekbesorolasaService;
    switch (kep) {
    case S::MasCsoport: return QIcon::fromTheme(QStringLiteral("folder-grey"));
    case S::KozpontiTetel: return QIcon::fromTheme(QStringLiteral("emblem-important"));
    case S::SajatCsoport: return QIcon::fromTheme(QStringLiteral("folder"));
    case S::MasTetel: return QIcon::fromTheme(QStringLiteral("text-x-generic"));
    default: return QIcon();
    }
}

// Stores the number on the node together with its icon, so that NodeKep() can read it back and
// kepek() can tell which items are already done.
void kep(QTreeWidgetItem *node, int kep)
{
    LevelTree::setNodeImage(node, kep, kepIkon(kep));
}

// Closes the wait window however the scope ends.
// Field helpers: a data field of a level with its origin.
Field &mezo(Dataset *ds, const char *name, FieldKind kind, int size = 0, const char *origin = nullptr)
{
    const QString nev = QString::fromLatin1(name);
    // Without an origin the field's own name serves as one; a qualified origin such as J.ID names
    // the column of the aliased table.
    return ds->addField(nev, kind, size).setOrigin(origin ? QString::fromUtf8(origin) : nev);
}

} // namespace irattarijelekbesorolasa

// The year is settled before any query is set up: a dialog (type 1) called with a positive ev
// keeps it, while type 1 with ev 0, or another form type, takes the year of the processing date.
TfrmIrattarijelekbesorolasa::TfrmIrattarijelekbesorolasa(QObject *AOwner, int nUser, int nType, int nFormStyle, int ev)
    : TfrmBaseZimraRightTree(AOwner, nUser, nType, nFormStyle),
      m_ev(nType == FormTypeDialog && ev > 0 ? ev : tavrinContext().IktatasEve())
{
    using namespace irattarijelekbesorolasa;
    using S = IrattarijelekbesorolasaService;
    setObjectName(QStringLiteral("frmIrattarijelekbesorolasa"));
    setWindowTitle(S::Cim);
    SetTag(S::Jog);
    SetTableIDName(QStringLiteral("ID"));
    setFixedSize(900, 700);

    // --- the left list: the year's items without a branch ---
    quMaster->setSql(S::ListaSql());
    quMaster->setKeyFields({QStringLiteral("ID")});
    mezo(quMaster, "Kod", FieldKind::String, 20, "J.Kod").setDisplayLabel(QStringLiteral("Irattári tételszám"));
    mezo(quMaster, "Megnevezes", FieldKind::String, 512, "J.Megnevezes")
        .setDisplayLabel(QStringLiteral("Megnevezés"))
        .setDisplayWidth(60);
    mezo(quMaster, "ID", FieldKind::Integer, 0, "J.ID").setVisible(false);
    mezo(quMaster, "ev", FieldKind::Integer, 0, "J.ev").setVisible(false);
    mezo(quMaster, "Bmjel", FieldKind::Boolean, 0, "J.Bmjel").setVisible(false);

    // --- the tree: groups, branches, items of the year ---
    quRightTreeroot->setSql(IrattarijelService::CsoportSql());
    mezo(quRightTreeroot, "AgazatCsoportID", FieldKind::Integer);
    mezo(quRightTreeroot, "ACBetu", FieldKind::String, 1).setDisplayLabel(QStringLiteral("Betűjel"));
    mezo(quRightTreeroot, "ACNev", FieldKind::String, 200).setDisplayLabel(QStringLiteral("Ágazatcsoport"));
    mezo(quRightTreeroot, "ACSajat", FieldKind::Boolean);
    // The node text is put together in SQL, hence 202 characters: 1 for the letter, 1 for the
    // space and 200 for the name.
    mezo(quRightTreeroot, "Megnevezes", FieldKind::String, 202, "ACBetu || ' ' || ACNev")
        .setDisplayLabel(QStringLiteral("Csoport"));
    quRightTreechiel->setSql(IrattarijelService::AgazatSql());
    mezo(quRightTreechiel, "IktAgazatID", FieldKind::Integer);
    mezo(quRightTreechiel, "AgazatCsoportID", FieldKind::Integer);
    mezo(quRightTreechiel, "AGAgazat", FieldKind::String, 2).setDisplayLabel(QStringLiteral("Ágazat kód"));
    mezo(quRightTreechiel, "AGNev", FieldKind::String, 200).setDisplayLabel(QStringLiteral("Ágazat neve"));
    // The branch code may be null, and joining null to a text gives null in SQL; coalesce keeps
    // the branch name visible then. The size is 2 + 1 + 200 = 203.
    mezo(quRightTreechiel, "Megnevezes", FieldKind::String, 203, "coalesce(AGAgazat, '') || ' ' || AGNev")
        .setDisplayLabel(QStringLiteral("Ágazat"));
    quRighttetelek->setSql(S::TetelSql());
    mezo(quRighttetelek, "ID", FieldKind::Integer, 0, "J.ID");
    mezo(quRighttetelek, "IktAgazatID", FieldKind::Integer, 0, "J.IktAgazatID");
    mezo(quRighttetelek, "Kod", FieldKind::String, 20, "J.Kod");
    mezo(quRighttetelek, "Megnevezes", FieldKind::String, 512, "J.Megnevezes")
        .setDisplayLabel(QStringLiteral("Megnevezés"));
    mezo(quRighttetelek, "Bmjel", FieldKind::Boolean, 0, "J.Bmjel");
    // The empty origin replaces the one mezo() has just set from the name, so this field is not
    // tied to a column of that name. The same holds for TetelNev.
    mezo(quRighttetelek, "Ervenyeskod", FieldKind::String, 40)
        .setOrigin(QString())
        .setDisplayLabel(QStringLiteral("Irattári tételszám"));
    mezo(quRighttetelek, "TetelNev", FieldKind::String, 80)
        .setOrigin(QString())
        .setDisplayLabel(QStringLiteral("Tétel"));
    quRightTreechielhas->setSql(S::CsoportokAgazattalSql());
    quRighttetelekhaschild->setSql(S::AgazatokTetellelSql());
    // One entry per tree level, in the order group, branch, item; DisplayFields below must keep
    // the same order and length.
    TreeKeyFields = {QStringLiteral("AgazatCsoportID"), QStringLiteral("IktAgazatID"), QStringLiteral("ID")};
    RightDBTreeView->DisplayFields = {QStringLiteral("Megnevezes"), QStringLiteral("Megnevezes"),
                                      QStringLiteral("TetelNev")};
    evParameterek();

    // --- the year, the headings and the labels ---
    auto *felulet = new QWidget;
    // The designed widgets are created under a temporary parent and then moved one by one into the
    // layouts of the base window.
    Ui::TfrmIrattarijelekbesorolasa ui;
    ui.setupUi(felulet);
    plFelso = ui.plFelso;
    cbEv = ui.cbEv;
    lbListaFej = ui.lbListaFej;
    lbListaNev = ui.lbListaNev;
    lbFaFej = ui.lbFaFej;
    lbFaNev = ui.lbFaNev;
    lbListaFej->setText(S::ListaFej);
    lbFaFej->setText(S::FaFej);
    insertIntoBox(plMaster, 0, plFelso);
    if (auto *box = qobject_cast<QBoxLayout *>(plMasterTopGrid->layout())) {
        box->insertWidget(0, lbListaFej);
        box->addWidget(lbListaNev);
    }
    if (auto *box = qobject_cast<QBoxLayout *>(plKivalasztott->layout())) {
        box->insertWidget(0, lbFaFej);
        // The position is looked up after the heading has gone in at 0, so the name label lands
        // directly below the tree.
        box->insertWidget(box->indexOf(RightDBTreeView) + 1, lbFaNev);
    }
    // Must come after the moves: deleting the temporary parent also deletes the children still
    // under it, while the moved widgets have a new parent by now.
    delete felulet;
    // activated fires on the user's choice and not when code sets the index, so filling the box
    // does not reload the window.
    connect(cbEv, &QComboBox::activated, this, [this](int i) { EvValasztas(cbEv->itemData(i).toInt()); });

    // A double click on the list assigns; on a tree item that is not central, takes it back.
    connect(dbgMaster, &QAbstractItemView::doubleClicked, this, [this] {
        if (actInsertElem->isEnabled())
            actInsertElem->trigger();
    });
    connect(RightDBTreeView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *node) {
        // The action works on the tree's current node, not on the node clicked, so the two must be
        // the same. Level 2 keeps a double click on a group or branch for opening and closing it.
        if (LevelTree::nodeLevel(node) == 2 && node == RightDBTreeView->currentItem() && actRemoveElem->isEnabled())
            actRemoveElem->trigger();
    });
    connect(RightDBTreeView, &LevelTree::currentNodeChanged, this, [this] {
        kepek();
        faCimke();
    });
    // Opening a node can bring in items that have no image yet.
    connect(RightDBTreeView, &LevelTree::nodeExpanded, this, [this] { kepek(); });
}

// A service is made for each call on the list's own database connection; nothing is kept between
// calls.
IrattarijelekbesorolasaService TfrmIrattarijelekbesorolasa::service() const
{
    return IrattarijelekbesorolasaService(quMaster->database());
}

int TfrmIrattarijelekbesorolasa::NodeKep(const QTreeWidgetItem *node)
{
    return LevelTree::nodeImage(node);
}

void TfrmIrattarijelekbesorolasa::FormCreate(QObject *Sender)
{
    using S = IrattarijelekbesorolasaService;
    TfrmBaseZimraRightTree::FormCreate(Sender);
    ShowWaitFrm(this, S::Inicializalas);
    // Ends the wait display when the method is left, also when a read throws.
    const WaitingScope varakozasVege;
    CsakOlvasottLista();
    Waiting(S::EvekOlvasasa);
    TryDatabase([&] { irattarijellap::EvekFeltoltese(cbEv, service().Evek(), m_ev); });
    Waiting(S::JelekOlvasasa);
    // Set again after the year box has been filled and before the two reads below, so that both
    // sides are read for m_ev.
    evParameterek();
    RefreshRightTree();
    RefreshMaster();
}

// Sets the parameter on the four queries that depend on the year; the branch query is not among
// them. Nothing is read here, so a caller that changes the year has to refresh the tree and the
// list afterwards.
void TfrmIrattarijelekbesorolasa::evParameterek()
{
    const QString ev = QStringLiteral("Ev");
    for (Dataset *ds : {quMaster, quRightTreeroot, quRighttetelek, quRighttetelekhaschild})
        ds->setParam(ev, m_ev);
}

void TfrmIrattarijelekbesorolasa::EvValasztas(int ev)
{
    // When the year is not taken over, the parameters and both sides stay as they are.
    if (!irattarijellap::EvBeallitas(cbEv, m_ev, ev))
        return;
    evParameterek();
    RefreshRightTree();
    RefreshMaster();
}

// The base class builds the nodes anew, which loses their images and may change the current node.
// Doing the images and the label here covers each reload that goes through this method.
void TfrmIrattarijelekbesorolasa::RefreshRightTree()
{
    TfrmBaseZimraRightTree::RefreshRightTree();
    kepek();
    faCimke();
}

// Bmjel is read from the item dataset's current row, so it counts only while an item node is
// current; on a group or a branch the answer is false whatever the dataset holds.
bool TfrmIrattarijelekbesorolasa::kozpontiTetel() const
{
    return RightDBTreeView->currentLevel() == 2 && quRighttetelek->isActive() && !quRighttetelek->isEmpty()
        && quRighttetelek->fieldByName(QStringLiteral("Bmjel"))->asBoolean();
}

// Gives the key of the branch dataset's current row, or an invalid value when there is none. The
// moves check first that a branch or an item is selected.
QVariant TfrmIrattarijelekbesorolasa::agazatID() const
{
    if (!quRightTreechiel->isActive() || quRightTreechiel->isEmpty())
        return QVariant();
    return quRightTreechiel->fieldByName(QStringLiteral("IktAgazatID"))->value();
}

void TfrmIrattarijelekbesorolasa::UpdateMoveButtons()
{
    // The base class sets the buttons first; the rule below can then only take the right to remove
    // away, not give it.
    TfrmBaseZimraRightTree::UpdateMoveButtons();
    // A central item stays under its branch.
    if (kozpontiTetel())
        actRemoveElem->setEnabled(false);
}

// A reload can leave the branch closed. With agazatNyitva it is opened again when a branch is
// current, so that the item just moved can be seen. The buttons come last, since they depend on
// both sides.
void TfrmIrattarijelekbesorolasa::frissites(bool agazatNyitva)
{
    RefreshRightTree();
    if (agazatNyitva && RightDBTreeView->currentLevel() == 1)
        if (QTreeWidgetItem *node = RightDBTreeView->currentItem())
            node->setExpanded(true);
    RefreshMaster();
    UpdateMoveButtons();
}

void TfrmIrattarijelekbesorolasa::actInsertElemExecute()
{
    // The items are not edited here: ">" writes the branch at once.
    if (RightDBTreeView->currentLevel() != 1 || !quMaster->isActive() || quMaster->isEmpty())
        return;
    TryDatabase([&] { service().Besorol(quMaster->fieldByName(QStringLiteral("ID"))->value(), agazatID()); });
    // Runs after a failed write too, so the two sides return to the stored state either way.
    frissites(true);
}

void TfrmIrattarijelekbesorolasa::actRemoveElemExecute()
{
    // The central item is tested here as well as in UpdateMoveButtons(), so the rule does not hang
    // on the state of the button.
    if (RightDBTreeView->currentLevel() != 2 || kozpontiTetel() || !quRighttetelek->isActive()
        || quRighttetelek->isEmpty())
        return;
    TryDatabase([&] { service().Visszavesz(quRighttetelek->fieldByName(QStringLiteral("ID"))->value()); });
    frissites(true);
}

void TfrmIrattarijelekbesorolasa::actInsertAllElemExecute()
{
    QTreeWidgetItem *node = RightDBTreeView->currentItem();
    if (RightDBTreeView->currentLevel() != 1 || !node || !quMaster->isActive() || quMaster->isEmpty())
        return;
    if (ShowConfirmationMessage(IrattarijelekbesorolasaService::MindBesorolKerdes(node->text(0)), MB_YESNO) != IDYES)
        return;
    // The list cannot be used while its rows are collected and written; it is enabled again before
    // the reload.
    dbgMaster->setEnabled(false);
    TryDatabase([&] {
        // The list may have been read only in part. Without this the loop, which goes up to
        // fetchedRowCount(), would leave out the rows not yet read.
        quMaster->fetchAll();
        QVariantList ids;
        Field *id = quMaster->fieldByName(QStringLiteral("ID"));
        for (int row = 0; row < quMaster->fetchedRowCount(); ++row)
            ids << id->valueAt(row);
        // The keys go over in one call, not item by item as with the single move.
        service().MindBesorol(ids, agazatID());
    });
    dbgMaster->setEnabled(true);
    frissites(true);
}

void TfrmIrattarijelekbesorolasa::actRemoveAllElemExecute()
{
    QTreeWidgetItem *node = RightDBTreeView->currentItem();
    if (RightDBTreeView->currentLevel() != 1 || !node)
        return;
    if (ShowConfirmationMessage(IrattarijelekbesorolasaService::MindVisszaveszKerdes(node->text(0)), MB_YESNO) != IDYES)
        return;
    // Passes the branch alone, without item keys; which items are taken back is decided in the
    // service.
    TryDatabase([&] { service().MindVisszavesz(agazatID()); });
    frissites(true);
}

// The images of the nodes read so far: own and other groups, central and other items.
void TfrmIrattarijelekbesorolasa::kepek()
{
    using S = IrattarijelekbesorolasaService;
    const QString csoportKulcs = QStringLiteral("AgazatCsoportID");
    for (int i = 0; i < RightDBTreeView->topLevelItemCount(); ++i) {
        QTreeWidgetItem *csoport = RightDBTreeView->topLevelItem(i);
        // The image comes from the dataset row with the node's key, not from the current row; a
        // group not found there keeps the image it has.
        const int row = quRightTreeroot->findRow(csoportKulcs, LevelTree::nodeKey(csoport));
        if (row >= 0)
            irattarijelekbesorolasa::kep(csoport,
                                         quRightTreeroot->fieldByName(QStringLiteral("ACSajat"))->valueAt(row).toBool()
                                             ? S::SajatCsoport
                                             : S::MasCsoport);
        for (int j = 0; j < csoport->childCount(); ++j) {
            QTreeWidgetItem *agazat = csoport->child(j);
            for (int k = 0; k < agazat->childCount(); ++k) {
                QTreeWidgetItem *tetel = agazat->child(k);
                // Items that have an image are skipped, so repeated calls cost little. A group is
                // set again on each call, and a branch gets no image here.
                if (NodeKep(tetel) >= 0)
                    continue;
                // The item dataset may not hold the items of each open branch. An item not found
                // keeps -1 and is tried again at the next call, for example when its branch
                // becomes current.
                const int sor = quRighttetelek->isActive()
                    ? quRighttetelek->findRow(QStringLiteral("ID"), LevelTree::nodeKey(tetel))
                    : -1;
                if (sor >= 0)
                    irattarijelekbesorolasa::kep(
                        tetel,
                        quRighttetelek->fieldByName(QStringLiteral("Bmjel"))->valueAt(sor).toBool() ? S::KozpontiTetel
                                                                                                    : S::MasTetel);
            }
        }
    }
}

// For an item the label is made from the code and full name in the dataset; a group, a branch or
// an item without a dataset row shows its node text. With no current node the label is cleared.
void TfrmIrattarijelekbesorolasa::faCimke()
{
    QTreeWidgetItem *node = RightDBTreeView->currentItem();
    if (!node) {
        lbFaNev->clear();
        return;
    }
    if (LevelTree::nodeLevel(node) == 2 && quRighttetelek->isActive() && !quRighttetelek->isEmpty())
        lbFaNev->setText(IrattarijelekbesorolasaService::TetelCimke(
            quRighttetelek->fieldByName(QStringLiteral("Ervenyeskod"))->asString(),
            quRighttetelek->fieldByName(QStringLiteral("Megnevezes"))->asString()));
    else
        lbFaNev->setText(node->text(0));
}

// Shows the full name of the current row under the list and as its tooltip, as the column may cut
// it off. An empty list clears both.
void TfrmIrattarijelekbesorolasa::listaCimke()
{
    const QString nev = quMaster->isActive() && !quMaster->isEmpty()
        ? quMaster->fieldByName(QStringLiteral("Megnevezes"))->asString()
        : QString();
    lbListaNev->setText(nev);
    dbgMaster->setToolTip(nev);
}

void TfrmIrattarijelekbesorolasa::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseZimraRightTree::quMasterAfterScroll(DataSet);
    listaCimke();
}

void TfrmIrattarijelekbesorolasa::ListAfterOpen(ListPane &pane)
{
    TfrmBaseZimraRightTree::ListAfterOpen(pane);
    // Covers the opening of the list, including an empty one; the label and the buttons then
    // follow the new rows.
    if (&pane == masterPane()) {
        listaCimke();
        UpdateMoveButtons();
    }
}

int ShowIrattarijelekbesorolasaDlg(QObject *pOwner, int nUser, int &ev)
{
    FormPtr<TfrmIrattarijelekbesorolasa> form(CreateForm<TfrmIrattarijelekbesorolasa>(
        pOwner, nUser, TfrmIrattarijelekbesorolasa::FormTypeDialog, FormStyleModal, ev));
    const int result = form->ShowModal();
    // Read while the form still exists, and handed back whatever the result was, so a cancelled
    // dialog also returns its last year.
    ev = form->WindowEv();
    return result;
}
