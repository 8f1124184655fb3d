// The program's start: its identity constants, the common start sequence and its main window.
#include "common/administration/ProgramStart.h"
#include "common/jogiszemely/JogiSzemelyRoutines.h"
#include "common/ugyfel/UgyfelRoutines.h"
#include "gyvszoc/GyvszocSqlFunctions.h"
#include "iktato/IktSqlFunctions.h"
#include "iktato/IktatoRoutines.h"
#include "programs/tavrin/MainTavrin.h"
#include "programs/tavrin/TavrinStart.h"

int main(int argc, char **argv)
{
    registerIktatoRoutines();
    // The database is shared: every program has every subsystem's SQL functions (SQLite checks
    // the functions of every view when a table is renamed).
    registerIktatoSqlFunctions();
    registerGyvszocSqlFunctions();
    registerJogiSzemelyRoutines();
    registerUgyfelRoutines();
    registerTavrinStart();
    return RunProgram(argc, argv, *findProgramConstants(QStringLiteral("tavrin")),
                      [] { return CreateForm<TfrmMainTavrin>(nullptr); });
}
