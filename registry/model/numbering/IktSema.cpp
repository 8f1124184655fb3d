#include "registry/model/numbering/IktSema.h"

#include "database/Routines.h"
#include "platform/data/Dialect.h"

#include <QHash>
#include <QPointer>
#include <QSqlDriver>
#include <QSqlError>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlQuery>

#include <memory>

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
    if (Dialect::of(db).tableColumns(db, table, &columns))
        for (const CatalogColumn &col : std::as_const(columns))
            names.insert(col.name.toLower(), col.name);
    cache.insert(key, names);
    return names;
}

// A kept statement and the names of its result's columns: those of a statement without "*"
// (but "(*)") are read from its first result only.
struct IktSemaUtasitas {
    explicit IktSemaUtasitas(QSqlDatabase &db)
        : query(db)
    {
    }
    QSqlQuery query;
    QStringList columns;
    bool columnsKept = false;
    bool fixedColumns = false;
};

// Statements of closed connections and failed preparations, never run or freed again.
QList<QHash<QString, IktSemaUtasitas *>> &hagyott()
{
    static auto *left = new QList<QHash<QString, IktSemaUtasitas *>>;
    return *left;
}

// The columns (catalogue spelling, in the fields' order) and the insert's text of one set of
// fields of a table; kept per connection, so a row of a set met before needs no look-up.
struct IktSemaMezolista {
    QStringList columns;
    QString sql;
    bool keyFromConnection = false;
};

// Sets kept per connection, at most this many (a connection fills them from a handful of saves).
constexpr qsizetype IktSemaMezolistakMax = 256;

// Statements kept per connection. A connection closed (its driver gone, or opened anew: another
// engine handle) leaves its statements behind unused; they are never run or freed again, since
// freeing one whose connection is gone is not safe.
struct Elokeszitett {
    QPointer<QSqlDriver> driver;
    void *handle = nullptr;
    QHash<QString, IktSemaUtasitas *> queries;
    QHash<QString, std::shared_ptr<const IktSemaMezolista>> mezolistak;
};

QMutex &elokeszitettMutex()
{
    static QMutex mutex;
    return mutex;
}

// The connection's kept statements and field sets; both start anew with another engine handle.
// The caller holds elokeszitettMutex().
Elokeszitett &kapcsolat(QSqlDatabase &db)
{
    static auto *connections = new QHash<QString, Elokeszitett *>;
    Elokeszitett *&e = (*connections)[db.connectionName()];
    if (!e)
        e = new Elokeszitett;
    void *handle = Dialect::of(db).nativeHandle(db);
    if (e->driver != db.driver() || e->handle != handle) {
        if (!e->queries.isEmpty())
            hagyott().append(e->queries);
        e->queries.clear();
        e->mezolistak.clear();
        e->driver = db.driver();
        e->handle = handle;
    }
    return *e;
}

IktSemaUtasitas &elokeszitett(QSqlDatabase &db, const QString &sql)
{
    static const QRegularExpression csillag(QStringLiteral("\\*(?!\\))"));
    QMutexLocker lock(&elokeszitettMutex());
    Elokeszitett &e = kapcsolat(db);
    auto *left = &hagyott();
    IktSemaUtasitas *&q = e.queries[sql];
    if (!q) {
        q = new IktSemaUtasitas(db);
        q->query.setForwardOnly(true);
        q->fixedColumns = !csillag.match(sql).hasMatch();
        if (!q->query.prepare(sql)) {
            const QSqlError error = q->query.lastError();
            left->append({{sql, q}});
            q = nullptr;
            e.queries.remove(sql);
            throw RoutineError(Dialect::of(db).errorCode(error), error.text());
        }
    }
    return *q;
}

