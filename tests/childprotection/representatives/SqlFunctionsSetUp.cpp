// Every connection of these tests has the SQL functions the child-protection program registers.

#include "childprotection/model/lists/GyvListaSqlFunctions.h"
#include "welfare/model/base/GyvszocSqlFunctions.h"
#include "tests/support/TestDb.h"

KALVORA_TEST_SQL_FUNCTIONS(registerGyvszocSqlFunctions);
KALVORA_TEST_SQL_FUNCTIONS(registerGyvListaSqlFunctions);
