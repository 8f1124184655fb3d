#include "welfare/ui/base/SzocGyvCaptions.h"
#include "platform/ui/RgbColor.h"
#include "welfare/ui/grants/TamFelvSz.h"

#include "welfare/ui/grants/MegszuntetesLap.h"
#include "welfare/ui/grants/TamFelvSzAdossagLap.h"
#include "welfare/ui/grants/TamFelvSzApolasiLap.h"
#include "welfare/ui/grants/TamFelvSzEllatasLap.h"
#include "welfare/ui/grants/TamFelvSzEgyebAdatLap.h"
#include "welfare/ui/grants/TamFelvSzSzunetelesekLap.h"

#include "common/ui/administration/MainBase.h"
#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/lists/ListPane.h"
#include "common/model/base/SessionToken.h"
#include "common/model/base/UserIds.h"
#include "common/ui/households/FrameHaztartas.h"
#include "welfare/model/base/DataModulRendszoc.h"
#include "welfare/ui/catalogue/EllFields.h"
#include "welfare/ui/grants/FrameAdossagRend.h"
#include "welfare/model/applications/KerelemService.h"
#include "welfare/model/catalogue/KodlistaService.h"
#include "welfare/ui/nationalregister/PTellFelvetel.h"
#include "welfare/model/base/SzocGyvCommon.h"
#include "welfare/ui/grants/AddonsFrame.h"
#include "welfare/ui/grants/EgyebTamFrame.h"
#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/ui/grants/FelulvizsgFrame.h"
#include "welfare/ui/grants/FrameOnkentesMunka.h"
#include "welfare/ui/grants/KornyezetTFrame.h"
#include "welfare/ui/grants/OsszBontasFrame.h"
#include "welfare/ui/grants/KiegeszitesFrame.h"
#include "welfare/ui/grants/PenzugyFrame.h"
#include "welfare/ui/grants/SzerzodesFrame.h"
#include "welfare/model/grants/TamFelvEllenorzes.h"
#include "welfare/model/grants/TamFelvMegszuntetes.h"
#include "welfare/model/grants/TamFelvMentesService.h"
#include "common/ui/administration/MainBaseMemo.h"
#include "common/ui/households/KizaroTagok.h"
#include "welfare/ui/meanstest/Egyuttlakok.h"
#include "welfare/ui/catalogue/MegszuntetesOka.h"
#include "welfare/ui/catalogue/Intezkedes.h"
#include "welfare/ui/applications/Kerelem.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "common/ui/base/Wait.h"
#include "welfare/ui/tenders/Palyazatok.h"
#include "common/ui/administration/Dolgozo.h"
#include "common/ui/clients/Ugyfel.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "platform/core/MessageBox.h"
#include "platform/data/SqlRun.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace TamFelvService;

