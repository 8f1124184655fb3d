#include "welfare/ui/applications/Kerelem.h"

#include "welfare/ui/applications/KerelemAdatokLap.h"

#include "common/ui/administration/Dolgozo.h"
#include "common/model/base/DBCommFunc.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/households/FrameHaztartas.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "common/ui/output/PrintDS.h"
#include "common/ui/clients/RacsEltolas.h"
#include "common/ui/clients/Ugyfel.h"
#include "welfare/ui/catalogue/Elutasitasoka.h"
#include "welfare/model/catalogue/EllformaUserKapcsService.h"
#include "welfare/ui/grants/FrFrameSzunEtk.h"
#include "welfare/ui/grants/FrameAdossagRend.h"
#include "welfare/model/catalogue/JogcimService.h"
#include "welfare/model/base/SzocGyvCommon.h"
#include "welfare/ui/nationalregister/PTELLInfoRecs.h"
#include "welfare/ui/nationalregister/PTRinfo.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ui_Kerelem.h"
#include "ui_KerelemAdatokLap.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace KerelemService;

namespace {

const QString KerelemFigyelmeztetes = QStringLiteral("Figyelmeztetés");

// Text colour and background of a row by its state, title database type and client.
RacsSorSzin kerelemSorSzin(const QString &allapot, int dbTipus, const QColor &info, const QColor &alap)
{
    RacsSorSzin s{QColor(0, 128, 0), alap};
    if (allapot == QLatin1String("N") || allapot == QLatin1String("M"))
        s = {QColor(Qt::red), info};
    else if (allapot == QLatin1String("E"))
        s = {QColor(0, 0, 128), info};
    else if (allapot == QLatin1String("A"))
        s = {QColor(Qt::blue), QColor(Qt::white)};
    if (dbTipus != 0 && dbTipus != 2)
        s = {QColor(Qt::gray), info};
    return s;
}

} // namespace

