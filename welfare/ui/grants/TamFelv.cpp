#include "welfare/ui/grants/TamFelv.h"

#include "welfare/ui/grants/MegszuntetesLap.h"
#include "welfare/ui/grants/TamFelvTamogatasLap.h"

#include "common/ui/administration/Dolgozo.h"
#include "common/ui/administration/MainBase.h"
#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/UserIds.h"
#include "common/ui/base/Wait.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "common/ui/lists/ListPane.h"
#include "common/ui/clients/KepviseltekUgyfel.h"
#include "common/ui/clients/Ugyfel.h"
#include "welfare/ui/meanstest/Egyuttlakok.h"
#include "welfare/ui/catalogue/EllFields.h"
#include "welfare/ui/grants/FrFrameSzunEtk.h"
#include "welfare/ui/catalogue/Intezkedes.h"
#include "welfare/ui/applications/Kerelem.h"
#include "welfare/model/applications/KerelemService.h"
#include "welfare/ui/catalogue/MegszuntetesOka.h"
#include "welfare/ui/nationalregister/PTellFelvetel.h"
#include "welfare/ui/grants/AddonsFrame.h"
#include "welfare/ui/grants/EgyebTamFrame.h"
#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/model/grants/TamFelvMezok.h"
#include "welfare/ui/grants/FelulvizsgFrame.h"
#include "welfare/ui/grants/OsszBontasFrame.h"
#include "welfare/ui/grants/PenzugyFrame.h"
#include "welfare/model/grants/TamFelvGyvSzabalyService.h"
#include "welfare/model/grants/TamFelvGyvSzabalyok.h"
#include "welfare/model/grants/TamFelvMentesService.h"
#include "welfare/ui/grants/TamFelvNyomtatas.h"
#include "welfare/model/grants/TamFelvOsszegek.h"
#include "welfare/model/grants/TamFelvTorles.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "platform/core/MessageBox.h"
#include "platform/data/StatementTimeout.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/ActionList.h"
#include "ui_TamFelv.h"
#include "ui_TamFelvTamogatasLap.h"

#include <QActionGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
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
    const Dialect &d = Dialect::of(TDataModule1::adbOmniraName);
    felvetelLista(TamFelvGyvService::ListSql(d), TamFelvGyvService::ListaTimeout);

    // The lists the window opens (the school columns for the school-start transfer type).
    qUgyfel = OldalLista(this, "qUgyfel", ugyfelListaSql(d, QStringLiteral(", U.KozoktIntTipus, U.OnkKozoktInt")));
    const TamFelvGyvService::OldalListaSql sql = TamFelvGyvService::OldalListak(d);
    qJogiSzemely = OldalLista(this, "qJogiSzemely", sql.jogiSzemely);
    qKerelem = OldalLista(this, "qKerelem", sql.kerelem);
    qMegszOka = OldalLista(this, "qMegszOka", sql.megszOka);
    qEllFormaAll = OldalLista(this, "qEllFormaAll", sql.ellFormaAll);
    // 1. The legal-status list of the program.
    QList<QPair<QVariant, QString>> jogallasok;
    for (const auto &[id, nev] : KerelemService::JogallasLista(programIdentity().ProgramType))
        jogallasok.append({id, nev});
    cdsJogallas = FixOldalLista(this, "cdsJogallas", FieldKind::Integer, jogallasok);

    TamFelvMezok::Gyv(*quMaster, {.jogcimok = qJogcimAll, .formak = qEllFormaAll, .ugyfelek = qUgyfel,
                                     .kerelmek = qKerelem, .jogiSzemelyek = qJogiSzemely});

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
    btnMegszOka = megszuntetesLap->btnMegszOka;
    btnKovFelulVizsg = ui.btnKovFelulVizsg;

    // The frames of the pages.
    frEllFields = lapFrame<TframeEllFields>(t.plEllFields);
    frEloiras = lapFrame<TframeEloiras>(tsEloiras);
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
    frEgyebTam = lapFrame<TframeEgyebTam>(tsEgyebEllatas);
    frAddons = lapFrame<TframeAddons>(tsKiegAdatok);
    AddFrame(tsKiegAdatok, frAddons);
    frSzunEtk = lapFrame<TfrFrameSzunEtk>(tsSzunEtk);

    bindControls();
    createActions();
    createPickers();
    ptellLetrehozas(PTellFelv::Modul::Gyv);

    // Rows by state: navy, struck out for an inactive client; terminated red; one-off black on
    // light grey.
    dbgMaster->setItemDelegate(new SorSzinRacsDelegate(
        dbgMaster, this, [this](const SorSzinRacsDelegate::Mezo &m, QStyleOptionViewItem &opt) {
            if (quMaster->state() != DatasetState::Browse)
                return RacsSorSzin{};
            RacsSorSzin szin{QColor(0, 0, 128), QColor()};
            if (!m("VAktiv").isNull() && !m("VAktiv").toBool())
                opt.font.setStrikeOut(true);
            if (m("Megszunt").toBool())
                szin.szoveg = QColor(Qt::red);
            if (m("Folyositas").toString() == QLatin1String("E"))
                szin = {QColor(Qt::black), QColor(0xDD, 0xDD, 0xDD)};
            return szin;
        }));
    connect(pageMaster, &QTabWidget::currentChanged, this, [this] { lapValtas(); });
    connect(quMaster, &Dataset::fieldChanged, this, [this](Field *f) { mezoValtozas(f); });
    quMaster->afterEdit = [this](Dataset &) {
        if (TamFelvFrame::Megtartva(quMaster))
            return;
        // After editing starts: a new token, the add-on fields, the register boxes.
        jovment_1 = false;
        ujJovHandle();
        frAddons->Scroll();
        RefreshBtnState();
        eMegallapitAzon->setEnabled(true);
        eEllatasAzon->setEnabled(true);
        eMegszAzon->setEnabled(true);
        sbKerelemKapcs->setVisible(true);
        const bool zart = rendszeresJogcim() && !ures("MegszUgyiratszam");
        eEllatasAzon->setReadOnly(zart);
        eMegallapitAzon->setReadOnly(zart);
    };
}

