/*
 * Builds and runs the common half of a grant window: it fetches the named controls from the pages,
 * ties them to fields of the master row, and carries the row through new, edit, save and delete. A
 * window builds its pages, frames and own side lists first, then calls kozosVezerlok, and after it
 * kozosKotesek and ptellLetrehozas, which read the pointers found there. Page frames are
 * registered with AddFrame and opened on the master dataset. On a save, saveChecks clears
 * m_valaszok, the window's checks put their questions through one edit session, and
 * szerkesztesMentese hands the collected answers to that same session. The session's copy of the
 * grant is read again from the row and pages at each access through Szerkesztes().
 */
#include "welfare/ui/grants/TamFelvAlap.h"

#include "welfare/ui/grants/MegszuntetesLap.h"
#include "welfare/ui/grants/TamFelvListaSor.h"

#include "common/ui/administration/MainBase.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/SessionToken.h"
#include "common/ui/controls/InputYearMonth.h"
#include "common/ui/output/PrintDS.h"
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
#include "welfare/model/grants/TamFelvService.h"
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
    // The statements are built for the SQL dialect of the named connection. The side lists not
    // made here, such as qUgyfel, qKerelem and qMegszOka, must be set by the window before
    // kozosKotesek and kozosParameterek use them.
    const TamFelvService::KozosListaSql sql = TamFelvService::KozosListak(Dialect::of(TDataModule1::adbOmniraName));
    qPenznem = OldalLista(this, "qPenznem", sql.penznem);
    qUgyintezo = OldalLista(this, "qUgyintezo", sql.ugyintezo);
    qIntezkedes = OldalLista(this, "qIntezkedes", sql.intezkedes);
    qUtalasTipus = OldalLista(this, "qUtalasTipus", sql.utalasTipus);
    qJogcimAll = OldalLista(this, "qJogcimAll", sql.jogcimAll);
}

// With a null method, disconnect drops every connection from the signal to this window, including
// lambdas that use the window as their context.
TfrmTamFelvAlap::~TfrmTamFelvAlap()
{
    // The windows' page and row helpers are gone by now, the pages and the row not yet: what
    // these signal while they die must not reach the helpers.
    disconnect(pageMaster, &QTabWidget::currentChanged, this, nullptr);
    disconnect(quMaster, &Dataset::fieldChanged, this, nullptr);
}

// The statement has to return FelvetelID: it identifies the list's rows, the row to update in
// EllFelvetel and the row to delete.
void TfrmTamFelvAlap::felvetelLista(const QString &sql, int timeout)
{
    quMaster->setSql(sql);
    quMaster->setKeyFields({QStringLiteral("FelvetelID")});
    quMaster->setUpdateTable(QStringLiteral("EllFelvetel"), {QStringLiteral("FelvetelID")});
    quMasterDelete->setSql(QStringLiteral("DELETE FROM EllFelvetel WHERE FelvetelID=:FELVETELID"));
    masterPane()->commandTimeout = timeout;
}

// The page must already have a layout when this is called, so lapFrame works on finished pages
// only.
void TfrmTamFelvAlap::lapba(QWidget *lap, QWidget *frame)
{
    lap->layout()->addWidget(frame);
}

// The box shows the column shown, and the value of key goes with the master row's field. Each call
// makes its own DataSource, so two boxes over one list, like luUgyfel and luPFelvUgyfel over
// qUgyfel, do not share one.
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
    // The search goes through all descendants and matches both the object name and the type T, so
    // a control with the right name but another class counts as missing too.
    p = hol->findChild<T *>(QString::fromLatin1(nev));
    if (!p)
        throw std::logic_error(std::string("no control ") + nev);
}
} // namespace

// Must run after the pages are built under pageMaster, and before anything that uses these
// pointers.
void TfrmTamFelvAlap::kozosVezerlok()
{
// The macro turns the member's name into the object name searched for, so the two must stay
// identical: renaming a member without renaming the control makes vezerlo throw when the window is
// built.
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
    // The termination page is looked up a second time under the same object name, now by its own
    // class, to reach its members.
    vezerlo(pageMaster, megszuntetesLap, "tsMegszuntetes");
    MegszuntetesLap &m = *megszuntetesLap;
    // These are second pointers to the page's own controls, so shared code can reach them
    // directly; the page remains their holder.
    plMegszuntetes = m.plMegszuntetes;
    lbMegszEgyFoJov = m.lbMegszEgyFoJov;
    edMegszEgyFoJov = m.edMegszEgyFoJov;
    luMegszOka = m.luMegszOka;
    luMegszPenznem = m.luMegszPenznem;
    btnMegszEgyFoJov = m.btnMegszEgyFoJov;
    btnMegszuntetes = m.btnMegszuntetes;
    btnVisszavonas = m.btnVisszavonas;
}

