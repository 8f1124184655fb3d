/*
 * Edits one office record together with its main address and its list of sites as a single unit.
 * The master dataset drives the rest: when it starts editing, the address row starts editing too,
 * and when it is saved, the address and then the sites are written inside the same save. While a
 * save is running, a pending flag stops the scroll handler from reloading those parts, and a
 * snapshot of the typed address lets a failed save return to what the user entered. A zero-delay
 * timer ends that phase and, after a successful save, reloads the address lists, the address and
 * the sites.
 */
#include "common/ui/administration/HivatalAdatok.h"

#include "common/ui/lists/ListWindowSupport.h"
#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/CommFunc.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_HivatalAdatok.h"
#include "platform/ui/DataAwareControl.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

TfrmHivatalAdatok::TfrmHivatalAdatok(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    createHivatalDesign();
}

// Builds datasets, pages and bindings once, from the constructor. Nothing is opened here;
// FormCreate does that, so the handlers connected here have to cope with closed datasets.
void TfrmHivatalAdatok::createHivatalDesign()
{
    setWindowTitle(QStringLiteral("Hivatal adatai"));
    SetTag(32);
    // The outer joins keep an office in the result when it has no address, or an address without
    // settlement or street. They also give one row per address, so an office with two rows in
    // CSSIntezmenyCimek would be listed twice.
    quMaster->setSql(QStringList{
        QStringLiteral(
            "SELECT I.IntezmenyID, I.IntezmenyNev, I.Telefon, I.Fax, I.EMail, I.Webcim, I.tipus, I.RogzitoID,"),
        QStringLiteral(
            " I.TorzsSzam, I.StatisztikaiFotevekenyseg, I.MegyeKod, IC.IntezmenyID AS IID, IC.ID, IC.TelepulesID,"),
        QStringLiteral(
            " IC.UtcaID, IC.Hazszam, IC.Epulet, IC.Lepcsohaz, IC.Emelet, IC.Ajto, CT.IrSzam, CT.TelepulesNev,"),
        QStringLiteral(" CU.UtcaNev, CU.JellegID, CKJ.Megnevezes AS KozterJelleg"),
        QStringLiteral("FROM intezmeny AS I LEFT OUTER JOIN CSSIntezmenyCimek as IC ON I.IntezmenyID = IC.IntezmenyID"),
        QStringLiteral(" LEFT OUTER JOIN CimTelepules AS CT ON IC.TelepulesID = CT.TelepulesID"),
        QStringLiteral(" LEFT OUTER JOIN CimUtca AS CU ON IC.UtcaID = CU.UtcaID"),
        QStringLiteral(" LEFT OUTER JOIN CimKozterJellege AS CKJ ON CU.JellegID = CKJ.KozJellegID"),
        QStringLiteral("WHERE Tipus=:Tipus")});
    quMaster->setParam(QStringLiteral("Tipus"), 1);
    // Only intezmeny is the update table. The joined address columns are for reading, and address
    // changes go through quIntCimek.
    quMaster->setUpdateTable(QStringLiteral("intezmeny"), {QStringLiteral("IntezmenyID")});
    auto field = [this](const char *name, FieldKind kind, int size, const char *origin) -> Field & {
        return quMaster->addField(QString::fromLatin1(name), kind, size).setOrigin(QString::fromLatin1(origin));
    };
    field("IntezmenyID", FieldKind::Integer, 0, "I.IntezmenyID").setVisible(false);
    field("IntezmenyNev", FieldKind::String, 100, "I.IntezmenyNev").setDisplayLabel(QStringLiteral("Hivatal neve"));
    field("Telefon", FieldKind::String, 15, "I.Telefon").setDisplayLabel(QStringLiteral("Telefon szám"));
    field("Fax", FieldKind::String, 15, "I.Fax").setDisplayLabel(QStringLiteral("Fax szám"));
    field("EMail", FieldKind::String, 50, "I.EMail").setDisplayLabel(QStringLiteral("Email")).setVisible(false);
    field("Webcim", FieldKind::String, 50, "I.Webcim").setDisplayLabel(QStringLiteral("Honlap cím")).setVisible(false);
    field("tipus", FieldKind::Integer, 0, "I.tipus").setVisible(false);
    field("RogzitoID", FieldKind::Integer, 0, "I.RogzitoID").setVisible(false);
    for (const char *name : {"TorzsSzam", "StatisztikaiFotevekenyseg", "MegyeKod"})
        quMaster->addField(QString::fromLatin1(name), FieldKind::String).setVisible(false).setRequired(false);
    for (const char *name : {"IID", "ID", "TelepulesID", "UtcaID", "Hazszam", "Epulet", "Lepcsohaz", "Emelet", "Ajto",
                             "IrSzam", "TelepulesNev", "UtcaNev", "JellegID", "KozterJelleg"})
        quMaster->addField(QString::fromLatin1(name)).setVisible(false);
    SetMasterColumnWidth(QStringLiteral("IntezmenyNev"), 261);
    SetMasterColumnWidth(QStringLiteral("Telefon"), 100);
    SetMasterColumnWidth(QStringLiteral("Fax"), 100);

    // The lists of the address page.
    quCimTelepules = newTelepulesList(this, "quCimTelepules");
    dsCimTelepules = new DataSource(quCimTelepules, this);
    quCimutca = newUtcaList(this, "quCimutca");
    dsCimutca = new DataSource(quCimutca, this);
    connectAddressLists(quCimTelepules, quCimutca);

    // The main address being edited.
    quIntCimek = new Dataset(this);
    quIntCimek->setObjectName(QStringLiteral("quIntCimek"));
    if (DataModule1)
        quIntCimek->setConnectionName(TDataModule1::adbOmniraName);
    // The postcode is read with the settlement and typed with it; it is stored with the settlement
    // (ResolveTypedTelepules), never into the address row.
    quIntCimek->setSql(
        QStringLiteral("SELECT IC.IntezmenyID, IC.ID, IC.Hazszam, IC.Lepcsohaz, IC.Epulet, IC.Emelet, IC.Ajto, "
                       "IC.TelepulesID, IC.UtcaID, CT.IrSzam FROM CSSIntezmenyCimek AS IC LEFT OUTER JOIN "
                       "CimTelepules AS CT ON IC.TelepulesID = CT.TelepulesID WHERE IC.IntezmenyID = :IntezmenyID"));
    // Address rows are updated by their own ID, not by IntezmenyID, which is only the filter of
    // the query.
    quIntCimek->setUpdateTable(QStringLiteral("CSSIntezmenyCimek"), {QStringLiteral("ID")});
    auto address = [this](const char *name, FieldKind kind, int size) -> Field & {
        return quIntCimek->addField(QString::fromLatin1(name), kind, size)
            .setOrigin(QStringLiteral("IC.") + QString::fromLatin1(name));
    };
    address("IntezmenyID", FieldKind::Integer, 0);
    address("ID", FieldKind::Integer, 0);
    address("Hazszam", FieldKind::String, 20).setDisplayLabel(QStringLiteral("Házszám"));
    address("Lepcsohaz", FieldKind::String, 10).setDisplayLabel(QStringLiteral("Lépcsőház"));
    address("Epulet", FieldKind::String, 10).setDisplayLabel(QStringLiteral("Épület"));
    address("Emelet", FieldKind::String, 10).setDisplayLabel(QStringLiteral("Emelet"));
    address("Ajto", FieldKind::String, 10).setDisplayLabel(QStringLiteral("Ajtó"));
    address("TelepulesID", FieldKind::Integer, 0).setDisplayLabel(QStringLiteral("Településnév"));
    address("UtcaID", FieldKind::Integer, 0).setDisplayLabel(QStringLiteral("Közterület neve"));
    quIntCimek->addField(QStringLiteral("IrSzam"), FieldKind::String, 10)
        .setOrigin(QStringLiteral("CT.IrSzam"))
        .setDisplayLabel(QStringLiteral("Irányítószám"));
    dsIntCimek = new DataSource(quIntCimek, this);
    // The address is not meant to enter editing by itself: addressFollowsMaster starts it along
    // with the master record, so that it is saved or cancelled together with it.
    dsIntCimek->setAutoEdit(false);

    // Pages.
    Ui::TfrmHivatalAdatok ui;
    // The pages are built inside the inherited pageMaster. The ui object is local and gone when
    // this method returns, so every widget needed later is copied into a member below.
    ui.setupUi(pageMaster);
    tsAdatok = ui.tsAdatok;
    edIntezmenyNev = ui.edIntezmenyNev;
    tsCim = ui.tsCim;
    edIrSzam = ui.edIrSzam;
    cimVezerlok(ui);
    edTelefon = ui.edTelefon;
    edFax = ui.edFax;
    edEMail = ui.edEMail;
    edWebcim = ui.edWebcim;
    tsTelephely = ui.tsTelephely;
    FrameTelephely = ui.FrameTelephely;
    bindAddressEdit(edIntezmenyNev, dsMaster, QStringLiteral("IntezmenyNev"));
    bindAddressEdit(edIrSzam, dsIntCimek, QStringLiteral("IrSzam"));
    bindAddress(dsIntCimek, dsCimTelepules, dsCimutca);
    // Phone, fax, email and web address are columns of the office record, so they bind to the
    // master and not to the address row.
    for (const auto &[edit, column] : {std::pair<DBEdit *, QString>{edTelefon, QStringLiteral("Telefon")},
                                       {edFax, QStringLiteral("Fax")},
                                       {edEMail, QStringLiteral("EMail")},
                                       {edWebcim, QStringLiteral("Webcim")}})
        bindAddressEdit(edit, dsMaster, column);
    plMasterClient->setVisible(true);
    plMasterClient->setMinimumHeight(260);

    // Until the settlement register has its window, postcode, settlement and street are typed.
    edIrSzam->setReadOnly(false);
    // A settlement chosen from the list brings its postcode.
    connect(cbTelepules, &DBLookupComboBox::keyValueChanged, this, [this](const QVariant &key) {
        // The key also changes when a row is merely displayed or cleared. The postcode is written
        // only while the address row is being edited and the settlement list can be searched.
        if (!quIntCimek->isEditing() || key.isNull() || !quCimTelepules->isActive())
            return;
        // A key not found in the list leaves the postcode as it is.
        if (quCimTelepules->locate(QStringLiteral("TelepulesID"), key))
            quIntCimek->fieldByName(QStringLiteral("IrSzam"))
                ->setValue(quCimTelepules->fieldByName(QStringLiteral("IrSzam"))->value());
    });

    connect(btnTelepules, &QPushButton::clicked, this, [this] { pick(true); });
    connect(btnUtca, &QPushButton::clicked, this, [this] { pick(false); });
    // The page can change while the window is still being built, so m_opened is tested before the
    // sites are loaded.
    connect(pageMaster, &QTabWidget::currentChanged, this, [this](int index) {
        // A list being edited keeps the user's changes until the record is saved or cancelled.
        if (m_opened && pageMaster->widget(index) == tsTelephely && quMaster->state() == DatasetState::Browse)
            RefreshTelephelyek();
    });
}

