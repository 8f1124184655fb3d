#pragma once
// The longest time a statement started on a connection from now on may run before the engine
// stops it; the engine's error then reads as DbError::Timeout. PostgreSQL: the session's
// statement_timeout; SQLite: a progress handler that interrupts the statement past its deadline.
// 0 switches the limit off again. False when the connection is closed.

#include <QSqlDatabase>

bool setStatementTimeout(QSqlDatabase &db, int milliseconds);

// Sets the limit for the scope and switches it off at its end.
class StatementTimeoutScope {
public:
    StatementTimeoutScope(QSqlDatabase db, int milliseconds)
        : m_db(db)
    {
        setStatementTimeout(m_db, milliseconds);
    }
    ~StatementTimeoutScope() { setStatementTimeout(m_db, 0); }
    StatementTimeoutScope(const StatementTimeoutScope &) = delete;
    StatementTimeoutScope &operator=(const StatementTimeoutScope &) = delete;

private:
    QSqlDatabase m_db;
};
