/*
 * Picks the dialect for a connection and supplies the default SQL texts, value conversions and
 * transaction steps that the engine dialects build on. Most defaults suit both engines; where they
 * differ, a method asks kind() or isSQLite(), or an engine hook that does nothing here. Session
 * locks add a process-wide table under a mutex in front of the engine's own lock. Prefix searches
 * rest on three parts that must agree: the folded expression, its index and the range made with
 * prefixEnd. Statement rows and savepoints are handed out as small objects tied to a query or
 * connection.
 */
#include "platform/data/Dialect.h"

#include "platform/data/ConnectionString.h"
#include "platform/data/DatasetInternal.h"
#include "platform/data/DialectSupport.h"
#include "platform/data/PostgresDialect.h"
#include "platform/data/PostgresDriver.h"
#include "platform/data/SqliteDialect.h"
#include "platform/data/SqlParams.h"
#include "platform/data/SqlRows.h"
#include "platform/data/StatementCache.h"

#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>

namespace {

// Shared by the whole process and atomic, so threads get different numbers without a lock.
std::atomic<qint64> g_tempNumber{0};

QString joined(const QStringList &items, const QString &separator)
{
    return items.join(separator);
}

} // namespace

const Dialect &Dialect::sqlite()
{
    static const SqliteDialect instance;
    return instance;
}

const Dialect &Dialect::postgres()
{
    static const PostgresDialect instance;
    return instance;
}

const Dialect &Dialect::of(const QSqlDatabase &db)
{
    static const QString postgresDriver = postgres_driver::name();
    // Everything that is not the PostgreSQL driver counts as SQLite, an invalid connection
    // included.
    return db.driverName() == postgresDriver ? postgres() : sqlite();
}

const Dialect &Dialect::of(const QString &connectionName)
{
    // The false keeps the lookup from opening the connection just to learn its driver.
    return of(QSqlDatabase::database(connectionName, false));
}

qint64 Dialect::newTempNumber()
{
    // fetch_add gives the value before the addition, so the first number is 1.
    return g_tempNumber.fetch_add(1) + 1;
}

QString Dialect::limit(const QString &selectSql, int rows) const
{
    QString sql = selectSql.trimmed();
    // A LIMIT after a semicolon would stand outside the statement: "SELECT a FROM t;" with 10 rows
    // becomes "SELECT a FROM t LIMIT 10".
    while (sql.endsWith(QLatin1Char(';')))
        sql.chop(1);
    // Zero or a negative count means no limit, but the closing semicolons are gone all the same.
    if (rows <= 0)
        return sql;
    return sql + QStringLiteral(" LIMIT ") + QString::number(rows);
}

QString Dialect::isnull(const QString &expr, const QString &fallback) const
{
    return QStringLiteral("COALESCE(%1, %2)").arg(expr, fallback);
}

QString Dialect::concat(const QStringList &parts) const
{
    // No parts still give a valid expression, the empty text. Several are put in parentheses so
    // the result can stand inside a larger expression; one NULL part makes the whole NULL.
    if (parts.isEmpty())
        return QStringLiteral("''");
    if (parts.size() == 1)
        return parts.first();
    return QLatin1Char('(') + joined(parts, QStringLiteral(" || ")) + QLatin1Char(')');
}

QString Dialect::boolLiteral(bool value) const
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString Dialect::upsert(const QString &table, const QStringList &keyColumns, const QStringList &columns) const
{
    QStringList updates;
    for (const QString &c : columns) {
        // Key columns are matched without regard to case and left out of the update. With key ID
        // and columns id, NAME the ending is "DO UPDATE SET NAME = excluded.NAME", where excluded
        // is the row that could not be inserted.
        if (!keyColumns.contains(c, Qt::CaseInsensitive))
            updates << QStringLiteral("%1 = excluded.%1").arg(c);
    }
    // The engine accepts ON CONFLICT only if a unique index or constraint covers exactly the key
    // columns.
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) ")
                      .arg(table, joined(columns, QStringLiteral(", ")), bindMarks(columns.size()),
                           joined(keyColumns, QStringLiteral(", ")));
    // When every column is a key there is nothing to update, and an empty SET would be a syntax
    // error.
    if (updates.isEmpty())
        sql += QStringLiteral("DO NOTHING");
    else
        sql += QStringLiteral("DO UPDATE SET ") + joined(updates, QStringLiteral(", "));
    return sql;
}

