#pragma once
// Serials of the registry's post. A dispatch-book entry takes its serial in the insert itself
// (the database's trigger); an incoming consignment takes its arrival serial here, inside the
// caller's save: the arrival book's row is locked and its Sorszam moved on, so a save rolled
// back gives the serial back and two sessions never get the same one.

#include "database/Routines.h"

#include <QSqlDatabase>
#include <QVariant>

namespace IktPosta {

// The next arrival serial of an arrival book for a year and direction: a null value when the
// book is missing, inactive, closed (Zarasdatuma set), of another year, or the year is closed.
// Joins the caller's transaction (a savepoint in it). result.code is 0 when the call ran (also
// for a null serial); the serial is result.rows' single value "NextSorszam".
RoutineResult kovetkezoErkeztetoSorszam(QSqlDatabase db, int ev, int erkeztetokonyvID, int irany);

// The serial of a call's result (null when none was given).
QVariant sorszamOf(const RoutineResult &result);

} // namespace IktPosta

// Registers "IRUjGetNextErkezetetosorszam" (@PEv, @ErkeztetokonyvID, @Irany; the serial comes
// back as the row value "NextSorszam") for calls by name.
void registerIktPostaRoutines();
