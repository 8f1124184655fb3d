/*
 * Runs the client window, where one list dataset, quMaster, drives pages that hold their own
 * controls and lists. The constructor builds and binds the pages; FormCreate opens the lookups and
 * then refreshes the list. A row change goes through quMasterAfterScroll, which loads the pages by
 * UgyfelID and applies the visibility rules and colour checks; a field change goes through
 * dsMasterDataChange, which repeats what depends on that field. The editing state and m_saving
 * hold back reloads that could replace typed data. The address and household page factories must
 * be set before the form is built.
 */
#include "common/ui/clients/Ugyfel.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/model/clients/UgyfelDM.h"
#include "common/ui/base/Wait.h"
#include "common/ui/clients/UgyfelCim.h"
#include "common/ui/clients/UgyfelCimOldal.h"
#include "common/ui/clients/UgyfelElerhetosegLap.h"
#include "common/ui/clients/UgyfelHaztartasOldal.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "ui_Ugyfel.h"
#include "ui_UgyfelSzemelyiLap.h"

#include <QBoxLayout>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace {

// One factory for the whole program, made on first use, so a caller may set it during static
// initialisation too. The reference lets the setter replace it.
UgyfelCimOldalGyar &cimOldalGyar()
{
    static UgyfelCimOldalGyar gyar;
    return gyar;
}

// Empty until a program sets one; the household tab then gets no page and haztartasBetolt does
// nothing.
UgyfelHaztartasOldalGyar &haztartasOldalGyar()
{
    static UgyfelHaztartasOldalGyar gyar;
    return gyar;
}

} // namespace

TfrmUgyfel::TfrmUgyfel(QObject *AOwner, int nUser, int nType, int nFormStyle, const QString &showJogallas)
    : TfrmUgyfelAlap(AOwner, nUser, nType, nFormStyle),
      m_showJogallas(showJogallas)
{
    createUgyfelDesign();
}

TfrmUgyfel::~TfrmUgyfel() = default;

// Gives back the former factory so that the caller can restore it. Forms that already exist keep
// their page, because createPages asks the factory just once per form.
UgyfelHaztartasOldalGyar TfrmUgyfel::setHaztartasOldalGyar(UgyfelHaztartasOldalGyar gyar)
{
    UgyfelHaztartasOldalGyar previous = haztartasOldalGyar();
    haztartasOldalGyar() = std::move(gyar);
    return previous;
}

UgyfelCimOldalGyar TfrmUgyfel::setCimOldalGyar(UgyfelCimOldalGyar gyar)
{
    UgyfelCimOldalGyar previous = cimOldalGyar();
    cimOldalGyar() = std::move(gyar);
    return previous;
}

int TfrmUgyfel::programType() const
{
    return programIdentity().ProgramType;
}

void TfrmUgyfel::adatbazisHiba(const DatasetError &e)
{
    HandleDatabaseErrors(e.code(), e.message());
}

// Builds everything that needs no open data. The order matters: the fields are declared first, the
// pages exist before they are bound, and createActions comes after that because its actions work
// on the pages' controls.
void TfrmUgyfel::createUgyfelDesign()
{
    setObjectName(QStringLiteral("frmUgyfel"));
    declareFields();

    auto *lapok = new QWidget(this);
    createPages(lapok);
    // Leaving the "Cím" page is refused while an address is edited.
    connect(pageMaster, &QTabWidget::currentChanged, this, [this](int index) {
        // currentChanged reports the new page alone, so m_lap keeps the one being left.
        const int cim = pageMaster->indexOf(tsCim);
        if (m_lap == cim && index != cim && m_cimOldal->editing()) {
            // Without the blocker, going back to the address page would run this handler again
            // from inside itself. The early return leaves m_lap on the address page.
            const QSignalBlocker block(pageMaster);
            pageMaster->setCurrentIndex(cim);
            return;
        }
        m_lap = index;
        // The period page is loaded when it is entered, but not while the client is edited or
        // saved, as a reload could replace unsaved rows.
        if (pageMaster->widget(index) == tsHHH && !quMaster->isEditing() && !m_saving)
            tsHHH->betolt(true);
        if (pageMaster->widget(index) == tsHaztartas)
            haztartasBetolt();
    });
    m_lap = pageMaster->currentIndex();

    kozosListak();
    jogallasSorok();
    qJogallas->first();

    kozosKotesek();
    m_szemelyiLap->edTAJ->installEventFilter(this);
    // The callback reads aCheckTAJ, which createActions makes later, so it must not run before the
    // constructor has finished.
    m_szemelyiLap->bind(dsMaster, {UgyfelDM->qCsaladiAllapot, tsKepviselo->qKepviselo, qJogallas},
                        [this] { CheckTajColor(); });
    tsGazdasagi->bind(quMaster);
    tsPenzugyi->bind(quMaster);
    createActions();
    listaSav();
}

