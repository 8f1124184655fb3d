// The program's start: its identity constants, the common start sequence and its main window.
#include "common/ui/administration/ProgramStart.h"
#include "invoicing/model/engine/SzlaRoutines.h"
#include "invoicing/model/engine/SzlaSqlFunctions.h"
#include "invoicing/ui/prints/QRSzamla.h"
#include "welfare/model/base/GyvszocSqlFunctions.h"
#include "registry/model/numbering/IktSqlFunctions.h"
#include "payments/model/splits/PugySqlFunctions.h"
#include "programs/billaro/MainBillaro.h"
#include "invoicing/model/customers/UgyfelSzamlazoService.h"

int main(int argc, char **argv)
{
    // The database is shared: every program has every subsystem's SQL functions (SQLite checks
    // the functions of every view when a table is renamed).
    registerGyvszocSqlFunctions();
    registerIktatoSqlFunctions();
    registerPugySqlFunctions();
    registerSzlaRoutines();
    registerSzlaSqlFunctions();
    registerSzlaRiportok();
    UgyfelSzamlazoService::registerRoutines();
    return RunProgram(argc, argv, *findProgramConstants(QStringLiteral("billaro")),
                      [] { return CreateForm<TfrmMainBillaro>(nullptr); });
}
