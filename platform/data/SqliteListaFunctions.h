#pragma once
// The welfare list builder's functions inside SQL text, on SQLite (PostgreSQL: the grants schema
// defines the same ones; tests hold the two to agree). Dates are compared by their day.
//   IsSameInterval(a1, a2, b1, b2): 1 when the closed interval a1..a2 overlaps b1..b2, else 0;
//     a missing bound is open;
//   LastDayOfYear(d): 31 December of d's year (NULL for NULL);
//   ELLRSzSAllapot(grant, d): 'M' when the grant is running on d (paid from, not ended before)
//     and no suspension of it covers d, else 'N'. It reads the grant tables only when called.
//   shortDateForm(d): "yyyy.mm.dd" (NULL for NULL);
//   LFT_lev_egybe(grant): the grant's deductions in key order, each its title and the amount
//     in whole forints + " FT" or else the percentage's whole part + " %", joined by ", ";
//     NULL when there is none;
//   EllGetAddonsDate(grant, kind): the Field4 date of the grant's add-on value of the kind
//     (AddTorzsID), NULL when there is none.

struct sqlite3;

// SQLITE_OK, or the engine's error code.
int registerSqliteListaFunctions(sqlite3 *handle);
