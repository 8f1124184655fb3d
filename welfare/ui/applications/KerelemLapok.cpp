/*
 * Hosts four shared frames on the window's tabs and passes the window's events on to them. The
 * program (welfare or child protection) decides which frames take part, and the current row
 * decides whether the debt, holiday-meal and household tabs show. Init has to run before the other
 * calls, since it sets the starting visibility and prepares the frames. For holiday meals the
 * tab's visibility is itself the state: cancel and save read it to decide whether the frame has
 * rows to handle.
 */
#include "welfare/ui/applications/KerelemLapok.h"

#include "common/ui/households/FrameHaztartas.h"
#include "welfare/model/catalogue/JogcimService.h"
#include "welfare/ui/applications/Kerelem.h"
#include "welfare/ui/grants/FrFrameSzunEtk.h"
#include "welfare/ui/grants/FrameAdossagRend.h"

#include <QLayout>
#include <QTabWidget>

KerelemLapok::KerelemLapok(TfrmKerelem &w)
    : m_w(w)
{
    frHaztartas = new TframeHaztartas_ext(w.tsHaztartas);
    w.tsHaztartas->layout()->addWidget(frHaztartas);
    frCsalad = new TFrameCsaladTabSheet(w.tsCsalad);
    w.tsCsalad->layout()->addWidget(frCsalad);
    frAdossag = new TFrameAdossagRend(w.tsAdossag);
    w.tsAdossag->layout()->addWidget(frAdossag);
    frSzunEtk = new TfrFrameSzunEtk(w.tsSzunEtk);
    w.tsSzunEtk->layout()->addWidget(frSzunEtk);
}

void KerelemLapok::lap(QWidget *page, bool on)
{
    // A page that is not in the tab widget gives -1 and is skipped. Hiding keeps the tab in place,
    // so the indexes of the others do not move.
    const int i = m_w.pageMaster->indexOf(page);
    if (i >= 0)
        m_w.pageMaster->setTabVisible(i, on);
}

void KerelemLapok::Init()
{
    const bool szoc = m_w.program().IsSocialPolicy(), gyv = m_w.program().IsChildProtection();
    lap(m_w.tsHaztartas, szoc);
    lap(m_w.tsCsalad, gyv);
    // These two start hidden in both programs; SzunEtkLap and AdossagLap show them once the row
    // calls for it.
    lap(m_w.tsSzunEtk, false);
    lap(m_w.tsAdossag, false);
    frHaztartas->init(&m_w, m_w.UserID());
    if (gyv)
        frSzunEtk->Init(&m_w, m_w.UserID(), true, false, QString(), QStringLiteral("Szünidei étkezés"),
                        QStringLiteral("EllSzunEtk"), m_w.quMaster);
    if (szoc)
        frAdossag->Open(m_w.qJogiSzemely, m_w.UserID());
}

void KerelemLapok::Betoltes()
{
    Dataset *q = m_w.quMaster;
    if (!q->isActive())
        return;
    // An empty list passes a null client on, so the frame is still told that there is no one to
    // show.
    const QVariant ugyfel = q->isEmpty() ? QVariant() : q->fieldByName(QStringLiteral("UgyfelID"))->value();
    QWidget *lap = m_w.pageMaster->currentWidget();
    if (lap == m_w.tsHaztartas) {
        frHaztartas->openUgyfel(ugyfel);
    } else if (lap == m_w.tsCsalad) {
        const Field *beadas = q->fieldByName(QStringLiteral("BeadasDatuma"));
        // Without a submission date the family is loaded as of today.
        frCsalad->Load(ugyfel, m_w.UserID(), beadas->isNull() ? QDate::currentDate() : beadas->asDate());
    } else if (lap == m_w.tsAdossag && q->state() == DatasetState::Browse) {
        frAdossag->Refresh(q->fieldByName(QStringLiteral("KerelemID"))->value(),
                           q->fieldByName(QStringLiteral("FelvetelID"))->value(), ugyfel);
        const QString a = m_w.Allapot();
        // The flag is true for states N, M and A; state E, for example, gives false.
        frAdossag->SetVisibilities(a == QLatin1String("N") || a == QLatin1String("M") || a == QLatin1String("A"));
    } else if (lap == m_w.tsSzunEtk) {
        const Field *kerelem = q->fieldByName(QStringLiteral("KerelemID"));
        // A row without a key yet is skipped, and needRefresh spares a reload when the frame does
        // not ask for one.
        if (!kerelem->isNull() && frSzunEtk->needRefresh(kerelem->asInteger()))
            frSzunEtk->Refresh(kerelem->value());
    }
}

