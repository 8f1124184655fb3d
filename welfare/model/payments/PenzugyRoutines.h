#pragma once
// The payment items of a grant on the server side:
//   EllPenzugyMove (@SZTABLE, @NFELVETELID, @LASTYEAR, @NSTATE) moves a grant's items between
//   PugyPenzugy and the frame's temporary table. Beside the table it keeps a second one
//   (SZTABLE + "_B") with the keys of the items the last load brought and a copy of their moved
//   columns as loaded, so a store touches only what the window could see and finds the changed
//   rows without reading the stored items:
//     1: the temporary table gets the grant's items (none for grant 0 or NULL); with LASTYEAR
//        only those due on or after the first day of the month twelve months before today;
//     2: inside the caller's transaction, after a load into the same table: rows without PugyID
//        take the key of a stored item of the same grant and month when there is one, else they
//        are inserted (and get the new key); rows that differ from their copy update the
//        item's changed columns only while it is unpaid ('N'); loaded unpaid items the table no
//        longer holds are deleted. Paid or partly paid items and items the load did not bring
//        are never touched; Fizetve and UtalasDatum are never written. The result row
//        "Kihagyott" counts the changes left out because the item was paid meanwhile; when
//        there are any the table is loaded again;
//     3: both tables are emptied.
//   The result is 0, 1 for a table name that is not one of this program's work tables, 2 for a
//   store without a grant, 3 for an unknown state, or the engine's error number.

#include "database/Routines.h"

#include <QDate>
#include <QSqlDatabase>
#include <QVariant>
#include <QStringList>
#include <functional>

namespace PenzugyMove {

// EllPenzugyMove for C++ callers.
RoutineResult Mozgatas(const QSqlDatabase &db, const QString &tabla, const QVariant &felvetelID, bool utolsoEv,
                       int allapot);

// The day the "last year" window counts from; tests replace it.
inline std::function<QDate()> Ma;

// The first day due that a load with LASTYEAR brings.
QDate UtolsoEvKezdete(const QDate &ma);

// The columns a store writes (the key, the grant, the paid state, the transfer date and the
// repayment mark are not among them).
const QStringList &MozgatottOszlopok();
// The columns a load copies besides the moved ones.
const QStringList &BetoltottOszlopok();

} // namespace PenzugyMove

// Registers EllPenzugyMove; called by registerGyvszocRoutines().
void registerPenzugyRoutines();
