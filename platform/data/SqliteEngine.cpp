// SqliteDialect: what goes through SQLite's own interface (its handles behind Qt's driver),
// not through SQL text: connection settings, the catalogue, where result columns come
// from, the rowid of an inserted row, prepared savepoints and reading a statement's rows.

#include "platform/data/ConnectionString.h"
#include "platform/data/DatasetInternal.h"
#include "platform/data/DialectSupport.h"
#include "platform/data/SqliteDialect.h"
#include "platform/data/SqlFunctions.h"
#include "platform/data/SqlParams.h"
#include "platform/data/SqliteFunctionSupport.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <sqlite3.h>
#include <vector>

namespace {

sqlite3 *handle(const QSqlDatabase &db)
{
    return static_cast<sqlite3 *>(dialect_detail::handleOf(dialect_detail::driverHandle(db), "sqlite3*"));
}

sqlite3_stmt *statement(const QSqlQuery &query)
{
    return static_cast<sqlite3_stmt *>(dialect_detail::handleOf(dialect_detail::resultHandle(query), "sqlite3_stmt*"));
}

bool isInteger(const char *type)
{
    return type && QString::fromUtf8(type).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
}

// The kind (and size) of a declared column type, worked out once per thread and type text:
// a list is opened again and again over the same columns.
FieldKind declaredKind(const char *decl, int *size)
{
    struct Known {
        FieldKind kind;
        int size;
    };
    thread_local QHash<QByteArray, Known> known;
    const QByteArray text = QByteArray::fromRawData(decl, qsizetype(qstrlen(decl)));
    auto it = known.constFind(text);
    if (it == known.cend()) {
        if (known.size() >= 1000)
            known.clear();
        Known k{FieldKind::Unknown, 0};
        k.kind = dialect_detail::kindFromTypeName(QString::fromUtf8(decl), &k.size);
        it = known.insert(QByteArray(decl), k);
    }
    if (it->kind == FieldKind::String || it->kind == FieldKind::Memo)
        *size = it->size;
    return it->kind;
}

// The three statements prepared once on the engine's handle; a release and set run two.
class PreparedSavepoint : public SavepointStatements {
public:
    PreparedSavepoint(sqlite3 *h, const QString &name)
    {
        const QString sql[3] = {QStringLiteral("SAVEPOINT ") + name, QStringLiteral("RELEASE SAVEPOINT ") + name,
                                QStringLiteral("ROLLBACK TO SAVEPOINT ") + name};
        for (int i = 0; i < 3; ++i)
            if (sqlite3_prepare_v2(h, sql[i].toUtf8().constData(), -1, &m_stmt[i], nullptr) != SQLITE_OK) {
                m_prepareError = QString::fromUtf8(sqlite3_errmsg(h));
                m_stmt[i] = nullptr;
            }
    }

    ~PreparedSavepoint() override
    {
        for (sqlite3_stmt *s : m_stmt)
            sqlite3_finalize(s);
    }

    bool run(Op op, QString *error) override
    {
        if (op == ReleaseAndSet)
            return step(Release, error) && step(Set, error);
        return step(op, error);
    }

private:
    bool step(Op op, QString *error)
    {
        sqlite3_stmt *s = m_stmt[op];
        if (!s) {
            // The error of the failed preparation stays.
            if (error)
                *error = m_prepareError;
            return false;
        }
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc == SQLITE_DONE)
            return true;
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(s)));
        return false;
    }

    sqlite3_stmt *m_stmt[3] = {nullptr, nullptr, nullptr};
    QString m_prepareError;
};

// Whether text is well-formed UTF-8 that QString::fromUtf8 decodes as the engine's own
// UTF-16 conversion does (the engine writes U+FFFD for U+FFFE and U+FFFF, and reads
// malformed bytes its own way).
bool decodesAlike(const unsigned char *p, int n)
{
    const unsigned char *end = p + n;
    while (p < end) {
        const unsigned lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        int len = 0;
        char32_t cp = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            len = 2;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            len = 3;
            cp = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            len = 4;
            cp = lead & 0x07;
        } else {
            return false;
        }
        if (end - p < len)
            return false;
        for (int i = 1; i < len; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF)
            || cp == 0xFFFE || cp == 0xFFFF)
            return false;
        p += len;
    }
    return true;
}

