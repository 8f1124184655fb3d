#pragma once
// The event table of a connection (#EsemenyTmp): group operations and copy routines write their
// messages into it, and the event view lists them when the run ends. It is a connection-private
// temporary table, so it is the running program's own and goes with the connection.
//
//   CreateEventTable(db, QStringLiteral("Kiss Anna ügyfél alapján:"));   // heading: type 1
//   RoutineRegistry::instance().call(db, QStringLiteral("SzeugyfelHHCopyUgyfel"), params);
//   ShowEventViewDlg(this, UserID(), caption);   // drops the table when its window closes
//
// Types (EllEsemenyTipus, named in SQL by GETEsemenyNTYPEneve(nType)): 1 a heading (shown
// bold), 2 a warning (italic); a type whose name holds "ügyfél hiányos" is never shown.

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The table's name on every connection.
QString EsemenyTablaNev();

// Creates the table when the connection has none and empties it; a non-empty title becomes the
// first event, of type 1. Raises DatasetError when a statement fails.
void CreateEventTable(QSqlDatabase db, const QString &title = QString());
// Appends an event (the text cut to 255 characters). Raises DatasetError when the table is
// missing or the statement fails.
void InsertEventTable(QSqlDatabase db, const QString &text, int kind);
// Drops the table; any error is ignored.
void DropEventTable(QSqlDatabase db);
// Whether the connection holds the table.
bool EventTableExists(QSqlDatabase db);

// The name of an event type (EllEsemenyTipus through GETEsemenyNTYPEneve; empty for an unknown
// type).
QString GETEsemenyNTYPEneve(QSqlDatabase db, int kind);
// The condition that keeps out the types whose name holds "ügyfél hiányos", over the column
// nType of the event table.
QString LathatoEsemenyFeltetel(QSqlDatabase db);

// Registers InsertEventTable (@Esemeny, @nType) as a routine.
void registerEventTableRoutines();
