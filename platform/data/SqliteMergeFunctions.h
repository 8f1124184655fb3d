#pragma once
// The decision letters' functions inside SQL text, on SQLite (PostgreSQL: the grants schema
// defines the same ones; tests hold the two to agree).
//   TAJ_Tagol(t): a 9-digit number as "123 456 789", any other value unchanged;
//   LongYearMonthDay(d): "2025. március 07." (Hungarian month name); NULL for NULL;
//   FirstDayOfMonth(d): the first day of d's month, in the stored date form; NULL for NULL;
//   ifthenMoney(a, b, c): c, or 1 when c is 0 or NULL, so a divisor is never 0.

struct sqlite3;

// SQLITE_OK, or the engine's error code.
int registerSqliteMergeFunctions(sqlite3 *handle);