// A text value: decoded from the stored UTF-8 in one step; anything unusual as the driver
// reads it, through the engine's UTF-16.
QString columnText(sqlite3_stmt *stmt, int column)
{
    const auto *bytes = sqlite3_column_text(stmt, column);
    const int size = sqlite3_column_bytes(stmt, column);
    if (bytes && decodesAlike(bytes, size))
        return QString::fromUtf8(reinterpret_cast<const char *>(bytes), size);
    return QString(static_cast<const QChar *>(sqlite3_column_text16(stmt, column)),
                   sqlite3_column_bytes16(stmt, column) / qsizetype(sizeof(QChar)));
}

// The driver's error of a step that failed; the statement is reset. A generic error tells
// the specific one when the statement is reset.
QSqlError stepError(sqlite3_stmt *stmt, int rc)
{
    const bool resetFirst = rc == SQLITE_ERROR || rc == SQLITE_CONSTRAINT;
    const int code = resetFirst ? sqlite3_reset(stmt) : rc;
    QSqlError error(QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"),
                    QString(static_cast<const QChar *>(sqlite3_errmsg16(sqlite3_db_handle(stmt)))),
                    QSqlError::ConnectionError, QString::number(code));
    if (!resetFirst)
        sqlite3_reset(stmt);
    return error;
}

// The rows of a statement Qt's driver ran, read from the statement itself: the driver's exec
// stepped to the first row (kept on the statement while it is busy); the rest are stepped
// here. A value is made only for the columns read, directly in the field's kind where it is
// stored that way; any other value goes the driver's way (the same QVariant the driver makes,
// converted as the dataset converts it). Errors are the driver's errors.
class SqliteStatementRows : public dataset_detail::StatementRows {
public:
    SqliteStatementRows(sqlite3_stmt *stmt, const Dialect &dialect)
        : m_stmt(stmt),
          m_dialect(dialect),
          m_first(sqlite3_stmt_busy(stmt) != 0),
          m_open(m_first)
    {
    }

    bool next() override
    {
        if (m_first) {
            m_first = false;
            return true;
        }
        if (!m_open)
            return false;
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        m_open = false;
        if (rc == SQLITE_DONE) {
            sqlite3_reset(m_stmt);
            return false;
        }
        m_error = stepError(m_stmt, rc);
        return false;
    }

    QSqlError error() const override { return m_error; }

    QVariant value(int column, FieldKind kind) override
    {
        const int type = sqlite3_column_type(m_stmt, column);
        if (type == SQLITE_NULL)
            return {};
        switch (kind) {
        case FieldKind::String:
        case FieldKind::Memo:
        case FieldKind::Guid:
        case FieldKind::Unknown:
            if (type == SQLITE_TEXT)
                return QVariant(columnText(m_stmt, column));
            break;
        case FieldKind::Integer:
            // What QVariant::toInt gives for the driver's qint64: the low 32 bits.
            if (type == SQLITE_INTEGER)
                return QVariant(int(sqlite3_column_int64(m_stmt, column)));
            break;
        case FieldKind::LargeInt:
            if (type == SQLITE_INTEGER)
                return QVariant(qint64(sqlite3_column_int64(m_stmt, column)));
            break;
        case FieldKind::Currency:
            if (type == SQLITE_INTEGER)
                return QVariant::fromValue(Currency::fromRaw(sqlite3_column_int64(m_stmt, column)));
            break;
        default: break;
        }
        return dataset_detail::fromSql(kind, driverValue(column, type), m_dialect);
    }

