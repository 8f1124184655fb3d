#pragma once
// The registry's change log, year deletion and disposal items as server-side routines:
//   InsertIKtfoszam(@IktFoszamID)  logs a new case (kind 1, the connection's user); result 1 when
//                                  there is no such case.
//   Delete_Iktato(@Ev)             deletes a year's cases, collectives, documents and what hangs on
//                                  them, resets the year's bands and collective counters, without
//                                  change-log rows; one audit row (type 4) with the counts.
//   iktselejtezendo(@selectev, @SZTABLE, @IktTablaID, @NSTATE, @parameter)
//                                  the items of a disposal book (@parameter 1, IktSelejttetelek) or
//                                  an archive-transfer book (2, IktLeveltaritetelek): @NSTATE 1 fills
//                                  an empty book with the year's due live cases that no book of its
//                                  kind holds (result 2 when it has items), 2 refills it keeping the
//                                  carried-out items, 3 carries out the marked items (their cases go
//                                  to state 8 "Selejtezett" / 9 "Levéltárba adott"). @SZTABLE must
//                                  name the kind's table (result 1 otherwise); it never reaches SQL.
// Updates with the row's …Logolas flag 1, document and recipient inserts and all deletes are
// logged by the schema's triggers.

#include "database/Routines.h"

#include <QSqlDatabase>

// The routines above for C++ callers; the same bodies the names run.
namespace IktatoLog {
// InsertIKtfoszam inside a routine that is running: 1 when there is no such case.
int foszamNaplo(RoutineCall &c, qint64 iktFoszamID);
// InsertIKtfoszam in a transaction of its own (a savepoint in the caller's open one).
RoutineResult foszamNaplo(const QSqlDatabase &db, qint64 iktFoszamID);
// Delete_Iktato.
RoutineResult evTorles(const QSqlDatabase &db, int ev);
// iktselejtezendo: fajta is @parameter (1 disposal, 2 archive transfer), tabla @SZTABLE.
RoutineResult selejtezendo(const QSqlDatabase &db, int fajta, const QString &tabla, const QVariant &konyvID,
                           const QVariant &ev, int allapot);
} // namespace IktatoLog

void registerIktatoLogRoutines();