// Needs kozosVezerlok, the window's side lists and frEllFields to be in place, since the pointers
// are used directly.
void TfrmTamFelvAlap::kozosKotesek()
{
    lookupKotes(luUgyfel, qUgyfel, "UgyfelID", "UgyfelNev", "UgyfelID");
    lookupKotes(luKerelem, qKerelem, "KerelemID", "Ugyiratszam", "KerelemID");
    lookupKotes(luUgyintezo, qUgyintezo, "DolgozoID", "DolgozoNev", "UgyintezoID");
    lookupKotes(luUtalasTipus, qUtalasTipus, "PugyUtalasTipusID", "PugyUtalasTipus", "UtalasTipusID");
    lookupKotes(luFelvPenznem, qPenznem, "PenznemID", "RovidNev", "FelvPenznemID");
    lookupKotes(luJogallas, cdsJogallas, "ID", "Nev", "Jogallas");
    // The payee's client is chosen from the same qUgyfel list as the beneficiary in luUgyfel, so
    // narrowing that list affects both boxes.
    lookupKotes(luPFelvUgyfel, qUgyfel, "UgyfelID", "UgyfelNev", "PFelvUgyfelID");
    lookupKotes(luPFelvJogiSzemely, qJogiSzemely, "JogiSzemelyID", "Nev", "PFelvJogiSzemelyID");
    lookupKotes(luEgyebIntezkedes, qIntezkedes, "EgyebIntezkedesID", "EgyebIntezkedes", "EgyebIntezkedesID");
    megszuntetesLap->bind(dsMaster, qMegszOka, qPenznem);
    // Each pair is the control's object name and its field. These controls have no member and are
    // searched for in the whole window; every name listed must exist, because mezoKotes uses the
    // pointer at once.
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
    // The kind and title boxes take their choices from the frame's own data sources but write into
    // the master row, so frEllFields has to be made before the binds.
    frEllFields->dbluEllatas->bindLookup(frEllFields->dsEllatas, QStringLiteral("EllFormaID"),
                                         QStringLiteral("Tamogatas"), dsMaster, QStringLiteral("EllFormaID"));
    frEllFields->dbluJogcim->bindLookup(frEllFields->dsJogcim, QStringLiteral("JogcimID"), QStringLiteral("JogcimText"),
                                        dsMaster, QStringLiteral("JogcimID"));
}

void TfrmTamFelvAlap::kozosParameterek(int modul)
{
    qKerelem->setParam(QStringLiteral("MODULID"), modul);
    // The application list starts with every application; kerelemListaMind(0) narrows it later.
    qKerelem->setParam(QStringLiteral("MIND"), 1);
    qMegszOka->setParam(QStringLiteral("ELLFORMAID"), 0);
    // Without a data module, or without the DBTipus parameter, type 0 is used.
    qUtalasTipus->setParam(QStringLiteral("DBTIPUS"),
                           DataModule1 ? DataModule1->GetIntDBParam(QStringLiteral("DBTipus"), 0) : 0);
}

// ---------------------------------------------------------------------------
// The register row

void TfrmTamFelvAlap::ptellLetrehozas(PTellFelv::Modul modul)
{
    // The register object gets these controls as pointers, so kozosVezerlok must have found them
    // first.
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
    // The register object reaches the window's lists through these two callbacks, one for the
    // applications and one for the grants.
    m_ptell->KerelemListaUjra = [this] { TryDatabase([&] { qKerelem->refresh(); }); };
    m_ptell->ListaUjra = [this] { RefreshMaster(); };
    sbKerelemKapcs->setVisible(false);
    // Calling listaSor() here also creates the switch row if nothing has used it yet.
    const TPTellFelvetel::Akciok akciok = m_ptell->AkciokLetrehozasa(ActionList1, sbKerelemKapcs, listaSor());
    aPTELLHibak = akciok.hibak;
    aPTellInfo = akciok.info;
    aKerelemKapcs = akciok.kerelemKapcs;
}

void TfrmTamFelvAlap::ptellAllapot(DatasetState st)
{
    // Reacts to the step into Edit, not to the state itself: Browse to Edit starts the register's
    // editing, a repeated Edit does not, and Insert does not either.
    if (st == DatasetState::Edit && m_ptellAllapot != DatasetState::Edit)
        m_ptell->SzerkesztesKezdete();
    // The state is stored on every call; if leaving Edit were not recorded, the next edit would
    // not be recognised as a new one.
    m_ptellAllapot = st;
}