    // Text, whole numbers and money go into the rows held without a QVariant between: text as
    // the stored UTF-8 when it decodes alike (as value() reads it), numbers as value() makes them.
    void store(int column, FieldKind kind, DatasetRows &out, int row, int field) override
    {
        const int type = sqlite3_column_type(m_stmt, column);
        switch (kind) {
        case FieldKind::String:
        case FieldKind::Memo:
        case FieldKind::Guid:
        case FieldKind::Unknown:
            if (type == SQLITE_TEXT) {
                const auto *bytes = sqlite3_column_text(m_stmt, column);
                const int size = sqlite3_column_bytes(m_stmt, column);
                if (bytes && decodesAlike(bytes, size)) {
                    out.setUtf8(row, field, reinterpret_cast<const char *>(bytes), size);
                    return;
                }
            }
            break;
        case FieldKind::Integer:
            if (type == SQLITE_INTEGER) {
                out.setInt(row, field, int(sqlite3_column_int64(m_stmt, column)));
                return;
            }
            break;
        case FieldKind::LargeInt:
            if (type == SQLITE_INTEGER) {
                out.setLargeInt(row, field, qint64(sqlite3_column_int64(m_stmt, column)));
                return;
            }
            break;
        case FieldKind::Currency:
            if (type == SQLITE_INTEGER) {
                out.setCurrencyRaw(row, field, qint64(sqlite3_column_int64(m_stmt, column)));
                return;
            }
            break;
        default: break;
        }
        out.set(row, field, value(column, kind));
    }

private:
    // The value Qt's driver makes of a column (its numbers at high precision).
    QVariant driverValue(int column, int type) const
    {
        switch (type) {
        case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(m_stmt, column)));
        case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_stmt, column));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, column)),
                                       sqlite3_column_bytes(m_stmt, column)));
        default: return QVariant(columnText(m_stmt, column));
        }
    }

    sqlite3_stmt *m_stmt;
    const Dialect &m_dialect;
    bool m_first; // the driver's exec stepped to a row not handed out yet
    bool m_open; // the statement may have more rows
    QSqlError m_error;
};

} // namespace

QString SqliteDialect::driverName() const
{
    return QStringLiteral("QSQLITE");
}

QString SqliteDialect::engineName() const
{
    return QStringLiteral("sqlite");
}

void SqliteDialect::configureConnection(QSqlDatabase &db, const ConnectionString &cs, int timeoutSeconds) const
{
    db.setDatabaseName(cs.dataSource);
    // A writer waits several seconds for another workstation's write to end.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(qMax(timeoutSeconds, 5) * 1000);
    // A file that cannot be written is read as it is: writes fail as writes to a read-only database.
    if (!cs.readOnlyReason().isEmpty())
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
}

void *SqliteDialect::nativeHandle(const QSqlDatabase &db) const
{
    return handle(db);
}

bool SqliteDialect::tableColumns(QSqlDatabase &db, const QString &table, QList<CatalogColumn> *columns,
                                 QSqlError *error) const
{
    columns->clear();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?) ORDER BY cid"));
    q.addBindValue(table);
    if (!q.exec()) {
        if (error)
            *error = q.lastError();
        return false;
    }
    sqlite3 *h = handle(db);
    while (q.next()) {
        CatalogColumn c;
        c.name = q.value(0).toString();
        c.typeName = q.value(1).toString();
        c.kind = dialect_detail::kindFromTypeName(c.typeName, &c.size);
        c.required = q.value(2).toInt() != 0;
        c.key = q.value(3).toInt() != 0;
        int notNull = 0, pk = 0, autoinc = 0;
        if (h
            && sqlite3_table_column_metadata(h, nullptr, table.toUtf8().constData(), c.name.toUtf8().constData(),
                                             nullptr, nullptr, &notNull, &pk, &autoinc)
                == SQLITE_OK)
            c.autoIncrement = autoinc || (pk && c.typeName.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0);
        *columns << c;
    }
    return true;
}

