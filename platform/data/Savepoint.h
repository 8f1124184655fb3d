#pragma once
// One named savepoint set and ended again and again on a connection (a savepoint per row of
// a bulk write). On SQLite the three statements are prepared once on the engine's own
// handle; PostgreSQL cannot prepare them, so they go as plain statements there.

#include <QSqlDatabase>
#include <QString>

struct sqlite3_stmt;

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
    bool run(int which);

    QSqlDatabase m_db;
    QString m_sql[4];
    sqlite3_stmt *m_stmt[3] = {nullptr, nullptr, nullptr};
    bool m_sqlite = false;
    QString m_error;
};
