// TfrmUgyfel: editing, the session's checks and questions before the save, its writes in the
// save's transaction, and the cancel.

#include "common/ui/clients/Ugyfel.h"

#include "common/ui/clients/Frame2H3H.h"
#include "common/ui/clients/UgyfelCimOldal.h"
#include "common/ui/lists/PostRowData.h"
#include "platform/ui/DBControls.h"

#include <QTabWidget>

void TfrmUgyfel::quMasterStateChange(Dataset &DataSet)
{
    TfrmUgyfelAlap::quMasterStateChange(DataSet);
    const bool editing = quMaster->isEditing();
    cbNeme->setEnabled(editing);
    if (quMaster->state() == DatasetState::Edit) {
        reloadTempLists();
        m_szemelyiLap->megszunes();
        VisibleByTipusID();
    }
    if (editing)
        tsGazdasagi->lathatosag();
}

void TfrmUgyfel::quMasterNewRecord(Dataset &DataSet)
{
    TfrmUgyfelAlap::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("NincsTAJ"))->setValue(false);
    if (!m_saving) {
        m_cimOldal->load(0);
        tsVegzettseg->load(0);
    }
}

void TfrmUgyfel::ListAfterInsert(ListPane &pane)
{
    TfrmUgyfelAlap::ListAfterInsert(pane);
    if (&pane != m_master)
        return;
    quMaster->fieldByName(QStringLiteral("TAJNemKell"))->setValue(false);
    quMaster->fieldByName(QStringLiteral("TipusID"))->setValue(DefJogallas);
    m_szemelyiLap->megszunes();
    VisibleByTipusID();
    magyarAllampolgarsag();
    m_szemelyiLap->kepviseloHianyzik(false);
    m_szemelyiLap->tajKotelezo();
    if (!m_saving) {
        tsHHH->Frame2H3H->New();
        haztartasBetolt();
    }
}

void TfrmUgyfel::saveStarting()
{
    TfrmUgyfelAlap::saveStarting();
    tsHHH->Frame2H3H->ForgetSave();
}

void TfrmUgyfel::saveFinished(bool saved)
{
    TfrmUgyfelAlap::saveFinished(saved);
    // The periods written in a save that was rolled back are written again at the next one.
    if (quMaster->isEditing())
        tsHHH->Frame2H3H->UndoSave();
}

UgyfelSzerkesztes &TfrmUgyfel::Szerkesztes()
{
    if (!m_szerk)
        m_szerk = std::make_unique<UgyfelSzerkesztes>(quMaster->database());
    UgyfelAdatok u = UgyfelAdatok::Sorbol(*quMaster, programType());
    u.cimSzam = m_cimOldal->cimSzam();
    u.elsodlegesSzam = m_cimOldal->elsodlegesSzam();
    u.szakkepzettseg = tsVegzettseg->tabla();
    m_szerk->setUgyfel(u);
    return *m_szerk;
}

bool TfrmUgyfel::saveChecks()
{
    using P = UgyfelSzerkesztes::ProblemaFajta;
    using K = UgyfelSzerkesztes::KerdesFajta;
    m_valaszok = {};
    m_beszuras = quMaster->state() == DatasetState::Insert;
    // The disadvantaged-status periods: no row open, no two overlapping.
    if (tsHHH->hasznalt() && !tsHHH->Frame2H3H->IsPostable(true)) {
        pageMaster->setCurrentWidget(tsHHH);
        return false;
    }
    // The representative the row keeps; it must not have one of its own.
    Field *kepviselo = quMaster->fieldByName(QStringLiteral("KepviseloID"));
    if (!kepviselo->isNull() && Szerkesztes().mentendoKepviselo().isNull())
        kepviselo->clear();
    if (!sessionProblem(Szerkesztes(), P::KepviseloKepviselo))
        return false;
    // An address being edited is posted with its checks.
    if (m_cimOldal->editing() && !m_cimOldal->postEditing())
        return false;
    osszetettNevek();
    if (!sessionQuestion(Szerkesztes(), K::InaktivKepviselo, m_valaszok))
        return false;
    // An inactive client who represents others: the list of those.
    if (Szerkesztes().kepviseltekMutatasa())
        tsKepviselo->kepviseltek();
    // Required fields (the TAJ number by its rule), audit columns, remembered values.
    m_szemelyiLap->tajKotelezo();
    if (!sessionProblem(Szerkesztes(), P::KotelezoMezo))
        return false;
    PostRowData(*this, *m_master);
    // Duplicates.
    azonosUgyfelek(m_beszuras, true);
    // Addresses: at least one, exactly one primary (the only one becomes it).
    if (!sessionProblem(Szerkesztes(), P::NincsCim))
        return false;
    if (Szerkesztes().egyetlenCimElsodleges())
        m_cimOldal->egyetlenElsodleges();
    if (!sessionProblem(Szerkesztes(), P::NincsElsodlegesCim))
        return false;
    // An active client has no inactivity date.
    Field *inaktiv = quMaster->fieldByName(QStringLiteral("InaktivDatum"));
    if (!inaktiv->isNull() && Szerkesztes().mentendoInaktivDatum().isNull())
        inaktiv->clear();
    return true;
}

void TfrmUgyfel::MasterPostInTransaction()
{
    // The client row is written; the rest of the save in the same transaction, asking nothing.
    UgyfelSzerkesztes &sz = Szerkesztes();
    UgyfelAdatok u = sz.ugyfel();
    u.beszuras = m_beszuras;
    sz.setUgyfel(u);
    UgyfelSzerkesztes::Lepesek l;
    l.lapok = [this](int id) {
        // The periods first; the frame has shown why it could not write them.
        if (tsHHH->hasznalt() && !tsHHH->Frame2H3H->SaveWithHost(id))
            Abort();
        m_cimOldal->writeBack(id);
    };
    saveResult(sz.save(m_valaszok, l));
}

void TfrmUgyfel::ListSaved(ListPane &pane)
{
    if (&pane == m_master)
        tsKepviselo->frissit();
    TfrmUgyfelAlap::ListSaved(pane);
}

void TfrmUgyfel::ListBeforeCancel(ListPane &pane)
{
    TfrmUgyfelAlap::ListBeforeCancel(pane);
    // An open period row is saved or discarded first: the client's cancel does not happen.
    if (&pane == m_master && tsHHH->szerkesztes()) {
        tsHHH->Frame2H3H->IsPostable(true);
        pageMaster->setCurrentWidget(tsHHH);
        Abort();
    }
}

void TfrmUgyfel::quMasterAfterCancel(Dataset &DataSet)
{
    TfrmUgyfelAlap::quMasterAfterCancel(DataSet);
    m_cimOldal->discard();
    loadPages();
    // Unsaved periods go with the cancel (loadPages reloads them when their page is on view).
    if (pageMaster->currentWidget() != tsHHH && !m_saving)
        tsHHH->betolt(false);
}