QString Dialect::insertReturning(const QString &table, const QStringList &columns, const QString &keyColumn) const
{
    // An empty column list is not valid SQL, so a row of defaults needs its own form.
    if (columns.isEmpty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING %2").arg(table, keyColumn);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
        .arg(table, joined(columns, QStringLiteral(", ")), bindMarks(columns.size()), keyColumn);
}

QString Dialect::tempTableName(const QString &hashName, qint64 number) const
{
    QString base = hashName;
    while (base.startsWith(QLatin1Char('#')))
        base.remove(0, 1);
    // "#List" with 3 gives temp_List_3 and with -3 gives temp_List_n3: a minus sign would break an
    // unquoted name, and the n keeps the two apart.
    const QString n = number < 0 ? QStringLiteral("n") + QString::number(-number) : QString::number(number);
    return QStringLiteral("temp_%1_%2").arg(base, n);
}

QString Dialect::quote(const QString &text) const
{
    QString inner = text;
    // Doubling keeps an apostrophe inside the literal: it's becomes 'it''s'.
    inner.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

QString Dialect::quoteIdentifier(const QString &name) const
{
    QString inner = name;
    // The same doubling for names. A quoted name is case-sensitive on PostgreSQL, so it must be
    // spelled as the table has it.
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString Dialect::dateLiteral(const QDate &date) const
{
    // NULL stands without quotes, otherwise it would be a text.
    if (!date.isValid())
        return QStringLiteral("NULL");
    return quote(date.toString(QStringLiteral("yyyy-MM-dd")));
}

QString Dialect::forUpdate() const
{
    return {};
}

QVariant Dialect::dateToSql(const QDate &date) const
{
    // An invalid date becomes an empty variant, which is bound as NULL.
    return date.isValid() ? QVariant(date) : QVariant();
}

QDate Dialect::dateFromSql(const QVariant &value) const
{
    if (value.isNull())
        return {};
    // Engines without a date type return text, so text is parsed; a number or any other type gives
    // a null date.
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate();
    case QMetaType::QDateTime: return value.toDateTime().date();
    case QMetaType::QString:
    case QMetaType::QByteArray: return dialect_detail::parseDateText(value.toString()).value.date();
    default: return {};
    }
}

QVariant Dialect::dateTimeToSql(const QDateTime &value) const
{
    return value.isValid() ? QVariant(value) : QVariant();
}

QDateTime Dialect::dateTimeFromSql(const QVariant &value) const
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate: return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QDateTime: return value.toDateTime();
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QDateTime wall = dialect_detail::parseDateText(value.toString()).value;
        // Rebuilt from its date and time alone, so the clock reading is kept as local time and no
        // zone shifts it.
        return wall.isValid() ? QDateTime(wall.date(), wall.time()) : QDateTime();
    }
    default: return {};
    }
}

bool Dialect::beginTransaction(QSqlDatabase &db, bool lockForWrite, QSqlError *error) const
{
    // This default starts a plain transaction whatever the caller asks; taking the write lock
    // early is left to an engine's own version.
    Q_UNUSED(lockForWrite);
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("BEGIN")))
        return true;
    if (error)
        *error = q.lastError();
    return false;
}

