/*
 * Adds the printing actions to the grant window and runs them for the current grant, its client or
 * the whole filtered list. The constructor ties the actions to the menu, the bottom bar and an
 * update handler that enables them only while there is a row. Each print method tests its
 * condition again, because it can also be called directly. The list printout takes its clients
 * from the grid's own statement, so it follows the filter in force.
 */
#include "welfare/ui/grants/TamFelvSzNyomtatas.h"

#include "welfare/ui/grants/TamFelvSz.h"
#include "common/ui/lists/ListPane.h"
#include "common/model/lists/ListQuery.h"
#include "common/ui/lists/ZimraListStatement.h"
#include "welfare/ui/lists/QrTorzslap.h"
#include "welfare/ui/grants/TamFelvNyomtatas.h"
#include "welfare/model/grants/TamFelvNyomtatasService.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/BoxInsert.h"

#include <QApplication>
#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>

// The window becomes the QObject parent and deletes this object with itself. The window's action
// list, decision action and bottom bar are used at once, so they must exist before this call.
TamFelvSzNyomtatas::TamFelvSzNyomtatas(TfrmTamFelvSz &w)
    : QObject(&w),
      m_w(w)
{
    QAction *hatarozat = w.aHatarozatNyomtatas;
    // Set before the button is built, because the button copies this text further down.
    hatarozat->setToolTip(QStringLiteral("Iratminta kiválasztása"));
    connect(hatarozat, &QAction::triggered, this, [this] { HatarozatNyomtatas(); });
    ActionList *al = w.ActionList1;
    aNyilvantartoLap = al->addAction(QStringLiteral("aNyilvantartoLap"), QStringLiteral("Nyilvántartó lap..."));
    aNyilvantartoLap->setToolTip(QStringLiteral("Nyilvántaró lap nyomtatása"));
    connect(aNyilvantartoLap, &QAction::triggered, this, [this] { NyilvantartoLap(); });
    aReszletesTorzslap = al->addAction(QStringLiteral("aReszletesTorzslap"), QStringLiteral("Részletes törzslap"));
    connect(aReszletesTorzslap, &QAction::triggered, this, [this] { ReszletesTorzslap(); });
    aOsszesTorzslap = al->addAction(QStringLiteral("aOsszesTorzslap"), QStringLiteral("Összes törzslap"));
    connect(aOsszesTorzslap, &QAction::triggered, this, [this] { OsszesTorzslap(); });
    // The sheets need a grant; the decision letter a browsed one (its visibility follows the
    // grant's modify right while moving).
    for (QAction *a : {aNyilvantartoLap, aReszletesTorzslap, aOsszesTorzslap})
        al->setOnUpdate(a, [this](QAction *action) { action->setEnabled(vanSor()); });
    al->setOnUpdate(hatarozat, [this](QAction *action) {
        action->setEnabled(vanSor() && m_w.quMaster->state() == DatasetState::Browse);
    });
    for (QAction *a : {aNyilvantartoLap, aReszletesTorzslap, aOsszesTorzslap})
        w.addAction(a);
    if (w.popupMaster) {
        w.popupMaster->addSeparator();
        for (QAction *a : {hatarozat, aNyilvantartoLap, aReszletesTorzslap, aOsszesTorzslap})
            w.popupMaster->addAction(a);
    }

    // "&Határozat nyomtatás" of the bottom bar goes with its action.
    btnHatarozatNyomtatas = new QPushButton(QStringLiteral("&Határozat nyomtatás"), w.plMasterBottom);
    btnHatarozatNyomtatas->setObjectName(QStringLiteral("btnHatarozatNyomtatas"));
    btnHatarozatNyomtatas->setToolTip(hatarozat->toolTip());
    // Index 0 puts the button in front of those already in the bar.
    insertIntoBox(w.plMasterBottom, 0, btnHatarozatNyomtatas);
    followAction(btnHatarozatNyomtatas, hatarozat);
}

