/*
 * Assigns a year's unclassified cases or collectives to filing items: a list on the left, a tree
 * of groups, branches and items, and a grid of what the selected item already holds. Fajta picks
 * the statements, texts and number column; the rest is shared by both variants. evParameterek
 * gives the year to the datasets that need it, so it must run before they are read. frissites then
 * rereads the tree, the list and the grid in that order, the grid depending on the selected node.
 * actInsertElemExecute classifies the list's current row through the service and ends in the same
 * refresh.
 */
#include "registry/ui/statistics/AgazatiBesorolas.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/Wait.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBGrid.h"
#include "registry/model/archive/IrattarijelekbesorolasaService.h"
#include "registry/model/shell/TavrinContext.h"
#include "registry/model/statistics/UgyiratagazatifelbontasbanService.h"
#include "registry/ui/archive/IrattarijelLap.h"
#include "registry/ui/base/LevelTree.h"
#include "ui_AgazatiBesorolas.h"
#include "platform/ui/BoxInsert.h"
#include "common/model/base/NamedDataset.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace agazatibesorolas {

// A number outside the four cases gives an empty icon.
QIcon kepIkon(int kep)
{
    using S = AgazatiBesorolasService;
    switch (kep) {
    case S::MasCsoport: return QIcon::fromTheme(QStringLiteral("folder-grey"));
    case S::MasAgazat: return QIcon::fromTheme(QStringLiteral("document-import"));
    case S::SajatAgazat: return QIcon::fromTheme(QStringLiteral("text-x-generic"));
    case S::SajatCsoport: return QIcon::fromTheme(QStringLiteral("folder"));
    default: return QIcon();
    }
}

// The number is stored along with the icon, so NodeKep can return it later.
void kep(QTreeWidgetItem *node, int kep)
{
    LevelTree::setNodeImage(node, kep, kepIkon(kep));
}

// Returns the new field, so callers can chain its label, width and visibility.
Field &mezo(Dataset *ds, const QString &name, FieldKind kind, int size, const QString &origin)
{
    return ds->addField(name, kind, size).setOrigin(origin);
}

// The value of a field in a level's row of the key; null when the row is not there.
QVariant sorErtek(Dataset *ds, const QString &kulcsMezo, const QVariant &kulcs, const QString &mezoNev)
{
    // A closed dataset is treated like a missing row. Both give an invalid QVariant, which kepek
    // recognises with isValid.
    const int row = ds->isActive() ? ds->findRow(kulcsMezo, kulcs) : -1;
    return row >= 0 ? ds->fieldByName(mezoNev)->valueAt(row) : QVariant();
}

} // namespace agazatibesorolas

