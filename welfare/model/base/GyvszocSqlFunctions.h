#pragma once
// The welfare subsystem's functions inside SQL text (PostgreSQL: the catalogue, grants and
// authority schemas define the same ones). Dates are compared by their day; money is read and
// answered as stored (ten-thousandths).
// The benefit catalogue:
//   GetellTamogatasTeljesneve(id): the full name of a benefit kind.
// The list builder:
//   IsSameInterval(a1, a2, b1, b2): 1 when the closed interval a1..a2 overlaps b1..b2, else 0;
//     a missing bound is open;
//   LastDayOfYear(d): 31 December of d's year (NULL for NULL);
//   ELLRSzSAllapot(grant, d): 'M' when the grant is running on d (paid from, not ended before)
//     and no suspension of it covers d, else 'N';
//   shortDateForm(d): "yyyy.mm.dd" (NULL for NULL);
//   LFT_lev_egybe(grant): the grant's deductions in key order, each its title and the amount
//     in whole forints + " FT" or else the percentage's whole part + " %", joined by ", ";
//     NULL when there is none;
//   EllGetAddonsDate(grant, kind): the Field4 date of the grant's add-on value of the kind
//     (AddTorzsID), NULL when there is none.
// The list builder window's field tables:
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
// The decision letters:
//   TAJ_Tagol(t): a 9-digit number as "123 456 789", any other value unchanged;
//   LongYearMonthDay(d): the shared machinery's (BaseSqlFunctions.h);
//   FirstDayOfMonth(d): the first day of d's month, in the stored date form; NULL for NULL;
//   ifthenMoney(a, b, c): c, or 1 when c is 0 or NULL, so a divisor is never 0.
// The national register:
//   PTellHibaReplace(EllFormaID, OHiba): the error text with the service's codes replaced for
//   the benefit kind; the codes are not known, so the text comes back unchanged.
// The ones that read tables name them only when called.

// Adds them (and the client register's) to the SQL functions, once at program start, before
// the first connection opens (the programs' start and the tests' fixtures call it).
void registerGyvszocSqlFunctions();
