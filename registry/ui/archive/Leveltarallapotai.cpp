/*
 * Opens the window of the archive-transfer book states through openRegister.
 */
#include "registry/ui/archive/Leveltarallapotai.h"

TfrmLeveltarallapotai *ShowLeveltarallapotaiFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmLeveltarallapotai>(pOwner, nUser, bOneFrm);
}