// The ev argument counts only for a dialog and only when positive: a dialog given 2020 shows 2020,
// while one given 0, or a window of another type, takes the year of tavrinContext.
TfrmAgazatiBesorolas::TfrmAgazatiBesorolas(QObject *AOwner, int nUser, int nType, int nFormStyle, Fajta fajta, int ev)
    : TfrmBaseZimraRightTree(AOwner, nUser, nType, nFormStyle),
      m_fajta(fajta),
      m_ev(nType == FormTypeDialog && ev > 0 ? ev : tavrinContext().IktatasEve())
{
    using namespace agazatibesorolas;
    using S = AgazatiBesorolasService;
    const bool foszam = fajta == Fajta::Foszam;
    setObjectName(foszam ? QStringLiteral("frmFoszambesorolasa") : QStringLiteral("frmGyujtokbesorolasa"));
    setWindowTitle(S::Cim(fajta));
    SetTableIDName(QStringLiteral("IktFoszamID"));
    resize(900, 700);

    // --- the left list: the year's unclassified cases or collectives ---
    quMaster->setSql(S::ListaSql(fajta));
    quMaster->setKeyFields({QStringLiteral("IktFoszamID")});
    // The two variants show different number columns; the one not chosen here is added hidden by
    // the loop further down.
    if (foszam)
        mezo(quMaster, QStringLiteral("IFFoszam"), FieldKind::Integer, 0, QStringLiteral("F.IFFoszam"))
            .setDisplayLabel(QStringLiteral("Főszám"));
    else
        mezo(quMaster, QStringLiteral("IFFoGyujto"), FieldKind::Integer, 0, QStringLiteral("F.IFFoGyujto"))
            .setDisplayLabel(QStringLiteral("Gyűjtő"));
    mezo(quMaster, QStringLiteral("IFTargy"), FieldKind::String, 150, QStringLiteral("F.IFTargy"))
        .setDisplayLabel(QStringLiteral("Tárgy"))
        .setDisplayWidth(50);
    mezo(quMaster, QStringLiteral("IrattariKod"), FieldKind::String, 20, QStringLiteral("II.Kod"))
        .setDisplayLabel(QStringLiteral("Irattári tételszám"));
    // The other columns, hidden.
    for (const char *nev : {"IktFoszamID", "IFFoszam", "IFEv", "IFFoGyujto", "IFIrattariJel", "IFMegjegyzes",
                            "IFGyujtoElintIdo", "Aktiv", "RogzitoID", "RogzitesDatuma", "IFIktatoKonyvID", "IFSavID",
                            "IFSzervEgysegID", "IFAgazatID", "IFLogolas", "IFIrattariJelKod"}) {
        // Columns declared above are skipped so that they stay visible. For cases IFFoszam already
        // exists and IFFoGyujto is added hidden; for collectives it is the other way round.
        const QString n = QString::fromLatin1(nev);
        if (!quMaster->findField(n))
            mezo(quMaster, n, FieldKind::Unknown, 0, QStringLiteral("F.") + n).setVisible(false);
    }
    mezo(quMaster, QStringLiteral("IrattariMegnev"), FieldKind::Unknown, 0, QStringLiteral("II.Megnevezes"))
        .setVisible(false);
    mezo(quMaster, QStringLiteral("ElintIdo"), FieldKind::Unknown, 0, QStringLiteral("I.Megnevezes")).setVisible(false);
    mezo(quMaster, QStringLiteral("ElintNapSzam"), FieldKind::Unknown, 0, QStringLiteral("I.NapokSzama"))
        .setVisible(false);

    // --- the tree: groups, branches, the year's items ---
    quRightTreeroot->setSql(S::CsoportSql());
    mezo(quRightTreeroot, QStringLiteral("AgazatCsoportID"), FieldKind::Integer, 0, QStringLiteral("AgazatCsoportID"));
    // The length follows the expression: 3 characters of ACBetu and a space leave 200 for ACNev,
    // 204 in all.
    mezo(quRightTreeroot, QStringLiteral("Megnevezes"), FieldKind::String, 204,
         QStringLiteral("substr(ACBetu, 1, 3) || ' ' || ACNev"))
        .setDisplayLabel(QStringLiteral("Ágazati csoport"));
    mezo(quRightTreeroot, QStringLiteral("ACSajat"), FieldKind::Boolean, 0, QStringLiteral("ACSajat"));
    quRightTreechiel->setSql(S::AgazatSql());
    mezo(quRightTreechiel, QStringLiteral("IktAgazatID"), FieldKind::Integer, 0, QStringLiteral("IktAgazatID"));
    mezo(quRightTreechiel, QStringLiteral("AgazatCsoportID"), FieldKind::Integer, 0, QStringLiteral("AgazatCsoportID"));
    // In SQL, joining a null makes the whole text null, so coalesce keeps a branch without a
    // letter from losing its name.
    mezo(quRightTreechiel, QStringLiteral("Megnevezes"), FieldKind::String, 203,
         QStringLiteral("coalesce(AGAgazat, '') || ' ' || AGNev"))
        .setDisplayLabel(QStringLiteral("Ágazat"));
    mezo(quRightTreechiel, QStringLiteral("AGSajat"), FieldKind::Boolean, 0, QStringLiteral("AGSajat"));
    quRighttetelek->setSql(S::TetelSql());
    // The number expression is built once for alias J and shared by both name columns, so the
    // short and the full text start with the same number.
    const QString szam = UgyiratagazatifelbontasbanService::TetelszamKifejezes(QStringLiteral("J"));
    mezo(quRighttetelek, QStringLiteral("ID"), FieldKind::Integer, 0, QStringLiteral("J.ID"));
    mezo(quRighttetelek, QStringLiteral("IktAgazatID"), FieldKind::Integer, 0, QStringLiteral("J.IktAgazatID"));
    // The name is cut to 16 characters and followed by dots even when it is shorter. With the
    // separator's 3 and the dots' 3 that makes 22, leaving 20 of the 42 for the number.
    mezo(quRighttetelek, QStringLiteral("rovidMegnevezes"), FieldKind::String, 42,
         szam + QStringLiteral(" || ' | ' || substr(J.Megnevezes, 1, 16) || '...'"))
        .setDisplayLabel(QStringLiteral("Irattári tétel"));
    mezo(quRighttetelek, QStringLiteral("Megnevezes"), FieldKind::String, 553,
         szam + QStringLiteral(" || '-' || J.Megnevezes"));
    quRightTreechielhas->setSql(IrattarijelekbesorolasaService::CsoportokAgazattalSql());
    quRighttetelekhaschild->setSql(IrattarijelekbesorolasaService::AgazatokTetellelSql());
    // The position in these lists is the tree level: 0 is a group, 1 a branch, 2 an item. The
    // methods below rely on it when they test for level 2 and read the node's key as an item ID.
    TreeKeyFields = {QStringLiteral("AgazatCsoportID"), QStringLiteral("IktAgazatID"), QStringLiteral("ID")};
    RightDBTreeView->DisplayFields = {QStringLiteral("Megnevezes"), QStringLiteral("Megnevezes"),
                                      QStringLiteral("rovidMegnevezes")};

    // --- the cases already on the selected item ---
    quJobb = NewNamedDataset(this, quMaster->connectionName(), "quJobb", S::JobbSql(fajta));
    if (foszam)
        quJobb->addField(QStringLiteral("IFFoszam"), FieldKind::Integer).setDisplayLabel(QStringLiteral("Főszám"));
    else
        quJobb->addField(QStringLiteral("IFFoGyujto"), FieldKind::Integer).setDisplayLabel(QStringLiteral("Gyűjtő"));
    quJobb->addField(QStringLiteral("targy"), FieldKind::String, 150)
        .setDisplayLabel(QStringLiteral("Tárgy"))
        .setDisplayWidth(40);
    quJobb->addField(QStringLiteral("IrattariKod"), FieldKind::String, 20)
        .setDisplayLabel(QStringLiteral("Irattáritétel szám"));
    // The number column shown for this variant is already declared, so the check leaves it visible
    // and adds the other one hidden.
    for (const char *nev : {"IktFoszamID", "IFFoszam", "IFFoGyujto", "Megnevezes"})
        if (!quJobb->findField(QString::fromLatin1(nev)))
            quJobb->addField(QString::fromLatin1(nev)).setVisible(false);
    dsJobb = new DataSource(quJobb, this);
    dsJobb->setObjectName(QStringLiteral("dsJobb"));
    // Typing in this grid must not start an edit; it only shows what the item holds.
    dsJobb->setAutoEdit(false);
    // The year is set while the form is still being built, so a dataset opened early in FormCreate
    // already has it.
    evParameterek();

    // --- the year, the book, the text above the tree, the grid below it ---
    auto *felulet = new QWidget;
    Ui::TfrmAgazatiBesorolas ui;
    ui.setupUi(felulet);
    plFelso = ui.plFelso;
    cbEv = ui.cbEv;
    lbIktatokonyv = ui.lbIktatokonyv;
    cbIktatokonyv = ui.cbIktatokonyv;
    lbFaFej = ui.lbFaFej;
    dbgJobb = ui.dbgJobb;
    lbFaFej->setText(S::FaFej(fajta));
    dbgJobb->setDataSource(dsJobb);
    insertIntoBox(plMaster, 0, plFelso);
    // Depends on plKivalasztott having a box layout: inserting lbFaFej and dbgJobb there gives
    // them a new parent, without which they would be deleted with felulet.
    if (auto *box = qobject_cast<QBoxLayout *>(plKivalasztott->layout())) {
        box->insertWidget(0, lbFaFej);
        box->insertWidget(box->indexOf(RightDBTreeView) + 1, dbgJobb);
    }
    delete felulet;
    // Rows are classified one at a time, so both the buttons and the actions for moving everything
    // are put out of sight.
    for (QToolButton *b : {btnInsertAll, BtnRemoveAll})
        b->hide();
    for (QAction *a : {actInsertAllElem, actRemoveAllElem})
        a->setVisible(false);
    // The year is taken from the item's data, since the index says nothing about it.
    connect(cbEv, &QComboBox::activated, this, [this](int i) { EvValasztas(cbEv->itemData(i).toInt()); });
    // A book only reads the lists again.
    connect(cbIktatokonyv, &QComboBox::activated, this, [this] { frissites(); });
    connect(RightDBTreeView, &LevelTree::currentNodeChanged, this, [this] {
        kepek();
        jobbFrissites();
    });
    // Expanding a node can bring in children that have no image yet.
    connect(RightDBTreeView, &LevelTree::nodeExpanded, this, [this] { kepek(); });
}

