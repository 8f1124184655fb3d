#include "welfare/ui/grants/TamFelvSzMentesLepesek.h"

#include "welfare/ui/grants/TamFelvSz.h"
#include "common/model/base/DBCommFunc.h"
#include "common/ui/administration/MainBaseMemo.h"
#include "common/ui/households/KizaroTagok.h"
#include "common/ui/lists/ListPane.h"
#include "common/ui/lists/PostRowData.h"
#include "welfare/model/applications/KerelemService.h"
#include "welfare/model/base/DataModulRendszoc.h"
#include "welfare/model/grants/TamFelvFrame.h"
#include "welfare/model/grants/TamFelvMentesService.h"
#include "welfare/ui/catalogue/EllFields.h"
#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/ui/grants/FelulvizsgFrame.h"
#include "welfare/ui/grants/FrameAdossagRend.h"
#include "welfare/ui/grants/PenzugyFrame.h"
#include "welfare/ui/grants/SzerzodesFrame.h"
#include "welfare/ui/nationalregister/PTellFelvetel.h"
#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"

#include <QLabel>
#include <QToolButton>
#include <utility>

TamFelvSzMentesLepesek::TamFelvSzMentesLepesek(TfrmTamFelvSz &w)
    : QObject(&w),
      m_w(w)
{
    // A failed save reads the list again and returns the row to its insert or edit: meanwhile
    // the window and its frames keep what was typed (the pages, the register boxes, the frames'
    // rows, the snapshot), as before the save.
    ListPost &mentes = w.m_master->post;
    mentes.reread = [&w, alap = mentes.reread] {
        TamFelvFrame::Megtart(w.quMaster);
        try {
            if (alap)
                alap();
        } catch (...) {
            TamFelvFrame::Megtart(nullptr);
            throw;
        }
    };
    mentes.returned = [&w, alap = mentes.returned] {
        TamFelvFrame::Megtart(nullptr);
        // The debt row the save wrote is gone with it: the next save writes it again.
        if (KerelemService::IsAdossagForma(w.ellForma()))
            w.frAdossag->Visszavonva();
        if (alap)
            alap();
    };
    connect(w.actMegsem, &QAction::triggered, this, [this] { ParameterElvetes(); });
}

bool TamFelvSzMentesLepesek::MentesEllenorzes()
{
    using TamFelvMentes::Szabaly;
    using K = TamogatasSzerkesztes::KerdesFajta;
    using P = TamogatasSzerkesztes::ProblemaFajta;
    TfrmTamFelvSz &w = m_w;
    const auto f = [&w](const QString &nev) { return w.quMaster->fieldByName(nev); };
    // A value the session settled goes on the row.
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
        {1, lepes([&] {
             f(QStringLiteral("FelvEgyFoJov"))->setDisplayLabel(w.lbFelvEgyFoJov->text().remove(QLatin1Char(':')));
         })},
        {2, lepes([&] { w.m_ptell->IfExcelMigrTetel(); })},
        {3, [&] { return w.kerdez(K::UtalasiCim); }},
        {4, lepes([&] {
             w.frEllFields->qEllatas->locate(QStringLiteral("EllFormaID"), w.mezo("EllFormaID"));
             w.frEllFields->qJogcim->locate(QStringLiteral("JogcimID"), w.mezo("JogcimID"));
         })},
        // The household a "Yes" asks for is made in the save.
        {5,
         [&] {
             return w.kerdez(K::KotelezoHaztartas) && w.kerdez(K::KizaroEllatasok) && w.problemaNelkul(P::KizaroTagok);
         }},
        {6, [&] { return w.kerdez(K::JogeroHiany); }},
        {7, [&] { return nap("KovFelulVizsg", w.Szerkesztes().elsoFelulvizsgalat()); }},
        {8, [&] { return w.kerdez(K::MegszuntetoFelulvizsgalat); }},
        {9, [&] { return w.problemaNelkul(P::Datumok); }},
        {10, lepes([&] { w.m_ptell->tempready = w.frFelulvizsg->getReady(); })},
        {11, [&] { return w.kerdez(K::Levonas); }},
        {12, lepes([&] { m_ujFelvetel = w.quMaster->state() == DatasetState::Insert; })},
        {13, lepes([&] {
             for (const TamogatasSzerkesztes::Beiras &b : w.Szerkesztes().penznemek())
                 f(b.mezo)->setValue(b.ertek);
         })},
        {14, [&] { return w.bontasokRendben(); }},
        // The termination's number and reason are checked with the panel, after the termination
        // is settled.
        {15,
         [&] {
             if (!w.problemaNelkul(P::KotelezoMezo))
                 return false;
             PostRowData(w, *w.m_master);
             return true;
         }},
        {16, [&] { return lakasfHaztartas(); }},
        {17, [&] { return megszunesRendezese(); }},
        {18, [&] { return w.hatarokRendben(); }},
        {19, [&] { return w.problemaNelkul(P::KerelemFoglalt); }},
        {20, [&] { return w.kerdez(K::FutoEllatas); }},
        {21, [&] { return w.problemaNelkul(P::FizetoPar); }},
        {22, [&] { return w.problemaNelkul(P::NincsEloiras); }},
        {23, [&] { return w.problemaNelkul(P::MegszJovedelem); }},
        {24, [&] { return w.kerdez(K::Apolt); }},
        {25, [&] { return w.kerdez(K::VedettKor); }},
        // The reason is required exactly while the termination panel shows.
        {26,
         [&] {
             w.MegszuntetesPanel();
             return w.problemaNelkul(P::KotelezoMegszuntetes);
         }},
        {27, [&] { return nap("MegszunesDatuma", w.Szerkesztes().folyositasVege()); }},
        {28, [&] { return nap("KovFelulVizsg", w.Szerkesztes().kovetkezoFelulvizsgalat()); }},
        // The twelve monthly amounts are offered by the amounts' part when it is plugged in.
        {29,
         [&] {
             return !TizenketHaviFelajanlas || !w.Szerkesztes().kerdes(K::TizenketHonap) || TizenketHaviFelajanlas();
         }},
        {30, lepes([&] { w.frPenzugy->Post(); })},
    };
    m_szabalyok.clear();
    try {
        return TamFelvMentes::Futtat(szabalyok, &m_szabalyok) == 0;
    } catch (const DatasetError &e) {
        w.HandleDatabaseErrors(e.code(), e.message());
        return false;
    }
}

