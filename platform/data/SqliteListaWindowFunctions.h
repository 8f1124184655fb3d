#pragma once
// The functions the list builder window's field tables call, on SQLite (PostgreSQL: the grants
// schema defines the same ones; tests hold the two to agree). Money is read and answered as
// stored (ten-thousandths).
//   GetListaFogyszama(grant): Field1 of the grant's add-on value of kind 6;
//   GetListaElbiralasAzon(grant), GetListaMegszElbiralasAzon(grant): MegallapitAzon and
//     MegszAzon of the grant's register row;
//   getListaLFTFogyEgysegJov, getListaLFTFogyEgyseg, getListaLFTOsszjov, getListaLFTOsszeg
//     (grant): of the grant's latest housing parameter row the income per consumption unit
//     (NULL without a unit), the units, the total income and the payable amount;
//   EllgetLFTosszeg(grant, application, d): the payable amount of the latest parameter row of
//     the grant (grant > 0), else of the application, dated on or before d's day;
//   maxvalue(a, b): a when a > b, else b (a NULL a gives b);
//   LastDayOfMonth(d): the last day of d's month (NULL for NULL).

struct sqlite3;

// SQLITE_OK, or the engine's error code.
int registerSqliteListaWindowFunctions(sqlite3 *handle);
