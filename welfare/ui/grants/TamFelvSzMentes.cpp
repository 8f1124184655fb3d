// The grant window's save: the grant as the session reads it; the list's events handed to the
// save's steps (TamFelvSzMentesLepesek).

#include "welfare/ui/grants/TamFelvSz.h"

#include "welfare/ui/grants/TamFelvSzMentesLepesek.h"
#include "common/model/base/SessionToken.h"
#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/ui/grants/FelulvizsgFrame.h"
#include "welfare/ui/nationalregister/PTellFelvetel.h"

#include <QTabWidget>

bool TfrmTamFelvSz::mentesElott()
{
    // The repayment's question comes last, once the end of payment is settled; it never stops.
    return mentesLepesek->MentesEllenorzes() && kerdez(TamogatasSzerkesztes::KerdesFajta::Visszafizetes);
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
    return Tamogatas::EgyFoJovedelmes(*quMaster);
}

void TfrmTamFelvSz::ListBeforePost(ListPane &pane)
{
    if (&pane != m_master) {
        TfrmBaseZimra::ListBeforePost(pane);
        return;
    }
    // The rules ran before the transaction (the base's document post).
    mentesLepesek->Kezdete();
    m_ptell->MentesKezdete();
    m_mentesFut = true;
}

void TfrmTamFelvSz::MasterPostInTransaction()
{
    TfrmBaseZimra::MasterPostInTransaction();
    mentesLepesek->Tranzakcioban();
}

void TfrmTamFelvSz::ListSaved(ListPane &pane)
{
    if (&pane != m_master) {
        TfrmBaseZimra::ListSaved(pane);
        return;
    }
    // The register's re-send, withdrawal or closing once the grant is committed.
    const TamFelvTorles::Alapertekek mentett = mentesLepesek->Alapertekek();
    m_mentesFut = false;
    m_ptell->IfUgyUjrafeladVisszaLezaras();
    TfrmBaseZimra::ListSaved(pane);
    mentesLepesek->Mentve(mentett);
}

void TfrmTamFelvSz::ListAfterCancel(ListPane &pane)
{
    TfrmBaseZimra::ListAfterCancel(pane);
    if (&pane == m_master)
        mentesLepesek->Elvetve();
}

qint64 TfrmTamFelvSz::PeldanyHandle()
{
    return currentSessionToken().isValid() ? currentInstanceHandle() : 0;
}
