/*
 * Builds the welfare grant window and runs its life from construction to closing. The constructor
 * creates the datasets, pages, frames and actions; FormCreate then opens the data, settles the
 * rights and loads the list. Every filter change is stored in m_szurok, and RefreshMaster turns
 * that into query parameters before the base reads the list. Work on the row, the pages, the
 * amounts and saving is handed to helper objects that hold a reference to the window. The
 * temporary means-test table lives from FormCreate to closeEvent.
 */
#include "platform/ui/RgbColor.h"
#include "welfare/ui/grants/TamFelvSz.h"

#include "welfare/ui/grants/TamFelvSzAdossagLap.h"
#include "welfare/ui/grants/TamFelvSzApolasiLap.h"
#include "welfare/ui/grants/TamFelvSzEllatasLap.h"
#include "welfare/ui/grants/TamFelvSzEgyebAdatLap.h"
#include "welfare/ui/grants/TamFelvSzLapok.h"
#include "welfare/ui/grants/TamFelvSzMegszuntetesLap.h"
#include "welfare/ui/grants/TamFelvSzMentesLepesek.h"
#include "welfare/ui/grants/TamFelvSzMezok.h"
#include "welfare/ui/grants/TamFelvSzNyomtatas.h"
#include "welfare/ui/grants/TamFelvSzOsszegek.h"
#include "welfare/ui/grants/TamFelvSzSzunetelesekLap.h"

#include "common/ui/administration/MainBase.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/lists/ListPane.h"
#include "common/model/base/UserIds.h"
#include "common/ui/households/FrameHaztartas.h"
#include "welfare/model/base/DataModulRendszoc.h"
#include "welfare/ui/catalogue/EllFields.h"
#include "welfare/ui/grants/FrameAdossagRend.h"
#include "welfare/model/applications/KerelemService.h"
#include "welfare/model/catalogue/KodlistaService.h"
#include "welfare/ui/nationalregister/PTellFelvetel.h"
#include "welfare/ui/grants/AddonsFrame.h"
#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/model/grants/SzerzodesService.h"
#include "welfare/model/grants/TamFelvMezok.h"
#include "welfare/ui/grants/KiegeszitesFrame.h"
#include "welfare/ui/grants/PenzugyFrame.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "platform/core/MessageBox.h"
#include "platform/data/StatementTimeout.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WindowHost.h"
#include "ui_TamFelvSz.h"
#include "ui_TamFelvSzEllatasLap.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QTabWidget>