void TfrmHivatalAdatok::FormCreate(QObject *Sender)
{
    // The sites frame opens first: its work table exists before the record is read.
    FrameTelephely->open(this, quMaster, UserID());
    TfrmBaseZimra::FormCreate(Sender);
    pageMaster->setCurrentWidget(tsAdatok);
    SetCanInsert(false);
    SetCanModify(true);
    quCimTelepules->open();
    quCimutca->open();
    // From here on the scroll, state and page handlers may load the address and the sites. Setting
    // it earlier would let them run before the lists are open.
    m_opened = true;
    RefreshMaster();
    openAddress();
    // No office record yet: a new one starts at once, although inserting is otherwise off.
    if (quMaster->isActive() && quMaster->isEmpty())
        quMaster->append();
}

void TfrmHivatalAdatok::FormDestroy(QObject *Sender)
{
    TfrmBaseZimra::FormDestroy(Sender);
    // The address and the frame are closed once, even if this method is called again.
    if (!m_closed) {
        m_closed = true;
        if (quIntCimek->isActive())
            quIntCimek->close();
        FrameTelephely->close();
    }
}

// Reloads the address row for the current office, dropping any edit in progress on it. Callers
// that need the typed values must have saved them first, as MasterPostInTransaction does.
void TfrmHivatalAdatok::openAddress()
{
    if (quIntCimek->isEditing())
        quIntCimek->cancel();
    quIntCimek->close();
    const Field *key = quMaster->isActive() ? quMaster->findField(QStringLiteral("IntezmenyID")) : nullptr;
    // With no office, or one still being inserted, the parameter is null. An SQL comparison with
    // null matches no row, so the address dataset opens empty and a new row can be appended.
    quIntCimek->setParam(QStringLiteral("IntezmenyID"),
                         key && !quMaster->isEmpty() && quMaster->state() != DatasetState::Insert ? key->value()
                                                                                                  : QVariant());
    quIntCimek->open();
}

