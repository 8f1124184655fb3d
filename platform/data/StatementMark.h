#pragma once
// A mark of a connection's traffic, for work that may reuse what it read or locked in the same
// transaction as long as nothing else ran on the connection since.

#include <QtGlobal>

class QSqlDatabase;

// Changes whenever the connection runs a statement (a transaction's begin, commit and rollback
// and savepoint statements included), never comes back and is never another connection's.
// 0 where the engine does not tell (SQLite): nothing may then be assumed.
quint64 statementMark(const QSqlDatabase &db);
