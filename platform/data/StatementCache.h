#pragma once
// Statements prepared once per connection and run again with new values: what runRows and
// runScalar run goes through it, where the dialect keeps prepared statements (PostgreSQL
// through the driver, SQLite on the engine's handle behind the driver's statement). Kept per connection (and per opening of it) and thread, by
// statement text and the types of the values bound, at most kStatementCacheSize of them; the
// one used longest ago goes first (PostgreSQL deallocates it on the server). Forgotten when
// the connection is opened again, when the schema changes (Dialect::forgetCatalogue, DDL
// noted by Dialect::noteStatement), and one the engine can no longer run as prepared (the
// columns under it changed, the server lost it) is prepared again once, outside a
// transaction; inside one the error stands, as the failed statement ended the transaction.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QList>
#include <QVariantList>
#include <functional>
#include <memory>

namespace statement_cache {

constexpr int kStatementCacheSize = 64;

// Runs sql with binds (by position) on db, forward only, once the connection's pending reads
// are put aside, and hands the running statement to read, which must not keep it; the
// statement is ended afterwards. A statement that is in use already (read runs it again)
// runs as a statement of its own. Raises DatasetError as runStatement does.
void run(const QSqlDatabase &db, const QString &sql, const QVariantList &binds,
         const std::function<void(QSqlQuery &)> &read);

// The rows of sql with binds (at most maxRows, all when negative), each row the values the
// driver makes of its columns, through run; on SQLite the kept statement runs on the engine's
// own handle (SqliteDialect::runKept). Raises DatasetError as run does.
QList<QVariantList> rows(const QSqlDatabase &db, const QString &sql, const QVariantList &binds, int maxRows = -1);

// The prepared statements datasets read on SQLite: handed to one reader at a time and given
// back when it is done, so a detail opened again for every row of its master is not parsed
// again each time. takeReader gives a free one of sql, null when there is none (the caller
// prepares it), and sets *schema to the schema's version it runs with; keepReader ends the
// one given (its rows unread are dropped) and keeps it for the next reader of the same text
// on SQLite while the schema's version is still schema, at most kStatementCacheSize of them,
// the one given back longest ago going first. Forgotten as the other kept statements are.
std::unique_ptr<QSqlQuery> takeReader(const QSqlDatabase &db, const QString &sql, qint64 *schema);
void keepReader(const QSqlDatabase &db, const QString &sql, std::unique_ptr<QSqlQuery> query, qint64 schema);
// The readers' statements kept free for db's connection (tests).
int readersKept(const QSqlDatabase &db);

// Forgets (ends) the statements kept for db's connection.
void forget(const QSqlDatabase &db);
// The statements kept for db's connection (tests).
int size(const QSqlDatabase &db);

} // namespace statement_cache