// The active test comes first, so a closed dataset is not asked whether it is empty.
bool TamFelvSzNyomtatas::vanSor() const
{
    return m_w.quMaster->isActive() && !m_w.quMaster->isEmpty();
}

void TamFelvSzNyomtatas::HatarozatNyomtatas()
{
    // A hidden action means the user may not modify the grant, so visibility is tested here as a
    // permission and not just as a matter of display.
    if (!vanSor() || m_w.quMaster->state() != DatasetState::Browse || !m_w.aHatarozatNyomtatas->isVisible())
        return;
    TamFelvNyomtatas::HatarozatNyomtatas(&m_w, m_w.UserID(),
                                         m_w.quMaster->fieldByName(QStringLiteral("FelvetelID"))->asInteger());
}

void TamFelvSzNyomtatas::NyilvantartoLap()
{
    if (!vanSor())
        return;
    // TryDatabase takes the database errors of both the key's reading and the printing.
    m_w.TryDatabase(
        [&] { PrintTorszlap(&m_w, m_w.quMaster->fieldByName(QStringLiteral("FelvetelID"))->asInteger(), false); });
}

void TamFelvSzNyomtatas::ReszletesTorzslap()
{
    if (!vanSor())
        return;
    m_w.TryDatabase([&] {
        // The hourglass while the sheet reads its data; the preview has the normal cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Covers an exception while the form is being built, which would otherwise leave the
        // hourglass on the whole application.
        auto vissza = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        FormPtr<TfrmQR_torzslap> lap(CreateForm<TfrmQR_torzslap>(
            &m_w, m_w.quMaster->fieldByName(QStringLiteral("UgyfelID"))->asInteger(), false));
        // Qt keeps override cursors on a stack, so one set needs exactly one restore. The guard is
        // switched off before the restore by hand; with both, a second entry set by someone else
        // would be removed.
        vissza.dismiss();
        QApplication::restoreOverrideCursor();
        // lap still owns the form here and releases it when the block ends, after the presentation
        // call has returned.
        presentReport(*lap->qrBase, false, lap.get());
    });
}

QList<int> TamFelvSzNyomtatas::ListaUgyfelei() const
{
    // The list's statement as it was built for the grid, without its order and row limit.
    const ListQuery lista = ZimraListStatement(*m_w.m_master).query(m_w.FullMetaSearchString, QString(), QString(), 0);
    // Starts from the values bound to the grid's query and lays the statement's own parameters
    // over them by name, so the filter runs with the same values the grid was opened with.
    QList<Param> ertekek = m_w.quMaster->params();
    for (const Param &p : lista.params())
        setParamValue(ertekek, p.name, p.value);
    return TamFelvNyomtatasService::ListaUgyfelei(m_w.quMaster->connectionName(), lista.finalSql(), ertekek);
}

// Works in three steps: collect the clients under the hourglass, ask with their number, then print
// one sheet per client. A database error, an empty list or any answer but Yes ends it before
// printing.
void TamFelvSzNyomtatas::OsszesTorzslap()
{
    if (!vanSor())
        return;
    QList<int> ugyfelek;
    {
        // The inner block ends before the question, so the user answers with the normal cursor.
        // The guard also restores it when the return below is taken.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto vissza = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        if (!m_w.TryDatabase([&] { ugyfelek = ListaUgyfelei(); }))
            return;
    }
    if (ugyfelek.isEmpty())
        return;
    // Every sheet goes straight to the printer: the count is asked first.
    if (ShowConfirmationMessage(QStringLiteral("%1 törzslap nyomtatása. Folytatja?").arg(ugyfelek.size())) != IDYES)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto vissza = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // One TryDatabase surrounds the whole loop. If a database error leaves it at the third of five
    // clients, the first two sheets have been handled and the fourth and fifth are not tried.
    m_w.TryDatabase([&] {
        for (int ugyfel : ugyfelek)
            PrintUgyfTorszlap(&m_w, ugyfel, true);
    });
}