void TfrmUgyfel::createPages(QWidget *lapok)
{
    Ui::UgyfelLapok ui;
    ui.setupUi(lapok);
    m_szemelyiLap = ui.tsSzemelyi;
    kozosVezerlok(m_szemelyiLap->ui(), ui.tsSzemelyi, ui.tsCim, ui.tsElerhetoseg);
    // clang-format off
    tsVegzettseg = ui.tsVegzettseg; tsGazdasagi = ui.tsGazdasagi; tsPenzugyi = ui.tsPenzugyi;
    tsKepviselo = ui.tsKepviselo; tsHaztartas = ui.tsHaztartas; tsHHH = ui.tsHHH;
    // clang-format on
    tsHHH->bind(quMaster, [this](const DatasetError &e) { adatbazisHiba(e); });
    lapokAtvetele(lapok, ui.pageUgyfel);

    // The "Cím" page: the page a factory makes, else the address frame.
    if (cimOldalGyar())
        m_cimOldal.reset(cimOldalGyar()(*this));
    // Also covers a factory that returns null, so the form's later steps can use m_cimOldal
    // without a test.
    if (!m_cimOldal)
        m_cimOldal = std::make_unique<UgyfelCimKeret>(pageMaster, tsCim);
    if (m_cimOldal->widget()) {
        // A widget can have one layout only, so one that the design already gave the page is
        // reused.
        QLayout *layout = tsCim->layout() ? tsCim->layout() : new QVBoxLayout(tsCim);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_cimOldal->widget());
    }
    m_cimOldal->onEditingChanged = [this](bool editing) { CimSzerkesztes(editing); };
    // The household page, when the program installed one.
    if (haztartasOldalGyar())
        tsHaztartas->setOldal(haztartasOldalGyar()(*this));
}

void TfrmUgyfel::declareFields()
{
    // The fields must exist before the fieldByName calls below can set their rules.
    mezokFelvetele(UgyfelService::listaMezok());
    // Read-only display columns of the joins.
    for (const char *name : {"Titulus", "irszam", "CIMTELEPULES", "utcanev", "hazszam", "Helyrajziszam", "Jogallas",
                             "HaztartasID", "UygfelNevTitulusNelkul", "telepulesnev"})
        quMaster->fieldByName(QString::fromLatin1(name))->setReadOnly(true);
    for (const char *name : {"UgyfelNev", "vez_nev", "uto_nev", "szulido", "TipusID"})
        quMaster->fieldByName(QString::fromLatin1(name))->setRequired(true);
    // The formatter changes the text shown; the field's value stays as stored.
    quMaster->fieldByName(QStringLiteral("tajszam"))->setOnGetText([](const Field &, const QVariant &v) {
        return UgyfelService::TajDisplay(v.toString());
    });
    quMaster->fieldByName(QStringLiteral("szamlaszam"))->setOnGetText([](const Field &, const QVariant &v) {
        return UgyfelService::SzamlaszamDisplay(v.toString());
    });
    kozosMezoSzabalyok();
}

