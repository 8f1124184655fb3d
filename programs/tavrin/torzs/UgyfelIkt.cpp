/*
 * Maintains the clients: a filtered list with pages for personal data, addresses, citizenship,
 * contacts and notes, usable as a child window or as a modal picker. The constructor builds
 * fields, controls and actions, FormCreate opens the data, and the first showEvent finishes focus
 * and tab order. The address frame m_cim holds its own edits beside quMaster, so much of the code
 * keeps the two in step: loadCim makes the frame follow the current client, and a save runs from
 * executeDataSetAction through quMasterBeforePost to MasterPostInTransaction, where the addresses
 * are written. m_saving blocks reloading the frame meanwhile.
 */
#include "programs/tavrin/torzs/UgyfelIkt.h"

#include "common/base/DataModule.h"
#include "common/base/Wait.h"
#include "common/cim/CimLookups.h"
#include "common/cim/Telepules.h"
#include "common/kodtablak/KodTablak.h"
#include "common/lib/tsCheck.h"
#include "common/lists/ControlRoutines.h"
#include "common/lists/ZimraListStatement.h"
#include "common/ugyfel/RacsEltolas.h"
#include "common/ugyfel/UgyfelCim.h"
#include "common/ugyfel/UgyfelCimService.h"
#include "common/ugyfel/UgyfelDM.h"
#include "common/ugyfel/UgyfelService.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DatasetUtils.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "programs/tavrin/torzs/UgyfelIktService.h"
#include "ui_UgyfelIkt.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace {

const QString Figyelmeztetes = QStringLiteral("Figyelmeztetés");
const QString SzulHelyKulcs = QStringLiteral("Születési hely");
const QString AllampolgarsagKulcs = QStringLiteral("Állampolgárság");

// Returns a list that is still closed. Without sql the caller has to declare the fields itself, as
// createDesign does for qJogallas.
Dataset *newList(QObject *owner, const char *name, const QString &sql = QString())
{
    auto *list = new Dataset(owner);
    list->setObjectName(QString::fromLatin1(name));
    list->setConnectionName(TDataModule1::adbOmniraName);
    if (!sql.isEmpty())
        list->setSql(sql);
    return list;
}

// The source a lookup box reads its list through, owned by the list.
DataSource *sourceOf(Dataset *list)
{
    // A second lookup box on the same list gets the source made for the first one. Only direct
    // children are searched, so a source deeper in the tree is not taken by mistake.
    if (auto *source = list->findChild<DataSource *>(QString(), Qt::FindDirectChildrenOnly))
        return source;
    return new DataSource(list, list);
}

} // namespace

TfrmUgyfelIkt::TfrmUgyfelIkt(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    createDesign();
}

TfrmUgyfelIkt::~TfrmUgyfelIkt() = default;

