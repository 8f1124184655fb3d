#pragma once
// The registry's change log and year deletion as server-side routines:
//   InsertIKtfoszam(@IktFoszamID)  logs a new case (kind 1, the connection's user); result 1 when
//                                  there is no such case.
//   Delete_Iktato(@Ev)             deletes a year's cases, collectives, documents and what hangs on
//                                  them, resets the year's bands and collective counters, without
//                                  change-log rows; one audit row (type 4) with the counts.
// Updates with the row's …Logolas flag 1, document and recipient inserts and all deletes are
// logged by the schema's triggers.

void registerIktatoLogRoutines();