void TfrmUgyfel::createActions()
{
    const auto hiba = [this](const DatasetError &e) { adatbazisHiba(e); };
    tsKepviselo->bind(quMaster, this, ActionList1, UserID(), m_szemelyiLap->lucbHazastarsElettars, hiba);
    m_szemelyiLap->pickers(this, ActionList1, UserID(), [this] { tsKepviselo->frissit(); });
    // The action is taken by reference so that the member itself is set, while run is copied into
    // the handler, which outlives this call.
    const auto add = [this](QAction *&a, const char *name, const QString &caption, QToolButton *button,
                            void (TfrmUgyfel::*run)()) {
        a = ActionList1->addAction(QString::fromLatin1(name), caption);
        button->setDefaultAction(a);
        connect(a, &QAction::triggered, this, [this, run] { (this->*run)(); });
    };
    add(aSzulHelyBrowse, "aSzulHelyBrowse", QStringLiteral("..."), btnSzulHely, &TfrmUgyfel::szulHelyExecute);
    aSzulHelyBrowse->setToolTip(QStringLiteral("Születési helyek / települések karbantartása"));
    tsVegzettseg->bind(this, quMaster, UgyfelDM, ActionList1, UserID(), hiba);
    add(aAllampolgarsag, "aAllampolgarsag", QStringLiteral("..."), btnAllampolgarsag,
        &TfrmUgyfel::allampolgarsagExecute);

    // The "..." buttons work only while the client is being edited, since their choice goes into
    // the current record.
    const auto editing = [this](QAction *a) { a->setEnabled(quMaster->isEditing()); };
    for (QAction *a : {aSzulHelyBrowse, aAllampolgarsag})
        ActionList1->setOnUpdate(a, editing);

    auto toggle = [this](QAction *&a, const char *name, const QString &caption, const QString &hint,
                         void (TfrmUgyfel::*run)()) {
        a = ActionList1->addAction(QString::fromLatin1(name), caption);
        a->setCheckable(true);
        // Ticked before the signal is connected, so that building the menu does not start a colour
        // check.
        a->setChecked(true);
        a->setToolTip(hint);
        connect(a, &QAction::toggled, this, [this, run] { (this->*run)(); });
        popupMaster->addAction(a);
    };
    popupMaster->addSeparator();
    toggle(aCheckTAJ, "aCheckTAJ", QStringLiteral("TAJ szám ellenőrzése"),
           QStringLiteral("A hibás TAJ szám pirosan jelenik meg a mezőben"), &TfrmUgyfel::CheckTajColor);
    toggle(aCheckSzlasz, "aCheckSzlasz", QStringLiteral("Számlaszám ellenőrzése"),
           QStringLiteral("A hibás számlaszám pirosan jelenik meg a mezőben"), &TfrmUgyfel::CheckSzamlaszamColor);
    toggle(aCheckAdoszam, "aCheckAdoszam", QStringLiteral("Adószám ellenőrzése"),
           QStringLiteral("A hibás adószám pirosan jelenik meg a mezőben"), &TfrmUgyfel::CheckAdoszamColor);
    popupMaster->addAction(tsKepviselo->aShowKepviseltek);

    m_nyomtato = new UgyfelNyomtato(*this, UgyfelService::programBeallitas(programType()).jovOsszesito);
}

