// The grant window's pages: which show for the grant and its kind, their frames, what each
// reads when it shows, and the tender with the contract page.

#include "welfare/ui/grants/TamFelvSz.h"

#include "welfare/ui/base/SzocGyvCaptions.h"
#include "welfare/ui/grants/TamFelvSzAdossagLap.h"
#include "welfare/ui/grants/TamFelvSzApolasiLap.h"
#include "welfare/ui/grants/TamFelvSzEllatasLap.h"
#include "welfare/ui/grants/TamFelvSzEgyebAdatLap.h"
#include "welfare/ui/grants/TamFelvSzSzunetelesekLap.h"
#include "common/ui/administration/MainBase.h"
#include "common/ui/lists/ListPane.h"
#include "common/ui/households/FrameHaztartas.h"
#include "welfare/model/base/DataModulRendszoc.h"
#include "welfare/ui/catalogue/EllFields.h"
#include "welfare/ui/grants/FrameAdossagRend.h"
#include "welfare/ui/nationalregister/PTellFelvetel.h"
#include "welfare/model/base/SzocGyvCommon.h"
#include "welfare/ui/grants/AddonsFrame.h"
#include "welfare/ui/grants/EgyebTamFrame.h"
#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/ui/grants/FelulvizsgFrame.h"
#include "welfare/ui/grants/FrameOnkentesMunka.h"
#include "welfare/ui/grants/KornyezetTFrame.h"
#include "welfare/ui/grants/OsszBontasFrame.h"
#include "welfare/ui/grants/PenzugyFrame.h"
#include "welfare/ui/grants/SzerzodesFrame.h"
#include "welfare/model/grants/TamFelvEllenorzes.h"
#include "welfare/ui/applications/Kerelem.h"
#include "common/ui/base/Wait.h"
#include "welfare/ui/tenders/Palyazatok.h"
#include "common/ui/clients/Ugyfel.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"

#include <QBoxLayout>
#include <QLayout>
#include <QToolButton>

void TfrmTamFelvSz::ListAfterOpen(ListPane &pane)
{
    TfrmBaseZimra::ListAfterOpen(pane);
    // An empty list still runs the page steps, so no page of the previous grant stays.
    if (&pane == m_master && quMaster->isEmpty())
        LapokFrissitese();
}

void TfrmTamFelvSz::quMasterAfterScroll(Dataset &DataSet)
{
    TfrmBaseZimra::quMasterAfterScroll(DataSet);
    LapokFrissitese();
}

