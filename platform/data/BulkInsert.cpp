#include "platform/data/BulkInsert.h"
#include "platform/data/PostgresDriver.h"

#include <utility>

bool BulkInsert::available(const QSqlDatabase &db)
{
    return db.isOpen() && db.driverName() == postgres_driver::name();
}

BulkInsert::BulkInsert(QSqlDatabase db, QString table, QStringList columns)
    : m_db(std::move(db)),
      // COPY takes the rows one after the other, in the order added, each through the table's
      // defaults, constraints and triggers; a value the table refuses stops the whole copy.
      m_copy(std::make_unique<postgres_driver::CopyStream>(
          m_db, QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, columns.join(QStringLiteral(", ")))))
{
}

BulkInsert::~BulkInsert() = default;

void BulkInsert::add(const QVariantList &values)
{
    m_copy->add(values);
    ++m_rows;
}

bool BulkInsert::run(QSqlError *error)
{
    m_rows = 0;
    if (!available(m_db)) {
        m_copy->abandon();
        if (error)
            *error = QSqlError(QStringLiteral("Unable to copy"), QStringLiteral("not a PostgreSQL connection"),
                               QSqlError::ConnectionError);
        return false;
    }
    return m_copy->finish(error);
}
