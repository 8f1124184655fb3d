/*
 * Lists and edits the data sheets of one year, chosen through a tree of branch groups, branches
 * and filing items. The year in m_ev feeds the tree, the chosen item's key feeds quMaster, and the
 * current sheet's main number feeds quIratok, the documents shown on the page. A refresh runs down
 * the same chain: RefreshTree calls RefreshMaster, which calls iratok. While the tree is being
 * read, m_faOlvasas holds back the selection handler. On saving, quMasterBeforePost collects the
 * changes in m_valtozott and MasterPostInTransaction writes them.
 */
#include "registry/ui/statistics/Aadatlapkarbantartasaagazat.h"

#include "common/model/base/DataModule.h"
#include "common/ui/base/Wait.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/model/statistics/AdatlapkarbantartService.h"
#include "registry/ui/base/LevelTree.h"
#include "registry/ui/listings/KimutatasRpt.h"
#include "registry/ui/statistics/AdatlapKodok.h"
#include "registry/ui/statistics/EvSor.h"
#include "ui_Aadatlapkarbantartasaagazat.h"
#include "common/model/base/NamedDataset.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <utility>

namespace aadatlapagazat {

const QString Inicializalas = QStringLiteral("Inicializálás...");
const QString Evek = QStringLiteral("Iktatott évek beolvasása ..");
const QString Adatlapok = QStringLiteral("Adatlapok beolvasasa ..");

// Returns the field so that the caller can chain a display label.
Field &mezo(Dataset *ds, const QString &nev, FieldKind kind, int size, const QString &origin)
{
    return ds->addField(nev, kind, size).setOrigin(origin);
}

} // namespace aadatlapagazat

