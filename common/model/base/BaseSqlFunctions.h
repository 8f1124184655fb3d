#pragma once
// The shared machinery's functions inside SQL text (PostgreSQL: the grants and registry schemas define
// the same ones):
//   GETEsemenyNTYPEneve(nType): the name of an event type of the run event log (NULL for an
//     unknown type).
//   LongYearMonthDay(x), LongYearMonthDay2(x): the long Hungarian date, "2026. március 5."
//     (no leading zero in the day); NULL for NULL.

#include <QDate>
#include <QString>

// Adds them to the SQL functions, once at program start, before the first connection opens
// (RegisterCommonRoutines and the tests' fixtures call it).
void registerBaseSqlFunctions();

// The same long Hungarian date in code; empty for an invalid date.
QString LongYearMonthDay(const QDate &date);
// The month's Hungarian name in lower case ("január"); empty outside 1-12.
QString HungarianMonthName(int month);
