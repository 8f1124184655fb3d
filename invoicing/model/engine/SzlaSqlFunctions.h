#pragma once
// The invoicing subsystem's functions inside SQL text (PostgreSQL: the invoicing schema defines
// the same ones). Money is read and answered as stored.
//   RoundValue(amount): the amount rounded half to even to SzlaTizedesek decimals (DBParams,
//     default 2); NULL for NULL.

// Adds them to the SQL functions, once at program start, before the first connection opens.
void registerSzlaSqlFunctions();