QString kulcs(const QVariantMap &fields, const QString &name)
{
    // Names that differ in length never match: case folding keeps the length.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        if (it.key().size() == name.size() && it.key().compare(name, Qt::CaseInsensitive) == 0)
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

RowSet futtat(RoutineCall &c, const QString &sql, const QVariantList &binds)
{
    IktSemaUtasitas &u = elokeszitett(c.db(), sql);
    QSqlQuery &q = u.query;
    for (qsizetype i = 0; i < binds.size(); ++i)
        q.bindValue(int(i), binds[i]);
    if (!q.exec()) {
        const QSqlError error = q.lastError();
        throw RoutineError(c.dialect().errorCode(error), error.text());
    }
    RowSet rows;
    if (!u.columnsKept) {
        rows = RowSet::fromQuery(q);
        u.columns = rows.columns;
        u.columnsKept = u.fixedColumns;
    } else {
        rows.columns = u.columns;
        const qsizetype n = u.columns.size();
        while (q.next()) {
            QVariantList row;
            row.reserve(n);
            for (qsizetype i = 0; i < n; ++i)
                row << q.value(int(i));
            rows.rows << row;
        }
    }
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

// What a field set is kept under: the statement's kind and table, then the fields' names as
// given, except skip (in any case).
QString mezolistaKulcs(QLatin1Char fajta, const QString &table, const QString &extra, const QVariantMap &fields,
                       const QString &skip = QString())
{
    QString key;
    key.reserve(table.size() + extra.size() + 4 + fields.size() * 16);
    key += fajta;
    key += table;
    key += QLatin1Char('\x1f');
    key += extra;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (!skip.isEmpty() && it.key().size() == skip.size() && it.key().compare(skip, Qt::CaseInsensitive) == 0)
            continue;
        key += QLatin1Char('\x1f');
        key += it.key();
    }
    return key;
}

std::shared_ptr<const IktSemaMezolista> keptMezolista(QSqlDatabase &db, const QString &key)
{
    QMutexLocker lock(&elokeszitettMutex());
    return kapcsolat(db).mezolistak.value(key);
}

void keepMezolista(QSqlDatabase &db, const QString &key, std::shared_ptr<const IktSemaMezolista> lista)
{
    QMutexLocker lock(&elokeszitettMutex());
    auto &kept = kapcsolat(db).mezolistak;
    if (kept.size() >= IktSemaMezolistakMax)
        kept.clear();
    kept.insert(key, std::move(lista));
}

// The fields' columns as the catalogue spells them (except skip, in any case); a name that is
// no column of the table fails the call.
QStringList mezok(RoutineCall &c, const QString &table, const QVariantMap &fields, const QString &skip = QString())
{
    QStringList columns;
    columns.reserve(fields.size());
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        if (skip.isEmpty() || it.key().compare(skip, Qt::CaseInsensitive) != 0)
            columns << oszlopa(c, table, it.key());
    return columns;
}

// The fields' values as the database takes them, in the fields' order, except skip.
QVariantList ertekek(RoutineCall &c, const QVariantMap &fields, const QString &skip = QString())
{
    const Dialect &d = c.dialect();
    QVariantList binds;
    binds.reserve(fields.size() + 1);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        if (skip.isEmpty() || it.key().compare(skip, Qt::CaseInsensitive) != 0)
            binds << d.valueToSql(it.value());
    return binds;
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
    const QString key = mezolistaKulcs(QLatin1Char('E'), table, QString(), fields);
    if (keptMezolista(c.db(), key))
        return;
    auto lista = std::make_shared<IktSemaMezolista>();
    lista->columns = mezok(c, table, fields);
    keepMezolista(c.db(), key, std::move(lista));
}

QVariant beszurKifejezessel(RoutineCall &c, const QString &table, const QVariantMap &fields, const QString &column,
                            const QString &expression, const QVariantList &expressionBinds)
{
    const QString key = mezolistaKulcs(QLatin1Char('K'), table, column + QLatin1Char('\x1f') + expression, fields,
                                       column);
    std::shared_ptr<const IktSemaMezolista> lista = keptMezolista(c.db(), key);
    if (!lista) {
        auto uj = std::make_shared<IktSemaMezolista>();
        uj->columns = mezok(c, table, fields, column);
        uj->sql = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4, (%5)) RETURNING %3")
                      .arg(table, uj->columns.join(QStringLiteral(", ")), column, jelek(uj->columns.size()),
                           expression);
        keepMezolista(c.db(), key, uj);
        lista = std::move(uj);
    }
    QVariantList binds = ertekek(c, fields, column);
    binds << expressionBinds;
    return futtat(c, lista->sql, binds).value(0, 0);
}

qint64 beszur(RoutineCall &c, const QString &table, const QString &keyColumn, const QVariantMap &fields)
{
    const QString listaKulcs = mezolistaKulcs(QLatin1Char('B'), table, keyColumn, fields);
    std::shared_ptr<const IktSemaMezolista> lista = keptMezolista(c.db(), listaKulcs);
    if (!lista) {
        auto uj = std::make_shared<IktSemaMezolista>();
        uj->columns = mezok(c, table, fields);
        if (keyColumn.isEmpty())
            uj->sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(table, uj->columns.join(QStringLiteral(", ")), jelek(uj->columns.size()));
        else
            uj->sql = c.dialect().identityInsert(c.db(), table, uj->columns, keyColumn, &uj->keyFromConnection);
        keepMezolista(c.db(), listaKulcs, uj);
        lista = std::move(uj);
    }
    const RowSet rows = futtat(c, lista->sql, ertekek(c, fields));
    if (keyColumn.isEmpty())
        return 0;
    const QVariant key = lista->keyFromConnection ? c.dialect().lastInsertedKey(c.db()) : rows.value(0, 0);
    if (key.isNull())
        throw RoutineError(DbError::Other, QStringLiteral("Az új sor kulcsa nem olvasható: %1").arg(table));
    return key.toLongLong();
}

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
