#include "platform/data/Savepoint.h"
#include "platform/data/NativeHandle.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

RepeatedSavepoint::RepeatedSavepoint(const QSqlDatabase &db, const QString &name)
    : m_db(db)
{
    m_sql[0] = QStringLiteral("SAVEPOINT ") + name;
    m_sql[1] = QStringLiteral("RELEASE SAVEPOINT ") + name;
    m_sql[2] = QStringLiteral("ROLLBACK TO SAVEPOINT ") + name;
    m_sql[3] = m_sql[1] + QStringLiteral("; ") + m_sql[0];
    if (sqlite3 *h = native_handle::sqlite(db)) {
        m_sqlite = true;
        for (int i = 0; i < 3; ++i)
            if (sqlite3_prepare_v2(h, m_sql[i].toUtf8().constData(), -1, &m_stmt[i], nullptr) != SQLITE_OK) {
                m_error = QString::fromUtf8(sqlite3_errmsg(h));
                m_stmt[i] = nullptr;
            }
    }
}

RepeatedSavepoint::~RepeatedSavepoint()
{
    for (sqlite3_stmt *s : m_stmt)
        sqlite3_finalize(s);
}

bool RepeatedSavepoint::set()
{
    return run(0);
}

bool RepeatedSavepoint::release()
{
    return run(1);
}

bool RepeatedSavepoint::releaseAndSet()
{
    return m_sqlite ? run(1) && run(0) : run(3);
}

bool RepeatedSavepoint::rollback()
{
    return run(2);
}

bool RepeatedSavepoint::run(int which)
{
    if (m_sqlite) {
        sqlite3_stmt *s = m_stmt[which];
        if (!s)
            return false; // the error of the failed preparation stays
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc == SQLITE_DONE)
            return true;
        m_error = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(s)));
        return false;
    }
    QSqlQuery q(m_db);
    if (q.exec(m_sql[which]))
        return true;
    m_error = q.lastError().text();
    return false;
}