// Shows the sites of the current office, or passes a null key to the frame when there is no stored
// office yet.
void TfrmHivatalAdatok::RefreshTelephelyek()
{
    const Field *key = quMaster->isActive() ? quMaster->findField(QStringLiteral("IntezmenyID")) : nullptr;
    const bool has = key && !quMaster->isEmpty() && quMaster->state() != DatasetState::Insert;
    FrameTelephely->refresh(has ? key->value() : QVariant());
}

void TfrmHivatalAdatok::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("IntezmenyNev"))->setValue(programIdentity().SelectedOffice.OfficeName);
    // The master query filters on Tipus = 1, so a new record needs this value to be found again
    // after saving.
    quMaster->fieldByName(QStringLiteral("tipus"))->setValue(1);
    quMaster->fieldByName(QStringLiteral("RogzitoID"))->setValue(UserID());
}

void TfrmHivatalAdatok::quMasterBeforePost(Dataset &DataSet)
{
    // A site row still in editing is not yet part of the sites list that gets saved. The save
    // stops here, before the base class checks and before anything is written.
    if (FrameTelephely->tbFrTable->isEditing()) {
        ShowWarningMessage(QStringLiteral("Nem mentette le a 'Telephely' fül adatait."));
        Abort();
    }
    TfrmBaseZimra::quMasterBeforePost(DataSet);
}

