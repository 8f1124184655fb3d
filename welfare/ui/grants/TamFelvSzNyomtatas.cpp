// The grant window's printouts: the decision letter, the register sheet, the client's master
// sheet and the master sheets of every client of the list.

#include "welfare/ui/grants/TamFelvSz.h"

#include "common/ui/lists/ListPane.h"
#include "common/model/lists/ListQuery.h"
#include "common/ui/lists/ZimraListStatement.h"
#include "welfare/ui/lists/QrTorzslap.h"
#include "welfare/ui/grants/TamFelvNyomtatas.h"
#include "welfare/model/grants/TamFelvNyomtatasService.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ActionList.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPushButton>
#include <QScopeGuard>

void TfrmTamFelvSz::nyomtatasLetrehozas()
{
    aHatarozatNyomtatas->setToolTip(QStringLiteral("Iratminta kiválasztása"));
    connect(aHatarozatNyomtatas, &QAction::triggered, this, [this] { HatarozatNyomtatas(); });
    aNyilvantartoLap = ActionList1->addAction(QStringLiteral("aNyilvantartoLap"), QStringLiteral("Nyilvántartó lap..."));
    aNyilvantartoLap->setToolTip(QStringLiteral("Nyilvántaró lap nyomtatása"));
    connect(aNyilvantartoLap, &QAction::triggered, this, [this] { NyilvantartoLap(); });
    aReszletesTorzslap =
        ActionList1->addAction(QStringLiteral("aReszletesTorzslap"), QStringLiteral("Részletes törzslap"));
    connect(aReszletesTorzslap, &QAction::triggered, this, [this] { ReszletesTorzslap(); });
    aOsszesTorzslap = ActionList1->addAction(QStringLiteral("aOsszesTorzslap"), QStringLiteral("Összes törzslap"));
    connect(aOsszesTorzslap, &QAction::triggered, this, [this] { OsszesTorzslap(); });
    // The sheets need a grant; the decision letter a browsed one (its visibility follows the
    // grant's modify right while moving).
    for (QAction *a : {aNyilvantartoLap, aReszletesTorzslap, aOsszesTorzslap})
        ActionList1->setOnUpdate(a, [this](QAction *action) {
            action->setEnabled(quMaster->isActive() && !quMaster->isEmpty());
        });
    ActionList1->setOnUpdate(aHatarozatNyomtatas, [this](QAction *action) {
        action->setEnabled(quMaster->isActive() && !quMaster->isEmpty()
                           && quMaster->state() == DatasetState::Browse);
    });
    for (QAction *a : {aNyilvantartoLap, aReszletesTorzslap, aOsszesTorzslap})
        addAction(a);
    if (popupMaster) {
        popupMaster->addSeparator();
        for (QAction *a : {aHatarozatNyomtatas, aNyilvantartoLap, aReszletesTorzslap, aOsszesTorzslap})
            popupMaster->addAction(a);
    }

    // "&Határozat nyomtatás" of the bottom bar goes with its action.
    btnHatarozatNyomtatas = new QPushButton(QStringLiteral("&Határozat nyomtatás"), plMasterBottom);
    btnHatarozatNyomtatas->setObjectName(QStringLiteral("btnHatarozatNyomtatas"));
    btnHatarozatNyomtatas->setToolTip(aHatarozatNyomtatas->toolTip());
    if (auto *box = qobject_cast<QBoxLayout *>(plMasterBottom->layout()))
        box->insertWidget(0, btnHatarozatNyomtatas);
    const auto kovet = [this] {
        btnHatarozatNyomtatas->setVisible(aHatarozatNyomtatas->isVisible());
        btnHatarozatNyomtatas->setEnabled(aHatarozatNyomtatas->isEnabled());
    };
    connect(aHatarozatNyomtatas, &QAction::changed, btnHatarozatNyomtatas, kovet);
    kovet();
    connect(btnHatarozatNyomtatas, &QPushButton::clicked, aHatarozatNyomtatas, &QAction::trigger);
}

void TfrmTamFelvSz::HatarozatNyomtatas()
{
    if (!quMaster->isActive() || quMaster->isEmpty() || quMaster->state() != DatasetState::Browse
        || !aHatarozatNyomtatas->isVisible())
        return;
    TamFelvNyomtatas::HatarozatNyomtatas(this, UserID(), quMaster->fieldByName(QStringLiteral("FelvetelID"))->asInteger());
}

void TfrmTamFelvSz::NyilvantartoLap()
{
    if (!quMaster->isActive() || quMaster->isEmpty())
        return;
    try {
        PrintTorszlap(this, quMaster->fieldByName(QStringLiteral("FelvetelID"))->asInteger(), false);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

void TfrmTamFelvSz::ReszletesTorzslap()
{
    if (!quMaster->isActive() || quMaster->isEmpty())
        return;
    try {
        // The hourglass while the sheet reads its data; the preview has the normal cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        auto vissza = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        FormPtr<TfrmQR_torzslap> lap(
            CreateForm<TfrmQR_torzslap>(this, quMaster->fieldByName(QStringLiteral("UgyfelID"))->asInteger(), false));
        vissza.dismiss();
        QApplication::restoreOverrideCursor();
        presentReport(*lap->qrBase, false, lap.get());
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}

QList<int> TfrmTamFelvSz::ListaUgyfelei() const
{
    // The list's statement as it was built for the grid, without its order and row limit.
    const ListQuery lista = ZimraListStatement(*m_master).query(FullMetaSearchString, QString(), QString(), 0);
    QList<Param> ertekek = quMaster->params();
    for (const Param &p : lista.params())
        setParamValue(ertekek, p.name, p.value);
    return TamFelvNyomtatasService::ListaUgyfelei(quMaster->connectionName(), lista.finalSql(), ertekek);
}

void TfrmTamFelvSz::OsszesTorzslap()
{
    if (!quMaster->isActive() || quMaster->isEmpty())
        return;
    QList<int> ugyfelek;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto vissza = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        try {
            ugyfelek = ListaUgyfelei();
        } catch (const DatasetError &e) {
            HandleDatabaseErrors(e.code(), e.message());
            return;
        }
    }
    if (ugyfelek.isEmpty())
        return;
    // Every sheet goes straight to the printer: the count is asked first.
    if (ShowConfirmationMessage(QStringLiteral("%1 törzslap nyomtatása. Folytatja?").arg(ugyfelek.size())) != IDYES)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto vissza = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    try {
        for (int ugyfel : ugyfelek)
            PrintUgyfTorszlap(this, ugyfel, true);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
    }
}
