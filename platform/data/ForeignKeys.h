#pragma once
// The foreign keys the engine's catalogue holds, as one question for both engines.

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// A foreign key of a table: table(column) refers to parentTable(parentColumn). Names as the
// catalogue spells them (lower case on PostgreSQL).
struct CatalogForeignKey {
    QString table;
    QString column;
    QString parentTable;
    QString parentColumn;
};

// The single-column foreign keys of the database's tables that refer to parentTable (name
// without regard to case), by table and column: pragma_foreign_key_list on SQLite, pg_constraint
// of the current schema on PostgreSQL. Fails (false, error) only when the catalogue cannot be
// read.
bool foreignKeysTo(QSqlDatabase &db, const QString &parentTable, QList<CatalogForeignKey> *keys,
                   QSqlError *error = nullptr);