TfrmKerelem::TfrmKerelem(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle),
      m_program(programIdentity().ProgramType)
{
    setObjectName(QStringLiteral("frmKerelem"));
    setWindowTitle(QStringLiteral("Kérelem"));
    SetTag(KerelemJog);
    const Dialect &d = Dialect::of(TDataModule1::adbOmniraName);
    quMaster->setSql(ListSql(d));
    quMaster->setKeyFields({QStringLiteral("KerelemID")});
    quMaster->setUpdateTable(QStringLiteral("EllKerelem"), {QStringLiteral("KerelemID")});
    declareFields();
    quMasterDelete->setSql(QStringLiteral("DELETE FROM EllKerelem WHERE KerelemID=:KERELEMID"));
    setDocumentSave(true);

    const OldalListaSql sql = OldalListak(d);
    qUgyfel = OldalLista(this, "qUgyfel", sql.ugyfel);
    qJogiSzemely = OldalLista(this, "qJogiSzemely", sql.jogiSzemely);
    qUgyintezo = OldalLista(this, "qUgyintezo", sql.ugyintezo);
    qEllForma = OldalLista(this, "qEllForma", sql.ellForma);
    qEllFormaUser = OldalLista(this, "qEllFormaUser", sql.ellFormaUser);
    qJogcim = OldalLista(this, "qJogcim", sql.jogcim);
    qElutOka = OldalLista(this, "qElutOka", sql.elutOka);
    qRokoniAg = OldalLista(this, "qRokoniAg", sql.rokoniAg);
    QList<QPair<QVariant, QString>> allapotok;
    for (const QString &b : AllapotBetuk())
        allapotok.append({b, AllapotValasztoSzoveg(b)});
    cdsAllapot = FixOldalLista(this, "cdsAllapot", FieldKind::String, allapotok);
    QList<QPair<QVariant, QString>> jogallasok;
    for (const auto &[id, nev] : JogallasLista(program().ServesWelfareClients() ? m_program : 0))
        jogallasok.append({id, nev});
    cdsJogallas = FixOldalLista(this, "cdsJogallas", FieldKind::Integer, jogallasok);
    QList<QPair<QVariant, QString>> cselekmenyek;
    for (const auto &[id, nev] : EljarasiCselekmenyLista())
        cselekmenyek.append({id, nev});
    cdsEljarasiCselekmeny = FixOldalLista(this, "cdsEljarasiCselekmeny", FieldKind::Integer, cselekmenyek);

    Ui::TfrmKerelem ui;
    ui.setupUi(pageMaster);
    // clang-format off
    tsKerelem = m_adatokLap = ui.tsKerelem; tsMegjegyzes = ui.tsMegjegyzes; tsSzunEtk = ui.tsSzunEtk;
    tsHaztartas = ui.tsHaztartas; tsAdossag = ui.tsAdossag; tsCsalad = ui.tsCsalad;
    meMegjegyzes = ui.meMegjegyzes;
    const Ui::KerelemAdatokLap &k = ui.tsKerelem->ui();
    plKerelmezo = k.plKerelmezo; plUgyfel = k.plUgyfel; plKepviselo = k.plKepviselo; plApolt = k.plApolt;
    plLakohely = k.plLakohely; plOsszeg = k.plOsszeg; plElutOk = k.plElutOk; gbElutasitas = k.gbElutasitas;
    lbUgyfel = k.lbUgyfel; lbUgyfelAdatok = k.lbUgyfelAdatok; lbNyugdijKorhatar = k.lbNyugdijKorhatar;
    lbNyugdijDatum = k.lbNyugdijDatum; lbKepviseloHiany = k.lbKepviseloHiany; lbEgyfoJov = k.lbEgyfoJov;
    lbOsszeg = k.lbOsszeg; lbAllapotDatum = k.lbAllapotDatum; lbEljarasiCselekmeny = k.lbEljarasiCselekmeny;
    lbJogiSzemely = k.lbJogiSzemely; lbPTellElutAzon = k.lbPTellElutAzon; lbPTellMegszAzon = k.lbPTellMegszAzon;
    edElutasitasAzon = k.edElutasitasAzon; edMegszAzon = k.edMegszAzon; edEllatasAzon = k.edEllatasAzon;
    edReady = k.edReady; lbEllatasAzon = k.lbEllatasAzon; lbReady = k.lbReady; cbPTellFeladas = k.cbPTellFeladas;
    btnPTellInfo = k.btnPTellInfo; btnPTellHibak = k.btnPTellHibak; lbElutindok = k.lbElutindok;
    lbLakohelyKezdeteErtek = k.lbLakohelyKezdeteErtek; lbLakohelyVegeErtek = k.lbLakohelyVegeErtek;
    luKerelmezo = k.luKerelmezo; luJogiSzemely = k.luJogiSzemely; luUgyfel = k.luUgyfel;
    luUgyintezo = k.luUgyintezo; luEllForma = k.luEllForma; luJogcim = k.luJogcim; luApolt = k.luApolt;
    luRokoniAg = k.luRokoniAg; luAllapot = k.luAllapot; luEljarasiCselekmeny = k.luEljarasiCselekmeny;
    luJogallas = k.luJogallas; luElutOka = k.luElutOka;
    btnKerelmezo = k.btnKerelmezo; btnJogiSzemely = k.btnJogiSzemely; btnUgyfel = k.btnUgyfel;
    btnUgyintezo = k.btnUgyintezo; btnApolt = k.btnApolt; btnElutOka = k.btnElutOka; btnSzamol = k.btnSzamol;
    dtBeadasDatuma = k.dtBeadasDatuma; dtAllapotDatum = k.dtAllapotDatum; edUgyiratszam = k.edUgyiratszam;
    edEgyfoJov = k.edEgyfoJov; edOsszeg = k.edOsszeg; edElutindok = k.edElutindok;
    // clang-format on
    connect(btnSzamol, &QPushButton::clicked, this, [this] { Szamolas(); });

    frHaztartas = new TframeHaztartas_ext(tsHaztartas);
    tsHaztartas->layout()->addWidget(frHaztartas);
    frCsalad = new TFrameCsaladTabSheet(tsCsalad);
    tsCsalad->layout()->addWidget(frCsalad);
    frAdossag = new TFrameAdossagRend(tsAdossag);
    tsAdossag->layout()->addWidget(frAdossag);
    frSzunEtk = new TfrFrameSzunEtk(tsSzunEtk);
    tsSzunEtk->layout()->addWidget(frSzunEtk);
    // The application is edited in the pages below the list.
    plMasterClient->setVisible(true);

    bindControls();

    // The last-year switch and the state submenu in the list's popup menu.
    aUtolsoEv = new QAction(QStringLiteral("Utolsó 1 év"), this);
    aUtolsoEv->setObjectName(QStringLiteral("aUtolsoEv"));
    aUtolsoEv->setToolTip(QStringLiteral("Utolsó 1 év időszaka"));
    aUtolsoEv->setCheckable(true);
    aUtolsoEv->setChecked(true);
    connect(aUtolsoEv, &QAction::triggered, this, [this] { RefreshMaster(); });
    mAllapot = new QMenu(QStringLiteral("Eljárás állapota"), this);
    mAllapot->setObjectName(QStringLiteral("mAllapot"));
    auto *allapotCsoport = new QActionGroup(this);
    const QStringList szovegek = AllapotMenuSzovegek();
    for (int i = 0; i < szovegek.size(); ++i) {
        QAction *a = mAllapot->addAction(szovegek[i]);
        a->setCheckable(true);
        a->setChecked(i == 0);
        a->setData(i);
        allapotCsoport->addAction(a);
        aAllapotok << a;
        connect(a, &QAction::triggered, this, [this, i] { SetListaSzam(i); });
    }
    aListaNyomtatas = new QAction(QStringLiteral("Lista nyomtatáskép..."), this);
    aListaNyomtatas->setObjectName(QStringLiteral("aListaNyomtatas"));
    aListaNyomtatas->setToolTip(QStringLiteral("Lista nyomtatáskép megjelenítése"));
    connect(aListaNyomtatas, &QAction::triggered, this, [this] { ListaNyomtatas(); });
    if (popupMaster) {
        popupMaster->addSeparator();
        popupMaster->addAction(aUtolsoEv);
        popupMaster->addMenu(mAllapot);
        popupMaster->addAction(aListaNyomtatas);
    }
    addAction(aUtolsoEv);
    addAction(aListaNyomtatas);

    cbCsakAktiv = new QCheckBox(QStringLiteral("Csak aktív ellátástípusok"), plMasterTop);
    cbCsakAktiv->setObjectName(QStringLiteral("cbCsakAktiv"));
    cbCsakAktiv->setChecked(true);
    if (plMasterTop->layout())
        plMasterTop->layout()->addWidget(cbCsakAktiv);
    // Only the user's click reloads the list.
    connect(cbCsakAktiv, &QCheckBox::clicked, this, [this] { RefreshMaster(); });

    dbgMaster->setItemDelegate(
        new SorSzinRacsDelegate(dbgMaster, this, [](const SorSzinRacsDelegate::Mezo &mezo, QStyleOptionViewItem &opt) {
            const QVariant aktiv = mezo("VAktiv");
            if (!aktiv.isNull() && aktiv.toInt() == 0)
                opt.font.setStrikeOut(true);
            return kerelemSorSzin(mezo("Allapot").toString(), mezo("DBTipus").toInt(),
                                  opt.palette.color(QPalette::ToolTipBase), opt.palette.color(QPalette::Base));
        }));
    kiegeszitoVezerlok();
    createHatarozatNyomtatas();
}