TfrmTamFelvSz::TfrmTamFelvSz(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmTamFelvAlap(AOwner, nUser, nType, nFormStyle),
      m_program(programIdentity().ProgramType)
{
    setObjectName(QStringLiteral("frmTamFelvSz"));
    setWindowTitle(AlapFelirat());
    setMinimumSize(1010, 600);
    SetTag(TamFelvJog);
    setProperty("HelpContext", TamFelvHelp);
    const Dialect &d = Dialect::of(TDataModule1::adbOmniraName);
    felvetelLista(ListSql(d), ListaTimeout);

    // The side lists of the window.
    qUgyfel = OldalLista(this, "qUgyfel", ugyfelListaSql(d));
    qKepviselo = OldalLista(this, "qKepviselo",
                            QStringLiteral("SELECT UgyfelID, UgyfelNev FROM SzeUgyfel WHERE aktiv = 1 ORDER BY %1")
                                .arg(d.collateHu(QStringLiteral("UgyfelNev"))));
    qJogiSzemely = OldalLista(this, "qJogiSzemely",
                              QStringLiteral("SELECT JogiSzemelyID, Nev FROM JogiSzemely WHERE Aktiv = 1 ORDER BY %1")
                                  .arg(d.collateHu(QStringLiteral("Nev"))));
    qKerelem = OldalLista(
        this, "qKerelem",
        QStringLiteral("SELECT K.KerelemID, K.Ugyiratszam, K.UgyfelID, U.UgyfelNev, K.JogcimID, K.AllapotDatum,"
                       " K.BeadasDatuma, K.EgyfoJov, K.Osszeg, K.Kiegeszites, K.Jogallas, K.EllFormaID"
                       " FROM EllKerelem K JOIN SzeUgyfel U ON U.UgyfelID = K.UgyfelID"
                       " WHERE K.Allapot = 'E' AND K.ModulID = :MODULID"
                       " AND (:MIND = 1 OR NOT EXISTS (SELECT 1 FROM EllFelvetel F WHERE F.KerelemID = K.KerelemID))"
                       " ORDER BY K.AllapotDatum DESC, K.KerelemID DESC"));
    qMegszOka = OldalLista(this, "qMegszOka",
                           QStringLiteral("SELECT MegszOkaID, MegszuntetesOka FROM EllMegszuntetesOka WHERE Aktiv = 1"
                                          " AND (Modul IS NULL OR Modul = 0 OR (Modul & :MODUL) <> 0)"
                                          " AND (EllFormaID IS NULL OR EllFormaID = :ELLFORMAID) ORDER BY %1")
                               .arg(d.collateHu(QStringLiteral("MegszuntetesOka"))));
    qPalyazat = OldalLista(this, "qPalyazat", SzerzodesService::PalyazatListaSql());
    qSzunet = OldalLista(this, "qSzunet",
                         QStringLiteral("SELECT V.SzunetID, V.Kezdete, V.Vege, O.SzunetOka, V.VarhatoVege,"
                                        " V.KezdeteHatSzam, V.Hat_Kelte, V.Jogero, V.ElbirAzon, V.VegeHatSzam,"
                                        " V.VegeHat_Kelte, V.VegeJogero, V.VegeElbirAzon, V.JelentkezesIdeje,"
                                        " V.Fellebbezett FROM EllSzunet V"
                                        " LEFT JOIN EllSzunetOka O ON O.SzunetOkaID = V.SzunetOkaID"
                                        " WHERE V.FelvetelID = :FELVETELID ORDER BY V.Kezdete DESC"));
    qRokoniAg = OldalLista(this, "qRokoniAg",
                           QStringLiteral("SELECT ID, MEGNEVEZES FROM SzeRokoniAg ORDER BY %1")
                               .arg(d.collateHu(QStringLiteral("MEGNEVEZES"))));
    qEllFormaAll = OldalLista(this, "qEllFormaAll", QStringLiteral("SELECT EllFormaID, Szuneteltetheto FROM EllForma"));
    QList<QPair<QVariant, QString>> jogallasok;
    for (const auto &[id, nev] :
         KerelemService::JogallasLista(ProgramIdentity::ofType(m_program).IsChildProtection() ? 13 : 14))
        jogallasok.append({id, nev});
    cdsJogallas = FixOldalLista(this, "cdsJogallas", FieldKind::Integer, jogallasok);
    cdsKeresotevekenyseg = FixOldalLista(this, "cdsKeresotevekenyseg", FieldKind::Integer,
                                         {{1, QStringLiteral("Keresőtevékenységet nem folytat")},
                                          {2, QStringLiteral("Keresőtevékenységet napi 4 órában folytat")},
                                          {3, QStringLiteral("Keresőtevékenységet otthonában folytat")}});

    declareFields();

    Ui::TfrmTamFelvSz ui;
    ui.setupUi(pageMaster);
    kozosVezerlok();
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
    const Ui::TamFelvSzEllatasLap &e = m_ellatasLap->ui();
    plKerelem = e.plKerelem;
    plPalyazat = e.plPalyazat;
    lbMegszunesDatuma = e.lbMegszunesDatuma;
    lbFelvEgyFoJov = e.lbFelvEgyFoJov;
    lbNyugdijKorhatar = e.lbNyugdijKorhatar;
    lbPFelvUgyfel = e.lbPFelvUgyfel;
    luPalyazat = e.luPalyazat;
    btnPalyazat = e.btnPalyazat;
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
    frEloiras->JogcimDataSet = frEllFields->qJogcim;
    AddFrame(tsEloiras, frEloiras);
    lapFrameekLetrehozasa();
    // The payment items, coloured from the window's settings.
    frPenzugy = lapFrame<TframePenzugy>(tsPenzugy);
    AddFrame(tsPenzugy, frPenzugy);
    szerzodesLetrehozas();

    bindControls();
    createActions();
    ptellLetrehozas(PTellFelv::Modul::Szoc);
    ptellKerelemKapcsolas();
    megszuntetesLetrehozas();
    osszegekLetrehozasa();
    // Rows by state: terminated red, one-off black on light grey, another installation's title
    // silver.
    dbgMaster->setItemDelegate(
        new SorSzinRacsDelegate(dbgMaster, this, [](const SorSzinRacsDelegate::Mezo &mezo, QStyleOptionViewItem &) {
            const SorSzin szin = SorSzine(mezo("Megszunt").toInt() != 0, mezo("Folyositas").toString(),
                                          mezo("DBTipus").toInt());
            return RacsSorSzin{toQColor(szin.szoveg), toQColor(szin.hatter)};
        }));
    connect(pageMaster, &QTabWidget::currentChanged, this, [this] { lapValtas(); });
    // After an edit starts; "Mégsem" drops the calculators' rows of this instance too.
    quMaster->afterEdit = [this](Dataset &) {
        if (!TamFelvFrame::Megtartva(quMaster))
            szerkesztesUtan();
    };
    // A failed save reads the list again and returns the row to its insert or edit: meanwhile
    // the window and its frames keep what was typed (the pages, the register boxes, the frames'
    // rows, the snapshot), as before the save.
    ListPost &mentes = m_master->post;
    mentes.reread = [this, alap = mentes.reread] {
        TamFelvFrame::Megtart(quMaster);
        try {
            if (alap)
                alap();
        } catch (...) {
            TamFelvFrame::Megtart(nullptr);
            throw;
        }
    };
    mentes.returned = [alap = mentes.returned] {
        TamFelvFrame::Megtart(nullptr);
        if (alap)
            alap();
    };
    connect(actMegsem, &QAction::triggered, this, [this] { parameterElvetes(); });
}

TfrmTamFelvSz::~TfrmTamFelvSz()
{
    delete m_rendszoc;
}

void TfrmTamFelvSz::declareFields()
{
    const auto add = [this](const char *mezo, FieldKind fajta, const char *felirat, const char *eredet,
                            int meret = 0) -> Field & {
        return ListaMezo(*quMaster, mezo, fajta, felirat, eredet, meret);
    };
    const auto ro = [&](const char *mezo, FieldKind fajta, const char *felirat, const char *eredet,
                        int meret = 0) -> Field & {
        return add(mezo, fajta, felirat, eredet, meret).setReadOnly(true);
    };
    const QString datum = QStringLiteral("yyyy.MM.dd");
    // The grid's columns in order.
    ro("UgyfelNev", FieldKind::String, "Ügyfél neve", "U.UgyfelNev", 50);
    ro("SzulIdo", FieldKind::Date, "Születési idő", "U.szulido").setDisplayFormat(datum);
    ro("LeanykoriNev", FieldKind::String, "Születési név", nullptr, 50);
    ro("TAJSzam", FieldKind::String, "TAJ szám", nullptr, 11);
    ro("EllFormaTeljesNev", FieldKind::String, "Támogatás neve/kifizetés módja", "E.EllFormaTeljesNev", 65);
    ro("Jogcim", FieldKind::String, "Jogcím", "J.Jogcim", 50);
    add("FelvUgyiratszam", FieldKind::String, "Határozatszám", "F.FelvUgyiratszam", 30).setRequired(true);
    add("FolyositasDatum", FieldKind::DateTime, "Folyósítás kezdete", "F.FolyositasDatum")
        .setDisplayFormat(datum)
        .setRequired(true);
    ro("EllatasAzon", FieldKind::String, "PTELL ellátás azonosító", "PT.EllatasAzon", 50);
    ro("MegallapitAzon", FieldKind::String, "PTELL megállapítás azonosító", "PT.MegallapitAzon", 50);
    ro("MegszAzon", FieldKind::String, "PTELL megszüntetés azonosító", "PT.MegszAzon", 50);
    // Hidden columns.
    const auto hidden = [&](const char *mezo, FieldKind fajta, const char *felirat, const char *eredet,
                            int meret = 0) -> Field & {
        return add(mezo, fajta, felirat, eredet, meret).setVisible(false);
    };
    hidden("RogzitesDatuma", FieldKind::DateTime, "Rögzítés dátuma", "F.RogzitesDatuma");
    hidden("MegszunesDatuma", FieldKind::DateTime, "Folyósítás vége", "F.MegszunesDatuma").setDisplayFormat(datum);
    hidden("MegszUgyiratszam", FieldKind::String, "Megszüntető határozatszám", "F.MegszUgyiratszam", 30);
    hidden("Megszunt", FieldKind::Boolean, "Megszűnt", "F.Megszunt").setDisplayValues(QStringLiteral("Igen;Nem"));
    ro("Folyositas", FieldKind::String, "Folyósítás módja", "J.Folyositas", 1).setVisible(false);
    // The record.
    hidden("FelvetelID", FieldKind::Integer, "Azonosító", "F.FelvetelID").setAutoIncrement(true);
    hidden("KerelemID", FieldKind::Integer, "Kérelem", "F.KerelemID");
    hidden("UgyfelID", FieldKind::Integer, "Ügyfél", "F.UgyfelID").setRequired(true);
    hidden("FelvetelDatuma", FieldKind::DateTime, "Megállapítás dát.", "F.FelvetelDatuma")
        .setDisplayFormat(datum)
        .setRequired(true);
    hidden("Kiadmanyozasdatuma", FieldKind::DateTime, "Kiadmányozás dátuma", "F.Kiadmanyozasdatuma");
    hidden("HatJogero", FieldKind::DateTime, "Jogerőre emelkedés", "F.HatJogero");
    hidden("VisszaerkezesDatum", FieldKind::DateTime, "Átvétel időpontja", "F.VisszaerkezesDatum");
    hidden("JogosultsagVege", FieldKind::DateTime, "Jogosultság vége", "F.JogosultsagVege");
    hidden("EllFormaID", FieldKind::Integer, "Ellátás", "F.EllFormaID").setRequired(true);
    hidden("JogcimID", FieldKind::Integer, "Jogcím", "F.JogcimID").setRequired(true);
    hidden("FelvEgyFoJov", FieldKind::Currency, "Egy főre eső jövedelem", "F.FelvEgyFoJov")
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("###0.##"));
    hidden("FelvPenznemID", FieldKind::Integer, "Pénznem", "F.FelvPenznemID");
    hidden("UgyintezoID", FieldKind::Integer, "Ügyintéző", "F.UgyintezoID").setRequired(true);
    hidden("UtalasTipusID", FieldKind::Integer, "Utalás típusa", "F.UtalasTipusID").setRequired(true);
    hidden("PFelvUgyfelID", FieldKind::Integer, "Felvételre jogosult", "F.PFelvUgyfelID");
    hidden("PFelvJogiSzemelyID", FieldKind::Integer, "Felvételre jogosult jogi személy", "F.PFelvJogiSzemelyID");
    hidden("MegszOkaID", FieldKind::Integer, "Megszüntetés oka", "F.MegszOkaID");
    hidden("MegszEgyFoJov", FieldKind::Currency, "Megszüntetéskori egy főre eső jövedelem", "F.MegszEgyFoJov")
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("###0.##"));
    hidden("MegszPenznemID", FieldKind::Integer, "Megszüntetéskori pénznem", "F.MegszPenznemID");
    hidden("Megsz_HatKelte", FieldKind::DateTime, "Megszüntető határozat kelte", "F.Megsz_HatKelte");
    hidden("Megsz_HatJogero", FieldKind::DateTime, "Megszüntető határozat jogerős", "F.Megsz_HatJogero");
    hidden("Megsz_Fellebbezett", FieldKind::Boolean, "Fellebbezett", "F.Megsz_Fellebbezett");
    hidden("Megsz_Indok", FieldKind::String, "Megszüntetés indoka", "F.Megsz_Indok", 255);
    hidden("Szunetel", FieldKind::Boolean, "Szünetel", "F.Szunetel").setReadOnly(true);
    hidden("KovFelulVizsg", FieldKind::DateTime, "Következő felülvizsgálat", "F.KovFelulVizsg");
    hidden("KovetkezoEllenorzes", FieldKind::DateTime, "Következő ellenörzés", "F.KovetkezoEllenorzes");
    hidden("EgyebIntezkedesID", FieldKind::Integer, "Egyéb intézkedés", "F.EgyebIntezkedesID");
    hidden("Megjegyzes", FieldKind::Memo, "Megjegyzés", "F.Megjegyzes");
    hidden("Jelzalog", FieldKind::Boolean, "Jelzálog", "F.Jelzalog");
    hidden("Apolt_ID", FieldKind::Integer, "Ápolt", "F.Apolt_ID");
    hidden("RokoniAgID", FieldKind::Integer, "Rokoni ág", "F.RokoniAgID");
    hidden("KeresotevekenysegetFolytat", FieldKind::Integer, "Keresőtevékenység", "F.KeresotevekenysegetFolytat");
    hidden("Jogallas", FieldKind::Integer, "Jogállás", "F.Jogallas");
    hidden("PalyazatID", FieldKind::Integer, "Pályázat", "F.PalyazatID");
    hidden("RogzitoID", FieldKind::Integer, "Rögzítő", "F.RogzitoID");
    const auto kapcsolt = [&](const char *mezo, FieldKind fajta, const char *felirat, int meret = 0) -> Field & {
        return hidden(mezo, fajta, felirat, nullptr, meret).setReadOnly(true);
    };
    kapcsolt("Adoszam", FieldKind::String, "Adóazonosító jel", 16);
    kapcsolt("AnyjaNeve", FieldKind::String, "Anyja neve", 50);
    kapcsolt("UAktiv", FieldKind::Boolean, "Aktív ügyfél");
    kapcsolt("EllForma", FieldKind::String, "Ellátás", 50);
    kapcsolt("SzamolasTip", FieldKind::Integer, "Számolás típusa");
    kapcsolt("JovSzamolas", FieldKind::Integer, "Jövedelemszámítás");
    kapcsolt("Ellkeres", FieldKind::Boolean, "Levonás");
    kapcsolt("DBTipus", FieldKind::Integer, "Adatbázis típus");
    kapcsolt("SzamolasModID", FieldKind::Integer, "Számolási mód");
    kapcsolt("elhelyezkedett", FieldKind::DateTime, "Elhelyezkedett").setDisplayFormat(datum);
    // The lookups of the record.
    quMaster
        ->addLookupField(QStringLiteral("luFolyositas"), FieldKind::String, qJogcimAll, QStringLiteral("JogcimID"),
                         QStringLiteral("JogcimID"), QStringLiteral("FolyositasNev"), 10)
        .setDisplayLabel(QStringLiteral("Folyósítás"))
        .setVisible(false);
    quMaster
        ->addLookupField(QStringLiteral("luSzamolasmodID"), FieldKind::Integer, qJogcimAll, QStringLiteral("JogcimID"),
                         QStringLiteral("JogcimID"), QStringLiteral("SzamolasModID"))
        .setDisplayLabel(QStringLiteral("Számolási mód"))
        .setVisible(false);
    quMaster
        ->addLookupField(QStringLiteral("luSzuneteltetheto"), FieldKind::Boolean, qEllFormaAll,
                         QStringLiteral("EllFormaID"), QStringLiteral("EllFormaID"), QStringLiteral("Szuneteltetheto"))
        .setDisplayLabel(QStringLiteral("Szüneteltethető"))
        .setVisible(false);
    const auto ugyfelLookup = [&](const char *mezo, FieldKind fajta, const char *eredmeny, const char *felirat,
                                  int meret) {
        quMaster
            ->addLookupField(QString::fromLatin1(mezo), fajta, qUgyfel, QStringLiteral("UgyfelID"),
                             QStringLiteral("UgyfelID"), QString::fromLatin1(eredmeny), meret)
            .setDisplayLabel(QString::fromUtf8(felirat))
            .setVisible(false);
    };
    ugyfelLookup("luUgyfelNev", FieldKind::String, "UgyfelNev", "Ügyfél", 50);
    ugyfelLookup("luUgyfelSzulIdo", FieldKind::Date, "SzulIdo", "Születési idő", 0);
    ugyfelLookup("luUgyfelAnyjaNeve", FieldKind::String, "AnyjaNeve", "Anyja neve", 50);
    ugyfelLookup("luUgyfelCim", FieldKind::String, "Cim", "Cím", 129);
}

void TfrmTamFelvSz::bindControls()
{
    kozosKotesek();
    m_ellatasLap->bind(dsMaster, qPalyazat);
    m_apolasiLap->bind(dsMaster, {qUgyfel, qRokoniAg, cdsKeresotevekenyseg});
    m_egyebAdatLap->bind(dsMaster);
    // The end-of-entitlement reason is bound only on the debt-settlement page.
    m_adossagLap->okok(qMegszOka);
    m_szunetelesekLap->bind(qSzunet);
}

