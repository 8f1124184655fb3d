#pragma once
// One named savepoint set and ended again and again on a connection (a savepoint per row of
// a bulk write). On SQLite the three statements are prepared once on the engine's own
// handle; PostgreSQL cannot prepare them, so they go as plain statements there.

#include <QSqlDatabase>
#include <QString>

struct sqlite3_stmt;

class RepeatedSavepoint
{
public:
    RepeatedSavepoint(const QSqlDatabase &db, const QString &name);
    ~RepeatedSavepoint();
    RepeatedSavepoint(const RepeatedSavepoint &) = delete;
    RepeatedSavepoint &operator=(const RepeatedSavepoint &) = delete;

    bool set();
    bool release();
    // Back to the savepoint, then released.
    bool rollback();
    QString lastError() const { return m_error; }

private:
    bool run(int which);

    QSqlDatabase m_db;
    QString m_sql[3];
    sqlite3_stmt *m_stmt[3] = {nullptr, nullptr, nullptr};
    bool m_sqlite = false;
    QString m_error;
};
