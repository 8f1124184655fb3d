#include "welfare/ui/grants/TamFelvAlap.h"

#include "welfare/ui/grants/MegszuntetesLap.h"

#include "common/ui/administration/MainBase.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/SessionToken.h"
#include "common/ui/controls/InputYearMonth.h"
#include "common/ui/output/PrintDS.h"
#include "common/ui/clients/RacsEltolas.h"
#include "common/ui/households/KizaroTagok.h"
#include "welfare/ui/catalogue/EllFields.h"
#include "welfare/ui/nationalregister/PTellFelvetel.h"
#include "welfare/model/base/SzocGyvCommon.h"
#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/ui/grants/FelulvizsgFrame.h"
#include "welfare/ui/grants/OsszBontasFrame.h"
#include "welfare/ui/grants/PenzugyFrame.h"
#include "welfare/model/grants/TamFelvMentesService.h"
#include "welfare/model/grants/TamFelvOsszegek.h"
#include "welfare/model/grants/TamFelvReakcio.h"
#include "welfare/model/grants/TamFelvTorles.h"
#include "common/ui/lists/ListWindowSupport.h"
#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataAwareControl.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QTabWidget>
#include <QToolButton>

#include <stdexcept>

TfrmTamFelvAlap::TfrmTamFelvAlap(QObject *AOwner, int nUser, int nType, int nFormStyle)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle)
{
    setDocumentSave(true);
    const Dialect &d = Dialect::of(TDataModule1::adbOmniraName);
    qPenznem = OldalLista(this, "qPenznem",
                          QStringLiteral("SELECT PenznemID, RovidNev FROM Penznem ORDER BY RovidNev"));
    qUgyintezo = OldalLista(this, "qUgyintezo",
                            QStringLiteral("SELECT DolgozoID, DolgozoNev FROM Dolgozo WHERE TipusID = 1 AND Aktiv = 1"
                                           " ORDER BY %1")
                                .arg(d.collateHu(QStringLiteral("DolgozoNev"))));
    qIntezkedes = OldalLista(this, "qIntezkedes",
                             QStringLiteral("SELECT EgyebIntezkedesID, EgyebIntezkedes FROM EllIntezkedes"
                                            " WHERE Aktiv = 1 ORDER BY %1")
                                 .arg(d.collateHu(QStringLiteral("EgyebIntezkedes"))));
    qUtalasTipus = OldalLista(this, "qUtalasTipus",
                              QStringLiteral("SELECT PugyUtalasTipusID, PugyUtalasTipus FROM PugyUtalasTipus"
                                             " WHERE Aktiv = 1 AND (DBTipus = 2 OR DBTipus = :DBTIPUS) ORDER BY %1")
                                  .arg(d.collateHu(QStringLiteral("PugyUtalasTipus"))));
    qJogcimAll = OldalLista(
        this, "qJogcimAll",
        QStringLiteral("SELECT JogcimID, Folyositas, CASE Folyositas WHEN 'E' THEN 'Egyszeri' WHEN 'R' THEN"
                       " 'Rendszeres' END AS FolyositasNev, SzamolasModID FROM EllJogcim"));
}

TfrmTamFelvAlap::~TfrmTamFelvAlap() = default;

void TfrmTamFelvAlap::felvetelLista(const QString &sql, int timeout)
{
    quMaster->setSql(sql);
    quMaster->setKeyFields({QStringLiteral("FelvetelID")});
    quMaster->setUpdateTable(QStringLiteral("EllFelvetel"), {QStringLiteral("FelvetelID")});
    quMasterDelete->setSql(QStringLiteral("DELETE FROM EllFelvetel WHERE FelvetelID=:FELVETELID"));
    masterPane()->commandTimeout = timeout;
}

