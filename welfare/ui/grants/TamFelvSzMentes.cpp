// The grant window's save: the numbered rules before the transaction, the writes in it, and
// what follows a committed, failed or dropped save.

#include "welfare/ui/grants/TamFelvSz.h"

#include "welfare/ui/grants/TamFelvSzEllatasLap.h"
#include "common/model/base/DBCommFunc.h"
#include "common/ui/lists/ListPane.h"
#include "common/ui/lists/PostRowData.h"
#include "common/model/base/SessionToken.h"
#include "common/ui/households/FrameHaztartas.h"
#include "welfare/model/base/DataModulRendszoc.h"
#include "welfare/ui/catalogue/EllFields.h"
#include "welfare/ui/grants/FrameAdossagRend.h"
#include "welfare/model/applications/KerelemService.h"
#include "welfare/ui/nationalregister/PTellFelvetel.h"
#include "welfare/ui/grants/AddonsFrame.h"
#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/ui/grants/FelulvizsgFrame.h"
#include "welfare/ui/grants/OsszBontasFrame.h"
#include "welfare/ui/grants/PenzugyFrame.h"
#include "welfare/ui/grants/SzerzodesFrame.h"
#include "welfare/model/grants/TamFelvEllenorzes.h"
#include "welfare/model/grants/TamFelvMegszuntetes.h"
#include "welfare/model/grants/TamFelvMentesService.h"
#include "common/ui/administration/MainBaseMemo.h"
#include "common/ui/households/KizaroTagok.h"
#include "welfare/ui/applications/Kerelem.h"
#include "common/ui/clients/Ugyfel.h"
#include "platform/core/MessageBox.h"

#include <QCheckBox>
#include <QToolButton>

bool TfrmTamFelvSz::mentesElott()
{
    m_valaszok = {};
    // The repayment's question comes last, once the end of payment is settled; it never stops.
    return MentesEllenorzes() && kerdez(TamogatasSzerkesztes::KerdesFajta::Visszafizetes);
}

bool TfrmTamFelvSz::MentesEllenorzes()
{
    using TamFelvMentes::Szabaly;
    using K = TamogatasSzerkesztes::KerdesFajta;
    using P = TamogatasSzerkesztes::ProblemaFajta;
    const auto f = [this](const QString &nev) { return quMaster->fieldByName(nev); };
    const auto nap = [&](const char *nev, const std::optional<QDate> &d) {
        if (d)
            f(QString::fromLatin1(nev))->setValue(QDateTime(*d, QTime(0, 0)));
        return true;
    };
    const auto lepes = [](auto &&fn) {
        return [fn] {
            fn();
            return true;
        };
    };
    const QList<Szabaly> szabalyok{
        // The income field is called as its caption reads (the messages name it so).
        {1, lepes([&] { f(QStringLiteral("FelvEgyFoJov"))->setDisplayLabel(lbFelvEgyFoJov->text().remove(QLatin1Char(':'))); })},
        {2, lepes([&] { m_ptell->IfExcelMigrTetel(); })},
        {3, [&] { return kerdez(K::UtalasiCim); }},
        {4, lepes([&] {
             frEllFields->qEllatas->locate(QStringLiteral("EllFormaID"), mezo("EllFormaID"));
             frEllFields->qJogcim->locate(QStringLiteral("JogcimID"), mezo("JogcimID"));
         })},
        // The household a "Yes" asks for is made in the save.
        {5, [&] { return kerdez(K::KotelezoHaztartas) && kerdez(K::KizaroEllatasok) && problemaNelkul(P::KizaroTagok); }},
        {6, [&] { return kerdez(K::JogeroHiany); }},
        {7, [&] { return nap("KovFelulVizsg", Szerkesztes().elsoFelulvizsgalat()); }},
        {8, [&] { return kerdez(K::MegszuntetoFelulvizsgalat); }},
        {9, [&] { return problemaNelkul(P::Datumok); }},
        {10, lepes([&] { m_ptell->tempready = frFelulvizsg->getReady(); })},
        {11, [&] { return kerdez(K::Levonas); }},
        {12, lepes([&] { MentesJelolese(); })},
        {13, lepes([&] {
             for (const TamogatasSzerkesztes::Beallitas &b : Szerkesztes().penznemek())
                 f(b.mezo)->setValue(b.ertek);
         })},
        {14, [&] { return bontasokRendben(); }},
        // The termination's number and reason are checked with the panel, after the termination
        // is settled.
        {15, [&] {
             if (!problemaNelkul(P::KotelezoMezo))
                 return false;
             PostRowData(*this, *m_master);
             return true;
         }},
        {16, [&] { return lakasfHaztartas(); }},
        {17, [&] { return megszunesRendezese(); }},
        {18, [&] { return hatarokRendben(); }},
        {19, [&] { return problemaNelkul(P::KerelemFoglalt); }},
        {20, [&] { return kerdez(K::FutoEllatas); }},
        {21, [&] { return problemaNelkul(P::FizetoPar); }},
        {22, [&] { return problemaNelkul(P::NincsEloiras); }},
        {23, [&] { return problemaNelkul(P::MegszJovedelem); }},
        {24, [&] { return kerdez(K::Apolt); }},
        {25, [&] { return kerdez(K::VedettKor); }},
        // The reason is required exactly while the termination panel shows.
        {26, [&] {
             MegszuntetesPanel();
             return problemaNelkul(P::KotelezoMegszuntetes);
         }},
        {27, [&] { return nap("MegszunesDatuma", Szerkesztes().folyositasVege()); }},
        {28, [&] { return nap("KovFelulVizsg", Szerkesztes().kovetkezoFelulvizsgalat()); }},
        // The twelve monthly amounts are offered by the amounts' part when it is plugged in.
        {29, [&] {
             return !TizenketHaviFelajanlas || !Szerkesztes().kerdes(K::TizenketHonap) || TizenketHaviFelajanlas();
         }},
        {30, lepes([&] { frPenzugy->Post(); })},
    };
    m_mentesSzabalyok.clear();
    try {
        return TamFelvMentes::Futtat(szabalyok, &m_mentesSzabalyok) == 0;
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
        return false;
    }
}

