#include "programs/somarin/SomarinStart.h"

#include "common/haztartas/CsaladService.h"
#include "common/haztartas/FrameHaztartas.h"
#include "common/haztartas/HaztartasService.h"
#include "common/jogiszemely/JogiSzemelyRoutines.h"
#include "common/ugyfel/UgyfelRoutines.h"
#include "gyvszoc/GyvszocRoutines.h"
#include "gyvszoc/UgyfelNyomtatas.h"
#include "gyvszoc/oep/OEPJelentesService.h"
#include "gyvszoc/tamfelv/CsopMuveletService.h"
#include "gyvszoc/tamfelv/CsopTamGenService.h"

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
    CsopMuvelet::registerCsopMuveletRoutines();
    CsopTam::registerCsopTamRoutines();
    registerOEPRoutines();
}