TfrmTamFelv::~TfrmTamFelv() = default;

void TfrmTamFelv::bindControls()
{
    kozosKotesek();
    // The representative: a client or a legal person.
    m_tamogatasLap->bind(dsMaster, qUgyfel, qJogiSzemely);
    // The user's own choice of the representative.
    connect(luKepviselo, &QComboBox::activated, this, [this] {
        if (szerkeszt())
            DirektKepviselo = true;
    });
    // The client list read again (another window changed a client): the age follows it.
    connect(qUgyfel, &Dataset::reset, this, [this] {
        if (qUgyfel->isActive() && quMaster->isActive())
            eletkor();
    });
}

void TfrmTamFelv::createActions()
{
    const auto akcio = [this](const char *name, const char *caption, const QKeySequence &key = {}) {
        QAction *a = ActionList1->addAction(QString::fromLatin1(name), QString::fromUtf8(caption), key);
        addAction(a);
        return a;
    };
    aAktivEllatas = akcio("aAktivEllatas", "Aktív ellátások");
    aAktivEllatas->setCheckable(true);
    aAktivEllatas->setChecked(true);
    connect(aAktivEllatas, &QAction::triggered, this, [this] { AktivEllatasokValtas(); });
    agFolyositas = new QActionGroup(this);
    const auto mod = [&](const char *name, const char *caption, const char *hint,
                         TamFelvGyvService::ListaSzurok::Mod m) {
        QAction *a = akcio(name, caption);
        a->setCheckable(true);
        a->setChecked(m == TamFelvGyvService::ListaSzurok::Mind);
        a->setToolTip(QString::fromUtf8(hint));
        agFolyositas->addAction(a);
        connect(a, &QAction::triggered, this, [this, m] { SetFolyositas(m); });
        return a;
    };
    aFMind = mod("aFMind", "Mind", "A folyósítástól függetlenül jelenítse meg az ellátásokat",
                 TamFelvGyvService::ListaSzurok::Mind);
    aFRendszeres = mod("aFRendszeres", "Rendszeres", "A rendszeres ellátások megjelenítése",
                       TamFelvGyvService::ListaSzurok::Rendszeres);
    aFEgyszeri = mod("aFEgyszeri", "Egyszeri", "Az egyszeri ellátások megjelenítése",
                     TamFelvGyvService::ListaSzurok::Egyszeri);
    aEgyebEllatas = akcio("aEgyebEllatas", "Egyéb ellátás");
    aEgyebEllatas->setCheckable(true);
    connect(aEgyebEllatas, &QAction::toggled, this, [this](bool on) {
        m_egyebEllatas = on;
        lapLathato(tsEgyebEllatas, on);
    });
    aAktInsert = akcio("aAktInsert", "Új a kiválasztott alapján", QKeySequence(Qt::Key_F9));
    connect(aAktInsert, &QAction::triggered, this, [this] { ujKivalasztottAlapjan(); });
    aKepviseltekTamogatas = akcio("mogatsfelviteleatbbikpviseltnek1", "Támogatás felvitele a többi képviseltnek");
    connect(aKepviseltekTamogatas, &QAction::triggered, this, [this] { kepviselteknekFelvitel(); });
    ActKepviselougyfel = akcio("ActKepviselougyfel", "Hátrányos helyzet a többi képviseltnek");
    ActKepviselougyfel->setToolTip(QStringLiteral("Hátrányos helyzet megállapítása a többi képviseltnek"));
    connect(ActKepviselougyfel, &QAction::triggered, this, [this] { KepviseltekUgyfel(); });
    actListaNyomtat = akcio("actListaNyomtat", "Lista nyomtatáskép...");
    connect(actListaNyomtat, &QAction::triggered, this, [this] { ListaNyomtatas(); });
    aTorzslap = akcio("aTorzslap", "Nyilvántartó lap...");
    connect(aTorzslap, &QAction::triggered, this, [this] { NyilvantartoLap(); });
    aIratminta = akcio("aIratminta", "Határozat nyomtatás...");
    aIratminta->setToolTip(QStringLiteral("Iratminta kiválasztása"));
    connect(aIratminta, &QAction::triggered, this, [this] { HatarozatNyomtatas(); });
    mSpecialis = akcio("mSpecialis", "Speciális adatok");
    connect(mSpecialis, &QAction::triggered, this, [this] { SpecialisAdatok(); });
    aOsszegFelvitel = akcio("aOsszegFelvitel", "Összeg felvitel");
    connect(aOsszegFelvitel, &QAction::triggered, this, [this] { OsszegFelvitel(); });
    frPenzugy->btnOsszegFelvitel->setAction(aOsszegFelvitel);
    if (popupMaster) {
        popupMaster->addSeparator();
        popupMaster->addAction(aAktivEllatas);
        QMenu *folyositasMenu = popupMaster->addMenu(QStringLiteral("Folyósítás"));
        folyositasMenu->setObjectName(QStringLiteral("mFolyositas"));
        for (QAction *a : {aFMind, aFRendszeres, aFEgyszeri})
            folyositasMenu->addAction(a);
        popupMaster->addAction(aEgyebEllatas);
        popupMaster->addSeparator();
        for (QAction *a : {aAktInsert, aKepviseltekTamogatas, ActKepviselougyfel, actListaNyomtat, aTorzslap,
                           aIratminta, mSpecialis})
            popupMaster->addAction(a);
    }
    btnIratminta = new QPushButton(QStringLiteral("&Határozat nyomtatás"), this);
    btnIratminta->setObjectName(QStringLiteral("btnIratminta"));
    btnIratminta->setToolTip(aIratminta->toolTip());
    connect(btnIratminta, &QPushButton::clicked, aIratminta, &QAction::trigger);
    connect(aIratminta, &QAction::changed, this, [this] { btnIratminta->setEnabled(aIratminta->isEnabled()); });
    // Docked to the left of the bottom bar.
    if (auto *also = plMasterBottom ? qobject_cast<QBoxLayout *>(plMasterBottom->layout()) : nullptr)
        also->insertWidget(0, btnIratminta);

    // The filter shift buttons.
    szukitoGombok(sbPanelPlussz, "sbPanelPlussz", sbPanelMinus, "sbPanelMinus", [this] { return GridTabMove; });

    connect(btnMegszuntetes, &QPushButton::clicked, this, [this] { Megszuntetes(); });
    connect(btnVisszavonas, &QPushButton::clicked, this, [this] { Visszavonas(); });
    connect(btnKovFelulVizsg, &QPushButton::clicked, this, [this] { KovFelulVizsgalat(); });
    // A posted prescription's month becomes a payment item.
    Dataset *eloiras = frEloiras->tbFrTable;
    eloiras->afterPost = [this, elozo = eloiras->afterPost](Dataset &ds) {
        if (elozo)
            elozo(ds);
        if (!szerkeszt())
            return;
        TamFelvOsszegek::Havi h;
        const QDate honap = frEloiras->EloirasDatuma();
        if (honap.isValid() && TamFelvOsszegek::Jar(honap, mezo("FolyositasDatum").toDate(), mezo("MegszunesDatuma").toDate())
            && frEloiras->OsszegSzamolas(honap, h.osszeg, h.penznem, h.kieg, h.kiegOsszeg) && !(h.osszeg < Currency()))
            frPenzugy->AddRow(honap, h.osszeg, h.penznem, h.kieg, h.kiegOsszeg);
    };
    // Review rows: the last performer on a new row; a posted row's performer and currency remembered.
    Dataset *felulvizsg = frFelulvizsg->tbFrTable;
    felulvizsg->onNewRecord = [this, elozo = felulvizsg->onNewRecord](Dataset &ds) {
        if (elozo)
            elozo(ds);
        SerializeField(ds.fieldByName(QStringLiteral("VegezteDolgozoID")), QVariant(), true);
    };
    felulvizsg->afterPost = [this, elozo = felulvizsg->afterPost](Dataset &ds) {
        if (elozo)
            elozo(ds);
        for (const char *nev : {"VegezteDolgozoID", "PenznemID"})
            if (Field *f = ds.findField(QString::fromLatin1(nev)))
                SerializeField(f, QVariant(), false);
    };
}