void TfrmTamFelvAlap::kerelemListaMind(int mind)
{
    // Saves a query when the list is already in the wanted mode: after kozosParameterek has set 1,
    // a call with 1 does nothing and a call with 0 reads the list again.
    if (qKerelem->param(QStringLiteral("MIND")).toInt() == mind)
        return;
    qKerelem->setParam(QStringLiteral("MIND"), mind);
    qKerelem->refresh();
}

// ---------------------------------------------------------------------------
// Opening and closing

void TfrmTamFelvAlap::AddFrame(QWidget *page, TamFelvFrame *frame)
{
    // A page or frame that the window does not have is simply left out.
    if (!page || !frame)
        return;
    m_frames.insert(page, frame);
    // The hash finds a frame by its page but has no order, so the list keeps the order of
    // registration for opening. Register a page once: a second frame would replace the first in
    // the hash, yet both would stay in the list.
    m_frameSorrend.append(frame);
    // Before frameekMegnyitasa has run, the frame just waits for it; afterwards it has to be
    // opened here, as that loop is over.
    if (m_frameNyitva)
        frame->Open(UserID(), quMaster);
}

void TfrmTamFelvAlap::bejelentkezettBeallitasa()
{
    // Filled only while it is still 0, so a later window keeps the value already there. Nothing
    // happens when the main window is of another class.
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
    // Opens the frames in registration order. The flag is set after the loop, and from then on
    // AddFrame opens new frames itself.
    for (TamFelvFrame *f : m_frameSorrend)
        f->Open(UserID(), quMaster);
    m_frameNyitva = true;
}

void TfrmTamFelvAlap::FormDestroy(QObject *Sender)
{
    // The second argument false means write. This comes before the base's closing steps, and is
    // skipped when there is no settings key.
    if (SettingsKey *ri = RegIniFile())
        frPenzugy->SerializeRegIniFile(*ri, false);
    TfrmBaseZimra::FormDestroy(Sender);
    frEllFields->Close();
}

// ---------------------------------------------------------------------------
// The list

QWidget *TfrmTamFelvAlap::listaSor()
{
    // The row is made on first request, so a window that adds no switch and asks for no button
    // gets no empty row.
    if (!m_listaSor)
        m_listaSor = new TamFelvListaSor(plMasterTop);
    return m_listaSor;
}

void TfrmTamFelvAlap::listaSorba(QWidget *w)
{
    listaSor(); // made on first use
    m_listaSor->balra(w);
}

void TfrmTamFelvAlap::szukitoGombok(QToolButton *&jobbra, const char *jobbraNev, QToolButton *&balra,
                                    const char *balraNev, std::function<int()> szelesseg)
{
    listaSor(); // made on first use
    m_listaSor->szukitoGombok(jobbra, jobbraNev, balra, balraNev, plMasterGrid, dbgMaster, plMasterFilter,
                              std::move(szelesseg));
}

void TfrmTamFelvAlap::listaNyomtatasa()
{
    // A closed or empty list prints nothing and gives no message.
    if (!quMaster->isActive() || quMaster->isEmpty())
        return;
    // The function may change each column's width: the column with n equal to 3 is set to 88, the
    // others keep the width they came with.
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
    // The null test is needed next to the comparison, because QVariant finds a null string equal
    // to an empty one; without it a field holding empty text could not be set to null.
    if (f->value() != value || f->isNull() != value.isNull())
        f->setValue(value);
}

bool TfrmTamFelvAlap::ures(const char *name) const
{
    // Null, invalid and empty text count as empty. A number 0 does not, since its text is "0", and
    // neither does text made of spaces.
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
    // A row without a kind gives 0, so callers can compare numbers without testing for null.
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
    // A page that is not in the tab widget gives -1 and is ignored.
    const int i = pageMaster->indexOf(lap);
    if (i < 0)
        return;
    // The move to the base page comes before the hiding; otherwise Qt would pick the next current
    // tab itself. Showing a page does not select it.
    if (!on && pageMaster->currentIndex() == i)
        pageMaster->setCurrentWidget(alapLap());
    pageMaster->setTabVisible(i, on);
}

