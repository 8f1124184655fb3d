/*
 * Keeps for the whole process the columns learnt of each table and the tables each statement text
 * reads, in one cache behind one mutex. Lookups try the connection's own scope first, then the
 * scope of the database it reached. What is learnt goes into the shared scope only after
 * setDatabase has told the identity; before that it stays with the connection. A statement is
 * shared only if its tables already are, so putColumn has to come before rememberStatement for
 * that to happen.
 */
#include "platform/data/CatalogueCache.h"

#include "platform/data/StatementCache.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>

namespace {

// Statement texts remembered per scope with the tables they read; more are forgotten all
// at once.
constexpr qsizetype kMaxStatements = 1000;

struct Table {
    // Learnt for result columns, a column's key flag is not read (false).
    QString name;
    QHash<int, CatalogColumn> columns; // by the engine's column number
};

// What is known in one scope: a database (permanent tables) or a connection (temporary
// tables and the statements that read them).
struct Scope {
    QHash<qint64, Table> tables; // by the engine's table number (oid)
    QHash<QString, QList<qint64>> statements;
};

// One lock guards all the maps. Pointers into a Scope or Table are good only while it is held, so
// the public functions copy out what they return.
struct Cache {
    QMutex lock;
    QHash<QString, Scope> connections; // by connectionKey()
    QHash<QString, Scope> databases; // by the identity the engine told
    QHash<QString, QString> databaseOf; // connectionKey() -> identity
    QHash<QString, int> reads; // by connectionKey()
};

// The local static is made at the first call, which C++ guarantees to be thread-safe, so the lock
// itself needs no setting up.
Cache &cache()
{
    static Cache c;
    return c;
}

// The name alone is not enough: a connection name can be pointed at another server or database
// later, and must not find the old one's tables. Name "main", host "srv", port 5432 and database
// "bolt" give "main|srv|5432|bolt".
QString connectionKey(const QSqlDatabase &db)
{
    return db.connectionName() + QLatin1Char('|') + db.hostName() + QLatin1Char('|') + QString::number(db.port())
        + QLatin1Char('|') + db.databaseName();
}

// The scopes of db (lock held): its connection's, and its database's when told (nullptr
// otherwise).
struct Scopes {
    Scope *connection;
    Scope *database;
};

Scopes scopesOf(Cache &c, const QSqlDatabase &db)
{
    const QString key = connectionKey(db);
    // operator[] makes an empty scope for a connection seen for the first time, so connection is
    // never null, while database may be.
    Scopes s{&c.connections[key], nullptr};
    const auto it = c.databaseOf.constFind(key);
    if (it != c.databaseOf.cend())
        s.database = &c.databases[*it];
    return s;
}

// The connection's scope wins, so a temporary table is found before a shared one of the same
// number. The pointer lasts until the lock is released or the tables change.
const Table *findTable(const Scopes &s, qint64 table)
{
    auto it = s.connection->tables.constFind(table);
    if (it != s.connection->tables.cend())
        return &*it;
    if (s.database) {
        it = s.database->tables.constFind(table);
        if (it != s.database->tables.cend())
            return &*it;
    }
    return nullptr;
}

void remember(Scope &scope, const QString &sql, const QList<qint64> &tables)
{
    // Checked before the insert, so a scope never holds more than 1000 texts: at 1000 the next
    // call empties it and stores just its own, even when that text was already there.
    if (scope.statements.size() >= kMaxStatements)
        scope.statements.clear();
    scope.statements.insert(sql, tables);
}

} // namespace

