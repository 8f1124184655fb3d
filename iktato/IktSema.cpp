/*
 * Runs SQL for the registry's routines and builds their inserts from name-to-value maps. Each
 * field name goes through a cached catalogue lookup that returns the table's own spelling, the
 * dialect converts the value, and the finished text runs through one shared runner that keeps
 * prepared statements per connection. Both caches are process-wide and guarded by a mutex. A
 * failed statement raises RoutineError, while the temporary-table check answers false.
 */
#include "iktato/IktSema.h"

#include "database/Routines.h"
#include "platform/data/Dialect.h"

#include <QHash>
#include <QPointer>
#include <QSqlDriver>
#include <QSqlError>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlQuery>

namespace IktSema {

namespace {

// Columns per connection and table: lower-case name -> catalogue spelling. A name not found
// reads the catalogue again once, so a column added later is met.
QHash<QString, QString> oszlopok(QSqlDatabase &db, const QString &table, bool fresh)
{
    static QMutex mutex;
    static QHash<QString, QHash<QString, QString>> cache;
    const QString key = db.connectionName() + QLatin1Char('\n') + table.toLower();
    QMutexLocker lock(&mutex);
    if (!fresh) {
        const auto it = cache.constFind(key);
        if (it != cache.cend())
            return *it;
    }
    QList<CatalogColumn> columns;
    QHash<QString, QString> names;
    // If the catalogue can't be read, the empty map is stored all the same; the next lookup misses
    // in it and so reads again.
    if (Dialect::of(db).tableColumns(db, table, &columns))
        for (const CatalogColumn &col : std::as_const(columns))
            names.insert(col.name.toLower(), col.name);
    cache.insert(key, names);
    return names;
}

// Statements kept per connection. A connection closed (its driver gone, or opened anew: another
// engine handle) leaves its statements behind unused; they are never run or freed again, since
// freeing one whose connection is gone is not safe.
struct Elokeszitett {
    // Turns null when the driver object is destroyed, so a later driver at the same address isn't
    // taken for this one.
    QPointer<QSqlDriver> driver;
    void *handle = nullptr;
    QHash<QString, QSqlQuery *> queries;
};

QSqlQuery &elokeszitett(QSqlDatabase &db, const QString &sql)
{
    static QMutex mutex;
    // Allocated and never deleted, so no QSqlQuery is destroyed at program exit, when its
    // connection may already be gone.
    static auto *connections = new QHash<QString, Elokeszitett>;
    static auto *left = new QList<QHash<QString, QSqlQuery *>>;
    QMutexLocker lock(&mutex);
    Elokeszitett &e = (*connections)[db.connectionName()];
    void *handle = Dialect::of(db).nativeHandle(db);
    if (e.driver != db.driver() || e.handle != handle) {
        if (!e.queries.isEmpty())
            left->append(e.queries);
        e.queries.clear();
        e.driver = db.driver();
        e.handle = handle;
    }
    QSqlQuery *&q = e.queries[sql];
    if (!q) {
        q = new QSqlQuery(db);
        q->setForwardOnly(true);
        if (!q->prepare(sql)) {
            const QSqlError error = q->lastError();
            // The failed query is parked, not deleted, and its entry removed, so the next call
            // with this text prepares anew.
            left->append({{sql, q}});
            q = nullptr;
            e.queries.remove(sql);
            throw RoutineError(Dialect::of(db).errorCode(error), error.text());
        }
    }
    return *q;
}

// QVariantMap keys are case-sensitive, so this walks them for a match in any case and returns the
// stored spelling, or an empty string.
QString kulcs(const QVariantMap &fields, const QString &name)
{
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    return {};
}

} // namespace

QString oszlop(QSqlDatabase &db, const QString &table, const QString &name)
{
    const QString wanted = name.trimmed().toLower();
    QString found = oszlopok(db, table, false).value(wanted);
    if (found.isEmpty())
        found = oszlopok(db, table, true).value(wanted);
    return found;
}

// Markers are filled by position, binds[0] going to the first one. The SQL text is also the key of
// the kept statement.
RowSet futtat(RoutineCall &c, const QString &sql, const QVariantList &binds)
{
    QSqlQuery &q = elokeszitett(c.db(), sql);
    for (qsizetype i = 0; i < binds.size(); ++i)
        q.bindValue(int(i), binds[i]);
    if (!q.exec()) {
        const QSqlError error = q.lastError();
        throw RoutineError(c.dialect().errorCode(error), error.text());
    }
    // The rows must be taken before finish, which drops the result and frees the statement for its
    // next run.
    RowSet rows = RowSet::fromQuery(q);
    q.finish();
    return rows;
}

QVariant ertek(RoutineCall &c, const QString &sql, const QVariantList &binds)
{
    return futtat(c, sql, binds).value(0, 0);
}

void elore(QVariantMap &fields, const QString &name, const QVariant &value)
{
    if (kulcs(fields, name).isEmpty())
        fields.insert(name, value);
}

// Loops because the map can hold several spellings at once: with Ev and EV present, setting ev
// removes both and leaves one entry.
void felulir(QVariantMap &fields, const QString &name, const QVariant &value)
{
    for (QString k = kulcs(fields, name); !k.isEmpty(); k = kulcs(fields, name))
        fields.remove(k);
    fields.insert(name, value);
}

namespace {

QString oszlopa(RoutineCall &c, const QString &table, const QString &name)
{
    const QString column = oszlop(c.db(), table, name);
    if (column.isEmpty())
        throw RoutineError(DbError::Other, QStringLiteral("A(z) %1 táblának nincs %2 nevű mezője!").arg(table, name));
    return column;
}

// The fields' columns as the catalogue spells them and their values; a name that is no column
// of the table fails the call.
void mezok(RoutineCall &c, const QString &table, const QVariantMap &fields, QStringList *columns,
           QVariantList *binds)
{
    const Dialect &d = c.dialect();
    // Name and value are added in the same turn, so columns[i] and binds[i] belong together; the
    // inserts rely on this.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        *columns << oszlopa(c, table, it.key());
        *binds << d.valueToSql(it.value());
    }
}

QString jelek(qsizetype n)
{
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

} // namespace

void mezokEllenorzese(RoutineCall &c, const QString &table, const QVariantMap &fields)
{
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        oszlopa(c, table, it.key());
}

// Inserts the fields plus one column computed by an SQL expression, and returns that column's
// stored value. At least one other field is needed, since the column list puts a comma before the
// computed one.
QVariant beszurKifejezessel(RoutineCall &c, const QString &table, const QVariantMap &fields, const QString &column,
                            const QString &expression, const QVariantList &expressionBinds)
{
    QStringList columns;
    QVariantList binds;
    QVariantMap rest = fields;
    // Gathers every spelling of the column under one key for the next line to remove, so it can't
    // be listed twice.
    felulir(rest, column, QVariant());
    rest.remove(column);
    mezok(c, table, rest, &columns, &binds);
    // The expression's values come last because its markers do: two fields fill the first two
    // markers, the expression starts at the third.
    binds << expressionBinds;
    const RowSet rows = futtat(c,
                               QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4, (%5)) RETURNING %3")
                                   .arg(table, columns.join(QStringLiteral(", ")), column, jelek(columns.size()),
                                        expression),
                               binds);
    return rows.value(0, 0);
}

