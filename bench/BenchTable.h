#pragma once
// The big tables the benchmarks read: built once per database and kept between runs.

#include "platform/data/ConnectionString.h"
#include "platform/data/Dialect.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <functional>

// Opens the connection once; unless table already holds rows rows, builds it anew in one
// transaction from the statements build gives (create, fill, indexes), then ANALYZE.
inline bool prepareBenchTable(const QString &connection, const QString &connectionString, const QString &table, int rows,
                              const std::function<QStringList(const Dialect &)> &build, QString *error)
{
    if (QSqlDatabase::contains(connection) && QSqlDatabase::database(connection, false).isOpen())
        return true;
    if (!ConnectionString::parse(connectionString).open(connection, error))
        return false;
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) && q.next() && q.value(0).toInt() == rows)
        return true;
    q.exec(QStringLiteral("DROP TABLE IF EXISTS ") + table);
    db.transaction();
    for (const QString &sql : build(Dialect::of(db)))
        if (!q.exec(sql)) {
            *error = q.lastError().text();
            db.rollback();
            return false;
        }
    db.commit();
    q.exec(QStringLiteral("ANALYZE ") + table);
    return true;
}
