#pragma once
// The rows the household reports print, read from the database.

#include "common/ui/output/RowSetReportCursor.h"
#include "platform/data/Dataset.h"

#include <QSqlDatabase>

namespace HaztartasRpt {
// The household sheet's rows (HaztartasID, UgyfelNev, szulido, anyjaneve, Szerepkor): active
// clients only, by household, name and birth date. The role is its name for a household role
// other than "egyéb", otherwise the member's own wording.
RowSet lapSorok(const QSqlDatabase &db);
// The address of a household: the first primary address of its members as settlement,
// " street", " house number" and "hrsz.: parcel", each left out when empty; empty without one.
QString haztartasCim(const QSqlDatabase &db, const QVariant &haztartasId);
// The member list's rows (HaztartasID, cim, UgyfelNev, SzulIdo, AnyjaNeve, RokoniAg): the
// register's list run again with the same statement and parameter values, in its order.
RowSet tagListaSorok(const Dataset &lista);
} // namespace HaztartasRpt
