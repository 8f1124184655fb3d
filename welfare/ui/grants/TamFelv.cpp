/*
 * Puts together the window of the grants list and runs its opening, refreshing and closing. The
 * constructor creates lists, pages, frames and helpers and connects them; FormCreate then opens
 * the lookups, attaches the frames to quMaster and reads the list; FormDestroy closes what was
 * opened. Much of the behaviour is passed on to helper objects built on the window: m_kapuzas is
 * told of page, edit and state changes, and m_muveletek creates actions and handles settings. The
 * date from ma() feeds both the list's parameters and the client's age.
 */
#include "welfare/ui/grants/TamFelv.h"

#include "welfare/ui/grants/TamFelvKapuzas.h"
#include "welfare/ui/grants/TamFelvLista.h"
#include "welfare/ui/grants/TamFelvMegszuntetesLap.h"
#include "welfare/ui/grants/TamFelvTamogatasLap.h"
#include "welfare/ui/grants/TamFelvValasztok.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/UserIds.h"
#include "common/ui/base/Wait.h"
#include "common/ui/lists/ListPane.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "welfare/model/applications/KerelemService.h"
#include "welfare/model/grants/TamFelvMezok.h"
#include "welfare/model/grants/TamFelvOsszegek.h"
#include "welfare/ui/catalogue/EllFields.h"
#include "welfare/ui/grants/AddonsFrame.h"
#include "welfare/ui/grants/EgyebTamFrame.h"
#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/ui/grants/FelulvizsgFrame.h"
#include "welfare/ui/grants/FrFrameSzunEtk.h"
#include "welfare/ui/grants/OsszBontasFrame.h"
#include "welfare/ui/grants/PenzugyFrame.h"
#include "welfare/ui/nationalregister/PTellFelvetel.h"
#include "platform/data/StatementTimeout.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_TamFelv.h"
#include "ui_TamFelvTamogatasLap.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <optional>

