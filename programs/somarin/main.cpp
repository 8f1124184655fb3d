// The program's start: its identity constants, the common start sequence and its main window.
#include "common/administration/ProgramStart.h"
#include "common/jogiszemely/JogiSzemelyRoutines.h"
#include "common/haztartas/CsaladService.h"
#include "common/haztartas/FrameHaztartas.h"
#include "common/haztartas/HaztartasService.h"
#include "common/ugyfel/UgyfelRoutines.h"
#include "gyvszoc/UgyfelNyomtatas.h"
#include "gyvszoc/GyvszocRoutines.h"
#include "gyvszoc/tamfelv/CsopMuveletService.h"
#include "gyvszoc/tamfelv/CsopTamGenService.h"
#include "gyvszoc/oep/OEPJelentesService.h"
#include "programs/somarin/MainSomarin.h"

int main(int argc, char **argv)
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
    return RunProgram(argc, argv, *findProgramConstants(QStringLiteral("somarin")),
                      [] { return CreateForm<TfrmMainSomarin>(nullptr); });
}