QString TfrmTamFelvAlap::ugyfelListaSql(const Dialect &d, const QString &tovabbiOszlopok)
{
    const QString semmi = QStringLiteral("''");
    const QString cim = d.concat({d.isnull(QStringLiteral("T.IrSzam"), semmi), QStringLiteral("' '"),
                                  d.isnull(QStringLiteral("T.TelepulesNev"), semmi), QStringLiteral("' '"),
                                  d.isnull(QStringLiteral("S.UtcaNev"), semmi), QStringLiteral("' '"),
                                  d.isnull(QStringLiteral("C.Hazszam"), semmi), QStringLiteral("' '"),
                                  d.isnull(QStringLiteral("C.Helyrajziszam"), semmi)});
    return QStringLiteral("SELECT U.UgyfelID, U.UgyfelNev, U.szulido AS SzulIdo, U.anyjaneve AS AnyjaNeve,"
                          " SH.TelepulesNev AS SzulHely, trim(%1) AS Cim%2 FROM SzeUgyfel U"
                          " LEFT JOIN CimTelepules SH ON SH.TelepulesID = U.szulhely"
                          " LEFT JOIN SzeUgyfelCim C ON C.UgyfelID = U.UgyfelID AND C.Elsodleges = 1"
                          " AND C.CimID = (SELECT min(C2.CimID) FROM SzeUgyfelCim C2 WHERE C2.UgyfelID = U.UgyfelID"
                          " AND C2.Elsodleges = 1)"
                          " LEFT JOIN CimTelepules T ON T.TelepulesID = C.TelepulesID"
                          " LEFT JOIN CimUtca S ON S.UtcaID = C.UtcaID"
                          " WHERE U.aktiv = 1 ORDER BY %3, U.szulido")
        .arg(cim, tovabbiOszlopok, d.collateHu(QStringLiteral("U.UgyfelNev")));
}

void TfrmTamFelvAlap::lapba(QWidget *lap, QWidget *frame)
{
    lap->layout()->addWidget(frame);
}

void TfrmTamFelvAlap::lookupKotes(DBLookupComboBox *box, Dataset *list, const char *key, const char *shown,
                                  const char *field)
{
    box->bindLookup(new DataSource(list, this), QString::fromLatin1(key), QString::fromLatin1(shown), dsMaster,
                    QString::fromLatin1(field));
}

namespace {
// A control of the form by its name; a missing one is a fault of the form's layout.
template <class T>
void vezerlo(QWidget *hol, T *&p, const char *nev)
{
    p = hol->findChild<T *>(QString::fromLatin1(nev));
    if (!p)
        throw std::logic_error(std::string("no control ") + nev);
}
} // namespace

void TfrmTamFelvAlap::kozosVezerlok()
{
#define VEZERLO(p) vezerlo(pageMaster, p, #p)
    VEZERLO(tsMegszuntetes);
    VEZERLO(tsEloiras);
    VEZERLO(tsPenzugy);
    VEZERLO(tsBontas);
    VEZERLO(tsFelulvizsgalat);
    VEZERLO(tsKiegAdatok);
    VEZERLO(lbKerelem);
    VEZERLO(lPTellFeladModja);
    VEZERLO(luUgyfel);
    VEZERLO(luKerelem);
    VEZERLO(luUgyintezo);
    VEZERLO(luUtalasTipus);
    VEZERLO(luFelvPenznem);
    VEZERLO(luJogallas);
    VEZERLO(luPFelvUgyfel);
    VEZERLO(luPFelvJogiSzemely);
    VEZERLO(luEgyebIntezkedes);
    VEZERLO(btnUgyfel);
    VEZERLO(btnKerelem);
    VEZERLO(sbKerelemKapcs);
    VEZERLO(btnUgyintezo);
    VEZERLO(btnPFelvUgyfel);
    VEZERLO(btnPFelvJogiSzemely);
    VEZERLO(btnEgyebIntezkedes);
    VEZERLO(btnFelvEgyFoJov);
    VEZERLO(eEllatasAzon);
    VEZERLO(eMegallapitAzon);
    VEZERLO(eMegszAzon);
    VEZERLO(eReady);
    VEZERLO(eIOFeldolg);
    VEZERLO(eTranzicio);
    VEZERLO(cInterface);
    VEZERLO(cUgyletFeladas);
    VEZERLO(cUgyletMod2);
#undef VEZERLO
    vezerlo(pageMaster, megszuntetesLap, "tsMegszuntetes");
    MegszuntetesLap &m = *megszuntetesLap;
    plMegszuntetes = m.plMegszuntetes;
    lbMegszEgyFoJov = m.lbMegszEgyFoJov;
    edMegszEgyFoJov = m.edMegszEgyFoJov;
    luMegszOka = m.luMegszOka;
    luMegszPenznem = m.luMegszPenznem;
    btnMegszEgyFoJov = m.btnMegszEgyFoJov;
    btnMegszuntetes = m.btnMegszuntetes;
    btnVisszavonas = m.btnVisszavonas;
}

