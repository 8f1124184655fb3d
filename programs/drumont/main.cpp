// The program's start: its identity constants, the common start sequence and its main window.
#include "common/administration/ProgramStart.h"
#include "common/jogiszemely/JogiSzemelyRoutines.h"
#include "common/haztartas/CsaladService.h"
#include "common/haztartas/FrameHaztartas.h"
#include "common/haztartas/HaztartasService.h"
#include "common/ugyfel/UgyfelRoutines.h"
#include "gyvszoc/GyvszocSqlFunctions.h"
#include "gyvszoc/UgyfelNyomtatas.h"
#include "iktato/IktSqlFunctions.h"
#include "programs/drumont/MainDrumont.h"

int main(int argc, char **argv)
{
    registerUgyfelRoutines();
    // The database is shared: every program has every subsystem's SQL functions (SQLite checks
    // the functions of every view when a table is renamed).
    registerGyvszocSqlFunctions();
    registerIktatoSqlFunctions();
    registerJogiSzemelyRoutines();
    registerHaztartasRoutines();
    installUgyfelNyomtatasok();
    registerCsaladRoutines();
    // The client window's household page.
    installHaztartasOldal();
    return RunProgram(argc, argv, *findProgramConstants(QStringLiteral("drumont")),
                      [] { return CreateForm<TfrmMainDrumont>(nullptr); });
}
