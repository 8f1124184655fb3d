// Every connection of these tests has the welfare subsystem's SQL functions, as in the programs.

#include "welfare/model/base/GyvszocSqlFunctions.h"
#include "tests/support/TestDb.h"

KALVORA_TEST_SQL_FUNCTIONS(registerGyvszocSqlFunctions);