void TfrmKerelem::declareFields()
{
    const auto add = [this](const char *mezo, FieldKind fajta, const char *felirat, const char *eredet,
                            int meret = 0) -> Field & {
        return ListaMezo(*quMaster, mezo, fajta, felirat, eredet, meret);
    };
    const QString nev = program().IsSocialPolicy() ? QStringLiteral("Ellátásban részesülő neve")
                                                   : QStringLiteral("Gyermek neve");
    // The grid's columns in order.
    add("BeadasDatuma", FieldKind::DateTime, "", "K.BeadasDatuma")
        .setDisplayLabel(KerelemFelirat::BeadasDatuma)
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd"))
        .setRequired(true);
    add("Ugyiratszam", FieldKind::String, "Iktatószám", "K.Ugyiratszam", 30);
    add("UgyfelNev", FieldKind::String, "", "U.UgyfelNev", 50).setDisplayLabel(nev).setReadOnly(true);
    add("szulido", FieldKind::Date, "Születési idő", "U.szulido").setReadOnly(true);
    add("anyjaneve", FieldKind::String, "Anyja neve", "U.anyjaneve", 50).setReadOnly(true);
    add("EllFormaTeljesNev", FieldKind::String, "Ellátás", "E.EllFormaTeljesNev", 143).setReadOnly(true);
    add("JogcimTeljesNev", FieldKind::String, "Jogcím", nullptr, 120).setReadOnly(true);
    add("HH_v_HHH", FieldKind::String, "2/3H", nullptr, 2).setReadOnly(true).setVisible(program().IsChildProtection());
    add("ElutasitasAzon", FieldKind::String, "PTELL Elutasítás elbírálás", "PT.ElutasitasAzon", 50).setReadOnly(true);
    add("Fizetes", FieldKind::String, "Fizetés módja", nullptr, 20).setReadOnly(true).setVisible(false);
    add("RogzitesDatuma", FieldKind::DateTime, "Rögzítés dátuma", "K.RogzitesDatuma").setVisible(false);
    // The record.
    const auto hidden = [&](const char *mezo, FieldKind fajta, const char *felirat, const char *eredet,
                            int meret = 0) -> Field & {
        return add(mezo, fajta, felirat, eredet, meret).setVisible(false);
    };
    hidden("KerelemID", FieldKind::Integer, "Azonosító", "K.KerelemID").setAutoIncrement(true);
    hidden("UgyfelID", FieldKind::Integer, "", "K.UgyfelID").setDisplayLabel(nev).setRequired(true);
    hidden("KerelmezoID", FieldKind::Integer, "", "K.KerelmezoID").setDisplayLabel(KerelemFelirat::Kerelmezo);
    hidden("JogiSzemelyID", FieldKind::Integer, "", "K.JogiSzemelyID").setDisplayLabel(KerelemFelirat::JogiSzemely);
    hidden("EllFormaID", FieldKind::Integer, "Ellátás", "K.EllFormaID").setRequired(true);
    hidden("JogcimID", FieldKind::Integer, "Jogcim", "K.JogcimID");
    hidden("Allapot", FieldKind::String, "Eljárás állapota", "K.Allapot", 1).setRequired(true);
    hidden("AllapotDatum", FieldKind::DateTime, "", "K.AllapotDatum")
        .setDisplayLabel(KerelemFelirat::AllapotDatum)
        .setRequired(true);
    hidden("UgyintezoID", FieldKind::Integer, "Ügyintéző", "K.UgyintezoID").setRequired(true);
    hidden("EgyfoJov", FieldKind::Currency, "Egy főre eső jövedelem", "K.EgyfoJov").setRequired(true);
    hidden("Jogallas", FieldKind::Integer, "Jogállás", "K.Jogallas");
    hidden("Osszeg", FieldKind::Currency, "Összeg", "K.Osszeg")
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("###0.##"));
    hidden("Kiegeszites", FieldKind::Currency, "Kiegészítés", "K.Kiegeszites");
    hidden("PenznemID", FieldKind::Integer, "Pénznem", "K.PenznemID");
    hidden("ElutOkaID", FieldKind::Integer, "Elutasítás Oka", "K.ElutOkaID");
    hidden("Elutindok", FieldKind::String, "Elutasítás indokása", "K.Elutindok", 200);
    hidden("ElutIktatoSzam", FieldKind::String, "Határozatszáma", "K.ElutIktatoSzam", 30);
    hidden("ElutKelte", FieldKind::DateTime, "Kelte", "K.ElutKelte");
    hidden("JogeroreEmelkedesDatuma", FieldKind::DateTime, "Jogerős", "K.JogeroreEmelkedesDatuma");
    hidden("Fellebbezett", FieldKind::Boolean, "Fellebbezett", "K.Fellebbezett");
    hidden("EljarasiCselekmenyID", FieldKind::Integer, "Egyéb eljárási cselekmény", "K.EljarasiCselekmenyID");
    hidden("ApoltID", FieldKind::Integer, "Ápolt", "K.ApoltID");
    hidden("RokoniAgID", FieldKind::Integer, "Ápoló rokoni ága", "K.RokoniAgID");
    hidden("Eloterjesztes", FieldKind::DateTime, "", "K.Eloterjesztes").setDisplayLabel(KerelemFelirat::Eloterjesztes);
    hidden("TestuletiHatszam", FieldKind::String, "Testületi határozatszám", "K.TestuletiHatszam", 30);
    hidden("ElozetesenEM", FieldKind::Boolean, "Előzetesen együttműködő", "K.ElozetesenEM");
    hidden("FelvetelID", FieldKind::Integer, "Ellátás azonosító", "K.FelvetelID").setReadOnly(true);
    hidden("Megjegyzes", FieldKind::Memo, "Megjegyzés", "K.Megjegyzes");
    hidden("RogzitoID", FieldKind::Integer, "Rögzítő", "K.RogzitoID");
    hidden("JovSzamolas", FieldKind::Integer, "Jövedelemszámítás", "E.JovSzamolas").setReadOnly(true);
    hidden("DBTipus", FieldKind::Integer, "Adatbázis típus", nullptr).setReadOnly(true);
    hidden("VAktiv", FieldKind::Boolean, "Aktív", "U.aktiv").setReadOnly(true);
    hidden("FelvUgyiratszam", FieldKind::String, "Megállapító határozatszám", "F.FelvUgyiratszam", 30)
        .setReadOnly(true);
}

