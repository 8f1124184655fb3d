#include "programs/kelbrin/KelbrinStart.h"

#include "common/model/clients/UgyfelRoutines.h"
#include "common/model/households/CsaladService.h"
#include "common/model/households/HaztartasService.h"
#include "common/model/legalpersons/JogiSzemelyRoutines.h"
#include "common/ui/clients/Frame2H3H.h"
#include "common/ui/households/FrameHaztartas.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "registry/model/numbering/IktSqlFunctions.h"
#include "welfare/model/base/GyvszocRoutines.h"
#include "welfare/model/base/GyvszocSqlFunctions.h"
#include "welfare/model/grants/CsopMuveletService.h"
#include "welfare/model/grants/CsopTamGenService.h"
#include "welfare/ui/lists/UgyfelNyomtatas.h"

void RegisterKelbrinParts()
{
    registerUgyfelRoutines();
    registerJogiSzemelyRoutines();
    registerHaztartasRoutines();
    installUgyfelNyomtatasok();
    registerCsaladRoutines();
    // The client window's household page.
    installHaztartasOldal();
    registerGyvszocRoutines();
    // The database is shared: every program has every subsystem's SQL functions (SQLite checks
    // the functions of every view when a table is renamed).
    registerGyvszocSqlFunctions();
    registerIktatoSqlFunctions();
    CsopMuvelet::registerCsopMuveletRoutines();
    CsopTam::registerCsopTamRoutines();
    // The institution of a disadvantaged-status period is picked from the legal persons.
    TFrame2H3H::setJogiSzemelyValaszto([](QObject *owner, int user, QVariant &value, bool &changed) {
        return ShowJogiSzemelyekDlg(owner, user, value, changed);
    });
}
