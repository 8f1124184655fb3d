#include "platform/data/BulkInsert.h"
#include "platform/data/Dialect.h"
#include "platform/data/PostgresDriver.h"

#include <QSqlQuery>
#include <utility>

bool BulkInsert::available(const QSqlDatabase &db)
{
    return db.isOpen() && db.driverName() == postgres_driver::name();
}

BulkInsert::BulkInsert(QSqlDatabase db, QString table, QStringList columns)
    : m_db(std::move(db)),
      m_table(std::move(table)),
      m_columns(std::move(columns))
{
}

void BulkInsert::add(const QVariantList &values)
{
    // The row's number first: the work table is read back in that order.
    postgres_driver::appendCopyRow(m_data, QVariantList{++m_rows} + values);
}

bool BulkInsert::run(QSqlError *error)
{
    const auto fail = [error](const QSqlError &e) {
        if (error)
            *error = e;
        return false;
    };
    if (!available(m_db))
        return fail(QSqlError(QStringLiteral("Unable to copy"), QStringLiteral("not a PostgreSQL connection"),
                              QSqlError::ConnectionError));
    const QString work = Dialect::of(m_db).tempTableName(QStringLiteral("#kv_bulk"), Dialect::newTempNumber());
    const QString columns = m_columns.join(QStringLiteral(", "));
    QSqlQuery q(m_db);
    // The work table takes the target's column types: a value they refuse stops the copy.
    bool ok = q.exec(QStringLiteral("CREATE TEMPORARY TABLE %1 AS SELECT CAST(0 AS BIGINT) AS kv_sor, %2 FROM %3 "
                                    "WITH NO DATA")
                         .arg(work, columns, m_table));
    QSqlError failure = q.lastError();
    if (ok) {
        ok = postgres_driver::copyIn(m_db, QStringLiteral("COPY %1 (kv_sor, %2) FROM STDIN").arg(work, columns), m_data,
                                     &failure);
        if (ok) {
            ok = q.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY kv_sor").arg(m_table, columns, work));
            if (!ok)
                failure = q.lastError();
        }
        if (ok) {
            ok = q.exec(QStringLiteral("DROP TABLE %1").arg(work));
            if (!ok)
                failure = q.lastError();
        }
    }
    m_data.clear();
    m_rows = 0;
    return ok || fail(failure);
}