void TfrmTamFelvSz::LapokFrissitese()
{
    // Returning from a failed save the pages stay those of the typed row.
    if (!quMaster->isActive() || TamFelvFrame::Megtartva(quMaster))
        return;
    const bool ures = quMaster->isEmpty();
    const int forma = ellForma();
    const QString mod = folyositas();
    const TamFelvService::Lapok l = TamFelvService::LapokAllapota(forma, mod, ures);
    const DatasetState st = quMaster->state();
    const bool bongesz = st == DatasetState::Browse;
    // 3. The register identifiers of the grant.
    if (bongesz)
        m_ptell->loadMegallAzon();
    // 1. Debt settlement, the entitled persons, the end of payment.
    lapLathato(tsAdossag, l.adossag);
    m_ellatasLap->lapokSzerint(l);
    // 2. The debt-settlement page while browsing.
    if (bongesz && pageMaster->currentWidget() == tsAdossag)
        adossagLap();
    else
        m_adossagLap->okKotesNelkul();
    // 4. The contract page and the other-data title (the application or the tender with 1.).
    lapLathato(tsSzerzodes, l.szerzodes);
    const int egyeb = pageMaster->indexOf(tsEgyebAdat);
    pageMaster->setTabText(egyeb, l.egyebAdatCim);
    // 5. The modify right by the title's installation type.
    if (bongesz) {
        aHatarozatNyomtatas->setVisible(false);
        const bool modosit = TamFelvService::Modosithato(m_modositasJog, mezo("DBTipus"));
        SetCanModify(modosit);
        aHatarozatNyomtatas->setVisible(modosit);
    }
    // 6. Stops here while a save or the list print runs.
    if (Mentes || ListaNyomtatasFut)
        return;
    luUgyfel->setEnabled(mezo("KerelemID").isNull());
    btnUgyfel->setEnabled(mezo("KerelemID").isNull() && szerkeszt());
    if (!InRefreshMaster() && bongesz)
        frissitLap(pageMaster->currentWidget());
    // 7. The nursing page and the income labels.
    if (!ures && bongesz) {
        lapLathato(tsApolasi, l.apolasi);
        jovedelemFelirat();
    } else if (ures) {
        lapLathato(tsApolasi, false);
    }
    // 8. Review, environment study, termination.
    lapLathato(tsFelulvizsgalat, l.felulvizsgalat);
    lapLathato(tsKornyezet, l.kornyezet);
    lapLathato(tsMegszuntetes, l.megszuntetes);
    MegszuntetesPanel();
    // 9. The other-measure controls for tender grants; the pages of the client.
    m_egyebAdatLap->intezkedesLathato(l.egyebIntezkedes);
    // 10. The kind and the application are chosen only while inserting.
    frEllFields->SetEllatasEnabled(st == DatasetState::Insert);
    luKerelem->setEnabled(st == DatasetState::Insert);
    btnKerelem->setEnabled(st == DatasetState::Insert);
    // 11. The cared-for person.
    if (pageMaster->currentWidget() == tsApolasi)
        apoltAdatok();
    else
        m_apolasiLap->apoltAdatok(QString());
    // 12. The reasons and the means-test table.
    if (!ures) {
        try {
            qMegszOka->setParam(QStringLiteral("ELLFORMAID"), forma);
            qMegszOka->refresh();
            if (m_rendszoc && bongesz) {
                int torleshiba = 0;
                m_rendszoc->ttablak(TDataModulRendszoc::TtLoad, m_ttnev, torleshiba, forma, mezo("KerelemID"),
                                    mezo("FelvetelID"));
            }
        } catch (const DatasetError &e) {
            HandleDatabaseErrors(e.code(), e.message());
        }
    }
    lbFelulvizsgalatJov->setVisible(btnFelvEgyFoJov->isVisible() || !ures);
    // 13. Suspensions and the end of entitlement.
    lapLathato(tsSzunetelesek, l.szunetelesek);
    m_ellatasLap->jogosultsagVegeLathato(l.jogosultsagVege);
    // 14. The client's retirement age.
    ShowNyugdijKorInfo(lbNyugdijKorhatar, mezo("UgyfelNev").toString(), mezo("SzulIdo"));
}

void TfrmTamFelvSz::jovedelemFelirat()
{
    lbFelulvizsgalatJov->setText(m_ellatasLap->jovedelemSzerint(mezo("JovSzamolas").toInt()));
}

void TfrmTamFelvSz::apoltAdatok()
{
    try {
        if (!m_apoltOlvaso)
            m_apoltOlvaso = std::make_unique<TamFelvService::ApoltOlvaso>(quMaster->database());
        m_apolasiLap->apoltAdatok(m_apoltOlvaso->Adatok(mezo("Apolt_ID")));
    } catch (const DatasetError &e) {
        m_apolasiLap->apoltAdatok(QString());
        HandleDatabaseErrors(e.code(), e.message());
    }
}

// The split, other-benefit, review, environment-study and voluntary-work pages. The lists of
// targets, transfer types and staff are the window's.
void TfrmTamFelvSz::lapFrameekLetrehozasa()
{
    frOsszBontas = new TframeOsszBontas(tsBontas);
    tsBontas->layout()->addWidget(frOsszBontas);
    frOsszBontas->SetListak(qKepviselo, qJogiSzemely, qUtalasTipus);
    AddFrame(tsBontas, frOsszBontas);
    frEgyebTam = new TframeEgyebTam(tsEgyebEllatasok);
    tsEgyebEllatasok->layout()->addWidget(frEgyebTam);
    frFelulvizsg = new TframeFelulvizsg1(tsFelulvizsgalat);
    qobject_cast<QBoxLayout *>(tsFelulvizsgalat->layout())->insertWidget(1, frFelulvizsg, 1);
    frFelulvizsg->SetDolgozok(qUgyintezo);
    AddFrame(tsFelulvizsgalat, frFelulvizsg);
    frKornyezet = new TframeKornyezettanulmany(tsKornyezet);
    tsKornyezet->layout()->addWidget(frKornyezet);
    frKornyezet->SetDolgozok(qUgyintezo);
    AddFrame(tsKornyezet, frKornyezet);
    frOnkentes = new TfrOnkentes(tsOnkentes);
    tsOnkentes->layout()->addWidget(frOnkentes);
    AddFrame(tsOnkentes, frOnkentes);
    // The other benefits follow the client while their page shows.
    connect(quMaster, &Dataset::fieldChanged, this, [this](Field *f) {
        if (f->fieldName().compare(QLatin1String("UgyfelID"), Qt::CaseInsensitive) == 0
            && pageMaster->currentWidget() == tsEgyebEllatasok)
            egyebEllatasok();
    });
}

