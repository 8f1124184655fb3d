#include "registry/ui/registration/FoszamosIktatas.h"

#include "registry/ui/registration/FoszamosMezok.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/base/Wait.h"
#include "common/model/lib/CommFunc.h"
#include "registry/model/numbering/IktTempTables.h"
#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WindowHost.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "platform/ui/DataAwareControl.h"
#include "registry/model/base/IktFunc.h"
#include "registry/ui/registration/CsatoltAllomanyok.h"
#include "registry/ui/registration/FoszamBongeszes.h"
#include "registry/ui/registration/FoszamIratLista.h"
#include "registry/ui/registration/FoszamKapuzas.h"
#include "registry/ui/registration/FoszamLapKotes.h"
#include "registry/ui/registration/FoszamUgyLista.h"
#include "registry/ui/registration/FoszamListak.h"
#include "registry/ui/registration/FoszamSzinDelegate.h"
#include "registry/ui/registration/FoszamMuveletek.h"
#include "registry/ui/registration/FoszamValasztok.h"
#include "registry/ui/registration/IktatasValasztok.h"
#include "registry/model/registration/IktSablonAtvetel.h"
#include "registry/ui/registration/SablonAlszam.h"
#include "registry/ui/registration/SablonFoszam.h"
#include "registry/ui/registers/UgyfelIkt.h"
#include "registry/ui/lists/IktToggleColumns.h"
#include "registry/model/shell/TavrinContext.h"
#include "ui_FoszamosIktatas.h"
#include "ui_FoszamAdatokLap.h"
#include "ui_FoszamAlszamAdatokLap.h"
#include "ui_FoszamAlszamLap.h"
#include "ui_FoszamBesorolasLap.h"
#include "ui_FoszamCsatolmanyokLap.h"
#include "ui_FoszamElintezesLap.h"
#include "ui_FoszamFelfuggesztesLap.h"
#include "ui_FoszamFoadatokLap.h"
#include "ui_FoszamHataridokLap.h"
#include "ui_FoszamMegjegyzesLap.h"
#include "ui_FoszamSzerelesLap.h"
#include "ui_FoszamosIktatasAlszam.h"
#include "ui_FoszamosIktatasFelso.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHelpEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <tuple>