void TfrmUgyfel::FormCreate(QObject *Sender)
{
    const Inicializalas inicializalas(this);
    TfrmUgyfelAlap::FormCreate(Sender);
    SetCanDelete(true);
    // The list's export ("Adatok exportálása fájlba", Ctrl+S).
    SetVisibleMasterSaveas(true);
    // The qualification grid is no list of its own: the dataset actions are the client's.
    SetDataSetActionSource(dsMaster);
    SetCanSelectTopN(true);
    SetTopNumber(500);
    SetColumnsAutoSort(true);
    SetMasterSort(2); // family name

    const UgyfelService::ProgramBeallitas p = UgyfelService::programBeallitas(programType());
    // The legal representatives' mode: both type parameters get "K", so the list holds that type
    // alone, and DefJogallas is set to match. This has to be done before RefreshMaster below opens
    // the list.
    if (m_showJogallas == QLatin1String("K")) {
        setWindowTitle(QStringLiteral("Törvényes képviselők"));
        quMaster->setParam(QStringLiteral("TipusID1"), QStringLiteral("K"));
        quMaster->setParam(QStringLiteral("TipusID2"), QStringLiteral("K"));
        quMaster->fieldByName(QStringLiteral("Jogallas"))->setVisible(false);
        DefJogallas = QStringLiteral("K");
        m_szemelyiLap->jogallasLathato(p.jogallasKepviseloModban);
    }

    tsVegzettseg->open();
    // The marital states that mean living together with a spouse or partner.
    Waiting(QStringLiteral("Családi állapot..."));
    TryDatabase([&] { m_szemelyiLap->egyutteloAllapotok(UgyfelService::HazastarsiAllapotok(quMaster->database())); });
    Waiting(QStringLiteral("Lakcímek..."));
    TryDatabase([&] {
        m_cimOldal->open(UserID(), quMaster, RegIniFile(), GetRegSectionName(),
                         TempTablaNev(QStringLiteral("#SzeUgyfelCim")));
    });
    m_szemelyiLap->programSzerint(p, programType());
    // These tabs depend on the program first; hhhLapLathatosag later adjusts the period tab to the
    // client's type.
    pageMaster->setTabVisible(pageMaster->indexOf(tsHaztartas), p.haztartasLap);
    pageMaster->setTabVisible(pageMaster->indexOf(tsHHH), p.hhhLap);
    // The lookups and the period page are set up before RefreshMaster brings in the first client.
    openLookups();
    Waiting(QStringLiteral("2H,3H..."));
    tsHHH->init(this, UserID(), pageMaster->tabText(pageMaster->indexOf(tsHHH)), dsMaster);
    Waiting(QStringLiteral("Ügyfelek..."));
    RefreshMaster();
    Waiting(QStringLiteral("Jogállás..."));
    pageMaster->setCurrentWidget(tsSzemelyi);
}

void TfrmUgyfel::openLookups()
{
    // Each program type has its own bit: type 1 gives 1, type 3 gives 4. Type 0 or less gives 0,
    // which avoids a shift by a negative count.
    const int bit = programType() > 0 ? 1 << (programType() - 1) : 0;
    const std::pair<const char *, Dataset *> lists[] = {
        {"Családi állapot...", UgyfelDM->qCsaladiAllapot},
        {"Születési hely...", UgyfelDM->qSzulHely},
        {"Állampolgárság...", UgyfelDM->qAllampolgarsag},
        {"Szakképzettség...", UgyfelDM->qSzakkepzettseg},
        {"Végzettség...", UgyfelDM->qVegzettseg},
        {"Gazdasági aktivitás...", UgyfelDM->qGazdasagiAktivitas},
        {"Nyugdíjpénztárak...", UgyfelDM->qMaganNyugdijPenztar},
        {"Telepulés...", UgyfelDM->qTelepules},
        {"Utca...", UgyfelDM->qUtca},
        {"Pénznem...", UgyfelDM->qPenzNem},
        {"Foglalkozások...", UgyfelDM->QFoglalkozas},
        {"Tartózkodás...", quTartozkodas},
        {"Titulus...", q_titulus},
        {"Gazdasági aktivitás...", tsGazdasagi->quSzeGazdaktivAktBesorolas},
        {"Gazdasági aktivitás...", tsGazdasagi->quSzeGazdinaktivAktBesorolas},
        {"Képviselő...", tsKepviselo->qKepviselo},
    };
    listakMegnyitasa(lists);
    // Transfer address types of this program; the address types come with the address page.
    tsPenzugyi->utalasiCimTipusok(bit);
    // The page was opened in FormCreate before these lookups, so it is opened again now that they
    // are available.
    tsVegzettseg->reopen();
}

void TfrmUgyfel::FormDestroy(QObject *Sender)
{
    // An open period row goes first, so nothing refuses the client's cancel.
    tsHHH->elvet();
    // findChildren searches all levels, so datasets owned by the pages are closed as well, before
    // the base class takes the form down.
    for (Dataset *ds : findChildren<Dataset *>())
        ds->close();
    tsVegzettseg->close();
    m_cimOldal->close();
    TfrmUgyfelAlap::FormDestroy(Sender);
}