// The order of the parts matters: the fields come before Kodok, which works on them, and setupUi
// before the bindings. The print action comes last, since quMasterStateChange takes its absence as
// a sign that the window is not yet built.
TfrmAadatlapkarbantartasaagazat::TfrmAadatlapkarbantartasaagazat(QObject *AOwner, int nUser, int nType, int nFormStyle,
                                                                 int ev)
    : TfrmBaseTreeMasterZimra(AOwner, nUser, nType, nFormStyle),
      m_ev(ev)
{
    using S = AdatlapkarbantartService;
    const Dialect &d = quMaster->dialect();
    setObjectName(QStringLiteral("frmAadatlapkarbantartasaagazat"));
    setWindowTitle(S::Cim);
    // The same right is tested in jogok, so the tag and the check must stay on one constant.
    SetTag(S::AgazatJog);
    SetTableIDName(QStringLiteral("IktAlszamID"));

    // --- the tree ---
    quTreeroot->setSql(S::CsoportSql(d));
    aadatlapagazat::mezo(quTreeroot, QStringLiteral("AgazatCsoportID"), FieldKind::Integer, 0,
         QStringLiteral("agazatokcsoport.AgazatCsoportID"));
    aadatlapagazat::mezo(quTreeroot, QStringLiteral("Megnevezes"), FieldKind::String, 202, QString())
        .setDisplayLabel(QStringLiteral("Ágazatcsoport megnevezése"));
    quTreechiel->setSql(S::AgazatSql(d));
    aadatlapagazat::mezo(quTreechiel, QStringLiteral("IktAgazatID"), FieldKind::Integer, 0, QStringLiteral("agazatok.IktAgazatID"));
    // Each lower level carries the key of the level above: the branch its group here, the filing
    // item its branch in qutetelek.
    aadatlapagazat::mezo(quTreechiel, QStringLiteral("AgazatCsoportID"), FieldKind::Integer, 0,
         QStringLiteral("agazatok.AgazatCsoportID"));
    aadatlapagazat::mezo(quTreechiel, QStringLiteral("Megnevezes"), FieldKind::String, 203, QString())
        .setDisplayLabel(QStringLiteral("Ágazat megnevezése"));
    qutetelek->setSql(S::TetelSql(d));
    aadatlapagazat::mezo(qutetelek, QStringLiteral("ID"), FieldKind::Integer, 0, QStringLiteral("Irattarijel.ID"));
    aadatlapagazat::mezo(qutetelek, QStringLiteral("IktAgazatID"), FieldKind::Integer, 0, QStringLiteral("Irattarijel.IktAgazatID"));
    aadatlapagazat::mezo(qutetelek, QStringLiteral("KodMegnevezes"), FieldKind::String, 553, QString())
        .setDisplayLabel(QStringLiteral("Irattári tétel"));
    // One key per level, from the top down. RefreshMaster relies on this order when it takes the
    // third element of the path as the filing item's ID.
    TreeKeyFields = {QStringLiteral("AgazatCsoportID"), QStringLiteral("IktAgazatID"), QStringLiteral("ID")};
    DBMasterTreeView->DisplayFields = {QStringLiteral("Megnevezes"), QStringLiteral("Megnevezes"),
                                       QStringLiteral("KodMegnevezes")};

    // --- the sheets of the chosen item ---
    quMaster->setMasterSource(nullptr);
    quMaster->setSql(S::AgazatListaSql(d));
    quMaster->setUpdateTable(QStringLiteral("IktAlszam"), {QStringLiteral("IktAlszamID")});
    quMaster->setKeyFields({QStringLiteral("IktAlszamID")});
    // 0 stands for no filing item; RefreshMaster replaces it once one is selected.
    quMaster->setParam(QStringLiteral("ID"), 0);
    quMasterDelete->setSql(S::TorlesSql());
    const auto lista = [this](const char *name, FieldKind kind, const char *label, const char *origin,
                              int size = 0) -> Field & {
        return ListaMezo(*quMaster, name, kind, label, origin, size);
    };
    lista("AGAgazat", FieldKind::String, "Ágazat betűjele", "agazatok.AGAgazat", 2).setReadOnly(true);
    lista("iktatoszam", FieldKind::String, "Iktatószám", "", 60).setReadOnly(true);
    lista("IATargy", FieldKind::String, "Tárgy", "A.IATargy", 150).setReadOnly(true).setDisplayWidth(40);
    // The rows draw on IktFoszam, IktAlszam and IktAdatlap, so setBase records for an editable
    // field which table and column it belongs to.
    lista("EljarasJellege", FieldKind::Integer, "2. Az ügy fajtája:", "F.IFEljarasJellege")
        .setBase(QStringLiteral("IktFoszam"), QStringLiteral("IFEljarasJellege"));
    // Builds origins such as "A.IAHatHozoSzerv". The temporary byte array lives until the end of
    // the whole statement, so the pointer is valid during the call.
    for (const char *m : {"IAHatHozoSzerv", "IAHatTartalma"})
        lista(m, FieldKind::Integer, "", QByteArray("A.").append(m).constData())
            .setBase(QStringLiteral("IktAlszam"), QString::fromLatin1(m));
    lista("ALUgyintIdotartamA", FieldKind::Integer, "", "adatlap.ALUgyintIdotartamA")
        .setBase(QStringLiteral("IktAdatlap"), QStringLiteral("ALUgyintIdotartamA"));
    lista("ALHataridotullepes", FieldKind::Integer, "adatlap.ALHataridotullepes", "adatlap.ALHataridotullepes")
        .setBase(QStringLiteral("IktAdatlap"), QStringLiteral("ALHataridotullepes"));
    for (const char *m : {"ALSajatHataskorA", "ALUjraDontA", "ALMeltDontA", "AL1FokHatfelulvizsgA", "ALDontessora"})
        lista(m, FieldKind::Integer, "", QByteArray("adatlap.").append(m).constData())
            .setBase(QStringLiteral("IktAdatlap"), QString::fromLatin1(m));
    // Needs the code fields added above, and must come before the two lookups of NevMezo fields
    // that follow.
    Kodok = new AdatlapKodok(this, quMaster);
    // "Az érintett döntés típusa" is on the page, not in the grid.
    quMaster->fieldByName(AdatlapKodok::NevMezo(QStringLiteral("ALUjraDontA")))->setVisible(false);
    quMaster->fieldByName(AdatlapKodok::NevMezo(QStringLiteral("ALSajatHataskorA")))
        ->setDisplayLabel(QStringLiteral("adatlap.ALSajatHataskorA"));
    // These values are edited on the page only, so the loop below hides them from the grid.
    const QList<QPair<const char *, FieldKind>> lap{
        {"MunkaOrak", FieldKind::Float},   {"EljarasiKoltseg", FieldKind::Float},
        {"KozigBirsag", FieldKind::Float}, {"HatEllenorzes", FieldKind::Integer},
        {"SommasElj", FieldKind::Integer}, {"HatalybaLepes", FieldKind::DateTime},
        {"HatVisszaFiz", FieldKind::Float}};
    for (const auto &[m, kind] : lap)
        lista(m, kind, "", QByteArray("adatlap.").append(m).constData())
            .setBase(QStringLiteral("IktAdatlap"), QString::fromLatin1(m))
            .setVisible(false);
    // Keys and numbers for the code rather than the user; iratok, for one, reads IktFoszamID from
    // here.
    for (const char *m : {"IktAlszamID", "IktFoszamID", "IktAdatlapID", "IktAgazatID", "IFEv", "IAAlszam", "IFFoszam"})
        lista(m, FieldKind::Integer, "", "").setVisible(false).setReadOnly(true);
    // The loop above gives no base, but the key of the update table needs one.
    quMaster->fieldByName(QStringLiteral("IktAlszamID"))
        ->setBase(QStringLiteral("IktAlszam"), QStringLiteral("IktAlszamID"));
    lista("AgNev", FieldKind::String, "Ágazat neve", "agazatok.AgNev", 200).setVisible(false).setReadOnly(true);
    lista("IrattariJel", FieldKind::String, "Irattári tételszám", "Irattarijel.Kod", 20)
        .setVisible(false)
        .setReadOnly(true);

    // --- "Év:" above the tree ---
    const EvSor evSor = EvSorBeepit(plTree);
    lbEv = evSor.lbEv;
    cbEv = evSor.cbEv;
    // The activated signal comes from a choice by the user, not from setting the index in code, so
    // loading the years in FormCreate does not start evValasztas.
    connect(cbEv, &QComboBox::activated, this, [this] { evValasztas(); });

    // --- the pages ---
    Ui::TfrmAadatlapkarbantartasaagazat::setupUi(pageMaster);
    Kodok->Kot(pageMaster, dsMaster);
    // A generic lambda, because the controls need only have the two setters in common, not a
    // particular class.
    const auto kot = [this](auto *control, const char *field) {
        control->setDataSource(dsMaster);
        control->setDataField(QString::fromLatin1(field));
    };
    kot(DBEALHataridotullepes, "ALHataridotullepes");
    kot(DBEMunkaOrak, "MunkaOrak");
    kot(DBEEljarasiKoltseg, "EljarasiKoltseg");
    kot(DBEKozigBirsag, "KozigBirsag");
    kot(DBEHatEllenorzes, "HatEllenorzes");
    kot(DBESommasElj, "SommasElj");
    kot(DBEHatalybaLepes, "HatalybaLepes");
    kot(DBEHatVisszaFiz, "HatVisszaFiz");
    // Uses the master's connection, so the documents come from the same database as the sheets.
    quIratok = NewNamedDataset(this, quMaster->connectionName(), "quIratok", S::IratokSql(d));
    quIratok->addField(QStringLiteral("IktAlszamID"), FieldKind::Integer).setVisible(false);
    quIratok->addField(QStringLiteral("iktatoszam"), FieldKind::String, 60)
        .setDisplayLabel(QStringLiteral("Iktatószám"));
    quIratok->addField(QStringLiteral("IATargy"), FieldKind::String, 150).setDisplayLabel(QStringLiteral("Tárgy"));
    quIratok->addField(QStringLiteral("IABeerkezesideje"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Beérkezés dátuma"))
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    quIratok->addField(QStringLiteral("IAUgyiratDatuma"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Iktatás dátuma"))
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    quIratok->addField(QStringLiteral("IAElintIdo"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Elintézési idő"));
    dbgIratok->setDataSource(new DataSource(quIratok, this));
    dbgIratok->setEditTriggers(QAbstractItemView::NoEditTriggers);
    plMasterClient->setVisible(true);
    AdatlapKodok::CellaTipp(dbgMaster);
    // Turning to the page reloads the documents, but only while browsing; the start of editing has
    // its own reload in quMasterStateChange.
    connect(pageMaster, &QTabWidget::currentChanged, this, [this] {
        if (pageMaster->currentWidget() == TSIratAdatok && quMaster->state() == DatasetState::Browse)
            iratok();
    });

    ActListaNyomtatas =
        AdatlapKodok::ListaNyomtatasAkcio(ActionList1, plMasterBottom, [this] { ActListaNyomtatasExecute(); });
}

// Years and codes are loaded before the tree, and the rights are set before the first sheets
// appear. The result of TryDatabase is not checked, so after a failed load the window still goes
// on to read the tree.
void TfrmAadatlapkarbantartasaagazat::FormCreate(QObject *Sender)
{
    ShowWaitFrm(this, aadatlapagazat::Inicializalas);
    const WaitingScope varakozasVege;
    TfrmBaseTreeMasterZimra::FormCreate(Sender);
    SetVisibleMasterSaveas(false);
    SetVisibleFileMasterImport(false);
    TryDatabase([&] {
        Waiting(aadatlapagazat::Evek);
        EvekBetoltese(cbEv, AdatlapkarbantartService(quMaster->database()).TetelEvek(), m_ev);
        Kodok->Nyit();
    });
    pageMaster->setCurrentWidget(TSIratAdatok);
    Waiting(aadatlapagazat::Adatlapok);
    jogok();
    RefreshTree();
}

// The window's right, then modifying on and inserting off; deleting only with the right.
void TfrmAadatlapkarbantartasaagazat::jogok()
{
    // Comes first so that the three settings below have the last word.
    UpdateJog();
    // Without a data module the right counts as missing, and deleting stays off.
    const bool jog = DataModule1 && DataModule1->IsActiveFunction(UserID(), AdatlapkarbantartService::AgazatJog);
    SetCanModify(true);
    SetCanInsert(false);
    SetCanDelete(jog);
}

// Does nothing while a sheet is being edited or when the same year is picked again. Otherwise m_ev
// must change before RefreshTree, which reads it.
void TfrmAadatlapkarbantartasaagazat::evValasztas()
{
    const int ev = cbEv->currentData().toInt();
    if (quMaster->isEditing() || ev == m_ev)
        return;
    m_ev = ev;
    jogok();
    RefreshTree();
}

// Reads the tree for the year, then the sheets once. The flag is handed over so that selection
// changes during the reading do not each start a refresh in DBMasterTreeViewChange.
void TfrmAadatlapkarbantartasaagazat::RefreshTree()
{
    quTreeroot->setParam(QStringLiteral("Ev"), m_ev);
    RefreshTreeJelezve(m_faOlvasas);
    RefreshMaster();
}

void TfrmAadatlapkarbantartasaagazat::RefreshMaster()
{
    // The path holds one key per level: {2, 15, 340} gives ID 340, while {2, 15} stops at a branch
    // and gives 0.
    const QVariantList ut = DBMasterTreeView->currentPath();
    // Only a filing item has sheets to list.
    quMaster->setParam(QStringLiteral("ID"), ut.size() == 3 ? ut.at(2) : QVariant(0));
    // The captions depend on the year, so they are renewed before the list is read again.
    TryDatabase([&] { Kodok->Cimek(AdatlapkarbantartService(quMaster->database()).AdatlapSorok(m_ev)); });
    TfrmBaseTreeMasterZimra::RefreshMaster();
    // Called explicitly so that an empty list also clears the documents of the sheet shown before.
    iratok();
}

void TfrmAadatlapkarbantartasaagazat::DBMasterTreeViewChange(int level)
{
    TfrmBaseTreeMasterZimra::DBMasterTreeViewChange(level);
    if (m_faOlvasas)
        return;
    jogok();
    RefreshMaster();
}

// Shows the documents of the current sheet's main number. Closing comes before the checks, so with
// no current sheet the old rows do not remain.
void TfrmAadatlapkarbantartasaagazat::iratok()
{
    // The base class can raise dataset events before the constructor has created quIratok.
    if (!quIratok)
        return;
    quIratok->close();
    if (!quMaster->isActive() || quMaster->isEmpty())
        return;
    quIratok->setParam(QStringLiteral("IktFoszamID"), quMaster->fieldByName(QStringLiteral("IktFoszamID"))->value());
    TryDatabase([&] { quIratok->open(); });
}

void TfrmAadatlapkarbantartasaagazat::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseTreeMasterZimra::quMasterAfterScroll(DataSet);
    // Moves in other states are passed over, so the documents are not reread in the middle of an
    // edit.
    if (quIratok && DataSet.state() == DatasetState::Browse)
        iratok();
}

// Locks the year, the tree and printing outside browsing, because choosing another year or item
// would take the list away from under the edited sheet.
void TfrmAadatlapkarbantartasaagazat::quMasterStateChange(Dataset &DataSet)
{
    TfrmBaseTreeMasterZimra::quMasterStateChange(DataSet);
    if (!ActListaNyomtatas)
        return;
    const bool bongeszes = DataSet.state() == DatasetState::Browse;
    cbEv->setEnabled(bongeszes);
    DBMasterTreeView->setEnabled(bongeszes);
    ActListaNyomtatas->setEnabled(bongeszes);
    // Reloads on entering the edit state, which the scroll handler and the page change leave out.
    if (DataSet.state() == DatasetState::Edit)
        iratok();
}

void TfrmAadatlapkarbantartasaagazat::quMasterAfterCancel(Dataset &DataSet)
{
    TfrmBaseTreeMasterZimra::quMasterAfterCancel(DataSet);
    iratok();
}

// The changes are collected here, while the record still holds its edited state, and kept for
// MasterPostInTransaction.
void TfrmAadatlapkarbantartasaagazat::quMasterBeforePost(Dataset &DataSet)
{
    TfrmBaseTreeMasterZimra::quMasterBeforePost(DataSet);
    m_valtozott = Kodok->Valtozott();
}

void TfrmAadatlapkarbantartasaagazat::MasterPostInTransaction()
{
    TfrmBaseTreeMasterZimra::MasterPostInTransaction();
    // std::exchange empties m_valtozott as it hands the changes over, so a later save cannot write
    // them a second time.
    AdatlapkarbantartService(quMaster->database()).Ment(Kodok->Mentes(std::exchange(m_valtozott, {})), UserID());
}

// The action is switched off while the report is made, so a second click cannot start another. The
// printed list follows the grid's current order through OrderString.
void TfrmAadatlapkarbantartasaagazat::ActListaNyomtatasExecute()
{
    if (!ActListaNyomtatas->isEnabled() || !quMaster->isActive())
        return;
    ActListaNyomtatas->setEnabled(false);
    const Kimutatas::KotottSql lista = AdatlapKodok::NyomtatasLista(*quMaster, OrderString);
    Print2007AAdatlapReport(this, lista, QString(), false, 0, m_ev);
    // Goes by the dataset's state instead of simply switching on, in line with
    // quMasterStateChange.
    ActListaNyomtatas->setEnabled(quMaster->state() == DatasetState::Browse);
}

// The year reaches the constructor as its last argument and becomes the starting value of m_ev.
TfrmAadatlapkarbantartasaagazat *ShowAadatlapkarbantartasaagazatFrm(QObject *pOwner, int nUser, int ev, bool bOneFrm)
{
    return openRegister<TfrmAadatlapkarbantartasaagazat>(pOwner, nUser, bOneFrm, 0, ev);
}
