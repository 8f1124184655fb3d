/*
 * Runs the list frames' own table statements straight on a named Qt connection, with Dialect
 * supplying the engine's wording. Each database operation looks the connection up by name without
 * opening it, and suspends the pending reads on it before executing anything. Creating a table
 * throws on failure, dropping one reports nothing, and replacing rows returns the error text in
 * its Result.
 */
#include "common/model/lists/ListTables.h"
#include "common/model/base/DatabaseErrorText.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <vector>

ListTables::ListTables(const QString &connectionName)
    : m_connectionName(connectionName)
{
}

QStringList ListTables::createTempTable(const QString &name, const QList<Field *> &fields) const
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.isOpen())
        throw DatasetError(QStringLiteral("Nincs kapcsolat az adatbázissal."));
    const Dialect &d = Dialect::of(db);
    QStringList columns;
    QStringList keys;
    for (const Field *f : fields) {
        if (!f->isDataField())
            continue;
        QString column = f->fieldName();
        // The dialect's key clause stands in for the column type here, so columnType is not asked.
        // A field of unknown kind that is no identity is declared by its name alone.
        if (f->isAutoIncrement()) {
            column += QLatin1Char(' ') + d.autoIncrementKey();
            keys << f->fieldName();
        } else if (f->kind() != FieldKind::Unknown) {
            column += QLatin1Char(' ') + d.columnType(f->kind(), f->size());
        }
        columns << column;
    }
    suspendPendingReads(m_connectionName);
    QSqlQuery q(db);
    if (!q.exec(d.createTempTable(name, columns.join(QStringLiteral(", ")))))
        throw DatabaseError(d, q.lastError());
    return keys;
}

void ListTables::dropTable(const QString &name) const
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (name.isEmpty() || !db.isOpen())
        return;
    suspendPendingReads(m_connectionName);
    QSqlQuery q(db);
    q.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(name));
}

int ListTables::rowsPerInsert(int columns)
{
    // With 25 columns this gives 39 rows, 975 values. The inner max prevents a division by zero;
    // the outer one keeps the result at 1 above 999 columns, so the loop that steps by it still
    // advances.
    return std::max(1, 999 / std::max(1, columns));
}

ListTables::Result ListTables::replaceKeyRows(const QString &table, const QString &keyColumn, const QVariant &key,
                                              const QStringList &columns, const QList<QVariantList> &rows) const
{
    Result result;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.isOpen()) {
        result.error = QStringLiteral("Nincs kapcsolat az adatbázissal.");
        return result;
    }
    const Dialect &d = Dialect::of(db);
    const QString deleteSql = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, keyColumn);
    const QString rowPlaceholders = QLatin1Char('(')
        + QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    const QString insertHead = QStringLiteral("INSERT INTO %1 (%2)\r\nVALUES ")
                                   .arg(table, columns.join(QLatin1Char(',')));
    // Set before anything runs, so a failed delete or an empty row list still returns the
    // statement's head.
    result.lastInsert = insertHead;

    suspendPendingReads(m_connectionName);
    // Statements are freed after the transaction ends (PostgreSQL refuses it in a failed one).
    std::vector<QSqlQuery> statements;
    // When the caller already has a transaction open, nothing is begun, committed or rolled back
    // here.
    const bool own = !d.inTransaction(db);
    if (own) {
        QSqlError error;
        if (!d.beginTransaction(db, false, &error))
            result.error = DatabaseErrorMessage(db, error);
    }
    if (result.ok()) {
        QSqlQuery q(db);
        q.prepare(deleteSql);
        q.addBindValue(key);
        if (!q.exec())
            result.error = DatabaseErrorMessage(db, q.lastError());
        statements.push_back(std::move(q));
    }
    const int count = int(rows.size());
    const int chunk = rowsPerInsert(int(columns.size()));
    // 100 rows of 25 columns go out as 39, 39 and 22. The first error ends the loop.
    for (int start = 0; start < count && result.ok(); start += chunk) {
        const int n = std::min(chunk, count - start);
        result.lastInsert = insertHead + QStringList(n, rowPlaceholders).join(QStringLiteral(",\r"));
        QSqlQuery q(db);
        q.prepare(result.lastInsert);
        // Values are bound row after row to match the placeholders, so each row must hold exactly
        // one value per column.
        for (int r = start; r < start + n; ++r)
            for (const QVariant &v : rows[r])
                q.addBindValue(v);
        if (!q.exec())
            result.error = DatabaseErrorMessage(db, q.lastError());
        statements.push_back(std::move(q));
    }
    // A failed commit sets the error too, which makes the next check roll back.
    if (result.ok() && own && !db.commit())
        result.error = DatabaseErrorMessage(db, db.lastError());
    if (!result.ok() && own)
        db.rollback();
    statements.clear();
    return result;
}
