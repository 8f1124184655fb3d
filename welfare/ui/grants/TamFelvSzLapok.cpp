/*
 * Steers the tabs of the grant window: it creates and opens their frames, decides from the kind,
 * the payment mode and the row's state which pages show, and loads the page being looked at.
 * frissites follows a change of the grant, allapot a change of the dataset's state and valtas a
 * change of tab. Nearly all state lives in the window, reached through m_w. The frames must be
 * created before kotesek and megnyitas use them. Most page data is loaded only while browsing, so
 * that typed values are not overwritten.
 */
#include "welfare/ui/grants/TamFelvSzLapok.h"

#include "welfare/ui/grants/TamFelvSz.h"
#include "welfare/ui/grants/TamFelvSzAdossagLap.h"
#include "welfare/ui/grants/TamFelvSzApolasiLap.h"
#include "welfare/ui/grants/TamFelvSzEllatasLap.h"
#include "welfare/ui/grants/TamFelvSzEgyebAdatLap.h"
#include "welfare/ui/grants/TamFelvSzSzunetelesekLap.h"
#include "welfare/ui/base/SzocGyvCaptions.h"
#include "common/ui/households/FrameHaztartas.h"
#include "welfare/model/base/DataModulRendszoc.h"
#include "welfare/ui/catalogue/EllFields.h"
#include "welfare/ui/grants/FrameAdossagRend.h"
#include "welfare/ui/nationalregister/PTellFelvetel.h"
#include "welfare/ui/grants/EgyebTamFrame.h"
#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/ui/grants/FelulvizsgFrame.h"
#include "welfare/ui/grants/FrameOnkentesMunka.h"
#include "welfare/ui/grants/KiegeszitesFrame.h"
#include "welfare/ui/grants/KornyezetTFrame.h"
#include "welfare/ui/grants/OsszBontasFrame.h"
#include "welfare/ui/grants/SzerzodesFrame.h"
#include "platform/ui/DBControls.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QTabWidget>
#include <QToolButton>

TamFelvSzLapok::TamFelvSzLapok(TfrmTamFelvSz &w) : m_w(w) {}

TamFelvSzLapok::~TamFelvSzLapok() = default;