// The order of construction matters: datasets come first because the field setup and the frames
// take pointers to them, then the pages, then the frames placed on those pages, and last the
// actions. m_program is set in the initialiser list because the body already chooses a list by it.
TfrmTamFelvSz::TfrmTamFelvSz(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmTamFelvAlap(AOwner, nUser, nType, nFormStyle),
      m_program(programIdentity().ProgramType)
{
    setObjectName(QStringLiteral("frmTamFelvSz"));
    setWindowTitle(TamFelvService::AlapFelirat());
    setMinimumSize(1010, 600);
    SetTag(TamFelvService::TamFelvJog);
    setProperty("HelpContext", TamFelvService::TamFelvHelp);
    const Dialect &d = Dialect::of(TDataModule1::adbOmniraName);
    felvetelLista(TamFelvService::ListSql(d), TamFelvService::ListaTimeout);

    // The side lists of the window.
    qUgyfel = OldalLista(this, "qUgyfel", TamFelvService::UgyfelListaSql(d));
    const TamFelvService::OldalListaSql sql = TamFelvService::OldalListak(d);
    qKepviselo = OldalLista(this, "qKepviselo", sql.kepviselo);
    qJogiSzemely = OldalLista(this, "qJogiSzemely", sql.jogiSzemely);
    qKerelem = OldalLista(this, "qKerelem", sql.kerelem);
    qMegszOka = OldalLista(this, "qMegszOka", sql.megszOka);
    qPalyazat = OldalLista(this, "qPalyazat", SzerzodesService::PalyazatListaSql());
    qSzunet = OldalLista(this, "qSzunet", sql.szunet);
    qRokoniAg = OldalLista(this, "qRokoniAg", sql.rokoniAg);
    qEllFormaAll = OldalLista(this, "qEllFormaAll", sql.ellFormaAll);
    QList<QPair<QVariant, QString>> jogallasok;
    // The list is asked for with 13 in a child-protection program and with 14 in any other.
    for (const auto &[id, nev] :
         KerelemService::JogallasLista(ProgramIdentity::ofType(m_program).IsChildProtection() ? 13 : 14))
        jogallasok.append({id, nev});
    cdsJogallas = FixOldalLista(this, "cdsJogallas", FieldKind::Integer, jogallasok);
    cdsKeresotevekenyseg = FixOldalLista(this, "cdsKeresotevekenyseg", FieldKind::Integer,
                                         {{1, QStringLiteral("Keresőtevékenységet nem folytat")},
                                          {2, QStringLiteral("Keresőtevékenységet napi 4 órában folytat")},
                                          {3, QStringLiteral("Keresőtevékenységet otthonában folytat")}});

    // The three lookup lists are handed over as pointers, so they must exist by now; they are
    // opened only later, in openLookups().
    TamFelvMezok::Szoc(*quMaster, {.jogcimok = qJogcimAll, .formak = qEllFormaAll, .ugyfelek = qUgyfel});

    Ui::TfrmTamFelvSz ui;
    ui.setupUi(pageMaster);
    kozosVezerlok();
    m_megszuntetesLap = ui.tsMegszuntetes;
    m_lapok = std::make_unique<TamFelvSzLapok>(*this);
    m_mezok = std::make_unique<TamFelvSzMezok>(*this);
    // Two pointers lead to the same page: the typed one reaches the page's own methods, the plain
    // QWidget one serves code that only needs a tab.
    tsEllatas = m_ellatasLap = ui.tsEllatas;
    tsEgyebAdat = m_egyebAdatLap = ui.tsEgyebAdat;
    tsKiegeszites = ui.tsKiegeszites;
    tsKornyezet = ui.tsKornyezet;
    tsApolasi = m_apolasiLap = ui.tsApolasi;
    tsAdossag = m_adossagLap = ui.tsAdossag;
    tsSzunetelesek = m_szunetelesekLap = ui.tsSzunetelesek;
    tsSzerzodes = ui.tsSzerzodes;
    tsOnkentes = ui.tsOnkentes;
    tsHaztartas = ui.tsHaztartas;
    tsEgyebEllatasok = ui.tsEgyebEllatasok;
    tsEloleg = ui.tsEloleg;
    lbFelulvizsgalatJov = ui.lbFelulvizsgalatJov;
    // These controls belong to the page's nested form, not to the form set up above; the window
    // keeps direct pointers to them.
    const Ui::TamFelvSzEllatasLap &e = m_ellatasLap->ui();
    lbFelvEgyFoJov = e.lbFelvEgyFoJov;
    lbNyugdijKorhatar = e.lbNyugdijKorhatar;
    btnKovFelulVizsg = e.btnKovFelulVizsg;

    frEllFields = lapFrame<TframeEllFields>(e.plEllFields);
    frHaztartas = lapFrame<TframeHaztartas>(tsHaztartas);
    frAdossag = lapFrame<TFrameAdossagRend>(tsAdossag);
    // The add-on fields and the supplements.
    frAddons = lapFrame<TframeAddons>(tsKiegAdatok);
    AddFrame(tsKiegAdatok, frAddons);
    frKiegeszites = lapFrame<TframeKiegeszites>(tsKiegeszites);
    AddFrame(tsKiegeszites, frKiegeszites);
    // The prescriptions, checked against the picker's legal titles.
    frEloiras = lapFrame<TframeEloiras>(tsEloiras);
    // frEllFields must be built before this line, since its dataset is shared here and not copied.
    frEloiras->JogcimDataSet = frEllFields->qJogcim;
    AddFrame(tsEloiras, frEloiras);
    m_lapok->frameek();
    // The payment items, coloured from the window's settings.
    frPenzugy = lapFrame<TframePenzugy>(tsPenzugy);
    AddFrame(tsPenzugy, frPenzugy);
    m_lapok->szerzodes();
    m_ellatasLap->kapcsol(*this);

    m_lapok->kotesek();
    // Must follow the frames: createActions() writes the re-classification actions into frEloiras
    // and would go through a null pointer if called earlier.
    createActions();
    ptellLetrehozas(PTellFelv::Modul::Szoc);
    m_mezok->letrehozas();
    mentesLepesek = new TamFelvSzMentesLepesek(*this);
    osszegek = new TamFelvSzOsszegek(*this);
    // Rows by state: terminated red, one-off black on light grey, another installation's title
    // silver.
    dbgMaster->setItemDelegate(
        new SorSzinRacsDelegate(dbgMaster, this, [](const SorSzinRacsDelegate::Mezo &mezo, QStyleOptionViewItem &) {
            // The colour comes from the row's own values, so the list query has to keep supplying
            // Megszunt, Folyositas and DBTipus under these names.
            const TamFelvService::SorSzin szin = TamFelvService::SorSzine(
                mezo("Megszunt").toInt() != 0, mezo("Folyositas").toString(), mezo("DBTipus").toInt());
            return RacsSorSzin{toQColor(szin.szoveg), toQColor(szin.hatter)};
        }));
    // Connected only after the pages and frames are in place, so tab changes during construction
    // do not reach valtas().
    connect(pageMaster, &QTabWidget::currentChanged, this, [this] { m_lapok->valtas(); });
    // After an edit starts; "Mégsem" drops the calculators' rows of this instance too.
    quMaster->afterEdit = [this](Dataset &) {
        if (!TamFelvFrame::Megtartva(quMaster))
            m_mezok->szerkesztesUtan();
    };
}

TfrmTamFelvSz::~TfrmTamFelvSz()
{
    // Still null when FormCreate never ran, and deleting null does nothing. Dropping the temporary
    // table is the job of closeEvent, not of this destructor.
    delete m_rendszoc;
}

// Creates the actions, the popup entries and the switches above the grid. The handlers hang on
// triggered, clicked and activated, which Qt does not emit for setChecked() or setCurrentIndex(),
// so code can set a switch without reloading the list.
void TfrmTamFelvSz::createActions()
{
    aAktivEllatasok = ActionList1->addAction(QStringLiteral("aAktivEllatasok"), QStringLiteral("Aktív ellátások"));
    aAktivEllatasok->setCheckable(true);
    aAktivEllatasok->setChecked(true);
    connect(aAktivEllatasok, &QAction::triggered, this, [this] { AktivEllatasokValtas(); });
    agFolyositas = new QActionGroup(this);
    // Makes one checkable action of the payment-mode group. The group is exclusive, so checking
    // one clears the others; at the start only the action whose mode is Mind is checked.
    const auto mod = [this](const char *name, const char *caption, TamFelvService::ListaSzurok::Mod m) {
        QAction *a = ActionList1->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        a->setCheckable(true);
        a->setChecked(m == TamFelvService::ListaSzurok::Mind);
        agFolyositas->addAction(a);
        connect(a, &QAction::triggered, this, [this, m] { SetFolyositas(m); });
        return a;
    };
    aMind = mod("aMind", "Mind", TamFelvService::ListaSzurok::Mind);
    aRendszeres = mod("aRendszeres", "Rendszeres", TamFelvService::ListaSzurok::Rendszeres);
    aEgyszeri = mod("aEgyszeri", "Egyszeri", TamFelvService::ListaSzurok::Egyszeri);
    aUjKivalasztott = ActionList1->addAction(QStringLiteral("aUjKivalasztott"),
                                             QStringLiteral("Új a kiválasztott alapján"), QKeySequence(Qt::Key_F9));
    connect(aUjKivalasztott, &QAction::triggered, this, [this] { m_mezok->ujKivalasztottAlapjan(); });
    // F9 needs the insert right and a chosen row to copy from. It is also off while a row is being
    // edited or inserted, because only the Browse state passes.
    ActionList1->setOnUpdate(aUjKivalasztott, [this](QAction *a) {
        a->setEnabled(CanInsert() && quMaster->isActive() && !quMaster->isEmpty()
                      && quMaster->state() == DatasetState::Browse);
    });
    aListaNyomtatas = ActionList1->addAction(QStringLiteral("aListaNyomtatas"),
                                             QStringLiteral("Lista nyomtatáskép..."));
    connect(aListaNyomtatas, &QAction::triggered, this, [this] { ListaNyomtatas(); });
    aHatarozatNyomtatas = ActionList1->addAction(QStringLiteral("aHatarozatNyomtatas"),
                                                 QStringLiteral("Határozat nyomtatás..."));
    nyomtatas = new TamFelvSzNyomtatas(*this);
    aSpecialisAdatok = ActionList1->addAction(QStringLiteral("aSpecialisAdatok"), QStringLiteral("Speciális adatok"));
    connect(aSpecialisAdatok, &QAction::triggered, this, [this] {
        // The user is tested again here although FormCreate hides the action from others, so the
        // right does not rest on visibility alone.
        if (UserID() != ServiceUserID || !quMaster->isActive() || quMaster->isEmpty())
            return;
        ShowInformationMessage(
            TamFelvService::SpecialisAdatok(mezo("FelvetelID"), mezo("EllFormaID"), mezo("UgyfelID")));
    });
    // The re-classification pairs of the prescriptions: what they should do is not defined, so
    // they stay hidden; the active-age pair runs a step that does nothing, the other has none.
    aAtsorolasPT = ActionList1->addAction(QStringLiteral("aAtsorolasPT"), QStringLiteral("Átsorolás P -> T"));
    aAtsorolasTP = ActionList1->addAction(QStringLiteral("aAtsorolasTP"), QStringLiteral("Átsorolás T -> P"));
    aAtsorolasPT2 = ActionList1->addAction(QStringLiteral("aAtsorolasPT2"), QStringLiteral("Átsorolás P -> T"));
    aAtsorolasTP2 = ActionList1->addAction(QStringLiteral("aAtsorolasTP2"), QStringLiteral("Átsorolás T -> P"));
    for (QAction *a : {aAtsorolasPT, aAtsorolasTP, aAtsorolasPT2, aAtsorolasTP2})
        a->setVisible(false);
    connect(aAtsorolasPT, &QAction::triggered, this, [this] { AtsorolasAktivKoru(); });
    connect(aAtsorolasTP, &QAction::triggered, this, [this] { AtsorolasAktivKoru(); });
    frEloiras->AtsorolasAkciok = {aAtsorolasPT, aAtsorolasTP, aAtsorolasPT2, aAtsorolasTP2};
    // Adding the actions to the window itself lets a shortcut such as F9 work while the popup menu
    // is closed. The re-classification actions are left out.
    for (QAction *a : {aAktivEllatasok, aMind, aRendszeres, aEgyszeri, aUjKivalasztott, aListaNyomtatas,
                       aHatarozatNyomtatas, aSpecialisAdatok})
        addAction(a);
    // Without a popup menu the actions still exist and stay attached to the window.
    if (popupMaster) {
        popupMaster->addSeparator();
        popupMaster->addAction(aAktivEllatasok);
        popupMaster->addSeparator();
        popupMaster->addAction(aMind);
        popupMaster->addAction(aRendszeres);
        popupMaster->addAction(aEgyszeri);
        popupMaster->addSeparator();
        popupMaster->addAction(aUjKivalasztott);
        popupMaster->addAction(aListaNyomtatas);
        popupMaster->addAction(aSpecialisAdatok);
    }

    // The list's switches above the grid.
    cbCsakAktiv = new QCheckBox(QStringLiteral("Csak aktív ellátástípusok"), listaSor());
    cbCsakAktiv->setObjectName(QStringLiteral("cbCsakAktiv"));
    cbCsakAktiv->setChecked(true);
    cbSzukites = new QComboBox(listaSor());
    cbSzukites->setObjectName(QStringLiteral("cbSzukites"));
    cbSzukites->addItems(TamFelvService::SzukitesSzovegek());
    listaSorba(cbCsakAktiv);
    listaSorba(cbSzukites);
    // The width is passed as a function because it is still 0 at this point; FormCreate measures
    // the columns at its end, and the buttons get the value current at the time of the call.
    szukitoGombok(btnSzukitoJobbra, "btnSzukitoJobbra", btnSzukitoBalra, "btnSzukitoBalra",
                  [this] { return m_szukitoSzelesseg; });
    // Only the user's click reloads the list; setting the box from code does not.
    connect(cbCsakAktiv, &QCheckBox::clicked, this, [this](bool on) {
        m_szurok.csakAktivTipusok = on;
        RefreshMaster();
    });
    connect(cbSzukites, &QComboBox::activated, this, [this](int i) { SetSzukites(i); });
}

// Empty until the supplements frame exists, so a caller must be ready for a missing table name.
QString TfrmTamFelvSz::KiegeszitesTableName() const
{
    return frKiegeszites ? frKiegeszites->TableName() : QString();
}

// ---------------------------------------------------------------------------
// Opening and closing

void TfrmTamFelvSz::FormCreate(QObject *Sender)
{
    // 1.-3. The "Előleg", voluntary-work and contract pages stay hidden until their rules show them.
    m_lapok->rejtettLapok();
    // Must be set before openLookups(), which binds it as the MODUL parameter of the termination
    // reasons.
    m_modulBit = KodlistaService::ModulBit(m_program);
    // 4. The income handle of the rows this window inserts.
    m_mezok->ujJovHandle();
    // 5. "Speciális adatok" for the service user only.
    aSpecialisAdatok->setVisible(UserID() == ServiceUserID);
    // 7. The debt-settlement frame; the logged-in staff member on the main window.
    bejelentkezettBeallitasa();
    // 8. The base, the row limit, the first page, the sort by client name, deleting.
    TfrmBaseZimra::FormCreate(Sender);
    SetCanSelectTopN(true);
    SetTopNumber(TamFelvService::ListaSorok);
    pageMaster->setCurrentWidget(tsEllatas);
    // The selected grant's pages below the list.
    plMasterClient->setVisible(true);
    SetMasterSort(1);
    SetColumnsAutoSort(true);
    SetCanInsert(true);
    SetCanModify(true);
    SetCanDelete(!isChooser());
    // 9. The side lists.
    openLookups();
    // Comes after openLookups(), so the frame receives a list of legal persons that has already
    // been opened.
    frAdossag->Open(qJogiSzemely, UserID());
    // 10. The frames and the means-test table.
    m_rendszoc = new TDataModulRendszoc(quMaster->database());
    // The table's name is kept in m_ttnev, and closeEvent drops the table by that name. If
    // creation leaves the name empty, there is nothing to drop.
    TryDatabase([&] {
        int torleshiba = 0;
        m_rendszoc->ttablak(TDataModulRendszoc::TtCreate, m_ttnev, torleshiba, 0, QVariant(), QVariant());
    });
    // The dynamic property lets code that knows only the QObject read the table name.
    setProperty("ttnev", m_ttnev);
    m_lapok->megnyitas();
    // 11. The right, the list, the reasons, the household page.
    UpdateJog();
    m_modositasJog = CanModifyJog();
    // 14. Outside the welfare program the window is read only.
    if (m_program != TamFelvService::TamFelvModul) {
        // Has to come after the assignment from CanModifyJog(), which would otherwise put the
        // user's right back.
        m_modositasJog = false;
        SetMasterReadOnly();
    }
    // Replaces the constructor's basic title, now that the state of the check is settled.
    setWindowTitle(TamFelvService::Felirat(aAktivEllatasok->isChecked()));
    // 12. The register controls disabled and hidden; the user's right to send.
    m_ptell->Open(quMaster, UserID());
    RefreshMaster();
    lapLathato(tsHaztartas, true);
    // 13. The filter shift: the first six columns and the scroll buttons.
    m_szukitoSzelesseg = 5;
    for (int c = 0; c < 6 && c < dbgMaster->model()->columnCount(); ++c)
        m_szukitoSzelesseg += dbgMaster->columnWidth(c);
}

// Sets the parameters first and opens the lists afterwards, since a query reads its parameters
// when it opens. It runs once, from FormCreate.
void TfrmTamFelvSz::openLookups()
{
    TryDatabase([&] {
        kozosParameterek(TamFelvService::TamFelvModul);
        qMegszOka->setParam(QStringLiteral("MODUL"), m_modulBit);
        // qSzunet depends on a grant, so it only gets the key 0 here and is not among the lists
        // opened below.
        qSzunet->setParam(QStringLiteral("FELVETELID"), 0);
        for (Dataset *list : {qUgyfel, qKepviselo, qJogiSzemely, qKerelem, qPenznem, qUgyintezo, qMegszOka, qIntezkedes,
                              qUtalasTipus, qPalyazat, qRokoniAg, qJogcimAll, qEllFormaAll})
            list->open();
        // The fixed lists carry their rows from the constructor and need no query, only a move to
        // the first row.
        for (Dataset *fix : {cdsJogallas, cdsKeresotevekenyseg})
            fix->first();
    });
}

// The base decides first whether the window may close; a refused close must leave the temporary
// table in place, because the window goes on working. m_closed makes the clean-up run once even if
// a second close event arrives.
void TfrmTamFelvSz::closeEvent(QCloseEvent *event)
{
    TfrmBaseZimra::closeEvent(event);
    if (!event->isAccepted() || m_closed)
        return;
    m_closed = true;
    // value() gives null when no frame is registered for the page, and then there is nothing to
    // close.
    if (TamFelvFrame *onkentes = m_frames.value(tsOnkentes))
        onkentes->Close();
    if (m_rendszoc && !m_ttnev.isEmpty()) {
        try {
            int torleshiba = 0;
            m_rendszoc->ttablak(TDataModulRendszoc::TtDrop, m_ttnev, torleshiba, 0, QVariant(), QVariant());
        } catch (const DatasetError &) {
            // The table goes with the session's clean-up.
        }
    }
}

void TfrmTamFelvSz::FormDestroy(QObject *Sender)
{
    TfrmTamFelvAlap::FormDestroy(Sender);
    // qSzunet is closed here too, although openLookups() does not open it.
    for (Dataset *list : {qUgyfel, qKepviselo, qJogiSzemely, qKerelem, qPenznem, qUgyintezo, qMegszOka, qIntezkedes,
                          qUtalasTipus, qPalyazat, qSzunet, qRokoniAg, qJogcimAll, qEllFormaAll})
        list->close();
    m_lapok->bezaras();
}

void TfrmTamFelvSz::showEvent(QShowEvent *event)
{
    TfrmBaseZimra::showEvent(event);
    // Without the insert right, F9 neither works nor shows.
    if (!CanInsert()) {
        // Disabling and hiding go together: the shortcut is stopped as well as the menu entry.
        aUjKivalasztott->setEnabled(false);
        aUjKivalasztott->setVisible(false);
    }
}

// Restores or stores the window's settings. The key of the check is the action's caption, so
// rewording the caption would lose the stored value and fall back to true. Chb_kerelem and the
// supplement setting are only read here, never written.
void TfrmTamFelvSz::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseZimra::SerializeRegIniFile(riName, bRead);
    const QString section = GetRegSectionName() + QStringLiteral("/Settings");
    if (bRead) {
        aAktivEllatasok->setChecked(riName.readBool(section, aAktivEllatasok->text(), true));
        // Copied by hand, because setChecked() does not emit triggered and AktivEllatasokValtas()
        // therefore does not run.
        m_szurok.aktivEllatasok = aAktivEllatasok->isChecked();
        m_chbKerelem = riName.readBool(section, QStringLiteral("Chb_kerelem"), false);
        m_kiegeszites = riName.readBool(section, QStringLiteral("TAMOGATASSZOCKiegerszites"), false);
    } else {
        riName.writeBool(section, aAktivEllatasok->text(), aAktivEllatasok->isChecked());
    }
}

