#pragma once
// A read transaction held for a group of reads that must see one state of the data, ended on the
// way out. Inside a transaction of the caller (a save) the reads join it instead.

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

#include <QSqlDatabase>
#include <QSqlError>

class ReadTransaction {
public:
    // Raises DatasetError when the transaction cannot begin.
    explicit ReadTransaction(QSqlDatabase db)
        : m_db(db),
          m_d(Dialect::of(m_db))
    {
        if (m_d.inTransaction(m_db))
            return;
        suspendPendingReads(m_db.connectionName());
        QSqlError error;
        if (!m_d.beginReadOnlyTransaction(m_db, &error))
            throw DatasetError(error.text(), 0);
        m_open = true;
    }
    ~ReadTransaction()
    {
        if (m_open)
            m_d.endReadOnlyTransaction(m_db);
    }
    ReadTransaction(const ReadTransaction &) = delete;
    ReadTransaction &operator=(const ReadTransaction &) = delete;

private:
    QSqlDatabase m_db;
    const Dialect &m_d;
    bool m_open = false;
};