bool TamFelvSzMentesLepesek::lakasfHaztartas()
{
    // The session tells whether the household has such grants; the list shows them.
    TamogatasSzerkesztes &s = m_w.Szerkesztes();
    if (!s.kerdes(TamogatasSzerkesztes::KerdesFajta::LakasfHaztartas))
        return true;
    const Tamogatas &t = s.tamogatas();
    return ShowLakasfHaztartas2(&m_w, t.ugyfel, s.lakasfHaztartasFormak(), t.felvetelDatuma, t.megszunesDatuma,
                                t.megszunt);
}

bool TamFelvSzMentesLepesek::megszunesRendezese()
{
    TfrmTamFelvSz &w = m_w;
    w.MegszuntetesPanel();
    const TamogatasSzerkesztes::Megszunes m = w.Szerkesztes().megszunes();
    // A one-off grant ends on its start of payment: settled.
    if (m.megszunesDatuma)
        w.quMaster->fieldByName(QStringLiteral("MegszunesDatuma"))->setValue(w.mezo("FolyositasDatum"));
    if (m.megszunt)
        w.quMaster->fieldByName(QStringLiteral("Megszunt"))->setValue(*m.megszunt);
    if (m.megszunesDatuma)
        return true;
    w.MegszuntetesPanel();
    if (w.Szerkesztes().megszuntTetelekTorlese() && !w.frPenzugy->DeleteMegszuntTamogatas()) {
        ShowErrorMessage(w.frPenzugy->UtolsoHiba());
        return false;
    }
    return true;
}

void TamFelvSzMentesLepesek::Kezdete()
{
    m_zaroUzenet = {};
}

