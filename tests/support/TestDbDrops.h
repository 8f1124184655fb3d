#pragma once
// The tests' PostgreSQL databases are dropped in the background once a test is done with them
// (a drop waits for a checkpoint of the server). Waits until every one of the process is gone;
// the shared main calls it once the tests are done.
void finishTestDatabaseDrops();