void TfrmHivatalAdatok::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterScroll(DataSet);
    // During a save the scroll comes from the record's own refresh, and reloading then would
    // discard the address and sites being saved. postFinished does the reload afterwards.
    if (m_opened && !m_savePending && quMaster->state() == DatasetState::Browse) {
        openAddress();
        RefreshTelephelyek();
    }
}

void TfrmHivatalAdatok::quMasterAfterCancel(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterCancel(DataSet);
    if (quIntCimek->isEditing())
        quIntCimek->cancel();
    // If another page is showing, the sites are left alone here, because the page change handler
    // reloads them when the user opens that page.
    if (m_opened && pageMaster->currentWidget() == tsTelephely)
        RefreshTelephelyek();
}

void TfrmHivatalAdatok::quMasterStateChange(Dataset &DataSet)
{
    // The button's enabled state serves as the memory of whether the master was editing before. It
    // must be read before the setEnabled calls below overwrite it.
    const bool wasEditing = btnTelepules->isEnabled();
    TfrmBaseZimra::quMasterStateChange(DataSet);
    const bool editing = quMaster->isEditing();
    btnTelepules->setEnabled(editing);
    btnUtca->setEnabled(editing);
    // Only the step from not editing to editing counts, so further state changes within one edit
    // do not restart the address row.
    if (m_opened && editing && !wasEditing)
        addressFollowsMaster();
}

// Brings the address row into editing along with the master, in one of three situations: a new
// office, an ordinary edit, or the return to editing after a failed save.
void TfrmHivatalAdatok::addressFollowsMaster()
{
    const bool inserting = quMaster->state() == DatasetState::Insert;
    // After a failed save the row may already have been posted in the transaction that was undone,
    // so it is read again before the snapshot is put back.
    if (m_savePending || !quIntCimek->isActive() || inserting)
        openAddress();
    // An office without an address gets a new row, otherwise the existing one is edited.
    if (!quIntCimek->isEditing()) {
        if (inserting || quIntCimek->isEmpty())
            quIntCimek->append();
        else
            quIntCimek->edit();
    }
    if (m_savePending) {
        // Back to editing after a failed save: the address as it was typed.
        for (const auto &v : m_addressSnapshot)
            if (Field *f = quIntCimek->findField(v.first);
                f && !f->isAutoIncrement() && f->fieldName().compare(QStringLiteral("ID"), Qt::CaseInsensitive) != 0)
                f->setValue(v.second);
        if (m_addressWasEditing) {
            cbTelepules->setEditText(m_typedSnapshot.first);
            cbUtca->setEditText(m_typedSnapshot.second);
        }
        // Leaving here skips the reload of the sites, which would lose the site changes the user
        // still wants to save.
        return;
    }
    // Starting to edit reloads the sites: changes not saved with the record are dropped.
    if (!inserting)
        RefreshTelephelyek();
}

// Writes the address and then the sites as part of the master's save. An exception from any step,
// including Abort, makes the whole save fail.
void TfrmHivatalAdatok::MasterPostInTransaction()
{
    m_savePending = true;
    // The timer is set before anything can throw, so the pending flag is cleared after a failure
    // as well. It fires only when control is back in the event loop.
    QTimer::singleShot(0, this, [this] { postFinished(); });
    const QVariant key = quMaster->fieldByName(QStringLiteral("IntezmenyID"))->value();
    // Cleared even when the address is not being edited, so that a later failure cannot restore
    // values from an earlier save.
    m_addressSnapshot.clear();
    m_addressWasEditing = quIntCimek->isEditing();
    if (m_addressWasEditing) {
        // Text still sitting in the controls has to reach the fields before they are copied. The
        // snapshot is taken before resolveTypedAddress, so it holds the keys as they were and not
        // those of register rows that a rollback may remove.
        updateDataControls(quIntCimek);
        for (Field *f : quIntCimek->fields())
            if (f->isDataField())
                m_addressSnapshot.append({f->fieldName(), f->value()});
        m_typedSnapshot = {cbTelepules->currentText(), cbUtca->currentText()};
        resolveTypedAddress();
        // A row appended for a new office was opened with a null key, so the link to the office is
        // set here, just before posting.
        quIntCimek->fieldByName(QStringLiteral("IntezmenyID"))->setValue(key);
        quIntCimek->post();
    }
    if (FrameTelephely->save(key) != 0)
        Abort();
}

