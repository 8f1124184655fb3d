// Every connection of these tests has the registry's SQL functions (and the shared machinery's
// below them), as in the programs: SQLite checks the functions of the registry's views when a
// table is renamed.

#include "registry/model/numbering/IktSqlFunctions.h"
#include "tests/support/TestDb.h"

KALVORA_TEST_SQL_FUNCTIONS(registerIktatoSqlFunctions);
