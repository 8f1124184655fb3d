// The program's start: its identity constants, the common start sequence and its main window.
#include "common/ui/administration/ProgramStart.h"
#include "common/model/legalpersons/JogiSzemelyRoutines.h"
#include "common/model/clients/UgyfelRoutines.h"
#include "registry/model/numbering/IktatoRoutines.h"
#include "welfare/model/base/GyvszocSqlFunctions.h"
#include "registry/model/numbering/IktSqlFunctions.h"
#include "payments/model/splits/PugySqlFunctions.h"
#include "programs/tavrin/MainTavrin.h"
#include "programs/tavrin/TavrinStart.h"

int main(int argc, char **argv)
{
    registerIktatoRoutines();
    // The database is shared: every program has every subsystem's SQL functions (SQLite checks
    // the functions of every view when a table is renamed).
    registerIktatoSqlFunctions();
    registerPugySqlFunctions();
    registerGyvszocSqlFunctions();
    registerJogiSzemelyRoutines();
    registerUgyfelRoutines();
    registerTavrinStart();
    return RunProgram(argc, argv, *findProgramConstants(QStringLiteral("tavrin")),
                      [] { return CreateForm<TfrmMainTavrin>(nullptr); });
}