void TfrmTamFelvSz::createActions()
{
    aAktivEllatasok = ActionList1->addAction(QStringLiteral("aAktivEllatasok"), QStringLiteral("Aktív ellátások"));
    aAktivEllatasok->setCheckable(true);
    aAktivEllatasok->setChecked(true);
    connect(aAktivEllatasok, &QAction::triggered, this, [this] { AktivEllatasokValtas(); });
    agFolyositas = new QActionGroup(this);
    const auto mod = [this](const char *name, const char *caption, ListaSzurok::Mod m) {
        QAction *a = ActionList1->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        a->setCheckable(true);
        a->setChecked(m == ListaSzurok::Mind);
        agFolyositas->addAction(a);
        connect(a, &QAction::triggered, this, [this, m] { SetFolyositas(m); });
        return a;
    };
    aMind = mod("aMind", "Mind", ListaSzurok::Mind);
    aRendszeres = mod("aRendszeres", "Rendszeres", ListaSzurok::Rendszeres);
    aEgyszeri = mod("aEgyszeri", "Egyszeri", ListaSzurok::Egyszeri);
    aUjKivalasztott = ActionList1->addAction(QStringLiteral("aUjKivalasztott"),
                                             QStringLiteral("Új a kiválasztott alapján"), QKeySequence(Qt::Key_F9));
    connect(aUjKivalasztott, &QAction::triggered, this, [this] { UjKivalasztottAlapjan(); });
    ActionList1->setOnUpdate(aUjKivalasztott, [this](QAction *a) {
        a->setEnabled(CanInsert() && quMaster->isActive() && !quMaster->isEmpty()
                      && quMaster->state() == DatasetState::Browse);
    });
    aListaNyomtatas = ActionList1->addAction(QStringLiteral("aListaNyomtatas"),
                                             QStringLiteral("Lista nyomtatáskép..."));
    connect(aListaNyomtatas, &QAction::triggered, this, [this] { ListaNyomtatas(); });
    aHatarozatNyomtatas = ActionList1->addAction(QStringLiteral("aHatarozatNyomtatas"),
                                                 QStringLiteral("Határozat nyomtatás..."));
    nyomtatasLetrehozas();
    aSpecialisAdatok = ActionList1->addAction(QStringLiteral("aSpecialisAdatok"), QStringLiteral("Speciális adatok"));
    connect(aSpecialisAdatok, &QAction::triggered, this, [this] {
        if (UserID() != ServiceUserID || !quMaster->isActive() || quMaster->isEmpty())
            return;
        ShowInformationMessage(SpecialisAdatok(mezo("FelvetelID"), mezo("EllFormaID"), mezo("UgyfelID")));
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
    for (QAction *a : {aAktivEllatasok, aMind, aRendszeres, aEgyszeri, aUjKivalasztott, aListaNyomtatas,
                       aHatarozatNyomtatas, aSpecialisAdatok})
        addAction(a);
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
    cbSzukites->addItems(SzukitesSzovegek());
    listaSorba(cbCsakAktiv);
    listaSorba(cbSzukites);
    szukitoGombok(btnSzukitoJobbra, "btnSzukitoJobbra", btnSzukitoBalra, "btnSzukitoBalra",
                  [this] { return m_szukitoSzelesseg; });
    // Only the user's click reloads the list; setting the box from code does not.
    connect(cbCsakAktiv, &QCheckBox::clicked, this, [this](bool on) {
        m_szurok.csakAktivTipusok = on;
        RefreshMaster();
    });
    connect(cbSzukites, &QComboBox::activated, this, [this](int i) { SetSzukites(i); });
}

void TfrmTamFelvSz::ptellKerelemKapcsolas()
{
    // A debt-settlement grant linked to another application starts its row afresh.
    m_ptell->KerelemKapcsolva = [this](const QVariant &elozo) {
        const int forma = ellForma();
        if ((forma == 5033 || forma == 5035) && elozo != mezo("KerelemID")) {
            adossagUjrakezd();
            frAdossag->SetElozoKerelem(elozo);
        }
        hatarozatszamElejere();
    };
}

QString TfrmTamFelvSz::KiegeszitesTableName() const
{
    return frKiegeszites ? frKiegeszites->TableName() : QString();
}

// ---------------------------------------------------------------------------
// Opening and closing

void TfrmTamFelvSz::FormCreate(QObject *Sender)
{
    // 1.-3. The "Előleg", voluntary-work and contract pages stay hidden until their rules show them.
    lapLathato(tsEloleg, false);
    m_modulBit = KodlistaService::ModulBit(m_program);
    lbNyugdijKorhatar->clear();
    lapLathato(tsOnkentes, false);
    lapLathato(tsSzerzodes, false);
    // 4. The income handle of the rows this window inserts.
    ujJovHandle();
    // 5. "Speciális adatok" for the service user only.
    aSpecialisAdatok->setVisible(UserID() == ServiceUserID);
    // 7. The debt-settlement frame; the logged-in staff member on the main window.
    bejelentkezettBeallitasa();
    // 8. The base, the row limit, the first page, the sort by client name, deleting.
    TfrmBaseZimra::FormCreate(Sender);
    SetCanSelectTopN(true);
    SetTopNumber(ListaSorok);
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
    frAdossag->Open(qJogiSzemely, UserID());
    // 10. The frames and the means-test table.
    m_rendszoc = new TDataModulRendszoc(quMaster->database());
    try {
        int torleshiba = 0;
        m_rendszoc->ttablak(TDataModulRendszoc::TtCreate, m_ttnev, torleshiba, 0, QVariant(), QVariant());
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    setProperty("ttnev", m_ttnev);
    frHaztartas->Open(UserID());
    frEgyebTam->Open(UserID());
    frEllFields->Open(UserID(), quMaster);
    // The supplements follow the grant only while their page shows; the table exists in any case.
    frKiegeszites->SetLapLathato(m_kiegeszites);
    penzugyBeallitasok(m_kiegeszites);
    frameekMegnyitasa();
    // The monthly amounts read the supplements' rows; the calculators the means-test table.
    frEloiras->m_szKiegeszitesTable = KiegeszitesTableName();
    frEloiras->m_szTTNev = m_ttnev;
    connect(quMaster, &Dataset::fieldChanged, this, [this](Field *f) {
        if (f->fieldName().compare(QLatin1String("KerelemID"), Qt::CaseInsensitive) == 0)
            kerelemOsszeg();
    });
    lapLathato(tsKiegeszites, m_kiegeszites);
    // 11. The right, the list, the reasons, the household page.
    UpdateJog();
    m_modositasJog = CanModifyJog();
    // 14. Outside the welfare program the window is read only.
    if (m_program != TamFelvModul) {
        m_modositasJog = false;
        SetCanInsert(false);
        SetCanModify(false);
        SetCanDelete(false);
    }
    setWindowTitle(Felirat(aAktivEllatasok->isChecked()));
    // 12. The register controls disabled and hidden; the user's right to send.
    m_ptell->Open(quMaster, UserID());
    RefreshMaster();
    lapLathato(tsHaztartas, true);
    // 13. The filter shift: the first six columns and the scroll buttons.
    m_szukitoSzelesseg = 5;
    for (int c = 0; c < 6 && c < dbgMaster->model()->columnCount(); ++c)
        m_szukitoSzelesseg += dbgMaster->columnWidth(c);
}

void TfrmTamFelvSz::openLookups()
{
    try {
        kozosParameterek(TamFelvModul);
        qMegszOka->setParam(QStringLiteral("MODUL"), m_modulBit);
        qSzunet->setParam(QStringLiteral("FELVETELID"), 0);
        for (Dataset *list : {qUgyfel, qKepviselo, qJogiSzemely, qKerelem, qPenznem, qUgyintezo, qMegszOka, qIntezkedes,
                              qUtalasTipus, qPalyazat, qRokoniAg, qJogcimAll, qEllFormaAll})
            list->open();
        for (Dataset *fix : {cdsJogallas, cdsKeresotevekenyseg})
            fix->first();
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmTamFelvSz::closeEvent(QCloseEvent *event)
{
    TfrmBaseZimra::closeEvent(event);
    if (!event->isAccepted() || m_closed)
        return;
    m_closed = true;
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
    for (Dataset *list : {qUgyfel, qKepviselo, qJogiSzemely, qKerelem, qPenznem, qUgyintezo, qMegszOka, qIntezkedes,
                          qUtalasTipus, qPalyazat, qSzunet, qRokoniAg, qJogcimAll, qEllFormaAll})
        list->close();
    for (TamFelvFrame *f : m_frameSorrend) {
        if (f != m_frames.value(tsOnkentes) || !m_closed)
            f->Close();
    }
    frHaztartas->Close();
    frEgyebTam->Close();
    m_frameNyitva = false;
}

void TfrmTamFelvSz::showEvent(QShowEvent *event)
{
    TfrmBaseZimra::showEvent(event);
    // Without the insert right, F9 neither works nor shows.
    if (!CanInsert()) {
        aUjKivalasztott->setEnabled(false);
        aUjKivalasztott->setVisible(false);
    }
}

void TfrmTamFelvSz::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseZimra::SerializeRegIniFile(riName, bRead);
    const QString section = GetRegSectionName() + QStringLiteral("/Settings");
    if (bRead) {
        aAktivEllatasok->setChecked(riName.readBool(section, aAktivEllatasok->text(), true));
        m_szurok.aktivEllatasok = aAktivEllatasok->isChecked();
        m_chbKerelem = riName.readBool(section, QStringLiteral("Chb_kerelem"), false);
        m_kiegeszites = riName.readBool(section, QStringLiteral("TAMOGATASSZOCKiegerszites"), false);
    } else {
        riName.writeBool(section, aAktivEllatasok->text(), aAktivEllatasok->isChecked());
    }
}

// ---------------------------------------------------------------------------
// The list

TamFelvService::ListaSzurok TfrmTamFelvSz::szurok() const
{
    return m_szurok;
}

void TfrmTamFelvSz::RefreshMaster()
{
    const QDate ma = Ma ? Ma() : QDate::currentDate();
    for (const auto &[nev, ertek] : ListaParameterek(m_szurok, ma))
        quMaster->setParam(nev, ertek);
    // The list may run for its time-out; then the engine stops it and the list shows the error.
    StatementTimeoutScope limit(quMaster->database(), CommandTimeout() * 1000);
    TfrmBaseZimra::RefreshMaster();
}

void TfrmTamFelvSz::AktivEllatasokValtas()
{
    // The action flips its check when triggered; the filter follows it.
    m_szurok.aktivEllatasok = aAktivEllatasok->isChecked();
    setWindowTitle(Felirat(m_szurok.aktivEllatasok));
    RefreshMaster();
}

void TfrmTamFelvSz::SetFolyositas(ListaSzurok::Mod mod)
{
    m_szurok.folyositas = mod;
    (mod == ListaSzurok::Mind ? aMind : mod == ListaSzurok::Egyszeri ? aEgyszeri : aRendszeres)->setChecked(true);
    RefreshMaster();
}

void TfrmTamFelvSz::SetSzukites(int index)
{
    m_szurok.szukites = index;
    if (cbSzukites->currentIndex() != index)
        cbSzukites->setCurrentIndex(index);
    RefreshMaster();
}

void TfrmTamFelvSz::ListaNyomtatas()
{
    if (!quMaster->isActive() || quMaster->isEmpty())
        return;
    ListaNyomtatasFut = true;
    try {
        listaNyomtatasa();
    } catch (...) {
        ListaNyomtatasFut = false;
        throw;
    }
    ListaNyomtatasFut = false;
}

void TfrmTamFelvSz::UjKivalasztottAlapjan()
{
    if (!CanInsert() || !quMaster->isActive() || quMaster->isEmpty() || quMaster->state() != DatasetState::Browse)
        return;
    QList<QPair<QString, QVariant>> ertekek;
    for (const QString &nev : UjMasoltMezok())
        ertekek.append({nev, quMaster->fieldByName(nev)->value()});
    executeDataSetAction(aInsertDS);
    if (quMaster->state() != DatasetState::Insert)
        return;
    for (const auto &[nev, ertek] : ertekek)
        quMaster->fieldByName(nev)->setValue(ertek);
}

// ---------------------------------------------------------------------------
// Editing

void TfrmTamFelvSz::kerelemOsszeg()
{
    // The application's amount and supplement, as whole numbers, go to the next prescription.
    if (!quMaster->isEditing() || !frEloiras)
        return;
    const QVariant kerelem = mezo("KerelemID");
    frEloiras->Alaposszeg = 0;
    frEloiras->Kiegosszeg = 0;
    if (!kerelem.isNull() && qKerelem->isActive() && qKerelem->locate(QStringLiteral("KerelemID"), kerelem)) {
        const auto egesz = [this](const char *name) {
            const Field *f = qKerelem->fieldByName(QString::fromLatin1(name));
            return f->isNull() ? 0 : int(f->asCurrency().truncated());
        };
        frEloiras->Alaposszeg = egesz("Osszeg");
        frEloiras->Kiegosszeg = egesz("Kiegeszites");
    }
    frEloiras->RefreshButton();
}

void TfrmTamFelvSz::ujJovHandle()
{
    // A failed save returns to editing with the token and the rows computed under it.
    if (m_mentesFut) {
        m_mentesFut = false;
        return;
    }
    m_felvJovMasolva = m_megszJovMasolva = false;
    m_jovHandle = ujAblakHandle();
}

void TfrmTamFelvSz::ListAfterInsert(ListPane &pane)
{
    TfrmBaseZimra::ListAfterInsert(pane);
    if (&pane == m_master) {
        ujJovHandle();
        // After a failed save the register part restores what was typed.
        m_ptell->UjRekord();
        if (TamFelvFrame::Megtartva(quMaster))
            return;
        beszurasUtan();
    }
}

void TfrmTamFelvSz::ListBeforeEdit(ListPane &pane)
{
    if (&pane == m_master) {
        // A grant of another installation's title is read only.
        if (!Modosithato(true, mezo("DBTipus")))
            Abort();
        // Only the user's kinds are changed.
        QSqlDatabase db = quMaster->database();
        if (!TamFelvTorles::Jogosult(db, UserID(), mezo("EllFormaID"))) {
            ShowMessageBox(TamFelvTorles::JogHiba(db, mezo("EllFormaID"), false), TamFelvTorles::JogHibaFelirat(),
                           MB_ICONHAND, MB_OK);
            Abort();
        }
        ujJovHandle();
    }
    TfrmBaseZimra::ListBeforeEdit(pane);
}

void TfrmTamFelvSz::ListBeforePost(ListPane &pane)
{
    if (&pane != m_master) {
        TfrmBaseZimra::ListBeforePost(pane);
        return;
    }
    m_visszafizetesUzenet.clear();
    m_visszafizetesFajta = 0;
    // The rules ran before the transaction; a post that came another way runs them here.
    if (!checkedForPost())
        Abort();
    m_ptell->MentesKezdete();
    m_mentesFut = true;
}

void TfrmTamFelvSz::ListAfterCancel(ListPane &pane)
{
    TfrmBaseZimra::ListAfterCancel(pane);
    if (&pane == m_master) {
        if (KerelemService::IsAdossagForma(ellForma()))
            frAdossag->Cancel();
        sbKerelemKapcs->setVisible(false);
        m_mentesFut = false;
        m_ptell->Megszakitas();
        // The income rows of this edit and the calculators' rows of this instance go, no other
        // window's or instance's.
        try {
            TamFelvTorles::Elvetes(quMaster->database(), m_jovHandle, PeldanyHandle());
        } catch (const DatasetError &e) {
            HandleDatabaseErrors(e.code(), e.message());
        }
        m_felvJovMasolva = m_megszJovMasolva = false;
        MegszuntetesPanel();
    }
}

void TfrmTamFelvSz::ListSaved(ListPane &pane)
{
    // The register's re-send, withdrawal or closing once the grant is committed.
    const bool mester = &pane == m_master;
    const TamFelvTorles::Alapertekek mentett = mester ? Alapertekek() : TamFelvTorles::Alapertekek();
    if (mester) {
        m_mentesFut = false;
        m_ptell->IfUgyUjrafeladVisszaLezaras();
    }
    TfrmBaseZimra::ListSaved(pane);
    if (mester)
        AlapertekekMentese(mentett);
    if (&pane == m_master && !m_visszafizetesUzenet.isEmpty()) {
        const QString uzenet = m_visszafizetesUzenet;
        m_visszafizetesUzenet.clear();
        if (m_visszafizetesFajta == TamFelvMegszuntetes::Uzenet::Memo)
            ShowMainBaseMemo(this, QStringLiteral("Figyelmeztetés"), uzenet.split(QStringLiteral("\r\n")), QString(),
                             323);
        else
            ShowWarningMessage(uzenet);
    }
    // The contract's repayment question once the grant is committed.
    if (&pane == m_master && frSzerzodes)
        frSzerzodes->MentesUtan();
}

void TfrmTamFelvSz::ListBeforeDelete(ListPane &pane)
{
    if (&pane != m_master || quMaster->isEmpty()) {
        TfrmBaseZimra::ListBeforeDelete(pane);
        return;
    }
    QSqlDatabase db = quMaster->database();
    try {
        if (!TamFelvTorles::Jogosult(db, UserID(), mezo("EllFormaID"))) {
            ShowMessageBox(TamFelvTorles::JogHiba(db, mezo("EllFormaID"), true), TamFelvTorles::JogHibaFelirat(),
                           MB_ICONHAND, MB_OK);
            Abort();
        }
        felvetelTorlese(mezo("FelvetelID"));
    } catch (const DatasetError &hiba) {
        ErrorSaveFile(hiba.message());
        HandleDatabaseErrors(hiba.code(), hiba.message());
        Abort();
    }
    // The next means-test snapshot call learns that its grant is gone.
    m_torleshiba = 1;
    ListRecordDeleted(pane);
    Abort();
}

void TfrmTamFelvSz::MasterPostInTransaction()
{
    TfrmBaseZimra::MasterPostInTransaction();
    // Everything below is in the save's transaction and asks nothing: a failure anywhere undoes
    // the grant row and every step before it, and the window returns to editing.
    const QVariant kerelem = mezo("KerelemID");
    const int forma = ellForma();
    QList<TamFelvFrame *> tarolt;
    // A frame stores only the rows it loaded for this grant, so a hidden page writes nothing.
    const auto tarol = [&](QWidget *lap, const QVariant &felvetel) {
        TamFelvFrame *f = m_frames.value(lap);
        if (!f || tarolt.contains(f))
            return;
        tarolt << f;
        f->Store(felvetel);
    };
    TamogatasSzerkesztes::Lepesek l;
    l.lapok = [&](const QVariant &felvetel) {
        // The register identifiers and send state; the pages' rows: split, supplement, review,
        // environment study, prescriptions, payment items.
        m_ptell->saveMegallAzon();
        for (QWidget *lap : {tsBontas, tsKiegeszites, tsFelulvizsgalat, tsKornyezet, tsEloiras, tsPenzugy})
            tarol(lap, felvetel);
        if (m_ujFelvetel)
            m_mentettKulcs = felvetel;
    };
    l.ujUtan = [&](const QVariant &felvetel) { tarol(tsKiegAdatok, felvetel); };
    l.utana = [&](const QVariant &felvetel) {
        tarol(tsOnkentes, felvetel);
        // The means-test snapshot of a grant by consumption unit.
        if (!egyFoJovedelmes() && m_rendszoc) {
            int torleshiba = 0;
            m_rendszoc->ttablak(TDataModulRendszoc::TtSave, m_ttnev, torleshiba, forma, kerelem, felvetel);
        }
        // The prescriptions' consumption-unit data.
        frEloiras->FogyEgysegTarolas(felvetel);
    };
    l.vegul = [&](const QVariant &felvetel) {
        // The pages the window does not know by name (the contract) store here.
        for (TamFelvFrame *f : m_frameSorrend)
            if (!tarolt.contains(f))
                f->Store(felvetel);
        // The debt-settlement row; the session hands it the application's rows.
        if (KerelemService::IsAdossagForma(forma))
            frAdossag->Post(!m_ujFelvetel, kerelem, felvetel);
    };
    const TamogatasSzerkesztes::Eredmeny e = szerkesztesMentese(l);
    m_visszafizetesUzenet = e.zaroUzenet.szoveg;
    m_visszafizetesFajta = e.zaroUzenet.fajta;
}

void TfrmTamFelvSz::quMasterStateChange(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterStateChange(DataSet);
    const DatasetState st = DataSet.state();
    const bool szerkeszt = st == DatasetState::Edit || st == DatasetState::Insert;
    btnKovFelulVizsg->setEnabled(szerkeszt);
    sbKerelemKapcs->setVisible(szerkeszt);
    // Editing starts: the register row is read again and the send offered.
    ptellAllapot(st);
    aHatarozatNyomtatas->setEnabled(st == DatasetState::Browse && !DataSet.isEmpty());
    if (st == DatasetState::Browse || szerkeszt) {
        const bool beszur = st == DatasetState::Insert;
        try {
            // While inserting only the user's kinds, and with the setting only free applications.
            if (frEllFields->mind() != (beszur ? 0 : 1))
                frEllFields->setMind(beszur ? 0 : 1);
            kerelemListaMind(m_chbKerelem && beszur ? 0 : 1);
        } catch (const DatasetError &e) {
            HandleDatabaseErrors(e.code(), e.message());
        }
    }
    frEllFields->SetEllatasEnabled(st == DatasetState::Insert);
    luKerelem->setEnabled(st == DatasetState::Insert);
    btnKerelem->setEnabled(st == DatasetState::Insert);
    btnFelvEgyFoJov->setEnabled(szerkeszt);
    btnUgyfel->setEnabled(szerkeszt && mezo("KerelemID").isNull());
    btnUgyintezo->setEnabled(szerkeszt);
    btnEgyebIntezkedes->setEnabled(szerkeszt);
    btnMegszEgyFoJov->setEnabled(szerkeszt);
    MegszuntetesPanel();
}

// ---------------------------------------------------------------------------
// Moving and pages

void TfrmTamFelvSz::kapcsoltBeir(const char *name, const QVariant &value)
{
    Field *f = quMaster->fieldByName(QString::fromLatin1(name));
    if (f->value() == value)
        return;
    // The user cannot type into it; the code fills it in the edit buffer only.
    f->setReadOnly(false);
    try {
        f->setValue(value);
    } catch (...) {
        f->setReadOnly(true);
        throw;
    }
    f->setReadOnly(true);
}

void TfrmTamFelvSz::ListAfterOpen(ListPane &pane)
{
    TfrmBaseZimra::ListAfterOpen(pane);
    // An empty list still runs the page steps, so no page of the previous grant stays.
    if (&pane == m_master && quMaster->isEmpty())
        LapokFrissitese();
}

void TfrmTamFelvSz::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterScroll(DataSet);
    LapokFrissitese();
}

void TfrmTamFelvSz::LapokFrissitese()
{
    // Returning from a failed save the pages stay those of the typed row.
    if (!quMaster->isActive() || TamFelvFrame::Megtartva(quMaster))
        return;
    const bool ures = quMaster->isEmpty();
    const int forma = ellForma();
    const QString mod = folyositas();
    const Lapok l = LapokAllapota(forma, mod, ures);
    const DatasetState st = quMaster->state();
    const bool bongesz = st == DatasetState::Browse;
    // 3. The register identifiers of the grant.
    if (bongesz)
        m_ptell->loadMegallAzon();
    // 1. Debt settlement, the entitled persons, the end of payment.
    lapLathato(tsAdossag, l.adossag);
    m_ellatasLap->lapokSzerint(l);
    // 2. The debt-settlement page while browsing.
    if (bongesz && pageMaster->currentWidget() == tsAdossag)
        adossagLap();
    else
        m_adossagLap->okKotesNelkul();
    // 4. The contract page and the other-data title (the application or the tender with 1.).
    lapLathato(tsSzerzodes, l.szerzodes);
    const int egyeb = pageMaster->indexOf(tsEgyebAdat);
    pageMaster->setTabText(egyeb, l.egyebAdatCim);
    // 5. The modify right by the title's installation type.
    if (bongesz) {
        aHatarozatNyomtatas->setVisible(false);
        const bool modosit = Modosithato(m_modositasJog, mezo("DBTipus"));
        SetCanModify(modosit);
        aHatarozatNyomtatas->setVisible(modosit);
    }
    // 6. Stops here while a save or the list print runs.
    if (Mentes || ListaNyomtatasFut)
        return;
    luUgyfel->setEnabled(mezo("KerelemID").isNull());
    btnUgyfel->setEnabled(mezo("KerelemID").isNull() && szerkeszt());
    if (!InRefreshMaster() && bongesz)
        frissitLap(pageMaster->currentWidget());
    // 7. The nursing page and the income labels.
    if (!ures && bongesz) {
        lapLathato(tsApolasi, l.apolasi);
        jovedelemFelirat();
    } else if (ures) {
        lapLathato(tsApolasi, false);
    }
    // 8. Review, environment study, termination.
    lapLathato(tsFelulvizsgalat, l.felulvizsgalat);
    lapLathato(tsKornyezet, l.kornyezet);
    lapLathato(tsMegszuntetes, l.megszuntetes);
    MegszuntetesPanel();
    // 9. The other-measure controls for tender grants; the pages of the client.
    m_egyebAdatLap->intezkedesLathato(l.egyebIntezkedes);
    // 10. The kind and the application are chosen only while inserting.
    frEllFields->SetEllatasEnabled(st == DatasetState::Insert);
    luKerelem->setEnabled(st == DatasetState::Insert);
    btnKerelem->setEnabled(st == DatasetState::Insert);
    // 11. The cared-for person.
    if (pageMaster->currentWidget() == tsApolasi)
        apoltAdatok();
    else
        m_apolasiLap->apoltAdatok(QString());
    // 12. The reasons and the means-test table.
    if (!ures) {
        try {
            qMegszOka->setParam(QStringLiteral("ELLFORMAID"), forma);
            qMegszOka->refresh();
            if (m_rendszoc && bongesz) {
                int torleshiba = 0;
                m_rendszoc->ttablak(TDataModulRendszoc::TtLoad, m_ttnev, torleshiba, forma, mezo("KerelemID"),
                                    mezo("FelvetelID"));
            }
        } catch (const DatasetError &e) {
            HandleDatabaseErrors(e.code(), e.message());
        }
    }
    lbFelulvizsgalatJov->setVisible(btnFelvEgyFoJov->isVisible() || !ures);
    // 13. Suspensions and the end of entitlement.
    lapLathato(tsSzunetelesek, l.szunetelesek);
    m_ellatasLap->jogosultsagVegeLathato(l.jogosultsagVege);
    // 14. The client's retirement age.
    ShowNyugdijKorInfo(lbNyugdijKorhatar, mezo("UgyfelNev").toString(), mezo("SzulIdo"));
}

void TfrmTamFelvSz::jovedelemFelirat()
{
    lbFelulvizsgalatJov->setText(m_ellatasLap->jovedelemSzerint(mezo("JovSzamolas").toInt()));
}

void TfrmTamFelvSz::apoltAdatok()
{
    try {
        if (!m_apoltOlvaso)
            m_apoltOlvaso = std::make_unique<ApoltOlvaso>(quMaster->database());
        m_apolasiLap->apoltAdatok(m_apoltOlvaso->Adatok(mezo("Apolt_ID")));
    } catch (const DatasetError &e) {
        m_apolasiLap->apoltAdatok(QString());
        HandleDatabaseErrors(e.code(), e.message());
    }
}

// The split, other-benefit, review, environment-study and voluntary-work pages. The lists of
// targets, transfer types and staff are the window's.
void TfrmTamFelvSz::lapFrameekLetrehozasa()
{
    frOsszBontas = new TframeOsszBontas(tsBontas);
    tsBontas->layout()->addWidget(frOsszBontas);
    frOsszBontas->SetListak(qKepviselo, qJogiSzemely, qUtalasTipus);
    AddFrame(tsBontas, frOsszBontas);
    frEgyebTam = new TframeEgyebTam(tsEgyebEllatasok);
    tsEgyebEllatasok->layout()->addWidget(frEgyebTam);
    frFelulvizsg = new TframeFelulvizsg1(tsFelulvizsgalat);
    qobject_cast<QBoxLayout *>(tsFelulvizsgalat->layout())->insertWidget(1, frFelulvizsg, 1);
    frFelulvizsg->SetDolgozok(qUgyintezo);
    AddFrame(tsFelulvizsgalat, frFelulvizsg);
    frKornyezet = new TframeKornyezettanulmany(tsKornyezet);
    tsKornyezet->layout()->addWidget(frKornyezet);
    frKornyezet->SetDolgozok(qUgyintezo);
    AddFrame(tsKornyezet, frKornyezet);
    frOnkentes = new TfrOnkentes(tsOnkentes);
    tsOnkentes->layout()->addWidget(frOnkentes);
    AddFrame(tsOnkentes, frOnkentes);
    // The other benefits follow the client while their page shows.
    connect(quMaster, &Dataset::fieldChanged, this, [this](Field *f) {
        if (f->fieldName().compare(QLatin1String("UgyfelID"), Qt::CaseInsensitive) == 0
            && pageMaster->currentWidget() == tsEgyebEllatasok)
            egyebEllatasok();
    });
}

void TfrmTamFelvSz::egyebEllatasok()
{
    frEgyebTam->RefreshTable(mezo("UgyfelID"), mezo("FelvetelID"));
}

void TfrmTamFelvSz::adossagLap()
{
    frAdossag->Refresh(mezo("KerelemID"), mezo("FelvetelID"), mezo("UgyfelID"));
    frAdossag->SetVisibilities(true);
    m_adossagLap->okKotes(dsMaster);
    m_adossagLap->okValaszthato(!mezo("JogosultsagVege").isNull());
}

void TfrmTamFelvSz::frissitLap(QWidget *lap)
{
    if (!lap || !quMaster->isActive())
        return;
    if (TamFelvFrame *f = m_frames.value(lap))
        f->Reload();
    try {
        if (lap == tsHaztartas) {
            frHaztartas->RefreshTable(mezo("UgyfelID"));
        } else if (lap == tsEgyebEllatasok) {
            egyebEllatasok();
        } else if (lap == tsSzunetelesek) {
            m_szunetelesekLap->betolt(mezo("FelvetelID").toInt());
        }
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmTamFelvSz::lapValtas()
{
    if (!quMaster->isActive() || mezo("JogcimID").isNull())
        return;
    QWidget *lap = pageMaster->currentWidget();
    const bool bongesz = quMaster->state() == DatasetState::Browse;
    if (bongesz)
        frissitLap(lap);
    m_adossagLap->okKotesNelkul();
    if (lap == tsEgyebEllatasok && !bongesz)
        egyebEllatasok();
    if (lap == tsAdossag && bongesz)
        adossagLap();
    if (lap == tsApolasi)
        apoltAdatok();
    if (lap == tsMegszuntetes)
        MegszuntetesPanel();
}

// ---------------------------------------------------------------------------

TfrmTamFelvSz *ShowTamFelvFrm(QObject *pOwner, int nUser, bool bOneWindow)
{
    return openRegister<TfrmTamFelvSz>(pOwner, nUser, bOneWindow, 0);
}

int ShowTamFelvDlg(QObject *pOwner, int nUser, QVariant &FelvetelID)
{
    FormPtr<TfrmTamFelvSz> form(CreateExModal<TfrmTamFelvSz>(pOwner, nUser, QStringLiteral("FelvetelID"), FelvetelID));
    form->SetCanDelete(false);
    const int result = form->ShowModal();
    if (result == IDOK)
        FelvetelID = form->GetSelectedFieldValue();
    return result;
}

// ---------------------------------------------------------------------------
// Termination, per-capita income and the save's checks

void TfrmTamFelvSz::megszuntetesLetrehozas()
{
    connect(btnMegszuntetes, &QPushButton::clicked, this, [this] { Megszuntetes(); });
    connect(btnVisszavonas, &QPushButton::clicked, this, [this] { Visszavonas(); });
    connect(btnFelvEgyFoJov, &QToolButton::clicked, this, [this] { FelvEgyFoJovBeiras(); });
    connect(btnKerelem, &QToolButton::clicked, this, [this] { KerelemValasztas(); });
    connect(btnMegszEgyFoJov, &QToolButton::clicked, this, [this] { EgyFoJovedelem(TamFelvJovedelem::Megszuntetes); });
    // The register pickers: the dialog at the current value; after OK, while editing, the key
    // goes into the field; the list is read again.
    const auto picker = [this](QToolButton *gomb, const char *mezoNev, Dataset *lista,
                               std::function<int(QVariant &)> dialogus) {
        if (!gomb)
            return;
        connect(gomb, &QToolButton::clicked, this, [this, mezoNev, lista, dialogus] {
            QVariant ertek = mezo(mezoNev);
            const int eredmeny = dialogus(ertek);
            try {
                if (eredmeny == IDOK && szerkeszt())
                    quMaster->fieldByName(QString::fromLatin1(mezoNev))->setValue(ertek);
                if (lista)
                    lista->refresh();
            } catch (const DatasetError &e) {
                HandleDatabaseErrors(e.code(), e.message());
            }
        });
    };
    const auto ugyfelDlg = [this](QVariant &v) {
        bool valtozott = false;
        return ShowUgyfelDlg(this, UserID(), QStringLiteral("UgyfelID"), v, valtozott, 0, 0, true);
    };
    picker(btnUgyfel, "UgyfelID", qUgyfel, ugyfelDlg);
    picker(btnPFelvUgyfel, "PFelvUgyfelID", qUgyfel, ugyfelDlg);
    picker(findChild<QToolButton *>(QStringLiteral("btnApolt")), "Apolt_ID", qUgyfel, ugyfelDlg);
    picker(findChild<QToolButton *>(QStringLiteral("btnMegszOka")), "MegszOkaID", qMegszOka,
           [this](QVariant &v) { return ShowMegszuntetesOkaDlg(this, UserID(), ellForma(), v); });
    picker(btnPFelvJogiSzemely, "PFelvJogiSzemelyID", qJogiSzemely,
           [this](QVariant &v) { return ShowJogiSzemelyekDlg(this, UserID(), v); });
    picker(btnUgyintezo, "UgyintezoID", qUgyintezo,
           [this](QVariant &v) { return ShowDolgozoDlg(this, UserID(), 1, v); });
    picker(btnEgyebIntezkedes, "EgyebIntezkedesID", qIntezkedes,
           [this](QVariant &v) { return ShowIntezkedesDlg(this, UserID(), v); });
    // A review row's income: the decision's computation, then its result into the row.
    connect(frFelulvizsg->btnEgyFoJov, &QToolButton::clicked, this, [this] {
        Dataset *sor = frFelulvizsg->tbFrTable;
        if (!EgyFoJovedelem(TamFelvJovedelem::Hatarozat) || !sor->isActive() || sor->isEmpty())
            return;
        if (!sor->isEditing())
            sor->edit();
        sor->fieldByName(QStringLiteral("EgyFoJov"))->setValue(mezo("FelvEgyFoJov"));
    });
    // Only the user's pick of a reason moves the income fields.
    connect(luMegszOka, &QComboBox::activated, this, [this] { megszOkaValasztas(); });
    aHatarozatszamFeltoltes = ActionList1->addAction(
        QStringLiteral("aHatarozatszamFeltoltes"),
        QStringLiteral("Határozatszám feltöltése a kérelem iktató számának figyelembevételével"));
    connect(aHatarozatszamFeltoltes, &QAction::triggered, this, [this] {
        if (szerkeszt() && !kerelemUgyiratszam().isEmpty())
            quMaster->fieldByName(QStringLiteral("FelvUgyiratszam"))->setValue(kerelemUgyiratszam());
    });
    ActionList1->setOnUpdate(aHatarozatszamFeltoltes,
                             [this](QAction *a) { a->setEnabled(szerkeszt() && !kerelemUgyiratszam().isEmpty()); });
    addAction(aHatarozatszamFeltoltes);
    aVedettKor = ActionList1->addAction(QStringLiteral("aVedettKor"), QStringLiteral("Védett kor..."));
    connect(aVedettKor, &QAction::triggered, this, [this] { VedettKorInfo(); });
    addAction(aVedettKor);
    if (popupMaster) {
        popupMaster->addSeparator();
        popupMaster->addAction(aVedettKor);
    }
    connect(quMaster, &Dataset::fieldChanged, this, [this](Field *f) {
        if (!szerkeszt())
            return;
        const QString nev = f->fieldName();
        const auto is = [&nev](const char *mezo) { return nev.compare(QLatin1String(mezo), Qt::CaseInsensitive) == 0; };
        try {
            if (is("Megszunt") || is("JogcimID")) {
                MegszuntetesPanel();
            } else if (is("Megsz_HatJogero")) {
                // The final date of the terminating decision ends the entitlement.
                quMaster->fieldByName(QStringLiteral("JogosultsagVege"))->setValue(f->value());
            } else if (is("FelvEgyFoJov")) {
                // A typed income takes the default currency; a cleared one loses it.
                Field *penznem = quMaster->fieldByName(QStringLiteral("FelvPenznemID"));
                if (f->isNull())
                    penznem->setValue(QVariant());
                else if (penznem->isNull())
                    penznem->setValue(m_jovPenznem.isNull() ? TamFelvJovedelem::AlapPenznem(quMaster->database())
                                                            : m_jovPenznem);
            } else if (is("EllFormaID")) {
                qMegszOka->setParam(QStringLiteral("ELLFORMAID"), ellForma());
                qMegszOka->refresh();
                // The kind's computation kinds go into the row; the label and button follow.
                Dataset *formak = frEllFields->qEllatas;
                const bool megvan = !f->isNull() && formak->isActive()
                    && formak->locate(QStringLiteral("EllFormaID"), f->value());
                for (const char *szamolas : {"JovSzamolas", "SzamolasTip"})
                    kapcsoltBeir(szamolas,
                                 megvan ? formak->fieldByName(QString::fromLatin1(szamolas))->value() : QVariant());
                jovedelemFelirat();
            } else if (is("KerelemID") && quMaster->state() == DatasetState::Insert) {
                kerelemAtvetel();
            } else if (is("UgyfelID")) {
                // The entitled person is the client.
                quMaster->fieldByName(QStringLiteral("PFelvUgyfelID"))->setValue(f->value());
            } else {
                fizetoParValtozas(f);
            }
        } catch (const DatasetError &e) {
            HandleDatabaseErrors(e.code(), e.message());
        }
    });
}

void TfrmTamFelvSz::MegszuntetesPanel()
{
    if (!quMaster->isActive())
        return;
    const bool megszunt = mezo("Megszunt").toBool();
    const bool lap = pageMaster->isTabVisible(pageMaster->indexOf(tsMegszuntetes));
    const bool panel = lap && rendszeresJogcim() && megszunt;
    megszuntetesLap->panelLathato(panel);
    for (const char *mezoNev : {"MegszUgyiratszam", "MegszOkaID"})
        if (Field *f = quMaster->findField(QString::fromLatin1(mezoNev)))
            f->setRequired(panel);
    megszuntetesLap->gombok(szerkeszt() && rendszeresJogcim(), megszunt);
}

void TfrmTamFelvSz::Megszuntetes()
{
    if (!szerkeszt() || !rendszeresJogcim())
        return;
    btnMegszuntetes->setEnabled(false);
    const QDateTime ma(Ma ? Ma() : QDate::currentDate(), QTime(0, 0));
    Field *vege = quMaster->fieldByName(QStringLiteral("MegszunesDatuma"));
    if (vege->isNull())
        vege->setValue(ma);
    quMaster->fieldByName(QStringLiteral("Megsz_HatKelte"))->setValue(ma);
    quMaster->fieldByName(QStringLiteral("MegszUgyiratszam"))->setValue(mezo("FelvUgyiratszam"));
    m_ellatasLap->ui().dtMegszunesDatuma->setFocus();
    quMaster->fieldByName(QStringLiteral("Megszunt"))->setValue(true);
    MegszuntetesPanel();
    if (!frPenzugy->DeleteMegszuntTamogatas())
        ShowErrorMessage(frPenzugy->UtolsoHiba());
}

void TfrmTamFelvSz::Visszavonas()
{
    if (!szerkeszt() || !rendszeresJogcim())
        return;
    btnVisszavonas->setEnabled(false);
    for (const char *mezoNev : {"MegszUgyiratszam", "MegszOkaID", "MegszEgyFoJov", "MegszPenznemID"})
        quMaster->fieldByName(QString::fromLatin1(mezoNev))->setValue(QVariant());
    quMaster->fieldByName(QStringLiteral("Megszunt"))->setValue(false);
    MegszuntetesPanel();
}

void TfrmTamFelvSz::megszOkaValasztas()
{
    if (quMaster->state() == DatasetState::Browse)
        return;
    megszuntetesLap->jovedelemLathato(!TamFelvMegszuntetes::JovedelemRejtett(luMegszOka->currentText()));
}

void TfrmTamFelvSz::FelvEgyFoJovBeiras()
{
    if (mezo("UgyfelID").isNull() || luUgyfel->currentText().isEmpty()) {
        luUgyfel->setFocus();
        ShowWarningMessage(QStringLiteral("Nincs kiválasztva ügyfél!"));
        return;
    }
    EgyFoJovedelem(TamFelvJovedelem::Hatarozat);
}

bool TfrmTamFelvSz::EgyFoJovedelem(int fajta)
{
    if (!szerkeszt())
        return false;
    const QVariant ugyfel = mezo("UgyfelID");
    if (ugyfel.isNull()) {
        ShowMessageBox(QStringLiteral("Nincs Ügyfél választva!"), QStringLiteral("Hiba"), MB_ICONEXCLAMATION, MB_OK);
        return false;
    }
    QSqlDatabase db = quMaster->database();
    try {
        const QVariant haztartas = TamFelvJovedelem::Haztartas(db, ugyfel.toInt());
        if (haztartas.isNull()) {
            ShowWarningMessage(QStringLiteral("Az ügyfél nincs háztartásba sorolva."));
            return false;
        }
        if (fajta == TamFelvJovedelem::Hatarozat) {
            TamFelvJovedelem::Masolas m;
            m.beszuras = quMaster->state() == DatasetState::Insert;
            m.felvetel = mezo("FelvetelID");
            m.kerelem = mezo("KerelemID");
            m.handle = m_jovHandle;
            m.masolva = m_felvJovMasolva;
            TamFelvJovedelem::KerelemSorokMasolasa(db, m);
        }
        int szemelyek = 0;
        qint64 egyfo = 0;
        if (ShowEgyuttlakokDlg(this, UserID(), haztartas.toInt(), ugyfel.toInt(), false, 0, 0, szemelyek, m_jovHandle,
                               fajta, egyfo)
            != IDOK)
            return false;
        quMaster->fieldByName(QStringLiteral("Jogallas"))->setValue(TamFelvJovedelem::Jogallas(szemelyek));
        const Currency jov = TamFelvJovedelem::EgyFoJov(db, m_jovHandle, fajta);
        const QVariant penznem = TamFelvJovedelem::AlapPenznem(db);
        const bool hatarozat = fajta == TamFelvJovedelem::Hatarozat;
        (hatarozat ? m_felvJovMasolva : m_megszJovMasolva) = true;
        quMaster->fieldByName(QLatin1String(hatarozat ? "FelvEgyFoJov" : "MegszEgyFoJov"))->setAsCurrency(jov);
        quMaster->fieldByName(QLatin1String(hatarozat ? "FelvPenznemID" : "MegszPenznemID"))->setValue(penznem);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
        return false;
    }
    return true;
}

void TfrmTamFelvSz::VedettKorInfo()
{
    const QVariant ugyfel = mezo("UgyfelID");
    if (ugyfel.isNull())
        return;
    try {
        const QString s = TamFelvEllenorzes::VedettKorInfo(
            TamFelvEllenorzes::VedettKor(quMaster->database(), ugyfel.toInt()));
        if (!s.isEmpty())
            ShowInformationMessage(s);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

bool TfrmTamFelvSz::egyFoJovedelmes() const
{
    return lbFelvEgyFoJov->text() != QLatin1String("Fogy. egységre jutó jöv.:");
}

Tamogatas TfrmTamFelvSz::TamogatasErteke() const
{
    Tamogatas t = TfrmTamFelvAlap::TamogatasErteke();
    t.apolasiLap = pageMaster->isTabVisible(pageMaster->indexOf(tsApolasi));
    t.jovHandle = m_jovHandle;
    t.felvJovMasolva = m_felvJovMasolva;
    t.megszJovMasolva = m_megszJovMasolva;
    t.egyFoJovedelmes = egyFoJovedelmes();
    t.peldanyHandle = PeldanyHandle();
    t.ma = Ma ? Ma() : QDate::currentDate();
    return t;
}

bool TfrmTamFelvSz::mentesElott()
{
    m_valaszok = {};
    // The repayment's question comes last, once the end of payment is settled; it never stops.
    return MentesEllenorzes() && kerdez(TamogatasSzerkesztes::KerdesFajta::Visszafizetes);
}

bool TfrmTamFelvSz::MentesEllenorzes()
{
    using namespace TamFelvEllenorzes;
    using TamFelvMentes::Szabaly;
    QSqlDatabase db = quMaster->database();
    const bool beszur = quMaster->state() == DatasetState::Insert;
    const auto f = [this](const char *nev) { return quMaster->fieldByName(QString::fromLatin1(nev)); };
    const auto nap = [this](const char *nev) { return mezo(nev).toDate(); };
    using K = TamogatasSzerkesztes::KerdesFajta;

    const QList<Szabaly> szabalyok{
        {1,
         [&] {
             // The per-capita income is required on insert only, and not per consumption unit.
             const QString cimke = lbFelvEgyFoJov->text();
             Field *jov = f("FelvEgyFoJov");
             jov->setRequired(beszur && cimke == QLatin1String("Egy főre eső jöv.:"));
             jov->setDisplayLabel(QString(cimke).remove(QLatin1Char(':')));
             return true;
         }},
        {2,
         [&] {
             m_ptell->IfExcelMigrTetel();
             return true;
         }},
        {3, [&] { return kerdez(K::UtalasiCim); }},
        {4,
         [&] {
             frEllFields->qEllatas->locate(QStringLiteral("EllFormaID"), mezo("EllFormaID"));
             frEllFields->qJogcim->locate(QStringLiteral("JogcimID"), mezo("JogcimID"));
             return true;
         }},
        {5,
         [&] {
             // The household a "Yes" asks for is made in the save.
             if (!kerdez(K::KotelezoHaztartas) || !kerdez(K::KizaroEllatasok))
                 return false;
             return !Jelzok(db, ellForma()).haztKizaras
                 || KizaroTagokEllenoriz(this, mezo("UgyfelID").toInt(), ellForma(), nap("FolyositasDatum"));
         }},
        {6,
         [&] {
             if (cInterface->isHidden() || ures("MegszUgyiratszam") || !ures("HatJogero"))
                 return true;
             return ShowWarningMessage(TamFelvMentes::JogeroHianyUzenet(), MB_OKCANCEL) != IDOK;
         }},
        {7,
         [&] {
             if (beszur && (ellForma() == 2116 || ellForma() == 2221) && ures("KovFelulVizsg")
                 && nap("FolyositasDatum").isValid())
                 f("KovFelulVizsg")->setValue(QDateTime(nap("FolyositasDatum").addYears(1), QTime(0, 0)));
             return true;
         }},
        {8, [&] { return megszuntetoFelulvizsgalatRendben(); }},
        {9, [&] { return problemaNelkul(TamogatasSzerkesztes::ProblemaFajta::Datumok); }},
        {10,
         [&] {
             m_ptell->tempready = frFelulvizsg->getReady();
             return true;
         }},
        {11,
         [&] {
             const bool kell = beszur ? frEllFields->needLevonas() : TamFelvMentes::LevonasKell(db, mezo("JogcimID"));
             if (!kell || !frOsszBontas->TableIsEmpty())
                 return true;
             return ShowWarningMessage(TamFelvMentes::LevonasKerdes(), MB_YESNO) != IDYES;
         }},
        {12,
         [&] {
             MentesJelolese();
             return true;
         }},
        {13,
         [&] {
             const QVariant alap = TamFelvJovedelem::AlapPenznem(db);
             for (const auto &[jov, penznem] :
                  {std::pair{"FelvEgyFoJov", "FelvPenznemID"}, {"MegszEgyFoJov", "MegszPenznemID"}})
                 if (!ures(jov) && (ures(penznem) || mezo(penznem).toInt() == 0))
                     f(penznem)->setValue(alap);
             return true;
         }},
        {14, [&] { return bontasokRendben(); }},
        {15,
         [&] {
             // The termination's number and reason are checked with the panel, after the
             // termination is settled.
             for (const char *nev : {"MegszUgyiratszam", "MegszOkaID"})
                 f(nev)->setRequired(false);
             TfrmBaseZimra::ListBeforePost(*m_master);
             return true;
         }},
        {16,
         [&] {
             const QList<int> lakas{2103, 2201, 5001, 5002};
             QList<int> formak;
             if (frEloiras->BoundKalkulator() == EloirasService::Kalkulator::LakasFenntartas)
                 formak = lakas;
             else if (ellForma() == 2102)
                 formak = {2102, -2102};
             return formak.isEmpty()
                 || ShowLakasfHaztartas2(this, mezo("UgyfelID"), formak, nap("FelvetelDatuma"), nap("MegszunesDatuma"),
                                         mezo("Megszunt").toBool());
         }},
        {17,
         [&] {
             MegszuntetesPanel();
             if (folyositas() == QLatin1String("E")) {
                 f("MegszunesDatuma")->setValue(mezo("FolyositasDatum"));
                 f("Megszunt")->setValue(true);
                 return true;
             }
             if (ures("MegszUgyiratszam"))
                 f("Megszunt")->setValue(false);
             MegszuntetesPanel();
             if (rendszeresJogcim() && mezo("Megszunt").toBool() && !frPenzugy->DeleteMegszuntTamogatas()) {
                 ShowErrorMessage(frPenzugy->UtolsoHiba());
                 return false;
             }
             return true;
         }},
        {18, [&] { return hatarokRendben(); }},
        {19, [&] { return problemaNelkul(TamogatasSzerkesztes::ProblemaFajta::KerelemFoglalt); }},
        {20, [&] { return kerdez(K::FutoEllatas); }},
        {21,
         [&] {
             return IsFillJustOneField({f("PFelvUgyfelID"), f("PFelvJogiSzemelyID")});
         }},
        {22, [&] { return eloirasVan(); }},
        {23,
         [&] {
             return !rendszeresJogcim() || !mezo("Megszunt").toBool()
                 || IsFillAllOrNull({f("MegszEgyFoJov"), f("MegszPenznemID")});
         }},
        {24, [&] { return kerdez(K::Apolt); }},
        {25, [&] { return kerdez(K::VedettKor); }},
        {26,
         [&] {
             // The reason is required exactly while the termination panel shows.
             MegszuntetesPanel();
             return !IsEmptyFields(quMaster);
         }},
        {27,
         [&] {
             if (!ures("MegszunesDatuma") && nap("MegszunesDatuma").isValid())
                 return true;
             const QDate vege = TamFelvMentes::FolyositasVege(db, ellForma(), mezo("JogcimID"), nap("FolyositasDatum"),
                                                              Ma ? Ma() : QDate::currentDate());
             if (vege.isValid())
                 f("MegszunesDatuma")->setValue(QDateTime(vege, QTime(0, 0)));
             return true;
         }},
        {28,
         [&] {
             if (!rendszeresJogcim() || !ures("KovFelulVizsg"))
                 return true;
             const QDate kov = TamFelvMentes::KovetkezoFelulvizsgalat(
                 db, ellForma(), TamFelvMentes::UtolsoErvenyesIg(db, frFelulvizsg->TableName()),
                 !frFelulvizsg->TableIsEmpty(), nap("FelvetelDatuma"));
             if (kov.isValid())
                 f("KovFelulVizsg")->setValue(QDateTime(kov, QTime(0, 0)));
             return true;
         }},
        {29,
         [&] {
             // The twelve monthly amounts are offered by the payment items' part when it is plugged in.
             if (!beszur || !rendszeresJogcim() || ures("MegszunesDatuma") || !TizenketHaviFelajanlas
                 || !TamFelvMentes::TizenketHavi(db, mezo("JogcimID")))
                 return true;
             return TizenketHaviFelajanlas();
         }},
        {30,
         [&] {
             frPenzugy->Post();
             return true;
         }},
    };
    m_mentesSzabalyok.clear();
    try {
        return TamFelvMentes::Futtat(szabalyok, &m_mentesSzabalyok) == 0;
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
        return false;
    }
}

QString TfrmTamFelvSz::kerelemUgyiratszam() const
{
    const QVariant kerelem = mezo("KerelemID");
    if (kerelem.isNull() || !qKerelem->isActive() || !qKerelem->locate(QStringLiteral("KerelemID"), kerelem))
        return QString();
    return qKerelem->fieldByName(QStringLiteral("Ugyiratszam"))->value().toString();
}

void TfrmTamFelvSz::kerelemAtvetel()
{
    // While inserting, the chosen application gives the grant its client, kind, title, dates,
    // file number, per-capita income and legal status.
    const QVariant kerelem = mezo("KerelemID");
    if (kerelem.isNull() || !qKerelem->isActive() || !qKerelem->locate(QStringLiteral("KerelemID"), kerelem))
        return;
    const auto k = [this](const char *mezo) { return qKerelem->fieldByName(QString::fromLatin1(mezo))->value(); };
    const auto set = [this](const char *mezo, const QVariant &v) {
        quMaster->fieldByName(QString::fromLatin1(mezo))->setValue(v);
    };
    set("UgyfelID", k("UgyfelID"));
    set("EllFormaID", k("EllFormaID"));
    set("JogcimID", k("JogcimID"));
    set("FelvetelDatuma", k("AllapotDatum"));
    set("FelvUgyiratszam", k("Ugyiratszam"));
    set("FolyositasDatum", k("BeadasDatuma"));
    set("Jogallas", k("Jogallas"));
    const QVariant jov = mezo("JovSzamolas");
    if (jov.isNull() || jov.toInt() == 0)
        set("FelvEgyFoJov", k("EgyfoJov"));
    if (KerelemService::IsAdossagForma(ellForma()))
        adossagUjrakezd();
    luUgyfel->setEnabled(false);
    btnUgyfel->setEnabled(false);
}

void TfrmTamFelvSz::adossagUjrakezd()
{
    // The debt-settlement row of (application, grant, client) is edited afresh; its end reason
    // is the grant's termination reason.
    frAdossag->Cancel();
    frAdossag->Edit(mezo("KerelemID"), mezo("FelvetelID"), mezo("UgyfelID"));
    m_adossagLap->okKotes(dsMaster);
}

void TfrmTamFelvSz::hatarozatszamElejere()
{
    if (auto *hatarozat = findChild<DBEdit *>(QStringLiteral("edFelvUgyiratszam"))) {
        hatarozat->setFocus();
        hatarozat->setCursorPosition(0);
        hatarozat->deselect();
    }
}

void TfrmTamFelvSz::KerelemValasztas()
{
    // The application register at the current application.
    const QVariant elozo = mezo("KerelemID");
    QVariant kerelem = elozo;
    bool valtozott = false;
    const int eredmeny = ShowKerelemDlg(this, UserID(), kerelem, valtozott);
    try {
        if (eredmeny == IDOK) {
            if (valtozott)
                qKerelem->refresh();
            if (szerkeszt() && kerelem != elozo) {
                // The field's reaction takes over the application's data and restarts the
                // debt-settlement row.
                quMaster->fieldByName(QStringLiteral("KerelemID"))->setValue(kerelem);
            }
            hatarozatszamElejere();
        }
        qUgyfel->refresh();
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

// ---------------------------------------------------------------------------
// The housing grant on tender: the tender picker and the contract page

void TfrmTamFelvSz::szerzodesLetrehozas()
{
    frSzerzodes = new TframeSzerzodes(tsSzerzodes);
    tsSzerzodes->layout()->addWidget(frSzerzodes);
    // The amount of the prescription row current at the save.
    frSzerzodes->EloirasOsszeg = [this] {
        Dataset *eloiras = frEloiras ? frEloiras->tbFrTable : nullptr;
        if (!eloiras || !eloiras->isActive() || eloiras->isEmpty())
            return Currency();
        const Field *f = eloiras->findField(QStringLiteral("PenzOsszeg"));
        return f && !f->isNull() ? f->asCurrency() : Currency();
    };
    AddFrame(tsSzerzodes, frSzerzodes);
    connect(btnPalyazat, &QToolButton::clicked, this, [this] { PalyazatValasztas(); });
    connect(quMaster, &Dataset::fieldChanged, this, [this](Field *f) {
        if (f->fieldName().compare(QLatin1String("PalyazatID"), Qt::CaseInsensitive) == 0)
            palyazatValtozas();
    });
}

void TfrmTamFelvSz::PalyazatValasztas()
{
    QVariant id = mezo("PalyazatID");
    bool valtozott = false;
    int eredmeny = IDCANCEL;
    if (PalyazatDlg) {
        eredmeny = PalyazatDlg(id, valtozott);
    } else {
        QVariant ugyfel;
        Currency jov;
        eredmeny = ShowPalyazatokDlg(this, UserID(), id, ugyfel, jov, valtozott);
    }
    try {
        if (valtozott) {
            ShowWaitFrm(this, QStringLiteral("Pályázatok frissítése"));
            try {
                qPalyazat->refresh();
            } catch (...) {
                StopWaiting();
                throw;
            }
            StopWaiting();
        }
        if (eredmeny == IDOK && szerkeszt())
            quMaster->fieldByName(QStringLiteral("PalyazatID"))->setValue(id);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmTamFelvSz::palyazatValtozas()
{
    // The tender's client and per-capita income; the client's change runs its own reaction.
    const QVariant id = mezo("PalyazatID");
    if (!szerkeszt() || id.isNull() || !qPalyazat->isActive() || !qPalyazat->locate(QStringLiteral("ID"), id))
        return;
    try {
        quMaster->fieldByName(QStringLiteral("UgyfelID"))
            ->setValue(qPalyazat->fieldByName(QStringLiteral("UgyfelID"))->value());
        quMaster->fieldByName(QStringLiteral("FelvEgyFoJov"))
            ->setValue(qPalyazat->fieldByName(QStringLiteral("EgyFoJov"))->value());
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

// ---------------------------------------------------------------------------
// New row, edit, delete and cancel

qint64 TfrmTamFelvSz::PeldanyHandle()
{
    return currentSessionToken().isValid() ? currentInstanceHandle() : 0;
}

void TfrmTamFelvSz::MentesJelolese()
{
    m_ujFelvetel = quMaster->state() == DatasetState::Insert;
    m_mentettKulcs = m_ujFelvetel ? QVariant() : mezo("FelvetelID");
}

TamFelvTorles::Alapertekek TfrmTamFelvSz::Alapertekek() const
{
    TamFelvTorles::Alapertekek a;
    if (!quMaster->isActive() || quMaster->isEmpty())
        return a;
    a.ellForma = mezo("EllFormaID");
    a.jogcim = mezo("JogcimID");
    a.penznem = mezo("FelvPenznemID");
    a.ugyintezo = mezo("UgyintezoID");
    a.utalasTipus = mezo("UtalasTipusID");
    return a;
}

void TfrmTamFelvSz::AlapertekekMentese(const TamFelvTorles::Alapertekek &a)
{
    SettingsKey *ri = RegIniFile();
    if (!ri)
        return;
    // A settings file that cannot be written does not undo the save.
    try {
        TamFelvTorles::AlapertekekIrasa(*ri, GetRegSectionName(), a);
        ri->sync();
    } catch (const std::exception &e) {
        ErrorSaveFile(QString::fromUtf8(e.what()));
    }
}

int TfrmTamFelvSz::bejelentkezettDolgozo() const
{
    if (auto *main = qobject_cast<TfrmMainBase *>(mainWindow()); main && main->LoginDolgozoID != 0)
        return main->LoginDolgozoID;
    return GetLoginDolgozoID(quMaster->database(), UserID());
}

void TfrmTamFelvSz::ujSorAlapertekek()
{
    const auto set = [this](const char *nev, const QVariant &v) {
        quMaster->fieldByName(QString::fromLatin1(nev))->setValue(v);
    };
    const QDateTime ma(Ma ? Ma() : QDate::currentDate(), QTime(0, 0));
    set("FelvetelDatuma", ma);
    set("FolyositasDatum", ma);
    TamFelvTorles::Alapertekek emlek;
    if (SettingsKey *ri = RegIniFile())
        emlek = TamFelvTorles::AlapertekekOlvasasa(*ri, GetRegSectionName());
    ujSorErtekei(emlek, bejelentkezettDolgozo(), m_jovPenznem, set);
}

void TfrmTamFelvSz::ttBetoltes()
{
    if (!m_rendszoc || m_ttnev.isEmpty())
        return;
    try {
        m_rendszoc->ttablak(TDataModulRendszoc::TtLoad, m_ttnev, m_torleshiba, ellForma(), mezo("KerelemID"),
                            mezo("FelvetelID"));
    } catch (const DatasetError &e) {
        ErrorSaveFile(e.message());
    }
}

void TfrmTamFelvSz::beszurasUtan()
{
    m_utolsoMuvelet = Muvelet::Beszuras;
    sbKerelemKapcs->setVisible(false);
    try {
        ujSorAlapertekek();
        quMaster->fieldByName(QStringLiteral("Jelzalog"))->setValue(false);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    MegszuntetesPanel();
    if (pageMaster->isTabVisible(pageMaster->indexOf(tsEloiras)))
        pageMaster->setCurrentWidget(tsEloiras);
    pageMaster->setCurrentWidget(tsEllatas);
    ttBetoltes();
}

void TfrmTamFelvSz::szerkesztesUtan()
{
    m_utolsoMuvelet = Muvelet::Szerkesztes;
    const int forma = ellForma();
    if (KerelemService::IsAdossagForma(forma))
        adossagUjrakezd();
    sbKerelemKapcs->setVisible(true);
    MegszuntetesPanel();
    // These kinds' pages are shown once in order, so each loads for the grant being edited.
    if (forma == 2116 || forma == 2221 || forma == 2102 || forma == 2222 || forma == 2115) {
        QWidget *aktiv = pageMaster->currentWidget();
        pageMaster->setCurrentIndex(0);
        pageMaster->setCurrentIndex(1);
        pageMaster->setCurrentWidget(aktiv);
    }
    ttBetoltes();
}

void TfrmTamFelvSz::parameterElvetes()
{
    if (!quMaster->isActive())
        return;
    try {
        TamFelvTorles::ParameterElvetes(quMaster->database(), PeldanyHandle());
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}
