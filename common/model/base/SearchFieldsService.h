#pragma once

#include "database/Routines.h"

// Registers the routine BaseSearchFieldsFill(@FormClass, @TableName, @Prefix, @Torol): with
// @Torol the rows of the form class and table are deleted first; then every column of the
// table (read from the database's catalogue) that has no row yet gets one, with the column's
// name as label, its kind letter and size, its position as order, the prefix, not offered.
// An unknown table gets no rows.
void registerBaseSearchFieldsRoutines();

// BaseSearchFieldsFill for C++ callers.
RoutineResult BaseSearchFieldsFill(const QSqlDatabase &db, const QString &formClass, const QString &tableName,
                                   const QString &prefix, bool torol);
