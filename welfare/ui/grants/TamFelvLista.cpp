/*
 * Runs one grant's edit on the window's behalf, from a new row's first values to its save, cancel
 * or delete. Before a save, mentesElott walks the session's steps and stops at the first refusal;
 * tranzakcioban then writes the pages and the session's rows, and mentesUtan stores the values
 * that a later beszurasUtan reads back. The state sits in the window m_w: the income flags and
 * jovhandle tell megszakitas which rows to drop, and m_fizetetlenVege carries a date from the
 * steps into the save.
 */
#include "welfare/ui/grants/TamFelvLista.h"

#include "welfare/ui/grants/TamFelv.h"
#include "welfare/ui/grants/TamFelvKapuzas.h"
#include "welfare/ui/grants/TamFelvMegszuntetesLap.h"

#include "common/ui/administration/MainBase.h"
#include "common/ui/lists/ListPane.h"
#include "common/ui/lists/PostRowData.h"
#include "welfare/model/grants/TamFelvGyvSzabalyService.h"
#include "welfare/model/grants/TamFelvGyvSzabalyok.h"
#include "welfare/model/grants/TamFelvTorles.h"
#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/ui/grants/AddonsFrame.h"
#include "welfare/ui/grants/FelulvizsgFrame.h"
#include "welfare/ui/grants/FrFrameSzunEtk.h"
#include "welfare/ui/grants/PenzugyFrame.h"
#include "welfare/ui/nationalregister/PTellFelvetel.h"
#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/WindowHost.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QTabWidget>

using Szerk = TamogatasSzerkesztes;

// One TryDatabase holds the whole sequence, so an error at one step skips the steps after it.
void TamFelvLista::beszurasUtan()
{
    TfrmTamFelv &w = m_w;
    w.TryDatabase([&] {
        w.DirektKepviselo = false;
        const QDateTime nap(w.ma(), QTime(0, 0));
        w.beir("FelvetelDatuma", nap);
        w.beir("FolyositasDatum", nap);
        // With no settings store emlek keeps its default-constructed values and the row is still
        // filled. mentesUtan writes under the same section and label, so the two must change
        // together.
        TamFelvTorles::Alapertekek emlek;
        if (SettingsKey *ri = w.RegIniFile())
            emlek = TamFelvTorles::AlapertekekOlvasasa(*ri, w.GetRegSectionName(), TamFelvTorles::GyvEllFormaCimke);
        // Stays 0 when the main window is not a TfrmMainBase, and the 0 is passed on as it is.
        int bejelentkezett = 0;
        if (auto *main = qobject_cast<TfrmMainBase *>(mainWindow()))
            bejelentkezett = main->LoginDolgozoID;
        w.ujSorErtekei(emlek, bejelentkezett, w.m_vPenznemTmp,
                       [&w](const char *nev, const QVariant &v) { w.beir(nev, v); });
        w.lapLathato(w.tsMegszuntetes, false);
        w.jovment_1 = false;
        // megszakitas deletes income rows by jovhandle, so a handle carried over from an earlier
        // grant could take that grant's rows along.
        w.ujJovHandle();
        w.m_kapuzas->azonositok(true, true);
        w.eReady->clear();
        w.eIOFeldolg->clear();
        w.cInterface->setChecked(false);
        w.cInterface->setVisible(w.m_ptell->ptell_jogosultsag);
        w.m_ptell->ptell_feladas = QDateTime();
        w.beir("Jogallas", 1);
        // Comes after the dates and remembered values, so the pages load beside a row that is
        // already filled.
        w.m_kapuzas->frameekBetoltese();
        w.frSzunEtk->New();
    });
}

void TamFelvLista::szerkesztesElott()
{
    if (!jogosult(false))
        Abort();
}