AgazatiBesorolasService TfrmAgazatiBesorolas::service() const
{
    // A new service is made for each call from the list's current database, so no connection is
    // held between calls.
    return AgazatiBesorolasService(quMaster->database());
}

int TfrmAgazatiBesorolas::NodeKep(const QTreeWidgetItem *node)
{
    return LevelTree::nodeImage(node);
}

void TfrmAgazatiBesorolas::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseZimraRightTree::SerializeRegIniFile(riName, bRead);
    // The setting is read here and not written back. When it is missing it is false, and
    // FormCreate then hides the book selector and its label.
    if (bRead)
        m_egyKonyv = riName.readBool(ProgramSettingsSection, QStringLiteral("EgyIktatoKonyvLatszodik"), false);
}

void TfrmAgazatiBesorolas::FormCreate(QObject *Sender)
{
    using S = AgazatiBesorolasService;
    TfrmBaseZimraRightTree::FormCreate(Sender);
    ShowWaitFrm(this, S::Inicializalas);
    const WaitingScope varakozasVege;
    CsakOlvasottLista();
    Waiting(S::EvekOlvasasa);
    TryDatabase([&] {
        for (int ev : UgyiratagazatifelbontasbanService(quMaster->database()).Evek())
            cbEv->addItem(QString::number(ev), ev);
        // If m_ev is not among the years, findData gives -1 and the box shows no choice, while the
        // lists are still read for m_ev.
        cbEv->setCurrentIndex(cbEv->findData(m_ev));
        konyvek();
    });
    lbIktatokonyv->setVisible(m_egyKonyv);
    cbIktatokonyv->setVisible(m_egyKonyv);
    evParameterek();
    // The grid comes last because it depends on the node selected in the freshly read tree.
    RefreshRightTree();
    RefreshMaster();
    jobbFrissites();
}

