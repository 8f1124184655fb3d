#include "welfare/ui/grants/FelvetelekAblak.h"

#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "welfare/model/grants/TamFelvTorles.h"
#include "welfare/ui/grants/TamFelvNyomtatas.h"
#include "welfare/ui/nationalregister/PTELLInfoRecs.h"
#include "welfare/ui/nationalregister/PTRinfo.h"

bool TfrmFelvetelekAblak::vanFelvetel() const
{
    return quDetail->isActive() && !quDetail->isEmpty() && quDetail->state() == DatasetState::Browse;
}

QVariant TfrmFelvetelekAblak::felvetelMezo(const char *name) const
{
    const Field *f = vanFelvetel() ? quDetail->findField(QString::fromLatin1(name)) : nullptr;
    return f ? f->value() : QVariant();
}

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
    const QVariant felvetel = felvetelMezo("FelvetelID");
    TamFelvTorles::Eredmeny e;
    try {
        if (!jogosult(true))
            return false;
        if (ShowConfirmationMessage(QStringLiteral("Törli a rekordot?"), MB_YESNO) != IDYES)
            return false;
        // The grant's dependent rows go with it, in one transaction.
        e = TamFelvTorles::Torles(quDetail->database(), felvetel);
    } catch (const DatasetError &hiba) {
        ErrorSaveFile(hiba.message());
        HandleDatabaseErrors(hiba.code(), hiba.message());
        return false;
    }
    if (!e.torolve)
        ShowWarningMessage(e.uzenet);
    return e.torolve;
}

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