bool TfrmTamFelvSz::lakasfHaztartas()
{
    // The session tells whether the household has such grants; the list shows them.
    if (!Szerkesztes().kerdes(TamogatasSzerkesztes::KerdesFajta::LakasfHaztartas))
        return true;
    const Tamogatas &t = Szerkesztes().tamogatas();
    return ShowLakasfHaztartas2(this, t.ugyfel, Szerkesztes().lakasfHaztartasFormak(), t.felvetelDatuma,
                                t.megszunesDatuma, t.megszunt);
}

bool TfrmTamFelvSz::megszunesRendezese()
{
    MegszuntetesPanel();
    const TamogatasSzerkesztes::Megszunes m = Szerkesztes().megszunes();
    // A one-off grant ends on its start of payment: settled.
    if (m.megszunesDatuma)
        quMaster->fieldByName(QStringLiteral("MegszunesDatuma"))->setValue(mezo("FolyositasDatum"));
    if (m.megszunt)
        quMaster->fieldByName(QStringLiteral("Megszunt"))->setValue(*m.megszunt);
    if (m.megszunesDatuma)
        return true;
    MegszuntetesPanel();
    if (Szerkesztes().megszuntTetelekTorlese() && !frPenzugy->DeleteMegszuntTamogatas()) {
        ShowErrorMessage(frPenzugy->UtolsoHiba());
        return false;
    }
    return true;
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
    t.megszuntetesLap = pageMaster->isTabVisible(pageMaster->indexOf(tsMegszuntetes));
    t.lakasFenntartas = frEloiras && frEloiras->BoundKalkulator() == EloirasService::Kalkulator::LakasFenntartas;
    if (frFelulvizsg)
        t.felulvizsgSorok = frFelulvizsg->TableIsEmpty() ? 0 : 1;
    return t;
}

bool TfrmTamFelvSz::egyFoJovedelmes() const
{
    return lbFelvEgyFoJov->text() != QStringLiteral("Fogy. egységre jutó jöv.:");
}

void TfrmTamFelvSz::ListBeforePost(ListPane &pane)
{
    if (&pane != m_master) {
        TfrmBaseZimra::ListBeforePost(pane);
        return;
    }
    m_visszafizetesUzenet.clear();
    m_visszafizetesFajta = 0;
    // The rules ran before the transaction (the base's document post).
    m_ptell->MentesKezdete();
    m_mentesFut = true;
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

qint64 TfrmTamFelvSz::PeldanyHandle()
{
    return currentSessionToken().isValid() ? currentInstanceHandle() : 0;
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
