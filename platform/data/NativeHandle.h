#pragma once
// The engines' own handles behind Qt's SQL drivers, for what Qt SQL does not offer
// (registered functions, column metadata, cancelling a statement). Each look-up answers
// nullptr on another engine or a closed connection.

#include <libpq-fe.h>
#include <sqlite3.h>

class QSqlDatabase;
class QSqlQuery;

namespace native_handle {

sqlite3 *sqlite(const QSqlDatabase &db);
PGconn *postgres(const QSqlDatabase &db);
sqlite3_stmt *sqliteStatement(const QSqlQuery &query);
const PGresult *postgresResult(const QSqlQuery &query);

// Tells a PostgreSQL server to stop sending the rows of the statement running on db, so the
// driver need not read them over the wire; nothing on other engines.
void cancelPostgresStatement(const QSqlDatabase &db);

} // namespace native_handle
