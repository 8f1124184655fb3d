// TfrmFoszamosIktatas: the document pane's own actions (deleting and restoring a document).

#include "programs/tavrin/iktatas/FoszamosIktatas.h"

#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "programs/tavrin/iktatas/AlszamIktatasService.h"

#include <QAction>

namespace {

// A closed or empty dataset or an unknown field gives an invalid value, which converts to 0 or an
// empty text, so callers can test the number alone.
QVariant foszamosAlszamErtek(Dataset *ds, const char *name)
{
    const Field *f = ds->isActive() && !ds->isEmpty() ? ds->findField(QString::fromLatin1(name)) : nullptr;
    return f ? f->value() : QVariant();
}

} // namespace

void TfrmFoszamosIktatas::alszamBekotes()
{
    Bekot(ActAlszamTorol, [this] { AlszamTorolExecute(); });
}

void TfrmFoszamosIktatas::AlszamTorolExecute()
{
    // Both panes must be free of unsaved edits, since the change is followed by a refresh of the
    // case.
    if (quDetail->isEmpty() || quDetail->state() != DatasetState::Browse || quMaster->state() != DatasetState::Browse)
        return;
    // Both keys are read before the change, while the cursors still stand on the chosen document.
    const qint64 id = foszamosAlszamErtek(quDetail, "IktAlszamID").toLongLong();
    const qint64 foszamID = foszamosAlszamErtek(quMaster, "IktFoszamID").toLongLong();
    if (id == 0 || foszamID == 0)
        return;
    const QString alszam = foszamosAlszamErtek(quMaster, "IFFoszam").toString() + QLatin1Char('/')
        + foszamosAlszamErtek(quDetail, "IAAlszam").toString();
    // One action serves both directions: an active document is deleted, an inactive one restored.
    const bool aktiv = foszamosAlszamErtek(quDetail, "Aktiv").toInt() != 0;
    if (ShowConfirmationMessage(aktiv ? IktatasKerdes::alszamTorles(alszam)
                                      : IktatasKerdes::alszamVisszaallitas(alszam))
        != IDYES)
        return;
    const IktatasService s(quDetail->database(), windowTitle(), UserID());
    const IktatasEredmeny e = aktiv ? s.torolAlszam(id) : s.visszaallitAlszam(id);
    ugyValtozasUtan(e, foszamID);
    // Puts the cursor back on the same document.
    if (e.ok && quDetail->isActive())
        quDetail->locate(QStringLiteral("IktAlszamID"), id);
    Kapuzas();
}

void TfrmFoszamosIktatas::ListBeforeCancel(ListPane &pane)
{
    // Asked only outside the master pane and when addressees were edited; it comes before the base
    // class's cancel so that the edits can still be kept.
    if (&pane != masterPane() && CimzettekSzerkesztve
        && ShowConfirmationMessage(AlszamIktatasSzoveg::CimzettekElvetese) != IDYES)
        Abort();
    TfrmBaseMasterDetailZimraIkt::ListBeforeCancel(pane);
}
