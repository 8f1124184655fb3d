#pragma once
// The server-side routines of the client register, registered once at program start:
// SzeUgyfelCim_MOVE (@UgyfelID, @NSTATE 1 load / 2 write back, @TablaNev, @ERROR), and the
// represented persons' SzeugyfelHHCopyUgyfel and SzeugyfelHHHCopyUgyfel (KepviseltekService.h).

#include "database/Routines.h"

// The body of SzeUgyfelCim_MOVE, for a program's own move routine over the same table shape.
int SzeUgyfelCimMoveTorzs(RoutineCall &c, const QString &tabla, const QVariant &ugyfelID, int nState);

// SzeUgyfelCim_MOVE for C++ callers.
RoutineResult SzeUgyfelCimMozgatas(const QSqlDatabase &db, const QString &tabla, const QVariant &ugyfelID, int nState);

void registerUgyfelRoutines();
