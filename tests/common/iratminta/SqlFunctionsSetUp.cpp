// Every connection of these tests has the shared machinery's SQL functions, as in the programs.

#include "common/model/base/BaseSqlFunctions.h"
#include "tests/support/TestDb.h"

KALVORA_TEST_SQL_FUNCTIONS(registerBaseSqlFunctions);
