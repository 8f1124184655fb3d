#pragma once
// The document registry's functions inside SQL text, on SQLite (PostgreSQL: the registry schema
// defines the same ones in PL/pgSQL; tests hold the two to agree):
//   EncodeDate(y, m, d), DateTrim(x), DateTimeTrim(x), LongYearMonthDay2(x),
//   IktisOnkormanyzat(year), Ikthatarido(elintIdoID, start),
//   GetIrFoszamhatralevonap(elintIdoID, arrival, deadline, processingDate),
//   iktatoFoszam_osszerak(IktFoszamID), IKTiktatoszam_osszerak(IktAlszamID),
//   IKtIrattaritetelszamGeneralas(ev, ID, IktAgazatID, selejtid, LtID).
// The ones that read tables name them only when called, so they exist on every connection.

struct sqlite3;

// SQLITE_OK, or the engine's error code.
int registerSqliteRegistryFunctions(sqlite3 *handle);
