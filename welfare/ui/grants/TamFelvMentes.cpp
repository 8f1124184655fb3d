// The child-protection grant window's new row, edit, save, cancel and delete: the rules before
// the save's transaction, the writes in it, and what follows a committed, failed or dropped save.

#include "welfare/ui/grants/TamFelv.h"

#include "common/ui/administration/MainBase.h"
#include "common/model/base/DBCommFunc.h"
#include "common/ui/lists/ListPane.h"
#include "common/ui/lists/PostRowData.h"
#include "common/ui/clients/Ugyfel.h"
#include "welfare/ui/grants/FrFrameSzunEtk.h"
#include "welfare/ui/applications/Kerelem.h"
#include "welfare/ui/nationalregister/PTellFelvetel.h"
#include "welfare/ui/grants/AddonsFrame.h"
#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/ui/grants/FelulvizsgFrame.h"
#include "welfare/ui/grants/OsszBontasFrame.h"
#include "welfare/ui/grants/PenzugyFrame.h"
#include "welfare/model/grants/TamFelvGyvSzabalyService.h"
#include "welfare/model/grants/TamFelvMentesService.h"
#include "welfare/model/grants/TamFelvTorles.h"
#include "platform/core/MessageBox.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/WindowHost.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QToolButton>
#include <optional>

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

void TfrmTamFelv::ujSorAlapertekek()
{
    DirektKepviselo = false;
    const QDateTime nap(ma(), QTime(0, 0));
    beir("FelvetelDatuma", nap);
    beir("FolyositasDatum", nap);
    TamFelvTorles::Alapertekek emlek;
    if (SettingsKey *ri = RegIniFile())
        emlek = TamFelvTorles::AlapertekekOlvasasa(*ri, GetRegSectionName(), TamFelvTorles::GyvEllFormaCimke);
    int bejelentkezett = 0;
    if (auto *main = qobject_cast<TfrmMainBase *>(mainWindow()))
        bejelentkezett = main->LoginDolgozoID;
    ujSorErtekei(emlek, bejelentkezett, m_vPenznemTmp, [this](const char *nev, const QVariant &v) { beir(nev, v); });
    lapLathato(tsMegszuntetes, false);
}

