#pragma once
// Statements of a batch of SQL text. Qt's drivers run one statement per call (SQLite silently
// only the first), so a batch is split here and its statements run one by one.
//
// A statement ends at a ";" outside quoted texts ('...' with '' inside), quoted names
// ("..." with "" inside) and comments (-- to the line's end, /* ... */); comments are left out
// of the statements. By the dialect's engine, $tag$ ... $tag$ is a quoted text (PostgreSQL's
// function bodies) and CREATE TRIGGER runs to the END that closes its BEGIN (SQLite). A
// statement that begins with the word EXEC or EXECUTE (a routine call) also ends at its line's
// end. Empty statements are dropped.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

class Dialect;

QStringList splitStatements(const QString &batch, const Dialect &dialect);

// The first word of a statement, in upper case ("INSERT", "EXEC"); empty when there is none.
QString statementKeyword(const QString &statement);

// Runs one statement of a script as it is, without preparing it (a script binds no values, and
// PostgreSQL prepares no DDL), once the connection's pending reads are put aside; a CREATE,
// ALTER or DROP makes the catalogue be read again. Raises DatasetError (the engine's message,
// the dialect's error number) when it fails.
QSqlQuery runScriptStatement(const QSqlDatabase &db, const QString &statement);

// The rows a statement that ran on query changed: the driver's count for INSERT, UPDATE,
// DELETE and REPLACE (and a WITH that returned no rows), -1 for every other statement (the
// SQLite driver would report the previous statement's count after a CREATE or a SELECT).
int changedRows(const QSqlQuery &query, const QString &statement);
// Runs one statement of a script (runScriptStatement) and gives the rows it changed
// (changedRows).
int runScriptStatementRows(const QSqlDatabase &db, const QString &statement);
