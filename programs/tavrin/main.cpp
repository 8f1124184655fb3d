// The program's start: its identity constants, the common start sequence and its main window.
#include "common/administration/ProgramStart.h"
#include "common/jogiszemely/JogiSzemelyRoutines.h"
#include "common/ugyfel/UgyfelRoutines.h"
#include "iktato/IktatoRoutines.h"
#include "programs/tavrin/MainTavrin.h"
#include "programs/tavrin/TavrinStart.h"

int main(int argc, char **argv)
{
    registerIktatoRoutines();
    registerJogiSzemelyRoutines();
    registerUgyfelRoutines();
    registerTavrinStart();
    return RunProgram(argc, argv, *findProgramConstants(QStringLiteral("tavrin")),
                      [] { return CreateForm<TfrmMainTavrin>(nullptr); });
}