void TfrmUgyfel::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmUgyfelAlap::SerializeRegIniFile(riName, bRead);
    const QString section = GetRegSectionName();
    // A setting not yet stored reads as true, the same as the ticked state the actions start with.
    // When reading changes a tick, toggled fires and the colours follow.
    if (bRead) {
        aCheckTAJ->setChecked(riName.readBool(section, QStringLiteral("CheckTAJ"), true));
        aCheckSzlasz->setChecked(riName.readBool(section, QStringLiteral("CheckSZLASZ"), true));
    } else {
        riName.writeBool(section, QStringLiteral("CheckTAJ"), aCheckTAJ->isChecked());
        riName.writeBool(section, QStringLiteral("CheckSZLASZ"), aCheckSzlasz->isChecked());
    }
}

void TfrmUgyfel::showEvent(QShowEvent *event)
{
    TfrmUgyfelAlap::showEvent(event);
    // This can only hide the button; one that is already hidden stays so.
    btnOK->setVisible(btnOK->isVisible() && m_bkellok);
    // Recorded at the first show alone: by a later show the type rules may have hidden controls,
    // and those would then be taken for hidden by design. VisibleByTipusID follows because it
    // works from the recorded state.
    if (!m_origRecorded) {
        m_origRecorded = true;
        OrigLathatosagok = m_szemelyiLap->lathatosagok();
        racsEltolasMerese();
        VisibleByTipusID();
        // Tab order by place, once the pages are laid out.
        tabSorrend(m_cimOldal->widget()
                       ? m_cimOldal->widget()->findChild<QWidget *>(QStringLiteral("plCim"))
                       : nullptr);
    }
}

// ---------------------------------------------------------------------------
// The list

void TfrmUgyfel::ListAfterOpen(ListPane &pane)
{
    TfrmUgyfelAlap::ListAfterOpen(pane);
    // For an empty list the scroll handler is called directly, so the visibility rules and colour
    // checks run without a current row too.
    if (&pane == m_master && quMaster->isEmpty())
        quMasterAfterScroll(*quMaster);
}

void TfrmUgyfel::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmUgyfelAlap::quMasterAfterScroll(DataSet);
    // During an edit just the base part runs, so the pages keep what was typed.
    if (quMaster->isEditing())
        return;
    loadPages();
    VisibleByTipusID();
    hhhLapLathatosag();
    tsGazdasagi->lathatosag();
    m_szemelyiLap->ugyfelre();
    CheckTajColor();
    CheckSzamlaszamColor();
    CheckAdoszamColor();
}

void TfrmUgyfel::loadPages()
{
    // During a list refresh or a save the pages stay as they are, so rows not yet written are not
    // replaced.
    if (InRefreshMaster() || m_saving)
        return;
    // A closed or empty list has no client, and the pages are then loaded with id 0.
    const int id = quMaster->isActive() && !quMaster->isEmpty()
        ? quMaster->fieldByName(QStringLiteral("UgyfelID"))->asInteger()
        : 0;
    m_cimOldal->load(id);
    tsVegzettseg->load(id);
    // Other pages load at once, but the periods wait until their tab is entered, where the
    // currentChanged handler loads them.
    if (pageMaster->currentWidget() == tsHHH)
        tsHHH->betolt(false);
    haztartasBetolt();
}

void TfrmUgyfel::haztartasBetolt()
{
    if (!tsHaztartas->oldal() || !UgyfelService::programBeallitas(programType()).haztartasLap)
        return;
    // A client being inserted has no stored household yet, so the page gets 0, just as for an
    // empty list.
    const bool van = quMaster->isActive() && !quMaster->isEmpty() && quMaster->state() != DatasetState::Insert;
    TryDatabase(
        [&] { tsHaztartas->betolt(van ? quMaster->fieldByName(QStringLiteral("UgyfelID"))->value() : QVariant(0)); });
}

void TfrmUgyfel::hhhLapLathatosag()
{
    if (!tsHHH->hasznalt() || !quMaster->isActive())
        return;
    const int lap = pageMaster->indexOf(tsHHH);
    // indexOf gives -1 when the tab widget does not hold the page.
    if (lap >= 0)
        pageMaster->setTabVisible(
            lap, UgyfelHHHLap::tipusSzerint(quMaster->fieldByName(QStringLiteral("TipusID"))->asString()));
}

