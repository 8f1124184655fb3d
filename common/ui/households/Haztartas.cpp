/*
 * Manages households in two linked lists: the upper has a row for each member of a household, the
 * lower the members of the current row's household. Saves pass through the base window's hooks: a
 * member is checked before the post, the service then writes or recounts inside the save's
 * transaction, and the upper list is read again after a member is saved. A client belongs to one
 * household at a time, so adding one who is already a member elsewhere moves them. The constructor
 * builds fields, pages and actions, FormCreate sets the query parameters and reads the data, and
 * the functions at the end open the window as a register or a modal picker.
 */
#include "common/ui/households/Haztartas.h"
#include "common/model/base/NamedDataset.h"
#include "common/ui/households/HaztartasRpt.h"
#include "common/ui/households/Atkoltoztetes.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/UserIds.h"
#include "common/model/households/HaztartasService.h"
#include "common/model/households/HaztartasWizardService.h"
#include "common/ui/codetables/KodTablak.h"
#include "common/ui/codetables/SzeRokoniAg.h"
#include "common/ui/clients/Ugyfel.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_Haztartas.h"
#include "ui_HaztartasTag.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace hs = HaztartasService;

namespace {

const QString Ugyfel = QStringLiteral("ügyfél");
const QString Ellatott = QStringLiteral("Ellátott");

void bindLookup(DBLookupComboBox *box, DataSource *list, const QString &keyField, const QString &listField,
                DataSource *source, const QString &field)
{
    box->bindLookup(list, keyField, listField, source, field);
}

} // namespace

TfrmHaztartas::AtkoltoztetesFn TfrmHaztartas::Atkoltoztetes;

