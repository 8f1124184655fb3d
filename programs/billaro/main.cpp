// The program's start: its identity constants, the common start sequence and its main window.
#include "common/ui/administration/ProgramStart.h"
#include "programs/billaro/MainBillaro.h"

int main(int argc, char **argv)
{
    return RunProgram(argc, argv, *findProgramConstants(QStringLiteral("billaro")),
                      [] { return CreateForm<TfrmMainBillaro>(nullptr); });
}
