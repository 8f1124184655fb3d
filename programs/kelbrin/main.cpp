// The program's start: its identity constants, the common start sequence and its main window.
#include "common/ui/administration/ProgramStart.h"
#include "programs/kelbrin/KelbrinStart.h"
#include "programs/kelbrin/MainKelbrin.h"

int main(int argc, char **argv)
{
    RegisterKelbrinParts();
    return RunProgram(argc, argv, *findProgramConstants(QStringLiteral("kelbrin")),
                      [] { return CreateForm<TfrmMainKelbrin>(nullptr); });
}
