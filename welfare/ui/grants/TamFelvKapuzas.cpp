/*
 * Decides which pages of the grant window show, when their frames read again and which controls
 * are enabled. It works on the window held in m_w and keeps no state of its own. lapok() is the
 * full pass over the current row; jogcimValtozas() repeats only what a title decides, and
 * lapValtas() serves the page just chosen. Frames are read in two ways: frissitLap() calls
 * Reload(), while frameUjratoltes() calls RefreshTable(1, true) and gives way to rows held after a
 * failed save. allapot() follows the list's state, and szerkesztesKezdete() sets what an edit
 * begins with.
 */
#include "welfare/ui/grants/TamFelvKapuzas.h"

#include "welfare/ui/grants/TamFelv.h"
#include "welfare/ui/grants/TamFelvMegszuntetesLap.h"
#include "welfare/ui/grants/TamFelvTamogatasLap.h"

#include "common/ui/administration/MainBase.h"
#include "welfare/ui/catalogue/EllFields.h"
#include "welfare/ui/grants/AddonsFrame.h"
#include "welfare/ui/grants/EgyebTamFrame.h"
#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/ui/grants/FelulvizsgFrame.h"
#include "welfare/ui/grants/FrFrameSzunEtk.h"
#include "welfare/ui/grants/OsszBontasFrame.h"
#include "welfare/ui/grants/PenzugyFrame.h"
#include "welfare/ui/nationalregister/PTellFelvetel.h"
#include "platform/ui/WindowHost.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

void TamFelvKapuzas::frissitLap(QWidget *lap)
{
    TfrmTamFelv &w = m_w;
    if (!lap || !w.quMaster->isActive())
        return;
    if (TamFelvFrame *f = w.m_frames.value(lap); f && lap != w.tsKiegAdatok)
        f->Reload();
    const QVariant felvetel = w.mezo("FelvetelID");
    // The holiday meals are read by the grant's key, and only when needRefresh() asks for it. The
    // null test has to come first: toInt() on a null key gives 0, which would ask about grant 0.
    if (lap == w.tsSzunEtk && !felvetel.isNull() && w.frSzunEtk->needRefresh(felvetel.toInt()))
        w.frSzunEtk->Refresh(felvetel);
}

void TamFelvKapuzas::frameUjratoltes(QWidget *lap)
{
    // Move state 1 whatever the frame holds: only while browsing or before an edit starts, never
    // over the rows a failed save returned.
    TfrmTamFelv &w = m_w;
    if (!lap || !w.quMaster->isActive() || TamFelvFrame::Megtartva(w.quMaster))
        return;
    // A page that is none of these four is ignored, so a caller may pass whichever page is
    // current.
    if (lap == w.tsEloiras)
        w.frEloiras->RefreshTable(1, true);
    else if (lap == w.tsPenzugy)
        w.frPenzugy->RefreshTable(1, true);
    else if (lap == w.tsBontas)
        w.frOsszBontas->RefreshTable(1, true);
    else if (lap == w.tsFelulvizsgalat)
        w.frFelulvizsg->RefreshTable(1, true);
}

void TamFelvKapuzas::frameekBetoltese(bool mindig)
{
    for (QWidget *lap : {m_w.tsFelulvizsgalat, m_w.tsEloiras, m_w.tsPenzugy, m_w.tsBontas}) {
        // Even with mindig, rows held after a failed save win, because frameUjratoltes() returns
        // early for them. Without it the frame's own Reload() decides, and a page that has no
        // entry in m_frames is skipped.
        if (mindig)
            frameUjratoltes(lap);
        else if (TamFelvFrame *f = m_w.m_frames.value(lap))
            f->Reload();
    }
}

void TamFelvKapuzas::szunEtkLathato()
{
    QString lista;
    if (auto *main = qobject_cast<TfrmMainBase *>(mainWindow()))
        lista = main->property("GyermekSzunEtk").toString();
    const QVariant jogcim = m_w.mezo("JogcimID");
    // The ids stand in brackets in the list, so title 5 looks for "[5]" and does not match inside
    // "[15]". If the main window is not a TfrmMainBase the list stays empty and the page is
    // hidden.
    m_w.lapLathato(m_w.tsSzunEtk, !jogcim.isNull() && lista.contains(QStringLiteral("[%1]").arg(jogcim.toInt())));
}

