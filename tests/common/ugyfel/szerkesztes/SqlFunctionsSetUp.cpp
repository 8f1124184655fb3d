// Every connection of these tests has the client register's SQL functions, as in the programs.

#include "common/model/clients/UgyfelSqlFunctions.h"
#include "tests/support/TestDb.h"

KALVORA_TEST_SQL_FUNCTIONS(registerUgyfelSqlFunctions);
