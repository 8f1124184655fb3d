#pragma once
// The means-test routines, registered by registerGyvszocRoutines():
//   EllLftUgyfelParamTemp (@TEMPTABLE the window's snapshot key as text, @NFELVETELID,
//     @NKERELEMID, @NSTATE, @torleshiba): 0 hands out a new window key (result row TEMPTABLE);
//     1 fills the key's snapshot rows from the record's EllLftUgyfelParam rows (the grant's when
//     @NFELVETELID > 0, else the application's); 2 replaces the record's rows with the key's
//     rows (nothing when @torleshiba is not 0: the record was deleted); 3 removes the key's rows.
//     A key that is not a whole number above 0 gives 1; an unknown state 3.
//   SzeUgyfelHaztartasAdatokLF (@UgyfelID, @Datum): 0 and one row with Lakasnagysag (the
//     household's Alapterulet) and OsszJovedelem (the members' SzeUgyfelJovedelem incomes
//     valid on the date); the other outputs are NULL.

#include "database/Routines.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

void registerFogyEgysegRoutines();

// SzeUgyfelHaztartasAdatokLF for C++ callers (today for an invalid day).
RoutineResult HaztartasAdatokLF(const QSqlDatabase &db, int ugyfelID, const QDate &nap);
// EllLftUgyfelParamTemp for C++ callers (the record keys may be null).
RoutineResult LftUgyfelParamTemp(const QSqlDatabase &db, int nState, const QString &tempTable,
                                 const QVariant &felvetelID, const QVariant &kerelemID, int torleshiba);
