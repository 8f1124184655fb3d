/*
 * Shows and edits one client's addresses as a page of the client window. Open creates a work table
 * named for the window and opens the address list and its lookup lists over it; RefreshCim brings
 * a client's addresses into that table, the edits change only the table, and WriteBack carries it
 * to the client. An address can be edited only while the client's own record is, and the state of
 * m_qCim decides which actions, fields and signals are live. PostCim and qCimBeforePost keep one
 * address per type and one primary address. UgyfelCimKeret at the end passes a client window's
 * calls on to the frame.
 */
#include "common/ui/clients/UgyfelCim.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "common/model/base/DatabaseErrorText.h"
#include "common/model/clients/UgyfelCimService.h"
#include "ui_UgyfelCim.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/addresses/Telepules.h"
#include "common/ui/addresses/Utca.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/data/DeclaredColumns.h"
#include "platform/data/Dialect.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DataAwareControl.h"
#include "common/model/base/NamedDataset.h"

#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QSqlError>
#include <QTabWidget>

namespace {

// Settings keys for the type and settlement ids of the last saved address: PostCim writes them and
// qCimNewRecord reads them as defaults, so both sides depend on the same spelling.
const QString TipusKulcs = QStringLiteral("Cím típusa");
const QString TelepulesKulcs = QStringLiteral("Település");

int programTipus()
{
    return programIdentity().ProgramType;
}

// Turns the program type into a single bit for the type list's MODUL1 parameter: type 1 gives 1,
// type 3 gives 4, type 13 gives 4096. A type of zero or below gives 0, which also avoids a
// negative shift.
int modulBit()
{
    const int tipus = programTipus();
    return tipus > 0 ? 1 << (tipus - 1) : 0;
}

// One text for both directions: RefreshCim shows it, WriteBack throws it with the same code.
QString cimHiba(int code)
{
    return QStringLiteral("Hibás adatbázis művelet.\rHibaszám: %1.").arg(code);
}

Dataset *newList(QObject *owner, const char *name, const QString &sql)
{
    return OldalLista(owner, name, sql);
}

} // namespace

