// The program's start: its identity constants, the common start sequence and its main window.
#include "common/administration/ProgramStart.h"
#include "common/haztartas/HaztartasService.h"
#include "common/ugyfel/UgyfelRoutines.h"
#include "programs/kelbrin/MainKelbrin.h"

int main(int argc, char **argv)
{
    registerUgyfelRoutines();
    registerHaztartasRoutines();
    return RunProgram(argc, argv, *findProgramConstants(QStringLiteral("kelbrin")),
                      [] { return CreateForm<TfrmMainKelbrin>(nullptr); });
}