TfrmFoszamosIktatas::TfrmFoszamosIktatas(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseMasterDetailZimraIkt(AOwner, nUser, nType, nFormStyle)
{
    setObjectName(QStringLiteral("frmFoszamosIktatas"));
    setWindowTitle(FoszamosSzoveg::Cim);
    SetTag(FoszamosJog::Iktatas);
    qukonyvev->setSql(FoszamosService::IktatasiEvSql());
    // The year is the window's own, not the year list's row.
    quMaster->setMasterSource(nullptr);

    const Dialect &d = quMaster->dialect();
    quMaster->setSql(FoszamosService::MasterSql(d, FoszamosListaFeltetel{}));
    quMaster->setUpdateTable(QStringLiteral("IktFoszam"), {QStringLiteral("IktFoszamID")});
    quMaster->setKeyFields({QStringLiteral("IktFoszamID")});
    for (const FoszamosOszlop &o : FoszamosService::MasterOszlopok())
        quMaster->addField(QString::fromLatin1(o.mezo))
            .setDisplayLabel(QString::fromUtf8(o.felirat))
            .setOrigin(QString::fromLatin1(o.forras));
    for (const QString &n : FoszamosService::MasterRejtettOszlopok())
        quMaster->addField(n).setVisible(false);
    quMaster->fieldByName(QStringLiteral("IktFoszamID"))->setAutoIncrement(true);

    quDetail->setSql(FoszamosService::DetailSql(d, false));
    quDetail->setUpdateTable(QStringLiteral("IktAlszam"), {QStringLiteral("IktAlszamID")});
    quDetail->setKeyFields({QStringLiteral("IktAlszamID")});
    for (const FoszamosOszlop &o : FoszamosService::DetailOszlopok())
        quDetail->addField(QString::fromLatin1(o.mezo))
            .setDisplayLabel(QString::fromUtf8(o.felirat))
            .setOrigin(QString::fromLatin1(o.forras));
    for (const QString &n : FoszamosService::DetailRejtettOszlopok())
        quDetail->addField(n).setVisible(false);

    const auto lista = [this](const char *name) {
        auto *ds = new Dataset(this);
        ds->setObjectName(QString::fromLatin1(name));
        ds->setConnectionName(quMaster->connectionName());
        return ds;
    };
    quSavok = lista("quSavok");
    quIktatoKonyv = lista("quIktatoKonyv");
    quEloado = lista("quEloado");
    quSzervEgyseg = lista("quSzervEgyseg");
    quUgytipus = lista("quUgytipus");
    quUgyirathelye = lista("quUgyirathelye");
    quEljarasjellege = lista("quEljarasjellege");
    quEljarastinditotta = lista("quEljarastinditotta");
    quIrattarijel = lista("quIrattarijel");
    qsFoszamallapot = lista("qsFoszamallapot");
    quAlszamallapot = lista("quAlszamallapot");
    qsFoszamallapot->setSql(FoszamosService::FoszamAllapotSql());
    quAlszamallapot->setSql(FoszamosService::AlszamAllapotSql());
    quUgytipus->setSql(FoszamosService::UgytipusSql());
    quUgyirathelye->setSql(FoszamosService::UgyiratHelyeSql());
    quEljarasjellege->setSql(FoszamosService::EljarasJellegeSql(d));
    quEljarastinditotta->setSql(FoszamosService::EljarastInditottaSql());
    quIrattarijel->setSql(FoszamosService::IrattariJelSql(d));

    m_kapuzas = std::make_unique<FoszamKapuzas>(*this);
    m_bongeszes = std::make_unique<FoszamBongeszes>(*this);
    m_listak = std::make_unique<FoszamListak>(*this);
    m_ugyLista = std::make_unique<FoszamUgyLista>(*this);
    createDesign();
    createActions();
    dbgMaster->setItemDelegate(new FoszamSzinDelegate(dbgMaster, this, true, QStringLiteral("UgyiratColor")));
    dbgDetail->setItemDelegate(new FoszamSzinDelegate(dbgDetail, this, false, QStringLiteral("AllapotColor")));
    btnLezaras = pageMaster->findChild<QToolButton *>(QStringLiteral("btnLezaras"));
    m_muveletek = std::make_unique<FoszamMuveletek>(*this);
    m_muveletek->lezarasBekotes();
    m_valasztok = std::make_unique<FoszamValasztok>(*this);
    m_valasztok->letrehozas();
    csatolmanyokBekotes();
    m_iratLista = std::make_unique<FoszamIratLista>(*this);
    m_iratLista->bekotes();
    jogorvoslatBekotese();
}

TfrmFoszamosIktatas::~TfrmFoszamosIktatas() = default;

void TfrmFoszamosIktatas::createDesign()
{
    Ui::TfrmFoszamosIktatasFelso felso;
    plFoszamosFelso = new QWidget(plMasterTopGrid);
    felso.setupUi(plFoszamosFelso);
    if (auto *box = qobject_cast<QBoxLayout *>(plMasterTopGrid->layout()))
        box->insertWidget(1, plFoszamosFelso);
    lbIktatoKonyv = felso.lbIktatoKonyv;
    cbIktatoKonyv = felso.cbIktatoKonyv;
    cbMindenEv = felso.cbMindenEv;
    cbMegjelenitendoTetelek = felso.cbMegjelenitendoTetelek;
    edMegjegyzesKeres = felso.edMegjegyzesKeres;
    cbMegjelenitendoTetelek->addItems(FoszamosSorok::tetelek());

    Ui::TfrmFoszamosIktatas fo;
    fo.setupUi(pageMaster);
    TSFofoadatai = fo.TSFofoadatai;
    TSFoadatai = fo.TSFoadatai;
    TSBesorolas = fo.TSBesorolas;
    TSSzereles = fo.TSSzereles;
    TSMegjegyzes = fo.TSMegjegyzes;
    TSHataridok = fo.TSHataridok;
    const auto &f1 = fo.TSFofoadatai->ui();
    const auto &f2 = fo.TSFoadatai->ui();
    const auto &f3 = fo.TSBesorolas->ui();
    const auto &f4 = fo.TSSzereles->ui();
    const auto &f5 = fo.TSMegjegyzes->ui();
    const auto &f6 = fo.TSHataridok->ui();
    lbEloado = f1.lbEloado;
    DBLCBSav = f3.DBLCBSav;
    DBLCBEloado = f1.DBLCBEloado;
    DBLCBIrattariJel = f2.DBLCBIrattariJel;
    DBMMegjegyzes = f5.DBMMegjegyzes;
    DBEUtoirat = f4.DBEUtoirat;
    DBEEloirat = f4.DBEEloirat;
    DBESelejtezesDatuma = f6.DBESelejtezesDatuma;
    DBELevertarDatuma = f6.DBELevertarDatuma;
    DBEUgyfel = f1.DBEUgyfel;
    DBETargy = f1.DBETargy;
    ESelejtezheto = f6.ESelejtezheto;
    btnAdatlap = f2.btnAdatlap;
    btnSzetszedes = f4.btnSzetszedes;
    plMasterClient->setVisible(true);
    plMasterClient->setMinimumHeight(FoszamosPanelMin);

    Ui::TfrmFoszamosIktatasAlszam al;
    al.setupUi(pageDetail);
    TSAlszamFoadatai = al.TSAlszamFoadatai;
    TSAlszamAdatai = al.TSAlszamAdatai;
    TSCimzettek = al.TSCimzettek;
    m_cimzettekLap = al.TSCimzettek;
    TSFelfuggesztes = al.TSFelfuggesztes;
    TSCsatolmanyok = al.TSCsatolmanyok;
    TSFellebbezes = al.TSFellebbezes;
    TSBiroi = al.TSBiroi;
    TSFelugyeleti = al.TSFelugyeleti;
    TSUgyeszi = al.TSUgyeszi;
    TSVegrehajtas = al.TSVegrehajtas;
    TSElintezes = al.TSElintezes;
    const auto &a1 = al.TSAlszamFoadatai->ui();
    const auto &a2 = al.TSAlszamAdatai->ui();
    const auto &a11 = al.TSElintezes->ui();
    lbAlszamEloado = a1.lbAlszamEloado;
    lbAlszamTargy = a1.lbAlszamTargy;
    DBEAlszamSelejtezes = a2.DBEAlszamSelejtezes;
    btnAlszamAdatlap = a11.btnAlszamAdatlap;
    plDetailClient->setVisible(true);
    plDetailClient->setMinimumHeight(FoszamosPanelMin);
    ScrollWhenLow();

    const FoszamKeresoListak k{quSavok,       quEloado,         quSzervEgyseg,       quUgytipus,
                               quUgyirathelye, quEljarasjellege, quEljarastinditotta, quIrattarijel};
    fo.TSFofoadatai->kotes(dsMaster, k);
    fo.TSFoadatai->kotes(dsMaster, k);
    fo.TSBesorolas->kotes(dsMaster, k);
    fo.TSSzereles->kotes(dsMaster);
    fo.TSMegjegyzes->kotes(dsMaster);
    fo.TSHataridok->kotes(dsMaster);
    al.TSAlszamFoadatai->kotes(dsDetail, k);
    al.TSAlszamAdatai->kotes(dsDetail, k);
    al.TSFelfuggesztes->kotes(dsDetail);
    al.TSCsatolmanyok->kotes(dsDetail);
    al.TSElintezes->kotes(dsDetail);

    connect(cbIktatoKonyv, &QComboBox::activated, this, [this](int i) { KonyvValasztas(i); });
    connect(cbMindenEv, &QCheckBox::clicked, this, [this](bool on) { MindenEvValtozas(on); });
    connect(cbMegjelenitendoTetelek, &QComboBox::activated, this,
            [this](int i) { MegjelenitendoTetelekValasztas(i); });
    // The base's year line: an empty choice puts the previous year back.
    disconnect(cbEv, &QComboBox::activated, this, nullptr);
    connect(cbEv, &QComboBox::activated, this, [this](int i) { EvValasztas(cbEv->itemData(i).toInt()); });
    connect(dbgMaster, &QAbstractItemView::doubleClicked, this, [this] { FoszamAdatokMutat(true); });
    // The pages change freely, also while a case or a document is edited.
    connect(pageMaster, &QTabWidget::currentChanged, this, [this](int) { Kapuzas(); });
    connect(pageDetail, &QTabWidget::currentChanged, this, [this](int) { Kapuzas(); });
}

void TfrmFoszamosIktatas::createActions()
{
    const auto act = [this](const char *name, const char *text, const QKeySequence &key = QKeySequence()) {
        QAction *a = ActionList1->addAction(QString::fromLatin1(name), QString::fromUtf8(text), key);
        a->setVisible(false);
        a->setEnabled(false);
        connect(a, &QAction::triggered, this, [this, a] {
            Kapuzas();
            if (a->isVisible() && a->isEnabled())
                if (const auto it = m_munkak.constFind(a); it != m_munkak.cend())
                    it.value()();
        });
        return a;
    };
    ActUjFoszam = act("ActUjFoszam", "Új");
    ActUjFoszamKozvetlen = act("ActUjFoszamKozvetlen", "Új főszám");
    ActUjFoszamSablonbol = act("ActUjFoszamSablonbol", "Új főszám sablonból");
    ActUjFoszamBejott = act("ActUjFoszamBejott", "Új főszám bejött küldeményekből");
    ActFoszamKotegelt = act("ActFoszamKotegelt", "Sablon alapján történő kötegelt iktatás");
    ActUjAlszam = act("ActUjAlszam", "Új");
    ActUjAlszamKozvetlen = act("ActUjAlszamKozvetlen", "Új alszám");
    ActUjAlszamSablonbol = act("ActUjAlszamSablonbol", "Új alszám sablonból");
    ActUjAlszamBejott = act("ActUjAlszamBejott", "Új alszám bejövő küldeményekből");
    ActAlszamKotegelt = act("ActAlszamKotegelt", "Sablon alapján történő kötegelt iktatás");
    ActEloadoiIv = act("ActEloadoiIv", "Előadói ív");
    ActFoszamTorol = act("ActFoszamTorol", "Töröl");
    ActLezaras = act("ActLezaras", "Ügyirat lezárása");
    ActFoszamNyitas = act("ActFoszamNyitas", "Főszám nyitás");
    ActIratKiemeles = act("ActIratKiemeles", "Irat kiemelése");
    ActIratKeszites = act("ActIratKeszites", "Irat készítése");
    ActAtvezetes = act("ActAtvezetes", "Átvezetés");
    ActAlszamTorol = act("ActAlszamTorol", "Töröl");
    ActElintezes = act("ActElintezes", "Elintézés");
    ActKolcsonzes = act("ActKolcsonzes", "Kölcsönzés");
    ActSzetszedes = act("ActSzetszedes", "Szétszedés");
    ActAdatlap = act("ActAdatlap", "Adatlap");
    ActAlszamAdatlap = act("ActAlszamAdatlap", "Adatlap");
    btnAdatlap->setDefaultAction(ActAdatlap);
    btnAlszamAdatlap->setDefaultAction(ActAlszamAdatlap);
    btnSzetszedes->setDefaultAction(ActSzetszedes);

    popupUjFoszam = new QMenu(this);
    popupUjFoszam->addActions({ActUjFoszamKozvetlen, ActUjFoszamSablonbol, ActUjFoszamBejott, ActFoszamKotegelt});
    ActUjFoszam->setMenu(popupUjFoszam);
    popupUjAlszam = new QMenu(this);
    popupUjAlszam->addActions({ActUjAlszamKozvetlen, ActUjAlszamSablonbol, ActUjAlszamBejott, ActAlszamKotegelt});
    ActUjAlszam->setMenu(popupUjAlszam);
    popupMaster->addActions({ActUjFoszam, ActEloadoiIv, ActFoszamTorol, ActLezaras, ActFoszamNyitas, ActIratKiemeles,
                             ActIratKeszites, ActAtvezetes});
    popupDetail->addActions({ActUjAlszam, ActAlszamTorol, ActElintezes, ActKolcsonzes});

    // Browsing actions of this window.
    const auto sajat = [this](const char *name, const char *text, const QKeySequence &key = QKeySequence()) {
        QAction *a = ActionList1->addAction(QString::fromLatin1(name), QString::fromUtf8(text), key);
        return a;
    };
    Actmegjegyzeskeres = sajat("Actmegjegyzeskeres", "Keresés");
    Actmegjegyzeskeres->setToolTip(FoszamosSzoveg::MegjegyzesKeresCim);
    Actalszammegjegyzes = sajat("Actalszammegjegyzes", "Megjegyzést keres");
    ActFoszamAdatok = sajat("ActFoszamAdatok", "Főszám adatok elrejtése");
    ActAlszamAdatok = sajat("ActAlszamAdatok", "Alszám adatok elrejtése");
    ActAlapAllapot = sajat("ActAlapAllapot", "Ablak alap állapotba visszahozása", QKeySequence(Qt::CTRL | Qt::Key_F5));
    connect(Actmegjegyzeskeres, &QAction::triggered, this, [this] { MegjegyzesKeresExecute(); });
    connect(Actalszammegjegyzes, &QAction::triggered, this, [this] { AlszamMegjegyzesExecute(); });
    connect(ActFoszamAdatok, &QAction::triggered, this, [this] { FoszamAdatokMutat(m_ugyPanelRejtve); });
    connect(ActAlszamAdatok, &QAction::triggered, this, [this] { AlszamAdatokMutat(m_iratPanelRejtve); });
    connect(ActAlapAllapot, &QAction::triggered, this, [this] { AlapAllapot(); });
    connect(edMegjegyzesKeres, &QLineEdit::returnPressed, Actmegjegyzeskeres, &QAction::trigger);
    if (auto *b = plFoszamosFelso->findChild<QToolButton *>(QStringLiteral("btnMegjegyzesKeres")))
        b->setDefaultAction(Actmegjegyzeskeres);
    popupMaster->addActions({ActFoszamAdatok, ActAlapAllapot});
    popupDetail->addActions({Actalszammegjegyzes, ActAlszamAdatok});
    ActionList1->setOnUpdate(Actmegjegyzeskeres, [this](QAction *a) { a->setEnabled(quMaster->state() == DatasetState::Browse); });
    ActionList1->setOnUpdate(Actalszammegjegyzes,
                             [this](QAction *a) { a->setEnabled(quDetail->state() == DatasetState::Browse); });

    m_listak->createRemedyMenu();
}

void TfrmFoszamosIktatas::Bekot(QAction *action, std::function<void()> work)
{
    m_munkak.insert(action, std::move(work));
    Kapuzas();
}

qint64 TfrmFoszamosIktatas::IktatoKonyvID() const
{
    return cbIktatoKonyv->currentIndex() < 0 ? 0 : cbIktatoKonyv->currentData().toLongLong();
}

qint64 TfrmFoszamosIktatas::SzukitoKonyv() const
{
    return m_beall.EgyIktatoKonyvLatszodik ? IktatoKonyvID() : 0;
}

bool TfrmFoszamosIktatas::logView() const
{
    return m_beall.Adatokviewlogolas;
}

void TfrmFoszamosIktatas::beallitasIras(const std::function<void(SettingsKey &)> &iras)
{
    if (SettingsKey *key = RegIniFile()) {
        iras(*key);
        key->sync();
        return;
    }
    SettingsKey key = SettingsKey::program(programRegistryKeyName());
    iras(key);
    key.sync();
}

void TfrmFoszamosIktatas::audit(int type, const QString &text)
{
    if (DataModule1)
        DataModule1->SaveLog(UserID(), type, text);
}

FoszamosHelyzet TfrmFoszamosIktatas::Helyzet() const
{
    return m_kapuzas->helyzet();
}

const FoszamosKapuk &TfrmFoszamosIktatas::Kapuk() const
{
    return m_kapuzas->kapuk();
}

void TfrmFoszamosIktatas::Kapuzas()
{
    m_kapuzas->alkalmaz();
}

void TfrmFoszamosIktatas::cimzettekBekotese()
{
    m_cimzettekLap->bind(this);
}

TfrmFoszamosIktatas *ShowFoszamosIktatasFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmFoszamosIktatas>(pOwner, nUser, bOneFrm);
}

