#pragma once
// Rows appended to one table the engine's fastest way: on PostgreSQL they are copied straight
// into it (COPY ... FROM STDIN), in the order added.
// Other engines do not offer it: their callers keep their prepared inserts.
//
//   if (BulkInsert::available(db)) {
//       BulkInsert bulk(db, "Tabla", {"Nev", "Osszeg"});
//       bulk.add({nev, osszeg});
//       QSqlError error;
//       bulk.run(&error);    // all rows or none
//   }

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantList>

class BulkInsert {
public:
    static bool available(const QSqlDatabase &db);

    // columns are the program's own names, not outside input.
    BulkInsert(QSqlDatabase db, QString table, QStringList columns);

    // Values in the order of the columns, as they would be bound.
    void add(const QVariantList &values);
    qsizetype size() const { return m_rows; }

    // Inserts the rows added, then forgets them. False with the server's error when it refuses
    // one: nothing is inserted, and an open transaction must roll back (to a savepoint set
    // before) before it goes on.
    bool run(QSqlError *error = nullptr);

private:
    QSqlDatabase m_db;
    QString m_table;
    QStringList m_columns;
    QByteArray m_data;
    qsizetype m_rows = 0;
};
