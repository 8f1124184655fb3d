// The connections of these tests have the welfare and the payments SQL functions, as in the
// programs.

#include "payments/model/splits/PugySqlFunctions.h"
#include "welfare/model/base/GyvszocSqlFunctions.h"
#include "tests/support/TestDb.h"

KALVORA_TEST_SQL_FUNCTIONS(registerGyvszocSqlFunctions);
KALVORA_TEST_SQL_FUNCTIONS(registerPugySqlFunctions);
