#pragma once
// ListTables: the SQL the list frames run themselves, on one connection: the temporary table
// a frame lists and edits, and the stored rows of one master key that a grid frame writes back
// as a whole. Values reach the engine only as bound parameters; names are the frame's own.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Field;

class ListTables {
public:
    explicit ListTables(const QString &connectionName);

    // Creates the connection-private temporary table name with a column for each data field
    // (an identity field becomes the table's key). Returns the key columns; throws
    // DatasetError (with the engine's code) when the engine refuses.
    QStringList createTempTable(const QString &name, const QList<Field *> &fields) const;
    // Drops the table when it exists.
    void dropTable(const QString &name) const;

    // What a replace of key rows ended with: the engine's text of the failure (empty on
    // success) and the last insert statement it ran.
    struct Result {
        QString error;
        QString lastInsert;
        bool ok() const { return error.isEmpty(); }
    };
    // Deletes table's rows whose keyColumn holds key and inserts rows (one value per column,
    // in columns' order), several rows per statement. Inside a transaction of the caller the
    // statements join it and the caller rolls back on a failure; otherwise they run in one
    // transaction of their own, rolled back on a failure.
    Result replaceKeyRows(const QString &table, const QString &keyColumn, const QVariant &key,
                          const QStringList &columns, const QList<QVariantList> &rows) const;

    // Rows per INSERT statement: the statement binds every value, and SQLite takes at most
    // 999 bound values in one statement on its oldest builds.
    static int rowsPerInsert(int columns);

private:
    QString m_connectionName;
};
