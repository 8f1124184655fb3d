#include "platform/data/Dataset.h"

#include "platform/data/DataSource.h"
#include "platform/data/NativeHandle.h"
#include "platform/data/SqlParams.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <libpq-fe.h>
#include <sqlite3.h>

// What a query column is: its kind and size, and where its value comes from.
struct ColumnInfo {
    QString name;
    FieldKind kind = FieldKind::Unknown;
    int size = 0;
    int sqlType = 0;
    QString table, column; // empty for expressions
    bool autoIncrement = false;
};

namespace {

const QChar kKeySep(0x1f);

// "yyyy.MM.dd" written from the date's fields (the formatter goes through the locale
// machinery, which many rows feel); years outside 1..9999 take the formatter.
QString dateText(const QDate &date)
{
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    if (y < 1 || y > 9999)
        return date.toString(QStringLiteral("yyyy.MM.dd"));
    QString out(10, Qt::Uninitialized);
    QChar *c = out.data();
    c[0] = QChar(u'0' + y / 1000);
    c[1] = QChar(u'0' + y / 100 % 10);
    c[2] = QChar(u'0' + y / 10 % 10);
    c[3] = QChar(u'0' + y % 10);
    c[4] = QChar(u'.');
    c[5] = QChar(u'0' + m / 10);
    c[6] = QChar(u'0' + m % 10);
    c[7] = QChar(u'.');
    c[8] = QChar(u'0' + d / 10);
    c[9] = QChar(u'0' + d % 10);
    return out;
}

// A date text "yyyy.MM.dd" or "yyyy-MM-dd" read directly; an invalid QDate for any other
// shape (the general reading handles those).
QDate quickDate(QStringView t)
{
    if (t.size() != 10 || t[4] != t[7] || (t[4] != u'.' && t[4] != u'-'))
        return {};
    int n[8];
    static constexpr int pos[8] = {0, 1, 2, 3, 5, 6, 8, 9};
    for (int i = 0; i < 8; ++i) {
        const char16_t c = t[pos[i]].unicode();
        if (c < u'0' || c > u'9')
            return {};
        n[i] = c - u'0';
    }
    return QDate(n[0] * 1000 + n[1] * 100 + n[2] * 10 + n[3], n[4] * 10 + n[5], n[6] * 10 + n[7]);
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QStringList splitNames(const QString &names)
{
    QStringList out;
    for (const QString &n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = n.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

// Field kind from a declared column type ("VARCHAR(50)", "MONEY", "DATETIME" ...).
FieldKind kindFromDeclType(const QString &declType, int *size)
{
    const QString t = declType.trimmed().toUpper();
    static const QRegularExpression sizeRe(QStringLiteral("\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
    const auto m = sizeRe.match(t);
    const int n1 = m.hasMatch() ? m.captured(1).toInt() : 0;
    const int n2 = m.hasMatch() && !m.captured(2).isEmpty() ? m.captured(2).toInt() : -1;
    if (t.isEmpty())
        return FieldKind::Unknown;
    if (t.contains(QLatin1String("MONEY")) || t.contains(QLatin1String("CURRENCY")))
        return FieldKind::Currency;
    if ((t.startsWith(QLatin1String("NUMERIC")) || t.startsWith(QLatin1String("DECIMAL"))) && n2 == 4)
        return FieldKind::Currency;
    if (t.contains(QLatin1String("BOOL")) || t == QLatin1String("BIT"))
        return FieldKind::Boolean;
    if (t.contains(QLatin1String("BIGINT")) || t.contains(QLatin1String("INT8")))
        return FieldKind::LargeInt;
    if (t.contains(QLatin1String("INT")))
        return FieldKind::Integer;
    if (t.contains(QLatin1String("DATETIME")) || t.contains(QLatin1String("TIMESTAMP")))
        return FieldKind::DateTime;
    if (t.startsWith(QLatin1String("DATE")))
        return FieldKind::Date;
    if (t.startsWith(QLatin1String("TIME")))
        return FieldKind::Time;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB"))
        || t.startsWith(QLatin1String("NUMERIC")) || t.startsWith(QLatin1String("DECIMAL")))
        return FieldKind::Float;
    if (t.contains(QLatin1String("BLOB")) || t.contains(QLatin1String("BYTEA")))
        return FieldKind::Blob;
    if (t.contains(QLatin1String("GUID")) || t.contains(QLatin1String("UUID")))
        return FieldKind::Guid;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB"))) {
        *size = n1;
        return n1 > 0 ? FieldKind::String : FieldKind::Memo;
    }
    if (t.contains(QLatin1String("TEXT")))
        return FieldKind::Memo;
    return FieldKind::Unknown;
}

FieldKind kindFromMetaType(int type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar: return FieldKind::Integer;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong: return FieldKind::LargeInt;
    case QMetaType::Bool: return FieldKind::Boolean;
    case QMetaType::Double:
    case QMetaType::Float: return FieldKind::Float;
    case QMetaType::QDate: return FieldKind::Date;
    case QMetaType::QDateTime: return FieldKind::DateTime;
    case QMetaType::QTime: return FieldKind::Time;
    case QMetaType::QByteArray: return FieldKind::Blob;
    case QMetaType::QUuid: return FieldKind::Guid;
    default: return FieldKind::String;
    }
}

bool isTextKind(FieldKind k)
{
    return k == FieldKind::String || k == FieldKind::Memo || k == FieldKind::Guid || k == FieldKind::Unknown;
}

// Reads the engine's value into the field's own type.
QVariant fromSql(FieldKind kind, const QVariant &v, const Dialect &d)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (kind) {
    case FieldKind::String:
    case FieldKind::Memo:
    case FieldKind::Guid:
    case FieldKind::Unknown: return v.toString();
    case FieldKind::Integer: {
        if (v.typeId() == QMetaType::QString)
            return QVariant(int(v.toString().trimmed().toDouble()));
        return QVariant(v.toInt());
    }
    case FieldKind::LargeInt:
        if (v.typeId() == QMetaType::QString)
            return QVariant(v.toString().trimmed().toLongLong());
        return QVariant(v.toLongLong());
    case FieldKind::Boolean: {
        if (v.typeId() == QMetaType::Bool)
            return v;
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed().toLower();
            return QVariant(s == QLatin1String("t") || s == QLatin1String("true") || s.toLongLong() != 0);
        }
        return QVariant(v.toLongLong() != 0);
    }
    case FieldKind::Float:
        if (v.typeId() == QMetaType::QString)
            return QVariant(v.toString().trimmed().toDouble());
        return QVariant(v.toDouble());
    case FieldKind::Currency: return QVariant::fromValue(d.currencyFromSql(v));
    case FieldKind::Date: {
        const QDate date = d.dateFromSql(v);
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case FieldKind::DateTime: {
        const QDateTime dt = d.dateTimeFromSql(v);
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case FieldKind::Time: {
        if (v.typeId() == QMetaType::QTime)
            return v;
        if (v.typeId() == QMetaType::QDateTime)
            return QVariant(v.toDateTime().time());
        QString s = v.toString().trimmed();
        if (s.size() > 8 && s.at(10 < s.size() ? 10 : 0) == QLatin1Char(' '))
            s = s.mid(11);
        QTime t = QTime::fromString(s.left(8), QStringLiteral("hh:mm:ss"));
        if (!t.isValid())
            t = QTime::fromString(s.left(5), QStringLiteral("hh:mm"));
        return t.isValid() ? QVariant(t) : QVariant();
    }
    case FieldKind::Blob: return QVariant(v.toByteArray());
    }
    return v;
}

// One comparable text per value, so 5 (int) and 5 (qint64) are the same key.
QString normalized(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QStringLiteral("\x01");
    if (v.metaType() == QMetaType::fromType<Currency>())
        return QStringLiteral("c") + QString::number(v.value<Currency>().raw());
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: return QStringLiteral("n") + QString::number(v.toLongLong());
    case QMetaType::Bool: return QStringLiteral("n") + QString::number(v.toBool() ? 1 : 0);
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (std::floor(d) == d && std::fabs(d) < 9e15)
            return QStringLiteral("n") + QString::number(qint64(d));
        return QStringLiteral("f") + QString::number(d, 'g', 17);
    }
    case QMetaType::QDate: return QStringLiteral("d") + v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return QStringLiteral("t") + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    default: return QStringLiteral("s") + v.toString();
    }
}

// Number formats of the windows: "#,##0.00", "0.0", "#,##0 Ft". Grouping by a blank,
// decimal comma, halves away from zero.
QString formatNumber(double value, const Currency *money, const QString &format)
{
    int start = -1, end = -1;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',') || c == QLatin1Char('.')) {
            if (start < 0)
                start = i;
            end = i + 1;
        } else if (start >= 0) {
            break;
        }
    }
    if (start < 0)
        return format;
    const QString pattern = format.mid(start, end - start);
    const int dot = int(pattern.indexOf(QLatin1Char('.')));
    const int decimals = dot < 0 ? 0 : int(pattern.size()) - dot - 1;
    const bool group = pattern.left(dot < 0 ? pattern.size() : dot).contains(QLatin1Char(','));
    QString digits;
    if (money) {
        digits = money->roundedTo(Currency::fromRaw(decimals >= 4 ? 1 : qint64(std::pow(10, 4 - decimals))))
                     .toPlainString(decimals, QLatin1Char('.'));
    } else {
        const double scale = std::pow(10.0, decimals);
        const double rounded = std::round(std::fabs(value) * scale) / scale * (value < 0 ? -1 : 1);
        digits = QString::number(rounded, 'f', decimals);
    }
    bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    QString intPart = digits.section(QLatin1Char('.'), 0, 0);
    const QString frac = digits.section(QLatin1Char('.'), 1, 1);
    if (group) {
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(i, QLatin1Char(' '));
    }
    if (negative
        && (intPart.contains(QRegularExpression(QStringLiteral("[1-9]")))
            || frac.contains(QRegularExpression(QStringLiteral("[1-9]")))))
        intPart.prepend(QLatin1Char('-'));
    QString out = intPart;
    if (decimals > 0)
        out += QLatin1Char(',') + frac;
    return format.left(start) + out + format.mid(end);
}

