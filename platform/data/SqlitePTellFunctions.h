#pragma once
// The national register's functions inside SQL text, on SQLite (PostgreSQL: the authority
// schema defines the same ones; tests hold the two to agree).
//   PTellHibaReplace(EllFormaID, OHiba): the error text with the service's codes replaced for
//   the benefit kind; the codes are not known, so the text comes back unchanged.

struct sqlite3;

// SQLITE_OK, or the engine's error code.
int registerSqlitePTellFunctions(sqlite3 *handle);