TfrmTamFelv::TfrmTamFelv(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmTamFelvAlap(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmTamFelv"));
    setWindowTitle(TamFelvGyvService::AlapFelirat());
    setMinimumSize(1000, 600);
    SetTag(TamFelvGyvService::TamFelvGyvJog);
    // The SQL texts depend on the database dialect, so it is fetched once and given to the
    // functions that supply them.
    const Dialect &d = Dialect::of(TDataModule1::adbOmniraName);
    felvetelLista(TamFelvGyvService::ListSql(d), TamFelvGyvService::ListaTimeout);

    // The lists the window opens (the school columns for the school-start transfer type).
    qUgyfel = OldalLista(this, "qUgyfel", TamFelvService::UgyfelListaSql(d, QStringLiteral(", U.KozoktIntTipus, U.OnkKozoktInt")));
    const TamFelvGyvService::OldalListaSql sql = TamFelvGyvService::OldalListak(d);
    qJogiSzemely = OldalLista(this, "qJogiSzemely", sql.jogiSzemely);
    qKerelem = OldalLista(this, "qKerelem", sql.kerelem);
    qMegszOka = OldalLista(this, "qMegszOka", sql.megszOka);
    qEllFormaAll = OldalLista(this, "qEllFormaAll", sql.ellFormaAll);
    // 1. The legal-status list of the program.
    QList<QPair<QVariant, QString>> jogallasok;
    for (const auto &[id, nev] : KerelemService::JogallasLista(programIdentity().ProgramType))
        jogallasok.append({id, nev});
    // A list with fixed contents, filled here from the pairs. That is why openLookups only moves
    // it to its first row and does not open it with the others.
    cdsJogallas = FixOldalLista(this, "cdsJogallas", FieldKind::Integer, jogallasok);

    // The fields of the master take these lists as their sources, so the lists have to exist by
    // now. They are opened only in openLookups.
    TamFelvMezok::Gyv(*quMaster,
                      {.jogcimok = qJogcimAll,
                       .formak = qEllFormaAll,
                       .ugyfelek = qUgyfel,
                       .kerelmek = qKerelem,
                       .jogiSzemelyek = qJogiSzemely});

    // This object is local and only hands out pointers; the widgets themselves belong to
    // pageMaster. Whatever later code needs has to be copied into a member here.
    Ui::TfrmTamFelv ui;
    ui.setupUi(pageMaster);
    kozosVezerlok();
    tsTamogatas = m_tamogatasLap = ui.tsTamogatas;
    tsEgyebEllatas = ui.tsEgyebEllatas;
    tsSzunEtk = ui.tsSzunEtk;
    const Ui::TamFelvTamogatasLap &t = m_tamogatasLap->ui();
    lbEletkor = t.lbEletkor;
    luKepviselo = t.luKepviselo;
    btnKepviselo = t.btnKepviselo;
    btnJogiKepv = t.btnJogiKepv;
    m_megszLap = ui.tsMegszuntetes;
    btnMegszOka = m_megszLap->btnMegszOka;
    btnKovFelulVizsg = ui.btnKovFelulVizsg;

    // The frames of the pages.
    frEllFields = lapFrame<TframeEllFields>(t.plEllFields);
    frEloiras = lapFrame<TframeEloiras>(tsEloiras);
    // The prescription page works with the qJogcim dataset of frEllFields, so that frame must be
    // created first.
    frEloiras->JogcimDataSet = frEllFields->qJogcim;
    AddFrame(tsEloiras, frEloiras);
    frPenzugy = lapFrame<TframePenzugy>(tsPenzugy);
    AddFrame(tsPenzugy, frPenzugy);
    frOsszBontas = lapFrame<TframeOsszBontas>(tsBontas);
    frOsszBontas->SetListak(qUgyfel, qJogiSzemely, qUtalasTipus);
    AddFrame(tsBontas, frOsszBontas);
    frFelulvizsg = lapFrame<TframeFelulvizsg1>(tsFelulvizsgalat);
    frFelulvizsg->SetDolgozok(qUgyintezo);
    AddFrame(tsFelulvizsgalat, frFelulvizsg);
    // Not registered through AddFrame like its neighbours: FormCreate opens this frame with a call
    // of its own, and FormDestroy closes it by name. A frame added in this way needs both calls.
    frEgyebTam = lapFrame<TframeEgyebTam>(tsEgyebEllatas);
    frAddons = lapFrame<TframeAddons>(tsKiegAdatok);
    AddFrame(tsKiegAdatok, frAddons);
    frSzunEtk = lapFrame<TfrFrameSzunEtk>(tsSzunEtk);

    // The helpers receive the window itself, so they are created after its widgets and frames. The
    // connections and createActions below already call them; moving those up would reach null
    // pointers.
    m_kapuzas = std::make_unique<TamFelvKapuzas>(*this);
    m_lista = std::make_unique<TamFelvLista>(*this);
    m_muveletek = std::make_unique<TamFelvMuveletek>(*this);
    m_valasztok = std::make_unique<TamFelvValasztok>(*this);
    kozosKotesek();
    // The representative: a client or a legal person; the user's own choice of it.
    m_tamogatasLap->bind(dsMaster, qUgyfel, qJogiSzemely);
    // Qt emits activated only for a choice made by the user, not when code changes the index.
    // DirektKepviselo is therefore not set when the box merely follows the current record.
    connect(luKepviselo, &QComboBox::activated, this, [this] {
        if (szerkeszt())
            DirektKepviselo = true;
    });
    // The client list read again (another window changed a client): the age follows it.
    connect(qUgyfel, &Dataset::reset, this, [this] {
        // The age needs both the client list and the current grant, so a reset arriving while
        // either is closed is ignored.
        if (qUgyfel->isActive() && quMaster->isActive())
            m_tamogatasLap->eletkor(ma());
    });
    // Comes after the frames and m_muveletek, because it hangs handlers on the datasets of the
    // prescription and review frames and a button of the finance frame.
    createActions();
    m_valasztok->letrehozas();
    ptellLetrehozas(PTellFelv::Modul::Gyv);

    // Rows by state: navy, struck out for an inactive client; terminated red; one-off black on
    // light grey.
    dbgMaster->setItemDelegate(
        new SorSzinRacsDelegate(dbgMaster, this, [this](const SorSzinRacsDelegate::Mezo &m, QStyleOptionViewItem &opt) {
            // Outside browsing no row is coloured by its state.
            if (quMaster->state() != DatasetState::Browse)
                return RacsSorSzin{};
            RacsSorSzin szin{QColor(0, 0, 128), QColor()};
            // Only a stated false strikes the row out; an empty value does not count as inactive.
            if (!m("VAktiv").isNull() && !m("VAktiv").toBool())
                opt.font.setStrikeOut(true);
            if (m("Megszunt").toBool())
                szin.szoveg = QColor(Qt::red);
            // Tested last and replaces both colours, so a terminated one-off grant is black on
            // grey, not red. The strike-out is part of the font and survives.
            if (m("Folyositas").toString() == QLatin1String("E"))
                szin = {QColor(Qt::black), QColor(0xDD, 0xDD, 0xDD)};
            return szin;
        }));
    // Connected only now, so page changes during the building of the window do not reach
    // m_kapuzas.
    connect(pageMaster, &QTabWidget::currentChanged, this, [this] { m_kapuzas->lapValtas(); });
    connect(quMaster, &Dataset::fieldChanged, this, [this](Field *f) { mezoValtozas(f); });
    quMaster->afterEdit = [this](Dataset &) { m_kapuzas->szerkesztesKezdete(); };
}

// Defined here, where the helper classes are complete types; the owning pointers to them could not
// be destroyed from a place that knows only their names.
TfrmTamFelv::~TfrmTamFelv() = default;

void TfrmTamFelv::createActions()
{
    m_muveletek->letrehozas();
    aOsszegFelvitel = ActionList1->addAction(QStringLiteral("aOsszegFelvitel"), QStringLiteral("Összeg felvitel"));
    addAction(aOsszegFelvitel);
    connect(aOsszegFelvitel, &QAction::triggered, this, [this] { osszegFelvitel(); });
    frPenzugy->btnOsszegFelvitel->setAction(aOsszegFelvitel);
    connect(btnMegszuntetes, &QPushButton::clicked, this, [this] { megszuntetes(); });
    connect(btnVisszavonas, &QPushButton::clicked, this, [this] {
        // If the withdrawal does not take place, nothing changes here. After a successful one the
        // two identifiers can be typed again and the buttons follow the new state.
        if (!m_megszLap->visszavonas())
            return;
        eEllatasAzon->setReadOnly(false);
        eMegallapitAzon->setReadOnly(false);
        m_megszLap->gombokFrissitese();
    });
    connect(btnKovFelulVizsg, &QPushButton::clicked, this, [this] { kovFelulvizsgalat(); });
    // A posted prescription's month becomes a payment item.
    Dataset *eloiras = frEloiras->tbFrTable;
    // The frame may already have a handler of its own. It is captured and called first, so the
    // window adds to its work instead of replacing it; the review handlers below are chained in
    // the same way.
    eloiras->afterPost = [this, elozo = eloiras->afterPost](Dataset &ds) {
        if (elozo)
            elozo(ds);
        // Rows posted while the grant itself is not being edited must not produce payment items.
        if (!szerkeszt())
            return;
        TamFelvOsszegek::Havi h;
        const QDate honap = frEloiras->EloirasDatuma();
        // The order of the tests counts: the amount is calculated only for a valid month that Jar
        // accepts between start and end of payment, and h is used only if the calculation
        // succeeded. The last test lets an amount of zero through and stops a negative one.
        if (honap.isValid()
            && TamFelvOsszegek::Jar(honap, mezo("FolyositasDatum").toDate(), mezo("MegszunesDatuma").toDate())
            && frEloiras->OsszegSzamolas(honap, h.osszeg, h.penznem, h.kieg, h.kiegOsszeg) && !(h.osszeg < Currency()))
            frPenzugy->AddRow(honap, h.osszeg, h.penznem, h.kieg, h.kiegOsszeg);
    };
    // Review rows: the last performer on a new row; a posted row's performer and currency remembered.
    Dataset *felulvizsg = frFelulvizsg->tbFrTable;
    felulvizsg->onNewRecord = [this, elozo = felulvizsg->onNewRecord](Dataset &ds) {
        if (elozo)
            elozo(ds);
        // The last argument gives the direction: true puts the remembered value into the new row,
        // false, as after posting below, stores the row's value.
        SerializeField(ds.fieldByName(QStringLiteral("VegezteDolgozoID")), QVariant(), true);
    };
    felulvizsg->afterPost = [this, elozo = felulvizsg->afterPost](Dataset &ds) {
        if (elozo)
            elozo(ds);
        // findField gives null for a column the dataset does not have; such a column is skipped.
        for (const char *nev : {"VegezteDolgozoID", "PenznemID"})
            if (Field *f = ds.findField(QString::fromLatin1(nev)))
                SerializeField(f, QVariant(), false);
    };
}

// ---------------------------------------------------------------------------
// Opening and closing

void TfrmTamFelv::FormCreate(QObject *Sender)
{
    // 2. The income handle; the copy and default-currency state.
    ujJovHandle();
    CsoportosTamogatottak = false;
    KerelemIDChangeDisabled = false;
    m_vPenznemTmp = QVariant();
    // 3. The status window until the list is open.
    ShowWaitFrm(this, QStringLiteral("\"%1\" indítása...").arg(windowTitle()));
    // Held in an optional so that the waiting state can be ended by reset() before the function is
    // over. If an exception leaves the function earlier, the destructor ends it.
    std::optional<WaitingScope> varakozas(std::in_place);
    // 4. The logged-in staff member on the main window.
    bejelentkezettBeallitasa();
    // 5. The base, the row limit, the register boxes, the first page, the sort.
    TfrmBaseZimra::FormCreate(Sender);
    SetCanSelectTopN(true);
    SetTopNumber(TamFelvGyvService::ListaSorok);
    m_kapuzas->azonositok(false);
    pageMaster->setCurrentWidget(tsTamogatas);
    SetCanInsert(true);
    SetCanModify(true);
    SetCanDelete(true);
    SetMasterSort(2);
    SetColumnsAutoSort(true);
    // 6. The lists.
    openLookups();
    // 7. The frames, each with the user and the list as master.
    frEllFields->Open(UserID(), quMaster);
    penzugyBeallitasok(false);
    frEgyebTam->Open(UserID());
    frameekMegnyitasa();
    frSzunEtk->Init(this, UserID(), false, true, QStringLiteral("Ev;EtkIdoszakID"),
                    QStringLiteral("Szünidei étkeztetés"), QStringLiteral("EllSzunEtk"), quMaster);
    // 8. The list.
    setWindowTitle(TamFelvGyvService::Felirat(aAktivEllatas->isChecked()));
    m_ptell->Open(quMaster, UserID());
    // Read only after the lookups are open and the frames are attached, so that the first current
    // row finds them ready to follow it.
    RefreshMaster();
    // The list is there, so the waiting state ends before the remaining page settings.
    varakozas.reset();
    // 9.-10. The pages and the service user's entry.
    pageMaster->setCurrentWidget(tsKiegAdatok);
    lapLathato(tsEgyebEllatas, aEgyebEllatas->isChecked());
    mSpecialis->setVisible(UserID() == ServiceUserID);
    // 13. The filter shift: the first five columns and a margin.
    GridTabMove = 5;
    // Added to the margin of 5: with five columns of 60 the shift is 305. A grid without a model,
    // or with fewer columns, adds only what it has.
    for (int c = 0; c < 5 && dbgMaster->model() && c < dbgMaster->model()->columnCount(); ++c)
        GridTabMove += dbgMaster->columnWidth(c);
}

void TfrmTamFelv::openLookups()
{
    TryDatabase([&] {
        kozosParameterek(TamFelvGyvService::TamFelvGyvModul);
        // Set before the loop, since a query takes its parameters when it is opened.
        qMegszOka->setParam(QStringLiteral("ALLOK"), 1);
        for (Dataset *list : {qIntezkedes, qUgyfel, qJogiSzemely, qKerelem, qPenznem, qUgyintezo, qMegszOka,
                              qUtalasTipus, qJogcimAll, qEllFormaAll})
            list->open();
        cdsJogallas->first();
    });
}

void TfrmTamFelv::FormDestroy(QObject *Sender)
{
    TfrmTamFelvAlap::FormDestroy(Sender);
    // The same ten lists that openLookups opens; a list added there belongs here too.
    for (Dataset *list : {qIntezkedes, qUgyfel, qJogiSzemely, qKerelem, qPenznem, qUgyintezo, qMegszOka, qUtalasTipus,
                          qJogcimAll, qEllFormaAll})
        list->close();
    // The frames are closed only if they were opened. The flag is cleared afterwards, so a second
    // call does not close them again.
    if (m_frameNyitva) {
        for (TamFelvFrame *f : m_frameSorrend)
            f->Close();
        frEgyebTam->Close();
    }
    m_frameNyitva = false;
}

// One function for both directions: bRead chooses between loading and saving and is passed on
// unchanged, so the window's settings and those of the actions stay in step.
void TfrmTamFelv::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseZimra::SerializeRegIniFile(riName, bRead);
    m_muveletek->beallitasok(riName, bRead);
}