// Date tokens as the windows write them (yyyy, mm, dd, hh, nn, ss; "mm" after "hh" means
// minutes) in Qt's form.
QString qtDateFormat(const QString &format)
{
    QString out;
    bool afterHour = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i).toLower();
        int j = i;
        while (j < format.size() && format.at(j).toLower() == c)
            ++j;
        const int len = j - i;
        if (c == QLatin1Char('y')) {
            out += QString(len >= 3 ? 4 : 2, QLatin1Char('y'));
            afterHour = false;
        } else if (c == QLatin1Char('d')) {
            out += QString(std::min(len, 4), QLatin1Char('d'));
            afterHour = false;
        } else if (c == QLatin1Char('m')) {
            out += afterHour ? QString(std::min(len, 2), QLatin1Char('m'))
                             : QString(std::min(len, 4), QLatin1Char('M'));
            afterHour = false;
        } else if (c == QLatin1Char('n')) {
            out += QString(std::min(len, 2), QLatin1Char('m'));
            afterHour = false;
        } else if (c == QLatin1Char('h')) {
            out += QString(std::min(len, 2), QLatin1Char('h'));
            afterHour = true;
        } else if (c == QLatin1Char('s')) {
            out += QString(std::min(len, 2), QLatin1Char('s'));
            afterHour = false;
        } else if (c == QLatin1Char('z')) {
            out += QStringLiteral("zzz");
        } else if (c.isLetter()) {
            out += QLatin1Char('\'') + format.mid(i, len) + QLatin1Char('\'');
        } else {
            out += format.mid(i, len);
        }
        i = j;
    }
    return out;
}

bool isPostgres(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QPSQL");
}

DatasetError sqlError(const QSqlDatabase &db, const QSqlError &error, const QString &context = {})
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    if (!context.isEmpty())
        text = context + QLatin1Char('\n') + text;
    return DatasetError(text, Dialect::of(db).errorCode(error));
}

// PostgreSQL tells the table (oid) and column number of a result column; names and
// types come from the catalog, read once per table and connection.
struct PgColumn {
    QString table, column, type;
    bool autoIncrement = false;
};

struct PgCatalog {
    QSet<Oid> tables; // tables read
    QHash<quint64, PgColumn> columns; // oid << 16 | column number
};

QHash<QString, PgCatalog> &pgCatalogs()
{
    static QHash<QString, PgCatalog> catalogs;
    return catalogs;
}

PgCatalog &pgCatalog(const QSqlDatabase &db)
{
    return pgCatalogs()[db.connectionName() + QLatin1Char('|') + db.hostName() + QLatin1Char('|')
                        + QString::number(db.port()) + QLatin1Char('|') + db.databaseName()];
}