void TfrmTamFelvSz::egyebEllatasok()
{
    frEgyebTam->RefreshTable(mezo("UgyfelID"), mezo("FelvetelID"));
}

void TfrmTamFelvSz::adossagLap()
{
    frAdossag->Refresh(mezo("KerelemID"), mezo("FelvetelID"), mezo("UgyfelID"));
    frAdossag->SetVisibilities(true);
    m_adossagLap->okKotes(dsMaster);
    m_adossagLap->okValaszthato(!mezo("JogosultsagVege").isNull());
}

void TfrmTamFelvSz::frissitLap(QWidget *lap)
{
    if (!lap || !quMaster->isActive())
        return;
    if (TamFelvFrame *f = m_frames.value(lap))
        f->Reload();
    try {
        if (lap == tsHaztartas) {
            frHaztartas->RefreshTable(mezo("UgyfelID"));
        } else if (lap == tsEgyebEllatasok) {
            egyebEllatasok();
        } else if (lap == tsSzunetelesek) {
            m_szunetelesekLap->betolt(mezo("FelvetelID").toInt());
        }
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmTamFelvSz::lapValtas()
{
    if (!quMaster->isActive() || mezo("JogcimID").isNull())
        return;
    QWidget *lap = pageMaster->currentWidget();
    const bool bongesz = quMaster->state() == DatasetState::Browse;
    if (bongesz)
        frissitLap(lap);
    m_adossagLap->okKotesNelkul();
    if (lap == tsEgyebEllatasok && !bongesz)
        egyebEllatasok();
    if (lap == tsAdossag && bongesz)
        adossagLap();
    if (lap == tsApolasi)
        apoltAdatok();
    if (lap == tsMegszuntetes)
        MegszuntetesPanel();
}

void TfrmTamFelvSz::szerzodesLetrehozas()
{
    frSzerzodes = new TframeSzerzodes(tsSzerzodes);
    tsSzerzodes->layout()->addWidget(frSzerzodes);
    // The amount of the prescription row current at the save.
    frSzerzodes->EloirasOsszeg = [this] {
        Dataset *eloiras = frEloiras ? frEloiras->tbFrTable : nullptr;
        if (!eloiras || !eloiras->isActive() || eloiras->isEmpty())
            return Currency();
        const Field *f = eloiras->findField(QStringLiteral("PenzOsszeg"));
        return f && !f->isNull() ? f->asCurrency() : Currency();
    };
    AddFrame(tsSzerzodes, frSzerzodes);
    connect(btnPalyazat, &QToolButton::clicked, this, [this] { PalyazatValasztas(); });
    connect(quMaster, &Dataset::fieldChanged, this, [this](Field *f) {
        if (f->fieldName().compare(QLatin1String("PalyazatID"), Qt::CaseInsensitive) == 0)
            palyazatValtozas();
    });
}

void TfrmTamFelvSz::PalyazatValasztas()
{
    QVariant id = mezo("PalyazatID");
    bool valtozott = false;
    int eredmeny = IDCANCEL;
    if (PalyazatDlg) {
        eredmeny = PalyazatDlg(id, valtozott);
    } else {
        QVariant ugyfel;
        Currency jov;
        eredmeny = ShowPalyazatokDlg(this, UserID(), id, ugyfel, jov, valtozott);
    }
    try {
        if (valtozott) {
            ShowWaitFrm(this, QStringLiteral("Pályázatok frissítése"));
            try {
                qPalyazat->refresh();
            } catch (...) {
                StopWaiting();
                throw;
            }
            StopWaiting();
        }
        if (eredmeny == IDOK && szerkeszt())
            quMaster->fieldByName(QStringLiteral("PalyazatID"))->setValue(id);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmTamFelvSz::palyazatValtozas()
{
    // The tender's client and per-capita income; the client's change runs its own reaction.
    const QVariant id = mezo("PalyazatID");
    if (!szerkeszt() || id.isNull() || !qPalyazat->isActive() || !qPalyazat->locate(QStringLiteral("ID"), id))
        return;
    try {
        quMaster->fieldByName(QStringLiteral("UgyfelID"))
            ->setValue(qPalyazat->fieldByName(QStringLiteral("UgyfelID"))->value());
        quMaster->fieldByName(QStringLiteral("FelvEgyFoJov"))
            ->setValue(qPalyazat->fieldByName(QStringLiteral("EgyFoJov"))->value());
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}
