// The program's start: its identity constants, the common start sequence and its main window.
#include "common/ui/administration/ProgramStart.h"
#include "programs/drumont/DrumontStart.h"
#include "programs/drumont/MainDrumont.h"

int main(int argc, char **argv)
{
    RegisterDrumontParts();
    return RunProgram(argc, argv, *findProgramConstants(QStringLiteral("drumont")),
                      [] { return CreateForm<TfrmMainDrumont>(nullptr); });
}