void TfrmKerelem::bindControls()
{
    dsEllForma = new DataSource(qEllForma, this);
    dsEllFormaUser = new DataSource(qEllFormaUser, this);
    luEllForma->bindLookup(dsEllForma, QStringLiteral("EllFormaID"), QStringLiteral("EllFormaTeljesNev"), dsMaster,
                           QStringLiteral("EllFormaID"));
    m_adatokLap->bind(dsMaster,
                      {qUgyfel, qJogiSzemely, qUgyintezo, qJogcim, qElutOka, qRokoniAg, cdsAllapot, cdsJogallas,
                       cdsEljarasiCselekmeny});
    meMegjegyzes->setDataSource(dsMaster);
    meMegjegyzes->setDataField(QStringLiteral("Megjegyzes"));

    connect(btnUgyfel, &QToolButton::clicked, this, [this] { ugyfelGomb(QStringLiteral("UgyfelID")); });
    connect(btnKerelmezo, &QToolButton::clicked, this, [this] { ugyfelGomb(QStringLiteral("KerelmezoID")); });
    connect(btnApolt, &QToolButton::clicked, this, [this] { ugyfelGomb(QStringLiteral("ApoltID")); });
    connect(btnJogiSzemely, &QToolButton::clicked, this, [this] {
        QVariant v = quMaster->fieldByName(QStringLiteral("JogiSzemelyID"))->value();
        const int r = valaszt(QStringLiteral("JogiSzemely"), v);
        qJogiSzemely->refresh();
        if (r == IDOK && quMaster->isEditing())
            quMaster->fieldByName(QStringLiteral("JogiSzemelyID"))->setValue(v);
    });
    connect(btnUgyintezo, &QToolButton::clicked, this, [this] {
        QVariant v = quMaster->fieldByName(QStringLiteral("UgyintezoID"))->value();
        const int r = valaszt(QStringLiteral("Dolgozo"), v);
        qUgyintezo->refresh();
        if (r == IDOK && quMaster->isEditing())
            quMaster->fieldByName(QStringLiteral("UgyintezoID"))->setValue(v);
    });
    connect(btnElutOka, &QToolButton::clicked, this, [this] {
        QVariant v = quMaster->fieldByName(QStringLiteral("ElutOkaID"))->value();
        const int r = valaszt(QStringLiteral("ElutOka"), v);
        qElutOka->refresh();
        if (r == IDOK && quMaster->isEditing())
            quMaster->fieldByName(QStringLiteral("ElutOkaID"))->setValue(v);
    });
    lbKepviseloHiany->installEventFilter(this);
    connect(pageMaster, &QTabWidget::currentChanged, this, [this] { loadPage(); });
    connect(btnPTellInfo, &QPushButton::clicked, this, [this] { PTellInformacio(); });
    connect(btnPTellHibak, &QPushButton::clicked, this, [this] { PTellHibak(); });
}