bool TfrmTamFelvAlap::fizetoParValtozas(Field *f)
{
    // The return value says whether the field belongs to the pair, not whether something was
    // written: it is true for a pair field even when the row is not being edited.
    if (!TamFelvReakcio::FizetoParMasik(f->fieldName()))
        return false;
    // Outside an edit the row must stay untouched. The writes go through beir, so a partner field
    // that is already cleared is not set again.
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
    // Makes a test of whether a list still holds a value. A closed list answers no, and a hit also
    // moves the list's cursor to that row. The key is kept as a bare pointer, so pass string
    // literals.
    const auto listan = [](Dataset *lista, const char *kulcs) {
        return [lista, kulcs](const QVariant &v) {
            return lista->isActive() && lista->locate(QString::fromLatin1(kulcs), v);
        };
    };
    // The picker moves to the kind and loads its titles; the title is set at the end.
    const auto forma = [this, &ir](const QVariant &kind) {
        // The kind is written only when it differs, but the titles are loaded each time. The
        // lambda holds ir by reference, so it and the tests built on it must not be kept beyond
        // this call.
        if (mezo("EllFormaID") != kind)
            ir("EllFormaID", kind);
        frEllFields->RefreshJogcim();
    };
    TamFelvTorles::Listak l;
    l.ellForma = listan(frEllFields->qEllatas, "EllFormaID");
    l.utalasTipus = listan(qUtalasTipus, "PugyUtalasTipusID");
    l.penznem = listan(qPenznem, "PenznemID");
    l.ugyintezo = listan(qUgyintezo, "DolgozoID");
    // Gives the first title in the kind's list, or a null value when the kind has none or the list
    // is closed. Asking already puts the kind into the row.
    l.elsoJogcim = [this, forma](const QVariant &kind) {
        forma(kind);
        Dataset *j = frEllFields->qJogcim;
        return j->isActive() && !j->isEmpty() ? j->fieldByName(QStringLiteral("JogcimID"))->value() : QVariant();
    };
    // A title can only be looked up among its own kind's titles, so the kind is set and loaded
    // before the search.
    l.jogcim = [this, forma, listan](const QVariant &kind, const QVariant &jogcim) {
        forma(kind);
        return listan(frEllFields->qJogcim, "JogcimID")(jogcim);
    };
    // While choosing, this may call the tests above, and those for titles write trial kinds into
    // the row.
    const TamFelvTorles::UjSor u = TamFelvTorles::UjSorErtekei(emlek, bejelentkezett, l);
    // Sets the chosen kind once more, because a trial may have left the row and the title list on
    // another one.
    forma(u.ellForma);
    // The title is cleared first, so none from a former kind stays beside the new kind until the
    // chosen one is written as the last step.
    ir("JogcimID", QVariant());
    // A transfer type that was not found leaves the field as it is, while the case officer and the
    // title are written even when null.
    if (!u.utalasTipus.isNull())
        ir("UtalasTipusID", u.utalasTipus);
    // The currency is handed back to the caller and not written to the row here.
    penznem = u.penznem;
    ir("UgyintezoID", u.ugyintezo);
    ir("JogcimID", u.jogcim);
}

// The steps below each Abort() rely on it not returning: the delete would otherwise go on after a
// refusal.
void TfrmTamFelvAlap::felvetelTorlese(const QVariant &felvetel)
{
    QSqlDatabase db = quMaster->database();
    // Asked before anything changes: the register case must be withdrawn first.
    if (!eMegallapitAzon->text().trimmed().isEmpty() || !TamFelvTorles::ElbiralasAzon(db, felvetel).isEmpty()) {
        ShowWarningMessage(TamFelvTorles::ElbiralasAzonUzenet());
        Abort();
    }
    // With the confirmation setting off, the grant is deleted without a question; with it on, any
    // answer but yes stops here.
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
    // The callbacks hold this window and the honapKeres pointer, so the result must not outlive
    // either. As the pointer is kept rather than a copy, a function set later is used as well.
    TamFelvOsszegek::Felulet f;
    f.honapKeres = [this, honapKeres](QDate &honap) {
        if (honapKeres && *honapKeres)
            return (*honapKeres)(honap);
        return ShowInputYearMonthDlg(this, honap) == IDOK;
    };
    f.informacio = [](const QString &s) { ::ShowInformationMessage(s); };
    f.figyelmeztetes = [](const QString &s) { ::ShowWarningMessage(s); };
    f.kerdes = [](const QString &s) { return ::ShowConfirmationMessage(s, MB_YESNO) == IDYES; };
    // Reads the month's amounts from the prescriptions page into h; its return value tells whether
    // there was an amount to work with.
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
    // The check runs once for each value of the flag, and the second run is skipped when the first
    // fails.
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
    // Made on first use and not in the constructor, because the rules come from a virtual method
    // that the deriving window answers. The session then lives as long as the window.
    if (!m_szerk) {
        m_szerk = std::make_unique<TamogatasSzerkesztes>(quMaster->database(), szerkesztesSzabalyai());
        // The repayment reads the month's amount from the prescriptions page's rows.
        m_szerk->setHaviOsszeg([this](const QDate &honap) {
            Currency osszeg, kiegOsszeg;
            int penznem = 0, kieg = 0;
            // Without the prescriptions page, or when the calculation fails, the month's amount is
            // zero.
            return frEloiras && frEloiras->OsszegSzamolas(honap, osszeg, penznem, kieg, kiegOsszeg) ? osszeg
                                                                                                    : Currency();
        });
    }
    // Every call replaces the session's grant with the present row and pages. References from
    // tamogatas() therefore show the new content afterwards, and flags set by hand are lost.
    m_szerk->setTamogatas(TamogatasErteke());
    return *m_szerk;
}