// ---------------------------------------------------------------------------
// The list

void TfrmTamFelvSz::RefreshMaster()
{
    // The replaceable Ma wins when it is set; otherwise the system date is used. The day is taken
    // anew at each read, so a window left open over midnight follows the change.
    const QDate ma = Ma ? Ma() : QDate::currentDate();
    // Every parameter is bound again on each refresh, so changing m_szurok alone has no effect
    // until this method runs.
    for (const auto &[nev, ertek] : ListaParameterek(m_szurok, ma))
        quMaster->setParam(nev, ertek);
    // The list may run for its time-out; then the engine stops it and the list shows the error.
    StatementTimeoutScope limit(quMaster->database(), CommandTimeout() * 1000);
    TfrmBaseZimra::RefreshMaster();
}

// Only reads the check and does not flip it, so code that calls this directly has to set
// aAktivEllatasok first.
void TfrmTamFelvSz::AktivEllatasokValtas()
{
    // The action flips its check when triggered; the filter follows it.
    m_szurok.aktivEllatasok = aAktivEllatasok->isChecked();
    setWindowTitle(TamFelvService::Felirat(m_szurok.aktivEllatasok));
    RefreshMaster();
}

void TfrmTamFelvSz::SetFolyositas(TamFelvService::ListaSzurok::Mod mod)
{
    // The action is checked as well, so a call from code and a click leave the same picture. For a
    // click it is already checked. A mode other than Mind or Egyszeri selects aRendszeres.
    m_szurok.folyositas = mod;
    (mod == TamFelvService::ListaSzurok::Mind           ? aMind
         : mod == TamFelvService::ListaSzurok::Egyszeri ? aEgyszeri
                                                        : aRendszeres)
        ->setChecked(true);
    RefreshMaster();
}

