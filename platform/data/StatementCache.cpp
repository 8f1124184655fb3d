#include "platform/data/StatementCache.h"

#include "platform/data/ConnectionString.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/PostgresDialect.h"
#include "platform/data/SqliteDialect.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <list>
#include <unordered_map>
#include <memory>

namespace statement_cache {

namespace {

struct Kept {
    QString key;
    std::unique_ptr<QSqlQuery> query;
    bool busy = false;
};

// The statements of one connection, the one used last first.
struct Connection {
    const QSqlDriver *driver = nullptr;
    qint64 opening = 0;
    void *handle = nullptr;
    std::list<Kept> kept;
    QHash<QString, std::list<Kept>::iterator> byKey;
    // Finished statements of datasets, free for the next reader of the same text; the one
    // given back last first.
    std::list<std::pair<QString, std::unique_ptr<QSqlQuery>>> readers;
    qint64 readersSchema = -1; // the schema's version they were run with
};

// A connection is used by the thread that opened it only.
std::unordered_map<QString, Connection> &connections()
{
    static thread_local std::unordered_map<QString, Connection> all;
    return all;
}

QString keyOf(const QString &sql, const QVariantList &binds)
{
    QString key;
    key.reserve(sql.size() + 4 * binds.size() + 1);
    for (const QVariant &b : binds)
        key += QString::number(b.metaType().id()) + QLatin1Char(',');
    key += QLatin1Char(';');
    key += sql;
    return key;
}

// The statements kept for db, emptied when the connection was opened again since.
Connection &connectionOf(const QSqlDatabase &db)
{
    Connection &c = connections()[db.connectionName()];
    const qint64 opening = connectionOpening(db);
    void *handle = Dialect::of(db).nativeHandle(db);
    if (c.driver != db.driver() || c.opening != opening || c.handle != handle) {
        c.byKey.clear();
        c.kept.clear();
        c.readers.clear();
        c.driver = db.driver();
        c.opening = opening;
        c.handle = handle;
    }
    return c;
}

[[noreturn]] void raise(const QSqlDatabase &db, const QSqlError &error)
{
    throw DatasetError(error.text(), Dialect::of(db).errorCode(error));
}

bool prepare(QSqlQuery &q, const QString &sql)
{
    q.setForwardOnly(true);
    return q.prepare(sql);
}

bool exec(QSqlQuery &q, const QVariantList &binds)
{
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds.at(i));
    return q.exec();
}

void runOnce(const QSqlDatabase &db, const QString &sql, const QVariantList &binds,
             const std::function<void(QSqlQuery &)> &read)
{
    QSqlQuery q(db);
    if (!prepare(q, sql) || !exec(q, binds))
        raise(db, q.lastError());
    read(q);
}

// A new statement prepared and kept first; the oldest free ones beyond the cache's size go.
std::list<Kept>::iterator keepNew(const QSqlDatabase &db, Connection &c, const QString &key, const QString &sql)
{
    auto q = std::make_unique<QSqlQuery>(db);
    if (!prepare(*q, sql))
        raise(db, q->lastError());
    c.kept.push_front(Kept{key, std::move(q), false});
    const auto it = c.kept.begin();
    c.byKey.insert(key, it);
    while (c.kept.size() > size_t(kStatementCacheSize) && !c.kept.back().busy) {
        c.byKey.remove(c.kept.back().key);
        c.kept.pop_back();
    }
    return it;
}

// Marks a kept statement free again, also when read raises, and leaves the connection free:
// the driver ends a statement's result only when the query runs again or goes, and a kept
// one does neither. Until then PostgreSQL's connection is busy with it, and a transaction
// begun meanwhile would not be known as one.
struct Release {
    const QSqlDatabase &db;
    Kept &kept;
    ~Release()
    {
        kept.busy = false;
        if (kept.query)
            kept.query->finish();
        if (Dialect::of(db).kind() == Dialect::Kind::PostgreSQL)
            PostgresDialect::endResult(db);
    }
};

} // namespace

void run(const QSqlDatabase &db, const QString &sql, const QVariantList &binds,
         const std::function<void(QSqlQuery &)> &read)
{
    suspendPendingReads(db.connectionName());
    // Only a connection this program opened is told apart from its next opening. Statements
    // are kept in the driver on PostgreSQL only (SQLite's are kept by rows).
    const Dialect &d = Dialect::of(db);
    if (!db.isOpen() || connectionOpening(db) == 0 || !d.keepsPreparedStatements()
        || d.kind() != Dialect::Kind::PostgreSQL)
        return runOnce(db, sql, binds, read);
    Connection &c = connectionOf(db);
    const QString key = keyOf(sql, binds);
    auto found = c.byKey.constFind(key);
    if (found != c.byKey.cend() && (*found)->busy)
        return runOnce(db, sql, binds, read);

    std::list<Kept>::iterator it;
    if (found != c.byKey.cend()) {
        it = *found;
        c.kept.splice(c.kept.begin(), c.kept, it);
        if (!exec(*it->query, binds)) {
            const QSqlError error = it->query->lastError();
            if (!Dialect::of(db).staleStatement(error))
                raise(db, error);
            // Prepared again in place once. Inside a transaction the failure ended it: the
            // new statement is refused too, and the first error stands.
            it->query = std::make_unique<QSqlQuery>(db);
            if (!prepare(*it->query, sql) || !exec(*it->query, binds)) {
                c.byKey.remove(key);
                c.kept.erase(it);
                raise(db, error);
            }
        }
    } else {
        it = keepNew(db, c, key, sql);
        if (!exec(*it->query, binds))
            raise(db, it->query->lastError());
    }
    it->busy = true;
    Release release{db, *it};
    read(*it->query);
}