quint64 pgKey(Oid table, int column)
{
    return (quint64(table) << 16) | quint64(column & 0xffff);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Errors

void Abort()
{
    throw EAbort();
}

DatasetError::DatasetError(const QString &message, int code)
    : std::runtime_error(message.toStdString()),
      m_message(message),
      m_code(code)
{
}

// ---------------------------------------------------------------------------------------
// Reading rows of a query: a forward-only statement read in chunks. It can be suspended
// (the statement is released) and resumed by running the statement again and skipping the
// rows already held (by key, or by count when the dataset has no key).

class DatasetReader : public QObject {
public:
    DatasetReader(Dataset &ds, QString sql, QVariantList binds)
        : m_ds(ds),
          m_sql(std::move(sql)),
          m_binds(std::move(binds))
    {
        m_idle.setSingleShot(true);
        m_idle.setInterval(2000);
        connect(&m_idle, &QTimer::timeout, this, [this] { suspend(); });
        registry().append(this);
    }

    ~DatasetReader() override
    {
        registry().removeAll(this);
        suspend();
    }

    static QList<DatasetReader *> &registry()
    {
        static QList<DatasetReader *> readers;
        return readers;
    }

    const Dataset &dataset() const { return m_ds; }
    bool pending() const { return m_query && !m_atEnd; }
    bool atEnd() const { return m_atEnd; }

    std::vector<ColumnInfo> start()
    {
        exec();
        QSqlDatabase db = m_ds.database();
        if (isPostgres(db)) {
            PgCatalog &catalog = pgCatalog(db);
            QSet<Oid> missing;
            if (const PGresult *pg = native_handle::postgresResult(*m_query)) {
                for (int i = 0; i < PQnfields(pg); ++i) {
                    const Oid t = PQftable(pg, i);
                    if (t != InvalidOid && !catalog.tables.contains(t))
                        missing.insert(t);
                }
            }
            if (!missing.isEmpty()) {
                // The first time a table is met: read its columns, then run the query again.
                stop();
                readCatalog(db, catalog, missing);
                exec();
            }
        }
        return columns();
    }

    // Reads up to count new rows into out.
    void read(int count, std::vector<QList<QVariant>> &out)
    {
        if (m_atEnd)
            return;
        if (!m_query)
            exec();
        const Dialect &d = m_ds.dialect();
        const QList<int> keys = m_ds.m_unidirectional ? QList<int>() : m_ds.keyIndexes();
        const int nFields = m_ds.fieldCount();
        std::vector<std::pair<int, int>> columns; // field index, result column
        for (int i = 0; i < nFields; ++i) {
            const Field *f = m_ds.field(i);
            if (f->m_column >= 0)
                columns.emplace_back(i, f->m_column);
        }
        bool retried = false;
        while (int(out.size()) < count) {
            if (!m_query->next()) {
                const QSqlError err = m_query->lastError();
                if (err.isValid() && err.type() != QSqlError::NoError) {
                    // Another statement on the connection ended the read: run it again.
                    if (retried)
                        throw sqlError(m_ds.database(), err);
                    retried = true;
                    m_query.reset();
                    m_skip = m_delivered;
                    exec();
                    continue;
                }
                m_atEnd = true;
                m_idle.stop();
                m_query.reset();
                break;
            }
            ++m_streamPos;
            if (keys.isEmpty() && m_streamPos <= m_skip)
                continue;
            QList<QVariant> row(nFields);
            if (!keys.isEmpty()) {
                // The key first: a row already held is passed over unread.
                for (int k : keys) {
                    const Field *kf = m_ds.field(k);
                    if (kf->m_column >= 0)
                        row[k] = fromSql(kf->kind(), m_query->value(kf->m_column), d);
                }
                if (m_ds.m_fetchedKeys.contains(m_ds.keyString(row)))
                    continue;
            }
            for (const auto &[field, column] : columns)
                if (!row[field].isValid())
                    row[field] = fromSql(m_ds.field(field)->kind(), m_query->value(column), d);
            out.push_back(std::move(row));
            ++m_delivered;
        }
        if (pending())
            m_idle.start();
    }

    // Releases the statement; reading continues later from where it stopped.
    void suspend()
    {
        m_idle.stop();
        if (!m_query)
            return;
        stop();
        m_skip = m_delivered;
        m_streamPos = 0;
    }

private:
    void stop()
    {
        const bool wasPending = !m_atEnd;
        QSqlDatabase db = m_ds.database();
        if (wasPending && isPostgres(db)) {
            // Stop the server from sending the rest, which the driver would otherwise read
            // and throw away before the next statement.
            native_handle::cancelPostgresStatement(db);
        }
        m_query.reset();
        if (wasPending && isPostgres(db)) {
            // Takes up the end of the cancelled statement; a cancel that arrives late hits
            // this statement, not someone else's.
            QSqlQuery probe(db);
            probe.exec(QStringLiteral("SELECT 1"));
        }
    }

    static void readCatalog(QSqlDatabase &db, PgCatalog &catalog, const QSet<Oid> &tables)
    {
        QStringList oids;
        for (Oid t : tables)
            oids << QString::number(t);
        QSqlQuery q(db);
        const QString sql = QStringLiteral("SELECT c.oid, a.attnum, c.relname, a.attname, t.typname, a.attidentity, "
                                           "COALESCE(pg_get_expr(d.adbin, d.adrelid), '') "
                                           "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                                           "JOIN pg_type t ON t.oid = a.atttypid "
                                           "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                                           "WHERE a.attnum > 0 AND NOT a.attisdropped AND c.oid IN (%1)")
                                .arg(oids.join(QLatin1Char(',')));
        if (!q.exec(sql))
            throw sqlError(db, q.lastError());
        while (q.next()) {
            PgColumn col;
            col.table = q.value(2).toString();
            col.column = q.value(3).toString();
            col.type = q.value(4).toString();
            col.autoIncrement = !q.value(5).toString().trimmed().isEmpty()
                || q.value(6).toString().startsWith(QLatin1String("nextval("));
            catalog.columns.insert(pgKey(Oid(q.value(0).toUInt()), q.value(1).toInt()), col);
        }
        catalog.tables.unite(tables);
    }

    void exec()
    {
        QSqlDatabase db = m_ds.database();
        if (!db.isOpen())
            throw DatasetError(QStringLiteral("Nincs adatbázis-kapcsolat."));
        if (isPostgres(db))
            suspendPendingReads(m_ds.connectionName(), &m_ds);
        m_query = std::make_unique<QSqlQuery>(db);
        m_query->setForwardOnly(true);
        m_query->setNumericalPrecisionPolicy(QSql::HighPrecision);
        bool ok;
        if (m_binds.isEmpty()) {
            ok = m_query->exec(m_sql);
        } else {
            ok = m_query->prepare(m_sql);
            if (ok) {
                for (int i = 0; i < m_binds.size(); ++i)
                    m_query->bindValue(i, m_binds.at(i));
                ok = m_query->exec();
            }
        }
        if (!ok) {
            const QSqlError err = m_query->lastError();
            m_query.reset();
            throw sqlError(db, err);
        }
        m_atEnd = false;
        m_streamPos = 0;
    }

    std::vector<ColumnInfo> columns()
    {
        const QSqlRecord rec = m_query->record();
        std::vector<ColumnInfo> cols(rec.count());
        sqlite3_stmt *stmt = native_handle::sqliteStatement(*m_query);
        const PGresult *pg = stmt ? nullptr : native_handle::postgresResult(*m_query);
        const PgCatalog *catalog = pg ? &pgCatalog(m_ds.database()) : nullptr;
        sqlite3 *sdb = stmt ? sqlite3_db_handle(stmt) : nullptr;
        for (int i = 0; i < rec.count(); ++i) {
            const QSqlField f = rec.field(i);
            ColumnInfo &c = cols[i];
            c.name = f.name();
            c.sqlType = f.metaType().id();
            if (stmt) {
                const char *decl = sqlite3_column_decltype(stmt, i);
                if (decl)
                    c.kind = kindFromDeclType(QString::fromUtf8(decl), &c.size);
                const char *table = sqlite3_column_table_name(stmt, i);
                const char *column = sqlite3_column_origin_name(stmt, i);
                if (table && column) {
                    c.table = QString::fromUtf8(table);
                    c.column = QString::fromUtf8(column);
                    const char *dbName = sqlite3_column_database_name(stmt, i);
                    int notNull = 0, pk = 0, autoinc = 0;
                    const char *type = nullptr, *coll = nullptr;
                    if (sqlite3_table_column_metadata(sdb, dbName, table, column, &type, &coll, &notNull, &pk, &autoinc)
                        == SQLITE_OK) {
                        c.autoIncrement = autoinc
                            || (pk && type
                                && QString::fromUtf8(type).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0);
                    }
                }
                if (c.kind == FieldKind::Unknown) {
                    // An expression: the type of its first value.
                    switch (sqlite3_column_type(stmt, i)) {
                    case SQLITE_INTEGER: c.kind = FieldKind::LargeInt; break;
                    case SQLITE_FLOAT: c.kind = FieldKind::Float; break;
                    case SQLITE_BLOB: c.kind = FieldKind::Blob; break;
                    default: c.kind = FieldKind::String; break;
                    }
                }
            } else {
                c.kind = kindFromMetaType(c.sqlType);
                if (c.kind == FieldKind::String) {
                    c.size = f.length() > 0 ? int(f.length()) : 0;
                    if (c.size == 0)
                        c.kind = FieldKind::Memo;
                }
                if ((c.kind == FieldKind::Float || c.sqlType == QMetaType::QString) && f.precision() == 4
                    && f.length() == 19)
                    c.kind = FieldKind::Currency;
                if (pg) {
                    const auto it = catalog->columns.find(pgKey(PQftable(pg, i), PQftablecol(pg, i)));
                    if (it != catalog->columns.end()) {
                        c.table = it->table;
                        c.column = it->column;
                        c.autoIncrement = it->autoIncrement;
                        // A domain over a 0/1 number names what it holds.
                        if (it->type.contains(QLatin1String("bool"), Qt::CaseInsensitive))
                            c.kind = FieldKind::Boolean;
                    }
                }
            }
        }
        return cols;
    }

    Dataset &m_ds;
    QString m_sql;
    QVariantList m_binds;
    std::unique_ptr<QSqlQuery> m_query;
    bool m_atEnd = false;
    qint64 m_streamPos = 0; // rows read from the current statement
    qint64 m_delivered = 0; // rows handed to the dataset in all
    qint64 m_skip = 0; // rows to pass over after a resume (datasets without a key)
    QTimer m_idle;
};

void suspendPendingReads(const QString &connectionName, const Dataset *except)
{
    const QList<DatasetReader *> readers = DatasetReader::registry();
    for (DatasetReader *r : readers) {
        if (&r->dataset() != except && r->pending() && r->dataset().connectionName() == connectionName)
            r->suspend();
    }
}

// ---------------------------------------------------------------------------------------
// Field

Field::Field(Dataset *dataset, const QString &name, FieldKind kind, int size, Type type)
    : m_dataset(dataset),
      m_name(name),
      m_kind(kind),
      m_size(size),
      m_type(type)
{
}

Field &Field::setVisible(bool on)
{
    if (m_visible != on) {
        m_visible = on;
        if (m_dataset->isActive())
            m_dataset->emitReset();
    }
    return *this;
}

QString Field::baseTable() const
{
    return m_baseTable;
}

QString Field::baseColumn() const
{
    return m_baseColumn;
}

Field &Field::setBase(const QString &table, const QString &column)
{
    m_baseTable = table;
    m_baseColumn = column;
    m_baseDeclared = true;
    return *this;
}

int Field::defaultDisplayWidth() const
{
    switch (m_kind) {
    case FieldKind::String: return m_size > 0 ? m_size : 20;
    case FieldKind::Integer: return 10;
    case FieldKind::LargeInt: return 15;
    case FieldKind::Boolean: return 5;
    case FieldKind::Float:
    case FieldKind::Currency: return 10;
    case FieldKind::Date: return 10;
    case FieldKind::DateTime: return 18;
    case FieldKind::Time: return 8;
    case FieldKind::Guid: return 38;
    default: return 10;
    }
}

QVariant Field::value() const
{
    const auto *row = m_dataset->currentRowPtr();
    return row ? m_dataset->rowValue(*row, this) : QVariant();
}

QVariant Field::valueAt(int row) const
{
    if (row < 0 || row >= int(m_dataset->m_rows.size()))
        return {};
    if (row == m_dataset->m_cur && m_dataset->isEditing())
        return m_dataset->rowValue(m_dataset->m_buffer, this);
    return m_dataset->rowValue(m_dataset->m_rows[row], this);
}

QVariant Field::oldValue() const
{
    const int cur = m_dataset->m_cur;
    if (cur < 0 || cur >= int(m_dataset->m_rows.size()) || m_dataset->m_state == DatasetState::Insert)
        return {};
    return m_dataset->rowValue(m_dataset->m_rows[cur], this);
}

QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    switch (m_kind) {
    case FieldKind::Currency: {
        static const QRegularExpression trailingZeros(QStringLiteral(",?0+$"));
        return v.value<Currency>().toPlainString(4, QLatin1Char(',')).remove(trailingZeros);
    }
    case FieldKind::Date: return dateText(v.toDate());
    case FieldKind::DateTime: return format(v, false);
    case FieldKind::Boolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldKind::Float: return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    case FieldKind::Time: return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    default: return v.toString();
    }
}

int Field::asInteger() const
{
    return int(asLargeInt());
}

qint64 Field::asLargeInt() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    if (m_kind == FieldKind::Currency)
        return v.value<Currency>().roundedToWhole().truncated();
    if (m_kind == FieldKind::Float)
        return qint64(std::llround(v.toDouble()));
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().toLongLong();
    return v.toLongLong();
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    if (m_kind == FieldKind::Currency)
        return v.value<Currency>().toDouble();
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return v.toDouble();
}

Currency Field::asCurrency() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    if (m_kind == FieldKind::Currency)
        return v.value<Currency>();
    if (m_kind == FieldKind::Integer || m_kind == FieldKind::LargeInt)
        return Currency::fromInt(v.toLongLong());
    if (v.typeId() == QMetaType::QString)
        return Currency::parse(v.toString()).value_or(Currency());
    return Currency::fromDouble(v.toDouble());
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QTime)
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    return v.toDateTime();
}

QDate Field::asDate() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return asDateTime().date();
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        return s == QLatin1String("true") || s == QLatin1String("t") || s == QLatin1String("igen")
            || s.toLongLong() != 0;
    }
    return v.toBool();
}

QString Field::displayText() const
{
    return format(value(), false);
}

QString Field::editText() const
{
    return format(value(), true);
}

QString Field::displayTextAt(int row) const
{
    return format(valueAt(row), false);
}