void TfrmTamFelvAlap::kozosKotesek()
{
    lookupKotes(luUgyfel, qUgyfel, "UgyfelID", "UgyfelNev", "UgyfelID");
    lookupKotes(luKerelem, qKerelem, "KerelemID", "Ugyiratszam", "KerelemID");
    lookupKotes(luUgyintezo, qUgyintezo, "DolgozoID", "DolgozoNev", "UgyintezoID");
    lookupKotes(luUtalasTipus, qUtalasTipus, "PugyUtalasTipusID", "PugyUtalasTipus", "UtalasTipusID");
    lookupKotes(luFelvPenznem, qPenznem, "PenznemID", "RovidNev", "FelvPenznemID");
    lookupKotes(luJogallas, cdsJogallas, "ID", "Nev", "Jogallas");
    lookupKotes(luPFelvUgyfel, qUgyfel, "UgyfelID", "UgyfelNev", "PFelvUgyfelID");
    lookupKotes(luPFelvJogiSzemely, qJogiSzemely, "JogiSzemelyID", "Nev", "PFelvJogiSzemelyID");
    lookupKotes(luEgyebIntezkedes, qIntezkedes, "EgyebIntezkedesID", "EgyebIntezkedes", "EgyebIntezkedesID");
    megszuntetesLap->bind(dsMaster, qMegszOka, qPenznem);
    for (const auto &[nev, mezoNev] : {std::pair{"dtFelvetelDatuma", "FelvetelDatuma"},
                                       {"dtFolyositasDatum", "FolyositasDatum"},
                                       {"dtMegszunesDatuma", "MegszunesDatuma"},
                                       {"dtKiadmanyozasdatuma", "Kiadmanyozasdatuma"},
                                       {"dtHatJogero", "HatJogero"},
                                       {"dtVisszaerkezesDatum", "VisszaerkezesDatum"},
                                       {"dtKovFelulVizsg", "KovFelulVizsg"}})
        mezoKotes(findChild<DBDateTimePicker *>(QString::fromLatin1(nev)), mezoNev);
    for (const auto &[nev, mezoNev] :
         {std::pair{"edFelvUgyiratszam", "FelvUgyiratszam"}, {"edFelvEgyFoJov", "FelvEgyFoJov"}})
        mezoKotes(findChild<DBEdit *>(QString::fromLatin1(nev)), mezoNev);
    mezoKotes(findChild<DBMemo *>(QStringLiteral("meMegjegyzes")), "Megjegyzes");
    frEllFields->dbluEllatas->bindLookup(frEllFields->dsEllatas, QStringLiteral("EllFormaID"),
                                         QStringLiteral("Tamogatas"), dsMaster, QStringLiteral("EllFormaID"));
    frEllFields->dbluJogcim->bindLookup(frEllFields->dsJogcim, QStringLiteral("JogcimID"), QStringLiteral("JogcimText"),
                                        dsMaster, QStringLiteral("JogcimID"));
}

void TfrmTamFelvAlap::kozosParameterek(int modul)
{
    qKerelem->setParam(QStringLiteral("MODULID"), modul);
    qKerelem->setParam(QStringLiteral("MIND"), 1);
    qMegszOka->setParam(QStringLiteral("ELLFORMAID"), 0);
    qUtalasTipus->setParam(QStringLiteral("DBTIPUS"),
                           DataModule1 ? DataModule1->GetIntDBParam(QStringLiteral("DBTipus"), 0) : 0);
}

// ---------------------------------------------------------------------------
// The register row