void TfrmAgazatiBesorolas::showEvent(QShowEvent *event)
{
    TfrmBaseZimraRightTree::showEvent(event);
    // The notice belongs to the case variant and is given once per window; m_mutatva is set before
    // the timer starts, so showing the window again does not repeat it.
    if (m_mutatva || m_fajta != Fajta::Foszam)
        return;
    m_mutatva = true;
    // The delay lets the window appear before the message covers it, and with this as context the
    // call is dropped if the form is destroyed first. The isActive test keeps a list that failed
    // to open from being reported as finished.
    QTimer::singleShot(50, this, [this] {
        if (quMaster->isActive() && quMaster->isEmpty())
            ShowInformationMessage(AgazatiBesorolasService::MindenRendben);
    });
}

void TfrmAgazatiBesorolas::konyvek()
{
    cbIktatokonyv->clear();
    for (const auto &[id, nev] : UgyiratagazatifelbontasbanService(quMaster->database()).Konyvek(m_ev))
        cbIktatokonyv->addItem(nev, id);
    // With no book in the year the index is -1, so nothing is selected.
    cbIktatokonyv->setCurrentIndex(cbIktatokonyv->count() > 0 ? 0 : -1);
}

void TfrmAgazatiBesorolas::evParameterek()
{
    quMaster->setParam(QStringLiteral("Ev"), m_ev);
    // Every book of the year; a case counts as unclassified without a branch too.
    quMaster->setParam(QStringLiteral("IktKonyvID"), 0);
    quMaster->setParam(QStringLiteral("KellIktKonyvID"), 0);
    quMaster->setParam(QStringLiteral("Hgazat"), 1);
    // quRightTreechiel and quRightTreechielhas are not given the year; if either statement starts
    // to use it, the dataset has to join this loop.
    for (Dataset *ds : {quRightTreeroot, quRighttetelek, quRighttetelekhaschild, quJobb})
        ds->setParam(QStringLiteral("Ev"), m_ev);
}