void TfrmTamFelvSz::SetSzukites(int index)
{
    m_szurok.szukites = index;
    // Brings the box into line when the call comes from code; after the user's own choice the
    // index already matches.
    if (cbSzukites->currentIndex() != index)
        cbSzukites->setCurrentIndex(index);
    RefreshMaster();
}

void TfrmTamFelvSz::ListaNyomtatas()
{
    if (!quMaster->isActive() || quMaster->isEmpty())
        return;
    // Set before the print starts moving through the rows, and cleared on both ways out. Left at
    // true after an exception, it would keep cutting short the steps that follow a move in
    // ordinary use.
    ListaNyomtatasFut = true;
    try {
        listaNyomtatasa();
    } catch (...) {
        ListaNyomtatasFut = false;
        throw;
    }
    ListaNyomtatasFut = false;
}

// ---------------------------------------------------------------------------
// Deleting and the controls by state

void TfrmTamFelvSz::ListBeforeDelete(ListPane &pane)
{
    // Other panes, and an empty grant list, keep the base's handling. For a real grant row
    // torles() takes over and the base method is not called from here.
    if (&pane != m_master || quMaster->isEmpty()) {
        TfrmBaseZimra::ListBeforeDelete(pane);
        return;
    }
    m_mezok->torles(pane);
}

void TfrmTamFelvSz::quMasterStateChange(Dataset &DataSet)
{
    // The base goes first, so the pages adjust to the new state after the shared controls have
    // been set.
    TfrmBaseZimra::quMasterStateChange(DataSet);
    m_lapok->allapot(DataSet);
}

// ---------------------------------------------------------------------------

TfrmTamFelvSz *ShowTamFelvFrm(QObject *pOwner, int nUser, bool bOneWindow)
{
    // Passes bOneWindow on to openRegister, which either finds the open window or creates one.
    return openRegister<TfrmTamFelvSz>(pOwner, nUser, bOneWindow, 0);
}

int ShowTamFelvDlg(QObject *pOwner, int nUser, QVariant &FelvetelID)
{
    // FelvetelID goes in as the key to start from and is passed again to PickModal, which reports
    // the choice in it. FormPtr holds the window for the length of this call.
    FormPtr<TfrmTamFelvSz> form(CreateExModal<TfrmTamFelvSz>(pOwner, nUser, QStringLiteral("FelvetelID"), FelvetelID));
    form->SetCanDelete(false);
    return form->PickModal(FelvetelID);
}