qint64 beszur(RoutineCall &c, const QString &table, const QString &keyColumn, const QVariantMap &fields)
{
    const Dialect &d = c.dialect();
    QStringList columns;
    QVariantList binds;
    mezok(c, table, fields, &columns, &binds);
    if (keyColumn.isEmpty()) {
        futtat(c,
               QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(table, columns.join(QStringLiteral(", ")), jelek(columns.size())),
               binds);
        return 0;
    }
    // Set by the dialect: the key comes either in the insert's result row or from the connection,
    // where it must be read before another insert runs.
    bool fromConnection = false;
    const QString sql = d.identityInsert(c.db(), table, columns, keyColumn, &fromConnection);
    const RowSet rows = futtat(c, sql, binds);
    const QVariant key = fromConnection ? d.lastInsertedKey(c.db()) : rows.value(0, 0);
    if (key.isNull())
        throw RoutineError(DbError::Other, QStringLiteral("Az új sor kulcsa nem olvasható: %1").arg(table));
    return key.toLongLong();
}

// Checks the form of the name first, then asks the database whether the table exists. For
// #Iktkapjaktmp both temp_Iktkapjaktmp_12 and temp_Iktkapjaktmp_n12 fit; an empty hashName accepts
// a stem of 1 to 80 letters and digits. A failed query counts as no.
bool sajatIdeiglenes(QSqlDatabase &db, const QString &name, const QString &hashName)
{
    QString base = hashName;
    while (base.startsWith(QLatin1Char('#')))
        base.remove(0, 1);
    const QString stem = base.isEmpty() ? QStringLiteral("[A-Za-z0-9]{1,80}") : QRegularExpression::escape(base);
    const QRegularExpression pattern(QStringLiteral("^temp_%1_n?[0-9]{1,19}$").arg(stem),
                                     QRegularExpression::CaseInsensitiveOption);
    if (!pattern.match(name).hasMatch())
        return false;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(Dialect::of(db).tempTableExists()))
        return false;
    q.addBindValue(name);
    return q.exec() && q.next();
}

} // namespace IktSema