// The order counts here: the fields are declared before the controls bind to them, the pages are
// taken from the form before the address frame is put on one of them, and the lookup lists exist
// before bindControls asks for their sources.
void TfrmUgyfelIkt::createDesign()
{
    setWindowTitle(QStringLiteral("Ügyfelek"));
    setObjectName(QStringLiteral("frmUgyfelIkt"));
    SetTag(22);
    setMinimumSize(1010, 580);

    quMaster->setSql(UgyfelService::listSql());
    quMaster->setUpdateTable(QStringLiteral("SzeUgyfel"), {QStringLiteral("UgyfelID")});
    // The client's addresses go with it (the address table's cascade), in the delete's
    // transaction; a grant or a document naming it refuses the delete (547).
    quMasterDelete->setSql(QStringLiteral("DELETE FROM SzeUgyfel WHERE UgyfelID=:UGYFELID"));
    declareFields();

    // A temporary host for the designed pages, which are then moved into the window's own
    // pageMaster.
    auto *lapok = new QWidget(this);
    Ui::UgyfelIktLapok ui;
    ui.setupUi(lapok);
    // clang-format off
    tsSzemelyi = ui.tsSzemelyi;
    lTitulus = ui.lTitulus; lucbTitulus = ui.lucbTitulus;
    lVezNev = ui.lVezNev; edVezNev = ui.edVezNev;
    lUtoNev = ui.lUtoNev; edUtoNev = ui.edUtoNev;
    lLeanyKoriVezNev = ui.lLeanyKoriVezNev; edLeanyKoriVezNev = ui.edLeanyKoriVezNev;
    lLeanykoriUtoNev = ui.lLeanykoriUtoNev; edLeanykoriUtoNev = ui.edLeanykoriUtoNev;
    lSzulHely = ui.lSzulHely; lucbSzulHely = ui.lucbSzulHely; btnSzulHely = ui.btnSzulHely;
    lSzulIdo = ui.lSzulIdo; dtpSzulIdo = ui.dtpSzulIdo;
    lAnyjaVezNev = ui.lAnyjaVezNev; edAnyjaVezNev = ui.edAnyjaVezNev;
    lAnyjaUtoNev = ui.lAnyjaUtoNev; edAnyjaUtoNev = ui.edAnyjaUtoNev;
    lNeme = ui.lNeme; cbNeme = ui.cbNeme;
    lAdoszam = ui.lAdoszam; edAdoszam = ui.edAdoszam;
    lSzemigszam = ui.lSzemigszam; edSzemigszam = ui.edSzemigszam;
    cbHajlektalan = ui.cbHajlektalan; cbAktiv = ui.cbAktiv;
    tsCim = ui.tsCim;
    tsAllampolgarsag = ui.tsAllampolgarsag;
    lAllampolgarsag = ui.lAllampolgarsag; lucbAllampolgarsag = ui.lucbAllampolgarsag;
    btnAllampolgarsag = ui.btnAllampolgarsag;
    lTartozkodas = ui.lTartozkodas; lucbTartozkodas = ui.lucbTartozkodas;
    tsElerhetoseg = ui.tsElerhetoseg;
    edTelefon = ui.edTelefon; edMobil = ui.edMobil; edFax = ui.edFax; edEmail = ui.edEmail;
    edMunkahely = ui.edMunkahely; edMunkahelyCim = ui.edMunkahelyCim;
    tsMegjegyzes = ui.tsMegjegyzes; edMegjegyzes = ui.edMegjegyzes;
    // clang-format on
    while (ui.pageUgyfelIkt->count() > 0) {
        // Index 0 each time, because removing a page moves the next one into its place. The title
        // is read before the removal, as it goes with the tab, and the pages keep their designed
        // order.
        QWidget *page = ui.pageUgyfelIkt->widget(0);
        const QString title = ui.pageUgyfelIkt->tabText(0);
        ui.pageUgyfelIkt->removeTab(0);
        pageMaster->addTab(page, title);
    }
    // The host stays a child of the window with its emptied tab widget, so it has to be hidden.
    lapok->hide();
    plMasterClient->setVisible(true);

    // The "Cím" page: the shared address frame.
    m_cim = new TframeUgyfelCim(tsCim);
    tsCim->layout()->setContentsMargins(0, 0, 0, 0);
    tsCim->layout()->addWidget(m_cim);
    connect(m_cim, &TframeUgyfelCim::showPageRequested, this, [this] { pageMaster->setCurrentWidget(tsCim); });
    connect(m_cim, &TframeUgyfelCim::editingChanged, this, [this](bool editing) { cimSzerkesztes(editing); });
    // Leaving the "Cím" page is refused while an address is edited; choosing it while a client
    // is browsed loads that client's addresses.
    connect(pageMaster, &QTabWidget::currentChanged, this, [this](int index) {
        const int cim = pageMaster->indexOf(tsCim);
        if (m_lap == cim && index != cim && m_cim->IsEditing()) {
            // Without the blocker, switching back would raise currentChanged again and run this
            // handler a second time. m_lap is left alone, since the address page is still the
            // accepted one.
            const QSignalBlocker block(pageMaster);
            pageMaster->setCurrentIndex(cim);
            return;
        }
        // The signal tells only the new page, so the last accepted one is remembered here to know
        // which page is being left.
        m_lap = index;
        // During a client edit the frame may hold address changes that are not yet saved, and a
        // reload would replace them.
        if (index == cim && !quMaster->isEditing())
            loadCim();
    });
    // Taken after the pages were moved in, since adding pages can change the current index.
    m_lap = pageMaster->currentIndex();

    UgyfelDM = new TUgyfelDM(this);
    q_titulus = newList(this, "q_titulus", QStringLiteral("SELECT ID, MEGNEVEZES FROM SzeTitulus ORDER BY MEGNEVEZES"));
    quTartozkodas = newList(
        this, "quTartozkodas",
        QStringLiteral("SELECT ID, Megnevezes FROM SzeMoTartozkodasJogcim WHERE Aktiv = 1 ORDER BY Megnevezes"));
    // This list has no SQL: it lives in memory, and FormCreate fills it with the three legal
    // statuses.
    qJogallas = newList(this, "qJogallas");
    qJogallas->addField(QStringLiteral("ID"), FieldKind::String, 1);
    qJogallas->addField(QStringLiteral("NEV"), FieldKind::String, 60);
    qJogallas->createDataSet();

    bindControls();
    createActions();

    // The list's switch and the filter row's shift.
    CBAktivUgyfel = new QCheckBox(QStringLiteral("Csak aktív ügyfelek"), plMasterBottom);
    CBAktivUgyfel->setObjectName(QStringLiteral("CBAktivUgyfel"));
    // Agrees with the AKTIV parameter, which declareFields has set to 1. The two must start out
    // alike, or the box would misstate what the first load shows.
    CBAktivUgyfel->setChecked(true);
    sbPanelPlussz = new QToolButton(plMasterBottom);
    sbPanelPlussz->setObjectName(QStringLiteral("sbPanelPlussz"));
    sbPanelPlussz->setText(QStringLiteral(">"));
    sbPanelPlussz->setToolTip(QStringLiteral("Szűkítőmezők jobbra"));
    sbPanelMinus = new QToolButton(plMasterBottom);
    sbPanelMinus->setObjectName(QStringLiteral("sbPanelMinus"));
    sbPanelMinus->setText(QStringLiteral("<"));
    sbPanelMinus->setToolTip(QStringLiteral("Szűkítőmezők balra"));
    sbPanelMinus->setEnabled(false);
    // Each widget is inserted at position 0 and pushes the earlier ones to the right, so the row
    // reads CBAktivUgyfel, sbPanelPlussz, sbPanelMinus.
    if (auto *box = qobject_cast<QBoxLayout *>(plMasterBottom->layout())) {
        box->insertWidget(0, sbPanelMinus);
        box->insertWidget(0, sbPanelPlussz);
        box->insertWidget(0, CBAktivUgyfel);
    }
    // Connected to clicked, not toggled: SetCsakAktiv sets the box itself, and toggled would
    // answer that change by calling it again and refreshing twice.
    connect(CBAktivUgyfel, &QCheckBox::clicked, this, [this](bool on) { SetCsakAktiv(on); });
    connect(sbPanelPlussz, &QToolButton::clicked, this, [this] { PanelPlussz(); });
    connect(sbPanelMinus, &QToolButton::clicked, this, [this] { PanelMinusz(); });
}