std::vector<ResultColumn> SqliteDialect::resultColumns(const QSqlDatabase &db, const QSqlQuery &query) const
{
    Q_UNUSED(db);
    const QSqlRecord rec = query.record();
    std::vector<ResultColumn> cols(rec.count());
    sqlite3_stmt *stmt = statement(query);
    sqlite3 *sdb = stmt ? sqlite3_db_handle(stmt) : nullptr;
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        ResultColumn &c = cols[i];
        c.name = f.name();
        c.sqlType = f.metaType().id();
        if (!stmt) {
            c.kind = FieldKind::String;
            continue;
        }
        if (const char *decl = sqlite3_column_decltype(stmt, i))
            c.kind = declaredKind(decl, &c.size);
        const char *table = sqlite3_column_table_name(stmt, i);
        const char *column = sqlite3_column_origin_name(stmt, i);
        if (table && column) {
            c.table = QString::fromUtf8(table);
            c.column = QString::fromUtf8(column);
            const char *dbName = sqlite3_column_database_name(stmt, i);
            int notNull = 0, pk = 0, autoinc = 0;
            const char *type = nullptr, *coll = nullptr;
            if (sqlite3_table_column_metadata(sdb, dbName, table, column, &type, &coll, &notNull, &pk, &autoinc)
                == SQLITE_OK)
                c.autoIncrement = autoinc || (pk && isInteger(type));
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
    }
    return cols;
}

std::unique_ptr<dataset_detail::StatementRows> SqliteDialect::statementRows(QSqlQuery &query, const Dialect &d)
{
    if (sqlite3_stmt *stmt = statement(query))
        return std::make_unique<SqliteStatementRows>(stmt, d);
    return nullptr;
}

namespace {

// Whether the driver binds value as NULL: empty, or a null text, bytes, date or time.
bool boundAsNull(const QVariant &value)
{
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString: return static_cast<const QString *>(value.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray *>(value.constData())->isNull();
    case QMetaType::QDateTime: return !static_cast<const QDateTime *>(value.constData())->isValid();
    case QMetaType::QDate: return !static_cast<const QDate *>(value.constData())->isValid();
    case QMetaType::QTime: return !static_cast<const QTime *>(value.constData())->isValid();
    default: return false;
    }
}

int bindText(sqlite3_stmt *stmt, int index, const QString &text)
{
    return sqlite3_bind_text16(stmt, index, text.constData(), int(text.size() * qsizetype(sizeof(QChar))),
                               SQLITE_TRANSIENT);
}

// Binds a value as Qt's driver binds it.
int bindKept(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    if (boundAsNull(value))
        return sqlite3_bind_null(stmt, index);
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const auto *bytes = static_cast<const QByteArray *>(value.constData());
        return sqlite3_bind_blob(stmt, index, bytes->constData(), int(bytes->size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool: return sqlite3_bind_int(stmt, index, value.toInt());
    case QMetaType::Double: return sqlite3_bind_double(stmt, index, value.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong: return sqlite3_bind_int64(stmt, index, value.toLongLong());
    case QMetaType::QDateTime: return bindText(stmt, index, value.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime: return bindText(stmt, index, value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
    case QMetaType::QString: return bindText(stmt, index, *static_cast<const QString *>(value.constData()));
    default: return bindText(stmt, index, value.toString());
    }
}

// A column's value as Qt's driver makes it.
QVariant driverColumn(sqlite3_stmt *stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, column)),
                                   sqlite3_column_bytes(stmt, column)));
    default: return QVariant(columnText(stmt, column));
    }
}

} // namespace