// The service answers with a text: empty means allowed, anything else is the reason shown to the
// user.
bool TamFelvLista::jogosult(bool torles)
{
    Dataset *q = m_w.quMaster;
    // No current row means no kind to check, so nothing is refused.
    if (!q->isActive() || q->isEmpty())
        return true;
    QString hiba;
    // A right that could not be read counts as refused.
    if (!m_w.TryDatabase([&] {
            hiba = TamFelvGyvSzabalyService::JogHiba(q->database(), m_w.UserID(), m_w.mezo("EllFormaID"), torles);
        }))
        return false;
    if (hiba.isEmpty())
        return true;
    ShowMessageBox(hiba, TamFelvGyvSzabalyok::JogHibaFelirat, MB_ICONHAND, MB_OK);
    return false;
}

void TamFelvLista::automatikusEloiras()
{
    namespace Svc = TamFelvGyvSzabalyService;
    TframeEloiras *eloiras = m_w.frEloiras;
    // The prescription goes into the page's own table, so that table has to exist and be open.
    if (!eloiras->tbFrTable || !eloiras->tbFrTable->isActive())
        return;
    QSqlDatabase db = m_w.quMaster->database();
    const QVariant kezdete = m_w.mezo("FolyositasDatum");
    if (Svc::JogosultsagEloiras(db, eloiras->TableName(), Svc::Jogosultsag(db, m_w.mezo("EllFormaID")),
                                m_w.rendszeresJogcim(), kezdete.isNull() ? QDate() : kezdete.toDate()))
        eloiras->RefreshtbFrTable();
}

// Only a false from a check, a question or a window step stops the save; a preparation cannot. If
// a preparation writes its fields and the next question is declined, the result is false but the
// written fields stay in the row.
bool TamFelvLista::mentesElott()
{
    TfrmTamFelv &w = m_w;
    // Cleared first, so a date from an earlier save attempt cannot reach this one; the
    // FizetetlenVege step sets it again when it applies.
    w.m_fizetetlenVege = QDate();
    using F = Szerk::Lepes::Fajta;
    try {
        for (const Szerk::Lepes &l : w.Szerkesztes().mentesLepesei()) {
            bool tovabb = true;
            switch (l.fajta) {
            case F::Elokeszites: elokeszites(l.elokeszites); break;
            case F::Problema: tovabb = w.problemaNelkul(l.problema); break;
            case F::Kerdes: tovabb = w.kerdez(l.kerdes); break;
            case F::Ablak: tovabb = ablakLepes(l.ablak); break;
            }
            if (!tovabb)
                return false;
        }
        return true;
    } catch (const DatasetError &e) {
        w.HandleDatabaseErrors(e.code(), e.message());
        return false;
    }
}

void TamFelvLista::elokeszites(Szerk::Elokeszites lepes)
{
    QString info;
    // The session fills info while it builds the list, so the message appears after the values are
    // in the row. Field names pass through Latin-1 because beir takes a plain char pointer.
    for (const Szerk::Beiras &b : m_w.Szerkesztes().elokeszites(lepes, &info))
        m_w.beir(b.mezo.toLatin1().constData(), b.ertek);
    if (!info.isEmpty())
        ShowInformationMessage(info);
}

bool TamFelvLista::ablakLepes(Szerk::AblakLepes lepes)
{
    TfrmTamFelv &w = m_w;
    switch (lepes) {
    case Szerk::AblakLepes::AutomatikusEloiras: automatikusEloiras(); break;
    case Szerk::AblakLepes::Bontasok: return w.bontasokRendben();
    case Szerk::AblakLepes::MegszuntetesPanel: w.m_megszLap->frissites(); break;
    case Szerk::AblakLepes::SorAdatok: PostRowData(w, *w.m_master); break;
    case Szerk::AblakLepes::PTellMigracio: w.m_ptell->IfExcelMigrTetel(); break;
    case Szerk::AblakLepes::PTellKesz: w.m_ptell->tempready = w.frFelulvizsg->getReady(); break;
    case Szerk::AblakLepes::FizetetlenVege: {
        // The unpaid items after a terminated regular grant's end go in the save.
        const Tamogatas &t = w.Szerkesztes().tamogatas();
        // A stored regular grant terminated on day D gives D; a newly inserted one gives a null
        // date. TamogatasErteke hands the result to the session.
        if (t.rendszeres() && t.megszunt)
            w.m_fizetetlenVege = t.beszuras ? QDate() : t.megszunesDatuma;
        break;
    }
    case Szerk::AblakLepes::Lapok:
        w.frPenzugy->Post();
        // The same visibility test guards Save in tranzakcioban, so a hidden page is neither
        // prepared nor written.
        if (w.pageMaster->isTabVisible(w.pageMaster->indexOf(w.tsSzunEtk)))
            w.frSzunEtk->BeforeMasterPost();
        break;
    }
    return true;
}

