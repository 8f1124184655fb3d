// The program's start: its identity constants and the common start sequence.
#include "common/administration/ProgramStart.h"

int main(int argc, char **argv)
{
    return RunProgram(argc, argv, *findProgramConstants(QStringLiteral("tavrin")));
}