void TfrmTamFelvAlap::ptellLetrehozas(PTellFelv::Modul modul)
{
    TPTellFelvetel::Vezerlok v;
    v.eMegallapitAzon = eMegallapitAzon;
    v.eEllatasAzon = eEllatasAzon;
    v.eMegszAzon = eMegszAzon;
    v.eReady = eReady;
    v.eIOFeldolg = eIOFeldolg;
    v.eTranzicio = eTranzicio;
    v.cInterface = cInterface;
    v.lPTellFeladModja = lPTellFeladModja;
    v.cUgyletFeladas = cUgyletFeladas;
    v.cUgyletMod2 = cUgyletMod2;
    m_ptell = new TPTellFelvetel(this, modul, v);
    m_ptell->KerelemListaUjra = [this] {
        try {
            qKerelem->refresh();
        } catch (const DatasetError &e) {
            HandleDatabaseErrors(e.code(), e.message());
        }
    };
    m_ptell->ListaUjra = [this] { RefreshMaster(); };
    sbKerelemKapcs->setVisible(false);
    const TPTellFelvetel::Akciok akciok = m_ptell->AkciokLetrehozasa(ActionList1, sbKerelemKapcs, listaSor());
    aPTELLHibak = akciok.hibak;
    aPTellInfo = akciok.info;
    aKerelemKapcs = akciok.kerelemKapcs;
}

void TfrmTamFelvAlap::ptellAllapot(DatasetState st)
{
    if (st == DatasetState::Edit && m_ptellAllapot != DatasetState::Edit)
        m_ptell->SzerkesztesKezdete();
    m_ptellAllapot = st;
}

void TfrmTamFelvAlap::kerelemListaMind(int mind)
{
    if (qKerelem->param(QStringLiteral("MIND")).toInt() == mind)
        return;
    qKerelem->setParam(QStringLiteral("MIND"), mind);
    qKerelem->refresh();
}

// ---------------------------------------------------------------------------
// Opening and closing

void TfrmTamFelvAlap::AddFrame(QWidget *page, TamFelvFrame *frame)
{
    if (!page || !frame)
        return;
    m_frames.insert(page, frame);
    m_frameSorrend.append(frame);
    if (m_frameNyitva)
        frame->Open(UserID(), quMaster);
}

void TfrmTamFelvAlap::bejelentkezettBeallitasa()
{
    if (auto *main = qobject_cast<TfrmMainBase *>(mainWindow()); main && main->LoginDolgozoID == 0)
        main->LoginDolgozoID = GetLoginDolgozoID(quMaster->database(), UserID());
}

void TfrmTamFelvAlap::penzugyBeallitasok(bool kiegeszitesOsszege)
{
    frPenzugy->SetBeallitasok(RegIniFile(), GetRegSectionName() + QStringLiteral("/Settings"));
    frPenzugy->SetCanKiegeszitesosszege(kiegeszitesOsszege);
}

void TfrmTamFelvAlap::frameekMegnyitasa()
{
    for (TamFelvFrame *f : m_frameSorrend)
        f->Open(UserID(), quMaster);
    m_frameNyitva = true;
}

void TfrmTamFelvAlap::FormDestroy(QObject *Sender)
{
    if (SettingsKey *ri = RegIniFile())
        frPenzugy->SerializeRegIniFile(*ri, false);
    TfrmBaseZimra::FormDestroy(Sender);
    frEllFields->Close();
}

// ---------------------------------------------------------------------------
// The list

QWidget *TfrmTamFelvAlap::listaSor()
{
    if (!m_listaSor) {
        m_listaSor = new QWidget(plMasterTop);
        m_listaSor->setObjectName(QStringLiteral("plListaSor"));
        auto *sor = new QHBoxLayout(m_listaSor);
        sor->setContentsMargins(0, 2, 0, 2);
        sor->addStretch(1);
        if (plMasterTop->layout())
            plMasterTop->layout()->addWidget(m_listaSor);
    }
    return m_listaSor;
}

void TfrmTamFelvAlap::listaSorba(QWidget *w)
{
    auto *sor = static_cast<QHBoxLayout *>(listaSor()->layout());
    sor->insertWidget(m_listaSorBal++, w);
}

void TfrmTamFelvAlap::szukitoGombok(QToolButton *&jobbra, const char *jobbraNev, QToolButton *&balra,
                                    const char *balraNev, std::function<int()> szelesseg)
{
    jobbra = new QToolButton(listaSor());
    jobbra->setObjectName(QString::fromLatin1(jobbraNev));
    jobbra->setText(QStringLiteral(">"));
    jobbra->setToolTip(QStringLiteral("Szűkítőmezők jobbra"));
    balra = new QToolButton(listaSor());
    balra->setObjectName(QString::fromLatin1(balraNev));
    balra->setText(QStringLiteral("<"));
    balra->setToolTip(QStringLiteral("Szűkítőmezők balra"));
    balra->setEnabled(false);
    listaSorba(balra);
    listaSorba(jobbra);
    m_jobbraGomb = jobbra;
    m_balraGomb = balra;
    m_szukitoSzelesseg = std::move(szelesseg);
    connect(jobbra, &QToolButton::clicked, this, [this] { szukitoEltolas(true); });
    connect(balra, &QToolButton::clicked, this, [this] { szukitoEltolas(false); });
}

