// Every connection of these tests has every subsystem's SQL functions, as in the program.

#include "invoicing/model/engine/SzlaSqlFunctions.h"
#include "payments/model/splits/PugySqlFunctions.h"
#include "registry/model/numbering/IktSqlFunctions.h"
#include "tests/support/TestDb.h"
#include "welfare/model/base/GyvszocSqlFunctions.h"

KALVORA_TEST_SQL_FUNCTIONS(registerGyvszocSqlFunctions);
KALVORA_TEST_SQL_FUNCTIONS(registerIktatoSqlFunctions);
KALVORA_TEST_SQL_FUNCTIONS(registerPugySqlFunctions);
KALVORA_TEST_SQL_FUNCTIONS(registerSzlaSqlFunctions);