// Declares the fields from one table, then adds what the table cannot express: read-only join
// columns, required fields, the display text of neme, accent-insensitive columns and the list's
// starting parameters. Later steps find fields by name, so a renamed entry has to be changed there
// and in bindControls too.
void TfrmUgyfelIkt::declareFields()
{
    struct Decl {
        const char *name;
        FieldKind kind;
        int size;
        const char *label;
        bool visible;
        int width; // grid width in pixels
        // Empty if no origin is to be set for the field.
        const char *origin;
    };
    // Grid columns in order, then the fields the pages edit.
    static const Decl decls[] = {
        {"rogzitesdatuma", FieldKind::DateTime, 0, "Rögzítés dátuma", false, 0, "SZ.rogzitesdatuma"},
        {"Titulus", FieldKind::String, 20, "Titulus", true, 40, "TI.MEGNEVEZES"},
        {"vez_nev", FieldKind::String, 50, "Családi neve", true, 120, "SZ.vez_nev"},
        {"uto_nev", FieldKind::String, 50, "Utónév", true, 120, "SZ.uto_nev"},
        {"UygfelNevTitulusNelkul", FieldKind::String, 101, "Név", false, 0, "(SZ.vez_nev || ' ' || SZ.uto_nev)"},
        {"szulido", FieldKind::Date, 0, "Születési idő", true, 96, "SZ.szulido"},
        {"anyjaneve", FieldKind::String, 50, "Anyja neve", true, 93, "SZ.anyjaneve"},
        {"irszam", FieldKind::String, 10, "Irsz.", true, 41, "T.IrSzam"},
        {"CIMTELEPULES", FieldKind::String, 50, "Település", true, 99, "T.TelepulesNev"},
        {"utcanev", FieldKind::String, 81, "Közterület neve", true, 99, "U.UtcaNev"},
        {"hazszam", FieldKind::String, 40, "Házszám", true, 49, "CIM.Hazszam"},
        {"Helyrajziszam", FieldKind::String, 30, "Helyrajzi szám", true, 70, "CIM.Helyrajziszam"},
        {"aktiv", FieldKind::Boolean, 0, "Aktív", true, 0, "SZ.aktiv"},
        {"UgyfelID", FieldKind::Integer, 0, "Ügyfél", false, 0, "SZ.UgyfelID"},
        {"UgyfelNev", FieldKind::String, 50, "Név", false, 0, "SZ.UgyfelNev"},
        {"TipusID", FieldKind::String, 1, "Jogállás", false, 0, "SZ.TipusID"},
        {"Jogallas", FieldKind::String, 20, "Jogállás", false, 0, ""},
        {"telepulesid", FieldKind::Integer, 0, "Település", false, 0, ""},
        {"utcaid", FieldKind::Integer, 0, "Közterület", false, 0, ""},
        {"Lakcim", FieldKind::String, 200, "Lakcím", false, 0, ""},
        {"titulusID", FieldKind::Integer, 0, "Titulus", false, 0, ""},
        {"neme", FieldKind::String, 1, "Neme", false, 0, ""},
        {"szulhely", FieldKind::Integer, 0, "Születési hely", false, 0, ""},
        {"telepulesnev", FieldKind::String, 50, "Születési hely", false, 0, "SH.TelepulesNev"},
        {"leanykorinev", FieldKind::String, 50, "Születési név", false, 0, ""},
        {"LeanyKoriVezNev", FieldKind::String, 50, "Születési családi neve", false, 0, ""},
        {"LeanykoriUtoNev", FieldKind::String, 50, "Születési utóneve", false, 0, ""},
        {"AnyjaVezNev", FieldKind::String, 50, "Anyja családi neve", false, 0, ""},
        {"AnyjaUtoNev", FieldKind::String, 50, "Anyja utóneve", false, 0, ""},
        {"szemigszam", FieldKind::String, 16, "Szem. ig. szám", false, 0, ""},
        {"adoszam", FieldKind::String, 14, "Adóazonosító", false, 0, ""},
        {"telefon", FieldKind::String, 20, "Telefonszám", false, 0, ""},
        {"mobil", FieldKind::String, 20, "Mobilszám", false, 0, ""},
        {"fax", FieldKind::String, 20, "Fax szám", false, 0, ""},
        {"email", FieldKind::String, 50, "E-mail", false, 0, ""},
        {"Munkahely", FieldKind::String, 100, "Munkahely / Iskola neve", false, 0, ""},
        {"MunkahelyCim", FieldKind::String, 120, "Munkahely / Iskola címe", false, 0, ""},
        {"megjegyzes", FieldKind::String, 200, "Megjegyzés", false, 0, ""},
        {"allampolgarsagid", FieldKind::Integer, 0, "Állampolgárság", false, 0, ""},
        {"MoTartozkodasJogcimID", FieldKind::Integer, 0, "Magyarországon tartózkodás jogcíme", false, 0, ""},
        {"hajlektalan", FieldKind::Boolean, 0, "Település szintű lakcímmel rendelkező", false, 0, ""},
    };
    for (const Decl &d : decls) {
        Field &f = quMaster->addField(QString::fromLatin1(d.name), d.kind, d.size)
                       .setDisplayLabel(QString::fromUtf8(d.label))
                       .setVisible(d.visible);
        if (*d.origin)
            f.setOrigin(QString::fromLatin1(d.origin));
        // Converts pixels to a display width at 8 pixels a unit, rounding down: 120 becomes 15 and
        // 41 becomes 5. A width of 0 leaves the field's default.
        if (d.width > 0)
            f.setDisplayWidth(d.width / 8);
    }
    // Read-only display columns of the joins.
    for (const char *name : {"Titulus", "irszam", "CIMTELEPULES", "utcanev", "hazszam", "Helyrajziszam", "Jogallas",
                             "UygfelNevTitulusNelkul", "telepulesnev", "telepulesid", "utcaid", "Lakcim"})
        quMaster->fieldByName(QString::fromLatin1(name))->setReadOnly(true);
    // Family and given name are required; the mother's names, birth date and place are not.
    for (const char *name : {"UgyfelNev", "vez_nev", "uto_nev", "TipusID"})
        quMaster->fieldByName(QString::fromLatin1(name))->setRequired(true);
    quMaster->fieldByName(QStringLiteral("neme"))->setOnGetText([](const Field &, const QVariant &v) {
        return UgyfelService::NemeDisplay(v.toString());
    });
    // Family name, given name, settlement and street: without regard to case and accents.
    CastAccentInsensitive(
        {quMaster->fieldByName(QStringLiteral("vez_nev")), quMaster->fieldByName(QStringLiteral("uto_nev")),
         quMaster->fieldByName(QStringLiteral("CIMTELEPULES")), quMaster->fieldByName(QStringLiteral("utcanev"))});
    // Active clients only; the legal-status condition stays empty in this window.
    quMaster->setParam(QStringLiteral("AKTIV"), 1);
    quMaster->setParam(QStringLiteral("TipusID1"), QString(QLatin1String("")));
    quMaster->setParam(QStringLiteral("TipusID2"), QString(QLatin1String("")));
}