// Turns the typed texts into TelepulesID and UtcaID. The settlement comes first because the street
// is resolved within it. For example, if the chosen settlement has postcode 1000 in the list and
// the user typed 1001, its name is resolved again with 1001 instead of keeping the chosen key. An
// emptied postcode counts as different too.
void TfrmHivatalAdatok::resolveTypedAddress()
{
    QSqlDatabase db = quIntCimek->database();
    Field *telepulesID = quIntCimek->fieldByName(QStringLiteral("TelepulesID"));
    Field *utcaID = quIntCimek->fieldByName(QStringLiteral("UtcaID"));
    const QString irSzam = quIntCimek->fieldByName(QStringLiteral("IrSzam"))->asString().trimmed();
    std::optional<QString> telepules = TypedChooserText(cbTelepules);
    // A settlement chosen from the list with another postcode typed is a settlement of its own.
    if (!telepules && cbTelepules->currentIndex() >= 0 && !telepulesID->isNull()
        && quCimTelepules->locate(QStringLiteral("TelepulesID"), telepulesID->value())
        && quCimTelepules->fieldByName(QStringLiteral("IrSzam"))->asString().trimmed() != irSzam)
        telepules = cbTelepules->currentText();
    // With no settlement at all, a postcode alone is refused, while leaving both empty is accepted
    // and the key stays null.
    if (telepules)
        telepulesID->setValue(ResolveTypedTelepules(db, irSzam, *telepules));
    else if (telepulesID->isNull() && !irSzam.isEmpty())
        throw DatasetError(QStringLiteral("Az irányítószámhoz adja meg a település nevét is!"));
    if (const std::optional<QString> utca = TypedChooserText(cbUtca))
        utcaID->setValue(ResolveTypedUtca(db, telepulesID->value(), *utca));
}

void TfrmHivatalAdatok::postFinished()
{
    // Two saves in a row can queue two calls; the second finds the flag cleared and does nothing.
    if (!m_savePending)
        return;
    m_savePending = false;
    // After a failed save the master is still editing, so nothing is reloaded and the restored
    // input stays.
    if (quMaster->state() == DatasetState::Browse) {
        // The register may have new settlements and streets.
        for (Dataset *list : {quCimTelepules, quCimutca, FrameTelephely->quTelepules, FrameTelephely->quUtca}) {
            list->close();
            list->open();
        }
        openAddress();
        RefreshTelephelyek();
    }
}

// Lets the user choose a settlement or street in a picker window. It does nothing when no picker
// is available or the address is not being edited, and a cancelled choice leaves the field
// unchanged.
void TfrmHivatalAdatok::pick(bool telepules)
{
    const TAddressPicker picker = telepules ? telepulesPicker() : utcaPicker();
    if (!picker || !quIntCimek->isEditing())
        return;
    const QString keyColumn = telepules ? QStringLiteral("TelepulesID") : QStringLiteral("UtcaID");
    QVariant key = quIntCimek->fieldByName(keyColumn)->value();
    if (!picker(this, UserID(), keyColumn, key))
        return;
    Dataset *list = telepules ? quCimTelepules : quCimutca;
    // The picker may have added an entry, so the list is read again before the key is set;
    // otherwise the chooser could have no row for it.
    list->close();
    list->open();
    quIntCimek->fieldByName(keyColumn)->setValue(key);
}

TfrmHivatalAdatok *ShowHivatalAdatokFrm(QObject *pOwner, int nUser, bool bOneFrm, int Tipus)
{
    // The argument has no effect, since the master query is fixed to type 1.
    Q_UNUSED(Tipus);
    return openRegisterPrepared<TfrmHivatalAdatok>([](TfrmHivatalAdatok &form) { form.SetColumnsAutoSort(true); },
                                                   pOwner, nUser, bOneFrm, 0);
}
