#pragma once
// What the engine's catalogue told about the tables of a database, kept until the schema
// changes (Dialect::forgetCatalogue, a schema step, DDL noted by Dialect::noteStatement).
// PostgreSQL: what is learnt of permanent tables is shared by every connection of the
// process to the same database (the engine tells which database a connection reached when
// it is prepared), so a new connection does not read the catalogue again; temporary tables,
// private to a connection, and the statements that read them are kept per connection.
// SQLite keeps its schema in memory and tells a statement's column origins itself: nothing is
// kept for it. Used by the dialects' engine files only; safe to use from several threads.

#include "platform/data/Dialect.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace catalogue_cache {

// The database db's connection reached (its server, name and the database's own identity);
// until it is told, the connection keeps what it learns to itself.
void setDatabase(const QSqlDatabase &db, const QString &identity);

// The tables a statement text reads, when known.
bool statementTables(const QSqlDatabase &db, const QString &sql, QList<qint64> *tables);
void rememberStatement(const QSqlDatabase &db, const QString &sql, const QList<qint64> &tables);

// Whether a table (and one of its columns, by the engine's column number) is known.
bool hasTable(const QSqlDatabase &db, qint64 table);
bool hasColumn(const QSqlDatabase &db, qint64 table, int column);
// The table's name and the column, when known.
bool column(const QSqlDatabase &db, qint64 table, int columnNumber, QString *tableName, CatalogColumn *column);

// What a catalogue read told: a column of a table (a temporary table is kept for the
// connection only).
void putColumn(const QSqlDatabase &db, qint64 table, const QString &tableName, bool temporary, int columnNumber,
               const CatalogColumn &column);
// Forgets tables before they are read again; noteEmpty marks a table the catalogue did not
// know (dropped meanwhile) as known with no columns.
void dropTables(const QSqlDatabase &db, const QList<qint64> &tables);
void noteEmpty(const QSqlDatabase &db, qint64 table);

// Forgets everything known of db's database (and its connection); forgetConnection only
// what is private to the connection.
void forget(const QSqlDatabase &db);
void forgetConnection(const QSqlDatabase &db);
// Counts catalogue reads per connection; forget() leaves the count.
void countRead(const QSqlDatabase &db);
int reads(const QSqlDatabase &db);

} // namespace catalogue_cache
