// The program's start: its identity constants, the common start sequence and its main window.
#include "common/ui/administration/ProgramStart.h"
#include "common/model/legalpersons/JogiSzemelyRoutines.h"
#include "common/model/households/CsaladService.h"
#include "common/ui/households/FrameHaztartas.h"
#include "common/model/households/HaztartasService.h"
#include "common/model/clients/UgyfelRoutines.h"
#include "welfare/ui/lists/UgyfelNyomtatas.h"
#include "welfare/model/base/GyvszocSqlFunctions.h"
#include "registry/model/numbering/IktSqlFunctions.h"
#include "payments/model/splits/PugySqlFunctions.h"
#include "programs/drumont/MainDrumont.h"

int main(int argc, char **argv)
{
    registerUgyfelRoutines();
    // The database is shared: every program has every subsystem's SQL functions (SQLite checks
    // the functions of every view when a table is renamed).
    registerGyvszocSqlFunctions();
    registerIktatoSqlFunctions();
    registerPugySqlFunctions();
    registerJogiSzemelyRoutines();
    registerHaztartasRoutines();
    installUgyfelNyomtatasok();
    registerCsaladRoutines();
    // The client window's household page.
    installHaztartasOldal();
    return RunProgram(argc, argv, *findProgramConstants(QStringLiteral("drumont")),
                      [] { return CreateForm<TfrmMainDrumont>(nullptr); });
}