bool TamFelvKapuzas::eloirasLathato(bool keresessel) const
{
    // Not for an entitlement-only kind with a regular title: the kind's and title's rows, found
    // by the grant's or as the pickers stand.
    Dataset *formak = m_w.frEllFields->qEllatas;
    Dataset *jogcimek = m_w.frEllFields->qJogcim;
    if (!formak->isActive() || !jogcimek->isActive())
        return true;
    // With keresessel the two lists are moved to the grant's own rows and stay there; without it
    // they are read where the pickers stand. Whenever a row cannot be found the answer is true, so
    // the page is hidden only on positive evidence.
    if (keresessel) {
        if (!formak->locate(QStringLiteral("EllFormaID"), m_w.mezo("EllFormaID"))
            || !jogcimek->locate(QStringLiteral("JogcimID"), m_w.mezo("JogcimID")))
            return true;
    } else if (formak->isEmpty() || jogcimek->isEmpty()) {
        return true;
    }
    const Field *jog = formak->findField(QStringLiteral("Jogosultsag"));
    // Both conditions must hold to hide the page: Jogosultsag true with Folyositas "R" gives
    // false, while Jogosultsag true with any other Folyositas gives true. A list without the
    // Jogosultsag field counts as not entitlement-only.
    return !(jog && jog->asBoolean()
             && jogcimek->fieldByName(QStringLiteral("Folyositas"))->asString() == QLatin1String("R"));
}

void TamFelvKapuzas::lapok()
{
    TfrmTamFelv &w = m_w;
    Dataset *q = w.quMaster;
    // Rows held after a failed save stop the whole pass, since the steps below would read the
    // frames again and reset pages the user is still working on.
    if (!q->isActive() || TamFelvFrame::Megtartva(q))
        return;
    const bool bongesz = q->state() == DatasetState::Browse;
    // 1. The register identifiers; the income's currency required with the income.
    if (bongesz)
        w.m_ptell->loadMegallAzon();
    egyFoJovValtozas();
    // 2. The active page's frame.
    if (!w.InRefreshMaster() && bongesz && w.pageMaster->currentWidget() != w.tsKiegAdatok)
        frissitLap(w.pageMaster->currentWidget());
    // 3. The prescriptions and the split follow the kind's entitlement-only flag.
    const bool eloiras = eloirasLathato(true);
    w.lapLathato(w.tsEloiras, eloiras);
    w.lapLathato(w.tsBontas, eloiras);
    // 4.-5. The termination panel, the review and termination pages.
    w.m_megszLap->frissites();
    const bool rendszeres = w.mezo("Folyositas").toString() == QLatin1String("R");
    w.lapLathato(w.tsFelulvizsgalat, rendszeres);
    // The termination page opens on either sign, the row's Folyositas or the title itself, while
    // the review page above follows only the row.
    w.lapLathato(w.tsMegszuntetes, rendszeres || w.rendszeresJogcim());
    // 6. Other benefits of the client.
    if (w.m_egyebEllatas && !q->isEmpty())
        w.frEgyebTam->RefreshTable(w.mezo("UgyfelID"), w.mezo("FelvetelID"));
    // 7. The kind and the application only while inserting.
    const bool beszur = q->state() == DatasetState::Insert;
    w.frEllFields->SetEllatasEnabled(beszur);
    w.m_tamogatasLap->kerelemValaszthato(beszur);
    // 8. The add-on fields.
    if (!w.InRefreshMaster() && w.pageMaster->currentWidget() == w.tsKiegAdatok)
        w.frAddons->Scroll();
    // 9. The age.
    w.m_tamogatasLap->eletkor(w.ma());
    // 10. The holiday meals.
    szunEtkLathato();
    // Unlike step 2 this also runs during an edit and while the list is being refreshed, so the
    // meals shown belong to the current grant. When step 2 has already read them, needRefresh()
    // decides whether they are read again.
    if (w.pageMaster->currentWidget() == w.tsSzunEtk)
        frissitLap(w.tsSzunEtk);
    // 11. The termination income by the reason.
    if (w.mezo("Megszunt").toBool())
        w.m_megszLap->jovedelemOkSzerint();
}

void TamFelvKapuzas::lapValtas()
{
    TfrmTamFelv &w = m_w;
    if (!w.quMaster->isActive())
        return;
    // Browsing, the page's frame reads the grant's rows again; in an edit the frames keep what
    // was typed, only the holiday meals follow another grant.
    QWidget *lap = w.pageMaster->currentWidget();
    if (w.quMaster->state() == DatasetState::Browse) {
        if (lap == w.tsKiegAdatok)
            w.frAddons->Scroll();
        else
            frameUjratoltes(lap);
    }
    // frameUjratoltes() does not know this page, so the holiday meals are read here in every
    // state, browsing included.
    if (lap == w.tsSzunEtk)
        frissitLap(lap);
    if (lap == w.tsKiegAdatok)
        w.frAddons->update();
}

