// Every connection of these tests has the registry's SQL functions, as in the programs.

#include "registry/model/numbering/IktSqlFunctions.h"
#include "tests/support/TestDb.h"

KALVORA_TEST_SQL_FUNCTIONS(registerIktatoSqlFunctions);
