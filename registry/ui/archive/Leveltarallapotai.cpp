#include "registry/ui/archive/Leveltarallapotai.h"

TfrmLeveltarallapotai *ShowLeveltarallapotaiFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    if (bOneFrm) {
        if (auto *open = FindMDIChild<TfrmLeveltarallapotai>()) {
            open->BringToFront();
            return open;
        }
    }
    auto *form = CreateForm<TfrmLeveltarallapotai>(pOwner, nUser, 0, FormStyleMDIChild);
    form->Show();
    return form;
}
