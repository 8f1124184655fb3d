#include "programs/kelbrin/KelbrinStart.h"

#include "childprotection/model/lists/GyvListaSqlFunctions.h"
#include "common/ui/clients/Frame2H3H.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "programs/somarin/SomarinStart.h"

void RegisterKelbrinParts()
{
    RegisterWelfareParts();
    registerGyvListaSqlFunctions();
    // The institution of a disadvantaged-status period is picked from the legal persons.
    TFrame2H3H::setJogiSzemelyValaszto([](QObject *owner, int user, QVariant &value, bool &changed) {
        return ShowJogiSzemelyekDlg(owner, user, value, changed);
    });
}