void TfrmTamFelvAlap::szukitoEltolas(bool jobbra)
{
    if (jobbra == m_eltolva)
        return;
    m_eltolva = jobbra;
    const RacsEltolas r{plMasterGrid, dbgMaster, plMasterFilter, m_jobbraGomb, m_balraGomb};
    if (jobbra)
        RacsKitolas(r, m_szukitoSzelesseg());
    else
        RacsVisszahuzas(r, m_szukitoSzelesseg());
}

void TfrmTamFelvAlap::listaNyomtatasa()
{
    if (!quMaster->isActive() || quMaster->isEmpty())
        return;
    const TPrintFieldList mezok = NyomtatottOszlopok(*this,
                                                     [](int n, int szelesseg) { return n == 3 ? 88 : szelesseg; });
    PrintDatasetFix(this, mezok, quMaster, windowTitle(), false, QPageLayout::Landscape);
}

// ---------------------------------------------------------------------------
// The row's fields and pages

QVariant TfrmTamFelvAlap::mezo(const char *name) const
{
    return Tamogatas::Ertek(*quMaster, name);
}

void TfrmTamFelvAlap::beir(const char *name, const QVariant &value)
{
    Field *f = quMaster->fieldByName(QString::fromLatin1(name));
    if (f->value() != value || f->isNull() != value.isNull())
        f->setValue(value);
}

bool TfrmTamFelvAlap::ures(const char *name) const
{
    const QVariant v = mezo(name);
    return v.isNull() || !v.isValid() || v.toString().isEmpty();
}

bool TfrmTamFelvAlap::szerkeszt() const
{
    return quMaster->isActive() && quMaster->isEditing();
}

int TfrmTamFelvAlap::ellForma() const
{
    const QVariant v = mezo("EllFormaID");
    return v.isNull() ? 0 : v.toInt();
}

QString TfrmTamFelvAlap::folyositas() const
{
    return Tamogatas::Folyositas(*quMaster);
}

bool TfrmTamFelvAlap::rendszeresJogcim() const
{
    return folyositas() == QLatin1String("R");
}

void TfrmTamFelvAlap::lapLathato(QWidget *lap, bool on)
{
    const int i = pageMaster->indexOf(lap);
    if (i < 0)
        return;
    if (!on && pageMaster->currentIndex() == i)
        pageMaster->setCurrentWidget(alapLap());
    pageMaster->setTabVisible(i, on);
}

bool TfrmTamFelvAlap::fizetoParValtozas(Field *f)
{
    if (!TamFelvReakcio::FizetoParMasik(f->fieldName()))
        return false;
    if (szerkeszt())
        for (const TamFelvReakcio::Beiras &b : TamFelvReakcio::FizetoPar(f->fieldName(), f->value()))
            beir(b.mezo.toLatin1().constData(), b.ertek);
    return true;
}

// ---------------------------------------------------------------------------
// New row, delete, monthly amounts