void TamFelvSzLapok::frissites()
{
    Dataset *quMaster = m_w.quMaster;
    // Returning from a failed save the pages stay those of the typed row.
    if (!quMaster->isActive() || TamFelvFrame::Megtartva(quMaster))
        return;
    // An empty result still runs through the steps below, because the pages and labels of the
    // previous grant have to be put away.
    const bool ures = quMaster->isEmpty();
    const int forma = m_w.ellForma();
    const QString mod = m_w.folyositas();
    // The page decisions below come from this one result, so a new rule for a kind belongs in
    // LapokAllapota and not in the separate steps.
    const TamFelvService::Lapok l = TamFelvService::LapokAllapota(forma, mod, ures);
    const DatasetState st = quMaster->state();
    const bool bongesz = st == DatasetState::Browse;
    QTabWidget *pageMaster = m_w.pageMaster;
    // 3. The register identifiers of the grant.
    if (bongesz)
        m_w.m_ptell->loadMegallAzon();
    // 1. Debt settlement, the entitled persons, the end of payment.
    m_w.lapLathato(m_w.tsAdossag, l.adossag);
    m_w.m_ellatasLap->lapokSzerint(l);
    // 2. The debt-settlement page while browsing.
    if (bongesz && pageMaster->currentWidget() == m_w.tsAdossag)
        adossagLap();
    else
        m_w.m_adossagLap->okKotesNelkul();
    // 4. The contract page and the other-data title (the application or the tender with 1.).
    m_w.lapLathato(m_w.tsSzerzodes, l.szerzodes);
    pageMaster->setTabText(pageMaster->indexOf(m_w.tsEgyebAdat), l.egyebAdatCim);
    // 5. The modify right by the title's installation type.
    if (bongesz) {
        m_w.aHatarozatNyomtatas->setVisible(false);
        // The right depends on the grant's own DBTipus as well as on the user's right, so it is
        // worked out again for each row. Printing the decision follows the same answer.
        const bool modosit = TamFelvService::Modosithato(m_w.m_modositasJog, m_w.mezo("DBTipus"));
        m_w.SetCanModify(modosit);
        m_w.aHatarozatNyomtatas->setVisible(modosit);
    }
    // 6. Stops here while a save or the list print runs.
    if (m_w.ListaNyomtatasFut)
        return;
    // A client taken from an application must not be changed apart from it. The button also needs
    // an edited row, as in allapot.
    m_w.luUgyfel->setEnabled(m_w.mezo("KerelemID").isNull());
    m_w.btnUgyfel->setEnabled(m_w.mezo("KerelemID").isNull() && m_w.szerkeszt());
    // Only the visible page is loaded; the others get their rows from valtas when they are opened.
    // During a master refresh this is left out.
    if (!m_w.InRefreshMaster() && bongesz)
        frissit(pageMaster->currentWidget());
    // 7. The nursing page and the income labels.
    if (!ures && bongesz) {
        // While a row is being edited neither branch runs, so the nursing page and the income
        // captions stay as browsing left them.
        m_w.lapLathato(m_w.tsApolasi, l.apolasi);
        jovedelemFelirat();
    } else if (ures) {
        m_w.lapLathato(m_w.tsApolasi, false);
    }
    // 8. Review, environment study, termination.
    m_w.lapLathato(m_w.tsFelulvizsgalat, l.felulvizsgalat);
    m_w.lapLathato(m_w.tsKornyezet, l.kornyezet);
    m_w.lapLathato(m_w.tsMegszuntetes, l.megszuntetes);
    m_w.MegszuntetesPanel();
    // 9. The other-measure controls for tender grants; the pages of the client.
    m_w.m_egyebAdatLap->intezkedesLathato(l.egyebIntezkedes);
    // 10. The kind and the application are chosen only while inserting.
    m_w.frEllFields->SetEllatasEnabled(st == DatasetState::Insert);
    // An existing grant keeps its application, because the grant's data and debt-settlement row
    // were taken over from it.
    m_w.luKerelem->setEnabled(st == DatasetState::Insert);
    m_w.btnKerelem->setEnabled(st == DatasetState::Insert);
    // 11. The cared-for person.
    if (pageMaster->currentWidget() == m_w.tsApolasi)
        apoltAdatok();
    else
        m_w.m_apolasiLap->apoltAdatok(QString());
    // 12. The reasons and the means-test table.
    if (!ures) {
        m_w.TryDatabase([&] {
            // The termination reasons differ by kind, so the list is read again with the current
            // kind, also while editing.
            m_w.qMegszOka->setParam(QStringLiteral("ELLFORMAID"), forma);
            m_w.qMegszOka->refresh();
            if (m_w.m_rendszoc && bongesz) {
                // The means-test table is loaded for the application and grant only while
                // browsing; an edit goes on with the rows already there.
                int torleshiba = 0;
                m_w.m_rendszoc->ttablak(TDataModulRendszoc::TtLoad, m_w.m_ttnev, torleshiba, forma,
                                        m_w.mezo("KerelemID"), m_w.mezo("FelvetelID"));
            }
        });
    }
    // In Qt isVisible is false also when a parent is hidden, as on a tab not being shown. The
    // second condition keeps the label visible for an existing grant in that case.
    m_w.lbFelulvizsgalatJov->setVisible(m_w.btnFelvEgyFoJov->isVisible() || !ures);
    // 13. Suspensions and the end of entitlement.
    m_w.lapLathato(m_w.tsSzunetelesek, l.szunetelesek);
    m_w.m_ellatasLap->jogosultsagVegeLathato(l.jogosultsagVege);
    // 14. The client's retirement age.
    ShowNyugdijKorInfo(m_w.lbNyugdijKorhatar, m_w.mezo("UgyfelNev").toString(), m_w.mezo("SzulIdo"));
}

