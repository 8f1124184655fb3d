/*
 * Creates a connection's temporary tables when they are missing and empties them for each new use.
 */
#include "platform/data/WorkTable.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

void workTableReady(const QSqlDatabase &db, const QString &table, const QString &columnsDdl)
{
    const Dialect &d = Dialect::of(db);
    if (!runScalar(db, d.tempTableExists(), {table}).isValid())
        runUnprepared(db, d.createTempTable(table, columnsDdl));
    // Runs for a table found as well as a new one; a found table keeps its columns, and columnsDdl
    // is not looked at.
    runStatement(db, QStringLiteral("DELETE FROM %1").arg(table));
}

void workTableDrop(const QSqlDatabase &db, const QString &table)
{
    if (!db.isOpen())
        return;
    try {
        runUnprepared(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
    } catch (const DatasetError &) {
        // The table goes with the connection.
    }
}
