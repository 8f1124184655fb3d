/*
 * Runs one SQL statement with positional binds and turns a failed prepare or execution into a
 * DatasetError carrying the driver's text and the dialect's error code.
 */
#include "common/administration/AdminSql.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

#include <QSqlError>

QSqlQuery runStatement(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    suspendPendingReads(db.connectionName());
    QSqlQuery q(db);
    // Has to be set before exec; callers can then only step forwards through the result.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DatasetError(q.lastError().text(), Dialect::of(db).errorCode(q.lastError()));
    for (const QVariant &b : binds)
        q.addBindValue(b);
    if (!q.exec())
        throw DatasetError(q.lastError().text(), Dialect::of(db).errorCode(q.lastError()));
    return q;
}