Tamogatas TfrmTamFelvAlap::TamogatasErteke() const
{
    // With a closed list only what Sorbol gives is returned; the pages are not asked.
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
    // This is a flag rather than a count: 0 for an empty table, 1 for one row or many.
    if (frEloiras)
        t.eloirasSorok = frEloiras->TableIsEmpty() ? 0 : 1;
    t.felulvizsgTabla = frFelulvizsg ? frFelulvizsg->TableName() : QString();
    // A window without the split page counts as having no deductions.
    t.levonasUres = !frOsszBontas || frOsszBontas->TableIsEmpty();
    // Uses isHidden, not isVisible: a checkbox on a tab that is not current is not visible, but it
    // is hidden only when it was itself hidden.
    t.ptellFelulet = cInterface && !cInterface->isHidden();
    t.bontasSzerkesztes = szerkesztes(frOsszBontas);
    t.eloirasSzerkesztes = szerkesztes(frEloiras);
    t.felulvizsgSzerkesztes = szerkesztes(frFelulvizsg);
    return t;
}

bool TfrmTamFelvAlap::saveChecks()
{
    // Without this, an answer given before a stopped save would be taken for the next attempt and
    // its question might not be asked.
    m_valaszok = {};
    return mentesElott();
}

void TfrmTamFelvAlap::saveStarting()
{
    // Drops a warning left over from an earlier attempt, so saveFinished shows just what this save
    // produced.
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
    // The answer lands in m_valaszok, which szerkesztesMentese passes on to the save.
    return sessionQuestion(Szerkesztes(), fajta, m_valaszok);
}

bool TfrmTamFelvAlap::problemaNelkul(TamogatasSzerkesztes::ProblemaFajta fajta)
{
    // Problems of the other kinds are shown by the shared pre-save hook; the excluding members
    // need their own list and are handled below.
    if (fajta != TamogatasSzerkesztes::ProblemaFajta::KizaroTagok)
        return sessionProblem(Szerkesztes(), fajta);
    if (!Szerkesztes().problema(fajta))
        return true;
    // The members who exclude the kind are listed.
    const Tamogatas &t = Szerkesztes().tamogatas();
    // t refers to the session's own grant, so Szerkesztes() must not be called again while it is
    // in use.
    KizaroTagokEllenoriz(this, t.ugyfel, t.ellForma, t.folyositasDatum);
    return false;
}

TamogatasSzerkesztes::Eredmeny TfrmTamFelvAlap::szerkesztesMentese(const TamogatasSzerkesztes::Lepesek &lepesek)
{
    // The row has left the insert state by now (it is posted and has its key): whether the grant
    // is new is what the checks before the post saw.
    const bool uj = m_szerk && m_szerk->tamogatas().beszuras;
    // Must come after uj is read, since this call refills the session's grant from the posted row.
    // It also means the checks before the post have to go through the session on each save, or uj
    // would describe an earlier grant.
    TamogatasSzerkesztes &sz = Szerkesztes();
    // Example: for a new grant the checks saw beszuras true, the posted row now reads false, and
    // the flag is put back to true on a copy that replaces the session's grant.
    if (uj) {
        Tamogatas t = sz.tamogatas();
        t.beszuras = true;
        sz.setTamogatas(t);
    }
    const TamogatasSzerkesztes::Eredmeny e = sz.save(m_valaszok, lepesek);
    saveResult(e);
    return e;
}