// Ties the page controls to the fields of quMaster and installs the event filters. It runs while
// the lookup lists are still closed; openLookups fills them later.
void TfrmUgyfelIkt::bindControls()
{
    auto edit = [this](DBEdit *e, const char *field) {
        e->setDataSource(dsMaster);
        e->setDataField(QString::fromLatin1(field));
    };
    edit(edVezNev, "vez_nev");
    edit(edUtoNev, "uto_nev");
    edit(edAnyjaVezNev, "AnyjaVezNev");
    edit(edAnyjaUtoNev, "AnyjaUtoNev");
    edit(edLeanyKoriVezNev, "LeanyKoriVezNev");
    edit(edLeanykoriUtoNev, "LeanykoriUtoNev");
    edit(edAdoszam, "adoszam");
    edit(edSzemigszam, "szemigszam");
    edit(edTelefon, "telefon");
    edit(edMobil, "mobil");
    edit(edFax, "fax");
    edit(edEmail, "email");
    edit(edMunkahely, "Munkahely");
    edit(edMunkahelyCim, "MunkahelyCim");
    edMegjegyzes->setDataSource(dsMaster);
    edMegjegyzes->setDataField(QStringLiteral("megjegyzes"));
    // These boxes send their key presses through eventFilter: the six name boxes for capitalizing,
    // the tax number box for rejecting unwanted characters.
    for (QWidget *w : std::initializer_list<QWidget *>{edVezNev, edUtoNev, edAnyjaVezNev, edAnyjaUtoNev,
                                                       edLeanyKoriVezNev, edLeanykoriUtoNev, edAdoszam})
        w->installEventFilter(this);
    lbMasterKotelezo->installEventFilter(this);

    cbAktiv->setDataSource(dsMaster);
    cbAktiv->setDataField(QStringLiteral("aktiv"));
    cbHajlektalan->setDataSource(dsMaster);
    cbHajlektalan->setDataField(QStringLiteral("hajlektalan"));
    dtpSzulIdo->setDataSource(dsMaster);
    dtpSzulIdo->setDataField(QStringLiteral("szulido"));

    // The second argument is what is stored: neme is a one-character text field, so the values are
    // "1" and "2" as strings, the same form quMasterNewRecord writes.
    cbNeme->addItem(QStringLiteral("Férfi"), QStringLiteral("1"));
    cbNeme->addItem(QStringLiteral("Nő"), QStringLiteral("2"));
    cbNeme->setDataSource(dsMaster);
    cbNeme->setDataField(QStringLiteral("neme"));
    // Starts disabled; quMasterStateChange enables it while a record is edited or inserted.
    cbNeme->setEnabled(false);

    lucbTitulus->bindLookup(sourceOf(q_titulus), QStringLiteral("ID"), QStringLiteral("MEGNEVEZES"), dsMaster,
                            QStringLiteral("titulusID"));
    lucbSzulHely->bindLookup(sourceOf(UgyfelDM->qSzulHely), QStringLiteral("TID"), QStringLiteral("TelepulesNev"),
                             dsMaster, QStringLiteral("szulhely"));
    lucbAllampolgarsag->bindLookup(sourceOf(UgyfelDM->qAllampolgarsag), QStringLiteral("id"),
                                   QStringLiteral("megnevezes"), dsMaster, QStringLiteral("allampolgarsagid"));
    lucbTartozkodas->bindLookup(sourceOf(quTartozkodas), QStringLiteral("ID"), QStringLiteral("Megnevezes"), dsMaster,
                                QStringLiteral("MoTartozkodasJogcimID"));
}

void TfrmUgyfelIkt::createActions()
{
    aSzulHelyBrowse = ActionList1->addAction(QStringLiteral("aSzulHelyBrowse"), QStringLiteral("---"));
    aSzulHelyBrowse->setToolTip(QStringLiteral("Születési helyek / települések karbantartása"));
    btnSzulHely->setDefaultAction(aSzulHelyBrowse);
    connect(aSzulHelyBrowse, &QAction::triggered, this, [this] { szulHelyExecute(); });
    aAllampolgarsag = ActionList1->addAction(QStringLiteral("aAllampolgarsag"), QStringLiteral("..."));
    btnAllampolgarsag->setDefaultAction(aAllampolgarsag);
    connect(aAllampolgarsag, &QAction::triggered, this, [this] { allampolgarsagExecute(); });
    // Both pickers write into the current record, so they are available only while it is being
    // edited. The buttons follow, since these are their default actions.
    for (QAction *a : {aSzulHelyBrowse, aAllampolgarsag})
        ActionList1->setOnUpdate(a, [this](QAction *x) { x->setEnabled(quMaster->isEditing()); });

    aCheckAdoszam = ActionList1->addAction(QStringLiteral("aCheckAdoszam"), QStringLiteral("Adószám ellenőrzése"));
    aCheckAdoszam->setCheckable(true);
    aCheckAdoszam->setChecked(true);
    aCheckAdoszam->setToolTip(QStringLiteral("A hibás adószám pirosan jelenik meg a mezőben"));
    // Also fires when SerializeRegIniFile restores a differing setting, so the colour follows the
    // stored choice. Before the list is open, CheckAdoszamColor simply returns.
    connect(aCheckAdoszam, &QAction::toggled, this, [this] { CheckAdoszamColor(); });
    popupMaster->addSeparator();
    popupMaster->addAction(aCheckAdoszam);
    // The help file is one this platform cannot show; the window's help does nothing either.
    actSugo->setVisible(false);
}