// Builds and binds everything but opens no dataset; that waits for Open, when the work table's
// name is known. The lookup lists are created before the fields of m_qCim because the postcode
// lookup field needs qTelepules.
TframeUgyfelCim::TframeUgyfelCim(QWidget *parent)
    : QFrame(parent),
      ui(std::make_unique<Ui::frameUgyfelCim>())
{
    ui->setupUi(this);
    dbgCim = ui->dbgCim;
    btnCimUj = ui->btnCimUj;
    btnCimModosit = ui->btnCimModosit;
    btnCimTorol = ui->btnCimTorol;
    btnCimMent = ui->btnCimMent;
    btnCimEldob = ui->btnCimEldob;
    aCimUj = ui->aCimUj;
    aCimModosit = ui->aCimModosit;
    aCimTorol = ui->aCimTorol;
    aCimMent = ui->aCimMent;
    aCimEldob = ui->aCimEldob;
    lucbCimTipus = ui->lucbCimTipus;
    cbElsodleges = ui->cbElsodleges;
    edIrSzam = ui->edIrSzam;
    lucbTelepules = ui->lucbTelepules;
    btnTelepules = ui->btnTelepules;
    cbCimBeallitas = ui->cbCimBeallitas;
    lucbUtca = ui->lucbUtca;
    btnUtca = ui->btnUtca;
    edHazSz = ui->edHazSz;
    edEpulet = ui->edEpulet;
    edLepcsoHaz = ui->edLepcsoHaz;
    edEmelet = ui->edEmelet;
    edAjto = ui->edAjto;
    edHelyrajziszam = ui->edHelyrajziszam;
    plIdoszak = ui->plIdoszak;
    dtKezdete = ui->dtKezdete;
    dtVege = ui->dtVege;

    // The buttons are tied to actions shared with the popup menu, so UpdateButtons has only the
    // actions to switch for these five.
    btnCimUj->setAction(aCimUj);
    btnCimModosit->setAction(aCimModosit);
    btnCimTorol->setAction(aCimTorol);
    btnCimMent->setAction(aCimMent);
    btnCimEldob->setAction(aCimEldob);
    ui->lLepcsoHaz->setToolTip(QStringLiteral("Lépcsőház"));
    edLepcsoHaz->setToolTip(QStringLiteral("Lépcsőház"));
    // The item data is the number of the CimMod value, the same form in which qCimNewRecord stores
    // CimBeallitas and the display and post code cast it back.
    cbCimBeallitas->addItem(QStringLiteral("Közterülettel"), int(CimMod::Kozterulettel));
    cbCimBeallitas->addItem(QStringLiteral("Helyrajzi számmal"), int(CimMod::HelyrajziSzammal));
    cbCimBeallitas->addItem(QStringLiteral("Település szintű lakcím"), int(CimMod::TelepulesSzintu));

    popupCim = new QMenu(this);
    popupCim->setObjectName(QStringLiteral("popupCim"));
    popupCim->addAction(aCimUj);
    popupCim->addAction(aCimModosit);
    popupCim->addAction(aCimTorol);
    connect(dbgCim, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        UpdateButtons();
        popupCim->popup(dbgCim->viewport()->mapToGlobal(pos));
    });
    connect(aCimUj, &QAction::triggered, this, [this] { NewCim(); });
    connect(aCimModosit, &QAction::triggered, this, [this] { EditCim(); });
    connect(aCimTorol, &QAction::triggered, this, [this] { DeleteCim(); });
    connect(aCimMent, &QAction::triggered, this, [this] { PostCim(); });
    connect(aCimEldob, &QAction::triggered, this, [this] { CancelCim(); });
    connect(btnTelepules, &QToolButton::clicked, this, [this] { TelepulesBrowse(); });
    connect(btnUtca, &QToolButton::clicked, this, [this] { UtcaBrowse(); });

    qCimTipus = newList(this, "qCimTipus", UgyfelCimService::CimTipusSql());
    // Gives the statement's parameter a value from the start; OpenCimTipus replaces it whenever
    // another module is wanted.
    qCimTipus->setParam(QStringLiteral("MODUL1"), MindenModul);
    qTelepules = newList(this, "qTelepules", UgyfelCimService::TelepulesSql());
    qTelepules->addCalcField(QStringLiteral("Cal_IrszamTelepules"), FieldKind::String, 270);
    // The settlement box lists this composed text: postcode "1011" with the name "Budapest" gives
    // "1011, Budapest". A settlement without a postcode gives an empty text, even if it has a
    // name.
    qTelepules->onCalcFields = [](Dataset &ds) {
        const QString irSzam = ds.fieldByName(QStringLiteral("IrSzam"))->asString();
        ds.fieldByName(QStringLiteral("Cal_IrszamTelepules"))
            ->setValue(irSzam.isEmpty() ? QString()
                                        : irSzam + QStringLiteral(", ")
                               + ds.fieldByName(QStringLiteral("TelepulesNev"))->asString());
    };
    qUtca = newList(this, "qUtca", UgyfelCimService::UtcaSql());
    dsCimTipus = new DataSource(qCimTipus, this);
    dsTelepules = new DataSource(qTelepules, this);
    dsUtca = new DataSource(qUtca, this);

    m_qCim = NewNamedDataset(this, TDataModule1::adbOmniraName, "qCim");
    m_dsCim = new DataSource(m_qCim, this);
    m_dsCim->setObjectName(QStringLiteral("dsCim"));
    // With automatic editing off, an edit has to start through NewCim or EditCim, which first
    // switch the address type list to the program's module.
    m_dsCim->setAutoEdit(false);
    m_qCim->addField(QStringLiteral("CimTipus")).setDisplayLabel(QStringLiteral("Cím típusa")).setDisplayWidth(20);
    m_qCim->addField(QStringLiteral("CimSzoveg"), FieldKind::String)
        .setDisplayLabel(QStringLiteral("Cím"))
        .setDisplayWidth(60);
    m_qCim->addField(QStringLiteral("Cim"), FieldKind::String).setVisible(false);
    m_qCim->addField(QStringLiteral("CimID"), FieldKind::Integer).setVisible(false);
    // The hidden fields carry labels too, because qCimBeforePost puts the display label into its
    // message about a missing value.
    m_qCim->addField(QStringLiteral("CimTipusID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Cím típusa"))
        .setVisible(false);
    m_qCim->addField(QStringLiteral("TelepulesID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Település"))
        .setVisible(false);
    m_qCim->addField(QStringLiteral("UtcaID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Utca"))
        .setVisible(false);
    m_qCim->addField(QStringLiteral("Hazszam"), FieldKind::String, 40)
        .setDisplayLabel(QStringLiteral("Házszám"))
        .setVisible(false);
    m_qCim->addField(QStringLiteral("Helyrajziszam"), FieldKind::String, 30)
        .setDisplayLabel(QStringLiteral("Helyrajzi szám"))
        .setVisible(false);
    m_qCim->addField(QStringLiteral("Elsodleges"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Alapértelmezett cím"))
        .setVisible(false);
    m_qCim->addField(QStringLiteral("CimBeallitas"), FieldKind::Integer).setVisible(false);
    m_qCim->addField(QStringLiteral("RogzitesDatuma"), FieldKind::DateTime).setVisible(false);
    m_qCim->addField(QStringLiteral("Kezdete"), FieldKind::Date).setVisible(false);
    m_qCim->addField(QStringLiteral("Vege"), FieldKind::Date).setVisible(false);
    // The postcode is looked up in qTelepules by the row's TelepulesID, so edIrSzam follows the
    // chosen settlement and has no column of its own to keep in step.
    m_qCim
        ->addLookupField(QStringLiteral("TelepulesIrSzam"), FieldKind::String, qTelepules,
                         QStringLiteral("TelepulesID"), QStringLiteral("TelepulesID"), QStringLiteral("IrSzam"), 10)
        .setVisible(false);
    dbgCim->setDataSource(m_dsCim);
    lucbCimTipus->setDataSource(m_dsCim);
    lucbCimTipus->setDataField(QStringLiteral("CimTipusID"));
    lucbCimTipus->setListSource(dsCimTipus);
    lucbCimTipus->setKeyField(QStringLiteral("ID"));
    lucbCimTipus->setListField(QStringLiteral("Megnevezes"));
    cbElsodleges->setDataSource(m_dsCim);
    cbElsodleges->setDataField(QStringLiteral("Elsodleges"));
    edIrSzam->setDataSource(m_dsCim);
    edIrSzam->setDataField(QStringLiteral("TelepulesIrSzam"));
    lucbTelepules->setDataSource(m_dsCim);
    lucbTelepules->setDataField(QStringLiteral("TelepulesID"));
    lucbTelepules->setListSource(dsTelepules);
    lucbTelepules->setKeyField(QStringLiteral("TelepulesID"));
    lucbTelepules->setListField(QStringLiteral("Cal_IrszamTelepules"));
    cbCimBeallitas->setDataSource(m_dsCim);
    cbCimBeallitas->setDataField(QStringLiteral("CimBeallitas"));
    lucbUtca->setDataSource(m_dsCim);
    lucbUtca->setDataField(QStringLiteral("UtcaID"));
    lucbUtca->setListSource(dsUtca);
    lucbUtca->setKeyField(QStringLiteral("UtcaID"));
    lucbUtca->setListField(QStringLiteral("UtcaNev"));
    const std::pair<DBEdit *, const char *> edits[] = {{edHazSz, "HazSz"},         {edEpulet, "Epulet"},
                                                       {edLepcsoHaz, "LepcsoHaz"}, {edEmelet, "Emelet"},
                                                       {edAjto, "Ajto"},           {edHelyrajziszam, "Helyrajziszam"}};
    for (const auto &[edit, field] : edits) {
        edit->setDataSource(m_dsCim);
        edit->setDataField(QString::fromLatin1(field));
    }
    dtKezdete->setDataSource(m_dsCim);
    dtKezdete->setDataField(QStringLiteral("Kezdete"));
    dtVege->setDataSource(m_dsCim);
    dtVege->setDataField(QStringLiteral("Vege"));

    // The handlers are attached before the first open, so the first row reached already sets the
    // visible fields and the first state change already sets the buttons.
    m_qCim->beforePost = [this](Dataset &ds) { qCimBeforePost(ds); };
    m_qCim->onNewRecord = [this](Dataset &ds) { qCimNewRecord(ds); };
    m_qCim->afterScroll = [this](Dataset &) { CimMezokMegjelenites(true); };
    m_qCim->afterOpen = [this](Dataset &ds) {
        HideUndeclaredColumns(ds);
        CimMezokMegjelenites(true);
    };
    m_qCim->onStateChange = [this](Dataset &) { CimStateChange(); };
    connect(m_qCim, &Dataset::fieldChanged, this, [this](Field *field) { CimFieldChange(field); });
    UpdateButtons();
}

// Covers a window that goes without closing the page: the work table is still dropped. After an
// earlier Close this does nothing.
TframeUgyfelCim::~TframeUgyfelCim()
{
    Close();
}

// Prepares the page for one window. dsMaster, riName and the objects behind them are only borrowed
// and must stay alive while the page is in use. Either may be null: without dsMaster no address
// edit can be started, without riName a new address takes its defaults from the lists.
void TframeUgyfelCim::Open(int nUserID, Dataset *dsMaster, SettingsKey *riName, const QString &szSection,
                           const QString &tableName)
{
    m_nUserID = nUserID;
    m_dsMaster = dsMaster;
    m_riName = riName;
    m_szSection = szSection;
    m_service = std::make_unique<UgyfelCimService>(TDataModule1::adbOmniraName,
                                                   UgyfelCimService::TempTableName(tableName));
    // The routine has to reach the service before the first Move, which RefreshCim and WriteBack
    // call later.
    m_service->setMoveRoutine(m_moveRoutine);
    // The table must exist before m_qCim opens, since the list statement set next reads from it.
    m_service->CreateTable();
    m_qCim->setSql(m_service->ListSql());
    m_qCim->setUpdateTable(m_service->tableName(), {QStringLiteral("CimID")});
    // The address buttons depend on the client being edited, so they are set again at each state
    // change of the client's dataset.
    if (dsMaster)
        connect(dsMaster, &Dataset::stateChanged, this, [this] { UpdateButtons(); });
    // The lookup lists open before m_qCim, so that the types, settlements and streets are there
    // when the first address row is shown.
    OpenCimTipus(MindenModul);
    qTelepules->open();
    qUtca->open();
    m_qCim->open();
    UpdateButtons();
}

void TframeUgyfelCim::Close()
{
    // An existing service is the mark of an open page, which makes a second Close harmless.
    if (!m_service)
        return;
    // The datasets are closed before the drop, so that none still reads the table; the service
    // goes last because it performs the drop.
    m_qCim->close();
    qCimTipus->close();
    qTelepules->close();
    qUtca->close();
    m_service->DropTable();
    m_service.reset();
}

// Empty while the page is closed, so a caller must not build a statement from it then.
QString TframeUgyfelCim::CimTempTableName() const
{
    return m_service ? m_service->tableName() : QString();
}

// Reopens the type list for another module, and does nothing when it is already open for that one.
// Between edits it runs with MindenModul, during an edit with modulBit(). Each way out of an edit
// therefore has to call this with MindenModul again.
void TframeUgyfelCim::OpenCimTipus(int modul)
{
    if (qCimTipus->isActive() && qCimTipus->param(QStringLiteral("MODUL1")).toInt() == modul)
        return;
    qCimTipus->close();
    qCimTipus->setParam(QStringLiteral("MODUL1"), modul);
    qCimTipus->open();
}

// Replaces the work table's content with the addresses of the given client, a null id standing for
// a client not yet saved. Direction 1 of Move is this load, direction 2 the way back in WriteBack.
// A failure is shown here and its code returned; 0 means success.
int TframeUgyfelCim::RefreshCim(const QVariant &ugyfelID)
{
    // The row under edit is about to be replaced, so its unsaved values are dropped first.
    if (m_qCim->isEditing())
        m_qCim->cancel();
    int code = 0;
    try {
        code = m_service->Move(ugyfelID, 1);
    } catch (const DatasetError &e) {
        // An exception carrying code 0 becomes -1; otherwise the failure would pass for success in
        // the test below.
        code = e.code() ? e.code() : -1;
    }
    if (code != 0)
        ShowErrorMessage(cimHiba(code));
    // Reread after a failure as well, so the grid shows what the table really holds.
    ReloadList();
    return code;
}

void TframeUgyfelCim::ReloadList()
{
    TryShowingError([&] {
        if (m_qCim->isActive())
            m_qCim->refresh();
        else
            m_qCim->open();
    });
    CimMezokMegjelenites(true);
    UpdateButtons();
}

bool TframeUgyfelCim::IsEditing() const
{
    return m_qCim->isEditing();
}

// True means that no address edit stands in the way of the client's save: either none was open or
// PostCim has saved it.
bool TframeUgyfelCim::PostPendingCim()
{
    return !m_qCim->isEditing() || PostCim();
}

// Decides whether the client may be saved with the addresses now listed. The order matters: the
// sole address is made primary before the primaries are counted. One unflagged address is thus
// flagged and passes, while two unflagged ones leave the count at 0 and the save is refused.
bool TframeUgyfelCim::CheckBeforeClientPost()
{
    if (m_service->ListedCount() == 0) {
        ShowWarningMessage(QStringLiteral("Az ügyfélnek nincs címe. Legalább egy címet kötlező megadni!"));
        emit showPageRequested();
        return false;
    }
    // The list is reread only when a flag was really changed.
    if (m_service->MakeOnlyListedPrimary())
        ReloadList();
    if (m_service->PrimaryCount() == 0) {
        ShowErrorMessage(
            QStringLiteral("Az ügyfélnek nincs alapértelmezett címe. Alapértelmezett címet kötlező megadni!"));
        emit showPageRequested();
        return false;
    }
    return true;
}

// Carries the work table to the client's stored addresses. Unlike RefreshCim it throws instead of
// showing the failure, so the save that called it cannot go on as if the addresses had been
// written.
void TframeUgyfelCim::WriteBack(const QVariant &ugyfelID)
{
    int code = 0;
    try {
        code = m_service->Move(ugyfelID, 2);
    } catch (const DatasetError &e) {
        code = e.code() ? e.code() : -1;
    }
    if (code != 0)
        throw DatasetError(cimHiba(code), code);
}

// Undoing the address changes is a fresh load: the work table is filled again from the client's
// stored addresses.
void TframeUgyfelCim::CancelEdits(const QVariant &ugyfelID)
{
    RefreshCim(ugyfelID);
}

bool TframeUgyfelCim::ClientEditing() const
{
    return m_dsMaster && m_dsMaster->isEditing();
}

// Sets what can be done now from two states: the client's edit and the address edit. New, modify
// and delete need the client in edit and no address in edit; save and cancel need an address in
// edit.
void TframeUgyfelCim::UpdateButtons()
{
    const bool editing = m_qCim->isEditing();
    const bool browse = ClientEditing() && !editing && m_service;
    const bool hasRows = m_qCim->isActive() && !m_qCim->isEmpty();
    aCimUj->setEnabled(browse);
    aCimModosit->setEnabled(browse && hasRows);
    aCimTorol->setEnabled(browse && hasRows);
    aCimMent->setEnabled(editing);
    aCimEldob->setEnabled(editing);
    btnTelepules->setEnabled(editing);
    btnUtca->setEnabled(editing);
    // The grid is locked during an address edit, so a click cannot move to another row in the
    // middle of it.
    dbgCim->setEnabled(!editing);
    // This method runs on many occasions, such as reloads and state changes of the client, so the
    // signal goes out only when the address edit has really begun or ended.
    if (editing != m_wasEditing) {
        m_wasEditing = editing;
        emit editingChanged(editing);
    }
}

void TframeUgyfelCim::CimStateChange()
{
    UpdateButtons();
    // The type box is hidden for a settlement-level address, and then the focus stays where it is.
    if (m_qCim->isEditing() && lucbCimTipus->isVisible())
        lucbCimTipus->setFocus();
}

// Follows the user's choices within an edit; changes outside one are ignored, because
// CimMezokMegjelenites(true) handles a newly reached row.
void TframeUgyfelCim::CimFieldChange(Field *field)
{
    if (!field || !m_qCim->isEditing())
        return;
    if (field->fieldName().compare(QLatin1String("CimBeallitas"), Qt::CaseInsensitive) == 0) {
        // The type box is hidden in this mode, yet qCimBeforePost requires a type in every mode,
        // so the fixed one is written here.
        if (CimMod(field->asInteger()) == CimMod::TelepulesSzintu)
            m_qCim->fieldByName(QStringLiteral("CimTipusID"))->setValue(CimTipusTelepulesSzintu);
        CimMezokMegjelenites(false);
    } else if (field->fieldName().compare(QLatin1String("CimTipusID"), Qt::CaseInsensitive) == 0
               && ProgramIdentity::ofType(programTipus()).IsSocialPolicy()) {
        plIdoszak->setVisible(field->asInteger() == CimTipusLakohely);
    }
}

// Shows the fields that belong to the address mode of the current row. rowReached tells whether
// the period panel is decided as well: true after a scroll, open or reload, false when only the
// mode changed or a new row is being filled.
void TframeUgyfelCim::CimMezokMegjelenites(bool rowReached)
{
    // An address being appended to an empty list counts as a row. Without any row no field is
    // read, and the street layout is shown.
    const bool active = m_qCim->isActive() && (m_qCim->isEditing() || !m_qCim->isEmpty());
    const CimMod mod = active ? CimMod(m_qCim->fieldByName(QStringLiteral("CimBeallitas"))->asInteger())
                              : CimMod::Kozterulettel;
    const bool kozterulet = mod == CimMod::Kozterulettel;
    for (QWidget *w :
         {static_cast<QWidget *>(ui->lUtca), static_cast<QWidget *>(lucbUtca), static_cast<QWidget *>(btnUtca),
          static_cast<QWidget *>(ui->lHazSz), static_cast<QWidget *>(edHazSz), static_cast<QWidget *>(ui->lEpulet),
          static_cast<QWidget *>(edEpulet), static_cast<QWidget *>(ui->lLepcsoHaz), static_cast<QWidget *>(edLepcsoHaz),
          static_cast<QWidget *>(ui->lEmelet), static_cast<QWidget *>(edEmelet), static_cast<QWidget *>(ui->lAjto),
          static_cast<QWidget *>(edAjto)})
        w->setVisible(kozterulet);
    ui->lHelyrajziszam->setVisible(mod == CimMod::HelyrajziSzammal);
    edHelyrajziszam->setVisible(mod == CimMod::HelyrajziSzammal);
    ui->lCimTipus->setVisible(mod != CimMod::TelepulesSzintu);
    lucbCimTipus->setVisible(mod != CimMod::TelepulesSzintu);
    if (rowReached) {
        const int tipus = programTipus();
        // The period panel needs a row, program type 13 or 14, and the address type
        // CimTipusLakohely.
        plIdoszak->setVisible(active && (tipus == 13 || tipus == 14)
                              && m_qCim->fieldByName(QStringLiteral("CimTipusID"))->asInteger() == CimTipusLakohely);
    }
}

void TframeUgyfelCim::NewCim()
{
    // Repeats the conditions set by UpdateButtons for a call that does not come from the action.
    if (!aCimUj->isEnabled())
        return;
    // The type list is switched before the append, because qCimNewRecord may take its default type
    // from the list's current row. If the append fails, the handlers below put the full list back;
    // an abort does so without a message.
    OpenCimTipus(modulBit());
    try {
        m_qCim->append();
    } catch (const EAbort &) {
        OpenCimTipus(MindenModul);
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
        OpenCimTipus(MindenModul);
    }
}

// Fills the defaults of a new address. The type and settlement of the last saved address come
// first; without a remembered value the current row of the lookup list is used, and with an empty
// list the field stays null.
void TframeUgyfelCim::qCimNewRecord(Dataset &ds)
{
    QVariant tipus;
    if (m_riName && m_riName->valueExists(m_szSection, TipusKulcs))
        tipus = m_riName->readInteger(m_szSection, TipusKulcs, 0);
    else if (qCimTipus->isActive() && !qCimTipus->isEmpty())
        tipus = qCimTipus->fieldByName(QStringLiteral("ID"))->value();
    ds.fieldByName(QStringLiteral("CimTipusID"))->setValue(tipus);
    QVariant telepules;
    if (m_riName && m_riName->valueExists(m_szSection, TelepulesKulcs))
        telepules = m_riName->readInteger(m_szSection, TelepulesKulcs, 0);
    else if (qTelepules->isActive() && !qTelepules->isEmpty())
        telepules = qTelepules->fieldByName(QStringLiteral("TelepulesID"))->value();
    // A remembered settlement may be gone from the list by now. It is then left null, so the
    // required-field check asks for one instead of an unknown id being saved.
    if (!telepules.isNull() && qTelepules->findRow(QStringLiteral("TelepulesID"), telepules) < 0)
        telepules = QVariant();
    ds.fieldByName(QStringLiteral("TelepulesID"))->setValue(telepules);
    // The first address starts as the primary one; later ones start without the flag.
    ds.fieldByName(QStringLiteral("Elsodleges"))->setValue(m_service->ListedCount() == 0);
    ds.fieldByName(QStringLiteral("CimBeallitas"))->setValue(int(CimMod::Kozterulettel));
    CimMezokMegjelenites(false);
}

void TframeUgyfelCim::EditCim()
{
    if (!aCimModosit->isEnabled())
        return;
    // As in NewCim, the type list is narrowed for the edit and restored if the edit cannot begin.
    OpenCimTipus(modulBit());
    try {
        m_qCim->edit();
    } catch (const EAbort &) {
        OpenCimTipus(MindenModul);
    } catch (const DatasetError &e) {
        ShowErrorMessage(e.message());
        OpenCimTipus(MindenModul);
    }
}

// Refuses the post and does not return: Abort raises EAbort, which PostCim catches. The page is
// brought up first, since a control on a hidden page is not visible and could not take the focus.
void TframeUgyfelCim::CimHiba(const QString &message, QWidget *focus)
{
    emit showPageRequested();
    ShowErrorMessage(message);
    if (focus && focus->isVisible())
        focus->setFocus();
    Abort();
}

// Completes and checks the address before it is written to the work table. The first failed check
// ends the method through CimHiba, so later steps may rely on the earlier ones. Hazszam is
// composed first because the required check tests it.
void TframeUgyfelCim::qCimBeforePost(Dataset &ds)
{
    auto f = [&ds](const char *name) { return ds.fieldByName(QString::fromLatin1(name)); };
    auto text = [&f](const char *name) { return f(name)->asString().trimmed(); };
    const CimMod mod = CimMod(f("CimBeallitas")->asInteger());
    // The full house number, then the fields the mode requires.
    f("Hazszam")->setValue(
        ComposeHazszam(text("HazSz"), text("Epulet"), text("LepcsoHaz"), text("Emelet"), text("Ajto")));
    struct Kotelezo {
        const char *field;
        QWidget *control;
        bool required;
    };
    // What is required depends on the mode: a street address needs UtcaID and Hazszam, a parcel
    // address Helyrajziszam, a settlement-level one only the type and settlement. Hazszam has no
    // box of its own, so edHazSz gets the focus for it.
    const Kotelezo kotelezok[] = {
        {"CimTipusID", lucbCimTipus, true},
        {"TelepulesID", lucbTelepules, true},
        {"UtcaID", lucbUtca, mod == CimMod::Kozterulettel},
        {"Hazszam", edHazSz, mod == CimMod::Kozterulettel},
        {"Helyrajziszam", edHelyrajziszam, mod == CimMod::HelyrajziSzammal},
    };
    for (const Kotelezo &k : kotelezok) {
        Field *field = f(k.field);
        if (k.required && (field->isNull() || field->asString().trimmed().isEmpty()))
            CimHiba(QStringLiteral("A(z) \"%1\" mező kitöltése kötelező!").arg(field->displayLabel()), k.control);
    }
    // Passed to the checks below so that a saved address is not counted as its own duplicate; a
    // new row has nothing to leave out and passes null.
    const QVariant cimID = ds.state() == DatasetState::Insert ? QVariant() : f("CimID")->value();
    // The first address of the client is the primary one.
    const int tobbi = m_service->ListedCount() - (ds.state() == DatasetState::Insert ? 0 : 1);
    // tobbi is the number of other addresses. Adding to an empty list gives 0 - 0 = 0 and editing
    // the only one gives 1 - 1 = 0, so the flag is forced on even if it was unticked. Adding a
    // second gives 1 - 0 = 1 and the user's choice stands.
    if (tobbi <= 0)
        f("Elsodleges")->setValue(true);
    f("RogzitoID")->setValue(m_nUserID);
    f("RogzitesDatuma")->setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    // A client may have one address of each type; another row with this type refuses the post.
    if (m_service->TypeCount(f("CimTipusID")->asInteger(), cimID) > 0)
        CimHiba(QStringLiteral("Már van rögzítve ilyen típusú cím!"), lucbCimTipus);
    if (RefusesEqualClientAddresses(programTipus())
        && m_service->EqualCount(f("TelepulesID")->value(), f("UtcaID")->value(), f("Hazszam")->asString(),
                                 f("CimTipusID")->asInteger(), cimID)
            > 0)
        CimHiba(QStringLiteral("A megadott adat már rögzítve lett!"), lucbTelepules);
    // What does not belong to the mode is cleared.
    switch (mod) {
    // The clearing waits until the post, so a user who switches modes back and forth during the
    // edit does not lose what was typed for the other mode.
    case CimMod::Kozterulettel: f("Helyrajziszam")->clear(); break;
    case CimMod::HelyrajziSzammal:
        for (const char *name : {"UtcaID", "HazSz", "Epulet", "LepcsoHaz", "Emelet", "Ajto", "Hazszam"})
            f(name)->clear();
        break;
    case CimMod::TelepulesSzintu:
        // Here the text fields become empty strings, while the parcel mode clears them to null.
        // Code that reads these columns has to expect both.
        f("UtcaID")->clear();
        for (const char *name : {"HazSz", "Epulet", "LepcsoHaz", "Emelet", "Ajto", "Hazszam", "Helyrajziszam"})
            f(name)->setValue(QStringLiteral(""));
        break;
    }
}

// Saves the address under edit and returns true also when there was none. There are two kinds of
// false: after a refused check the row stays in edit for correction, after a database error the
// edit is cancelled and the list reread.
bool TframeUgyfelCim::PostCim()
{
    if (!m_qCim->isEditing())
        return true;
    // Brings values still held by the controls into the row; it must come before the flag is read
    // and the row posted.
    if (!controlsIntoRow(m_qCim))
        return false;
    QSqlDatabase db = m_service->database();
    const Dialect &d = Dialect::of(db);
    // A transaction is started only if none is running. Inside an outer one, the commit and the
    // rollback are left to whoever began it.
    const bool own = !d.inTransaction(db);
    // The flag is read before the post and again after it, because qCimBeforePost may switch it on
    // for a client's only address.
    const bool primary = m_qCim->fieldByName(QStringLiteral("Elsodleges"))->asBoolean();
    try {
        QSqlError error;
        if (own && !d.beginTransaction(db, false, &error))
            throw DatasetError(error.text(), d.errorCode(error));
        m_qCim->post();
        // One primary address: the saved one keeps the flag, the others lose it.
        if (primary || m_qCim->fieldByName(QStringLiteral("Elsodleges"))->asBoolean())
            m_service->ClearOtherPrimaries(m_qCim->fieldByName(QStringLiteral("CimID"))->value());
        // The row and the cleared flags of the others are committed together, so a failure between
        // them cannot leave two primary addresses.
        if (own && !db.commit())
            throw DatabaseError(d, db.lastError());
    } catch (const EAbort &) {
        // No message here, since CimHiba has already shown one, and no cancel, so the typed values
        // stay on the page.
        if (own && d.inTransaction(db))
            db.rollback();
        return false;
    } catch (const DatasetError &e) {
        if (own && d.inTransaction(db))
            db.rollback();
        ShowErrorMessage(e.message());
        if (m_qCim->isEditing())
            m_qCim->cancel();
        OpenCimTipus(MindenModul);
        ReloadList();
        return false;
    }
    // Remembered only after a successful save, and read before ReloadList, which may leave another
    // row current.
    if (m_riName) {
        m_riName->writeInteger(m_szSection, TipusKulcs, m_qCim->fieldByName(QStringLiteral("CimTipusID"))->asInteger());
        m_riName->writeInteger(m_szSection, TelepulesKulcs,
                               m_qCim->fieldByName(QStringLiteral("TelepulesID"))->asInteger());
    }
    OpenCimTipus(MindenModul);
    ReloadList();
    return true;
}

// Drops the edit and restores what it had changed around it: the full type list, the fields for
// the row now current, and the buttons.
void TframeUgyfelCim::CancelCim()
{
    if (m_qCim->isEditing())
        m_qCim->cancel();
    OpenCimTipus(MindenModul);
    CimMezokMegjelenites(true);
    UpdateButtons();
}

// Deletes the current address through the service and rereads the list. No other address is made
// primary here, even if the deleted one was; CheckBeforeClientPost settles that before the client
// is saved.
void TframeUgyfelCim::DeleteCim()
{
    if (!aCimTorol->isEnabled() || m_qCim->isEmpty())
        return;
    if (m_bConfirmDelete && ShowConfirmationMessage(QStringLiteral("Törli a rekordot?"), MB_YESNO) != IDYES)
        return;
    TryShowingError([&] { m_service->DeleteCim(m_qCim->fieldByName(QStringLiteral("CimID"))->value()); });
    ReloadList();
}

void TframeUgyfelCim::TelepulesBrowse()
{
    if (!m_qCim->isEditing())
        return;
    Field *field = m_qCim->fieldByName(QStringLiteral("TelepulesID"));
    QVariant value = field->value();
    bool changed = false;
    const int result = ShowTelepulesDlg(this, m_nUserID, QStringLiteral("TelepulesID"), value, changed, false);
    // The list is reread before the value is set, so a settlement recorded in the dialog is
    // already there when the box looks up its key.
    if (changed)
        qTelepules->refresh();
    // The edit is tested again because it may have ended while the dialog was open.
    if (result == IDOK && m_qCim->isEditing())
        field->setValue(value);
}

void TframeUgyfelCim::UtcaBrowse()
{
    if (!m_qCim->isEditing())
        return;
    Field *field = m_qCim->fieldByName(QStringLiteral("UtcaID"));
    QVariant value = field->value();
    const int result = ShowUtcaDlg(this, m_nUserID, QStringLiteral("UtcaID"), value);
    // ShowUtcaDlg gives back no sign of changes, so the streets are reread each time, even after a
    // cancel.
    qUtca->refresh();
    if (result == IDOK && m_qCim->isEditing())
        field->setValue(value);
}

// Marks the labels of the fields that only some modes require; false gives them back the frame's
// own text colour.
void TframeUgyfelCim::SzinezKotelezo(bool red)
{
    for (QLabel *label : {ui->lUtca, ui->lHazSz, ui->lHelyrajziszam}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, red ? QColor(220, 0, 0) : palette().color(QPalette::WindowText));
        label->setPalette(p);
    }
}

