// The registration window's linking of cases (the page FoszamSzerelesLap and its actions) and
// "Átvezetés": carrying a running case of last year into a new case of another year.

#include "registry/ui/registration/FoszamosIktatas.h"

#include "registry/ui/registration/FoszamSzerelesLap.h"
#include "ui_FoszamSzerelesLap.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "registry/model/registration/SzerelesService.h"
#include "registry/model/shell/TavrinContext.h"
#include "registry/ui/registration/FoszamosMezok.h"
#include "registry/ui/shell/Iktatasdatumbellitas.h"

namespace {

qint64 szerelesID(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? 0 : v.toLongLong();
}

} // namespace

FoszamSzerelesLap *TfrmFoszamosIktatas::szerelesLap() const
{
    return static_cast<FoszamSzerelesLap *>(TSSzereles);
}

void TfrmFoszamosIktatas::szerelesBekotese()
{
    FoszamSzerelesLap *lap = szerelesLap();
    sgEgyebEloirat = lap->ui().sgEgyebEloirat;
    btnEloirat = lap->ui().btnEloirat;
    btnUtoirat = lap->ui().btnUtoirat;
    btnEgyebEloirat = lap->ui().btnEgyebEloirat;
    FoszamSzerelesKornyezet k;
    k.akciok = ActionList1;
    k.userID = UserID();
    k.ev = [this] { return m_ev; };
    k.evNyitott = [this] { return m_evNyitott; };
    k.mezoIr = [this](const QString &mezo, const QVariant &ertek) { mezoIr(mezo.toLatin1().constData(), ertek); };
    k.egyebValtozott = [this] { EgyebEloiratValtozott(); };
    k.hiba = [this](const DatasetError &e) { HandleDatabaseErrors(e.code(), e.message()); };
    k.valaszto = &SzerelesFoszamValaszto;
    lap->bind(dsMaster, std::move(k));
    ActEloirat = lap->ActEloirat;
    ActUtoirat = lap->ActUtoirat;
    ActEgyebEloirat = lap->ActEgyebEloirat;

    Bekot(ActSzetszedes, [lap] { lap->SzetszedesExecute(); });
    Bekot(ActAtvezetes, [this] { AtvezetesExecute(); });
}

void TfrmFoszamosIktatas::szerelesKapuzas()
{
    if (sgEgyebEloirat)
        szerelesLap()->kapuzas();
}

void TfrmFoszamosIktatas::EloiratValasztas()
{
    szerelesLap()->EloiratValasztas();
}

void TfrmFoszamosIktatas::EgyebEloiratHozzaadas()
{
    szerelesLap()->EgyebEloiratHozzaadas();
}

void TfrmFoszamosIktatas::AtvezetesExecute()
{
    if (quMaster->state() != DatasetState::Browse || quMaster->isEmpty())
        return;
    const qint64 forras = szerelesID(foszamosErtek(quMaster, "IktFoszamID"));
    QList<std::pair<QString, QVariant>> ertekek;
    try {
        const SzerelesService s(quMaster->database());
        if (const QString akadaly = s.atvezetesAkadaly(forras); !akadaly.isEmpty()) {
            ShowInformationMessage(akadaly);
            return;
        }
        ertekek = s.atvezetesErtekei(forras);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
        return;
    }
    const auto evValaszt = [this](int &ev) {
        if (SzerelesEvValaszto)
            return SzerelesEvValaszto(this, UserID(), ev, SzerelesSzoveg::AtvezetesEve);
        return ShowIktatasEveDlg(this, UserID(), ev, SzerelesSzoveg::AtvezetesEve);
    };
    m_atvezetesForras = forras;
    int ev = tavrinContext().IktatasEve();
    if (evValaszt(ev) != IDOK) {
        m_atvezetesForras = 0;
        return;
    }
    EvValasztas(ev);
    while (!m_evNyitott) {
        ShowInformationMessage(SzerelesSzoveg::zartEv(ev));
        if (evValaszt(ev) != IDOK) {
            m_atvezetesForras = 0;
            Kapuzas();
            return;
        }
        EvValasztas(ev);
    }
    UjFoszam();
    if (quMaster->state() != DatasetState::Insert) {
        m_atvezetesForras = 0;
        return;
    }
    for (const auto &[mezo, ertek] : std::as_const(ertekek))
        mezoIr(mezo.toLatin1().constData(), ertek);
    if (DBLCBUgyfel)
        DBLCBUgyfel->refreshList();
}

void TfrmFoszamosIktatas::szerelesMentve()
{
    m_atvezetesForras = 0;
    szerelesLap()->IrvaVege();
}

void TfrmFoszamosIktatas::szerelesMegszakitva()
{
    // The save drops the list's own row through a cancel of its own.
    if (m_tolt)
        return;
    m_atvezetesForras = 0;
    if (!szerelesLap()->IrvaVege())
        return;
    // The links written at once stay: the row shows them as stored.
    const qint64 id = szerelesID(foszamosErtek(quMaster, "IktFoszamID"));
    try {
        RefreshMaster();
        if (id != 0)
            AllOnFoszamon(id);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}