// Prepares rights, row limit and order before the first load, opens the address frame, then loads
// the clients and after them the lookup lists. Database errors from the frame or a lookup list are
// handed to HandleDatabaseErrors where they occur.
void TfrmUgyfelIkt::FormCreate(QObject *Sender)
{
    // The wait window of the creation; closed at the end, also on a failure.
    ShowWaitFrm(this, QStringLiteral("Inicializálás..."));
    struct WaitStop {
        ~WaitStop() { StopWaiting(); }
    } waitStop;
    Waiting(QStringLiteral("Lakcímek..."));
    TfrmBaseZimra::FormCreate(Sender);
    pageMaster->setCurrentWidget(tsSzemelyi);
    SetCanSelectTopN(true);
    SetTopNumber(500);
    SetCanDelete(true);
    SetColumnsAutoSort(true);
    SetMasterSort(0);
    // The window starts in name order. ListSaved may later replace this with the order that puts
    // new clients first.
    OrderString = UgyfelIktService::NevSzerintiRendezes(quMaster->database());
    Waiting(QStringLiteral("Cím..."));
    try {
        m_cim->Open(UserID(), quMaster, RegIniFile(), GetRegSectionName(),
                    TempTablaNev(QStringLiteral("#SzeUgyfelCim")));
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    // The IDs are the values stored in TipusID. "K" matters in VisibleByTipusID, and "J" is what
    // ListAfterInsert gives to new clients.
    for (const auto &[id, nev] : {std::pair{"K", "Képviselő"}, std::pair{"L", "Gyermek"}, std::pair{"J", "Egyéb"}})
        TDataModule1::InsClientDataSet(*qJogallas, {QString::fromLatin1(id), QString::fromUtf8(nev)});
    Waiting(QStringLiteral("Ügyfelek..."));
    RefreshMaster();
    openLookups();
}

// Opens the lookup lists one by one, showing a text for each in the wait window. An entry with a
// null list only shows its text.
void TfrmUgyfelIkt::openLookups()
{
    const std::pair<const char *, Dataset *> lists[] = {
        {"Fő adatok...", nullptr},
        {"Születési hely...", UgyfelDM->qSzulHely},
        {"Állampolgárság...", UgyfelDM->qAllampolgarsag},
        {"Nyugdíjpénztárak...", UgyfelDM->qMaganNyugdijPenztar},
        {"Telepulés...", UgyfelDM->qTelepules},
        {"Utca...", UgyfelDM->qUtca},
        {"Pénznem...", UgyfelDM->qPenzNem},
        {"Tartózkodás...", quTartozkodas},
        {"Titulus...", q_titulus},
        {"Jogállás...", nullptr},
    };
    for (const auto &[text, list] : lists) {
        Waiting(QString::fromUtf8(text));
        if (!list)
            continue;
        // Each list has its own try block, so a database error in one is reported on its own and
        // does not skip the others by itself.
        try {
            TUgyfelDM::open(list);
        } catch (const DatasetError &e) {
            HandleDatabaseErrors(e.code(), e.message());
        }
    }
    Waiting(QStringLiteral("Tab sorrendek beállítása..."));
}

void TfrmUgyfelIkt::FormDestroy(QObject *Sender)
{
    // The search goes through the whole tree below the window, so datasets owned by child objects
    // are closed as well.
    for (Dataset *ds : findChildren<Dataset *>())
        ds->close();
    m_cim->Close();
    TfrmBaseZimra::FormDestroy(Sender);
}

// Stores the tax number check switch with the window's other settings. If no value has been saved
// yet, the check is on.
void TfrmUgyfelIkt::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseZimra::SerializeRegIniFile(riName, bRead);
    const QString section = GetRegSectionName();
    if (bRead)
        aCheckAdoszam->setChecked(riName.readBool(section, QStringLiteral("aCheckAdoszam"), true));
    else
        riName.writeBool(section, QStringLiteral("aCheckAdoszam"), aCheckAdoszam->isChecked());
}

void TfrmUgyfelIkt::showEvent(QShowEvent *event)
{
    TfrmBaseZimra::showEvent(event);
    // A window can be shown repeatedly; the focus, the measured shift and the tab order are set up
    // on the first showing only.
    if (m_shown)
        return;
    m_shown = true;
    // The second filter cell (the family name) gets the focus.
    const QList<QWidget *> cells = plMasterFilter->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // Counts only cells that can take the focus and are visible, so the index below refers to what
    // the user can reach. With fewer than two such cells the focus stays where it is.
    QList<QWidget *> edits;
    for (QWidget *w : cells)
        if (w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(this))
            edits << w;
    if (edits.size() > 1)
        edits.at(1)->setFocus();
    // The filter row's shift is the width of the first five grid columns plus 5: widths of 40,
    // 120, 120, 96 and 93 pixels give 474. It is measured here, once the window is being shown,
    // and used by both shift buttons.
    int move = 5;
    for (int c = 0; c < 5; ++c)
        move += dbgMaster->columnWidth(c);
    m_gridTabMove = move;
    VisibleByTipusID();
    // Looked up by name inside the frame; if there is no such panel, the loop below passes over
    // it.
    QWidget *cimPanel = m_cim->findChild<QWidget *>(QStringLiteral("plCim"));
    for (QWidget *ct : {tsSzemelyi, cimPanel, tsElerhetoseg})
        if (ct)
            TabSorrend(this, ct);
}

// ---------------------------------------------------------------------------
// The list

void TfrmUgyfelIkt::SetCsakAktiv(bool on)
{
    // Sets the box as well, so a call from code leaves it in step with the list. For a click it
    // changes nothing.
    CBAktivUgyfel->setChecked(on);
    quMaster->setParam(QStringLiteral("AKTIV"), on ? 1 : 0);
    RefreshMaster();
}

void TfrmUgyfelIkt::PanelPlussz()
{
    RacsKitolas({plMasterGrid, dbgMaster, plMasterFilter, sbPanelPlussz, sbPanelMinus}, m_gridTabMove);
}

void TfrmUgyfelIkt::PanelMinusz()
{
    RacsVisszahuzas({plMasterGrid, dbgMaster, plMasterFilter, sbPanelPlussz, sbPanelMinus}, m_gridTabMove);
}

