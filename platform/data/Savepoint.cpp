/*
 * Passes the operations of one named savepoint to a statements object that the connection's
 * dialect supplies once, in the constructor; each goes through run, which lends m_error for the
 * error text that lastError returns.
 */
#include "platform/data/Savepoint.h"

RepeatedSavepoint::RepeatedSavepoint(const QSqlDatabase &db, const QString &name)
    : m_statements(Dialect::of(db).savepointStatements(db, name))
{
}

RepeatedSavepoint::~RepeatedSavepoint() = default;

bool RepeatedSavepoint::set()
{
    return run(SavepointStatements::Set);
}

bool RepeatedSavepoint::release()
{
    return run(SavepointStatements::Release);
}

bool RepeatedSavepoint::releaseAndSet()
{
    return run(SavepointStatements::ReleaseAndSet);
}

bool RepeatedSavepoint::rollback()
{
    return run(SavepointStatements::Rollback);
}

bool RepeatedSavepoint::run(SavepointStatements::Op op)
{
    return m_statements->run(op, &m_error);
}
