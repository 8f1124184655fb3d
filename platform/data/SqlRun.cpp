/*
 * Runs SQL on a connection and hands back a live query, a single value or whole lists, and groups
 * such work in a transaction. runStatement and runUnprepared put pending reads aside, execute,
 * raise DatasetError on failure and then report the written table. runScalar and runRows go
 * through the statement cache, while the two list builders step through runStatement's query.
 */
#include "platform/data/SqlRun.h"

#include "platform/data/SqlRows.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/StatementCache.h"
#include "platform/data/TableWrites.h"

#include <QSqlError>
#include <QSqlRecord>

QSqlQuery runStatement(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    suspendPendingReads(db.connectionName());
    QSqlQuery q(db);
    // Forward only: callers can step through the result once with next() and cannot go back. It
    // has to be set before the query is executed.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DatasetError(q.lastError().text(), Dialect::of(db).errorCode(q.lastError()));
    for (const QVariant &b : binds)
        q.addBindValue(b);
    if (!q.exec())
        throw DatasetError(q.lastError().text(), Dialect::of(db).errorCode(q.lastError()));
    // A service's write is one the open lists of other windows have to see.
    noteTableWritten(writtenTable(sql));
    return q;
}

QVariant runScalar(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    // With no row, value(0) gives an empty list and then an invalid QVariant, so a missing row and
    // a NULL look much alike to the caller.
    return statement_cache::rows(db, sql, binds, 1).value(0).value(0);
}

QList<QVariantList> runRows(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    return statement_cache::rows(db, sql, binds);
}

QList<int> runIntColumn(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    QList<int> out;
    QSqlQuery q = runStatement(db, sql, binds);
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

QList<QPair<qint64, QString>> runKeyTexts(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    QList<QPair<qint64, QString>> out;
    QSqlQuery q = runStatement(db, sql, binds);
    // A NULL key becomes 0 and a NULL text an empty string.
    while (q.next())
        out << qMakePair(q.value(0).toLongLong(), q.value(1).toString());
    return out;
}

QSqlQuery runUnprepared(const QSqlDatabase &db, const QString &sql)
{
    suspendPendingReads(db.connectionName());
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw DatasetError(q.lastError().text(), Dialect::of(db).errorCode(q.lastError()));
    // runStatement makes no such call, so statements that change the schema belong here.
    Dialect::noteStatement(db, sql);
    noteTableWritten(writtenTable(sql));
    return q;
}

void runInTransaction(const QSqlDatabase &connection, const std::function<void()> &work)
{
    // commit and rollback need a non-const object; the copy refers to the same connection.
    QSqlDatabase db = connection;
    const Dialect &d = Dialect::of(db);
    // A list still reading keeps PostgreSQL's connection busy, which hides whether a
    // transaction is open: it is put aside first.
    suspendPendingReads(db.connectionName());
    // Within a caller's transaction the work just joins it: nothing is committed or rolled back
    // here, and an exception travels on to the caller that began it.
    const bool own = !d.inTransaction(db);
    if (own) {
        QSqlError error;
        if (!d.beginTransaction(db, false, &error))
            throw DatasetError(error.text(), d.errorCode(error));
    }
    try {
        work();
        if (own) {
            // The work may have left reads of its own open, so they are put aside again before the
            // commit.
            suspendPendingReads(db.connectionName());
            if (!db.commit())
                throw DatasetError(db.lastError().text(), d.errorCode(db.lastError()));
        }
    } catch (...) {
        // A failed commit arrives here too, so it is rolled back before its error is passed on.
        if (own)
            db.rollback();
        throw;
    }
}
