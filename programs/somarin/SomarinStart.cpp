#include "programs/somarin/SomarinStart.h"

#include "common/haztartas/CsaladService.h"
#include "common/haztartas/FrameHaztartas.h"
#include "common/haztartas/HaztartasService.h"
#include "common/jogiszemely/JogiSzemelyRoutines.h"
#include "common/ugyfel/UgyfelRoutines.h"
#include "gyvszoc/GyvszocRoutines.h"
#include "gyvszoc/GyvszocSqlFunctions.h"
#include "gyvszoc/UgyfelNyomtatas.h"
#include "gyvszoc/oep/OEPJelentesService.h"
#include "gyvszoc/tamfelv/CsopMuveletService.h"
#include "gyvszoc/tamfelv/CsopTamGenService.h"
#include "iktato/IktSqlFunctions.h"

void RegisterSomarinParts()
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
    registerOEPRoutines();
}