SqliteDialect::KeptRun SqliteDialect::runKept(QSqlQuery &prepared, const QVariantList &binds, int maxRows,
                                              QList<QVariantList> *rows, QSqlError *error)
{
    sqlite3_stmt *stmt = statement(prepared);
    if (!stmt || sqlite3_stmt_busy(stmt))
        return KeptRun::Unknown;
    const int count = sqlite3_bind_parameter_count(stmt);
    // The driver names the statement's parameters in order and binds the values one to one
    // when the numbers agree (a name used twice needs the driver's own mapping).
    if (count != binds.size())
        return KeptRun::Unknown;
    sqlite3_reset(stmt);
    for (int i = 0; i < count; ++i) {
        const int rc = bindKept(stmt, i + 1, binds.at(i));
        if (rc != SQLITE_OK) {
            *error = QSqlError(QCoreApplication::translate("QSQLiteResult", "Unable to bind parameters"),
                               QString(static_cast<const QChar *>(sqlite3_errmsg16(sqlite3_db_handle(stmt)))),
                               QSqlError::StatementError, QString::number(rc));
            sqlite3_clear_bindings(stmt);
            return KeptRun::Failed;
        }
    }
    // Bound text and bytes are the engine's copies; they go with the run.
    struct Unbind {
        sqlite3_stmt *stmt;
        ~Unbind() { sqlite3_clear_bindings(stmt); }
    } unbind{stmt};
    for (int read = 0;; ++read) {
        if (maxRows >= 0 && read >= maxRows) {
            sqlite3_reset(stmt);
            return KeptRun::Done;
        }
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) {
            sqlite3_reset(stmt);
            return KeptRun::Done;
        }
        if (rc != SQLITE_ROW) {
            *error = stepError(stmt, rc);
            return KeptRun::Failed;
        }
        // Read anew each row: the engine may have prepared the statement again with other columns.
        const int columns = sqlite3_column_count(stmt);
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << driverColumn(stmt, c);
        rows->append(std::move(row));
    }
}

qint64 SqliteDialect::schemaVersion(const QSqlDatabase &db)
{
    sqlite3 *h = handle(db);
    sqlite3_stmt *stmt = nullptr;
    if (!h || sqlite3_prepare_v2(h, "PRAGMA schema_version", -1, &stmt, nullptr) != SQLITE_OK)
        return -1;
    const qint64 version = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return version;
}

QString SqliteDialect::identityInsert(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                                      const QString &keyColumn, bool *keyFromConnection) const
{
    // An AUTOINCREMENT key is the rowid (SQLite allows the word on nothing else), read back
    // from the connection: RETURNING fills a temporary table per row.
    bool rowid = false;
    if (!columns.isEmpty()) {
        if (sqlite3 *h = handle(db)) {
            int notNull = 0, pk = 0, autoinc = 0;
            rowid = sqlite3_table_column_metadata(h, nullptr, table.toUtf8().constData(),
                                                  keyColumn.toUtf8().constData(), nullptr, nullptr, &notNull, &pk,
                                                  &autoinc)
                    == SQLITE_OK
                && pk && autoinc;
        }
    }
    if (keyFromConnection)
        *keyFromConnection = rowid;
    if (!rowid)
        return insertReturning(table, columns, keyColumn);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), bindMarks(columns.size()));
}

QVariant SqliteDialect::lastInsertedKey(const QSqlDatabase &db) const
{
    sqlite3 *h = handle(db);
    return h ? QVariant(qint64(sqlite3_last_insert_rowid(h))) : QVariant();
}

std::unique_ptr<SavepointStatements> SqliteDialect::savepointStatements(const QSqlDatabase &db,
                                                                        const QString &name) const
{
    if (sqlite3 *h = handle(db))
        return std::make_unique<PreparedSavepoint>(h, name);
    return Dialect::savepointStatements(db, name);
}

namespace {

// The look-up statements of one connection's functions, prepared on first use and kept for the
// next call: a report calls them for every row it reads. They are finalised when the connection
// closes (before SQLite looks for open statements) or the last function using them goes.
class FunctionStatements {
public:
    FunctionStatements() = default;
    ~FunctionStatements() { finalizeAll(); }
    FunctionStatements(const FunctionStatements &) = delete;
    FunctionStatements &operator=(const FunctionStatements &) = delete;

