#pragma once
// The rows the legal person reports print, read from the database.

#include "common/ui/output/RowSetReportCursor.h"

#include <QSqlDatabase>

namespace JogiSzemelyRpt {
// The data sheet's rows: type 1 the legal person (its company form may be missing) with each
// site, or once without sites; type 2 its FEOR codes; type 3 its TEÁOR codes; by type, the
// primary ones first.
RowSet elemSorok(const QSqlDatabase &db, int jogiSzemelyId);
} // namespace JogiSzemelyRpt