void TamFelvSzLapok::allapot(Dataset &DataSet)
{
    // Runs on a change of the dataset's state and touches only what depends on it; the pages
    // themselves are the task of frissites.
    const DatasetState st = DataSet.state();
    const bool szerkeszt = st == DatasetState::Edit || st == DatasetState::Insert;
    m_w.btnKovFelulVizsg->setEnabled(szerkeszt);
    m_w.sbKerelemKapcs->setVisible(szerkeszt);
    // Editing starts: the register row is read again and the send offered.
    m_w.ptellAllapot(st);
    // Printing needs a stored grant, so it is off while editing and on an empty result.
    m_w.aHatarozatNyomtatas->setEnabled(st == DatasetState::Browse && !DataSet.isEmpty());
    if (st == DatasetState::Browse || szerkeszt) {
        const bool beszur = st == DatasetState::Insert;
        m_w.TryDatabase([&] {
            // While inserting only the user's kinds, and with the setting only free applications.
            if (m_w.frEllFields->mind() != (beszur ? 0 : 1))
                m_w.frEllFields->setMind(beszur ? 0 : 1);
            // The result is 0 only when inserting with m_chbKerelem set; inserting without it,
            // editing and browsing all give 1, so an existing grant's own application stays in the
            // list.
            m_w.kerelemListaMind(m_w.m_chbKerelem && beszur ? 0 : 1);
        });
    }
    // Repeats step 10 of frissites, which can return before it gets there.
    m_w.frEllFields->SetEllatasEnabled(st == DatasetState::Insert);
    m_w.luKerelem->setEnabled(st == DatasetState::Insert);
    m_w.btnKerelem->setEnabled(st == DatasetState::Insert);
    m_w.btnFelvEgyFoJov->setEnabled(szerkeszt);
    m_w.btnUgyfel->setEnabled(szerkeszt && m_w.mezo("KerelemID").isNull());
    m_w.btnUgyintezo->setEnabled(szerkeszt);
    m_w.btnEgyebIntezkedes->setEnabled(szerkeszt);
    m_w.btnMegszEgyFoJov->setEnabled(szerkeszt);
    m_w.MegszuntetesPanel();
}

void TamFelvSzLapok::jovedelemFelirat()
{
    // The caption returned by the grant page is reused here, so the review label cannot differ
    // from it.
    m_w.lbFelulvizsgalatJov->setText(m_w.m_ellatasLap->jovedelemSzerint(m_w.mezo("JovSzamolas").toInt()));
}

void TamFelvSzLapok::apoltAdatok()
{
    // Handled here rather than with TryDatabase, because on an error the text must also be
    // cleared; otherwise the previous person's data would stay under the picker.
    try {
        // The reader is created at the first need and kept for later calls. If creating it fails
        // the pointer stays empty and the next call tries again.
        if (!m_apoltOlvaso)
            m_apoltOlvaso = std::make_unique<TamFelvService::ApoltOlvaso>(m_w.quMaster->database());
        m_w.m_apolasiLap->apoltAdatok(m_apoltOlvaso->Adatok(m_w.mezo("Apolt_ID")));
    } catch (const DatasetError &e) {
        m_w.m_apolasiLap->apoltAdatok(QString());
        m_w.HandleDatabaseErrors(e.code(), e.message());
    }
}

// The lists of targets, transfer types and staff are the window's.
void TamFelvSzLapok::frameek()
{
    // The window's list datasets must exist by now, since the frames receive them here.
    TfrmTamFelvSz &w = m_w;
    w.frOsszBontas = new TframeOsszBontas(w.tsBontas);
    w.tsBontas->layout()->addWidget(w.frOsszBontas);
    w.frOsszBontas->SetListak(w.qKepviselo, w.qJogiSzemely, w.qUtalasTipus);
    w.AddFrame(w.tsBontas, w.frOsszBontas);
    // This frame is not passed to AddFrame, so opening, closing and refreshing it are separate
    // calls in megnyitas, bezaras and egyebEllatasok.
    w.frEgyebTam = new TframeEgyebTam(w.tsEgyebEllatasok);
    w.tsEgyebEllatasok->layout()->addWidget(w.frEgyebTam);
    w.frFelulvizsg = new TframeFelulvizsg1(w.tsFelulvizsgalat);
    // Index 1 puts the frame after the first item of the page, and stretch 1 gives it the spare
    // space. The page's layout must be a box layout, or the cast yields null.
    qobject_cast<QBoxLayout *>(w.tsFelulvizsgalat->layout())->insertWidget(1, w.frFelulvizsg, 1);
    w.frFelulvizsg->SetDolgozok(w.qUgyintezo);
    w.AddFrame(w.tsFelulvizsgalat, w.frFelulvizsg);
    w.frKornyezet = new TframeKornyezettanulmany(w.tsKornyezet);
    w.tsKornyezet->layout()->addWidget(w.frKornyezet);
    w.frKornyezet->SetDolgozok(w.qUgyintezo);
    w.AddFrame(w.tsKornyezet, w.frKornyezet);
    w.frOnkentes = new TfrOnkentes(w.tsOnkentes);
    w.tsOnkentes->layout()->addWidget(w.frOnkentes);
    w.AddFrame(w.tsOnkentes, w.frOnkentes);
    // The other benefits follow the client while their page shows.
    QObject::connect(w.quMaster, &Dataset::fieldChanged, &w, [this](Field *f) {
        // On any other page nothing is read; frissit or valtas loads the benefits when the page is
        // opened.
        if (f->fieldName().compare(QLatin1String("UgyfelID"), Qt::CaseInsensitive) == 0
            && m_w.pageMaster->currentWidget() == m_w.tsEgyebEllatasok)
            egyebEllatasok();
    });
}