void TfrmAgazatiBesorolas::EvValasztas(int ev)
{
    // When the year is not accepted nothing is read again. The steps below depend on m_ev, so they
    // have to follow this call.
    if (!irattarijellap::EvBeallitas(cbEv, m_ev, ev))
        return;
    TryDatabase([&] { konyvek(); });
    // The new year must be in the parameters before frissites opens the datasets, or they would
    // show the previous one.
    evParameterek();
    frissites();
}

void TfrmAgazatiBesorolas::RefreshRightTree()
{
    TfrmBaseZimraRightTree::RefreshRightTree();
    // The base call reads the tree anew, so the images have to be put on its nodes again.
    kepek();
}

// The cases on the selected item; none while another node is selected.
void TfrmAgazatiBesorolas::jobbFrissites()
{
    QTreeWidgetItem *node = RightDBTreeView->currentItem();
    const bool tetel = node && LevelTree::nodeLevel(node) == 2;
    // The grid is closed before the level is checked, so moving from an item to a group or branch
    // empties it instead of leaving the previous item's cases on show.
    quJobb->close();
    if (!tetel)
        return;
    quJobb->setParam(QStringLiteral("ID"), LevelTree::nodeKey(node));
    TryDatabase([&] { quJobb->open(); });
}

void TfrmAgazatiBesorolas::frissites()
{
    RefreshRightTree();
    RefreshMaster();
    jobbFrissites();
    // Comes last because the buttons depend on the selected node and on the rows just read.
    UpdateMoveButtons();
}

void TfrmAgazatiBesorolas::UpdateMoveButtons()
{
    const bool tetelCsomopont = RightDBTreeView->currentLevel() == 2;
    const bool listaSorok = quMaster->isActive() && !quMaster->isEmpty();
    const bool tetelek = quRighttetelek->isActive() && !quRighttetelek->isEmpty();
    // For cases, inserting needs just a row in the list, whatever node is selected;
    // actInsertElemExecute checks the node itself. For collectives an item node must be selected,
    // and the list's rows are not considered here.
    if (m_fajta == Fajta::Foszam) {
        actInsertElem->setEnabled(listaSorok);
        actRemoveElem->setEnabled(tetelek);
    } else {
        actInsertElem->setEnabled(tetelCsomopont);
        actRemoveElem->setEnabled(tetelCsomopont && tetelek);
    }
    // Moving everything stays disabled in both variants, whatever the lists contain.
    actInsertAllElem->setEnabled(false);
    actRemoveAllElem->setEnabled(false);
}

