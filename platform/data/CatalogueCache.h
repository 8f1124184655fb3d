#pragma once
// What the engine's catalogue told about the tables of a connection, kept until the schema
// changes (Dialect::forgetCatalogue) or the connection is prepared again. SQLite keeps its
// schema in memory and tells a statement's column origins itself: nothing is kept for it.
// Used by the dialects' engine files only.

#include "platform/data/Dialect.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace catalogue_cache {

struct Table {
    // Learnt for result columns, a column's key flag is not read (false).
    QString name;
    QHash<int, CatalogColumn> columns; // by the engine's column number
};

struct Connection {
    // PostgreSQL: tables by oid, and the tables a statement text reads (so a list opened
    // again is not described again).
    QHash<qint64, Table> tables;
    QHash<QString, QList<qint64>> statements;
};

// The cache of db's connection (by connection name, host, port and database).
Connection &of(const QSqlDatabase &db);
void forget(const QSqlDatabase &db);
// Counts catalogue reads per connection; forget() leaves the count.
void countRead(const QSqlDatabase &db);
int reads(const QSqlDatabase &db);

} // namespace catalogue_cache
