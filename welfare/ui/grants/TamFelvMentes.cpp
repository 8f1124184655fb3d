// The child-protection grant window's list hooks: a new row, an edit, the save, a cancel and a
// delete hand their work to the list's edit (TamFelvLista); the grant as the session reads it.

#include "welfare/ui/grants/TamFelv.h"

#include "welfare/ui/grants/TamFelvKapuzas.h"
#include "welfare/ui/grants/TamFelvLista.h"
#include "welfare/ui/grants/TamFelvMegszuntetesLap.h"
#include "common/ui/lists/ListPane.h"
#include "welfare/ui/nationalregister/PTellFelvetel.h"

#include <QCheckBox>
#include <QToolButton>

void TfrmTamFelv::ujJovHandle()
{
    jovhandle = ujAblakHandle();
}

void TfrmTamFelv::ListBeforeInsert(ListPane &pane)
{
    TfrmBaseZimra::ListBeforeInsert(pane);
    if (&pane == m_master) {
        m_ptell->ptell_flag = 0;
        sbKerelemKapcs->setVisible(false);
    }
}

void TfrmTamFelv::ListAfterInsert(ListPane &pane)
{
    TfrmBaseZimra::ListAfterInsert(pane);
    if (&pane != m_master)
        return;
    m_ptell->UjRekord();
    if (TamFelvFrame::Megtartva(quMaster))
        return;
    m_lista->beszurasUtan();
    m_megszLap->gombokFrissitese();
    m_megszLap->frissites();
}

void TfrmTamFelv::ListBeforeEdit(ListPane &pane)
{
    if (&pane == m_master)
        m_lista->szerkesztesElott();
    TfrmBaseZimra::ListBeforeEdit(pane);
    if (&pane == m_master) {
        // The edit starts from the stored rows, not from what a page read earlier.
        m_kapuzas->frameekBetoltese(true);
        m_ptell->ptell_flag = 0;
    }
}

bool TfrmTamFelv::mentesElott()
{
    return m_lista->mentesElott();
}

void TfrmTamFelv::ListBeforePost(ListPane &pane)
{
    if (&pane != m_master) {
        TfrmBaseZimra::ListBeforePost(pane);
        return;
    }
    // The rules ran before the transaction (the base's document post).
    m_ptell->MentesKezdete();
}

void TfrmTamFelv::MasterPostInTransaction()
{
    TfrmBaseZimra::MasterPostInTransaction();
    m_lista->tranzakcioban();
}

Tamogatas TfrmTamFelv::TamogatasErteke() const
{
    Tamogatas t = TfrmTamFelvAlap::TamogatasErteke();
    t.jovHandle = jovhandle;
    t.felvJovMasolva = jovment_1;
    t.megszJovMasolva = jovment_2;
    t.fizetetlenVege = m_fizetetlenVege;
    t.ma = ma();
    t.csoportos = CsoportosTamogatottak;
    // The termination panel shows on a row of the list.
    t.megszuntetesLap = quMaster->isActive() && !quMaster->isEmpty();
    return t;
}

void TfrmTamFelv::ListSaved(ListPane &pane)
{
    const bool mester = &pane == m_master;
    if (mester) {
        m_lista->mentesUtan();
        if (IsTopNSelect())
            SetMasterSort(-1);
    }
    TfrmBaseZimra::ListSaved(pane);
    if (mester) {
        sbKerelemKapcs->setVisible(false);
        m_kapuzas->azonositok(false);
        cInterface->setChecked(false);
        cInterface->setVisible(false);
        jovment_1 = jovment_2 = m_felulvizsgJov = false;
    }
}

void TfrmTamFelv::ListAfterCancel(ListPane &pane)
{
    TfrmBaseZimra::ListAfterCancel(pane);
    if (&pane == m_master)
        m_lista->megszakitas();
}

void TfrmTamFelv::ListBeforeDelete(ListPane &pane)
{
    if (&pane != m_master || quMaster->isEmpty()) {
        TfrmBaseZimra::ListBeforeDelete(pane);
        return;
    }
    m_lista->torles();
}
