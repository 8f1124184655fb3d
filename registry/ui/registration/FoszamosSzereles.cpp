// The registration window's linking of cases and "Átvezetés": the page FoszamSzerelesLap and its
// actions bound to the window.

#include "registry/ui/registration/FoszamosIktatas.h"

#include "registry/ui/registration/FoszamSzerelesLap.h"
#include "registry/ui/registration/FoszamUgyLista.h"
#include "ui_FoszamSzerelesLap.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "registry/model/shell/TavrinContext.h"
#include "registry/ui/registration/FoszamosMezok.h"

namespace {

// Null and invalid values both become 0, which szerelesMegszakitva takes as "no case to return
// to".
qint64 szerelesID(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? 0 : v.toLongLong();
}

} // namespace

// The cast is unchecked, so TSSzereles in the form has to be created as a FoszamSzerelesLap.
FoszamSzerelesLap *TfrmFoszamosIktatas::szerelesLap() const
{
    return static_cast<FoszamSzerelesLap *>(TSSzereles);
}

void TfrmFoszamosIktatas::szerelesBekotese()
{
    FoszamSzerelesLap *lap = szerelesLap();
    sgEgyebEloirat = lap->ui().sgEgyebEloirat;
    btnUtoirat = lap->ui().btnUtoirat;
    btnEgyebEloirat = lap->ui().btnEgyebEloirat;
    FoszamSzerelesKornyezet k;
    k.akciok = ActionList1;
    k.userID = UserID();
    // The year and its open state are passed as functions, so the page sees later changes instead
    // of the values at binding.
    k.ev = [this] { return m_ev; };
    k.evNyitott = [this] { return m_evNyitott; };
    // The Latin-1 buffer lives only until this call ends, so mezoIr must not keep the pointer.
    k.mezoIr = [this](const QString &mezo, const QVariant &ertek) { mezoIr(mezo.toLatin1().constData(), ertek); };
    k.egyebValtozott = [this] { EgyebEloiratValtozott(); };
    k.hiba = [this](const DatasetError &e) { HandleDatabaseErrors(e.code(), e.message()); };
    k.valaszto = &SzerelesFoszamValaszto;
    k.ablak = this;
    k.evValaszto = &SzerelesEvValaszto;
    k.evValasztas = [this](int ev) { EvValasztas(ev); };
    // The returned flag tells the page whether a new case was really started: it is false when the
    // list did not enter insert.
    k.ujUgy = [this] {
        m_ugyLista->UjFoszam();
        return quMaster->state() == DatasetState::Insert;
    };
    k.ujraKapuzas = [this] { Kapuzas(); };
    // k is moved from here and must not be used afterwards.
    lap->bind(dsMaster, std::move(k));
    ActEloirat = lap->ActEloirat;
    ActUtoirat = lap->ActUtoirat;
    ActEgyebEloirat = lap->ActEgyebEloirat;

    Bekot(ActSzetszedes, [lap] { lap->SzetszedesExecute(); });
    Bekot(ActAtvezetes, [this, lap] {
        lap->AtvezetesExecute();
        if (quMaster->state() == DatasetState::Insert && DBLCBUgyfel)
            DBLCBUgyfel->refreshList();
    });
}

void TfrmFoszamosIktatas::szerelesKapuzas()
{
    // The pointer is set in szerelesBekotese, so while it is null the page is unbound and gating
    // skips it.
    if (sgEgyebEloirat)
        szerelesLap()->kapuzas();
}

void TfrmFoszamosIktatas::szerelesMentve()
{
    szerelesLap()->AtvezetesVege();
    szerelesLap()->IrvaVege();
}

void TfrmFoszamosIktatas::szerelesMegszakitva()
{
    // The save drops the list's own row through a cancel of its own.
    if (m_tolt)
        return;
    szerelesLap()->AtvezetesVege();
    // False means the cancel alone was enough and no rereading is needed.
    if (!szerelesLap()->IrvaVege())
        return;
    // The links written at once stay: the row shows them as stored.
    const qint64 id = szerelesID(foszamosErtek(quMaster, "IktFoszamID"));
    // The ID was taken before the refresh, which can change the current row. An ID of 0 skips the
    // move back.
    try {
        RefreshMaster();
        if (id != 0)
            AllOnFoszamon(id);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}
