#include "platform/data/BulkInsert.h"
#include "platform/data/PostgresDriver.h"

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
    postgres_driver::appendCopyRow(m_data, values);
    ++m_rows;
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
    // COPY takes the rows one after the other, in the order added, each through the table's
    // defaults, constraints and triggers; a value the table refuses stops the whole copy.
    QSqlError failure;
    const bool ok = postgres_driver::copyIn(
        m_db, QStringLiteral("COPY %1 (%2) FROM STDIN").arg(m_table, m_columns.join(QStringLiteral(", "))), m_data,
        &failure);
    m_data.clear();
    m_rows = 0;
    return ok || fail(failure);
}