void TfrmKerelem::PTellInformacio()
{
    // The user's send list, on no grant; then the register fields and a browsing list again.
    ShowPTELLInfoRecs(this, UserID(), QVariant());
    if (quMaster->state() != DatasetState::Insert)
        PTellBetoltes();
    if (quMaster->state() == DatasetState::Browse)
        RefreshMaster();
}

void TfrmKerelem::PTellHibak()
{
    if (!quMaster->isActive() || quMaster->isEmpty() || quMaster->state() == DatasetState::Insert)
        return;
    ShowPTRinfo(this, 0, quMaster->fieldByName(QStringLiteral("KerelemID"))->asInteger(), UserID());
}

int TfrmKerelem::valaszt(const QString &kind, QVariant &value)
{
    if (Valaszto)
        return Valaszto(this, UserID(), kind, value);
    if (kind == QLatin1String("Ugyfel")) {
        bool changed = false;
        return ShowUgyfelDlg(this, UserID(), QStringLiteral("UgyfelID"), value, changed, 0, 0, true);
    }
    if (kind == QLatin1String("JogiSzemely"))
        return ShowJogiSzemelyekDlg(this, UserID(), value);
    if (kind == QLatin1String("Dolgozo"))
        return ShowDolgozoDlg(this, UserID(), 1, value);
    if (kind == QLatin1String("ElutOka"))
        return ShowElutasitasOkaDlg(this, UserID(), quMaster->fieldByName(QStringLiteral("EllFormaID"))->value(),
                                    value);
    return IDCANCEL;
}

void TfrmKerelem::ugyfelGomb(const QString &field)
{
    QVariant v = quMaster->isActive() ? quMaster->fieldByName(field)->value() : QVariant();
    const int r = valaszt(QStringLiteral("Ugyfel"), v);
    qUgyfel->refresh();
    if (r == IDOK && quMaster->isEditing())
        quMaster->fieldByName(field)->setValue(v);
}

void TfrmKerelem::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    pageMaster->setCurrentWidget(tsKerelem);
    applyProgramLayout();
    if (program().ServesWelfareClients()) {
        if (m_loginDolgozo < 0)
            m_loginDolgozo = GetLoginDolgozoID(quMaster->database(), UserID());
    }
    frHaztartas->init(this, UserID());
    qElutOka->setParam(QStringLiteral("MODUL"), m_program > 0 ? 1 << (m_program - 1) : 0);
    SetCanInsert(true);
    SetCanModify(true);
    SetCanDelete(!isChooser());
    // Without the window's right the list stays read only.
    UpdateJog();
    SetColumnsAutoSort(true);
    SetCanSelectTopN(true);
    SetTopNumber(1000);
    szamitasInit();
    openLookups();
    if (program().IsChildProtection())
        frSzunEtk->Init(this, UserID(), true, false, QString(), QStringLiteral("Szünidei étkezés"),
                        QStringLiteral("EllSzunEtk"), quMaster);
    if (program().IsSocialPolicy())
        frAdossag->Open(qJogiSzemely, UserID());
    m_master->post.returned = [this] {
        m_mentesben = false;
        if (program().IsSocialPolicy())
            frAdossag->Visszavonva();
    };
    RefreshMaster();
    ptellInit();
}

void TfrmKerelem::FormDestroy(QObject *Sender)
{
    for (Dataset *list : {qUgyfel, qJogiSzemely, qUgyintezo, qEllForma, qEllFormaUser, qJogcim, qElutOka, qRokoniAg})
        list->close();
    szamitasVege();
    TfrmBaseZimra::FormDestroy(Sender);
}

