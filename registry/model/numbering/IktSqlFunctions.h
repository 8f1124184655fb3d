#pragma once
// The document registry's functions inside SQL text (PostgreSQL: the registry schema defines the
// same ones in PL/pgSQL):
//   EncodeDate(y, m, d), DateTrim(x), DateTimeTrim(x), LongYearMonthDay2(x) (the shared machinery's),
//   IktisOnkormanyzat(year), Ikthatarido(elintIdoID, start),
//   GetIrFoszamhatralevonap(elintIdoID, arrival, deadline, processingDate),
//   iktatoFoszam_osszerak(IktFoszamID), IKTiktatoszam_osszerak(IktAlszamID),
//   IKtIrattaritetelszamGeneralas(ev, ID, IktAgazatID, selejtid, LtID),
//   ErkeztetosorszamGeneralas(year, PostazoID).
// The ones that read tables name them only when called, so they exist on every connection.

// Adds them (and the client register's, which the registry's lists read) to the SQL functions,
// once at program start, before the first connection opens (the registry program's start and
// the tests' fixtures call it).
void registerIktatoSqlFunctions();
