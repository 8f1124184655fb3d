// The connections of these tests have the invoicing functions, as in the program.

#include "invoicing/model/engine/SzlaSqlFunctions.h"
#include "tests/support/TestDb.h"

KALVORA_TEST_SQL_FUNCTIONS(registerSzlaSqlFunctions);
