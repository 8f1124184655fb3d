/*
 * Asks the engine's own catalogue which single-column foreign keys refer to a table. Each engine
 * has its own query, but both take the parent's name as their one bound value and return the same
 * four columns in the same order, so binding, error handling and reading are shared.
 */
#include "platform/data/ForeignKeys.h"

#include "platform/data/Dialect.h"

#include <QSqlQuery>

bool foreignKeysTo(QSqlDatabase &db, const QString &parentTable, QList<CatalogForeignKey> *keys, QSqlError *error)
{
    // Emptied before anything can fail, so a caller never sees the keys of an earlier call.
    keys->clear();
    QSqlQuery q(db);
    // On SQLite a key that names no parent column has a NULL there, which coalesce turns into an
    // empty parentColumn.
    if (Dialect::of(db).isSQLite()) {
        // A key of several columns has a row per column under one id: those are left out.
        q.prepare(QStringLiteral(
            "SELECT m.name, k.\"from\", k.\"table\", coalesce(k.\"to\", '') FROM sqlite_master m"
            " JOIN pragma_foreign_key_list(m.name) k"
            " WHERE m.type = 'table' AND lower(k.\"table\") = lower(?)"
            " AND NOT EXISTS (SELECT 1 FROM pragma_foreign_key_list(m.name) o WHERE o.id = k.id AND o.seq > 0)"
            " ORDER BY m.name, k.\"from\""));
    } else {
        // PostgreSQL arrays count from 1, so conkey[1] is the key's only column once cardinality
        // has limited it to one.
        q.prepare(
            QStringLiteral("SELECT c.relname, a.attname, p.relname, pa.attname FROM pg_constraint k"
                           " JOIN pg_class c ON c.oid = k.conrelid JOIN pg_class p ON p.oid = k.confrelid"
                           " JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = k.conkey[1]"
                           " JOIN pg_attribute pa ON pa.attrelid = k.confrelid AND pa.attnum = k.confkey[1]"
                           " WHERE k.contype = 'f' AND cardinality(k.conkey) = 1"
                           " AND p.relnamespace = (SELECT n.oid FROM pg_namespace n WHERE n.nspname = current_schema())"
                           " AND c.relnamespace = p.relnamespace AND lower(p.relname) = lower(?)"
                           " ORDER BY c.relname, a.attname"));
    }
    q.addBindValue(parentTable);
    if (!q.exec()) {
        if (error)
            *error = q.lastError();
        return false;
    }
    while (q.next())
        *keys << CatalogForeignKey{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                   q.value(3).toString()};
    return true;
}