QString Field::format(const QVariant &v, bool forEdit) const
{
    if (!forEdit && m_onGetText)
        return m_onGetText(*this, v);
    if (v.isNull() || !v.isValid())
        return {};
    const QString fmt = forEdit ? m_editFormat : m_displayFormat;
    switch (m_kind) {
    case FieldKind::Currency: {
        const Currency c = v.value<Currency>();
        if (!fmt.isEmpty())
            return formatNumber(c.toDouble(), &c, fmt);
        if (forEdit)
            return c.toPlainString(c.raw() % 100 == 0 ? 2 : 4, QLatin1Char(','));
        return c.format();
    }
    case FieldKind::Float: {
        if (!fmt.isEmpty())
            return formatNumber(v.toDouble(), nullptr, fmt);
        return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    case FieldKind::Integer:
    case FieldKind::LargeInt:
        if (!fmt.isEmpty())
            return formatNumber(double(v.toLongLong()), nullptr, fmt);
        return QString::number(v.toLongLong());
    case FieldKind::Date: return fmt.isEmpty() ? dateText(v.toDate()) : v.toDate().toString(qtDateFormat(fmt));
    case FieldKind::DateTime: {
        const QDateTime dt = v.toDateTime();
        if (!fmt.isEmpty())
            return dt.toString(qtDateFormat(fmt));
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("yyyy.MM.dd"));
        return dt.toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"));
    }
    case FieldKind::Time: return v.toTime().toString(fmt.isEmpty() ? QStringLiteral("hh:mm:ss") : qtDateFormat(fmt));
    case FieldKind::Boolean: {
        const QString values = m_displayValues.isEmpty() ? QStringLiteral("Igen;Nem") : m_displayValues;
        const int semi = int(values.indexOf(QLatin1Char(';')));
        if (semi < 0)
            return v.toBool() ? QString() : values;
        return v.toBool() ? values.left(semi) : values.mid(semi + 1);
    }
    case FieldKind::Blob: return QStringLiteral("(BLOB)");
    default: return v.toString();
    }
}

QVariant Field::coerce(const QVariant &v) const
{
    if (!v.isValid() || v.isNull())
        return {};
    const bool isText = v.typeId() == QMetaType::QString;
    const QString text = isText ? v.toString().trimmed() : QString();
    if (isText && text.isEmpty() && !isTextKind(m_kind))
        return {};
    auto bad = [&]() -> DatasetError {
        return DatasetError(
            QStringLiteral("A(z) \"%1\" mezőbe nem írható érték: '%2'.").arg(displayLabel(), v.toString()));
    };
    switch (m_kind) {
    case FieldKind::String:
    case FieldKind::Memo:
    case FieldKind::Guid:
    case FieldKind::Unknown:
        if (v.metaType() == QMetaType::fromType<Currency>())
            return v.value<Currency>().toPlainString(4);
        return v.toString();
    case FieldKind::Integer:
    case FieldKind::LargeInt: {
        qint64 n;
        if (v.metaType() == QMetaType::fromType<Currency>()) {
            n = v.value<Currency>().roundedToWhole().truncated();
        } else if (isText) {
            bool ok = false;
            n = text.toLongLong(&ok);
            if (!ok)
                throw bad();
        } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            n = std::llround(v.toDouble());
        } else {
            bool ok = false;
            n = v.toLongLong(&ok);
            if (!ok)
                throw bad();
        }
        return m_kind == FieldKind::Integer ? QVariant(int(n)) : QVariant(n);
    }
    case FieldKind::Boolean:
        if (isText) {
            const QString s = text.toLower();
            if (s == QLatin1String("true") || s == QLatin1String("igen") || s == QLatin1String("1")
                || s == QLatin1String("t"))
                return QVariant(true);
            if (s == QLatin1String("false") || s == QLatin1String("nem") || s == QLatin1String("0")
                || s == QLatin1String("f"))
                return QVariant(false);
            throw bad();
        }
        return QVariant(v.toBool());
    case FieldKind::Float: {
        if (v.metaType() == QMetaType::fromType<Currency>())
            return QVariant(v.value<Currency>().toDouble());
        if (isText) {
            bool ok = false;
            QString t = text;
            t.remove(QLatin1Char(' ')).remove(QChar(0xa0)).replace(QLatin1Char(','), QLatin1Char('.'));
            const double d = t.toDouble(&ok);
            if (!ok)
                throw bad();
            return QVariant(d);
        }
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            throw bad();
        return QVariant(d);
    }
    case FieldKind::Currency: {
        if (v.metaType() == QMetaType::fromType<Currency>())
            return v;
        if (isText) {
            const auto c = Currency::parse(text);
            if (!c)
                throw bad();
            return QVariant::fromValue(*c);
        }
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong: return QVariant::fromValue(Currency::fromInt(v.toLongLong()));
        default: {
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (!ok)
                throw bad();
            return QVariant::fromValue(Currency::fromDouble(d));
        }
        }
    }
    case FieldKind::Date:
    case FieldKind::DateTime: {
        // Dates are read without the local time zone: a QDateTime made of text looks the zone
        // up (and reads the zone file) every time, which an import of many rows feels.
        QDate date;
        QTime time(0, 0);
        if (v.typeId() == QMetaType::QDate) {
            date = v.toDate();
        } else if (v.typeId() == QMetaType::QDateTime) {
            if (m_kind == FieldKind::DateTime)
                return QVariant(v.toDateTime());
            date = v.toDateTime().date();
        } else if (isText && (date = quickDate(text)).isValid()) {
        } else if (isText) {
            QString t = text;
            t.replace(QLatin1Char('-'), QLatin1Char('.')).replace(QLatin1Char('T'), QLatin1Char(' '));
            const int space = t.indexOf(QLatin1Char(' '));
            QString datePart = space < 0 ? t : t.left(space);
            const QString timePart = space < 0 ? QString() : t.mid(space + 1).trimmed();
            while (datePart.endsWith(QLatin1Char('.')))
                datePart.chop(1);
            for (const char *f : {"yyyy.MM.dd", "yyyy.M.d"}) {
                date = QDate::fromString(datePart, QLatin1String(f));
                if (date.isValid())
                    break;
            }
            if (!date.isValid())
                throw bad();
            if (!timePart.isEmpty()) {
                time = QTime();
                for (const char *f : {"hh:mm:ss", "hh:mm", "h:mm:ss", "h:mm"}) {
                    time = QTime::fromString(timePart, QLatin1String(f));
                    if (time.isValid())
                        break;
                }
                if (!time.isValid())
                    throw bad();
            }
        } else
            throw bad();
        if (!date.isValid())
            throw bad();
        if (m_kind == FieldKind::Date)
            return QVariant(date);
        return QVariant(QDateTime(date, time));
    }
    case FieldKind::Time: {
        if (v.typeId() == QMetaType::QTime)
            return v;
        if (v.typeId() == QMetaType::QDateTime)
            return QVariant(v.toDateTime().time());
        QTime t = QTime::fromString(text, QStringLiteral("hh:mm:ss"));
        if (!t.isValid())
            t = QTime::fromString(text, QStringLiteral("h:mm"));
        if (!t.isValid())
            throw bad();
        return QVariant(t);
    }
    case FieldKind::Blob: return QVariant(v.toByteArray());
    }
    return v;
}

void Field::setValue(const QVariant &value)
{
    m_dataset->setFieldValue(this, value);
}

void Field::setAsString(const QString &text)
{
    if (text.isEmpty() && !isTextKind(m_kind)) {
        setValue(QVariant());
        return;
    }
    setValue(QVariant(text));
}

// ---------------------------------------------------------------------------------------
// Dataset

Dataset::Dataset(QObject *parent)
    : QObject(parent)
{
}

Dataset::~Dataset()
{
    m_reader.reset();
}

void Dataset::setConnectionName(const QString &name)
{
    m_connectionName = name;
}

QSqlDatabase Dataset::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

const Dialect &Dataset::dialect() const
{
    return Dialect::of(database());
}

void Dataset::setSql(const QString &sql)
{
    m_sql = sql;
}

QStringList Dataset::paramNames() const
{
    return parseParamNames(m_sql);
}

QList<Param> Dataset::params() const
{
    QList<Param> out;
    for (const QString &n : paramNames())
        out.append(Param{n, param(n)});
    return out;
}

const Param *findParam(const QList<Param> &params, const QString &name)
{
    for (const Param &p : params)
        if (sameName(p.name, name))
            return &p;
    return nullptr;
}

void setParamValue(QList<Param> &params, const QString &name, const QVariant &value)
{
    for (Param &p : params) {
        if (sameName(p.name, name)) {
            p.value = value;
            return;
        }
    }
    params.append(Param{name, value});
}

void Dataset::setParam(const QString &name, const QVariant &value)
{
    setParamValue(m_params, name, value);
}

QVariant Dataset::param(const QString &name) const
{
    const Param *p = findParam(m_params, name);
    return p ? p->value : QVariant();
}

void Dataset::setMasterSource(DataSource *master)
{
    if (m_master)
        disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    if (m_master) {
        connect(m_master, &DataSource::dataChanged, this, [this](Field *f) {
            if (!f)
                masterChanged();
        });
        connect(m_master, &DataSource::stateChanged, this, [this] { masterChanged(); });
    }
}

void Dataset::fillParamsFromMaster()
{
    if (!m_master || !m_master->dataset())
        return;
    Dataset *master = m_master->dataset();
    for (const QString &n : paramNames()) {
        if (Field *f = master->findField(n))
            setParam(n, master->isActive() ? f->value() : QVariant());
    }
}

