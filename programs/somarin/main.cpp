// The program's start: its identity constants, the common start sequence and its main window.
#include "common/ui/administration/ProgramStart.h"
#include "programs/somarin/MainSomarin.h"
#include "programs/somarin/SomarinStart.h"

int main(int argc, char **argv)
{
    RegisterSomarinParts();
    return RunProgram(argc, argv, *findProgramConstants(QStringLiteral("somarin")),
                      [] { return CreateForm<TfrmMainSomarin>(nullptr); });
}
