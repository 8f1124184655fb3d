#include "platform/data/SqlRun.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

#include <QSqlError>

QSqlQuery runStatement(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    suspendPendingReads(db.connectionName());
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DatasetError(q.lastError().text(), Dialect::of(db).errorCode(q.lastError()));
    for (const QVariant &b : binds)
        q.addBindValue(b);
    if (!q.exec())
        throw DatasetError(q.lastError().text(), Dialect::of(db).errorCode(q.lastError()));
    return q;
}

QVariant runScalar(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    QSqlQuery q = runStatement(db, sql, binds);
    return q.next() ? q.value(0) : QVariant();
}

void runInTransaction(const QSqlDatabase &connection, const std::function<void()> &work)
{
    QSqlDatabase db = connection;
    const Dialect &d = Dialect::of(db);
    const bool own = !d.inTransaction(db);
    if (own) {
        suspendPendingReads(db.connectionName());
        QSqlError error;
        if (!d.beginTransaction(db, false, &error))
            throw DatasetError(error.text(), d.errorCode(error));
    }
    try {
        work();
        if (own) {
            suspendPendingReads(db.connectionName());
            if (!db.commit())
                throw DatasetError(db.lastError().text(), d.errorCode(db.lastError()));
        }
    } catch (...) {
        if (own)
            db.rollback();
        throw;
    }
}