void TamFelvKapuzas::jogcimValtozas()
{
    TfrmTamFelv &w = m_w;
    const bool rendszeres = w.rendszeresJogcim();
    w.lapLathato(w.tsFelulvizsgalat, rendszeres);
    // While inserting, the page stays hidden whichever title is chosen; only changing an existing
    // grant can open it.
    w.lapLathato(w.tsMegszuntetes,
                 w.quMaster->state() == DatasetState::Edit
                     && (w.mezo("Folyositas").toString() == QLatin1String("R") || rendszeres));
    // The lists are judged where the pickers stand, so reacting to a new title does not move them
    // back by the row's fields.
    w.lapLathato(w.tsEloiras, eloirasLathato(false));
    szunEtkLathato();
    w.m_megszLap->gombokFrissitese();
}

void TamFelvKapuzas::egyFoJovValtozas()
{
    Dataset *q = m_w.quMaster;
    if (!q->isActive())
        return;
    Field *jov = q->fieldByName(QStringLiteral("FelvEgyFoJov"));
    // The currency is required as soon as the income has a value, and an income of 0 counts as one
    // because it is not null. Clearing the income lifts the requirement again, unless the income
    // itself is required.
    q->fieldByName(QStringLiteral("FelvPenznemID"))->setRequired(jov->isRequired() || !jov->isNull());
}

void TamFelvKapuzas::allapot(Dataset &ds)
{
    TfrmTamFelv &w = m_w;
    const DatasetState st = ds.state();
    const bool szerk = st == DatasetState::Edit || st == DatasetState::Insert;
    w.btnKovFelulVizsg->setEnabled(szerk);
    w.aOsszegFelvitel->setEnabled(szerk);
    w.aIratminta->setEnabled(st == DatasetState::Browse && !ds.isEmpty());
    w.ptellAllapot(st);
    if (st == DatasetState::Browse || szerk) {
        w.TryDatabase([&] {
            // Browsing uses 1 and editing 0 for the kind, application and reason lists; without
            // CsakUjKerelem the application list gets 1 in both. The comparisons keep a repeated
            // state change from setting the kinds or reading the reasons again. In any other state
            // the lists stay as they are.
            const int mind = szerk ? 0 : 1;
            if (w.frEllFields->mind() != mind)
                w.frEllFields->setMind(mind);
            w.kerelemListaMind(w.CsakUjKerelem ? mind : 1);
            if (w.qMegszOka->param(QStringLiteral("ALLOK")).toInt() != mind) {
                w.qMegszOka->setParam(QStringLiteral("ALLOK"), mind);
                w.qMegszOka->refresh();
            }
        });
    }
    for (QToolButton *b : {w.btnUgyfel, w.btnUgyintezo, w.btnEgyebIntezkedes})
        b->setEnabled(szerk);
    for (QAction *a : {w.aUgyfel, w.aUgyintezo, w.aIntezkedes})
        a->setEnabled(szerk);
    // Lifts the read-only lock that szerkesztesKezdete() or the window's megszuntetes() put on the
    // two boxes, so it does not outlast the edit.
    if (st == DatasetState::Browse) {
        w.eEllatasAzon->setReadOnly(false);
        w.eMegallapitAzon->setReadOnly(false);
    }
}

void TamFelvKapuzas::szerkesztesKezdete()
{
    TfrmTamFelv &w = m_w;
    // With rows held after a failed save the start is skipped as a whole, so the token, the add-on
    // fields and the boxes carry over from the edit that failed.
    if (TamFelvFrame::Megtartva(w.quMaster))
        return;
    // After editing starts: a new token, the add-on fields, the register boxes.
    w.jovment_1 = false;
    w.ujJovHandle();
    w.frAddons->Scroll();
    w.m_megszLap->gombokFrissitese();
    azonositok(true);
    w.sbKerelemKapcs->setVisible(true);
    // A regular title with MegszUgyiratszam filled in locks the first two register boxes, while
    // eMegszAzon stays writable. This is separate from azonositok(), which sets only enabling and
    // leaves read-only alone.
    const bool zart = w.rendszeresJogcim() && !w.ures("MegszUgyiratszam");
    w.eEllatasAzon->setReadOnly(zart);
    w.eMegallapitAzon->setReadOnly(zart);
}

void TamFelvKapuzas::azonositok(bool on, bool uresen)
{
    for (QLineEdit *e : {m_w.eEllatasAzon, m_w.eMegallapitAzon, m_w.eMegszAzon}) {
        // Disabling alone keeps the text in the boxes; only uresen empties them.
        e->setEnabled(on);
        if (uresen)
            e->clear();
    }
}
