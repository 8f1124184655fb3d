/*
 * Provides what a window with a grant list needs for working on the selected grant: rights check,
 * deletion, printing, register dialogs, and the actions with their buttons. vanFelvetel guards
 * these operations, and felvetelMezo reads the grant's values under the same condition.
 * felvetelAkciok has to run before felvetelGombok, which places the created actions as buttons.
 */
#include "welfare/ui/grants/FelvetelekAblak.h"

#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "platform/ui/ActionButton.h"
#include "welfare/model/grants/TamFelvTorles.h"
#include "welfare/ui/grants/TamFelvNyomtatas.h"
#include "welfare/ui/nationalregister/PTELLInfoRecs.h"
#include "welfare/ui/nationalregister/PTRinfo.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeySequence>

// Browse is required as well, so nothing here acts on a grant that is being inserted or edited.
bool TfrmFelvetelekAblak::vanFelvetel() const
{
    return quDetail->isActive() && !quDetail->isEmpty() && quDetail->state() == DatasetState::Browse;
}

QVariant TfrmFelvetelekAblak::felvetelMezo(const char *name) const
{
    const Field *f = vanFelvetel() ? quDetail->findField(QString::fromLatin1(name)) : nullptr;
    return f ? f->value() : QVariant();
}

// torles only chooses the wording of the refusal; the right asked for is the same. Both callers
// catch DatasetError around this call.
bool TfrmFelvetelekAblak::jogosult(bool torles)
{
    QSqlDatabase db = quDetail->database();
    const QVariant forma = felvetelMezo("EllFormaID");
    if (TamFelvTorles::Jogosult(db, UserID(), forma))
        return true;
    ShowMessageBox(TamFelvTorles::JogHiba(db, forma, torles), TamFelvTorles::JogHibaFelirat(), MB_ICONHAND, MB_OK);
    return false;
}

bool TfrmFelvetelekAblak::felvetelTorlese()
{
    if (!vanFelvetel())
        return false;
    // Read before the question is shown, so the deletion uses the key of the grant that was
    // selected when the user started.
    const QVariant felvetel = felvetelMezo("FelvetelID");
    TamFelvTorles::Eredmeny e;
    try {
        if (!jogosult(true))
            return false;
        // Asked only after the right is confirmed; any answer but Yes leaves the grant alone.
        if (ShowConfirmationMessage(QStringLiteral("Törli a rekordot?"), MB_YESNO) != IDYES)
            return false;
        // The grant's dependent rows go with it, in one transaction.
        e = TamFelvTorles::Torles(quDetail->database(), felvetel);
    } catch (const DatasetError &hiba) {
        ErrorSaveFile(hiba.message());
        HandleDatabaseErrors(hiba.code(), hiba.message());
        return false;
    }
    // A deletion can also be refused without an exception, and then the result carries the text to
    // show. The list is not refreshed here; the return value tells the caller whether a grant is
    // gone.
    if (!e.torolve)
        ShowWarningMessage(e.uzenet);
    return e.torolve;
}

// Without the guard felvetelMezo would give null, and toInt would pass it on as grant 0.
void TfrmFelvetelekAblak::HatarozatNyomtatas()
{
    if (vanFelvetel())
        TamFelvNyomtatas::HatarozatNyomtatas(this, UserID(), felvetelMezo("FelvetelID").toInt());
}

void TfrmFelvetelekAblak::PTellHibak()
{
    if (vanFelvetel())
        ShowPTRinfo(this, felvetelMezo("FelvetelID").toInt(), 0, UserID());
}

void TfrmFelvetelekAblak::PTellInformacio()
{
    if (vanFelvetel())
        ShowPTELLInfoRecs(this, UserID(), felvetelMezo("FelvetelID"));
}

void TfrmFelvetelekAblak::Nyilvantartolap()
{
    if (vanFelvetel())
        PrintTorszlap(this, felvetelMezo("FelvetelID").toInt(), false);
}

QAction *TfrmFelvetelekAblak::ujAkcio(const char *name, const char *caption, const char *hint, const QKeySequence &key)
{
    QAction *a = ActionList1->addAction(QString::fromLatin1(name), QString::fromUtf8(caption), key);
    if (hint) {
        a->setToolTip(QString::fromUtf8(hint));
        a->setStatusTip(a->toolTip());
    }
    // Qt fires a shortcut only for an action that belongs to a widget, so adding it to the window
    // makes the key work even without a button.
    addAction(a);
    return a;
}

void TfrmFelvetelekAblak::felvetelAkciok()
{
    aNew = ujAkcio("aNew", "Új megállapítás", "Új megállapítás felvitele", QKeySequence(Qt::Key_F2));
    aModify = ujAkcio("aModify", "Módosít", "Az aktuális megállapítás módosítása", QKeySequence(Qt::Key_F3));
    aDelete = ujAkcio("aDelete", "Töröl", "Az aktuális megállapítás törlése", QKeySequence(Qt::Key_F8));
    aIratminta = ujAkcio("aIratminta", "Határozat nyomtatás", "Iratminta kiválasztása", QKeySequence());
    connect(aNew, &QAction::triggered, this, [this] { UjMegallapitas(); });
    connect(aModify, &QAction::triggered, this, [this] { Modositas(); });
    connect(aDelete, &QAction::triggered, this, [this] { Torles(); });
    connect(aIratminta, &QAction::triggered, this, [this] { HatarozatNyomtatas(); });
    // aNew is left out because a new grant can also be started from an empty list.
    for (QAction *a : {aModify, aDelete, aIratminta})
        ActionList1->setOnUpdate(a, [this](QAction *act) { act->setEnabled(vanFelvetel()); });
}

void TfrmFelvetelekAblak::felvetelGombok(std::initializer_list<QAction *> akciok)
{
    auto *sor = qobject_cast<QBoxLayout *>(plDetailBottom->layout());
    if (!sor)
        return;
    // Counting from 0 puts the buttons, in the given order, ahead of what the row already holds:
    // three actions take places 0 to 2 and the first existing item moves to 3.
    int i = 0;
    for (QAction *a : akciok) {
        auto *b = new ActionButton(plDetailBottom, a);
        b->setObjectName(QStringLiteral("btn") + a->objectName());
        if (a == aIratminta)
            b->setText(QStringLiteral("&Határozat nyomtatás"));
        sor->insertWidget(i++, b);
    }
}

// A database error while checking the right is shown and counts as a refusal, so the caller only
// has to test the result.
bool TfrmFelvetelekAblak::modosithatoFelvetel()
{
    if (!vanFelvetel())
        return false;
    try {
        return jogosult(false);
    } catch (const DatasetError &e) {
        HandleDatabaseErrors(e.code(), e.message());
        return false;
    }
}
