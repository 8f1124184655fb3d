#pragma once
// Working tables of one connection's own (temporary tables a window keeps while it is open).

#include <QString>

class QSqlDatabase;

// Makes table (columnsDdl as for Dialect::createTempTable) when the connection has none of
// that name, and leaves it empty. Raises DatasetError.
void workTableReady(const QSqlDatabase &db, const QString &table, const QString &columnsDdl);

// Drops table while the connection is open; a failure is ignored, the table goes with the
// connection.
void workTableDrop(const QSqlDatabase &db, const QString &table);