void TamFelvSzLapok::szerzodes()
{
    TfrmTamFelvSz &w = m_w;
    w.frSzerzodes = new TframeSzerzodes(w.tsSzerzodes);
    w.tsSzerzodes->layout()->addWidget(w.frSzerzodes);
    // The amount of the prescription row current at the save.
    w.frSzerzodes->EloirasOsszeg = [this] {
        // Looked up at the time of the call, because the prescription frame may not exist yet when
        // this function is stored. No frame, a closed or empty table and a null amount all give a
        // default Currency.
        Dataset *eloiras = m_w.frEloiras ? m_w.frEloiras->tbFrTable : nullptr;
        if (!eloiras || !eloiras->isActive() || eloiras->isEmpty())
            return Currency();
        const Field *f = eloiras->findField(QStringLiteral("PenzOsszeg"));
        return f && !f->isNull() ? f->asCurrency() : Currency();
    };
    w.AddFrame(w.tsSzerzodes, w.frSzerzodes);
}

void TamFelvSzLapok::kotesek()
{
    TfrmTamFelvSz &w = m_w;
    w.kozosKotesek();
    // The pages share the window's dsMaster, so their controls work on the same grant row.
    w.m_ellatasLap->bind(w.dsMaster, w.qPalyazat);
    w.m_apolasiLap->bind(w.dsMaster, {w.qUgyfel, w.qRokoniAg, w.cdsKeresotevekenyseg});
    w.m_egyebAdatLap->bind(w.dsMaster);
    // The end-of-entitlement reason is bound only on the debt-settlement page.
    w.m_adossagLap->okok(w.qMegszOka);
    w.m_szunetelesekLap->bind(w.qSzunet);
}

void TamFelvSzLapok::rejtettLapok()
{
    // "Előleg", the voluntary work and the contract.
    for (QWidget *lap : {m_w.tsEloleg, m_w.tsOnkentes, m_w.tsSzerzodes})
        m_w.lapLathato(lap, false);
    m_w.lbNyugdijKorhatar->clear();
}

void TamFelvSzLapok::megnyitas()
{
    TfrmTamFelvSz &w = m_w;
    // These three are opened one by one, as they are not among the frames that frameekMegnyitasa
    // handles.
    w.frHaztartas->Open(w.UserID());
    w.frEgyebTam->Open(w.UserID());
    w.frEllFields->Open(w.UserID(), w.quMaster);
    // The supplements follow the grant only while their page shows; the table exists in any case.
    w.frKiegeszites->SetLapLathato(w.m_kiegeszites);
    w.penzugyBeallitasok(w.m_kiegeszites);
    // The page setting for the supplements has to be in place before the frames open.
    w.frameekMegnyitasa();
    // The monthly amounts read the supplements' rows; the calculators the means-test table.
    w.frEloiras->m_szKiegeszitesTable = w.KiegeszitesTableName();
    w.frEloiras->m_szTTNev = w.m_ttnev;
    // The handler sees changes outside editing too, but kerelemOsszeg returns at once unless the
    // grant is being edited.
    QObject::connect(w.quMaster, &Dataset::fieldChanged, &w, [this](Field *f) {
        if (f->fieldName().compare(QLatin1String("KerelemID"), Qt::CaseInsensitive) == 0)
            m_w.m_ellatasLap->kerelemOsszeg();
    });
    w.lapLathato(w.tsKiegeszites, w.m_kiegeszites);
}