void TfrmKerelem::SerializeRegIniFile(SettingsKey &riName, bool bRead)
{
    TfrmBaseZimra::SerializeRegIniFile(riName, bRead);
    const QString section = GetRegSectionName() + QStringLiteral("/Settings");
    if (bRead) {
        aUtolsoEv->setChecked(riName.readBool(section, aUtolsoEv->text(), true));
        m_utolsoEllForma = riName.readInteger(section, QStringLiteral("Ellátás"), 0);
        m_utolsoJogcim = riName.readInteger(section, QStringLiteral("Jogcim"), 0);
        m_utolsoUgyintezo = riName.readInteger(section, QStringLiteral("Ügyintéző"), 0);
    } else {
        riName.writeBool(section, aUtolsoEv->text(), aUtolsoEv->isChecked());
        riName.writeInteger(section, QStringLiteral("Ellátás"), m_utolsoEllForma);
        riName.writeInteger(section, QStringLiteral("Jogcim"), m_utolsoJogcim);
        riName.writeInteger(section, QStringLiteral("Ügyintéző"), m_utolsoUgyintezo);
    }
}

void TfrmKerelem::applyProgramLayout()
{
    const bool szoc = program().IsSocialPolicy(), gyv = program().IsChildProtection();
    m_adatokLap->programSzerint(szoc, gyv);
    const auto lap = [this](QWidget *page, bool on) {
        const int i = pageMaster->indexOf(page);
        if (i >= 0)
            pageMaster->setTabVisible(i, on);
    };
    lap(tsHaztartas, szoc);
    lap(tsCsalad, gyv);
    lap(tsSzunEtk, false);
    lap(tsAdossag, false);
}