    // The statement of the text (a literal: its address is the key); null after an error. A
    // statement still running (a look-up inside a look-up) is not shared: *own is then true.
    sqlite3_stmt *take(sqlite3 *h, const char *sql, bool *own)
    {
        *own = !m_keep;
        if (m_keep) {
            for (const Entry &e : m_entries)
                if (e.sql == sql) {
                    if (!sqlite3_stmt_busy(e.stmt))
                        return e.stmt;
                    *own = true;
                    return prepare(h, sql);
                }
        }
        sqlite3_stmt *stmt = prepare(h, sql);
        if (stmt && m_keep)
            m_entries.push_back(Entry{sql, stmt});
        return stmt;
    }

    void finalizeAll()
    {
        for (const Entry &e : m_entries)
            sqlite3_finalize(e.stmt);
        m_entries.clear();
    }

    void retain() { ++m_users; }
    void release()
    {
        if (--m_users == 0)
            delete this;
    }

    // Without the close hook nothing may stay prepared.
    void stopKeeping()
    {
        finalizeAll();
        m_keep = false;
    }

private:
    static sqlite3_stmt *prepare(sqlite3 *h, const char *sql)
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &stmt, nullptr) != SQLITE_OK)
            return nullptr;
        return stmt;
    }

    struct Entry {
        const char *sql;
        sqlite3_stmt *stmt;
    };
    std::vector<Entry> m_entries;
    int m_users = 0;
    bool m_keep = true;
};

int functionsOnClose(unsigned type, void *context, void *, void *)
{
    if (type == SQLITE_TRACE_CLOSE)
        static_cast<FunctionStatements *>(context)->finalizeAll();
    return 0;
}

// One function as installed on one connection.
struct InstalledFunction {
    SqlFunction function;
    FunctionStatements *statements;
};

void dropInstalled(void *p)
{
    auto *installed = static_cast<InstalledFunction *>(p);
    installed->statements->release();
    delete installed;
}

QVariant engineValue(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_value_int64(value)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(value));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_value_blob(value)), sqlite3_value_bytes(value)));
    case SQLITE_NULL: return {};
    default: {
        const void *p = sqlite3_value_text16(value);
        const int bytes = sqlite3_value_bytes16(value);
        return QVariant(p ? QString(static_cast<const QChar *>(p), bytes / 2) : QString(QLatin1String("")));
    }
    }
}

QVariant columnValue(sqlite3_stmt *stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, column)),
                                   sqlite3_column_bytes(stmt, column)));
    case SQLITE_NULL: return {};
    default: {
        const void *p = sqlite3_column_text16(stmt, column);
        const int bytes = sqlite3_column_bytes16(stmt, column);
        return QVariant(p ? QString(static_cast<const QChar *>(p), bytes / 2) : QString(QLatin1String("")));
    }
    }
}

int bindValue(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    if (SqlFunctions::isNull(value))
        return sqlite3_bind_null(stmt, index);
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return sqlite3_bind_double(stmt, index, value.toDouble());
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool: return sqlite3_bind_int64(stmt, index, value.toLongLong());
    case QMetaType::QByteArray: {
        const auto *bytes = static_cast<const QByteArray *>(value.constData());
        return sqlite3_bind_blob(stmt, index, bytes->constData(), int(bytes->size()), SQLITE_TRANSIENT);
    }
    default: {
        const QString text = value.toString();
        return sqlite3_bind_text16(stmt, index, text.constData(), int(text.size() * qsizetype(sizeof(QChar))),
                                   SQLITE_TRANSIENT);
    }
    }
}

void resultOf(sqlite3_context *ctx, const QVariant &value)
{
    if (SqlFunctions::isNull(value)) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: sqlite3_result_double(ctx, value.toDouble()); break;
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool: sqlite3_result_int64(ctx, value.toLongLong()); break;
    case QMetaType::QByteArray: {
        const auto *bytes = static_cast<const QByteArray *>(value.constData());
        sqlite3_result_blob(ctx, bytes->constData(), int(bytes->size()), SQLITE_TRANSIENT);
        break;
    }
    default: sqlite_fn::resultText16(ctx, value.toString()); break;
    }
}