void TfrmAgazatiBesorolas::actInsertElemExecute()
{
    QTreeWidgetItem *node = RightDBTreeView->currentItem();
    // Needs an item node with a parent and a current row in the list; otherwise nothing is
    // classified and the lists are just refreshed.
    if (node && LevelTree::nodeLevel(node) == 2 && node->parent() && quMaster->isActive() && !quMaster->isEmpty()) {
        try {
            // The branch is taken from the item's parent node: item 12 under branch 5 passes 5 and
            // then 12 with the case's IktFoszamID.
            service().Besorol(quMaster->fieldByName(QStringLiteral("IktFoszamID"))->value(),
                              LevelTree::nodeKey(node->parent()), LevelTree::nodeKey(node));
        } catch (const DatasetError &e) {
            // The case keeps its branch and item; the lists stay as they are.
            HandleDatabaseErrors(e.code(), e.message());
            return;
        }
    }
    // After a successful classification the rereading brings the list and the item's grid in line
    // with the database.
    frissites();
}

void TfrmAgazatiBesorolas::actRemoveElemExecute()
{
    // A classification is not undone here.
    frissites();
}

// The images of the nodes read so far: own and other groups, own and other branches.
void TfrmAgazatiBesorolas::kepek()
{
    using S = AgazatiBesorolasService;
    using agazatibesorolas::sorErtek;
    const QString csoportKulcs = QStringLiteral("AgazatCsoportID");
    // Walks groups and their branches; item nodes, one level lower, get no image here.
    for (int i = 0; i < RightDBTreeView->topLevelItemCount(); ++i) {
        QTreeWidgetItem *csoport = RightDBTreeView->topLevelItem(i);
        const QVariant sajat = sorErtek(quRightTreeroot, csoportKulcs, LevelTree::nodeKey(csoport),
                                        QStringLiteral("ACSajat"));
        // A node whose row is not in the dataset at the moment keeps the image it has instead of
        // being marked as belonging elsewhere.
        if (sajat.isValid())
            agazatibesorolas::kep(csoport, sajat.toBool() ? S::SajatCsoport : S::MasCsoport);
        for (int j = 0; j < csoport->childCount(); ++j) {
            QTreeWidgetItem *agazat = csoport->child(j);
            const QVariant ag = sorErtek(quRightTreechiel, QStringLiteral("IktAgazatID"), LevelTree::nodeKey(agazat),
                                         QStringLiteral("AGSajat"));
            if (ag.isValid())
                agazatibesorolas::kep(agazat, ag.toBool() ? S::SajatAgazat : S::MasAgazat);
        }
    }
}

namespace {

// The dialogs differ only in T. Fajta is not among the arguments, so the constructor of T has to
// supply it; the year is passed on and counts because the type is FormTypeDialog.
template <class T>
int besorolasDlg(QObject *pOwner, int nUser, int ev)
{
    FormPtr<T> form(CreateForm<T>(pOwner, nUser, TfrmAgazatiBesorolas::FormTypeDialog, FormStyleModal, ev));
    // The form lives until the modal result has been obtained and is then released by FormPtr.
    return form->ShowModal();
}

} // namespace

int ShowFoszambesorolasaDlg(QObject *pOwner, int nUser, int ev)
{
    return besorolasDlg<TfrmFoszambesorolasa>(pOwner, nUser, ev);
}

int ShowGyujtokbesorolasaDlg(QObject *pOwner, int nUser, int ev)
{
    return besorolasDlg<TfrmGyujtokbesorolasa>(pOwner, nUser, ev);
}