void TfrmKerelem::openLookups()
{
    try {
        qEllForma->setParam(QStringLiteral("MODULID"), m_program);
        qEllFormaUser->setParam(QStringLiteral("MODULID"), m_program);
        qEllFormaUser->setParam(QStringLiteral("USERID"), UserID());
        for (Dataset *list : {qUgyfel, qJogiSzemely, qUgyintezo, qEllForma, qEllFormaUser, qRokoniAg})
            list->open();
        for (Dataset *fix : {cdsAllapot, cdsJogallas, cdsEljarasiCselekmeny})
            fix->first();
        jogcimLista();
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmKerelem::jogcimLista()
{
    const int forma = ellForma();
    qJogcim->close();
    qJogcim->setParam(QStringLiteral("ELLFORMAID"), forma);
    // A new row offers only the active titles.
    m_jogcimCsakAktiv = quMaster->state() == DatasetState::Insert;
    qJogcim->setParam(QStringLiteral("CSAKAKTIV"), m_jogcimCsakAktiv ? 1 : 0);
    qJogcim->open();
    qElutOka->close();
    qElutOka->setParam(QStringLiteral("ELLFORMAID"), forma);
    qElutOka->open();
}

int TfrmKerelem::ellForma() const
{
    const Field *f = quMaster->isActive() ? quMaster->findField(QStringLiteral("EllFormaID")) : nullptr;
    return f && !f->isNull() ? f->asInteger() : 0;
}

QString TfrmKerelem::allapot() const
{
    const Field *f = quMaster->isActive() ? quMaster->findField(QStringLiteral("Allapot")) : nullptr;
    return f ? f->asString() : QString();
}

QString TfrmKerelem::ellFormaNev() const
{
    return service().EllForma(ellForma()).nev;
}

KerelemService::Kerelem TfrmKerelem::service() const
{
    return KerelemService::Kerelem(quMaster->database());
}

void TfrmKerelem::RefreshMaster()
{
    quMaster->setParam(QStringLiteral("MODULID"), m_program);
    quMaster->setParam(QStringLiteral("AKTIVELLTIP"), cbCsakAktiv->isChecked() ? 0 : 1);
    const int utolso = aUtolsoEv->isChecked() ? 1 : 0;
    quMaster->setParam(QStringLiteral("NAKTIV1"), utolso);
    quMaster->setParam(QStringLiteral("NAKTIV2"), utolso);
    quMaster->setParam(QStringLiteral("EVELOTT"), EgyEvvelEzelott());
    TfrmBaseZimra::RefreshMaster();
}

void TfrmKerelem::SetListaSzam(int szam)
{
    m_listaSzam = szam;
    for (QAction *a : aAllapotok)
        a->setChecked(a->data().toInt() == szam);
    // The state filter narrows the loaded list: the list is read again with the state's letter.
    const QString betu = AllapotSzuroBetu(szam);
    QString sql = ListSql(quMaster->dialect());
    if (!betu.isEmpty())
        sql.replace(QStringLiteral("K.EllFormaID <> 5030"),
                    QStringLiteral("K.EllFormaID <> 5030 AND K.Allapot = %1").arg(quMaster->dialect().quote(betu)));
    m_master->sqlTemplate = sql;
    RefreshMaster();
}

void TfrmKerelem::ListaNyomtatas()
{
    if (!quMaster->isActive() || quMaster->isEmpty())
        return;
    const TPrintFieldList mezok = NyomtatottOszlopok(*this, [](int n, int szelesseg) {
        return n == 0 ? 96 : n == 2 ? 88 : n == 4 ? 216 : szelesseg;
    });
    PrintDatasetFix(this, mezok, quMaster, ListaNyomtatasCim(), false, QPageLayout::Portrait);
}

void TfrmKerelem::RefreshOkBtn()
{
    TfrmBaseZimra::RefreshOkBtn();
    if (aListaNyomtatas)
        aListaNyomtatas->setEnabled(quMaster->isActive() && !quMaster->isEmpty());
    refreshHatarozatNyomtatas();
    if (actOK && actOK->isEnabled())
        actOK->setEnabled(quMaster->isActive() && !quMaster->isEmpty() && quMaster->state() == DatasetState::Browse
                          && allapot() == QLatin1String("E"));
}

bool TfrmKerelem::CanClose()
{
    return TfrmBaseZimra::CanClose();
}

// ---------------------------------------------------------------------------
// Rights

bool TfrmKerelem::ellFormaJog(const QString &muvelet)
{
    if (isEllformaJog(quMaster->database(), UserID(), ellForma()))
        return true;
    ShowMessageBox(QStringLiteral("Nincs joga a(z) '") + ellFormaNev() + QStringLiteral("' Ellátások ") + muvelet,
                   KerelemFigyelmeztetes, MB_ICONEXCLAMATION, MB_OK);
    return false;
}

void TfrmKerelem::ListBeforeEdit(ListPane &pane)
{
    if (&pane == m_master) {
        // Applications of a title that belongs to another database type are read only.
        const Field *dbTipus = quMaster->findField(QStringLiteral("DBTipus"));
        if (dbTipus && !dbTipus->isNull() && dbTipus->asInteger() != 0 && dbTipus->asInteger() != 2)
            Abort();
        if (!ellFormaJog(QStringLiteral("módosításához")))
            Abort();
    }
    TfrmBaseZimra::ListBeforeEdit(pane);
    if (&pane == m_master && m_mentesben)
        return;
    if (&pane == m_master) {
        // The debt data of the application are edited with it.
        if (program().IsSocialPolicy())
            frAdossag->Edit(quMaster->fieldByName(QStringLiteral("KerelemID"))->value(),
                            quMaster->fieldByName(QStringLiteral("FelvetelID"))->value(),
                            quMaster->fieldByName(QStringLiteral("UgyfelID"))->value());
        m_valtozasok.clear();
        m_jovSorokIrva = false;
        ptellSzerkesztesKezdete();
    }
}

// ---------------------------------------------------------------------------
// Controls by program, kind and state

void TfrmKerelem::quMasterStateChange(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterStateChange(DataSet);
    // While editing the kind picker offers the user's kinds; while browsing every kind.
    luEllForma->setListSource(DataSet.isEditing() ? dsEllFormaUser : dsEllForma);
    btnElutOka->setEnabled(DataSet.isEditing());
    if (m_jogcimCsakAktiv != (DataSet.state() == DatasetState::Insert) && DataSet.isActive())
        jogcimLista();
    KepviseloFigyelmeztetes();
    ModszerFrissites();
    SetPTellControls();
}

void TfrmKerelem::ListAfterOpen(ListPane &pane)
{
    TfrmBaseZimra::ListAfterOpen(pane);
    // The row the list opens on gets its controls as a scroll gives them.
    if (&pane == m_master)
        sorValtozott();
}

void TfrmKerelem::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterScroll(DataSet);
    sorValtozott();
}

void TfrmKerelem::sorValtozott()
{
    if (m_inScroll || m_mentesben || quMaster->state() != DatasetState::Browse)
        return;
    m_inScroll = true;
    try {
        jogcimLista();
        ugyfelAdatok();
        SetControlsByEllForma();
        SetControlsByAllapot();
        SzunEtkLap();
        loadPage();
        szamitasSorValtozott();
    } catch (const DatasetError &e) {
        ErrorSaveFile(e.message());
    }
    m_inScroll = false;
}

void TfrmKerelem::ugyfelAdatok()
{
    const Field *ugyfel = quMaster->isActive() ? quMaster->findField(QStringLiteral("UgyfelID")) : nullptr;
    const QVariant id = ugyfel && !quMaster->isEmpty() ? ugyfel->value() : QVariant();
    const Kerelem::UgyfelAdatok a = service().Ugyfel(id);
    lbNyugdijDatum->setText(ShowNyugdijKorDatumInfo(QString(), a.szulido));
    lbLakohelyKezdeteErtek->setText(a.allandoKezdete.toDate().toString(QStringLiteral("yyyy.MM.dd")));
    lbLakohelyVegeErtek->setText(a.allandoVege.toDate().toString(QStringLiteral("yyyy.MM.dd")));
    KepviseloFigyelmeztetes();
}

void TfrmKerelem::KepviseloFigyelmeztetes()
{
    bool lathato = false;
    if (program().IsChildProtection() && quMaster->isActive() && !quMaster->isEmpty()
        && quMaster->state() != DatasetState::Insert) {
        const Kerelem::UgyfelAdatok a = service().Ugyfel(quMaster->fieldByName(QStringLiteral("UgyfelID"))->value());
        lathato = KepviseloHianyzik(a.tipus, a.kepviselo, a.nagykoruvaValas);
    }
    plKepviselo->setVisible(lathato);
    QFont font = lbKepviseloHiany->font();
    font.setBold(true);
    font.setUnderline(lathato && quMaster->isEditing());
    lbKepviseloHiany->setFont(font);
    lbKepviseloHiany->setStyleSheet(QStringLiteral("color: maroon;"));
    lbKepviseloHiany->setCursor(quMaster->isEditing() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool TfrmKerelem::eventFilter(QObject *watched, QEvent *event)
{
    kiegeszitoEsemeny(watched, event);
    if (watched == lbKepviseloHiany && event->type() == QEvent::MouseButtonRelease && quMaster->isEditing()) {
        KepviseloKattintas();
        return true;
    }
    return TfrmBaseZimra::eventFilter(watched, event);
}

void TfrmKerelem::KepviseloKattintas()
{
    Field *ugyfel = quMaster->fieldByName(QStringLiteral("UgyfelID"));
    QVariant v = ugyfel->value();
    const int r = valaszt(QStringLiteral("Ugyfel"), v);
    if (r == IDOK) {
        const Kerelem::UgyfelAdatok a = service().Ugyfel(ugyfel->value());
        if (!a.kepviselo.isNull() && quMaster->isEditing())
            quMaster->fieldByName(QStringLiteral("KerelmezoID"))->setValue(a.kepviselo);
    }
    qUgyfel->refresh();
    KepviseloFigyelmeztetes();
}

void TfrmKerelem::SetControlsByEllForma()
{
    const int forma = ellForma();
    const EllFormaAdatok adatok = service().EllForma(forma);
    const bool adossag = IsAdossagForma(forma);
    m_adatokLap->formaSzerint(JovedelemFelirat(adatok.jovSzamolas), IsApolasiForma(forma), adossag,
                              IsLakohelyForma(forma));
    const int adossagLap = pageMaster->indexOf(tsAdossag);
    pageMaster->setTabVisible(adossagLap, adossag && program().IsSocialPolicy());
    SetPTellControls();
}

void TfrmKerelem::SetControlsByAllapot()
{
    const QString a = allapot();
    m_adatokLap->allapotSzerint(a);
    const bool atadva = a == QLatin1String("A");
    const int haztartasLap = pageMaster->indexOf(tsHaztartas);
    if (program().IsSocialPolicy()) {
        if (atadva && pageMaster->currentWidget() == tsHaztartas)
            pageMaster->setCurrentWidget(tsKerelem);
        pageMaster->setTabVisible(haztartasLap, !atadva);
    }
    SetPTellControls();
    edElutindok->setEnabled(luElutOka->displayText() == QStringLiteral("egyéb"));
}

void TfrmKerelem::loadPage()
{
    if (!quMaster->isActive())
        return;
    const QVariant ugyfel = quMaster->isEmpty() ? QVariant()
                                                : quMaster->fieldByName(QStringLiteral("UgyfelID"))->value();
    QWidget *lap = pageMaster->currentWidget();
    if (lap == tsHaztartas) {
        frHaztartas->openUgyfel(ugyfel);
    } else if (lap == tsCsalad) {
        const Field *beadas = quMaster->fieldByName(QStringLiteral("BeadasDatuma"));
        frCsalad->Load(ugyfel, UserID(), beadas->isNull() ? QDate::currentDate() : beadas->asDate());
    } else if (lap == tsAdossag && quMaster->state() == DatasetState::Browse) {
        frAdossag->Refresh(quMaster->fieldByName(QStringLiteral("KerelemID"))->value(),
                           quMaster->fieldByName(QStringLiteral("FelvetelID"))->value(), ugyfel);
        const QString a = allapot();
        frAdossag->SetVisibilities(a == QLatin1String("N") || a == QLatin1String("M") || a == QLatin1String("A"));
    } else if (lap == tsSzunEtk) {
        const Field *kerelem = quMaster->fieldByName(QStringLiteral("KerelemID"));
        if (!kerelem->isNull() && frSzunEtk->needRefresh(kerelem->asInteger()))
            frSzunEtk->Refresh(kerelem->value());
    }
}

// ---------------------------------------------------------------------------

TfrmKerelem *ShowKerelemFrm(QObject *pOwner, int nUser, bool bOneWindow)
{
    return openRegister<TfrmKerelem>(pOwner, nUser, bOneWindow, 0);
}

int ShowKerelemDlg(QObject *pOwner, int nUser, QVariant &KerelemID, bool &Changed)
{
    FormPtr<TfrmKerelem> form(CreateExModal<TfrmKerelem>(pOwner, nUser, QStringLiteral("KerelemID"), KerelemID));
    form->SetCanDelete(false);
    const int result = form->ShowModal();
    Changed = form->KerelemValtozott();
    if (result == IDOK)
        KerelemID = form->GetSelectedFieldValue();
    return result;
}

int ShowKerelemDlg(QObject *pOwner, int nUser, QVariant &KerelemID)
{
    bool changed = false;
    return ShowKerelemDlg(pOwner, nUser, KerelemID, changed);
}