// The frame is a child of the page lap, so Qt deletes it together with that page. The second
// connection captures this object, which must therefore live as long as the frame can still
// signal.
UgyfelCimKeret::UgyfelCimKeret(QTabWidget *lapok, QWidget *lap)
    : m_frame(new TframeUgyfelCim(lap))
{
    QObject::connect(m_frame, &TframeUgyfelCim::showPageRequested, lapok,
                     [lapok, lap] { lapok->setCurrentWidget(lap); });
    QObject::connect(m_frame, &TframeUgyfelCim::editingChanged, lapok, [this](bool editing) {
        // The callback is optional and tested at each signal, so it may be set after construction.
        if (onEditingChanged)
            onEditingChanged(editing);
    });
}

void UgyfelCimKeret::open(int user, Dataset *ugyfel, SettingsKey *settings, const QString &section,
                          const QString &table)
{
    m_frame->Open(user, ugyfel, settings, section, table);
}

void UgyfelCimKeret::close()
{
    m_frame->Close();
}

// Keeps the id for discard. An id of zero or below means a client without a stored record and is
// passed on as null.
void UgyfelCimKeret::load(int ugyfelId)
{
    m_id = ugyfelId;
    m_frame->RefreshCim(ugyfelId > 0 ? QVariant(ugyfelId) : QVariant());
}

bool UgyfelCimKeret::editing() const
{
    return m_frame->IsEditing();
}

bool UgyfelCimKeret::postEditing()
{
    return m_frame->PostPendingCim();
}

// The counts come from the service, which exists only between open and close.
int UgyfelCimKeret::cimSzam()
{
    return m_frame->service().ListedCount();
}

int UgyfelCimKeret::elsodlegesSzam()
{
    return m_frame->service().PrimaryCount();
}

void UgyfelCimKeret::egyetlenElsodleges()
{
    // Changes only the work table; the grid is not reread here, as it is in CheckBeforeClientPost.
    m_frame->service().MakeOnlyListedPrimary();
}

void UgyfelCimKeret::writeBack(int ugyfelId)
{
    m_frame->WriteBack(ugyfelId);
}

void UgyfelCimKeret::discard()
{
    // Goes back to the client of the last load, again with null for one not yet stored.
    m_frame->CancelEdits(m_id > 0 ? QVariant(m_id) : QVariant());
}

void UgyfelCimKeret::kotelezoSzinez(bool red)
{
    m_frame->SzinezKotelezo(red);
}
