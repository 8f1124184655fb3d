// The program's start: its identity constants, the common start sequence and its main window.
#include "common/administration/ProgramStart.h"
#include "gyvszoc/GyvszocSqlFunctions.h"
#include "iktato/IktSqlFunctions.h"
#include "programs/billaro/MainBillaro.h"

int main(int argc, char **argv)
{
    // The database is shared: every program has every subsystem's SQL functions (SQLite checks
    // the functions of every view when a table is renamed).
    registerGyvszocSqlFunctions();
    registerIktatoSqlFunctions();
    return RunProgram(argc, argv, *findProgramConstants(QStringLiteral("billaro")),
                      [] { return CreateForm<TfrmMainBillaro>(nullptr); });
}