void TfrmUgyfel::reloadTempLists()
{
    if (m_saving)
        return; // a failed save keeps what was typed
    // A new client has no stored rows, so its pages are loaded with id 0. Unlike loadPages, this
    // reloads the periods even when their tab is not the current one.
    const int id = quMaster->state() == DatasetState::Insert
        ? 0
        : quMaster->fieldByName(QStringLiteral("UgyfelID"))->asInteger();
    m_cimOldal->load(id);
    tsVegzettseg->load(id);
    tsHHH->betolt(false);
}

// ---------------------------------------------------------------------------
// Rules of the record

void TfrmUgyfel::VisibleByTipusID()
{
    if (!quMaster->isActive())
        return;
    const QString tipus = quMaster->fieldByName(QStringLiteral("TipusID"))->asString();
    // With no row there is no aktiv value to read, and an empty list counts as active.
    const bool aktiv = quMaster->isEmpty() || quMaster->fieldByName(QStringLiteral("aktiv"))->asBoolean();
    // The rules start from the recorded visibilities, not the present ones, so changing the type
    // back can show again what the former type hid.
    const UgyfelService::TipusLathatosag v = UgyfelService::VisibleByTipusID(programType(), tipus, aktiv,
                                                                             OrigLathatosagok);
    const int lap = pageMaster->indexOf(tsKepviselo);
    if (lap >= 0)
        pageMaster->setTabVisible(lap, v.kepviseloLap);
    tsKepviselo->tipusSzerint(v);
    m_szemelyiLap->tipusSzerint(v, UgyfelService::programBeallitas(programType()).kozoktatas);
}

void TfrmUgyfel::dsMasterDataChange(Field *field)
{
    TfrmUgyfelAlap::dsMasterDataChange(field);
    // A null field stands for no single field, so the representative's data is refreshed then as
    // well; the rules below need a field name and are skipped.
    if (!field || field->fieldName() == QLatin1String("KepviseloID"))
        tsKepviselo->adatok();
    if (!field)
        return;
    const QString name = field->fieldName();
    m_szemelyiLap->mezoValtozott(name);
    // The type decides both the visible controls and the period tab, so both are redone as soon as
    // it changes, before any save.
    if (name == QLatin1String("TipusID")) {
        VisibleByTipusID();
        hhhLapLathatosag();
    } else if (name == QLatin1String("szamlaszam"))
        CheckSzamlaszamColor();
    else if (name == QLatin1String("adoszam"))
        CheckAdoszamColor();
    else if (name == QLatin1String("GazdAktiv") || name == QLatin1String("GazdinaktivAktiv"))
        tsGazdasagi->lathatosag();
}

void TfrmUgyfel::CheckTajColor()
{
    // The unticked state is passed on too, so the page also gets a call when the check is switched
    // off.
    m_szemelyiLap->tajSzinez(aCheckTAJ->isChecked());
}

void TfrmUgyfel::CheckSzamlaszamColor()
{
    tsPenzugyi->szamlaszamSzinez(aCheckSzlasz->isChecked());
}

bool TfrmUgyfel::cimSzerkesztesben() const
{
    // A page that does not exist counts as not being edited.
    return m_cimOldal && m_cimOldal->editing();
}

bool TfrmUgyfel::cimFuggoMentese()
{
    // With no address page there is nothing to post, which counts as success.
    return !m_cimOldal || m_cimOldal->postEditing();
}

void TfrmUgyfel::cimKotelezoSzinez(bool red)
{
    if (m_cimOldal)
        m_cimOldal->kotelezoSzinez(red);
}

bool TfrmUgyfel::csakSzamMezo(const QObject *watched) const
{
    // Adds the TAJ box, on which createUgyfelDesign installs the event filter, to the boxes the
    // base class already accepts.
    return watched == m_szemelyiLap->edTAJ || TfrmUgyfelAlap::csakSzamMezo(watched);
}