void TfrmTamFelvAlap::ujSorErtekei(const TamFelvTorles::Alapertekek &emlek, int bejelentkezett, QVariant &penznem,
                                   const Iro &ir)
{
    const auto listan = [](Dataset *lista, const char *kulcs) {
        return [lista, kulcs](const QVariant &v) {
            return lista->isActive() && lista->locate(QString::fromLatin1(kulcs), v);
        };
    };
    // The picker moves to the kind and loads its titles; the title is set at the end.
    const auto forma = [this, &ir](const QVariant &kind) {
        if (mezo("EllFormaID") != kind)
            ir("EllFormaID", kind);
        frEllFields->RefreshJogcim();
    };
    TamFelvTorles::Listak l;
    l.ellForma = listan(frEllFields->qEllatas, "EllFormaID");
    l.utalasTipus = listan(qUtalasTipus, "PugyUtalasTipusID");
    l.penznem = listan(qPenznem, "PenznemID");
    l.ugyintezo = listan(qUgyintezo, "DolgozoID");
    l.elsoJogcim = [this, forma](const QVariant &kind) {
        forma(kind);
        Dataset *j = frEllFields->qJogcim;
        return j->isActive() && !j->isEmpty() ? j->fieldByName(QStringLiteral("JogcimID"))->value() : QVariant();
    };
    l.jogcim = [this, forma, listan](const QVariant &kind, const QVariant &jogcim) {
        forma(kind);
        return listan(frEllFields->qJogcim, "JogcimID")(jogcim);
    };
    const TamFelvTorles::UjSor u = TamFelvTorles::UjSorErtekei(emlek, bejelentkezett, l);
    forma(u.ellForma);
    ir("JogcimID", QVariant());
    if (!u.utalasTipus.isNull())
        ir("UtalasTipusID", u.utalasTipus);
    penznem = u.penznem;
    ir("UgyintezoID", u.ugyintezo);
    ir("JogcimID", u.jogcim);
}

void TfrmTamFelvAlap::felvetelTorlese(const QVariant &felvetel)
{
    QSqlDatabase db = quMaster->database();
    // Asked before anything changes: the register case must be withdrawn first.
    if (!eMegallapitAzon->text().trimmed().isEmpty() || !TamFelvTorles::ElbiralasAzon(db, felvetel).isEmpty()) {
        ShowWarningMessage(TamFelvTorles::ElbiralasAzonUzenet());
        Abort();
    }
    if (ConfirmDelete() && ShowConfirmationMessage(QStringLiteral("Törli a rekordot?"), MB_YESNO) != IDYES)
        Abort();
    // The register rows and the grant in one transaction.
    const TamFelvTorles::Eredmeny e = TamFelvTorles::Torles(db, felvetel);
    if (!e.torolve) {
        ShowWarningMessage(e.uzenet);
        Abort();
    }
}

TamFelvOsszegek::Felulet TfrmTamFelvAlap::osszegFeluletAlap(const std::function<bool(QDate &)> *honapKeres)
{
    TamFelvOsszegek::Felulet f;
    f.honapKeres = [this, honapKeres](QDate &honap) {
        if (honapKeres && *honapKeres)
            return (*honapKeres)(honap);
        return ShowInputYearMonthDlg(this, honap) == IDOK;
    };
    f.informacio = [](const QString &s) { ::ShowInformationMessage(s); };
    f.figyelmeztetes = [](const QString &s) { ::ShowWarningMessage(s); };
    f.kerdes = [](const QString &s) { return ::ShowConfirmationMessage(s, MB_YESNO) == IDYES; };
    f.szamolas = [this](const QDate &honap, TamFelvOsszegek::Havi &h) {
        return frEloiras->OsszegSzamolas(honap, h.osszeg, h.penznem, h.kieg, h.kiegOsszeg);
    };
    f.tetel = [this](const QDate &nap, const TamFelvOsszegek::Havi &h) {
        frPenzugy->AddRow(nap, h.osszeg, h.penznem, h.kieg, h.kiegOsszeg);
    };
    return f;
}

// ---------------------------------------------------------------------------
// The save's shared checks

bool TfrmTamFelvAlap::bontasokRendben()
{
    // A failing check selects the split page and stops without a message.
    const QString eloirasok = frEloiras->TableName();
    if (frOsszBontas->IsOkOsszeg(eloirasok, false) && frOsszBontas->IsOkOsszeg(eloirasok, true))
        return true;
    pageMaster->setCurrentWidget(tsBontas);
    return false;
}

bool TfrmTamFelvAlap::hatarokRendben()
{
    return problemaNelkul(TamogatasSzerkesztes::ProblemaFajta::Hatarok);
}

qint64 TfrmTamFelvAlap::ujAblakHandle()
{
    try {
        return newWindowHandle();
    } catch (const DatasetError &) {
        // No session token on this connection: the rows stay unmarked.
        return 0;
    }
}

// ---------------------------------------------------------------------------
// The edit session