void KerelemLapok::SzunEtkLap()
{
    Dataset *q = m_w.quMaster;
    bool lathato = false;
    // The isEditing test lets a new row count even if the list was empty before it.
    if (m_w.program().IsChildProtection() && q->isActive() && (q->isEditing() || !q->isEmpty())) {
        const Field *jogcim = q->fieldByName(QStringLiteral("JogcimID"));
        lathato = !jogcim->isNull() && JogcimService(q->database()).IsSzunEtkJogcim(jogcim->asInteger());
    }
    // Leaves the page before its tab is hidden; otherwise the tab widget would pick the next
    // current page by itself.
    if (!lathato && m_w.pageMaster->currentWidget() == m_w.tsSzunEtk)
        m_w.pageMaster->setCurrentWidget(m_w.tsKerelem);
    lap(m_w.tsSzunEtk, lathato);
}

void KerelemLapok::AdossagLap(bool adossagForma)
{
    lap(m_w.tsAdossag, adossagForma && m_w.program().IsSocialPolicy());
}

void KerelemLapok::HaztartasLap(bool atadva)
{
    // In other programs Init has hidden this tab, and returning here keeps it hidden.
    if (!m_w.program().IsSocialPolicy())
        return;
    if (atadva && m_w.pageMaster->currentWidget() == m_w.tsHaztartas)
        m_w.pageMaster->setCurrentWidget(m_w.tsKerelem);
    lap(m_w.tsHaztartas, !atadva);
}

bool KerelemLapok::szunEtkLathato() const
{
    // The answer is only as fresh as the last SzunEtkLap call, so that must follow each change of
    // title.
    return m_w.program().IsChildProtection() && m_w.pageMaster->isTabVisible(m_w.pageMaster->indexOf(m_w.tsSzunEtk));
}

void KerelemLapok::Szerkesztes()
{
    // The debt data of the application are edited with it.
    Dataset *q = m_w.quMaster;
    if (m_w.program().IsSocialPolicy())
        frAdossag->Edit(q->fieldByName(QStringLiteral("KerelemID"))->value(),
                        q->fieldByName(QStringLiteral("FelvetelID"))->value(),
                        q->fieldByName(QStringLiteral("UgyfelID"))->value());
}

void KerelemLapok::Uj()
{
    if (m_w.program().IsSocialPolicy())
        frAdossag->Insert();
    // Runs whatever the title is, as the holiday-meal title may be chosen only later in the same
    // edit.
    if (m_w.program().IsChildProtection())
        frSzunEtk->New();
}

void KerelemLapok::UgyfelValtozott(const QVariant &ugyfel)
{
    // The earlier debt applications offered are the client's.
    if (m_w.program().IsSocialPolicy())
        frAdossag->ChangeElozoKerelemDataSet(ugyfel);
}

void KerelemLapok::Elvetes()
{
    if (m_w.program().IsSocialPolicy())
        frAdossag->Cancel();
    // Reloading by the dataset's current key replaces the rows left from the cancelled edit.
    if (szunEtkLathato())
        frSzunEtk->Refresh(m_w.quMaster->fieldByName(QStringLiteral("KerelemID"))->value());
}

void KerelemLapok::MentesElott()
{
    // The holiday-meal rows take the application's keys.
    if (szunEtkLathato())
        frSzunEtk->BeforeMasterPost();
}

void KerelemLapok::Mentes(const QVariant &kerelem, bool beszuras, bool adossagForma, const QVariant &felvetel)
{
    if (szunEtkLathato())
        frSzunEtk->Save(kerelem);
    // Post takes the opposite flag: an insert (beszuras true) passes false, a changed application
    // passes true. Kinds without debt settlement write nothing here.
    if (m_w.program().IsSocialPolicy() && adossagForma)
        frAdossag->Post(!beszuras, kerelem, felvetel);
}

void KerelemLapok::Visszavonva()
{
    if (m_w.program().IsSocialPolicy())
        frAdossag->Visszavonva();
}
