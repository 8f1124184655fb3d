// Every connection of these tests has the welfare, child-protection, registry and payments SQL functions,
// as in the programs.

#include "childprotection/model/lists/GyvListaSqlFunctions.h"
#include "welfare/model/base/GyvszocSqlFunctions.h"
#include "registry/model/numbering/IktSqlFunctions.h"
#include "payments/model/splits/PugySqlFunctions.h"
#include "tests/support/TestDb.h"

KALVORA_TEST_SQL_FUNCTIONS(registerGyvszocSqlFunctions);
KALVORA_TEST_SQL_FUNCTIONS(registerIktatoSqlFunctions);
KALVORA_TEST_SQL_FUNCTIONS(registerGyvListaSqlFunctions);
KALVORA_TEST_SQL_FUNCTIONS(registerPugySqlFunctions);