// ---------------------------------------------------------------------------
// The list

QDate TfrmTamFelv::ma() const
{
    // Ma is an optional hook that supplies the day. When set, the age and the list's time limits
    // are calculated for that day instead of the system date.
    return Ma ? Ma() : QDate::currentDate();
}

void TfrmTamFelv::RefreshMaster()
{
    // A frozen list is read again when it thaws.
    if (m_fagyasztas > 0)
        return;
    // Copied at each refresh, so a changed limit takes effect with the next reading of the list.
    m_szurok.rendszeresNapig = AktivMutatRendszeres;
    m_szurok.egyszeriNapig = AktivMutatEgyszeri;
    for (const auto &[nev, ertek] : ListaParameterek(quMaster->dialect(), m_szurok, ma()))
        quMaster->setParam(nev, ertek);
    // Lives until the function returns and so covers the reading done by the base class. A
    // CommandTimeout of 30 is passed on as 30000.
    StatementTimeoutScope limit(quMaster->database(), CommandTimeout() * 1000);
    TfrmBaseZimra::RefreshMaster();
}

void TfrmTamFelv::quMasterStateChange(Dataset &DataSet)
{
    // The base class handles the change first; m_kapuzas then adjusts the window to the new state.
    TfrmBaseZimra::quMasterStateChange(DataSet);
    m_kapuzas->allapot(DataSet);
}

// ---------------------------------------------------------------------------

TfrmTamFelv *ShowTamogatasFelvFrm(QObject *pOwner, int nUser, bool bOneWindow)
{
    return openRegister<TfrmTamFelv>(pOwner, nUser, bOneWindow, 0);
}