// Makes the address frame follow the current client. A closed or empty list, or a client still
// being inserted, has no stored ID, and the frame then gets an empty value.
void TfrmUgyfelIkt::loadCim()
{
    if (m_saving)
        return; // a failed save keeps what was typed
    const bool van = quMaster->isActive() && !quMaster->isEmpty() && quMaster->state() != DatasetState::Insert;
    const QVariant id = van ? quMaster->fieldByName(QStringLiteral("UgyfelID"))->value() : QVariant();
    m_cim->RefreshCim(id);
}

void TfrmUgyfelIkt::ListAfterOpen(ListPane &pane)
{
    TfrmBaseZimra::ListAfterOpen(pane);
    // The list may stand on another client now: the address page follows it.
    if (&pane == m_master && !quMaster->isEditing() && pageMaster->currentWidget() == tsCim)
        loadCim();
}

// Brings the address page, the enabled fields and the tax number colour in line with the row just
// reached. While a record is edited nothing is touched, so that entered data is not replaced.
void TfrmUgyfelIkt::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterScroll(DataSet);
    if (quMaster->isEditing())
        return;
    // During a refresh the scroll events are skipped; ListAfterOpen loads the addresses once the
    // list is open. If another page is in front, loading waits until the address page is chosen.
    if (!InRefreshMaster() && pageMaster->currentWidget() == tsCim)
        loadCim();
    VisibleByTipusID();
    CheckAdoszamColor();
}

// ---------------------------------------------------------------------------
// Rules of the record

void TfrmUgyfelIkt::VisibleByTipusID()
{
    // Disables, rather than hides, the birth place, birth name and mother's name fields for
    // clients of type "K". All other types, an empty one included, leave them enabled.
    if (!quMaster->isActive())
        return;
    const QString tipus = quMaster->fieldByName(QStringLiteral("TipusID"))->asString();
    const bool on = tipus != QLatin1String("K");
    for (QWidget *w : std::initializer_list<QWidget *>{lSzulHely, lucbSzulHely, lAnyjaVezNev, edAnyjaVezNev,
                                                       lAnyjaUtoNev, edAnyjaUtoNev, lLeanyKoriVezNev, edLeanyKoriVezNev,
                                                       lLeanykoriUtoNev, edLeanykoriUtoNev})
        w->setEnabled(on);
}

void TfrmUgyfelIkt::dsMasterDataChange(Field *field)
{
    TfrmBaseZimra::dsMasterDataChange(field);
    // A null field names no single column, so there is nothing to compare below.
    if (!field)
        return;
    const QString name = field->fieldName();
    if (name == QLatin1String("TipusID"))
        VisibleByTipusID();
    else if (name == QLatin1String("adoszam"))
        CheckAdoszamColor();
}

// Shows a failed check by colour alone: the text turns red if CHECK_ADO returns anything but 0 and
// the check is switched on. quMasterBeforePost does not ask for this result.
void TfrmUgyfelIkt::CheckAdoszamColor()
{
    if (!quMaster->isActive())
        return;
    const bool bad = aCheckAdoszam->isChecked()
        && CHECK_ADO(quMaster->fieldByName(QStringLiteral("adoszam"))->asString(), false) != 0;
    QPalette p = edAdoszam->palette();
    // The normal colour comes from the application's palette, because the box's own palette may
    // still hold the red of the previous row.
    p.setColor(QPalette::Text, bad ? QColor(Qt::red) : QApplication::palette().color(QPalette::Text));
    edAdoszam->setPalette(p);
}

void TfrmUgyfelIkt::markRequired(bool red)
{
    TfrmBaseZimra::markRequired(red);
    m_cim->SzinezKotelezo(red);
}

