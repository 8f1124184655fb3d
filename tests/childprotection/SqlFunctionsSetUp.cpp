// Every connection of these tests has the welfare and child-protection SQL functions, as in the
// program.

#include "childprotection/model/lists/GyvListaSqlFunctions.h"
#include "welfare/model/base/GyvszocSqlFunctions.h"
#include "tests/support/TestDb.h"

KALVORA_TEST_SQL_FUNCTIONS(registerGyvszocSqlFunctions);
KALVORA_TEST_SQL_FUNCTIONS(registerGyvListaSqlFunctions);
