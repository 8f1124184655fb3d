// TfrmUgyfel: editing, the checks and questions before the save, the save's steps in its
// transaction, the cancel, and the pickers of the pages.

#include "common/ui/clients/Ugyfel.h"

#include "common/ui/clients/Frame2H3H.h"
#include "common/ui/clients/UgyfelCimOldal.h"
#include "common/ui/lists/PostRowData.h"
#include "common/model/base/FieldCheckTexts.h"
#include "common/model/clients/UgyfelDM.h"
#include "common/ui/clients/UgyfelSzemelyiLap.h"
#include "common/ui/clients/UgyfelVegzettsegLap.h"
#include "common/ui/codetables/KodTablak.h"
#include "platform/ui/DBControls.h"

#include <QLabel>
#include <QTabWidget>

// ---------------------------------------------------------------------------
// Editing and saving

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
        gazdAktivLathatosag();
}

void TfrmUgyfel::quMasterNewRecord(Dataset &DataSet)
{
    TfrmUgyfelAlap::quMasterNewRecord(DataSet);
    quMaster->fieldByName(QStringLiteral("NincsTAJ"))->setValue(false);
    if (!m_saving) {
        if (m_cimOldal)
            m_cimOldal->load(0);
        m_vegzettsegLap->load(0);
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
    LKepviseloHianyzik->setVisible(false);
    tajKotelezoUjra();
    if (Frame2H3H && !m_saving)
        Frame2H3H->New();
    if (!m_saving)
        haztartasBetolt();
}

void TfrmUgyfel::saveStarting()
{
    TfrmUgyfelAlap::saveStarting();
    if (Frame2H3H)
        Frame2H3H->ForgetSave();
}

void TfrmUgyfel::saveFinished(bool saved)
{
    TfrmUgyfelAlap::saveFinished(saved);
    // The periods written in a save that was rolled back are written again at the next one.
    if (Frame2H3H && quMaster->isEditing())
        Frame2H3H->UndoSave();
}

UgyfelAdatok TfrmUgyfel::UgyfelErteke() const
{
    UgyfelAdatok u;
    if (!quMaster->isActive())
        return u;
    const auto mezo = [this](const char *nev) { return quMaster->fieldByName(QString::fromLatin1(nev)); };
    u.ugyfel = mezo("UgyfelID")->value();
    u.beszuras = quMaster->state() == DatasetState::Insert;
    u.aktiv = mezo("aktiv")->asBoolean();
    u.tipus = mezo("TipusID")->asString();
    u.kepviselo = mezo("KepviseloID")->value();
    u.ugyfelNev = mezo("UgyfelNev")->asString();
    u.anyjaNeve = mezo("anyjaneve")->asString();
    u.szulido = mezo("szulido")->asDate();
    u.megszunesJogcim = mezo("MegszunesJogcim")->asString();
    u.inaktivDatum = mezo("InaktivDatum")->isNull() ? QDate() : mezo("InaktivDatum")->asDate();
    u.programType = programType();
    if (m_cimOldal) {
        u.cimSzam = m_cimOldal->cimSzam();
        u.elsodlegesSzam = m_cimOldal->elsodlegesSzam();
    }
    u.szakkepzettseg = m_vegzettsegLap->tabla();
    u.mezok = RecordFields(*quMaster);
    return u;
}

UgyfelSzerkesztes &TfrmUgyfel::Szerkesztes()
{
    if (!m_szerk)
        m_szerk = std::make_unique<UgyfelSzerkesztes>(quMaster->database());
    m_szerk->setUgyfel(UgyfelErteke());
    return *m_szerk;
}

bool TfrmUgyfel::saveChecks()
{
    using P = UgyfelSzerkesztes::ProblemaFajta;
    using K = UgyfelSzerkesztes::KerdesFajta;
    m_valaszok = {};
    m_beszuras = quMaster->state() == DatasetState::Insert;
    // The disadvantaged-status periods: no row open, no two overlapping.
    if (hhhHasznalt() && !Frame2H3H->IsPostable(true)) {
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
    if (m_cimOldal && m_cimOldal->editing() && !m_cimOldal->postEditing())
        return false;
    osszetettNevek();
    if (!sessionQuestion(Szerkesztes(), K::InaktivKepviselo, m_valaszok))
        return false;
    // An inactive client who represents others: the list of those.
    if (Szerkesztes().kepviseltekMutatasa())
        ShowKepviseltek();
    // Required fields (the TAJ number by its rule), audit columns, remembered values.
    tajKotelezoUjra();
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
    if (quMaster->fieldByName(QStringLiteral("aktiv"))->asBoolean())
        quMaster->fieldByName(QStringLiteral("InaktivDatum"))->clear();
    return true;
}

void TfrmUgyfel::quMasterBeforePost(Dataset &DataSet)
{
    Q_UNUSED(DataSet);
    // The checks and the shared BeforePost ran before the transaction (saveChecks, through the
    // base's document post); nothing more here.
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
        if (hhhHasznalt() && !Frame2H3H->SaveWithHost(id))
            Abort();
        if (m_cimOldal)
            m_cimOldal->writeBack(id);
    };
    saveResult(sz.save(m_valaszok, l));
}

void TfrmUgyfel::ListSaved(ListPane &pane)
{
    if (&pane == m_master)
        RefreshKepviselo();
    TfrmUgyfelAlap::ListSaved(pane);
}

void TfrmUgyfel::ListBeforeCancel(ListPane &pane)
{
    TfrmUgyfelAlap::ListBeforeCancel(pane);
    // An open period row is saved or discarded first: the client's cancel does not happen.
    if (&pane == m_master && hhhHasznalt() && Frame2H3H->CDSDetail->isEditing()) {
        Frame2H3H->IsPostable(true);
        pageMaster->setCurrentWidget(tsHHH);
        Abort();
    }
}

void TfrmUgyfel::quMasterAfterCancel(Dataset &DataSet)
{
    TfrmUgyfelAlap::quMasterAfterCancel(DataSet);
    if (m_cimOldal)
        m_cimOldal->discard();
    loadPages();
    // Unsaved periods go with the cancel (loadPages reloads them when their page is on view).
    if (pageMaster->currentWidget() != tsHHH)
        hhhBetolt(false);
}

// ---------------------------------------------------------------------------
// Qualifications and pickers

void TfrmUgyfel::kepviseloExecute()
{
    Field *field = quMaster->fieldByName(QStringLiteral("KepviseloID"));
    QVariant value = field->value();
    const int result = ShowKepviseloDlg(this, UserID(), QStringLiteral("UgyfelID"), value);
    RefreshKepviselo();
    if (result == IDOK && quMaster->isEditing())
        field->setValue(value);
}

void TfrmUgyfel::hazastarsExecute()
{
    Field *field = quMaster->fieldByName(QStringLiteral("HazastarsElettarsID"));
    QVariant value = field->value();
    bool changed = false;
    const int result = ShowUgyfelDlg(this, UserID(), QStringLiteral("UgyfelID"), value, changed, 0, 0, true);
    if (changed)
        RefreshKepviselo();
    if (result == IDOK && quMaster->isEditing())
        field->setValue(value);
}

void TfrmUgyfel::csaladiAllapotExecute()
{
    Field *field = quMaster->fieldByName(QStringLiteral("csaladiallapot"));
    QVariant value = field->value();
    if (ShowKodTablakDlg(this, 23, QStringLiteral("SzeCsalAllapot"), value, UserID()) == IDOK && quMaster->isEditing())
        field->setValue(value);
}

void TfrmUgyfel::foglalkozasExecute()
{
    pickKodTabla(QStringLiteral("FoglalkozasID"), 0, QStringLiteral("SzeFoglalkozas"), UgyfelDM->QFoglalkozas,
                 lucbFoglalkozas);
}