bool TfrmUgyfelIkt::eventFilter(QObject *watched, QEvent *event)
{
    // The address labels are red only while the pointer is on "Kötelező mezők".
    if (watched == lbMasterKotelezo && event->type() == QEvent::Leave)
        m_cim->SzinezKotelezo(false);
    // Only printable characters are tested. Arrow keys bring no text and Backspace brings a
    // control character, so both pass through; a refused character gets the message and is
    // swallowed by returning true.
    if (watched == edAdoszam && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        if (!text.isEmpty() && text.at(0).isPrint() && !UgyfelService::SzamKarakter(text.at(0))) {
            ShowMessageBox(QStringLiteral("Kérem csak számokat adjon meg!"), Figyelmeztetes, MB_ICONEXCLAMATION, MB_OK);
            return true;
        }
    }
    for (DBEdit *e : {edVezNev, edUtoNev, edAnyjaVezNev, edAnyjaUtoNev, edLeanyKoriVezNev, edLeanykoriUtoNev})
        if (watched == e && CapitalizeKey(e, event, true))
            return true;
    return TfrmBaseZimra::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Editing and saving

void TfrmUgyfelIkt::quMasterStateChange(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterStateChange(DataSet);
    // Covers inserting as well as editing. The address load below is for Edit only, since
    // quMasterNewRecord empties the frame for a new client.
    cbNeme->setEnabled(quMaster->isEditing());
    if (quMaster->state() == DatasetState::Edit) {
        // Loads the addresses even if their page was never opened, because saving the client
        // checks them and writes them back.
        loadCim();
        VisibleByTipusID();
    }
}

// Fills in the starting values of a new client and clears the address frame. The type and the
// citizenship follow in ListAfterInsert.
void TfrmUgyfelIkt::quMasterNewRecord(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterNewRecord(DataSet);
    pageMaster->setCurrentWidget(tsSzemelyi);
    edVezNev->setFocus();
    quMaster->fieldByName(QStringLiteral("neme"))->setValue(QStringLiteral("1"));
    quMaster->fieldByName(QStringLiteral("aktiv"))->setValue(true);
    if (SettingsKey *ri = RegIniFile()) {
        // The birth place of the last saved client, stored by ListSaved. It is offered only if the
        // open list still contains it; 0 means that none was stored.
        const int hely = ri->readInteger(GetRegSectionName(), SzulHelyKulcs, 0);
        if (hely > 0 && UgyfelDM->qSzulHely->isActive()
            && UgyfelDM->qSzulHely->findRow(QStringLiteral("TID"), hely) >= 0)
            quMaster->fieldByName(QStringLiteral("szulhely"))->setValue(hely);
    }
    // The same guard as in loadCim: addresses already typed must survive while a save is running.
    if (!m_saving)
        m_cim->RefreshCim(QVariant());
}

void TfrmUgyfelIkt::ListAfterInsert(ListPane &pane)
{
    TfrmBaseZimra::ListAfterInsert(pane);
    if (&pane != m_master)
        return;
    // New clients are "Egyéb"; this window has no control to change it.
    quMaster->fieldByName(QStringLiteral("TipusID"))->setValue(QStringLiteral("J"));
    VisibleByTipusID();
    // If the lookup of the default citizenship fails, the error is reported and the new record
    // stays open without that default.
    try {
        quMaster->fieldByName(QStringLiteral("allampolgarsagid"))
            ->setValue(UgyfelService::MagyarAllampolgarsag(quMaster->database()));
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

// Locks the grid while an address is edited, so the user cannot move to another client under it,
// and at once brings the save and cancel buttons in line with the new state.
void TfrmUgyfelIkt::cimSzerkesztes(bool editing)
{
    dbgMaster->setEnabled(!editing);
    updateDataSetAction(aPostDS);
    updateDataSetAction(aCancelDS);
}

// Adds the address frame's state to the base class's decision. It can only disable, never enable,
// what the base class has set. The null test covers calls made before createDesign has built the
// frame.
void TfrmUgyfelIkt::updateDataSetAction(QAction *action)
{
    TfrmBaseZimra::updateDataSetAction(action);
    // While an address is edited the client is neither saved nor cancelled by its buttons.
    if ((action == aPostDS || action == aCancelDS) && m_cim && m_cim->IsEditing())
        action->setEnabled(false);
}

// Wraps the base class's action so that a save takes a pending address edit along. If
// PostPendingCim refuses, the client is not posted and stays in editing.
void TfrmUgyfelIkt::executeDataSetAction(QAction *action)
{
    const bool post = action->property(DataSetRoleProperty).toString() == QLatin1String("post");
    // 1. An address being edited is saved with its checks before the client's transaction.
    if (post && quMaster->isEditing() && m_cim->IsEditing() && !m_cim->PostPendingCim())
        return;
    if (post)
        m_saving = true;
    try {
        TfrmBaseZimra::executeDataSetAction(action);
    } catch (...) {
        // The flag has to be cleared on a failure too; otherwise loadCim would go on returning
        // early and the address page would keep showing another client's data.
        m_saving = false;
        throw;
    }
    m_saving = false;
}

// Completes and checks the record before it is written. The composed names come first because
// UgyfelNev is a required field that the user never types directly, so it must be filled before
// the base class looks at required fields. Any Abort below stops the save.
void TfrmUgyfelIkt::quMasterBeforePost(Dataset &DataSet)
{
    Field *id = quMaster->fieldByName(QStringLiteral("UgyfelID"));
    const bool inserting = quMaster->state() == DatasetState::Insert;
    QSqlDatabase db = quMaster->database();
    // Reads the field at the moment of the call, so the later checks see the composed names set in
    // step 2.
    auto text = [this](const char *name) { return quMaster->fieldByName(QString::fromLatin1(name))->asString(); };
    // 2. The composed names.
    quMaster->fieldByName(QStringLiteral("UgyfelNev"))
        ->setValue(UgyfelService::UgyfelNev(lucbTitulus->displayText(), text("vez_nev"), text("uto_nev")));
    quMaster->fieldByName(QStringLiteral("anyjaneve"))
        ->setValue(UgyfelService::KetReszesNev(text("AnyjaVezNev"), text("AnyjaUtoNev")));
    quMaster->fieldByName(QStringLiteral("leanykorinev"))
        ->setValue(UgyfelService::KetReszesNev(text("LeanyKoriVezNev"), text("LeanykoriUtoNev")));
    // 3. Required fields and audit columns.
    TfrmBaseZimra::quMasterBeforePost(DataSet);
    // 4. Duplicates: the same name is asked about for a new client only; the same name, birth
    // date and mother's name refuse the save.
    const QString nev = text("UgyfelNev");
    const QDate szulido = quMaster->fieldByName(QStringLiteral("szulido"))->asDate();
    // Trimmed only for the emptiness test, so a name made of spaces counts as missing; the
    // comparison below gets the stored text.
    const QString anyja = text("anyjaneve").trimmed();
    // Asks only on insert, so correcting an existing client never raises the question. Any answer
    // but Yes stops the save.
    auto azonosNev = [&] {
        if (inserting && UgyfelService::AzonosNevSzama(db, nev, id->value()) > 0
            && ShowMessageBox(QStringLiteral("Már létezik ilyen nevű ügyfél. Folytatja?"), Figyelmeztetes,
                              MB_ICONEXCLAMATION, MB_YESNO)
                != IDYES)
            Abort();
    };
    // Without both a birth date and a mother's name there is too little to call two clients the
    // same. A new client with a known name but no birth date therefore brings only the question,
    // while a match in all three data is refused outright, for edited clients too.
    if (!szulido.isValid() || anyja.isEmpty()) {
        azonosNev();
    } else if (UgyfelService::AzonosAdatokSzama(db, nev, szulido, text("anyjaneve"), id->value()) > 0) {
        ShowWarningMessage(QStringLiteral("A megadott adat már rögzítve lett!"));
        edVezNev->setFocus();
        Abort();
    } else {
        azonosNev();
    }
    // 5. Addresses: at least one, one primary (the only one becomes it).
    if (!m_cim->CheckBeforeClientPost())
        Abort();
}

// The frame was opened without an ID for a new client, so the addresses get theirs here from the
// record.
void TfrmUgyfelIkt::MasterPostInTransaction()
{
    // The client row is written; its addresses in the same transaction.
    m_cim->WriteBack(quMaster->fieldByName(QStringLiteral("UgyfelID"))->value());
}

// Remembers the values of the saved client and, for a shortened list, changes the order before
// handing on to the base class.
void TfrmUgyfelIkt::ListSaved(ListPane &pane)
{
    if (&pane == m_master) {
        // The birth place stored here is the one quMasterNewRecord offers for the next client. An
        // empty field goes through asInteger and is not offered unless it gives a positive ID.
        if (SettingsKey *ri = RegIniFile()) {
            ri->writeInteger(GetRegSectionName(), SzulHelyKulcs,
                             quMaster->fieldByName(QStringLiteral("szulhely"))->asInteger());
            ri->writeInteger(GetRegSectionName(), AllampolgarsagKulcs,
                             quMaster->fieldByName(QStringLiteral("allampolgarsagid"))->asInteger());
        }
        // A list cut to its first rows shows the newest first, so the saved client is among them.
        if (ZimraListStatement::rowLimit(CanSelectTopN(), BorderStyle() == bsDialog || GetFormStyle() == FormStyleModal,
                                         MindenTetelMegjelenitese, TopNumber())
            > 0) {
            // Replaces the name order set in FormCreate. With a limit of 500 rows in name order, a
            // client late in the alphabet could be saved and still be missing from the list.
            SetMasterSort(0);
            OrderString = UgyfelIktService::UjakElolRendezes();
        }
    }
    TfrmBaseZimra::ListSaved(pane);
}

void TfrmUgyfelIkt::quMasterAfterCancel(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterCancel(DataSet);
    // Every address edit goes with the cancel.
    loadCim();
    VisibleByTipusID();
}

// Stops the deletion of a client that is still named by a case. Cases are counted here, ahead of
// the delete statement, and the base class gets its turn only if there are none.
void TfrmUgyfelIkt::ListBeforeDelete(ListPane &pane)
{
    // A case naming the client keeps it, as the references of grants and documents do.
    if (&pane == m_master && quMaster->isActive() && !quMaster->isEmpty()) {
        int ugyiratok = 0;
        try {
            ugyiratok = UgyfelIktService::UgyiratSzama(quMaster->database(),
                                                       quMaster->fieldByName(QStringLiteral("UgyfelID"))->asInteger());
        } catch (const DatasetError &e) {
            HandleDatabaseErrors(e.code(), e.message());
            // If the count cannot be read, the delete is stopped as well: a count left at 0 would
            // look like a client without cases.
            Abort();
        }
        if (ugyiratok > 0) {
            // Reports the same code as a delete refused by the database, so both refusals go
            // through the same handling.
            HandleDatabaseErrors(547, QString());
            Abort();
        }
    }
    TfrmBaseZimra::ListBeforeDelete(pane);
}

// ---------------------------------------------------------------------------
// Pickers

void TfrmUgyfelIkt::szulHelyExecute()
{
    Field *field = quMaster->fieldByName(QStringLiteral("szulhely"));
    // The dialog works on a copy, so cancelling it leaves the field unchanged.
    QVariant value = field->value();
    const int result = ShowTelepulesDlg(this, UserID(), QStringLiteral("TelepulesID"), value);
    try {
        // Reopened whatever the dialog returned, because settlements may have been changed in it
        // before it was cancelled. The box is refreshed before the field is set, so that a newly
        // added settlement is already in its list.
        TUgyfelDM::open(UgyfelDM->qSzulHely);
        lucbSzulHely->refreshList();
        // The editing state is tested again after the dialog. The chosen ID is not stored as it
        // is, but goes through SzulHelyTelepules first.
        if (result == IDOK && quMaster->isEditing())
            field->setValue(UgyfelService::SzulHelyTelepules(quMaster->database(), value));
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmUgyfelIkt::allampolgarsagExecute()
{
    Field *field = quMaster->fieldByName(QStringLiteral("allampolgarsagid"));
    QVariant value = field->value();
    bool changed = false;
    const int result = ShowKodTablakDlg(this, 23, QStringLiteral("SzeAllampolgarsag"), value, UserID(), changed);
    // Depends on changed, not on the result: entries may have been altered even if the user then
    // leaves without choosing one.
    if (changed) {
        try {
            TUgyfelDM::open(UgyfelDM->qAllampolgarsag);
        } catch (const DatasetError &e) {
            HandleDatabaseErrors(e.code(), e.message());
        }
        lucbAllampolgarsag->refreshList();
    }
    // The choice is taken over whether or not the list was reloaded, but only with OK and while
    // the record is still in editing.
    if (result == IDOK && quMaster->isEditing())
        field->setValue(value);
}

// ---------------------------------------------------------------------------
// Open functions

TfrmUgyfelIkt *ShowUgyfelIktFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    // With bOneFrm an already open window is brought forward and returned as it stands, and nUser
    // is not applied to it. Otherwise a further window is created.
    if (bOneFrm) {
        if (auto *open = FindMDIChild<TfrmUgyfelIkt>()) {
            open->BringToFront();
            return open;
        }
    }
    auto *form = CreateForm<TfrmUgyfelIkt>(pOwner, nUser, 0, FormStyleMDIChild);
    form->Show();
    return form;
}

// Opens the window as a modal picker and returns its result. Value goes in as the starting value
// and is overwritten only after OK with Kelladat set; in other cases this function does not assign
// it. PostazoID and HaztartasID have no effect.
int ShowUgyfelIktDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value, int PostazoID,
                     int HaztartasID, bool Kelladat)
{
    Q_UNUSED(PostazoID);
    Q_UNUSED(HaztartasID);
    // The holder keeps the form alive until the function returns, so the selected value can still
    // be read from it after ShowModal.
    FormPtr<TfrmUgyfelIkt> form(CreateExModal<TfrmUgyfelIkt>(pOwner, nUser, szTableID, Value));
    // Opens at the smallest permitted size, 1010 by 580 as set in createDesign, unless the minimum
    // was changed since.
    form->resize(form->minimumSize());
    const int result = form->ShowModal();
    if (result == IDOK && Kelladat)
        Value = form->GetSelectedFieldValue();
    return result;
}