QList<QVariantList> rows(const QSqlDatabase &db, const QString &sql, const QVariantList &binds, int maxRows)
{
    QList<QVariantList> out;
    const auto viaDriver = [&] {
        run(db, sql, binds, [&](QSqlQuery &q) {
            const int columns = q.record().count();
            while ((maxRows < 0 || out.size() < maxRows) && q.next()) {
                QVariantList row;
                row.reserve(columns);
                for (int c = 0; c < columns; ++c)
                    row << q.value(c);
                out << row;
            }
        });
        return out;
    };
    const Dialect &d = Dialect::of(db);
    if (!db.isOpen() || connectionOpening(db) == 0 || !d.keepsPreparedStatements()
        || d.kind() != Dialect::Kind::SQLite)
        return viaDriver();

    suspendPendingReads(db.connectionName());
    Connection &c = connectionOf(db);
    // The values' types do not change the engine's statement.
    const QString key = keyOf(sql, {});
    auto found = c.byKey.constFind(key);
    // A statement in use (a function of the engine runs it again) runs as one of its own.
    if (found != c.byKey.cend() && (*found)->busy)
        return viaDriver();
    std::list<Kept>::iterator it;
    if (found != c.byKey.cend()) {
        it = *found;
        c.kept.splice(c.kept.begin(), c.kept, it);
    } else {
        it = keepNew(db, c, key, sql);
    }
    QSqlError error;
    it->busy = true;
    const SqliteDialect::KeptRun result = SqliteDialect::runKept(*it->query, binds, maxRows, &out, &error);
    it->busy = false;
    switch (result) {
    case SqliteDialect::KeptRun::Done: return out;
    case SqliteDialect::KeptRun::Failed: raise(db, error);
    case SqliteDialect::KeptRun::Unknown: break;
    }
    // Not one to keep (named parameters, another number of values): the driver runs it.
    c.byKey.remove(key);
    c.kept.erase(it);
    out.clear();
    return viaDriver();
}

void forget(const QSqlDatabase &db)
{
    auto &all = connections();
    const auto it = all.find(db.connectionName());
    if (it == all.end())
        return;
    // Statements still being read stay until they are done.
    Connection &c = it->second;
    c.readers.clear();
    for (auto k = c.kept.begin(); k != c.kept.end();) {
        if (k->busy) {
            c.byKey.remove(k->key);
            k->key.clear();
            ++k;
        } else {
            c.byKey.remove(k->key);
            k = c.kept.erase(k);
        }
    }
}

namespace {

bool keepsReaders(const QSqlDatabase &db)
{
    return db.isOpen() && connectionOpening(db) != 0 && Dialect::of(db).kind() == Dialect::Kind::SQLite;
}

} // namespace

std::unique_ptr<QSqlQuery> takeReader(const QSqlDatabase &db, const QString &sql, qint64 *schema)
{
    *schema = -1;
    if (!keepsReaders(db))
        return nullptr;
    Connection &c = connectionOf(db);
    // Qt's driver sizes a statement's row by its columns before the engine prepares it again
    // for a changed table: one kept from before a change of the schema (by any connection)
    // must not reach it.
    *schema = SqliteDialect::schemaVersion(db);
    if (*schema != c.readersSchema) {
        c.readers.clear();
        c.readersSchema = *schema;
        return nullptr;
    }
    for (auto it = c.readers.begin(); it != c.readers.end(); ++it)
        if (it->first == sql) {
            std::unique_ptr<QSqlQuery> q = std::move(it->second);
            c.readers.erase(it);
            return q;
        }
    return nullptr;
}

void keepReader(const QSqlDatabase &db, const QString &sql, std::unique_ptr<QSqlQuery> query, qint64 schema)
{
    if (!query || schema < 0 || !keepsReaders(db))
        return;
    // Reset now: a statement kept half read would hold the reader's lock on the file.
    query->finish();
    Connection &c = connectionOf(db);
    if (schema != c.readersSchema)
        return;
    c.readers.emplace_front(sql, std::move(query));
    while (c.readers.size() > size_t(kStatementCacheSize))
        c.readers.pop_back();
}

int readersKept(const QSqlDatabase &db)
{
    return int(connectionOf(db).readers.size());
}

int size(const QSqlDatabase &db)
{
    return int(connectionOf(db).byKey.size());
}

} // namespace statement_cache