void TfrmTamFelv::ListAfterInsert(ListPane &pane)
{
    TfrmBaseZimra::ListAfterInsert(pane);
    if (&pane != m_master)
        return;
    m_ptell->UjRekord();
    if (TamFelvFrame::Megtartva(quMaster))
        return;
    try {
        ujSorAlapertekek();
        jovment_1 = false;
        ujJovHandle();
        for (QLineEdit *e : {eEllatasAzon, eMegallapitAzon, eMegszAzon}) {
            e->setEnabled(true);
            e->clear();
        }
        eReady->clear();
        eIOFeldolg->clear();
        cInterface->setChecked(false);
        cInterface->setVisible(m_ptell->ptell_jogosultsag);
        m_ptell->ptell_feladas = QDateTime();
        beir("Jogallas", 1);
        frameekBetoltese();
        frSzunEtk->New();
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
    RefreshBtnState();
    RefreshMegszuntetes();
}

void TfrmTamFelv::frameekBetoltese(bool mindig)
{
    // The review, prescriptions, payment items and split rows of the grant (none for a new one).
    for (QWidget *lap : {tsFelulvizsgalat, tsEloiras, tsPenzugy, tsBontas}) {
        if (mindig)
            frameUjratoltes(lap);
        else if (TamFelvFrame *f = m_frames.value(lap))
            f->Reload();
    }
}

void TfrmTamFelv::ListBeforeEdit(ListPane &pane)
{
    if (&pane == m_master && !jogosultsagEllenorzes(false))
        Abort();
    TfrmBaseZimra::ListBeforeEdit(pane);
    if (&pane == m_master) {
        // The edit starts from the stored rows, not from what a page read earlier.
        frameekBetoltese(true);
        m_ptell->ptell_flag = 0;
    }
}

bool TfrmTamFelv::mentesEllenorzes()
{
    m_fizetetlenVege = QDate();
    m_valaszok = {};
    using TamFelvMentes::Szabaly;
    using K = TamogatasSzerkesztes::KerdesFajta;
    using P = TamogatasSzerkesztes::ProblemaFajta;
    const bool beszur = quMaster->state() == DatasetState::Insert;
    const QList<Szabaly> szabalyok{
        {2,
         [&] {
             if (ures("FelvPenznemID"))
                 beir("FelvPenznemID", TamFelvGyvService::ForintPenznem(quMaster->database()));
             return true;
         }},
        {3,
         [&] {
             automatikusEloiras();
             return true;
         }},
        {4, [&] { return problemaNelkul(P::NemMentettSorok); }},
        {5,
         [&] {
             if (ellForma() != 5013 && ellForma() != 5037)
                 return true;
             etkezesVege();
             return kerdez(K::RgyvkAtfedes);
         }},
        {6, [&] { return problemaNelkul(P::UtalasTipus); }},
        {7, [&] { return bontasokRendben(); }},
        {8,
         [&] {
             RefreshMegszuntetes();
             if (!problemaNelkul(P::KotelezoMezo))
                 return false;
             PostRowData(*this, *m_master);
             return true;
         }},
        {9,
         [&] {
             m_ptell->IfExcelMigrTetel();
             return true;
         }},
        {10, [&] { return kerdez(K::MegszuntetoFelulvizsgalat); }},
        {11,
         [&] {
             m_ptell->tempready = frFelulvizsg->getReady();
             return true;
         }},
        {12,
         [&] {
             if (folyositas() == QLatin1String("E")) {
                 beir("MegszunesDatuma", mezo("FolyositasDatum"));
                 beir("MegszUgyiratszam", mezo("FelvUgyiratszam"));
                 beir("Megszunt", true);
             }
             return true;
         }},
        {13, [&] { return hatarokRendben(); }},
        {14, [&] { return kerdez(K::FutoEllatas); }},
        {15,
         [&] {
             return problemaNelkul(P::KepviseloPar) && problemaNelkul(P::FizetoPar);
         }},
        {16, [&] { return CsoportosTamogatottak || problemaNelkul(P::NincsEloiras); }},
        {17,
         [&] {
             if (!rendszeresJogcim() || !mezo("Megszunt").toBool())
                 return true;
             if (!problemaNelkul(P::MegszJovedelem) || !kerdez(K::KifizetesVegeUtan))
                 return false;
             // The unpaid items after the end go in the save.
             m_fizetetlenVege = beszur ? QDate() : Szerkesztes().tamogatas().megszunesDatuma;
             return true;
         }},
        {18,
         [&] {
             if (ures("MegszunesDatuma"))
                 folyositasVegeJogcimbol();
             return true;
         }},
        {19,
         [&] {
             frPenzugy->Post();
             if (pageMaster->isTabVisible(pageMaster->indexOf(tsSzunEtk)))
                 frSzunEtk->BeforeMasterPost();
             return true;
         }},
    };
    try {
        return TamFelvMentes::Futtat(szabalyok) == 0;
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
        return false;
    }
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
    // In the save's transaction: a failure undoes the grant row and everything below.
    TamogatasSzerkesztes::Lepesek l;
    l.lapok = [this](const QVariant &felvetel) {
        m_ptell->saveMegallAzon();
        // The split, review, prescriptions and payment items, then the add-on values.
        for (QWidget *lap : {tsBontas, tsFelulvizsgalat, tsEloiras, tsPenzugy, tsKiegAdatok})
            if (TamFelvFrame *f = m_frames.value(lap))
                f->Store(felvetel);
        if (pageMaster->isTabVisible(pageMaster->indexOf(tsSzunEtk)) && !frSzunEtk->Save(felvetel))
            throw DatasetError(QStringLiteral("Szünidei étkeztetés"), 0);
    };
    // The income rows and the unpaid items after the termination are the session's.
    szerkesztesMentese(l);
}

bool TfrmTamFelv::mentesElott()
{
    return mentesEllenorzes();
}

Tamogatas TfrmTamFelv::TamogatasErteke() const
{
    Tamogatas t = TfrmTamFelvAlap::TamogatasErteke();
    t.jovHandle = jovhandle;
    t.felvJovMasolva = jovment_1;
    t.megszJovMasolva = jovment_2;
    t.fizetetlenVege = m_fizetetlenVege;
    t.ma = ma();
    // The termination panel shows on a row of the list (RefreshMegszuntetes).
    t.megszuntetesLap = quMaster->isActive() && !quMaster->isEmpty();
    return t;
}

void TfrmTamFelv::alapertekekMentese()
{
    SettingsKey *ri = RegIniFile();
    if (!ri)
        return;
    TamFelvTorles::Alapertekek a;
    a.ellForma = mezo("EllFormaID");
    a.jogcim = mezo("JogcimID");
    a.penznem = mezo("FelvPenznemID");
    a.ugyintezo = mezo("UgyintezoID");
    a.utalasTipus = mezo("UtalasTipusID");
    TamFelvTorles::AlapertekekIrasa(*ri, GetRegSectionName(), a, TamFelvTorles::GyvEllFormaCimke);
}

void TfrmTamFelv::ListSaved(ListPane &pane)
{
    const bool mester = &pane == m_master;
    if (mester) {
        alapertekekMentese();
        m_ptell->IfUgyUjrafeladVisszaLezaras();
        if (IsTopNSelect())
            SetMasterSort(-1);
    }
    TfrmBaseZimra::ListSaved(pane);
    if (mester) {
        sbKerelemKapcs->setVisible(false);
        for (QLineEdit *e : {eEllatasAzon, eMegallapitAzon, eMegszAzon})
            e->setEnabled(false);
        cInterface->setChecked(false);
        cInterface->setVisible(false);
        jovment_1 = jovment_2 = m_felulvizsgJov = false;
    }
}

void TfrmTamFelv::ListAfterCancel(ListPane &pane)
{
    TfrmBaseZimra::ListAfterCancel(pane);
    if (&pane != m_master)
        return;
    sbKerelemKapcs->setVisible(false);
    m_ptell->Megszakitas();
    for (QLineEdit *e : {eEllatasAzon, eMegallapitAzon, eMegszAzon})
        e->setEnabled(false);
    frAddons->Cancel();
    RefreshMegszuntetes();
    RefreshBtnState();
    m_ptell->ptell_flag = 0;
    // Only this edit's income rows go.
    if (jovment_1 || jovment_2 || m_felulvizsgJov) {
        try {
            TamFelvTorles::Elvetes(quMaster->database(), jovhandle, 0);
        } catch (const DatasetError &e) {
            HandleDatabaseErrors(e.code(), e.message());
        }
    }
    jovment_1 = jovment_2 = m_felulvizsgJov = false;
    QWidget *lap = pageMaster->currentWidget();
    if (lap != tsKiegAdatok)
        frissitLap(lap);
}

void TfrmTamFelv::ListBeforeDelete(ListPane &pane)
{
    if (&pane != m_master || quMaster->isEmpty()) {
        TfrmBaseZimra::ListBeforeDelete(pane);
        return;
    }
    if (!jogosultsagEllenorzes(true))
        Abort();
    try {
        felvetelTorlese(mezo("FelvetelID"));
    } catch (const DatasetError &hiba) {
        HandleDatabaseErrors(hiba.code(), hiba.message());
        Abort();
    }
    ListRecordDeleted(pane);
    Abort();
}
