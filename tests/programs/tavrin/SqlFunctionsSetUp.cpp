// Every connection of these tests has every subsystem's SQL functions, as in the program.

#include "gyvszoc/GyvszocSqlFunctions.h"
#include "iktato/IktSqlFunctions.h"
#include "tests/support/TestDb.h"

KALVORA_TEST_SQL_FUNCTIONS(registerGyvszocSqlFunctions);
KALVORA_TEST_SQL_FUNCTIONS(registerIktatoSqlFunctions);