TfrmHaztartas::TfrmHaztartas(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseMasterDetailZimra(AOwner, nUser, nType, nFormStyle)
{
    createHaztartasDesign();
}

// Builds everything without reading data. The order matters: the list datasets come before their
// data sources, and the lookup boxes can be bound only when both the data sources and the page
// widgets exist.
void TfrmHaztartas::createHaztartasDesign()
{
    setObjectName(QStringLiteral("frmHaztartas"));
    setWindowTitle(QStringLiteral("Háztartások"));
    SetTag(29);
    const QSqlDatabase db = TDataModule1::programConnection();

    // --- the upper list: one row per member ---
    quMaster->setSql(hs::MasterSql(db));
    // The rows are members: the household's columns are written by the service, by household,
    // in the save's transaction (MasterPostInTransaction); the keys tell the rows apart.
    quMaster->setUpdateTable(QStringLiteral("HaztartasTagLista"),
                             {QStringLiteral("HaztartasID"), QStringLiteral("TagID")});
    quMaster->addField(QStringLiteral("HaztartasID"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Házt. szám"))
        .setOrigin(QStringLiteral("H.HaztartasID"));
    quMaster->addField(QStringLiteral("Titulus"), FieldKind::String, 20)
        .setDisplayLabel(QStringLiteral("Titulus"))
        .setOrigin(QStringLiteral("Ti.MEGNEVEZES"));
    quMaster->addField(QStringLiteral("TagNeve"), FieldKind::String, 101)
        .setDisplayLabel(QStringLiteral("Tag neve"))
        .setOrigin(hs::NevSql(db, QStringLiteral("U")));
    quMaster->addField(QStringLiteral("szulido"), FieldKind::Date)
        .setDisplayLabel(QStringLiteral("Születési idő"))
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd"))
        .setOrigin(QStringLiteral("U.szulido"));
    quMaster->addField(QStringLiteral("tajszam"), FieldKind::String, 11)
        .setDisplayLabel(QStringLiteral("TAJ szám"))
        .setOrigin(QStringLiteral("U.tajszam"));
    quMaster->addField(QStringLiteral("Cim"), FieldKind::String, 200)
        .setDisplayLabel(QStringLiteral("Cím"))
        .setOrigin(hs::CimSzovegSql(db));
    quMaster->addField(QStringLiteral("Aktiv"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Aktív"))
        .setDisplayValues(QStringLiteral("Igen;Nem"))
        .setOrigin(QStringLiteral("H.Aktiv"));
    // Adds a column that the grid does not show but the page controls, the checks and the saves
    // reach by name. It returns the field so that label, format and read-only can be chained.
    const auto hidden = [this](const char *name, FieldKind kind, int size = 0) -> Field & {
        return quMaster->addField(QString::fromLatin1(name), kind, size).setVisible(false);
    };
    hidden("TagID", FieldKind::Integer);
    hidden("UgyfelAktiv", FieldKind::Boolean);
    hidden("Alapterulet", FieldKind::Integer).setDisplayLabel(QStringLiteral("Alapterület (m2)"));
    hidden("Szobaszam", FieldKind::Integer).setDisplayLabel(QStringLiteral("Szobaszám"));
    hidden("Felszobaszam", FieldKind::Integer).setDisplayLabel(QStringLiteral("Félszobaszám"));
    hidden("Komfort", FieldKind::Integer).setDisplayLabel(QStringLiteral("Komfortfokozat"));
    // The counts come from hs::RecountFor after a save, so they are not open to typing.
    hidden("Egyuttlakok", FieldKind::Integer).setDisplayLabel(QStringLiteral("Együttlakók száma")).setReadOnly(true);
    hidden("GyermekekSzama", FieldKind::Integer).setDisplayLabel(QStringLiteral("Gyermekek száma")).setReadOnly(true);
    hidden("JovSzamAlap", FieldKind::Integer).setReadOnly(true);
    hidden("JAGyermekekSzama", FieldKind::Integer).setReadOnly(true);
    hidden("CsaladiOsszetetelID", FieldKind::Integer).setDisplayLabel(QStringLiteral("Családi összetétel"));
    hidden("Kezdete", FieldKind::DateTime).setDisplayFormat(QStringLiteral("yyyy.mm.dd")).setReadOnly(true);
    hidden("Vege", FieldKind::DateTime).setDisplayFormat(QStringLiteral("yyyy.mm.dd")).setReadOnly(true);
    // MasterPostInTransaction fetches these two by name together with the editable columns, so
    // they must stay in the list although no control shows them.
    hidden("RogzitoID", FieldKind::Integer);
    hidden("RogzitesDatuma", FieldKind::DateTime);
    // Deleting a household deletes its member rows; its own row stays.
    quMasterDelete->setSql(QStringLiteral("DELETE FROM SzeTag WHERE HaztartasID = :HaztartasID"));

    // --- the lower list: the members of the row's household ---
    quDetail->setSql(hs::DetailSql(db));
    // TagID alone identifies a member row. That holds as long as a client has one membership at
    // most, which IsMember looks after before a row is posted.
    quDetail->setUpdateTable(QStringLiteral("SzeTag"), {QStringLiteral("TagID")});
    quDetail->addField(QStringLiteral("Titulus"), FieldKind::String, 20)
        .setDisplayLabel(QStringLiteral("Titulus"))
        .setOrigin(QStringLiteral("Ti.MEGNEVEZES"));
    quDetail->addField(QStringLiteral("Nev"), FieldKind::String, 101)
        .setDisplayLabel(QStringLiteral("Családtag neve"))
        .setOrigin(hs::NevSql(db, QStringLiteral("U")));
    quDetail->addField(QStringLiteral("szulido"), FieldKind::Date)
        .setDisplayLabel(QStringLiteral("Születési idő"))
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd"))
        .setOrigin(QStringLiteral("U.szulido"));
    quDetail->addField(QStringLiteral("anyjaneve"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Anyja neve"))
        .setOrigin(QStringLiteral("U.anyjaneve"));
    quDetail->addField(QStringLiteral("tajszam"), FieldKind::String, 11)
        .setDisplayLabel(QStringLiteral("TAJ szám"))
        .setOrigin(QStringLiteral("U.tajszam"));
    quDetail->addField(QStringLiteral("Cim"), FieldKind::String, 200)
        .setDisplayLabel(QStringLiteral("Cím"))
        .setOrigin(hs::CimSzovegSql(db));
    quDetail->addField(QStringLiteral("SzerepkorSzoveg"), FieldKind::String, 50)
        .setDisplayLabel(QStringLiteral("Szerepkör"))
        .setOrigin(hs::SzerepkorSzovegSql(db));
    const auto hiddenTag = [this](const char *name, FieldKind kind, int size = 0) -> Field & {
        return quDetail->addField(QString::fromLatin1(name), kind, size).setVisible(false);
    };
    hiddenTag("HaztartasID", FieldKind::Integer);
    // Client and start date must be filled in. ListNewRecord supplies today's date, so on a new
    // row the client is what the user still has to choose.
    hiddenTag("TagID", FieldKind::Integer).setDisplayLabel(QStringLiteral("Név")).setRequired(true);
    hiddenTag("Datum", FieldKind::DateTime).setDisplayLabel(QStringLiteral("Tagság kezdete")).setRequired(true);
    hiddenTag("RokoniAgID", FieldKind::Integer).setDisplayLabel(QStringLiteral("Szerepkör"));
    hiddenTag("SzerepkorEgyeb", FieldKind::String, 30).setDisplayLabel(QStringLiteral("Egyéb:"));
    hiddenTag("LakHasznalatID", FieldKind::Integer).setDisplayLabel(QStringLiteral("Lakáshasználat típusa:"));
    hiddenTag("HSNYKozosHaztartasbanGondozasraSzorulo", FieldKind::Boolean);
    hiddenTag("Csaladszama", FieldKind::Integer).setReadOnly(true);
    hiddenTag("UgyfelNev", FieldKind::String, 50).setReadOnly(true);
    hiddenTag("szulhely", FieldKind::Integer).setReadOnly(true);
    hiddenTag("Szerepkor", FieldKind::String, 50).setReadOnly(true);
    // Removing a member is aDeleteDetailDSExecute's; the statement stands for the base.
    quDetailDelete->setSql(QStringLiteral("DELETE FROM SzeTag WHERE TagID = :TagID"));

    // --- lists ---
    const auto list = [this](const char *name, const QString &sql) {
        return NewNamedDataset(this, TDataModule1::adbOmniraName, name, sql);
    };
    qKomfort = list("qKomfort", HaztartasWizardService::KomfortSql(db));
    qCsaladiOsszetetel = list("qCsaladiOsszetetel", HaztartasWizardService::CsaladiOsszetetelSql(db));
    qLakHasznalat = list("qLakHasznalat", HaztartasWizardService::LakHasznalatSql(db));
    qSzerepkor = list("qSzerepkor", HaztartasWizardService::RokoniAgSql());
    qUgyfel = list("qUgyfel", QString());
    // Unlike the lists above, which get their SQL when they are created, the client list is set up
    // by the service.
    hs::SetupUgyfelLista(*qUgyfel);
    auto *dsKomfort = new DataSource(qKomfort, this);
    auto *dsCsaladiOsszetetel = new DataSource(qCsaladiOsszetetel, this);
    auto *dsLakHasznalat = new DataSource(qLakHasznalat, this);
    auto *dsSzerepkor = new DataSource(qSzerepkor, this);
    auto *dsUgyfel = new DataSource(qUgyfel, this);

    // --- the household page ---
    Ui::TfrmHaztartas h;
    // setupUi creates the widgets as children of pageMaster, while h merely holds pointers to
    // them. The widgets therefore outlive this local object, and the members copied below stay
    // valid.
    h.setupUi(pageMaster);
    tsHaztartas = h.tsHaztartas;
    lbHaztartasAdatai = h.lbHaztartasAdatai;
    edAlapterulet = h.edAlapterulet;
    edSzobaszam = h.edSzobaszam;
    edFelszobaszam = h.edFelszobaszam;
    edEgyuttlakok = h.edEgyuttlakok;
    edGyermekekSzama = h.edGyermekekSzama;
    lucbKomfort = h.lucbKomfort;
    lucbCsaladiOsszetetel = h.lucbCsaladiOsszetetel;
    btnKomfort = h.btnKomfort;
    btnCsaladiOsszetetel = h.btnCsaladiOsszetetel;
    cbAktiv = h.cbAktiv;
    CBAktivUgyfel = h.CBAktivUgyfel;
    cbAktivHaztartasok = h.cbAktivHaztartasok;
    btnAtkoltozes = h.btnAtkoltozes;
    btnPrint = h.btnPrint;
    bindControl(edAlapterulet, dsMaster, "Alapterulet");
    bindControl(edSzobaszam, dsMaster, "Szobaszam");
    bindControl(edFelszobaszam, dsMaster, "Felszobaszam");
    bindControl(edEgyuttlakok, dsMaster, "Egyuttlakok");
    bindControl(edGyermekekSzama, dsMaster, "GyermekekSzama");
    bindControl(cbAktiv, dsMaster, "Aktiv");
    bindLookup(lucbKomfort, dsKomfort, QStringLiteral("ID"), QStringLiteral("MEGNEVEZES"), dsMaster,
               QStringLiteral("Komfort"));
    bindLookup(lucbCsaladiOsszetetel, dsCsaladiOsszetetel, QStringLiteral("ID"), QStringLiteral("MEGNEVEZES"), dsMaster,
               QStringLiteral("CsaladiOsszetetelID"));
    plMasterClient->setVisible(true);

    // --- the member page ---
    Ui::TfrmHaztartasTag t;
    t.setupUi(pageDetail);
    tsTag = t.tsTag;
    lbHaztartasTagjai = t.lbHaztartasTagjai;
    lbNev = t.lbNev;
    lbEgyeb = t.lbEgyeb;
    lbLakHasznalat = t.lbLakHasznalat;
    lucbTag = t.lucbTag;
    lucbSzerepkor = t.lucbSzerepkor;
    lucbLakHasznalat = t.lucbLakHasznalat;
    dtDatum = t.dtDatum;
    edEgyeb = t.edEgyeb;
    btnUgyfel = t.btnUgyfel;
    btnSzerepkor = t.btnSzerepkor;
    btnLakHasznalat = t.btnLakHasznalat;
    bindLookup(lucbTag, dsUgyfel, QStringLiteral("UgyfelID"), QStringLiteral("Megjelenites"), dsDetail,
               QStringLiteral("TagID"));
    bindLookup(lucbSzerepkor, dsSzerepkor, QStringLiteral("ID"), QStringLiteral("MEGNEVEZES"), dsDetail,
               QStringLiteral("RokoniAgID"));
    bindLookup(lucbLakHasznalat, dsLakHasznalat, QStringLiteral("ID"), QStringLiteral("Megnevezes"), dsDetail,
               QStringLiteral("LakHasznalatID"));
    bindControl(dtDatum, dsDetail, "Datum");
    bindControl(edEgyeb, dsDetail, "SzerepkorEgyeb");
    plDetailClient->setVisible(true);

    // --- actions and buttons ---
    aAtkoltozes = ActionList1->addAction(QStringLiteral("aAtkoltozes"), QStringLiteral("Átköltözés"));
    connect(btnAtkoltozes, &QPushButton::clicked, aAtkoltozes, &QAction::trigger);
    connect(aAtkoltozes, &QAction::triggered, this, [this] { aAtkoltozesExecute(); });
    // The button copies the visibility and the enabled state of its action at each update. Hiding
    // the button alone would be undone by the next update; the action must be hidden too, as
    // ShowHaztartasDlg does.
    ActionList1->setOnUpdate(aAtkoltozes, [this](QAction *a) {
        a->setEnabled(!anyListEditing() && masterPane()->hasRows());
        btnAtkoltozes->setVisible(a->isVisible());
        btnAtkoltozes->setEnabled(a->isEnabled());
    });
    APrint = ActionList1->addAction(QStringLiteral("APrint"), QStringLiteral("Nyomtatás"));
    APrint->setToolTip(QStringLiteral("Háztartás adatlap nyomtatása"));
    connect(btnPrint, &QPushButton::clicked, APrint, &QAction::trigger);
    connect(APrint, &QAction::triggered, this, [this] { APrintExecute(); });
    ActionList1->setOnUpdate(APrint, [this](QAction *a) {
        a->setEnabled(!anyListEditing());
        btnPrint->setEnabled(a->isEnabled());
    });
    // The list print: the members of the listed households, in the list's order.
    mNyomtat->menuAction()->setVisible(true);
    actElemNyomtat->setVisible(false);
    connect(actListaNyomtat, &QAction::triggered, this, [this] {
        if (quMaster->isActive())
            PreviewHaztartasokRptEx(this, UserID(), quMaster);
    });
    // clicked fires for the user's clicks and not for setChecked, so setting these boxes from code
    // does not read the list again.
    connect(CBAktivUgyfel, &QCheckBox::clicked, this, [this] { CBAktivUgyfelClick(); });
    connect(cbAktivHaztartasok, &QCheckBox::clicked, this, [this] { cbAktivHaztartasokClick(); });
    connect(btnKomfort, &QToolButton::clicked, this, [this] {
        kodTablaPicker(QStringLiteral("SzeHaztartasKomfort"), quMaster, QStringLiteral("Komfort"), qKomfort,
                       lucbKomfort);
    });
    connect(btnCsaladiOsszetetel, &QToolButton::clicked, this, [this] {
        kodTablaPicker(QStringLiteral("SzeCsaladiOsszetetel"), quMaster, QStringLiteral("CsaladiOsszetetelID"),
                       qCsaladiOsszetetel, lucbCsaladiOsszetetel);
    });
    connect(btnLakHasznalat, &QToolButton::clicked, this, [this] {
        kodTablaPicker(QStringLiteral("SzeLakHasznalat"), quDetail, QStringLiteral("LakHasznalatID"), qLakHasznalat,
                       lucbLakHasznalat);
    });
    connect(btnUgyfel, &QToolButton::clicked, this, [this] { pickUgyfel(); });
    // Opens the roles on the current member's role, or on nothing when there is no row. Afterwards
    // the list is read again, as roles may have been edited; the member's own role is left as it
    // was.
    connect(btnSzerepkor, &QToolButton::clicked, this, [this] {
        QVariant value = quDetail->isActive() && !quDetail->isEmpty()
            ? quDetail->fieldByName(QStringLiteral("RokoniAgID"))->value()
            : QVariant();
        ShowSzeRokoniAgDlg(this, UserID(), value);
        reopen(qSzerepkor, lucbSzerepkor);
    });
    // One delayed call of AdjustPanels, started by showEvent. Starting it again within the 50 ms
    // restarts the wait, so several show events in a row lead to one adjustment.
    m_layoutTimer = new QTimer(this);
    m_layoutTimer->setSingleShot(true);
    m_layoutTimer->setInterval(50);
    connect(m_layoutTimer, &QTimer::timeout, this, [this] { AdjustPanels(); });
}

// Program type, role ID, sort order and both query parameters are set before RefreshMaster, so
// that the first read already uses them. The captions and control states come last because they
// depend on the rows just read.
void TfrmHaztartas::FormCreate(QObject *Sender)
{
    TfrmBaseMasterDetailZimra::FormCreate(Sender);
    Modul = programIdentity().ProgramType;
    // ID of the role that needs a text of its own. A value of 0 or less switches off both the
    // extra field and its check in ListBeforePost.
    EgyebID = hs::EgyebSzerepkorID(quMaster->database());
    btnSzerepkor->setVisible(UserID() == ServiceUserID);
    SetColumnsAutoSort(true);
    // Households come from the wizard; households and members may be deleted.
    SetCanInsert(false);
    SetCanDelete(true);
    SetCanDeleteDetail(true);
    // The member name for the child-protection and welfare programs, else the household.
    SetMasterSort(Modul == 13 || Modul == 14 ? 3 : 1);
    // The members by name.
    SetDetailSort(2);
    // This box works in reverse: unchecked sends true, checked sends false. The households box
    // below is passed on as it stands.
    quMaster->setParam(QStringLiteral("Aktiv"), !CBAktivUgyfel->isChecked());
    quMaster->setParam(QStringLiteral("AktivHaztartasok"), cbAktivHaztartasok->isChecked());
    RefreshMaster();
    openLists();
    pageMaster->setCurrentWidget(tsHaztartas);
    captions();
    egyebVisibility(false);
    memberEditState();
}

void TfrmHaztartas::FormDestroy(QObject *Sender)
{
    for (Dataset *ds : {qKomfort, qCsaladiOsszetetel, qLakHasznalat, qSzerepkor, qUgyfel})
        ds->close();
    TfrmBaseMasterDetailZimra::FormDestroy(Sender);
}

// The dataset is read first and the box second, since the box takes its items from the dataset;
// without the second step it would keep offering the old entries.
void TfrmHaztartas::reopen(Dataset *list, DBLookupComboBox *box)
{
    ListaUjraolvasas(*this, list);
    box->refreshList();
}

void TfrmHaztartas::openLists()
{
    reopen(qKomfort, lucbKomfort);
    reopen(qCsaladiOsszetetel, lucbCsaladiOsszetetel);
    reopen(qLakHasznalat, lucbLakHasznalat);
    reopen(qSzerepkor, lucbSzerepkor);
    reopen(qUgyfel, lucbTag);
}

// The lower list decides first, including a new row still being edited, whose household
// ListNewRecord has filled in. If it has no row or no household number, the current upper row is
// used. The result is an empty value when neither list has one, so callers must test for null
// before using it as a number.
QVariant TfrmHaztartas::currentHaztartasID() const
{
    if (quDetail->isEditing() || (quDetail->isActive() && !quDetail->isEmpty())) {
        const Field *f = quDetail->findField(QStringLiteral("HaztartasID"));
        if (f && !f->isNull())
            return f->value();
    }
    if (!quMaster->isActive() || quMaster->isEmpty())
        return {};
    return quMaster->fieldByName(QStringLiteral("HaztartasID"))->value();
}

void TfrmHaztartas::captions()
{
    const QString nev = quMaster->isActive() && !quMaster->isEmpty()
        ? quMaster->fieldByName(QStringLiteral("TagNeve"))->asString()
        : QString();
    lbHaztartasAdatai->setText(nev + QStringLiteral(" háztartásának adatai"));
    lbHaztartasTagjai->setText(nev + QStringLiteral(" háztartásának tagjai"));
}

// Shows the extra role text only while the member's role equals EgyebID; with EgyebID 9, role 9
// shows it, while role 4 or no role hides it. It works on an edited row as well as a browsed one,
// but moves the focus only during editing and on request, so that scrolling through members never
// takes the cursor from the list.
void TfrmHaztartas::egyebVisibility(bool focus)
{
    bool egyeb = false;
    if (EgyebID > 0 && quDetail->isActive() && (quDetail->isEditing() || !quDetail->isEmpty())) {
        const Field *f = quDetail->findField(QStringLiteral("RokoniAgID"));
        egyeb = f && !f->isNull() && f->asInteger() == EgyebID;
    }
    lbEgyeb->setVisible(egyeb);
    edEgyeb->setVisible(egyeb);
    if (egyeb && focus && quDetail->isEditing())
        edEgyeb->setFocus();
}

// The client box is locked while an existing member is edited, so there a member's client cannot
// be swapped; it can be chosen on a new row. The client button also works while browsing, because
// pickUgyfel then just opens the register. The household's code buttons follow the upper list's
// state instead.
void TfrmHaztartas::memberEditState()
{
    const DatasetState state = quDetail->state();
    lucbTag->setEnabled(state != DatasetState::Edit);
    const bool memberEditing = quDetail->isEditing();
    btnLakHasznalat->setEnabled(memberEditing);
    btnUgyfel->setEnabled(memberEditing || state == DatasetState::Browse);
    const bool householdEditing = quMaster->isEditing();
    btnKomfort->setEnabled(householdEditing);
    btnCsaladiOsszetetel->setEnabled(householdEditing);
}

void TfrmHaztartas::ListAfterScroll(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListAfterScroll(pane);
    if (&pane == masterPane())
        captions();
    else if (&pane == detailPane())
        egyebVisibility(false);
}

void TfrmHaztartas::ListStateChange(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListStateChange(pane);
    if (&pane == detailPane())
        egyebVisibility(false);
    // Runs for both lists, since starting or ending an edit in either one changes which buttons
    // are usable.
    memberEditState();
}

// A role chosen during editing shows or hides the extra text at once, and this is the one place
// that asks for the focus too. The field can be null when the change concerns no single field, so
// it is tested before its name is read.
void TfrmHaztartas::ListDataChange(ListPane &pane, Field *field)
{
    TfrmBaseMasterDetailZimra::ListDataChange(pane, field);
    if (&pane == detailPane() && field && quDetail->isEditing()
        && field->fieldName().compare(QLatin1String("RokoniAgID"), Qt::CaseInsensitive) == 0)
        egyebVisibility(true);
}

void TfrmHaztartas::ListAfterCancel(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListAfterCancel(pane);
    if (&pane == detailPane())
        egyebVisibility(false);
    memberEditState();
}

// Ties a new member to the household of the current upper row, or to none when that list is empty.
// The membership starts today at midnight; the user may change the date before saving.
void TfrmHaztartas::ListNewRecord(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListNewRecord(pane);
    if (&pane != detailPane())
        return;
    const QVariant h = quMaster->isActive() && !quMaster->isEmpty()
        ? quMaster->fieldByName(QStringLiteral("HaztartasID"))->value()
        : QVariant();
    quDetail->fieldByName(QStringLiteral("HaztartasID"))->setValue(h);
    quDetail->fieldByName(QStringLiteral("Datum"))->setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    quDetail->fieldByName(QStringLiteral("HSNYKozosHaztartasbanGondozasraSzorulo"))->setValue(false);
    egyebVisibility(false);
}

QString TfrmHaztartas::ReplaceKliensUgyfel(const QString &message, const QString &szo9, const QString &szoMas)
{
    return hs::ReplaceKliensUgyfel(message, szo9, szoMas, programIdentity().ProgramType);
}

// Despite its name this also moves the client. True means the post has to stop: the lookup failed,
// the client is already in this household, or the user refused the move. False means the row may
// be saved. For example, client 12 in household 7 is added to household 9: on Yes the membership
// in 7 is deleted, false is returned and the post goes on to write the one in 9.
bool TfrmHaztartas::IsMember(const QVariant &ugyfelID)
{
    QVariant haztartas;
    try {
        haztartas = hs::TagHaztartasa(quDetail->database(), ugyfelID);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
        // A failed lookup counts as a member, so nothing is saved while the current household is
        // unknown.
        return true;
    }
    if (haztartas.isNull())
        return false;
    const QVariant sajat = quDetail->fieldByName(QStringLiteral("HaztartasID"))->value();
    // Compared as numbers, because the service and the dataset may deliver the ID in different
    // variant types.
    if (haztartas.toLongLong() == sajat.toLongLong()) {
        ShowErrorMessage(
            ReplaceKliensUgyfel(QStringLiteral("A(z) %s már tagja ennek a háztartásnak!"), Ellatott, Ugyfel));
        return true;
    }
    if (ShowConfirmationMessage(ReplaceKliensUgyfel(
            QStringLiteral("A(z) %s már tagja egy háztartásnak.\r Szeretné, hogy mostantól ennek a háztartásnak "
                           "legyen a tagja?"),
            Ellatott, Ugyfel))
        != IDYES)
        return true;
    DeleteMember(ugyfelID);
    return false;
}

void TfrmHaztartas::DeleteMember(const QVariant &ugyfelID)
{
    // Runs inside the save's transaction: a failed save keeps the old membership.
    try {
        // The household the client leaves keeps its counts true.
        const QVariant regi = hs::TagHaztartasa(quDetail->database(), ugyfelID);
        hs::DeleteMember(quDetail->database(), ugyfelID);
        hs::RecountFor(quDetail->database(), Modul, regi);
    } catch (const DatasetError &e) {
        ShowErrorMessage(ReplaceKliensUgyfel(QStringLiteral("Nem sikrült törölni az %s a háztartásból"), Ellatott,
                                             QStringLiteral("ügyfelet")));
        // Passed on after the message so that the save fails as a whole; swallowing it would let
        // the post continue with the old membership still in place.
        throw;
    }
}

// Stops a member's save with Abort when the client may not join or a required role text is
// missing. Rows of the upper list get only the base class's checks.
void TfrmHaztartas::ListBeforePost(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListBeforePost(pane);
    if (&pane != detailPane())
        return;
    Field *tag = quDetail->fieldByName(QStringLiteral("TagID"));
    const bool uj = quDetail->state() == DatasetState::Insert;
    // Compares the edited client with the one stored in the row. The test is needed because
    // IsMember would find an unchanged row's own membership and refuse it as already belonging to
    // this household.
    const bool masik = quDetail->state() == DatasetState::Edit && quDetail->recNo() >= 0
        && tag->value() != tag->valueAt(quDetail->recNo());
    if ((uj || masik) && IsMember(tag->value()))
        Abort();
    Field *egyeb = quDetail->fieldByName(QStringLiteral("SzerepkorEgyeb"));
    const Field *szerep = quDetail->fieldByName(QStringLiteral("RokoniAgID"));
    // Spaces alone do not count as a text. The check is skipped when EgyebID is 0 or less or the
    // member has no role.
    if (EgyebID > 0 && !szerep->isNull() && szerep->asInteger() == EgyebID && egyeb->asString().trimmed().isEmpty()) {
        ShowWarningMessage(
            QStringLiteral("\"Egyéb\" szerepkör választása esetén az \"Egyéb\" mező megadása kötelező."));
        // Makes sure the text field is visible first, so that FocusField has somewhere to put the
        // cursor.
        egyebVisibility(false);
        FocusField(egyeb);
        Abort();
    }
}

// Writes the columns of the household itself, not of the member whose row was edited. If household
// 7 has three members, it has three upper rows, and saving any of them changes the one record they
// share. The read-only counts are left out of the values and recounted afterwards.
void TfrmHaztartas::MasterPostInTransaction()
{
    QVariantMap values;
    for (const char *name : {"Alapterulet", "Szobaszam", "Felszobaszam", "Komfort", "CsaladiOsszetetelID", "Aktiv",
                             "RogzitoID", "RogzitesDatuma"}) {
        const Field *f = quMaster->fieldByName(QString::fromLatin1(name));
        values.insert(f->fieldName(), f->value());
    }
    const QVariant id = quMaster->fieldByName(QStringLiteral("HaztartasID"))->value();
    hs::UpdateHaztartas(quMaster->database(), id, values);
    hs::RecountFor(quMaster->database(), Modul, id);
}

// Recounts the household that gained or kept the member, in the same transaction as the row, so
// that both are kept or lost together. When a client moves from household 7 to 9, DeleteMember has
// already recounted 7 and this call does 9.
void TfrmHaztartas::DetailPostInTransaction()
{
    hs::RecountFor(quDetail->database(), Modul, quDetail->fieldByName(QStringLiteral("HaztartasID"))->value());
}

void TfrmHaztartas::ListAfterPost(ListPane &pane)
{
    TfrmBaseMasterDetailZimra::ListAfterPost(pane);
    // The upper list has a row per member and also carries the counts, so a saved member can
    // change both.
    if (&pane == detailPane())
        RefreshMaster();
}

// Recounts the current household outside a save. The lists are not read again here, so they go on
// showing the earlier counts until the next refresh.
void TfrmHaztartas::setGyermekSzamEgyuttlakok()
{
    TryDatabase([&] { hs::RecountFor(quMaster->database(), Modul, currentHaztartasID()); });
}

void TfrmHaztartas::executeDataSetAction(QAction *action)
{
    // Caught before the base class can run its plain delete statement, which would remove the row
    // without recounting the household.
    if (action == aDeleteDetailDS) {
        aDeleteDetailDSExecute();
        return;
    }
    TfrmBaseMasterDetailZimra::executeDataSetAction(action);
}

// Does nothing without a row or during editing, and asks before deleting. The service removes the
// member and gets the program type for the recount.
void TfrmHaztartas::aDeleteDetailDSExecute()
{
    if (!quDetail->isActive() || quDetail->isEmpty() || quDetail->isEditing())
        return;
    if (SoundMessageDlg2(QStringLiteral("Törli a tagot a háztartásból?"), mkInformation, MB_YESNO) != IDYES)
        return;
    // Both IDs are copied out first, because the refresh below replaces the rows they come from
    // and LocateHaztartas still needs the household.
    const QVariant tag = quDetail->fieldByName(QStringLiteral("TagID"))->value();
    const QVariant haztartas = quDetail->fieldByName(QStringLiteral("HaztartasID"))->value();
    try {
        quDetail->suspendFetching();
        quMaster->suspendFetching();
        hs::RemoveMember(quDetail->database(), tag, haztartas, Modul);
    } catch (const DatasetError &e) {
        ShowErrorMessage(QStringLiteral("Nem sikerült törölni a háztartás tagot, a hiba részletes leírása:")
                         + e.message());
    }
    // Reached after a failure as well, so the lists show what the database holds in either case.
    // If the last member was removed, the household may have no row to return to, and the result
    // of the search is ignored.
    RefreshMaster();
    LocateHaztartas(haztartas.toInt());
}

// Finds a row of the household, not of a particular member, since several upper rows can share the
// number. For 0, a negative number or a closed list it returns false and leaves the position
// alone.
bool TfrmHaztartas::LocateHaztartas(int haztartasID)
{
    if (haztartasID <= 0 || !quMaster->isActive())
        return false;
    return quMaster->locate(QStringLiteral("HaztartasID"), haztartasID);
}

void TfrmHaztartas::CBAktivUgyfelClick()
{
    // Reversed as in FormCreate; the two places must stay in step, or the first click would not
    // change the list as expected.
    quMaster->setParam(QStringLiteral("Aktiv"), !CBAktivUgyfel->isChecked());
    RefreshMaster();
}

void TfrmHaztartas::cbAktivHaztartasokClick()
{
    quMaster->setParam(QStringLiteral("AktivHaztartasok"), cbAktivHaztartasok->isChecked());
    RefreshMaster();
}

// Uses the dialog set in Atkoltoztetes, or else the standard one. The lists are read again only on
// OK, and the window then goes back to the household it started from.
void TfrmHaztartas::aAtkoltozesExecute()
{
    const QVariant id = currentHaztartasID();
    AtkoltoztetesFn dialog = Atkoltoztetes;
    if (!dialog)
        dialog = [](QWidget *owner, int haztartasId) { return ShowAtkoltoztetesDlg(owner, haztartasId); };
    if (id.isNull() || !dialog)
        return;
    if (dialog(this, id.toInt()) == IDOK) {
        RefreshMaster();
        LocateHaztartas(id.toInt());
    }
}

void TfrmHaztartas::APrintExecute()
{
    PreviewHaztartasRep(this);
}

// Lets the user pick a code for a field of the given dataset, and works only while that dataset is
// being edited. The code table may be changed in the dialog even when it is cancelled, so the list
// is read again in both cases. That happens before the value is set, so that the box already knows
// a code that was just added.
void TfrmHaztartas::kodTablaPicker(const QString &table, Dataset *ds, const QString &field, Dataset *list,
                                   DBLookupComboBox *box)
{
    if (!ds->isEditing())
        return;
    QVariant value = ds->fieldByName(field)->value();
    const int result = ShowKodTablakDlg(this, 23, table, value, UserID());
    reopen(list, box);
    // The editing state is tested again because the dialog ran its own event loop in between, and
    // the row may no longer be open for writing.
    if (result == IDOK && ds->isEditing())
        ds->fieldByName(field)->setValue(value);
}

// Opens the client register on the current member. The choice is taken over on a new row alone;
// while browsing or editing, the dialog serves to look at or change the client's data and its
// result is dropped.
void TfrmHaztartas::pickUgyfel()
{
    const bool uj = quDetail->state() == DatasetState::Insert;
    QVariant value = quDetail->isActive() && (quDetail->isEditing() || !quDetail->isEmpty())
        ? quDetail->fieldByName(QStringLiteral("TagID"))->value()
        : QVariant();
    bool changed = false;
    const int result = ShowUgyfelDlg(this, UserID(), QStringLiteral("UgyfelID"), value, changed, 0, 0, uj);
    // Read again before the value is set, so that a client just added in the register can be shown
    // in the box.
    if (changed)
        reopen(qUgyfel, lucbTag);
    if (result == IDOK && uj && quDetail->state() == DatasetState::Insert)
        quDetail->fieldByName(QStringLiteral("TagID"))->setValue(value);
}

void TfrmHaztartas::AdjustPanels()
{
    if (!splitMasterDetail || !plDetailBottom)
        return;
    // Three times the height of the bottom bar is taken off and the rest is halved. With a window
    // height of 900 and a bar of 40 the upper part gets (900 - 120) / 2 = 390; if the splitter has
    // 800 in all, the lower part gets 410. A window of 100 would give -10, and the splitter is
    // then left as it is.
    const int upper = (height() - 3 * plDetailBottom->height()) / 2;
    if (upper <= 0)
        return;
    const QList<int> sizes = splitMasterDetail->sizes();
    int total = 0;
    for (int s : sizes)
        total += s;
    if (sizes.size() == 2 && total > upper)
        splitMasterDetail->setSizes({upper, total - upper});
}

// Waits for the timer because the splitter may not have its final size yet when the window is
// being shown; resizeEvent adjusts it directly.
void TfrmHaztartas::showEvent(QShowEvent *event)
{
    TfrmBaseMasterDetailZimra::showEvent(event);
    m_layoutTimer->start();
}

void TfrmHaztartas::resizeEvent(QResizeEvent *event)
{
    TfrmBaseMasterDetailZimra::resizeEvent(event);
    AdjustPanels();
}

TfrmHaztartas *ShowHaztartasFrm(QObject *pOwner, int nUser, int HaztartasID, bool bOneFrm)
{
    return openRegisterPrepared<TfrmHaztartas>(
        [HaztartasID](TfrmHaztartas &form) {
            // 0 means that no household was asked for, and the window keeps the position it has.
            if (HaztartasID != 0)
                form.LocateHaztartas(HaztartasID);
        },
        pOwner, nUser, bOneFrm);
}

// Opens the households as a modal picker for a dataset field. Without a field it is just a dialog
// and nothing is written back.
int ShowHaztartasDlg(QObject *pOwner, int nUser, const QString &szTableID, Field *field)
{
    auto *created = new TfrmHaztartas(pOwner, nUser, 0, FormStyleModal);
    // The key name is set before AfterConstruction, and the search comes after it, since
    // LocateHaztartas does nothing while the upper list is closed.
    created->SetTableIDName(szTableID);
    created->AfterConstruction();
    FormPtr<TfrmHaztartas> form(created);
    if (field) {
        form->SetSelectedFieldValue(field->value());
        form->LocateHaztartas(field->asInteger());
    }
    const int result = form->ShowModal();
    if (result == IDOK && field) {
        Dataset *ds = field->dataset();
        // The value can be written only in an editing state, so one is opened if needed. The row
        // is not posted here; saving or cancelling it remains with the caller.
        if (!ds->isEditing())
            ds->edit();
        field->setValue(form->GetSelectedFieldValue());
    }
    return result;
}

// Works on a plain value instead of a field. A null, 0 or negative number opens the window without
// a selected household.
int ShowHaztartasDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value, bool MasterSelect)
{
    auto *created = new TfrmHaztartas(pOwner, nUser, 0, FormStyleModal);
    created->SetTableIDName(szTableID);
    created->AfterConstruction();
    FormPtr<TfrmHaztartas> form(created);
    const int id = Value.isNull() || !Value.isValid() ? 0 : Value.toInt();
    form->SetSelectedFieldValue(id > 0 ? QVariant(id) : QVariant());
    form->LocateHaztartas(id);
    if (!MasterSelect) {
        // Only the members of the household: the upper part hidden, households left alone.
        form->SetGridsVisible(-1);
        form->SetMasterReadOnly();
        // Both are hidden because the action's update handler sets the button's visibility from
        // the action.
        form->aAtkoltozes->setVisible(false);
        form->btnAtkoltozes->setVisible(false);
    }
    const int result = form->ShowModal();
    // Takes the household from the lower list first, then from the upper row, and may be empty
    // when neither has one. On Cancel the caller's value stays untouched.
    if (result == IDOK)
        Value = form->currentHaztartasID();
    return result;
}
