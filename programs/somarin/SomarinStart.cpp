#include "programs/somarin/SomarinStart.h"

#include "common/model/households/CsaladService.h"
#include "common/ui/households/FrameHaztartas.h"
#include "common/model/households/HaztartasService.h"
#include "common/model/legalpersons/JogiSzemelyRoutines.h"
#include "common/model/clients/UgyfelRoutines.h"
#include "welfare/model/base/GyvszocRoutines.h"
#include "welfare/ui/lists/UgyfelNyomtatas.h"
#include "welfare/model/insurance/OEPJelentesService.h"
#include "welfare/model/grants/CsopMuveletService.h"
#include "welfare/model/grants/CsopTamGenService.h"
#include "welfare/model/base/GyvszocSqlFunctions.h"
#include "registry/model/numbering/IktSqlFunctions.h"
#include "payments/model/splits/PugySqlFunctions.h"

void RegisterWelfareParts()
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
    registerPugySqlFunctions();
    CsopMuvelet::registerCsopMuveletRoutines();
    CsopTam::registerCsopTamRoutines();
}

void RegisterSomarinParts()
{
    RegisterWelfareParts();
    registerOEPRoutines();
}
