#pragma once
// One named savepoint set and ended again and again on a connection (a savepoint per row of
// a bulk write). The dialect runs the statements: on SQLite prepared once on the engine's
// own handle; PostgreSQL cannot prepare them, so they go as plain statements there.

#include "platform/data/Dialect.h"

#include <QSqlDatabase>
#include <QString>
#include <memory>

class RepeatedSavepoint {
public:
    RepeatedSavepoint(const QSqlDatabase &db, const QString &name);
    ~RepeatedSavepoint();
    RepeatedSavepoint(const RepeatedSavepoint &) = delete;
    RepeatedSavepoint &operator=(const RepeatedSavepoint &) = delete;

    bool set();
    bool release();
    // Releases the savepoint and sets it again: one statement text on a server.
    bool releaseAndSet();
    // Back to the savepoint, which stays set.
    bool rollback();
    QString lastError() const { return m_error; }

private:
    bool run(SavepointStatements::Op op);

    std::unique_ptr<SavepointStatements> m_statements;
    QString m_error;
};