void TamFelvSzMentesLepesek::Tranzakcioban()
{
    // Everything below is in the save's transaction and asks nothing: a failure anywhere undoes
    // the grant row and every step before it, and the window returns to editing.
    TfrmTamFelvSz &w = m_w;
    const QVariant kerelem = w.mezo("KerelemID");
    const int forma = w.ellForma();
    QList<TamFelvFrame *> tarolt;
    // A frame stores only the rows it loaded for this grant, so a hidden page writes nothing.
    const auto tarol = [&](QWidget *lap, const QVariant &felvetel) {
        TamFelvFrame *f = w.m_frames.value(lap);
        if (!f || tarolt.contains(f))
            return;
        tarolt << f;
        f->Store(felvetel);
    };
    TamogatasSzerkesztes::Lepesek l;
    l.lapok = [&](const QVariant &felvetel) {
        // The register identifiers and send state; the pages' rows: split, supplement, review,
        // environment study, prescriptions, payment items.
        w.m_ptell->saveMegallAzon();
        for (QWidget *lap : {w.tsBontas, w.tsKiegeszites, w.tsFelulvizsgalat, w.tsKornyezet, w.tsEloiras, w.tsPenzugy})
            tarol(lap, felvetel);
    };
    l.ujUtan = [&](const QVariant &felvetel) { tarol(w.tsKiegAdatok, felvetel); };
    l.utana = [&](const QVariant &felvetel) {
        tarol(w.tsOnkentes, felvetel);
        // The means-test snapshot of a grant by consumption unit.
        if (!w.egyFoJovedelmes() && w.m_rendszoc) {
            int torleshiba = 0;
            w.m_rendszoc->ttablak(TDataModulRendszoc::TtSave, w.m_ttnev, torleshiba, forma, kerelem, felvetel);
        }
        // The prescriptions' consumption-unit data.
        w.frEloiras->FogyEgysegTarolas(felvetel);
    };
    l.vegul = [&](const QVariant &felvetel) {
        // The pages the window does not know by name (the contract) store here.
        for (TamFelvFrame *f : w.m_frameSorrend)
            if (!tarolt.contains(f))
                f->Store(felvetel);
        // The debt-settlement row; the session hands it the application's rows.
        if (KerelemService::IsAdossagForma(forma))
            w.frAdossag->Post(!m_ujFelvetel, kerelem, felvetel);
    };
    m_zaroUzenet = w.szerkesztesMentese(l).zaroUzenet;
}

TamFelvTorles::Alapertekek TamFelvSzMentesLepesek::Alapertekek() const
{
    TamFelvTorles::Alapertekek a;
    if (!m_w.quMaster->isActive() || m_w.quMaster->isEmpty())
        return a;
    a.ellForma = m_w.mezo("EllFormaID");
    a.jogcim = m_w.mezo("JogcimID");
    a.penznem = m_w.mezo("FelvPenznemID");
    a.ugyintezo = m_w.mezo("UgyintezoID");
    a.utalasTipus = m_w.mezo("UtalasTipusID");
    return a;
}

void TamFelvSzMentesLepesek::Mentve(const TamFelvTorles::Alapertekek &mentett)
{
    alapertekekMentese(mentett);
    const TamFelvMegszuntetes::Uzenet uzenet = std::exchange(m_zaroUzenet, {});
    if (!uzenet.szoveg.isEmpty()) {
        if (uzenet.fajta == TamFelvMegszuntetes::Uzenet::Memo)
            ShowMainBaseMemo(&m_w, QStringLiteral("Figyelmeztetés"), uzenet.szoveg.split(QStringLiteral("\r\n")),
                             QString(), 323);
        else
            ShowWarningMessage(uzenet.szoveg);
    }
    // The contract's repayment question once the grant is committed.
    if (m_w.frSzerzodes)
        m_w.frSzerzodes->MentesUtan();
}

void TamFelvSzMentesLepesek::alapertekekMentese(const TamFelvTorles::Alapertekek &a)
{
    SettingsKey *ri = m_w.RegIniFile();
    if (!ri)
        return;
    // A settings file that cannot be written does not undo the save.
    try {
        TamFelvTorles::AlapertekekIrasa(*ri, m_w.GetRegSectionName(), a);
        ri->sync();
    } catch (const std::exception &e) {
        TfrmBaseZimra::ErrorSaveFile(QString::fromUtf8(e.what()));
    }
}

void TamFelvSzMentesLepesek::Elvetve()
{
    TfrmTamFelvSz &w = m_w;
    if (KerelemService::IsAdossagForma(w.ellForma()))
        w.frAdossag->Cancel();
    w.sbKerelemKapcs->setVisible(false);
    w.m_mentesFut = false;
    w.m_ptell->Megszakitas();
    // The income rows of this edit and the calculators' rows of this instance go, no other
    // window's or instance's.
    w.TryDatabase([&] { TamFelvTorles::Elvetes(w.quMaster->database(), w.m_jovHandle, w.PeldanyHandle()); });
    w.m_felvJovMasolva = w.m_megszJovMasolva = false;
    w.MegszuntetesPanel();
}

void TamFelvSzMentesLepesek::ParameterElvetes()
{
    if (!m_w.quMaster->isActive())
        return;
    m_w.TryDatabase([&] { TamFelvTorles::ParameterElvetes(m_w.quMaster->database(), m_w.PeldanyHandle()); });
}