namespace catalogue_cache {

// What the connection learnt by itself is dropped, since it may come from a database reached
// earlier. The scope of the identity is left as it is, so a new connection profits from it at
// once.
void setDatabase(const QSqlDatabase &db, const QString &identity)
{
    Cache &c = cache();
    QMutexLocker locker(&c.lock);
    const QString key = connectionKey(db);
    c.connections.remove(key);
    c.databaseOf.insert(key, identity);
}

// On false, *tables is left untouched. True with an empty list is a real answer: the statement is
// known to read no table.
bool statementTables(const QSqlDatabase &db, const QString &sql, QList<qint64> *tables)
{
    Cache &c = cache();
    QMutexLocker locker(&c.lock);
    const Scopes s = scopesOf(c, db);
    auto it = s.connection->statements.constFind(sql);
    if (it == s.connection->statements.cend()) {
        if (!s.database)
            return false;
        it = s.database->statements.constFind(sql);
        if (it == s.database->statements.cend())
            return false;
    }
    *tables = *it;
    return true;
}

void rememberStatement(const QSqlDatabase &db, const QString &sql, const QList<qint64> &tables)
{
    Cache &c = cache();
    QMutexLocker locker(&c.lock);
    const Scopes s = scopesOf(c, db);
    // Shared only when every table it reads is: a temporary table's number means something
    // on its own connection alone.
    bool shared = s.database != nullptr;
    // One table missing from the shared scope keeps the whole statement private, and that includes
    // a table known only through noteEmpty. An empty list stays shared when the database is known.
    for (qint64 t : tables)
        if (shared && !s.database->tables.contains(t))
            shared = false;
    remember(shared ? *s.database : *s.connection, sql, tables);
}

bool hasTable(const QSqlDatabase &db, qint64 table)
{
    Cache &c = cache();
    QMutexLocker locker(&c.lock);
    return findTable(scopesOf(c, db), table) != nullptr;
}

// Only the first scope that knows the table is asked: a connection's entry without the column
// gives false even if the shared entry has it.
bool hasColumn(const QSqlDatabase &db, qint64 table, int columnNumber)
{
    Cache &c = cache();
    QMutexLocker locker(&c.lock);
    const Table *t = findTable(scopesOf(c, db), table);
    return t && t->columns.contains(columnNumber);
}

bool column(const QSqlDatabase &db, qint64 table, int columnNumber, QString *tableName, CatalogColumn *out)
{
    Cache &c = cache();
    QMutexLocker locker(&c.lock);
    const Table *t = findTable(scopesOf(c, db), table);
    if (!t)
        return false;
    const auto it = t->columns.constFind(columnNumber);
    if (it == t->columns.cend())
        return false;
    *tableName = t->name;
    *out = *it;
    return true;
}

void putColumn(const QSqlDatabase &db, qint64 table, const QString &tableName, bool temporary, int columnNumber,
               const CatalogColumn &col)
{
    Cache &c = cache();
    QMutexLocker locker(&c.lock);
    const Scopes s = scopesOf(c, db);
    // Without a told identity even a permanent table goes to the connection's scope, and
    // setDatabase later discards it.
    Scope &scope = temporary || !s.database ? *s.connection : *s.database;
    Table &t = scope.tables[table];
    t.name = tableName;
    t.columns.insert(columnNumber, col);
}

// Both scopes are cleared of the numbers, because the entry may be in either. Remembered
// statements stay: their table numbers still hold, only the columns have to be read again.
void dropTables(const QSqlDatabase &db, const QList<qint64> &tables)
{
    Cache &c = cache();
    QMutexLocker locker(&c.lock);
    const Scopes s = scopesOf(c, db);
    for (qint64 t : tables) {
        s.connection->tables.remove(t);
        if (s.database)
            s.database->tables.remove(t);
    }
}

void noteEmpty(const QSqlDatabase &db, qint64 table)
{
    Cache &c = cache();
    QMutexLocker locker(&c.lock);
    const Scopes s = scopesOf(c, db);
    // operator[] alone makes the entry, with no name and no columns: hasTable then answers true
    // and column false. A table already known in either scope keeps its columns.
    if (!findTable(s, table))
        s.connection->tables[table];
}

// The identity stays, so what is read next goes to a fresh shared scope. Other connections to the
// same database lose the shared part too, but keep their private scopes.
void forget(const QSqlDatabase &db)
{
    Cache &c = cache();
    QMutexLocker locker(&c.lock);
    const QString key = connectionKey(db);
    c.connections.remove(key);
    const auto it = c.databaseOf.constFind(key);
    if (it != c.databaseOf.cend())
        c.databases.remove(*it);
}

void forgetConnection(const QSqlDatabase &db)
{
    Cache &c = cache();
    QMutexLocker locker(&c.lock);
    const QString key = connectionKey(db);
    c.connections.remove(key);
    // Without the identity the connection shares nothing until setDatabase is called again. The
    // database's scope stays for the others.
    c.databaseOf.remove(key);
}

void countRead(const QSqlDatabase &db)
{
    Cache &c = cache();
    QMutexLocker locker(&c.lock);
    ++c.reads[connectionKey(db)];
}

int reads(const QSqlDatabase &db)
{
    Cache &c = cache();
    QMutexLocker locker(&c.lock);
    // value() gives 0 for a connection never counted, without adding an entry for it.
    return c.reads.value(connectionKey(db));
}

} // namespace catalogue_cache

void Dialect::forgetCatalogue(const QSqlDatabase &db)
{
    catalogue_cache::forget(db);
    statement_cache::forget(db);
}

int Dialect::catalogueReads(const QSqlDatabase &db)
{
    return catalogue_cache::reads(db);
}

void Dialect::noteStatement(const QSqlDatabase &db, const QString &sql)
{
    // Only the first word counts, after any white space and in any case: "  drop table X" clears
    // both caches, "SELECT" does not. The \b keeps longer words such as "CREATED" from matching.
    static const QRegularExpression ddl(QStringLiteral("^\\s*(CREATE|ALTER|DROP)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (ddl.match(sql).hasMatch()) {
        catalogue_cache::forget(db);
        statement_cache::forget(db);
    }
}