void TamFelvLista::tranzakcioban()
{
    TfrmTamFelv &w = m_w;
    // In the save's transaction: a failure undoes the grant row and everything below.
    Szerk::Lepesek l;
    // Handed over as a callback because the pages need the grant's identifier, which arrives as
    // felvetel.
    l.lapok = [&w](const QVariant &felvetel) {
        w.m_ptell->saveMegallAzon();
        // The split, review, prescriptions and payment items, then the add-on values.
        for (QWidget *lap : {w.tsBontas, w.tsFelulvizsgalat, w.tsEloiras, w.tsPenzugy, w.tsKiegAdatok})
            if (TamFelvFrame *f = w.m_frames.value(lap))
                f->Store(felvetel);
        // A false from Save becomes an exception, since a plain return would let the transaction
        // go on without this page's rows.
        if (w.pageMaster->isTabVisible(w.pageMaster->indexOf(w.tsSzunEtk)) && !w.frSzunEtk->Save(felvetel))
            throw DatasetError(QStringLiteral("Szünidei étkeztetés"), 0);
    };
    // The income rows and the unpaid items after the termination are the session's.
    w.szerkesztesMentese(l);
}

void TamFelvLista::mentesUtan()
{
    TfrmTamFelv &w = m_w;
    if (SettingsKey *ri = w.RegIniFile()) {
        TamFelvTorles::Alapertekek a;
        a.ellForma = w.mezo("EllFormaID");
        a.jogcim = w.mezo("JogcimID");
        a.penznem = w.mezo("FelvPenznemID");
        a.ugyintezo = w.mezo("UgyintezoID");
        a.utalasTipus = w.mezo("UtalasTipusID");
        TamFelvTorles::AlapertekekIrasa(*ri, w.GetRegSectionName(), a, TamFelvTorles::GyvEllFormaCimke);
    }
    w.m_ptell->IfUgyUjrafeladVisszaLezaras();
}

void TamFelvLista::megszakitas()
{
    TfrmTamFelv &w = m_w;
    w.sbKerelemKapcs->setVisible(false);
    w.m_ptell->Megszakitas();
    w.m_kapuzas->azonositok(false);
    w.frAddons->Cancel();
    w.m_megszLap->frissites();
    w.m_megszLap->gombokFrissitese();
    w.m_ptell->ptell_flag = 0;
    // Only this edit's income rows go.
    if (w.jovment_1 || w.jovment_2 || w.m_felulvizsgJov) {
        w.TryDatabase([&] { TamFelvTorles::Elvetes(w.quMaster->database(), w.jovhandle, 0); });
    }
    // Cleared only after the test above has used them; left set, they would make the next cancel
    // delete by handle again.
    w.jovment_1 = w.jovment_2 = w.m_felulvizsgJov = false;
    w.m_kapuzas->frissitLap(w.pageMaster->currentWidget());
}

void TamFelvLista::torles()
{
    TfrmTamFelv &w = m_w;
    if (!jogosult(true))
        Abort();
    try {
        // Deletes the grant itself rather than leaving it to the list's delete, so errors are
        // handled here.
        w.felvetelTorlese(w.mezo("FelvetelID"));
    } catch (const DatasetError &hiba) {
        w.HandleDatabaseErrors(hiba.code(), hiba.message());
        Abort();
    }
    w.ListRecordDeleted(*w.m_master);
    // Aborts after success too: the grant is already gone and the list's own delete must not
    // follow.
    Abort();
}