void TfrmTamFelv::valaszto(const char *mezoNev, Dataset *lista, const std::function<int(QVariant &, bool &)> &dialog,
                           bool beirhato)
{
    QVariant ertek = mezo(mezoNev);
    bool frissit = true;
    const int eredmeny = dialog(ertek, frissit);
    try {
        if (eredmeny == IDOK && szerkeszt() && beirhato)
            beir(mezoNev, ertek);
        if (lista && frissit)
            lista->refresh();
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmTamFelv::createPickers()
{
    const auto akcio = [this](QAction *&a, const char *name, const char *hint, QToolButton *gomb,
                              std::function<void()> fut) {
        a = ActionList1->addAction(QString::fromLatin1(name), QStringLiteral("..."));
        if (hint)
            a->setToolTip(QString::fromUtf8(hint));
        addAction(a);
        connect(a, &QAction::triggered, this, fut);
        if (gomb)
            gomb->setDefaultAction(a);
    };
    // The client register: its list reopens only when a client was saved or deleted in it.
    const auto ugyfelDlg = [this](QVariant &v, bool &frissit) {
        bool valtozott = false;
        const int r = ShowUgyfelDlg(this, UserID(), QStringLiteral("UgyfelID"), v, valtozott, 0, 0, true);
        frissit = valtozott;
        return r;
    };
    akcio(aUgyfel, "aUgyfel", nullptr, btnUgyfel, [this] { ugyfelValaszto(); });
    akcio(aKepviselo, "aKepviselo", nullptr, btnKepviselo, [this, ugyfelDlg] {
        m_kepviseloBeallitas = true;
        valaszto("KepviseloID", qUgyfel, ugyfelDlg, !mezo("Megszunt").toBool());
        m_kepviseloBeallitas = false;
    });
    akcio(aFelvSzemely, "aFelvSzemely", nullptr, btnPFelvUgyfel,
          [this, ugyfelDlg] { valaszto("PFelvUgyfelID", qUgyfel, ugyfelDlg); });
    akcio(aKerelem, "aKerelem", nullptr, btnKerelem, [this] {
        QVariant kerelem = mezo("KerelemID");
        bool valtozott = false;
        const int r = ShowKerelemDlg(this, UserID(), kerelem, valtozott);
        try {
            if (r == IDOK) {
                if (quMaster->state() == DatasetState::Insert)
                    beir("KerelemID", kerelem);
                m_ptell->loadMegallAzon();
            }
            qKerelem->refresh();
            qUgyfel->refresh();
        } catch (const DatasetError &e) {
            HandleDatabaseErrors(e.code(), e.message());
        }
    });
    akcio(aUgyintezo, "aUgyintezo", "Az ügyet intéző dolgozó", btnUgyintezo, [this] {
        valaszto("UgyintezoID", qUgyintezo, [this](QVariant &v, bool &) { return ShowDolgozoDlg(this, UserID(), 1, v); });
    });
    akcio(aMegszOka, "aMegszOka", nullptr, btnMegszOka, [this] {
        valaszto("MegszOkaID", qMegszOka,
                 [this](QVariant &v, bool &) { return ShowMegszuntetesOkaDlg(this, UserID(), ellForma(), v); });
        megszJovLathato();
    });
    const auto jogiDlg = [this](QVariant &v, bool &) { return ShowJogiSzemelyekDlg(this, UserID(), v); };
    akcio(aJogiKepv, "aJogiKepv", nullptr, btnJogiKepv, [this, jogiDlg] {
        valaszto("JogiKepviseloID", qJogiSzemely, jogiDlg, !mezo("Megszunt").toBool());
    });
    akcio(aFelvJogiSzem, "aFelvJogiSzem", nullptr, btnPFelvJogiSzemely,
          [this, jogiDlg] { valaszto("PFelvJogiSzemelyID", qJogiSzemely, jogiDlg); });
    akcio(aIntezkedes, "aIntezkedes", nullptr, btnEgyebIntezkedes, [this] {
        valaszto("EgyebIntezkedesID", qIntezkedes,
                 [this](QVariant &v, bool &) { return ShowIntezkedesDlg(this, UserID(), v); });
    });
    akcio(aEgyfoJov, "aEgyfoJov", nullptr, btnFelvEgyFoJov, [this] { egyFoJovedelem(1); });
    akcio(aMegszEgyfoJov, "aMegszEgyfoJov", nullptr, btnMegszEgyFoJov, [this] { egyFoJovedelem(2); });
    connect(frFelulvizsg->btnEgyFoJov, &QToolButton::clicked, this, [this] { FelulvizsgalatJovedelem(); });
    // The split frame's target pickers reopen the lists after the frame's own handling.
    for (QToolButton *b : {frOsszBontas->btnCelUgyfel, frOsszBontas->btnCelJogiSzemely})
        connect(b, &QToolButton::clicked, this, [this] {
            try {
                qUgyfel->refresh();
                qJogiSzemely->refresh();
            } catch (const DatasetError &e) {
                HandleDatabaseErrors(e.code(), e.message());
            }
        });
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
    std::optional<WaitingScope> varakozas(std::in_place);
    // 4. The logged-in staff member on the main window.
    bejelentkezettBeallitasa();
    // 5. The base, the row limit, the register boxes, the first page, the sort.
    TfrmBaseZimra::FormCreate(Sender);
    SetCanSelectTopN(true);
    SetTopNumber(TamFelvGyvService::ListaSorok);
    for (QLineEdit *e : {eEllatasAzon, eMegallapitAzon, eMegszAzon})
        e->setEnabled(false);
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
    RefreshMaster();
    varakozas.reset();
    // 9.-10. The pages and the service user's entry.
    pageMaster->setCurrentWidget(tsKiegAdatok);
    lapLathato(tsEgyebEllatas, aEgyebEllatas->isChecked());
    mSpecialis->setVisible(UserID() == ServiceUserID);
    // 13. The filter shift: the first five columns and a margin.
    GridTabMove = 5;
    for (int c = 0; c < 5 && dbgMaster->model() && c < dbgMaster->model()->columnCount(); ++c)
        GridTabMove += dbgMaster->columnWidth(c);
}

void TfrmTamFelv::openLookups()
{
    try {
        kozosParameterek(TamFelvGyvService::TamFelvGyvModul);
        qMegszOka->setParam(QStringLiteral("ALLOK"), 1);
        for (Dataset *list : {qIntezkedes, qUgyfel, qJogiSzemely, qKerelem, qPenznem, qUgyintezo, qMegszOka,
                              qUtalasTipus, qJogcimAll, qEllFormaAll})
            list->open();
        cdsJogallas->first();
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmTamFelv::FormDestroy(QObject *Sender)
{
    TfrmTamFelvAlap::FormDestroy(Sender);
    for (Dataset *list : {qIntezkedes, qUgyfel, qJogiSzemely, qKerelem, qPenznem, qUgyintezo, qMegszOka,
                          qUtalasTipus, qJogcimAll, qEllFormaAll})
        list->close();
    if (m_frameNyitva) {
        for (TamFelvFrame *f : m_frameSorrend)
            f->Close();
        frEgyebTam->Close();
    }
    m_frameNyitva = false;
}

void TfrmTamFelv::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseZimra::SerializeRegIniFile(riName, bRead);
    const QString section = GetRegSectionName() + QStringLiteral("/Settings");
    const QString sajat = GetRegSectionName();
    if (bRead) {
        aAktivEllatas->setChecked(riName.readBool(section, aAktivEllatas->text(), true));
        AktivMutatRendszeres = riName.readInteger(section, QStringLiteral("AktivRendszeresNapig"),
                                                  TamFelvGyvService::AktivNapokAlap);
        AktivMutatEgyszeri = riName.readInteger(section, QStringLiteral("AktivEgyszeriNapig"),
                                                TamFelvGyvService::AktivNapokAlap);
        CsakUjKerelem = riName.readBool(section, QStringLiteral("Chb_kerelem"), false);
        aEgyebEllatas->setChecked(riName.readBool(sajat, aEgyebEllatas->text(), false));
        m_szurok.aktivEllatasok = aAktivEllatas->isChecked();
        m_szurok.rendszeresNapig = AktivMutatRendszeres;
        m_szurok.egyszeriNapig = AktivMutatEgyszeri;
    } else {
        riName.writeBool(section, aAktivEllatas->text(), aAktivEllatas->isChecked());
        riName.writeBool(sajat, aEgyebEllatas->text(), aEgyebEllatas->isChecked());
    }
}

// ---------------------------------------------------------------------------
// The list

QDate TfrmTamFelv::ma() const
{
    return Ma ? Ma() : QDate::currentDate();
}

void TfrmTamFelv::RefreshMaster()
{
    // A frozen list is read again when it thaws.
    if (m_fagyasztas > 0)
        return;
    m_szurok.rendszeresNapig = AktivMutatRendszeres;
    m_szurok.egyszeriNapig = AktivMutatEgyszeri;
    for (const auto &[nev, ertek] : ListaParameterek(quMaster->dialect(), m_szurok, ma()))
        quMaster->setParam(nev, ertek);
    StatementTimeoutScope limit(quMaster->database(), CommandTimeout() * 1000);
    TfrmBaseZimra::RefreshMaster();
}

TfrmTamFelv::ListaFagyasztas::ListaFagyasztas(TfrmTamFelv &w)
    : m_w(w)
{
    Dataset *q = w.quMaster;
    if (q->isActive() && !q->isEmpty()) {
        m_felvetel = w.mezo("FelvetelID");
        m_sor = q->recNo();
    }
    q->disableControls();
    if (w.timMaster) {
        w.timMaster->stop();
        m_idozitoBlokkolt = w.timMaster->blockSignals(true);
    }
    ++w.m_fagyasztas;
}

TfrmTamFelv::ListaFagyasztas::~ListaFagyasztas()
{
    Dataset *q = m_w.quMaster;
    try {
        if (m_sor >= 0 && q->isActive() && q->recNo() != m_sor)
            q->moveTo(m_sor);
    } catch (const DatasetError &) {
        // The list is read again below.
    }
    q->enableControls();
    if (m_w.timMaster)
        m_w.timMaster->blockSignals(m_idozitoBlokkolt);
    if (--m_w.m_fagyasztas > 0)
        return;
    try {
        m_w.RefreshMaster();
        if (!m_felvetel.isNull())
            q->locate(QStringLiteral("FelvetelID"), m_felvetel);
    } catch (const DatasetError &e) {
        m_w.HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmTamFelv::AktivEllatasokValtas()
{
    m_szurok.aktivEllatasok = aAktivEllatas->isChecked();
    setWindowTitle(TamFelvGyvService::Felirat(m_szurok.aktivEllatasok));
    RefreshMaster();
}

void TfrmTamFelv::SetFolyositas(TamFelvGyvService::ListaSzurok::Mod mod)
{
    m_szurok.folyositas = mod;
    (mod == TamFelvGyvService::ListaSzurok::Mind           ? aFMind
         : mod == TamFelvGyvService::ListaSzurok::Egyszeri ? aFEgyszeri
                                                           : aFRendszeres)
        ->setChecked(true);
    RefreshMaster();
}

void TfrmTamFelv::ListaNyomtatas()
{
    listaNyomtatasa();
}

// ---------------------------------------------------------------------------
// The controls by state

void TfrmTamFelv::quMasterStateChange(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterStateChange(DataSet);
    const DatasetState st = DataSet.state();
    const bool szerk = st == DatasetState::Edit || st == DatasetState::Insert;
    btnKovFelulVizsg->setEnabled(szerk);
    aOsszegFelvitel->setEnabled(szerk);
    aIratminta->setEnabled(st == DatasetState::Browse && !DataSet.isEmpty());
    ptellAllapot(st);
    if (st == DatasetState::Browse || szerk) {
        try {
            const int mind = szerk ? 0 : 1;
            if (frEllFields->mind() != mind)
                frEllFields->setMind(mind);
            kerelemListaMind(CsakUjKerelem ? mind : 1);
            const int mindOk = szerk ? 0 : 1;
            if (qMegszOka->param(QStringLiteral("ALLOK")).toInt() != mindOk) {
                qMegszOka->setParam(QStringLiteral("ALLOK"), mindOk);
                qMegszOka->refresh();
            }
        } catch (const DatasetError &e) {
            HandleDatabaseErrors(e.code(), e.message());
        }
    }
    for (QToolButton *b : {btnUgyfel, btnUgyintezo, btnEgyebIntezkedes})
        b->setEnabled(szerk);
    for (QAction *a : {aUgyfel, aUgyintezo, aIntezkedes})
        a->setEnabled(szerk);
    if (st == DatasetState::Browse) {
        eEllatasAzon->setReadOnly(false);
        eMegallapitAzon->setReadOnly(false);
    }
}

// ---------------------------------------------------------------------------
// Printing and the popup's entries

void TfrmTamFelv::HatarozatNyomtatas()
{
    if (!quMaster->isActive() || quMaster->isEmpty() || quMaster->state() != DatasetState::Browse)
        return;
    TamFelvNyomtatas::HatarozatNyomtatas(this, UserID(), mezo("FelvetelID").toInt());
}

void TfrmTamFelv::NyilvantartoLap()
{
    if (quMaster->isActive() && !quMaster->isEmpty())
        PrintTorszlap(this, mezo("FelvetelID").toInt(), false);
}

void TfrmTamFelv::SpecialisAdatok()
{
    if (UserID() != ServiceUserID || !quMaster->isActive() || quMaster->isEmpty())
        return;
    ShowInformationMessage(QStringLiteral("FelvetelID:%1\rEllFormaID:%2\rUgyfelID:%3")
                               .arg(mezo("FelvetelID").toInt())
                               .arg(mezo("EllFormaID").toInt())
                               .arg(mezo("UgyfelID").toInt()));
}

void TfrmTamFelv::KepviseltekUgyfel()
{
    if (!quMaster->isActive() || quMaster->isEmpty())
        return;
    ShowKepviseltekUgyfelDlg(this, UserID(), Tag(), ActKepviselougyfel->text(), mezo("KepviseloID").toInt(),
                             mezo("UgyfelID").toInt(), mezo("FelvetelID").toInt());
}

// ---------------------------------------------------------------------------

TfrmTamFelv *ShowTamogatasFelvFrm(QObject *pOwner, int nUser, bool bOneWindow)
{
    return openRegister<TfrmTamFelv>(pOwner, nUser, bOneWindow, 0);
}
