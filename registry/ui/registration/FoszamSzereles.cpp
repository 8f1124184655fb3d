/*
 * Ties the linked-cases page to the registration window. akciok creates the two actions, then
 * bekotes gives the page its callbacks into the window and binds those actions, so akciok has to
 * run first. Gating is passed on to the page only after that. The end of a case edit arrives
 * through mentve or megszakitva, which clear the page's transfer source and its mark of a link
 * already written.
 */
#include "registry/ui/registration/FoszamSzereles.h"
#include "ui_FoszamSzerelesLap.h"
#include "ui_FoszamFoadatokLap.h"
#include "registry/ui/registration/FoszamFoadatokLap.h"

#include "registry/ui/registration/FoszamBongeszes.h"
#include "registry/ui/registration/FoszamSzerelesLap.h"
#include "registry/ui/registration/FoszamUgyLista.h"
#include "registry/ui/registration/FoszamosIktatas.h"
#include "registry/ui/registration/FoszamosMezok.h"

#include "platform/ui/DBControls.h"

#include <QToolButton>

FoszamSzerelesLap *FoszamSzereles::lap() const
{
    return static_cast<FoszamSzerelesLap *>(m_w.TSSzereles);
}

void FoszamSzereles::akciok()
{
    ActAtvezetes = m_w.MunkaAkcio("ActAtvezetes", "Átvezetés");
    ActSzetszedes = m_w.MunkaAkcio("ActSzetszedes", "Szétszedés");
    lap()->ui().btnSzetszedes->setDefaultAction(ActSzetszedes);
}

void FoszamSzereles::bekotes()
{
    TfrmFoszamosIktatas &w = m_w;
    FoszamSzerelesLap *lap = this->lap();
    FoszamSzerelesKornyezet k;
    k.akciok = w.ActionList1;
    k.userID = w.UserID();
    k.ev = [&w] { return w.m_ev; };
    k.evNyitott = [&w] { return w.m_evNyitott; };
    k.mezoIr = [&w](const QString &mezo, const QVariant &ertek) { w.mezoIr(mezo.toLatin1().constData(), ertek); };
    k.egyebValtozott = [&w] { w.m_egyebEloiratJel = true; };
    k.hiba = [&w](const DatasetError &e) { w.HandleDatabaseErrors(e.code(), e.message()); };
    k.valaszto = &FoszamSzerelesLap::FoszamValaszto;
    k.ablak = &w;
    k.evValaszto = &FoszamSzerelesLap::EvValaszto;
    k.evValasztas = [&w](int ev) { w.Bongeszes().EvValasztas(ev); };
    // UjFoszam returns nothing and does nothing while the list is being edited, so the list's
    // state afterwards tells the page whether a new row was started.
    k.ujUgy = [&w] {
        w.UgyLista().UjFoszam();
        return w.quMaster->state() == DatasetState::Insert;
    };
    k.ujraKapuzas = [&w] { w.Kapuzas(); };
    lap->bind(w.dsMaster, std::move(k));
    m_kotve = true;

    w.Bekot(ActSzetszedes, [lap] { lap->SzetszedesExecute(); });
    w.Bekot(ActAtvezetes, [&w, lap] {
        lap->AtvezetesExecute();
        if (w.quMaster->state() == DatasetState::Insert)
            w.m_ugyLista->partnerLap()->ui().DBLCBUgyfel->refreshList();
    });
}

// Before bekotes the page has neither its callbacks nor its own actions, and its gating uses both;
// m_kotve holds such early calls back.
void FoszamSzereles::kapuzas()
{
    if (m_kotve)
        lap()->kapuzas();
}

void FoszamSzereles::mentve()
{
    lap()->AtvezetesVege();
    lap()->IrvaVege();
}

void FoszamSzereles::megszakitva()
{
    // The save drops the list's own row through a cancel of its own.
    if (m_w.m_tolt)
        return;
    lap()->AtvezetesVege();
    // IrvaVege returns the mark and clears it in one step, so the list is read again only if this
    // edit had written a link.
    if (!lap()->IrvaVege())
        return;
    // The links written at once stay: the row shows them as stored.
    const qint64 id = foszamosKulcs(foszamosErtek(m_w.quMaster, "IktFoszamID"));
    // The id was read before RefreshMaster so that the list can be put back on the same case; with
    // 0 the move is left out.
    m_w.TryDatabase([&] {
        m_w.RefreshMaster();
        if (id != 0)
            m_w.Bongeszes().AllOnFoszamon(id);
    });
}