TamogatasSzerkesztes &TfrmTamFelvAlap::Szerkesztes()
{
    if (!m_szerk) {
        m_szerk = std::make_unique<TamogatasSzerkesztes>(quMaster->database(), szerkesztesSzabalyai());
        // The repayment reads the month's amount from the prescriptions page's rows.
        m_szerk->setHaviOsszeg([this](const QDate &honap) {
            Currency osszeg, kiegOsszeg;
            int penznem = 0, kieg = 0;
            return frEloiras && frEloiras->OsszegSzamolas(honap, osszeg, penznem, kieg, kiegOsszeg) ? osszeg
                                                                                                    : Currency();
        });
    }
    m_szerk->setTamogatas(TamogatasErteke());
    return *m_szerk;
}

Tamogatas TfrmTamFelvAlap::TamogatasErteke() const
{
    Tamogatas t = Tamogatas::Sorbol(*quMaster);
    if (!quMaster->isActive())
        return t;
    t.eloirasTabla = frEloiras ? frEloiras->TableName() : QString();
    t.user = UserID();
    // What the pages hold, as the checks read it.
    const auto szerkesztes = [](TframeBase *f) {
        Dataset *ds = f ? f->tbFrTable : nullptr;
        return ds && ds->isActive() && ds->isEditing();
    };
    if (frEloiras)
        t.eloirasSorok = frEloiras->TableIsEmpty() ? 0 : 1;
    t.felulvizsgTabla = frFelulvizsg ? frFelulvizsg->TableName() : QString();
    t.levonasUres = !frOsszBontas || frOsszBontas->TableIsEmpty();
    t.ptellFelulet = cInterface && !cInterface->isHidden();
    t.bontasSzerkesztes = szerkesztes(frOsszBontas);
    t.eloirasSzerkesztes = szerkesztes(frEloiras);
    t.felulvizsgSzerkesztes = szerkesztes(frFelulvizsg);
    return t;
}

bool TfrmTamFelvAlap::saveChecks()
{
    m_valaszok = {};
    return mentesElott();
}

void TfrmTamFelvAlap::saveStarting()
{
    if (frPenzugy)
        frPenzugy->HalasztottElvetes();
}

void TfrmTamFelvAlap::saveFinished(bool saved)
{
    // The payment items' warning of a committed store; a rolled-back one stored nothing.
    if (!frPenzugy)
        return;
    if (saved)
        frPenzugy->HalasztottUzenet();
    else
        frPenzugy->HalasztottElvetes();
}

bool TfrmTamFelvAlap::kerdez(TamogatasSzerkesztes::KerdesFajta fajta)
{
    return sessionQuestion(Szerkesztes(), fajta, m_valaszok);
}

bool TfrmTamFelvAlap::problemaNelkul(TamogatasSzerkesztes::ProblemaFajta fajta)
{
    if (fajta != TamogatasSzerkesztes::ProblemaFajta::KizaroTagok)
        return sessionProblem(Szerkesztes(), fajta);
    if (!Szerkesztes().problema(fajta))
        return true;
    // The members who exclude the kind are listed.
    const Tamogatas &t = Szerkesztes().tamogatas();
    KizaroTagokEllenoriz(this, t.ugyfel, t.ellForma, t.folyositasDatum);
    return false;
}

SaveProblem preSaveProblem(const TamogatasSzerkesztes::Problema &p)
{
    return saveProblemOf(p, p.hiba);
}

SaveQuestion preSaveQuestion(const TamogatasSzerkesztes::Kerdes &k)
{
    using M = TamogatasSzerkesztes::Megjelenes;
    const QuestionBox doboz = k.megjelenes == M::MegerositesDoboz ? QuestionBox::ConfirmationBox
        : k.megjelenes == M::Figyelmeztetes                       ? QuestionBox::Warning
        : k.megjelenes == M::FigyelmeztetesOkMegse                ? QuestionBox::WarningOkCancel
                                                                  : QuestionBox::Confirmation;
    return {k.szoveg, doboz, k.folytatIgen, k.megallit};
}

TamogatasSzerkesztes::Eredmeny TfrmTamFelvAlap::szerkesztesMentese(const TamogatasSzerkesztes::Lepesek &lepesek)
{
    const TamogatasSzerkesztes::Eredmeny e = Szerkesztes().save(m_valaszok, lepesek);
    saveResult(e);
    return e;
}