void Dataset::masterChanged()
{
    if (!m_master || !m_master->dataset())
        return;
    Dataset *master = m_master->dataset();
    if (!master->isActive()) {
        if (isActive())
            close();
        return;
    }
    if (!isActive())
        return;
    bool changed = false;
    for (const QString &n : paramNames()) {
        if (Field *f = master->findField(n))
            changed = changed || normalized(f->value()) != normalized(param(n));
    }
    if (changed) {
        close();
        open();
    }
}

void Dataset::setUpdateTable(const QString &table, const QStringList &keyFields)
{
    m_updateTable = table;
    m_keyFields = keyFields;
}

Field &Dataset::addField(const QString &name, FieldKind kind, int size)
{
    if (isActive())
        throw DatasetError(QStringLiteral("Nyitott adathalmazhoz nem vehető fel mező: %1").arg(name));
    auto f = std::unique_ptr<Field>(new Field(this, name, kind, size, Field::Type::Data));
    f->m_declared = true;
    f->m_kindDeclared = kind != FieldKind::Unknown;
    // Declared fields come before the query's own columns.
    auto pos = std::find_if(m_fields.begin(), m_fields.end(), [](const auto &p) { return !p->m_declared; });
    Field &ref = **m_fields.insert(pos, std::move(f));
    reindexFields();
    return ref;
}

Field &Dataset::addCalcField(const QString &name, FieldKind kind, int size)
{
    Field &f = addField(name, kind, size);
    f.m_type = Field::Type::Calculated;
    return f;
}

Field &Dataset::addLookupField(const QString &name, FieldKind kind, Dataset *lookupDataset, const QString &keyFields,
                               const QString &lookupKeyFields, const QString &lookupResultField, int size)
{
    Field &f = addField(name, kind, size);
    f.m_type = Field::Type::Lookup;
    f.m_lookupDataset = lookupDataset;
    f.m_keyFields = keyFields;
    f.m_lookupKeyFields = lookupKeyFields;
    f.m_lookupResultField = lookupResultField;
    f.m_readOnly = true;
    if (lookupDataset) {
        auto drop = [this] {
            m_lookupCache.clear();
            if (isActive())
                emitReset();
        };
        connect(lookupDataset, &Dataset::reset, this, drop);
        connect(lookupDataset, &Dataset::rowChanged, this, drop);
        connect(lookupDataset, &Dataset::rowRemoved, this, drop);
        connect(lookupDataset, &Dataset::rowsFetched, this, [this] { m_lookupCache.clear(); });
    }
    return f;
}

Field *Dataset::field(int index) const
{
    return index >= 0 && index < int(m_fields.size()) ? m_fields[index].get() : nullptr;
}

QList<Field *> Dataset::fields() const
{
    QList<Field *> out;
    for (const auto &f : m_fields)
        out << f.get();
    return out;
}

Field *Dataset::findField(const QString &name) const
{
    for (const auto &f : m_fields)
        if (sameName(f->m_name, name))
            return f.get();
    return nullptr;
}

Field *Dataset::fieldByName(const QString &name) const
{
    Field *f = findField(name);
    if (!f)
        throw DatasetError(QStringLiteral("%1: nincs ilyen mező: %2").arg(objectName(), name));
    return f;
}

QVariant Dataset::fieldValues(const QString &names) const
{
    const QStringList list = splitNames(names);
    if (list.size() == 1)
        return fieldByName(list.first())->value();
    QVariantList out;
    for (const QString &n : list)
        out << fieldByName(n)->value();
    return out;
}

void Dataset::clearFields()
{
    if (isActive())
        throw DatasetError(QStringLiteral("Nyitott adathalmaz mezői nem törölhetők."));
    m_fields.clear();
    m_lookupCache.clear();
}

void Dataset::reindexFields()
{
    for (int i = 0; i < int(m_fields.size()); ++i)
        m_fields[i]->m_index = i;
}

