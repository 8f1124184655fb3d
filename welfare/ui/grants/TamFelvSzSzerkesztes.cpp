// The grant window's list steps around a row's edit: the pages after a scroll or an empty list,
// a new or an edited row, and the termination panel.

#include "welfare/ui/grants/TamFelvSz.h"

#include "welfare/ui/grants/TamFelvSzLapok.h"
#include "welfare/ui/grants/TamFelvSzMegszuntetesLap.h"
#include "welfare/ui/grants/TamFelvSzMezok.h"
#include "common/ui/lists/ListPane.h"
#include "welfare/ui/nationalregister/PTellFelvetel.h"

void TfrmTamFelvSz::ListAfterOpen(ListPane &pane)
{
    TfrmBaseZimra::ListAfterOpen(pane);
    // An empty list still runs the page steps, so no page of the previous grant stays.
    if (&pane == m_master && quMaster->isEmpty())
        m_lapok->frissites();
}

void TfrmTamFelvSz::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterScroll(DataSet);
    m_lapok->frissites();
}

void TfrmTamFelvSz::MegszuntetesPanel()
{
    m_megszuntetesLap->panel();
}

void TfrmTamFelvSz::ListAfterInsert(ListPane &pane)
{
    TfrmBaseZimra::ListAfterInsert(pane);
    if (&pane == m_master) {
        m_mezok->ujJovHandle();
        // After a failed save the register part restores what was typed.
        m_ptell->UjRekord();
        if (TamFelvFrame::Megtartva(quMaster))
            return;
        m_mezok->beszurasUtan();
    }
}

void TfrmTamFelvSz::ListBeforeEdit(ListPane &pane)
{
    if (&pane == m_master)
        m_mezok->szerkesztesElott();
    TfrmBaseZimra::ListBeforeEdit(pane);
}