// A call of a function on its own connection.
class SqliteFunctionCall : public SqlFunctionCall {
public:
    SqliteFunctionCall(sqlite3_context *ctx, FunctionStatements *statements)
        : m_handle(sqlite3_context_db_handle(ctx)),
          m_statements(statements)
    {
    }

    bool firstRow(const char *sql, const QVariantList &binds, QVariantList *row) override
    {
        row->clear();
        return run(sql, binds, [row](sqlite3_stmt *stmt) {
            const int n = sqlite3_column_count(stmt);
            for (int c = 0; c < n; ++c)
                row->append(columnValue(stmt, c));
            return false;
        });
    }

    bool rows(const char *sql, const QVariantList &binds, QList<QVariantList> *rows) override
    {
        rows->clear();
        return run(sql, binds, [rows](sqlite3_stmt *stmt) {
            const int n = sqlite3_column_count(stmt);
            QVariantList row;
            row.reserve(n);
            for (int c = 0; c < n; ++c)
                row.append(columnValue(stmt, c));
            rows->append(std::move(row));
            return true;
        });
    }

    bool failed() const { return !m_error.isNull(); }
    const QByteArray &error() const { return m_error; }

private:
    // Steps the statement, handing each row to take until it answers false.
    template <typename Take>
    bool run(const char *sql, const QVariantList &binds, Take take)
    {
        if (failed())
            return false;
        bool own = true;
        sqlite3_stmt *stmt = m_statements->take(m_handle, sql, &own);
        if (!stmt)
            return fail();
        bool ok = true;
        for (int i = 0; ok && i < binds.size(); ++i)
            ok = bindValue(stmt, i + 1, binds.at(i)) == SQLITE_OK;
        int rc = ok ? SQLITE_ROW : SQLITE_ERROR;
        while (ok && (rc = sqlite3_step(stmt)) == SQLITE_ROW)
            if (!take(stmt))
                break;
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            fail();
        if (own) {
            sqlite3_finalize(stmt);
        } else {
            // Ends the read at once; the bound values are copies and are bound over next time.
            sqlite3_reset(stmt);
        }
        return !failed();
    }

    bool fail()
    {
        m_error = QByteArray(sqlite3_errmsg(m_handle));
        if (m_error.isNull())
            m_error = QByteArray("");
        return false;
    }

    sqlite3 *m_handle;
    FunctionStatements *m_statements;
    QByteArray m_error;
};

void callInstalled(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const auto *installed = static_cast<const InstalledFunction *>(sqlite3_user_data(ctx));
    QVariantList args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i)
        args.append(engineValue(argv[i]));
    SqliteFunctionCall call(ctx, installed->statements);
    try {
        const QVariant result = installed->function.body(call, args);
        if (call.failed())
            sqlite3_result_error(ctx, call.error().constData(), -1);
        else
            resultOf(ctx, result);
    } catch (const std::exception &e) {
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(ctx, "SQL function failed", -1);
    }
}

} // namespace

int sqlite_fn::installRegisteredFunctions(sqlite3 *h)
{
    const QList<SqlFunction> functions = SqlFunctions::all();
    // The close hook holds the statements while a function does: none, no hook.
    if (functions.isEmpty())
        return SQLITE_OK;
    auto *statements = new FunctionStatements;
    statements->retain(); // held while installing, so a failure half-way frees it once
    int rc = sqlite3_trace_v2(h, SQLITE_TRACE_CLOSE, &functionsOnClose, statements);
    for (const SqlFunction &f : functions) {
        if (rc != SQLITE_OK)
            break;
        // One that reads tables is not deterministic: never folded into an index.
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS : 0);
        statements->retain();
        // On failure SQLite has already called the destructor for this registration.
        rc = sqlite3_create_function_v2(h, f.name, f.arguments, flags, new InstalledFunction{f, statements},
                                        &callInstalled, nullptr, nullptr, &dropInstalled);
    }
    if (rc != SQLITE_OK) {
        sqlite3_trace_v2(h, 0, nullptr, nullptr);
        statements->stopKeeping();
    }
    statements->release();
    return rc;
}
