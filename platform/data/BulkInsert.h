#pragma once
// Rows appended to one table the engine's fastest way: on PostgreSQL they are copied straight
// into it (COPY ... FROM STDIN), in the order added, sent in blocks while the caller makes the
// next ones. Other engines do not offer it: their callers keep their prepared inserts.
//
//   if (BulkInsert::available(db)) {
//       BulkInsert bulk(db, "Tabla", {"Nev", "Osszeg"});
//       bulk.add({nev, osszeg});
//       QSqlError error;
//       bulk.run(&error);    // all rows, or roll back to a savepoint set before the first add
//   }

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace postgres_driver {
class CopyStream;
}

class BulkInsert {
public:
    static bool available(const QSqlDatabase &db);

    // columns are the program's own names, not outside input.
    BulkInsert(QSqlDatabase db, QString table, QStringList columns);
    // Rows not run are abandoned.
    ~BulkInsert();

    // Values in the order of the columns, as they would be bound.
    void add(const QVariantList &values);
    qsizetype size() const { return m_rows; }

    // Inserts the rows added that are not in yet, then forgets them. False with the server's
    // error when it refuses one: the rows may be in part, and an open transaction must roll back
    // to a savepoint set before the first add before it goes on.
    bool run(QSqlError *error = nullptr);

private:
    QSqlDatabase m_db;
    std::unique_ptr<postgres_driver::CopyStream> m_copy;
    qsizetype m_rows = 0;
};