void Dataset::buildFields(const std::vector<ColumnInfo> &columns)
{
    std::vector<std::unique_ptr<Field>> declared, dynamic;
    for (auto &f : m_fields)
        (f->m_declared ? declared : dynamic).push_back(std::move(f));
    m_fields.clear();
    for (auto &f : declared) {
        f->m_column = -1;
        m_fields.push_back(std::move(f));
    }
    for (int c = 0; c < int(columns.size()); ++c) {
        const ColumnInfo &col = columns[c];
        Field *target = nullptr;
        for (auto &f : m_fields)
            if (f->m_type == Field::Type::Data && f->m_column < 0 && sameName(f->m_name, col.name)) {
                target = f.get();
                break;
            }
        if (!target) {
            std::unique_ptr<Field> reuse;
            for (auto &f : dynamic)
                if (f && sameName(f->m_name, col.name)) {
                    reuse = std::move(f);
                    break;
                }
            if (!reuse) {
                // PostgreSQL folds unquoted names to lower case: the query's own spelling of
                // the name ("UgyfelID") is the field's name, as on SQLite.
                QString name = col.name;
                if (name == name.toLower()) {
                    const QRegularExpression word(
                        QStringLiteral("(?<![\\w.])%1(?!\\w)").arg(QRegularExpression::escape(name)),
                        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
                    const auto m = word.match(m_sql);
                    if (m.hasMatch())
                        name = m.captured(0);
                    else {
                        const QRegularExpression qualified(
                            QStringLiteral("\\.%1(?!\\w)").arg(QRegularExpression::escape(name)),
                            QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
                        const auto q = qualified.match(m_sql);
                        if (q.hasMatch())
                            name = q.captured(0).mid(1);
                    }
                }
                reuse.reset(new Field(this, name, col.kind, col.size, Field::Type::Data));
            }
            m_fields.push_back(std::move(reuse));
            target = m_fields.back().get();
        }
        target->m_column = c;
        target->m_sqlType = col.sqlType;
        if (!target->m_kindDeclared) {
            target->m_kind = col.kind;
            if (col.size > 0 || !target->m_declared)
                target->m_size = col.size;
        }
        if (!target->m_baseDeclared) {
            target->m_baseTable = col.table;
            target->m_baseColumn = col.column;
        }
        if (!target->m_baseDeclared)
            target->m_autoIncrement = col.autoIncrement;
    }
    reindexFields();
}

QList<int> Dataset::keyIndexes() const
{
    QList<int> out;
    for (const QString &k : m_keyFields) {
        const Field *f = findField(k);
        if (!f)
            return {};
        out << f->m_index;
    }
    return out;
}

QString Dataset::keyString(const Row &row) const
{
    QString out;
    for (int i : keyIndexes()) {
        out += normalized(i < row.size() ? row[i] : QVariant());
        out += kKeySep;
    }
    return out;
}

void Dataset::checkActive() const
{
    if (!isActive())
        throw DatasetError(QStringLiteral("Az adathalmaz nincs megnyitva."));
}

template <typename F>
void Dataset::notify(F &&emitter)
{
    if (m_disableCount > 0)
        m_resetPending = true;
    else
        emitter();
}

void Dataset::emitReset()
{
    notify([this] {
        Q_EMIT aboutToReset();
        Q_EMIT reset();
    });
}

void Dataset::notifyRowChanged(int row)
{
    notify([this, row] { Q_EMIT rowChanged(row); });
}

void Dataset::fire(const Event &event)
{
    if (event)
        event(*this);
}

void Dataset::setState(DatasetState state)
{
    if (m_state == state)
        return;
    m_state = state;
    notify([this] { Q_EMIT stateChanged(); });
    fire(onStateChange);
}

void Dataset::open()
{
    if (isActive())
        return;
    fire(beforeOpen);
    if (m_memory) {
        m_cur = m_rows.empty() ? -1 : 0;
    } else {
        if (m_sql.trimmed().isEmpty())
            throw DatasetError(QStringLiteral("Az adathalmaznak nincs SQL szövege."));
        fillParamsFromMaster();
        const ParsedSql parsed = parseSql(m_sql);
        QVariantList binds;
        for (const QString &n : parsed.names)
            binds << paramToSql(param(n));
        auto reader = std::make_unique<DatasetReader>(*this, parsed.sql, binds);
        const std::vector<ColumnInfo> cols = reader->start();
        m_reader = std::move(reader);
        buildFields(cols);
        m_rows.clear();
        m_fetchedKeys.clear();
        m_lookupCache.clear();
        m_dropped = false;
        try {
            readRows(m_chunk);
        } catch (...) {
            m_reader.reset();
            m_rows.clear();
            throw;
        }
        m_cur = m_rows.empty() ? -1 : 0;
    }
    m_bof = true;
    m_eof = m_rows.empty();
    m_modified = false;
    m_state = DatasetState::Browse;
    emitReset();
    notify([this] { Q_EMIT stateChanged(); });
    fire(onStateChange);
    fire(afterOpen);
    notify([this] { Q_EMIT scrolled(); });
    fire(afterScroll);
}

void Dataset::closeInternal(bool fireEvents)
{
    m_insertQuery.reset();
    m_insertPlanReady = false;
    if (!isActive())
        return;
    if (fireEvents)
        fire(beforeClose);
    m_reader.reset();
    m_dropped = false;
    if (!m_memory) {
        m_rows.clear();
        m_fetchedKeys.clear();
    } else if (m_state == DatasetState::Insert && m_cur >= 0) {
        m_rows.erase(m_rows.begin() + m_cur);
    }
    m_buffer.clear();
    m_cur = -1;
    m_bof = m_eof = true;
    m_modified = false;
    m_lookupCache.clear();
    m_state = DatasetState::Inactive;
    emitReset();
    notify([this] { Q_EMIT stateChanged(); });
    fire(onStateChange);
    if (fireEvents)
        fire(afterClose);
}

void Dataset::close()
{
    closeInternal(true);
}

void Dataset::refresh()
{
    checkActive();
    checkBrowseMode();
    if (m_memory) {
        emitReset();
        return;
    }
    const QList<int> keys = keyIndexes();
    QVariantList keyValues;
    if (!keys.isEmpty() && m_cur >= 0)
        for (int k : keys)
            keyValues << m_rows[m_cur][k];
    const int oldRow = m_cur;
    disableControls();
    try {
        // A re-query: the state stays Browse and no open or close event runs.
        m_reader.reset();
        m_rows.clear();
        m_fetchedKeys.clear();
        m_dropped = false;
        m_lookupCache.clear();
        m_buffer.clear();
        m_cur = -1;
        m_resetPending = true;
        fillParamsFromMaster();
        const ParsedSql parsed = parseSql(m_sql);
        QVariantList binds;
        for (const QString &n : parsed.names)
            binds << paramToSql(param(n));
        auto reader = std::make_unique<DatasetReader>(*this, parsed.sql, binds);
        const std::vector<ColumnInfo> cols = reader->start();
        m_reader = std::move(reader);
        buildFields(cols);
        readRows(m_chunk);
        m_bof = true;
        m_eof = m_rows.empty();
        m_cur = m_rows.empty() ? -1 : 0;
        int target = -1;
        if (!keyValues.isEmpty()) {
            QStringList names;
            for (int k : keys)
                names << m_fields[k]->m_name;
            target = findRow(names.join(QLatin1Char(';')),
                             keyValues.size() == 1 ? keyValues.first() : QVariant(keyValues));
        } else if (oldRow >= 0) {
            ensureRow(oldRow);
            target = std::min(oldRow, int(m_rows.size()) - 1);
        }
        if (target >= 0) {
            m_cur = target;
            m_bof = target == 0;
        }
    } catch (...) {
        // The list cannot be read again: it closes rather than show rows it no longer has.
        enableControls();
        closeInternal(true);
        throw;
    }
    enableControls();
    fire(afterScroll);
}

void Dataset::createDataSet()
{
    if (isActive())
        close();
    for (auto &f : m_fields) {
        if (f->m_type == Field::Type::Data && f->m_kind == FieldKind::Unknown)
            throw DatasetError(QStringLiteral("A(z) \"%1\" mező típusa nincs megadva.").arg(f->m_name));
        f->m_column = -1;
    }
    m_memory = true;
    m_rows.clear();
    m_fetchedKeys.clear();
    open();
}

void Dataset::emptyDataSet()
{
    if (!m_memory)
        throw DatasetError(QStringLiteral("Csak memóriában tartott adathalmaz üríthető."));
    if (isEditing())
        cancel();
    m_rows.clear();
    m_fetchedKeys.clear();
    m_cur = -1;
    m_bof = m_eof = true;
    emitReset();
    if (isActive()) {
        notify([this] { Q_EMIT scrolled(); });
    }
}

bool Dataset::isAllFetched() const
{
    return m_memory || !m_reader || m_reader->atEnd();
}

int Dataset::readRows(int count)
{
    if (isAllFetched() || count <= 0)
        return 0;
    std::vector<Row> rows;
    rows.reserve(std::min(count, 4096));
    m_reader->read(count, rows);
    if (rows.empty())
        return 0;
    const int first = int(m_rows.size());
    const QList<int> keys = m_unidirectional ? QList<int>() : keyIndexes();
    const bool calc = bool(onCalcFields);
    for (Row &r : rows) {
        if (!keys.isEmpty())
            m_fetchedKeys.insert(keyString(r));
        if (calc)
            runCalc(r);
        m_rows.push_back(std::move(r));
    }
    const int last = int(m_rows.size()) - 1;
    if (m_state != DatasetState::Inactive)
        notify([this, first, last] { Q_EMIT rowsFetched(first, last); });
    return last - first + 1;
}

int Dataset::fetchMore(int count)
{
    if (!isActive())
        return 0;
    return readRows(count);
}

void Dataset::fetchAll()
{
    while (!isAllFetched())
        if (readRows(std::max(m_chunk, 10000)) == 0 && isAllFetched())
            break;
}

void Dataset::suspendFetching()
{
    if (m_reader)
        m_reader->suspend();
}

bool Dataset::ensureRow(int row)
{
    while (row >= int(m_rows.size()) && !isAllFetched()) {
        const int missing = row - int(m_rows.size()) + 1;
        readRows(std::max(missing, m_chunk));
    }
    return row >= 0 && row < int(m_rows.size());
}

int Dataset::recordCount()
{
    if (!isActive())
        return 0;
    fetchAll();
    return int(m_rows.size());
}

bool Dataset::isEmpty()
{
    if (!isActive())
        return true;
    return !ensureRow(0);
}

void Dataset::doScroll(int row, bool fireAlways)
{
    const bool moved = row != m_cur;
    if (moved || fireAlways)
        fire(beforeScroll);
    m_cur = row;
    if (moved)
        notify([this] { Q_EMIT scrolled(); });
    if (moved || fireAlways)
        fire(afterScroll);
}

void Dataset::first()
{
    checkActive();
    checkBrowseMode();
    if (m_dropped)
        throw DatasetError(QStringLiteral("Az előre olvasott adathalmaz nem léphet vissza az elejére."));
    const bool has = ensureRow(0);
    m_bof = true;
    m_eof = !has;
    doScroll(has ? 0 : -1, true);
}

void Dataset::last()
{
    checkActive();
    checkBrowseMode();
    fetchAll();
    m_eof = true;
    m_bof = m_rows.empty();
    doScroll(int(m_rows.size()) - 1, true);
}

void Dataset::next()
{
    moveBy(1);
}

void Dataset::prior()
{
    moveBy(-1);
}

int Dataset::moveBy(int distance)
{
    checkActive();
    checkBrowseMode();
    if (m_cur < 0) {
        m_bof = m_eof = true;
        return 0;
    }
    int target = m_cur + distance;
    m_bof = m_eof = false;
    if (distance > 0 && !ensureRow(target)) {
        target = int(m_rows.size()) - 1;
        m_eof = true;
    } else if (distance < 0 && target < 0) {
        target = 0;
        m_bof = true;
    }
    const int moved = target - m_cur;
    if (moved != 0) {
        fire(beforeScroll);
        m_cur = target;
        if (m_unidirectional && !m_memory && m_cur >= m_chunk) {
            m_rows.erase(m_rows.begin(), m_rows.begin() + m_cur);
            m_cur = 0;
            m_dropped = true;
        }
        notify([this] { Q_EMIT scrolled(); });
        fire(afterScroll);
    }
    return moved;
}

bool Dataset::moveTo(int row)
{
    checkActive();
    checkBrowseMode();
    if (!ensureRow(row))
        return false;
    m_bof = row == 0;
    m_eof = false;
    doScroll(row, false);
    return true;
}

bool Dataset::matches(const Row &row, const QList<Field *> &fields, const QVariantList &values,
                      LocateOptions options) const
{
    for (int i = 0; i < fields.size(); ++i) {
        const Field *f = fields[i];
        const QVariant rv = rowValue(row, f);
        const QVariant want = i < values.size() ? values[i] : QVariant();
        if (want.isNull() || !want.isValid()) {
            if (!rv.isNull() && rv.isValid())
                return false;
            continue;
        }
        if (rv.isNull() || !rv.isValid())
            return false;
        if (isTextKind(f->kind())) {
            const QString have = rv.toString();
            const QString w = want.toString();
            const Qt::CaseSensitivity cs = options.testFlag(CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
            const bool ok = options.testFlag(PartialKey) ? have.startsWith(w, cs) : have.compare(w, cs) == 0;
            if (!ok)
                return false;
        } else {
            QVariant c;
            try {
                c = f->coerce(want);
            } catch (const DatasetError &) {
                return false;
            }
            if (normalized(c) != normalized(rv))
                return false;
        }
    }
    return true;
}

int Dataset::findRow(const QString &fields, const QVariant &values, LocateOptions options)
{
    if (!isActive())
        return -1;
    QList<Field *> list;
    for (const QString &n : splitNames(fields))
        list << fieldByName(n);
    if (list.isEmpty())
        return -1;
    QVariantList vals;
    if (list.size() == 1)
        vals << values;
    else
        vals = values.toList();
    for (int r = 0; ensureRow(r); ++r) {
        const Row &row = (r == m_cur && isEditing()) ? m_buffer : m_rows[r];
        if (matches(row, list, vals, options))
            return r;
    }
    return -1;
}

bool Dataset::locate(const QString &fields, const QVariant &values, LocateOptions options)
{
    checkActive();
    checkBrowseMode();
    const int row = findRow(fields, values, options);
    if (row < 0)
        return false;
    m_bof = row == 0;
    m_eof = false;
    doScroll(row, true);
    return true;
}

// --- values --------------------------------------------------------------------------

const Dataset::Row *Dataset::currentRowPtr() const
{
    if (m_state == DatasetState::CalcFields)
        return m_calcRow;
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        return &m_buffer;
    if (m_cur >= 0 && m_cur < int(m_rows.size()))
        return &m_rows[m_cur];
    return nullptr;
}

QVariant Dataset::rowValue(const Row &row, const Field *field) const
{
    if (field->m_type == Field::Type::Lookup)
        return lookupValue(field, row);
    return field->m_index < row.size() ? row[field->m_index] : QVariant();
}

QVariant Dataset::lookupValue(const Field *field, const Row &row) const
{
    Dataset *lookup = field->m_lookupDataset;
    if (!lookup || !lookup->isActive())
        return {};
    const QStringList keys = splitNames(field->m_keyFields);
    const QStringList lookupKeys = splitNames(field->m_lookupKeyFields);
    if (keys.isEmpty() || keys.size() != lookupKeys.size())
        return {};
    QString key;
    for (const QString &k : keys) {
        const Field *kf = findField(k);
        if (!kf)
            return {};
        const QVariant v = rowValue(row, kf);
        if (v.isNull())
            return {};
        key += normalized(v) + kKeySep;
    }
    auto it = m_lookupCache.find(field);
    if (it == m_lookupCache.end()) {
        QHash<QString, QVariant> index;
        lookup->fetchAll();
        QList<Field *> lk;
        for (const QString &k : lookupKeys)
            lk << lookup->findField(k);
        const Field *result = lookup->findField(field->m_lookupResultField);
        if (lk.contains(nullptr) || !result)
            return {};
        for (int r = 0; r < int(lookup->m_rows.size()); ++r) {
            QString k;
            for (const Field *f : std::as_const(lk))
                k += normalized(lookup->rowValue(lookup->m_rows[r], f)) + kKeySep;
            if (!index.contains(k))
                index.insert(k, lookup->rowValue(lookup->m_rows[r], result));
        }
        it = m_lookupCache.insert(field, index);
    }
    return it->value(key);
}

void Dataset::runCalc(Row &row)
{
    if (!onCalcFields || m_inCalc)
        return;
    bool hasCalc = false;
    for (const auto &f : m_fields)
        if (f->m_type == Field::Type::Calculated) {
            hasCalc = true;
            if (f->m_index < row.size())
                row[f->m_index] = QVariant();
        }
    if (!hasCalc)
        return;
    if (row.size() < int(m_fields.size()))
        row.resize(m_fields.size());
    const DatasetState saved = m_state;
    Row *savedRow = m_calcRow;
    m_inCalc = true;
    m_state = DatasetState::CalcFields;
    m_calcRow = &row;
    try {
        onCalcFields(*this);
    } catch (...) {
        m_state = saved;
        m_calcRow = savedRow;
        m_inCalc = false;
        throw;
    }
    m_state = saved;
    m_calcRow = savedRow;
    m_inCalc = false;
}

void Dataset::setFieldValue(Field *field, const QVariant &value)
{
    if (m_state == DatasetState::CalcFields) {
        if (field->m_type != Field::Type::Calculated || !m_calcRow)
            throw DatasetError(QStringLiteral("A(z) \"%1\" mező nem módosítható.").arg(field->displayLabel()));
        (*m_calcRow)[field->m_index] = field->coerce(value);
        return;
    }
    if (!isEditing())
        throw DatasetError(QStringLiteral("Az adathalmaz nincs szerkesztés vagy beszúrás állapotban."));
    if (field->m_readOnly || field->m_type == Field::Type::Lookup)
        throw DatasetError(QStringLiteral("A(z) \"%1\" mező nem módosítható.").arg(field->displayLabel()));
    const QVariant v = field->coerce(value);
    if (m_buffer.size() < int(m_fields.size()))
        m_buffer.resize(m_fields.size());
    m_buffer[field->m_index] = v;
    m_modified = true;
    runCalc(m_buffer);
    notify([this, field] { Q_EMIT fieldChanged(field); });
    notifyRowChanged(m_cur);
}

// --- editing -------------------------------------------------------------------------

void Dataset::checkBrowseMode()
{
    if (!isEditing())
        return;
    if (m_modified)
        post();
    else
        cancel();
}

void Dataset::edit()
{
    checkActive();
    if (isEditing())
        return;
    if (!canModify())
        throw DatasetError(QStringLiteral("Az adathalmaz csak olvasható."));
    if (!ensureRow(std::max(m_cur, 0)) || m_cur < 0) {
        append();
        return;
    }
    fire(beforeEdit);
    m_buffer = m_rows[m_cur];
    m_buffer.resize(m_fields.size());
    m_modified = false;
    setState(DatasetState::Edit);
    notifyRowChanged(m_cur);
    fire(afterEdit);
}

void Dataset::insert()
{
    checkActive();
    checkBrowseMode();
    if (!canModify())
        throw DatasetError(QStringLiteral("Az adathalmaz csak olvasható."));
    fire(beforeInsert);
    fire(beforeScroll);
    const int pos = m_cur < 0 ? 0 : m_cur;
    m_rows.insert(m_rows.begin() + pos, Row(m_fields.size()));
    m_cur = pos;
    m_buffer = Row(m_fields.size());
    notify([this, pos] { Q_EMIT rowInserted(pos); });
    m_bof = m_eof = false;
    m_state = DatasetState::Insert;
    try {
        fire(onNewRecord);
        runCalc(m_buffer);
    } catch (...) {
        m_state = DatasetState::Browse;
        removeRowAt(pos);
        throw;
    }
    m_modified = false;
    m_state = DatasetState::Browse;
    setState(DatasetState::Insert);
    notify([this] { Q_EMIT scrolled(); });
    fire(afterInsert);
    fire(afterScroll);
}

void Dataset::append()
{
    checkActive();
    checkBrowseMode();
    if (!canModify())
        throw DatasetError(QStringLiteral("Az adathalmaz csak olvasható."));
    // New records go after the rows read so far; the rest are not read for it.
    const int saved = m_cur;
    m_cur = int(m_rows.size());
    try {
        insert();
    } catch (...) {
        if (m_state != DatasetState::Insert)
            m_cur = std::min(saved, int(m_rows.size()) - 1);
        throw;
    }
    m_eof = true;
}

void Dataset::removeRowAt(int row)
{
    notify([this, row] { Q_EMIT rowAboutToBeRemoved(row); });
    m_rows.erase(m_rows.begin() + row);
    if (m_cur >= int(m_rows.size()))
        m_cur = int(m_rows.size()) - 1;
    notify([this, row] { Q_EMIT rowRemoved(row); });
}

void Dataset::post()
{
    checkActive();
    if (!isEditing())
        return;
    fire(beforePost);
    for (const auto &f : m_fields) {
        if (f->m_type == Field::Type::Data && f->m_required && !f->m_autoIncrement) {
            const QVariant v = m_buffer.value(f->m_index);
            if (v.isNull() || !v.isValid() || (isTextKind(f->m_kind) && v.toString().isEmpty()))
                throw DatasetError(QStringLiteral("A(z) \"%1\" mező kitöltése kötelező!").arg(f->displayLabel()));
        }
    }
    if (!m_memory)
        postToDatabase();
    // An appended record of a bulk append is not kept once AfterPost has seen it.
    const bool drop = m_bulkAppend && !m_memory && m_state == DatasetState::Insert && m_cur == int(m_rows.size()) - 1;
    m_rows[m_cur].swap(m_buffer);
    if (!drop && !keyIndexes().isEmpty())
        m_fetchedKeys.insert(keyString(m_rows[m_cur]));
    m_buffer.clear();
    m_modified = false;
    const int row = m_cur;
    setState(DatasetState::Browse);
    notifyRowChanged(row);
    fire(afterPost);
    if (drop && row < int(m_rows.size())) {
        removeRowAt(row);
        m_eof = true;
        m_bof = m_cur <= 0;
    }
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    fire(beforeCancel);
    const bool inserting = m_state == DatasetState::Insert;
    const int row = m_cur;
    m_buffer.clear();
    m_modified = false;
    m_state = DatasetState::Browse;
    if (inserting) {
        removeRowAt(row);
        m_eof = m_rows.empty();
        m_bof = m_cur <= 0;
    }
    m_state = DatasetState::Edit; // so setState reports the change
    setState(DatasetState::Browse);
    if (inserting)
        notify([this] { Q_EMIT scrolled(); });
    else
        notifyRowChanged(row);
    fire(afterCancel);
}

void Dataset::remove()
{
    checkActive();
    if (m_state == DatasetState::Insert) {
        cancel();
        return;
    }
    if (m_cur < 0 || !ensureRow(m_cur))
        throw DatasetError(QStringLiteral("Az adathalmaz üres, nincs mit törölni."));
    if (!canModify())
        throw DatasetError(QStringLiteral("Az adathalmaz csak olvasható."));
    fire(beforeDelete);
    fire(beforeScroll);
    if (m_state == DatasetState::Edit) {
        m_buffer.clear();
        m_modified = false;
        setState(DatasetState::Browse);
    }
    if (!m_memory)
        deleteFromDatabase();
    removeRowAt(m_cur);
    if (m_cur < 0 && !m_rows.empty())
        m_cur = 0;
    m_eof = m_rows.empty();
    m_bof = m_cur <= 0;
    notify([this] { Q_EMIT scrolled(); });
    fire(afterDelete);
    fire(afterScroll);
}

// --- writing the base table ----------------------------------------------------------

QVariant Dataset::toSql(const Field *field, const QVariant &value, const Dialect *dialect) const
{
    if (value.isNull() || !value.isValid())
        return QVariant(QMetaType(field->m_sqlType ? field->m_sqlType : int(QMetaType::QString)));
    const Dialect &d = dialect ? *dialect : this->dialect();
    switch (field->m_kind) {
    case FieldKind::Currency: return d.currencyToSql(value.value<Currency>());
    case FieldKind::Date: return d.dateToSql(value.toDate());
    case FieldKind::DateTime: return d.dateTimeToSql(value.toDateTime());
    case FieldKind::Time: return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    case FieldKind::Boolean:
        if (field->m_sqlType == QMetaType::Bool)
            return QVariant(value.toBool());
        return QVariant(value.toBool() ? 1 : 0);
    default: return value;
    }
}

QVariant Dataset::paramToSql(const QVariant &value) const
{
    return dialect().valueToSql(value);
}

// Writes the record being inserted. The statement depends only on which of the update
// table's fields hold a value, so rows appended one after another (an import) reuse the
// prepared statement without building its text again.
void Dataset::insertToDatabase(QSqlDatabase &db, const Dialect &d)
{
    auto columnOf = [](const Field *f) { return f->m_baseColumn.isEmpty() ? f->m_name : f->m_baseColumn; };
    if (!m_insertPlanReady || m_insertPlanTable != m_updateTable || m_insertPlanKeys != m_keyFields) {
        m_insertOwn.clear();
        for (const auto &f : m_fields)
            if (f->m_type == Field::Type::Data && sameName(f->m_baseTable, m_updateTable))
                m_insertOwn << f.get();
        m_insertKey = m_keyFields.size() == 1 ? fieldByName(m_keyFields.first()) : nullptr;
        m_insertPlanTable = m_updateTable;
        m_insertPlanKeys = m_keyFields;
        m_insertPlanReady = true;
        m_insertQuery.reset();
    }
    QByteArray present(m_insertOwn.size(), '\0');
    QVariantList values;
    values.reserve(m_insertOwn.size());
    for (int i = 0; i < m_insertOwn.size(); ++i) {
        const Field *f = m_insertOwn.at(i);
        const QVariant &v = m_buffer.at(f->m_index);
        if (v.isNull() || !v.isValid())
            continue;
        present[i] = 1;
        values << toSql(f, v, &d);
    }
    Field *returned = m_insertKey && m_buffer.value(m_insertKey->m_index).isNull() ? m_insertKey : nullptr;

    if (!m_insertQuery || present != m_insertPresent || returned != m_insertReturned
        || m_insertQuery->driver() != db.driver()) {
        m_insertQuery.reset();
        QStringList cols;
        for (int i = 0; i < m_insertOwn.size(); ++i)
            if (present.at(i))
                cols << columnOf(m_insertOwn.at(i));
        // On SQLite an AUTOINCREMENT key is the rowid (SQLite allows the word on nothing
        // else), read back from the connection: RETURNING fills a temporary table per row.
        bool rowid = false;
        if (returned && !cols.isEmpty() && d.isSQLite()) {
            if (sqlite3 *h = native_handle::sqlite(db)) {
                int notNull = 0, pk = 0, autoinc = 0;
                rowid = sqlite3_table_column_metadata(h, nullptr, m_updateTable.toUtf8().constData(),
                                                      columnOf(returned).toUtf8().constData(), nullptr, nullptr,
                                                      &notNull, &pk, &autoinc)
                        == SQLITE_OK
                    && pk && autoinc;
            }
        }
        auto plainInsert = [&] {
            QStringList marks;
            for (int i = 0; i < cols.size(); ++i)
                marks << QStringLiteral("?");
            return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(m_updateTable, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        };
        QString sql;
        if (rowid || !returned)
            sql = plainInsert();
        else if (cols.isEmpty())
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING %2").arg(m_updateTable, columnOf(returned));
        else
            sql = d.insertReturning(m_updateTable, cols, columnOf(returned));
        auto q = std::make_unique<QSqlQuery>(db);
        if (!q->prepare(sql))
            throw sqlError(db, q->lastError());
        m_insertQuery = std::move(q);
        m_insertPresent = present;
        m_insertReturned = returned;
        m_insertRowid = rowid;
    }
    QSqlQuery &ins = *m_insertQuery;
    for (int i = 0; i < values.size(); ++i)
        ins.bindValue(i, values.at(i));
    if (!ins.exec()) {
        const QSqlError e = ins.lastError();
        m_insertQuery.reset();
        throw sqlError(db, e);
    }
    if (m_insertRowid) {
        // A trigger may have dropped the row (RAISE(IGNORE)): then there is no new key.
        const bool got = ins.numRowsAffected() == 1;
        const qint64 key = sqlite3_last_insert_rowid(native_handle::sqlite(db));
        ins.finish();
        if (!got)
            throw DatasetError(QStringLiteral("Az új rekord kulcsa nem olvasható vissza."));
        m_buffer[returned->m_index] = fromSql(returned->m_kind, QVariant(key), d);
    } else if (returned) {
        const bool got = ins.next();
        const QVariant key = got ? ins.value(0) : QVariant();
        ins.finish();
        if (!got)
            throw DatasetError(QStringLiteral("Az új rekord kulcsa nem olvasható vissza."));
        m_buffer[returned->m_index] = fromSql(returned->m_kind, key, d);
    } else {
        ins.finish();
    }
}

void Dataset::postToDatabase()
{
    if (m_updateTable.isEmpty())
        throw DatasetError(QStringLiteral("Az adathalmaz csak olvasható."));
    QSqlDatabase db = database();
    const Dialect &d = dialect();
    if (isPostgres(db))
        suspendPendingReads(m_connectionName);
    if (m_state == DatasetState::Insert) {
        insertToDatabase(db, d);
        return;
    }
    auto columnOf = [](const Field *f) { return f->m_baseColumn.isEmpty() ? f->m_name : f->m_baseColumn; };
    QList<Field *> own;
    for (const auto &f : m_fields)
        if (f->m_type == Field::Type::Data && sameName(f->m_baseTable, m_updateTable))
            own << f.get();
    QList<Field *> keys;
    for (const QString &k : m_keyFields)
        keys << fieldByName(k);

    // Edit: only the columns whose value changed are written, so a colleague's change
    // to another column of the same row is kept.
    if (keys.isEmpty())
        throw DatasetError(QStringLiteral("A(z) %1 táblához nincs kulcsmező megadva.").arg(m_updateTable));
    const Row &old = m_rows[m_cur];
    QStringList sets;
    QVariantList values;
    for (Field *f : std::as_const(own)) {
        const QVariant nv = m_buffer.value(f->m_index);
        if (normalized(nv) == normalized(old.value(f->m_index)))
            continue;
        sets << columnOf(f) + QStringLiteral(" = ?");
        values << toSql(f, nv);
    }
    if (sets.isEmpty())
        return;
    QStringList where;
    for (Field *k : std::as_const(keys)) {
        const QVariant kv = old.value(k->m_index);
        if (kv.isNull())
            throw DatasetError(QStringLiteral("A(z) \"%1\" kulcsmező üres.").arg(k->displayLabel()));
        where << columnOf(k) + QStringLiteral(" = ?");
        values << toSql(k, kv);
    }
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(m_updateTable, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw sqlError(db, q.lastError());
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec())
        throw sqlError(db, q.lastError());
    if (q.numRowsAffected() == 0)
        throw DatasetError(QStringLiteral("A módosítandó rekord nem található, időközben törölhették."));
}

void Dataset::deleteFromDatabase()
{
    if (m_updateTable.isEmpty())
        throw DatasetError(QStringLiteral("Az adathalmaz csak olvasható."));
    QSqlDatabase db = database();
    if (isPostgres(db))
        suspendPendingReads(m_connectionName);
    if (m_keyFields.isEmpty())
        throw DatasetError(QStringLiteral("A(z) %1 táblához nincs kulcsmező megadva.").arg(m_updateTable));
    const Row &row = m_rows[m_cur];
    QStringList where;
    QVariantList values;
    for (const QString &k : m_keyFields) {
        const Field *f = fieldByName(k);
        const QVariant kv = row.value(f->m_index);
        if (kv.isNull())
            throw DatasetError(QStringLiteral("A(z) \"%1\" kulcsmező üres.").arg(f->displayLabel()));
        where << (f->m_baseColumn.isEmpty() ? f->m_name : f->m_baseColumn) + QStringLiteral(" = ?");
        values << toSql(f, kv);
    }
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_updateTable, where.join(QStringLiteral(" AND ")))))
        throw sqlError(db, q.lastError());
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec())
        throw sqlError(db, q.lastError());
}

// --- controls ------------------------------------------------------------------------

void Dataset::disableControls()
{
    ++m_disableCount;
}

void Dataset::enableControls()
{
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0 && m_resetPending) {
        m_resetPending = false;
        Q_EMIT aboutToReset();
        Q_EMIT reset();
        Q_EMIT stateChanged();
        Q_EMIT scrolled();
    }
}