bool Dialect::beginReadOnlyTransaction(QSqlDatabase &db, QSqlError *error) const
{
    QSqlQuery q(db);
    // SQLite has no read-only BEGIN, so the connection itself is made to refuse writes before the
    // transaction starts.
    const bool sqlite = isSQLite();
    if (sqlite && !q.exec(QStringLiteral("PRAGMA query_only = 1"))) {
        if (error)
            *error = q.lastError();
        return false;
    }
    if (q.exec(sqlite ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN TRANSACTION READ ONLY")))
        return true;
    if (error)
        *error = q.lastError();
    // The setting outlives a failed BEGIN and would leave the connection unable to write. The
    // error is saved first because the same query is used again.
    if (sqlite)
        q.exec(QStringLiteral("PRAGMA query_only = 0"));
    return false;
}

void Dialect::endReadOnlyTransaction(QSqlDatabase &db) const
{
    QSqlQuery q(db);
    // A rollback is enough, as nothing can have been written; the check avoids an error when the
    // transaction has already ended.
    if (inTransaction(db))
        q.exec(QStringLiteral("ROLLBACK"));
    // Done even without an open transaction, so the connection can always write again afterwards.
    if (isSQLite())
        q.exec(QStringLiteral("PRAGMA query_only = 0"));
}

bool Dialect::lockExclusive(QSqlDatabase &db, qint64 key, QString *error) const
{
    Q_UNUSED(db);
    Q_UNUSED(key);
    Q_UNUSED(error);
    // By default no lock is taken and success is reported.
    return true;
}

namespace {

// The session locks this process holds: database and key -> the holding connection's name.
QMutex g_sessionLocksMutex;
QHash<QString, QString> g_sessionLocks;

QString sessionLockName(const QSqlDatabase &db, qint64 key)
{
    // Driver, host, port and database are part of the name, so the same key in two databases gives
    // two locks. Filling all places in one call keeps a "%1" inside a database name from being
    // replaced.
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(db.driverName(), db.hostName(), QString::number(db.port()), db.databaseName(), QString::number(key));
}

} // namespace

bool Dialect::trySessionLock(QSqlDatabase &db, qint64 key, QString *error) const
{
    // Cleared first so the caller can tell the outcomes apart: false with an empty error from the
    // check below means the lock is held, not that something failed.
    if (error)
        error->clear();
    const QString name = sessionLockName(db, key);
    // Held through the engine call as well, so two threads cannot both find the name free and both
    // go on.
    QMutexLocker guard(&g_sessionLocksMutex);
    // A second request is refused even from the connection that holds the lock, so each lock is
    // released once.
    if (g_sessionLocks.contains(name))
        return false;
    bool taken = false;
    if (!tryEngineSessionLock(db, key, &taken, error) || !taken)
        return false;
    // Recorded only once the engine has granted it; the connection's name says who may release it.
    g_sessionLocks.insert(name, db.connectionName());
    return true;
}

void Dialect::releaseSessionLock(QSqlDatabase &db, qint64 key) const
{
    const QString name = sessionLockName(db, key);
    QMutexLocker guard(&g_sessionLocksMutex);
    const auto it = g_sessionLocks.constFind(name);
    // Releasing a lock that is not held, or that another connection holds, does nothing.
    if (it == g_sessionLocks.constEnd() || it.value() != db.connectionName())
        return;
    g_sessionLocks.erase(it);
    releaseEngineSessionLock(db, key);
}

bool Dialect::tryEngineSessionLock(QSqlDatabase &db, qint64 key, bool *taken, QString *error) const
{
    Q_UNUSED(db);
    Q_UNUSED(key);
    Q_UNUSED(error);
    *taken = true;
    // Without an engine lock the process's own table alone decides.
    return true;
}

void Dialect::releaseEngineSessionLock(QSqlDatabase &db, qint64 key) const
{
    Q_UNUSED(db);
    Q_UNUSED(key);
}

QString Dialect::likePrefixPattern(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        // The escape character itself is escaped too: the text 5%_a becomes 5\%\_a%, where only
        // the last % is a wildcard. The pattern works only with the ESCAPE clause
        // likeCIPrefixBound adds.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped + QLatin1Char('%');
}

QString Dialect::likeCIPrefixBound(const QString &expr, const QString &patternExpr) const
{
    // The casts give PostgreSQL a definite type for a bound mark and let non-text columns be
    // folded.
    if (kind() == Kind::PostgreSQL)
        return QStringLiteral("kv_fold(CAST(%1 AS text)) LIKE kv_fold(CAST(%2 AS text)) ESCAPE '\\'")
            .arg(expr, patternExpr);
    return QStringLiteral("kv_fold(%1) LIKE kv_fold(%2) ESCAPE '\\'").arg(expr, patternExpr);
}

QString Dialect::foldedPrefixRange(const QString &foldedExpr, const QString &lowExpr, const QString &highExpr) const
{
    // Code point order: "C" on PostgreSQL (the index's own), BINARY over UTF-8 on SQLite.
    const bool pg = kind() == Kind::PostgreSQL;
    // The collation has to be the one foldedIndex uses, or PostgreSQL could not use that index for
    // the range.
    const QString expr = pg ? foldedExpr + QStringLiteral(" COLLATE \"C\"") : foldedExpr;
    auto value = [pg](const QString &v) { return pg ? QStringLiteral("CAST(%1 AS text)").arg(v) : v; };
    const QString low = QStringLiteral("%1 >= %2").arg(expr, value(lowExpr));
    // No upper bound means prefixEnd found none, so the range stays open.
    if (highExpr.isEmpty())
        return low;
    return QStringLiteral("(%1 AND %2 < %3)").arg(low, expr, value(highExpr));
}

QString Dialect::foldedText(const QString &expr) const
{
    if (kind() == Kind::PostgreSQL)
        return QStringLiteral("kv_fold(CAST(%1 AS text))").arg(expr);
    return QStringLiteral("kv_fold(%1)").arg(expr);
}

// The smallest text above everything that begins with the prefix: "ab" gives "ac", so the range
// from "ab" up to but not including "ac" holds exactly the texts beginning with "ab".
QString Dialect::prefixEnd(const QString &prefix)
{
    QList<uint> codes = prefix.toUcs4();
    while (!codes.isEmpty()) {
        const uint last = codes.takeLast();
        // The highest code point cannot be raised, so it is dropped and the one before it raised:
        // "a" followed by U+10FFFF gives "b".
        if (last >= 0x10FFFF)
            continue;
        // Surrogate codes are no characters: the one after 0xD7FF is 0xE000.
        codes.append(last == 0xD7FF ? 0xE000 : last + 1);
        return QString::fromUcs4(reinterpret_cast<const char32_t *>(codes.constData()), codes.size());
    }
    // An empty prefix, or one of highest code points only, has no upper end.
    return QString();
}

QString Dialect::foldedIndex(const QString &name, const QString &table, const QString &foldedExpr) const
{
    // PostgreSQL wants an indexed expression in parentheses of its own.
    if (kind() == Kind::PostgreSQL)
        return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 ((%3) COLLATE \"C\")").arg(name, table, foldedExpr);
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(name, table, foldedExpr);
}

QString Dialect::likeCIPrefix(const QString &expr, const QString &text) const
{
    // Wildcards are escaped first and the finished pattern quoted after, so both characters keep
    // their meaning in the literal.
    return likeCIPrefixBound(expr, quote(likePrefixPattern(text)));
}

QVariant Dialect::valueToSql(const QVariant &value) const
{
    if (value.isNull() || !value.isValid())
        return QVariant();
    // Currency is a registered type without a fixed type number, so it is compared before the
    // switch.
    if (value.metaType() == QMetaType::fromType<Currency>())
        return currencyToSql(value.value<Currency>());
    switch (value.typeId()) {
    case QMetaType::QDate: return dateToSql(value.toDate());
    case QMetaType::QDateTime: return dateTimeToSql(value.toDateTime());
    // No field is known here, so a flag goes as 1 or 0; Dataset::toSql can bind a real boolean
    // because it knows the column.
    case QMetaType::Bool: return QVariant(value.toBool() ? 1 : 0);
    default: return value;
    }
}

bool Dialect::learnResultTables(QSqlDatabase &db, const QString &sql, int paramCount, QSqlError *error) const
{
    Q_UNUSED(db);
    Q_UNUSED(sql);
    Q_UNUSED(paramCount);
    Q_UNUSED(error);
    // True means nothing is left to learn, so callers can go on.
    return true;
}

QList<qint64> Dialect::unknownResultTables(const QSqlDatabase &db, const QSqlQuery &query) const
{
    Q_UNUSED(db);
    Q_UNUSED(query);
    return {};
}

bool Dialect::learnTables(QSqlDatabase &db, const QList<qint64> &tables, QSqlError *error) const
{
    Q_UNUSED(db);
    Q_UNUSED(tables);
    Q_UNUSED(error);
    return true;
}

QString Dialect::identityInsert(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                                const QString &keyColumn, bool *keyFromConnection) const
{
    Q_UNUSED(db);
    // Tells the caller to read the key from the statement's own result row, not through
    // lastInsertedKey.
    if (keyFromConnection)
        *keyFromConnection = false;
    return insertReturning(table, columns, keyColumn);
}

QString Dialect::identityCatchUp(const QString &table, const QString &keyColumn) const
{
    Q_UNUSED(table);
    Q_UNUSED(keyColumn);
    return {};
}

void Dialect::emptyTable(const QSqlDatabase &db, const QString &table) const
{
    runRows(db, QStringLiteral("DELETE FROM ") + table);
}

void Dialect::emptySmallTable(const QSqlDatabase &db, const QString &table) const
{
    // Where deleted rows take no lasting room, emptying is a plain emptyTable and nothing is
    // counted.
    if (!deletedRowsLinger()) {
        emptyTable(db, table);
        return;
    }
    // Rows deleted per connection (and opening) and table since its last emptying whole.
    static thread_local QHash<QString, qint64> deleted;
    // The opening and the native handle are in the key so a connection reopened under the same
    // name starts counting from zero.
    const QString key = db.connectionName() + u'\n' + QString::number(connectionOpening(db)) + u'\n'
        + QString::number(quintptr(nativeHandle(db))) + u'\n' + table;
    auto it = deleted.find(key);
    if (it == deleted.end()) {
        // Every frame opening names a table of its own: the oldest are not counted for ever.
        if (deleted.size() >= 256)
            deleted.clear();
        it = deleted.insert(key, 0);
    }
    // The count is tested before deleting, so the call that reaches the limit still deletes and
    // the next one empties the table whole and starts again from 0.
    if (*it >= smallTableReclaimRows) {
        emptyTable(db, table);
        *it = 0;
        return;
    }
    // A driver that cannot tell the count gives -1, which is added as 0.
    int rows = 0;
    statement_cache::run(db, QStringLiteral("DELETE FROM ") + table, {},
                         [&rows](QSqlQuery &q) { rows = q.numRowsAffected(); });
    *it += std::max(rows, 0);
}

QVariant Dialect::lastInsertedKey(const QSqlDatabase &db) const
{
    Q_UNUSED(db);
    return {};
}

void Dialect::endUnfinished(QSqlDatabase &db, std::unique_ptr<QSqlQuery> &query) const
{
    Q_UNUSED(db);
    query.reset();
}

namespace {

// Rows read through the driver: its row of values, each converted into the field's kind.
class DriverStatementRows : public dataset_detail::StatementRows {
public:
    // Keeps references only: the query and the dialect must outlive this object.
    DriverStatementRows(QSqlQuery &query, const Dialect &dialect)
        : m_query(query),
          m_dialect(dialect)
    {
    }
    // False means either the end or a failure; error() tells which.
    bool next() override { return m_query.next(); }
    QSqlError error() const override { return m_query.lastError(); }
    QVariant value(int column, FieldKind kind) override
    {
        return dataset_detail::fromSql(kind, m_query.value(column), m_dialect);
    }

private:
    QSqlQuery &m_query;
    const Dialect &m_dialect;
};

} // namespace

std::unique_ptr<dataset_detail::StatementRows> dataset_detail::statementRows(QSqlQuery &query, const Dialect &d)
{
    if (d.kind() == Dialect::Kind::SQLite) {
        // The SQLite reader may decline by returning null, and then the rows come through the
        // driver.
        if (auto rows = SqliteDialect::statementRows(query, d))
            return rows;
    }
    return driverStatementRows(query, d);
}

std::unique_ptr<dataset_detail::StatementRows> dataset_detail::driverStatementRows(QSqlQuery &query, const Dialect &d)
{
    return std::make_unique<DriverStatementRows>(query, d);
}

namespace {

// Savepoint statements as plain statements; a release and set go as one statement text.
class PlainSavepoint : public SavepointStatements {
public:
    PlainSavepoint(const QSqlDatabase &db, const QString &name)
        : m_db(db)
    {
        // The texts are made once, as a savepoint may be set many times. The name goes in
        // unquoted, so it must be a plain identifier.
        m_sql[Set] = QStringLiteral("SAVEPOINT ") + name;
        m_sql[Release] = QStringLiteral("RELEASE SAVEPOINT ") + name;
        m_sql[Rollback] = QStringLiteral("ROLLBACK TO SAVEPOINT ") + name;
        m_sql[ReleaseAndSet] = m_sql[Release] + QStringLiteral("; ") + m_sql[Set];
    }

    bool run(Op op, QString *error) override
    {
        QSqlQuery q(m_db);
        // The operation is the index into m_sql, so Op must keep to the values 0 to 3.
        if (q.exec(m_sql[op]))
            return true;
        if (error)
            *error = q.lastError().text();
        return false;
    }

private:
    // A copy of the handle, which refers to the same connection, so the savepoints act on the
    // caller's transaction.
    QSqlDatabase m_db;
    QString m_sql[4];
};

} // namespace

std::unique_ptr<SavepointStatements> Dialect::savepointStatements(const QSqlDatabase &db, const QString &name) const
{
    return std::make_unique<PlainSavepoint>(db, name);
}