void TamFelvSzLapok::bezaras()
{
    for (TamFelvFrame *f : m_w.m_frameSorrend) {
        // The voluntary-work frame is skipped once m_closed is set; all others in the list are
        // closed in either case.
        if (f != m_w.m_frames.value(m_w.tsOnkentes) || !m_w.m_closed)
            f->Close();
    }
    m_w.frHaztartas->Close();
    m_w.frEgyebTam->Close();
    // Cleared last, so the frames count as open until all the Close calls have returned.
    m_w.m_frameNyitva = false;
}

void TamFelvSzLapok::egyebEllatasok()
{
    m_w.frEgyebTam->RefreshTable(m_w.mezo("UgyfelID"), m_w.mezo("FelvetelID"));
}

void TamFelvSzLapok::adossagLap()
{
    // Both callers come here only while browsing, so the refresh does not discard a row being
    // typed.
    m_w.frAdossag->Refresh(m_w.mezo("KerelemID"), m_w.mezo("FelvetelID"), m_w.mezo("UgyfelID"));
    m_w.frAdossag->SetVisibilities(true);
    m_w.m_adossagLap->okKotes(m_w.dsMaster);
    // Without an end of entitlement there is nothing to give a reason for, and the picker is
    // disabled.
    m_w.m_adossagLap->okValaszthato(!m_w.mezo("JogosultsagVege").isNull());
}

void TamFelvSzLapok::adossagUjrakezd()
{
    // Its end reason is the grant's termination reason.
    m_w.frAdossag->Cancel();
    // The keys are read from the grant row only now, after the take-over, so the row opens under
    // the newly chosen application. The Cancel before it drops what was begun for the former one.
    m_w.frAdossag->Edit(m_w.mezo("KerelemID"), m_w.mezo("FelvetelID"), m_w.mezo("UgyfelID"));
    m_w.m_adossagLap->okKotes(m_w.dsMaster);
}

void TamFelvSzLapok::adossagUjSor()
{
    m_w.frAdossag->Insert();
}

void TamFelvSzLapok::formaValtozas()
{
    // Only the debt page is adjusted at once when the kind changes. The row counts as not empty,
    // because a kind is being chosen for it.
    m_w.lapLathato(m_w.tsAdossag, TamFelvService::LapokAllapota(m_w.ellForma(), m_w.folyositas(), false).adossag);
}

void TamFelvSzLapok::frissit(QWidget *lap)
{
    if (!lap || !m_w.quMaster->isActive())
        return;
    // Pages without a registered frame give null here, and the branches below load them.
    if (TamFelvFrame *f = m_w.m_frames.value(lap))
        f->Reload();
    m_w.TryDatabase([&] {
        if (lap == m_w.tsHaztartas) {
            m_w.frHaztartas->RefreshTable(m_w.mezo("UgyfelID"));
        } else if (lap == m_w.tsEgyebEllatasok) {
            egyebEllatasok();
        } else if (lap == m_w.tsSzunetelesek) {
            // A null grant key becomes 0 here.
            m_w.m_szunetelesekLap->betolt(m_w.mezo("FelvetelID").toInt());
        }
    });
}

void TamFelvSzLapok::valtas()
{
    // Without a title the kind of the grant is not settled yet, so the pages have nothing to load.
    if (!m_w.quMaster->isActive() || m_w.mezo("JogcimID").isNull())
        return;
    QWidget *lap = m_w.pageMaster->currentWidget();
    const bool bongesz = m_w.quMaster->state() == DatasetState::Browse;
    // An edit skips the reload, so switching tabs does not lose what was typed in a frame.
    if (bongesz)
        frissit(lap);
    // Released on each change of tab and bound again by adossagLap below, so this line has to stay
    // ahead of it.
    m_w.m_adossagLap->okKotesNelkul();
    // While browsing frissit has already loaded the benefits; the condition avoids a second read.
    if (lap == m_w.tsEgyebEllatasok && !bongesz)
        egyebEllatasok();
    if (lap == m_w.tsAdossag && bongesz)
        adossagLap();
    if (lap == m_w.tsApolasi)
        apoltAdatok();
    // Brought up to date in any state, since the values it depends on may have been edited on
    // another page.
    if (lap == m_w.tsMegszuntetes)
        m_w.MegszuntetesPanel();
}