void TfrmFoszamosIktatas::szerkesztesUzenet(IktatasEredmeny::Fajta fajta, const QString &uzenet)
{
    if (uzenet.isEmpty())
        return;
    switch (fajta) {
    case IktatasEredmeny::Fajta::Figyelmeztetes: ShowWarningMessage(uzenet); break;
    case IktatasEredmeny::Fajta::Hiba: ShowErrorMessage(uzenet); break;
    default: ShowInformationMessage(uzenet); break;
    }
}

void TfrmFoszamosIktatas::szerkesztesHelye(const QString &mezo, std::optional<FoszamosUgyLap> ugyLapja,
                                           std::optional<FoszamosIratLap> iratLapja)
{
    Dataset *ds = nullptr;
    if (ugyLapja) {
        for (const auto &[lap, ertek] : m_kapuzas->ugyLapok())
            if (ertek == *ugyLapja)
                ugyLapra(lap);
        ds = quMaster;
    } else if (iratLapja) {
        // A page hidden for this document is not shown for its refusal.
        for (const auto &[lap, ertek] : m_kapuzas->iratLapok())
            if (ertek == *iratLapja && pageDetail->isTabVisible(pageDetail->indexOf(lap)))
                pageDetail->setCurrentWidget(lap);
        ds = quDetail;
    }
    if (ds && !mezo.isEmpty())
        FocusField(ds->findField(mezo));
}
