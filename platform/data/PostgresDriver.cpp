/*
 * Implements a Qt SQL driver for PostgreSQL on top of libpq, together with bulk loading through
 * COPY. Values travel as text both ways: toParam() writes them, and PgResult::data() reads them
 * back by the column's type oid. One connection carries one statement at a time, so each takes the
 * wire through takeWire(), which first ends whatever the statement before left open, and holds it
 * by a number. A forward-only query keeps that claim while its rows stream, and loses its unread
 * rows when another statement takes the wire. A CopyStream likewise leaves its copy open between
 * blocks, and the driver settles it before the next statement runs.
 */
#include "platform/data/PostgresDriver.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlDriverCreator>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QStringEncoder>
#include <QUuid>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <utility>
#include <libpq-fe.h>

// The handles' types by the names the dialect asks for (PostgresEngine.cpp).
Q_DECLARE_OPAQUE_POINTER(PGconn *)
Q_DECLARE_METATYPE(PGconn *)
Q_DECLARE_OPAQUE_POINTER(PGresult *)
Q_DECLARE_METATYPE(PGresult *)

namespace postgres_driver_detail {

// Type oids of the server's built-in types.
enum : Oid {
    BoolOid = 16,
    ByteaOid = 17,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    RegprocOid = 24,
    XidOid = 28,
    CidOid = 29,
    Float4Oid = 700,
    Float8Oid = 701,
    DateOid = 1082,
    TimeOid = 1083,
    TimestampOid = 1114,
    TimestampTzOid = 1184,
    TimeTzOid = 1266,
    BitOid = 1560,
    VarbitOid = 1562,
    NumericOid = 1700,
};

// A column's header holds 4 bytes before a length in its type modifier.
constexpr int kVarHeader = 4;

// The type chosen here also selects the branch PgResult::data() uses to read a value, so a new oid
// needs a branch there that can parse its text. Oids not listed are read as strings.
QMetaType metaTypeOf(Oid type)
{
    switch (type) {
    case BoolOid: return QMetaType::fromType<bool>();
    case Int8Oid: return QMetaType::fromType<qlonglong>();
    case Int2Oid:
    case Int4Oid:
    case RegprocOid:
    case XidOid:
    case CidOid: return QMetaType::fromType<int>();
    // NUMERIC is declared a double, though data() hands it out as a string when the precision
    // policy is HighPrecision.
    case NumericOid:
    case Float4Oid:
    case Float8Oid: return QMetaType::fromType<double>();
    case DateOid: return QMetaType::fromType<QDate>();
    case TimeOid:
    case TimeTzOid: return QMetaType::fromType<QTime>();
    case TimestampOid:
    case TimestampTzOid: return QMetaType::fromType<QDateTime>();
    case ByteaOid: return QMetaType::fromType<QByteArray>();
    default: return QMetaType::fromType<QString>();
    }
}

// A value Qt's own driver would send as NULL.
bool isNullValue(const QVariant &v)
{
    // In Qt 6 QVariant::isNull() does not look inside the value, so a null QString held by a
    // variant has to be asked itself below.
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString: return static_cast<const QString *>(v.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray *>(v.constData())->isNull();
    case QMetaType::QDateTime: return !v.toDateTime().isValid();
    case QMetaType::QDate: return !v.toDate().isValid();
    case QMetaType::QTime: return !v.toTime().isValid();
    case QMetaType::QUuid: return v.toUuid().isNull();
    // Other types, numbers and booleans among them, have no null value of their own once the
    // variant holds one.
    default: return false;
    }
}

// The words for NaN and the infinities are the ones data() recognises when it reads a column back.
// A finite number is formatted from the variant itself, so a Float is not written out from its
// widened double.
QByteArray floatText(double d, const QVariant &v)
{
    if (std::isnan(d))
        return QByteArrayLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QByteArrayLiteral("Infinity") : QByteArrayLiteral("-Infinity");
    return v.toString().toLatin1();
}

// A bound value as the text of a parameter. Parameters go without a type: the server takes
// the one where the parameter stands, as it does for a quoted literal.
struct Param {
    // A Param left as constructed is NULL; exec() then passes a null pointer instead of the text,
    // which keeps NULL apart from an empty string.
    bool null = true;
    QByteArray text;
};

// A moment as the workstation's wall-clock time and its offset: a timestamp takes the
// wall-clock time (the session's zone is the workstation's), a timestamp with zone the moment.
QByteArray dateTimeText(const QDateTime &value)
{
    const QDateTime local = value.toLocalTime();
    const int offset = local.offsetFromUtc();
    // The sign is written separately, so the division works on a positive number: an offset of
    // -12600 seconds gives 210 minutes and is written as "-03:30".
    const int minutes = std::abs(offset) / 60;
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toLatin1() + (offset < 0 ? '-' : '+')
        + QByteArray::number(minutes / 60).rightJustified(2, '0') + ':'
        + QByteArray::number(minutes % 60).rightJustified(2, '0');
}

// The one place that turns a bound value into server text, shared by exec(), formatValue() and
// appendCopyRow(). Each caller adds the quoting or escaping its own channel needs, so the text
// returned here is unescaped.
Param toParam(const QVariant &v)
{
    Param p;
    if (isNullValue(v))
        return p;
    p.null = false;
    switch (v.typeId()) {
    case QMetaType::Bool: p.text = v.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false"); break;
    case QMetaType::Double: p.text = floatText(v.toDouble(), v); break;
    case QMetaType::Float: p.text = floatText(double(v.toFloat()), v); break;
    case QMetaType::QDate: p.text = v.toDate().toString(Qt::ISODate).toLatin1(); break;
    case QMetaType::QTime: p.text = v.toTime().toString(QStringLiteral("hh:mm:ss.zzz")).toLatin1(); break;
    case QMetaType::QDateTime: p.text = dateTimeText(v.toDateTime()); break;
    // The hex form is plain ASCII, so bytes of zero pass the NUL check in exec(): the bytes 00 FF
    // become \x00ff.
    case QMetaType::QByteArray: p.text = "\\x" + v.toByteArray().toHex(); break;
    default: p.text = v.toString().toUtf8(); break;
    }
    return p;
}

} // namespace postgres_driver_detail

// Rewrites each ? outside quotes to $1, $2 and so on in one pass, because libpq numbers its
// parameters. For example a = ? AND b = '?' becomes a = $1 AND b = '?' with a count of 1.
QByteArray postgres_driver::numberedParams(const QString &sql, int *count)
{
    QString out;
    out.reserve(sql.size() + 16);
    // The quote character that ends the quoted stretch being copied; null while outside quotes.
    QChar closing;
    int n = 0;
    for (const QChar c : sql) {
        if (!closing.isNull()) {
            // A doubled quote inside a literal closes it here and opens it again at the next
            // character, so 'it''s ?' is still copied untouched.
            if (c == closing)
                closing = QChar();
            out += c;
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++n);
        } else {
            if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`'))
                closing = c;
            out += c;
        }
    }
    if (count)
        *count = n;
    return out.toUtf8();
}

namespace postgres_driver_detail {

using postgres_driver::numberedParams;

// A timestamp as the server writes it in the ISO style: "2026-01-02 03:04:05.678" and, with a
// zone, "+01", "+05:30" after it. Without a zone it is a wall-clock time of the workstation.
QDateTime dateTimeFrom(const char *value)
{
    QString text = QString::fromLatin1(value);
    // The date part "2026-01-02" is ten characters long, so index 10 is the separator that the ISO
    // parser is given as a T.
    if (text.size() > 10 && text.at(10) == QLatin1Char(' '))
        text[10] = QLatin1Char('T');
    // The dashes of the date stand at 4 and 7, so a sign counts as a zone offset only past index
    // 10. In "2026-01-02T03:04:05+01" it stands at 19 of 22 characters, which leaves 3, and ":00"
    // is added; "+05:30" leaves 6 and stays as it is.
    const qsizetype sign = std::max(text.lastIndexOf(QLatin1Char('+')), text.lastIndexOf(QLatin1Char('-')));
    if (sign > 10 && text.size() - sign == 3)
        text += QStringLiteral(":00");
    // A text the parser cannot read gives an invalid QDateTime rather than an error.
    const QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    // A value with an offset is converted to the same moment in local time; one without is taken
    // as local already.
    return dt.timeSpec() == Qt::LocalTime ? dt : dt.toLocalTime();
}

// --- The driver -------------------------------------------------------------------------

// A copy a CopyStream holds open on the connection, and how it ended.
struct OpenCopy {
    // Set once per copy: the code that reports a failure checks this first, so the first reason is
    // the one kept.
    bool failed = false;
    QSqlError error;
};

// Owns the connection and decides who may read from it. takeWire() gives a statement a number, and
// the statement may read results only while owns() confirms that number. A newer statement changes
// the owner, so an older one finds its claim gone instead of reading rows that are not its own.
class PgDriver : public QSqlDriver {
public:
    explicit PgDriver(QObject *parent = nullptr)
        : QSqlDriver(parent)
    {
    }
    ~PgDriver() override { PgDriver::close(); }

    bool hasFeature(DriverFeature f) const override;
    bool open(const QString &db, const QString &user, const QString &password, const QString &host, int port,
              const QString &options) override;
    void close() override;
    QSqlResult *createResult() const override;
    // The pointer is lent: the driver still owns the connection, and close() ends it.
    QVariant handle() const override { return QVariant::fromValue(m_conn); }
    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    QStringList tables(QSql::TableType type) const override;
    QSqlRecord record(const QString &table) const override;
    QSqlIndex primaryIndex(const QString &table) const override;
    QString escapeIdentifier(const QString &identifier, IdentifierType type) const override;
    QString formatValue(const QSqlField &field, bool trimStrings) const override;

    PGconn *conn() const { return m_conn; }
    // The connection for a new statement: what the one before left unread is read and
    // dropped, statements given up are deallocated while no transaction is open. Answers the
    // number the new statement holds the connection by.
    quint64 takeWire();
    // Numbers start at 1, so 0 stands for no claim and matches nothing, even while the wire is
    // free and m_owner is 0 too.
    bool owns(quint64 id) const { return m_conn && id != 0 && id == m_owner; }
    // Reads what is left of the statement's results, when it still holds the connection.
    void finish(quint64 id)
    {
        // A stale number does nothing here, so a result destroyed late cannot throw away the rows
        // of the statement that took the wire after it.
        if (owns(id)) {
            discardResults();
            m_owner = 0;
        }
    }
    // Gives up the claim without reading, for callers that have already read the results to their
    // end or never got a statement sent. Where results may be left, finish() is the one to call.
    void release(quint64 id)
    {
        if (owns(id))
            m_owner = 0;
    }
    // The copy held open between statements (none: nullptr): taking the wire ends it first.
    void holdCopy(OpenCopy *copy) { m_copy = copy; }
    const OpenCopy *heldCopy() const { return m_copy; }
    // Ends the held copy: as it stands, or abandoned (abandon is the reason the server is
    // given, and the copy then stores nothing). A refusal goes to the copy's holder.
    void endCopy(const char *abandon = nullptr);
    QByteArray newStatementName() { return "kv_stmt_" + QByteArray::number(++m_names); }
    // The name is only queued, as the moment may fall inside a transaction or while rows are
    // streaming; takeWire() deallocates it later.
    void giveUp(const QByteArray &name) { m_unused << name; }
    QString tableName(Oid table);
    QSqlError makeError(const QString &text, QSqlError::ErrorType type, const PGresult *r) const;
    // Runs a statement without values for the driver's own needs; the whole result.
    PGresult *run(const char *sql);
    void discardResults();

private:
    bool command(const char *sql, const QString &failure, QSqlError::ErrorType type);

    // Owned; null whenever the driver is closed, which is what the methods test before they call
    // libpq.
    PGconn *m_conn = nullptr;
    // Borrowed from the CopyStream that owns it, so the stream has to have its copy ended before
    // it frees the state.
    OpenCopy *m_copy = nullptr;
    // The number of the statement holding the wire, 0 when it is free.
    quint64 m_owner = 0;
    // Not reset by open() or close(), so a number handed out before a reconnect cannot match a
    // statement that came after it.
    quint64 m_lastId = 0;
    quint64 m_names = 0;
    // Prepared statements of this session waiting to be deallocated. The list is emptied on close,
    // since the server drops them with the session.
    QList<QByteArray> m_unused;
    // Answers of tableName() for this connection, including empty ones.
    QHash<Oid, QString> m_tableNames;
};

// --- A statement and its results ------------------------------------------------------------

class PgResult : public QSqlResult {
public:
    explicit PgResult(const PgDriver *driver)
        : QSqlResult(driver)
    {
    }
    ~PgResult() override
    {
        // The wire has to be given up before the prepared name is handed over; both steps cope
        // with a driver that no longer exists.
        clearResults();
        dropPrepared();
    }
    QVariant handle() const override { return QVariant::fromValue(m_res); }

protected:
    QVariant data(int i) override;
    bool isNull(int i) override;
    bool reset(const QString &sql) override;
    bool prepare(const QString &sql) override;
    bool exec() override;
    bool fetch(int i) override;
    bool fetchNext() override;
    bool fetchPrevious() override;
    bool fetchFirst() override;
    bool fetchLast() override;
    int size() override;
    int numRowsAffected() override;
    QSqlRecord record() const override;
    QVariant lastInsertId() const override;
    bool nextResult() override;
    void detachFromResultSet() override;

private:
    // Qt hands results a const driver, but taking and releasing the wire changes the driver's
    // state.
    PgDriver *drv() const { return const_cast<PgDriver *>(static_cast<const PgDriver *>(driver())); }
    bool usable() const { return drv() && drv()->conn(); }
    // Drops the results; a statement that still holds the connection gives it up.
    void clearResults();
    void dropPrepared();
    // Reads the sent statement's results: a forward-only query's rows as they come, else all.
    bool readResults(bool sent, const QString &failure);
    bool setCurrent(PGresult *r, const QString &failure);
    // True while the current result is one row of a forward-only query. A query that found no rows
    // answers PGRES_TUPLES_OK at once and does not count as streaming.
    bool streaming() const { return m_res && PQresultStatus(m_res) == PGRES_SINGLE_TUPLE; }
    // In a stream each PGresult holds a single row, so the row inside it is 0 while at() counts
    // on: the 42nd row has at() 41 and is read at 0.
    int row() const { return streaming() ? 0 : at(); }
    void lost();

    // The current result, owned; in a stream it is replaced with every row.
    PGresult *m_res = nullptr;
    // Later results of a text with several statements, owned and in the server's order;
    // nextResult() takes them from the front.
    QList<PGresult *> m_more;
    // The claim on the wire from takeWire(), 0 once the results are read or given up.
    quint64 m_id = 0;
    bool m_ended = true; // no more rows of the current result come over the wire
    bool m_bound = false; // sent with values: one statement
    QByteArray m_prepared;
    // Kept so that exec() after a failed prepare() reports the server's reason and not merely that
    // nothing is prepared.
    QSqlError m_prepareError;
};

// --- Driver --------------------------------------------------------------------------------

bool PgDriver::hasFeature(DriverFeature f) const
{
    switch (f) {
    case Transactions:
    case QuerySize:
    case BLOB:
    case Unicode:
    case PreparedQueries:
    // Named placeholders are not claimed, so Qt rewrites them to ? before it calls prepare(),
    // which is the form numberedParams() expects.
    case PositionalPlaceholders:
    case LastInsertId:
    // data() follows the precision policy for NUMERIC columns.
    case LowPrecisionNumbers:
    case MultipleResultSets: return true;
    default: return false;
    }
}

namespace {

// The connection options in the "key=value;key='value with spaces'" form, in order.
QList<std::pair<QByteArray, QByteArray>> parseOptions(const QString &options)
{
    QList<std::pair<QByteArray, QByteArray>> out;
    const QByteArray text = options.toUtf8();
    qsizetype i = 0;
    while (i < text.size()) {
        // Separators are skipped in runs, so empty entries such as ";;" do no harm.
        while (i < text.size() && (text.at(i) == ';' || text.at(i) == ' '))
            ++i;
        const qsizetype eq = text.indexOf('=', i);
        // Without a further = the rest cannot be a pair and is ignored.
        if (eq < 0)
            break;
        const QByteArray key = text.mid(i, eq - i).trimmed();
        QByteArray value;
        i = eq + 1;
        // A quoted value may hold spaces and semicolons: application_name='a; b' gives the value
        // a; b. A backslash takes the next character as it is, so \' does not end the value.
        if (i < text.size() && text.at(i) == '\'') {
            for (++i; i < text.size() && text.at(i) != '\''; ++i) {
                if (text.at(i) == '\\' && i + 1 < text.size())
                    ++i;
                value += text.at(i);
            }
            // Steps over the closing quote. When the quote is missing, i passes the end and the
            // outer loop stops.
            ++i;
        } else {
            while (i < text.size() && text.at(i) != ';')
                value += text.at(i++);
            value = value.trimmed();
        }
        if (!key.isEmpty())
            out.emplaceBack(key, value);
    }
    return out;
}

} // namespace

bool PgDriver::open(const QString &db, const QString &user, const QString &password, const QString &host, int port,
                    const QString &options)
{
    // Opening an open driver ends the old session first, which also settles a held copy and frees
    // the old connection.
    close();
    QList<std::pair<QByteArray, QByteArray>> params;
    if (!host.isEmpty())
        params.emplaceBack("host", host.toUtf8());
    // Qt passes -1 when no port was set. What is left out here falls to libpq's own defaults.
    if (port != -1)
        params.emplaceBack("port", QByteArray::number(port));
    if (!db.isEmpty())
        params.emplaceBack("dbname", db.toUtf8());
    if (!user.isEmpty())
        params.emplaceBack("user", user.toUtf8());
    if (!password.isEmpty())
        params.emplaceBack("password", password.toUtf8());
    // All text in this driver is converted as UTF-8, so the session has to speak it whatever the
    // database's encoding.
    params.emplaceBack("client_encoding", "UTF8");
    // Dates and times are read in the ISO style, whatever the server's default.
    QByteArray serverOptions = "-c DateStyle=ISO";
    for (const auto &[key, value] : parseOptions(options)) {
        // The caller's server options go in front, so that the date style comes last and wins: "-c
        // statement_timeout=5000" becomes "-c statement_timeout=5000 -c DateStyle=ISO".
        // dateTimeFrom() and the date parsing in data() depend on that style.
        if (key == "options")
            serverOptions = value + ' ' + serverOptions;
        else
            params.emplaceBack(key, value);
    }
    params.emplaceBack("options", serverOptions);
    QList<const char *> keys;
    QList<const char *> values;
    // The two arrays borrow pointers from params, so the list must not change between here and the
    // connect call.
    for (const auto &[key, value] : std::as_const(params)) {
        keys << key.constData();
        values << value.constData();
    }
    // libpq finds the end of both arrays by a null entry.
    keys << nullptr;
    values << nullptr;
    // The final 0 has dbname taken as a plain database name and not expanded as a connection
    // string.
    m_conn = PQconnectdbParams(keys.constData(), values.constData(), 0);
    // A failed attempt still returns an object to be freed, and its message lives in that object,
    // so the error is made before PQfinish().
    if (PQstatus(m_conn) != CONNECTION_OK) {
        setLastError(makeError(QStringLiteral("Unable to connect"), QSqlError::ConnectionError, nullptr));
        setOpenError(true);
        PQfinish(m_conn);
        m_conn = nullptr;
        return false;
    }
    m_owner = 0;
    m_unused.clear();
    m_tableNames.clear();
    setOpen(true);
    setOpenError(false);
    return true;
}

void PgDriver::close()
{
    // The stream that holds the copy is told through its own state, since after this the driver no
    // longer knows it. An earlier failure is left in place.
    if (OpenCopy *copy = std::exchange(m_copy, nullptr); copy && !copy->failed) {
        copy->failed = true;
        copy->error = QSqlError(QStringLiteral("Unable to copy"), QStringLiteral("the connection was closed"),
                                QSqlError::ConnectionError);
    }
    if (m_conn) {
        PQfinish(m_conn);
        m_conn = nullptr;
    }
    m_owner = 0;
    m_unused.clear();
    m_tableNames.clear();
    if (isOpen()) {
        setOpen(false);
        setOpenError(false);
    }
}

QSqlResult *PgDriver::createResult() const
{
    return new PgResult(this);
}

// Reads results until libpq returns null, which it must do before the connection accepts another
// command. A COPY started through an ordinary query has to be ended on the way, or PQgetResult()
// would keep answering with the same COPY state.
void PgDriver::discardResults()
{
    if (!m_conn)
        return;
    while (PGresult *r = PQgetResult(m_conn)) {
        // The status is read before PQclear(), as the result is gone afterwards.
        const ExecStatusType status = PQresultStatus(r);
        PQclear(r);
        if (status == PGRES_COPY_IN) {
            // Giving a reason makes the server fail the copy, so no rows are stored; the resulting
            // error is dropped by the next turn of the loop.
            PQputCopyEnd(m_conn, "COPY is not supported");
        } else if (status == PGRES_COPY_OUT) {
            char *buffer = nullptr;
            // Data the server is sending has to be read to its end before the final status
            // arrives.
            while (PQgetCopyData(m_conn, &buffer, 0) > 0)
                PQfreemem(buffer);
        } else if (status == PGRES_COPY_BOTH || PQstatus(m_conn) == CONNECTION_BAD) {
            // Neither of these would ever reach the null result, so the loop has to stop here.
            break;
        }
    }
}

// Ends the copy and writes the outcome into the holder's state. With a null reason the rows sent
// so far are completed; with a reason the server discards them. No held copy, or no connection,
// means nothing to do.
void PgDriver::endCopy(const char *abandon)
{
    // The driver forgets the copy before anything else, so the holder is told once and a later
    // call finds nothing to end.
    OpenCopy *copy = std::exchange(m_copy, nullptr);
    if (!copy || !m_conn)
        return;
    // The server's own refusal, when it sent one, is the reason given; libpq's otherwise.
    const QSqlError ending = PQputCopyEnd(m_conn, abandon) == 1
        ? QSqlError()
        : makeError(QStringLiteral("Unable to copy"), QSqlError::StatementError, nullptr);
    while (PGresult *r = PQgetResult(m_conn)) {
        const ExecStatusType status = PQresultStatus(r);
        // The first failing result gives the reason; it has to be copied into the error before the
        // result is cleared.
        if (status != PGRES_COMMAND_OK && !copy->failed) {
            copy->failed = true;
            copy->error = makeError(QStringLiteral("Unable to copy"), QSqlError::StatementError, r);
        }
        PQclear(r);
        // These states would not lead to a null result, so reading on could loop without end.
        if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH
            || PQstatus(m_conn) == CONNECTION_BAD)
            break;
    }
    // A failure to send the ending counts only when no result has already given a reason.
    if (ending.isValid() && !copy->failed) {
        copy->failed = true;
        copy->error = ending;
    }
    // An abandoned copy is marked as failed even if no failing result arrived, so its holder
    // cannot take it for stored.
    if (abandon && !copy->failed) {
        copy->failed = true;
        copy->error = QSqlError(QStringLiteral("Unable to copy"), QString::fromUtf8(abandon),
                                QSqlError::StatementError);
    }
    m_owner = 0;
}

// The order matters. The held copy is ended first so that its rows are kept, because
// discardResults() would refuse an open copy. Once all results are read the transaction status is
// settled, and only then can the queued statements be deallocated. The caller must have a
// connection and must pass the number to release() or finish().
quint64 PgDriver::takeWire()
{
    endCopy();
    discardResults();
    m_owner = 0;
    // Inside a transaction that has failed the server would refuse DEALLOCATE and the names would
    // be lost, so they wait for an idle moment.
    if (!m_unused.isEmpty() && PQtransactionStatus(m_conn) == PQTRANS_IDLE) {
        QByteArray sql;
        for (const QByteArray &name : std::as_const(m_unused))
            sql += "DEALLOCATE " + name + ';';
        m_unused.clear();
        // All names go in one text and one round trip; the outcome is not looked at.
        PQclear(PQexec(m_conn, sql.constData()));
    }
    // Incremented before use, so the first number is 1 and 0 stays free for no claim.
    m_owner = ++m_lastId;
    return m_owner;
}

// The caller clears the result. Without a connection it is null, which PQresultStatus() reports as
// a fatal error and PQclear() accepts, so callers need no check of their own. As this takes the
// wire, it cuts off a query that is still streaming.
PGresult *PgDriver::run(const char *sql)
{
    if (!m_conn)
        return nullptr;
    takeWire();
    PGresult *r = PQexec(m_conn, sql);
    // PQexec() has read everything by now, so no claim is left behind.
    m_owner = 0;
    return r;
}

// The message comes from the result when it has one, else from the connection. That is why callers
// build the error before clearing the result or sending anything else.
QSqlError PgDriver::makeError(const QString &text, QSqlError::ErrorType type, const PGresult *r) const
{
    QString message;
    QString state;
    if (r) {
        message = QString::fromUtf8(PQresultErrorMessage(r));
        state = QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
    }
    if (message.isEmpty() && m_conn)
        message = QString::fromUtf8(PQerrorMessage(m_conn));
    // The SQLSTATE goes both into the text and into the native error code: a unique violation ends
    // in "(23505)" and has the code 23505.
    if (!state.isEmpty())
        message += QLatin1Char('(') + state + QLatin1Char(')');
    return QSqlError(text, message, type, state);
}

bool PgDriver::command(const char *sql, const QString &failure, QSqlError::ErrorType type)
{
    // Qt's transaction calls reach this point for all three commands but ROLLBACK, which has its
    // own check below.
    if (!isOpen() || !m_conn)
        return false;
    PGresult *r = run(sql);
    // A commit of a transaction that failed answers ROLLBACK.
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK && qstrcmp(PQcmdStatus(r), "ROLLBACK") != 0;
    if (!ok)
        setLastError(makeError(failure, type, r));
    PQclear(r);
    return ok;
}

bool PgDriver::beginTransaction()
{
    return command("BEGIN", QStringLiteral("Could not begin transaction"), QSqlError::TransactionError);
}

bool PgDriver::commitTransaction()
{
    return command("COMMIT", QStringLiteral("Could not commit transaction"), QSqlError::TransactionError);
}

bool PgDriver::rollbackTransaction()
{
    if (!isOpen() || !m_conn)
        return false;
    PGresult *r = run("ROLLBACK");
    // Not done through command(), which takes the answer ROLLBACK for a failure; here that answer
    // is the success.
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok)
        setLastError(makeError(QStringLiteral("Could not rollback transaction"), QSqlError::TransactionError, r));
    PQclear(r);
    return ok;
}

// Looks the name up once per connection. A miss runs a statement and so takes the wire, which is
// why PgResult::record() does not ask while a forward-only query may be reading.
QString PgDriver::tableName(Oid table)
{
    auto it = m_tableNames.constFind(table);
    if (it != m_tableNames.cend())
        return *it;
    QString name;
    PGresult *r = run(QByteArray("SELECT relname FROM pg_class WHERE oid = " + QByteArray::number(table)).constData());
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1)
        name = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    // An empty name is stored too, so a failed look-up is not repeated for every column.
    m_tableNames.insert(table, name);
    return name;
}

QStringList PgDriver::tables(QSql::TableType type) const
{
    QStringList out;
    if (!isOpen())
        return out;
    // The query takes ownership of the result. It runs on this same connection, so listing tables
    // ends whatever was streaming there.
    QSqlQuery q(createResult());
    q.setForwardOnly(true);
    const auto append = [&](const char *kinds) {
        q.exec(QStringLiteral("SELECT c.relname, n.nspname FROM pg_class c "
                              "LEFT JOIN pg_namespace n ON c.relnamespace = n.oid "
                              "WHERE c.relkind IN (%1) AND c.relname !~ '^Inv' AND c.relname !~ '^pg_' "
                              "AND n.nspname <> 'information_schema'")
                   .arg(QLatin1String(kinds)));
        while (q.next()) {
            const QString schema = q.value(1).toString();
            // Tables in public are listed by bare name and others with their schema: "orders", but
            // "sales.orders".
            out << (schema.isEmpty() || schema == QLatin1String("public")
                        ? q.value(0).toString()
                        : schema + QLatin1Char('.') + q.value(0).toString());
        }
    };
    // Kind r is an ordinary table and p a partitioned one; below, v is a view and m a materialized
    // view. The flags can be combined, so each is tested by itself.
    if (type & QSql::Tables)
        append("'r', 'p'");
    if (type & QSql::Views)
        append("'v', 'm'");
    if (type & QSql::SystemTables) {
        q.exec(QStringLiteral("SELECT relname FROM pg_class WHERE relkind = 'r' AND relname LIKE 'pg_%'"));
        while (q.next())
            out << q.value(0).toString();
    }
    return out;
}

namespace {

// The table's name and schema as the catalogue holds them: a quoted part as written, an
// unquoted one folded to lower case (the schema empty when not named).
std::pair<QString, QString> catalogueName(const QString &table)
{
    const auto part = [](QString text) {
        text = text.trimmed();
        // The outer quotes are dropped and doubled quotes inside become single ones, the reverse
        // of what escapeIdentifier() does.
        if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
            return text.mid(1, text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        return text.toLower();
    };
    // A quoted first part may hold dots, so there the split is looked for at a quote followed by a
    // dot. In "My.S".T that is found at 5, which makes the schema My.S and the name t; in
    // sales.Orders the plain dot gives sales and orders.
    const qsizetype dot = table.startsWith(QLatin1Char('"')) ? table.indexOf(QStringLiteral("\"."))
                                                             : table.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return {part(table), QString()};
    const qsizetype at = table.startsWith(QLatin1Char('"')) ? dot + 1 : dot;
    return {part(table.mid(at + 1)), part(table.left(at))};
}

// Where the table of that name and schema is: the one the session sees without a schema.
const char *const kTableCondition = "c.relname = ? AND CASE WHEN COALESCE(?, '') = '' THEN pg_table_is_visible(c.oid) "
                                    "ELSE c.relnamespace = (SELECT n.oid FROM pg_namespace n WHERE n.nspname = ?) END";

// Runs a catalogue statement over one table: its name and schema bound where the statement
// holds %1 (the table condition). False when it fails.
bool runForTable(QSqlQuery &q, const QString &statement, const QString &table)
{
    q.setForwardOnly(true);
    q.prepare(statement.arg(QLatin1String(kTableCondition)));
    const auto [name, schema] = catalogueName(table);
    // The condition has three placeholders: the name, the schema to test for empty, and the schema
    // to look up. They are bound in that order.
    q.addBindValue(name);
    q.addBindValue(schema);
    q.addBindValue(schema);
    return q.exec();
}

} // namespace

QSqlRecord PgDriver::record(const QString &table) const
{
    QSqlRecord out;
    if (!isOpen())
        return out;
    QSqlQuery q(createResult());
    // Positive attnum leaves out the system columns, and dropped columns remain in the catalogue
    // and have to be filtered. A failed look-up gives an empty record.
    if (!runForTable(q,
                     QStringLiteral("SELECT a.attname, a.atttypid, a.attnotnull, a.attlen, a.atttypmod, "
                                    "pg_get_expr(d.adbin, d.adrelid), c.relname "
                                    "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                                    "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                                    "WHERE %1 AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"),
                     table))
        return out;
    while (q.next()) {
        const Oid type = Oid(q.value(1).toLongLong());
        QSqlField f(q.value(0).toString(), metaTypeOf(type), q.value(6).toString());
        f.setRequired(q.value(2).toBool());
        int length = q.value(3).toInt();
        int precision = q.value(4).toInt();
        // NUMERIC packs both numbers into its modifier: numeric(10,2) is stored as 10 * 65536 + 2
        // + 4 = 655366. Shifting by 16 gives 10, and taking off the 4 and masking gives 2. A
        // modifier of -1 means none was declared.
        if (type == NumericOid && precision != -1) {
            length = precision >> 16;
            precision = (precision - kVarHeader) & 0xffff;
        } else if (length == -1 && precision >= kVarHeader) {
            length = precision - kVarHeader;
            precision = -1;
        }
        f.setLength(length);
        f.setPrecision(precision);
        f.setDefaultValue(q.value(5));
        // A default that calls nextval() marks a column filled from a sequence, as serial columns
        // are.
        f.setAutoValue(q.value(5).toString().startsWith(QLatin1String("nextval(")));
        f.setSqlType(int(type));
        out.append(f);
    }
    return out;
}

QSqlIndex PgDriver::primaryIndex(const QString &table) const
{
    QSqlIndex index(table);
    if (!isOpen())
        return index;
    QSqlQuery q(createResult());
    // Ordered by the position in the key, which can differ from the order of the columns in the
    // table.
    if (!runForTable(q,
                     QStringLiteral("SELECT a.attname, ic.relname FROM pg_index i "
                                    "JOIN pg_class ic ON ic.oid = i.indexrelid "
                                    "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY(i.indkey) "
                                    "JOIN pg_class c ON c.oid = i.indrelid "
                                    "WHERE %1 AND i.indisprimary ORDER BY array_position(i.indkey, a.attnum)"),
                     table))
        return index;
    // Names are collected first, because record() below runs its own statement and takes the wire
    // from this query.
    QStringList columns;
    QString indexName;
    while (q.next()) {
        columns << q.value(0).toString();
        indexName = q.value(1).toString();
    }
    // A table without a primary key gives an index with no name and no fields.
    if (columns.isEmpty())
        return index;
    const QSqlRecord fields = record(table);
    index.setName(indexName);
    for (const QString &column : std::as_const(columns))
        index.append(fields.field(column));
    return index;
}

QString PgDriver::escapeIdentifier(const QString &identifier, IdentifierType) const
{
    QString out = identifier;
    // An identifier that begins or ends with a quote is taken as already escaped and returned
    // unchanged.
    if (!identifier.isEmpty() && !identifier.startsWith(QLatin1Char('"')) && !identifier.endsWith(QLatin1Char('"'))) {
        // Quotes are doubled before the dots are replaced, since the replacement brings in quotes
        // that must stay single. The name sales.orders becomes "sales"."orders".
        out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        out.replace(QLatin1Char('.'), QStringLiteral("\".\""));
        out = QLatin1Char('"') + out + QLatin1Char('"');
    }
    return out;
}

QString PgDriver::formatValue(const QSqlField &field, bool trimStrings) const
{
    if (isNullValue(field.value()))
        return QStringLiteral("NULL");
    const QVariant v = field.value();
    // Escaped so that it means the same with standard strings on or off.
    const auto quoted = [](QString text) {
        text.replace(QLatin1Char('\''), QStringLiteral("''"));
        if (!text.contains(QLatin1Char('\\')))
            return QLatin1Char('\'') + text + QLatin1Char('\'');
        // With a backslash present the E form is used, in which doubled backslashes mean one under
        // either setting: a'b\c becomes E'a''b\\c'.
        text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        return QStringLiteral("E'") + text + QLatin1Char('\'');
    };
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case QMetaType::QDateTime:
        return QStringLiteral("TIMESTAMP WITH TIME ZONE ") + quoted(QString::fromLatin1(toParam(v).text));
    // The text of a byte array starts with a backslash, so quoted() gives it the E form: the bytes
    // 00 FF become E'\\x00ff'.
    case QMetaType::QByteArray:
    case QMetaType::QTime:
    case QMetaType::QDate: return quoted(QString::fromLatin1(toParam(v).text));
    case QMetaType::Double:
    case QMetaType::Float: {
        const QString text = QString::fromLatin1(toParam(v).text);
        // NaN and the infinities are words and would be read as column names without quotes.
        return std::isfinite(v.toDouble()) ? text : quoted(text);
    }
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::QUuid: {
        QString text = v.toString();
        if (trimStrings)
            while (text.endsWith(QLatin1Char(' ')))
                text.chop(1);
        return quoted(text);
    }
    // The remaining types, integers among them, are left to Qt's own formatting.
    default: return QSqlDriver::formatValue(field, trimStrings);
    }
}

// --- Result --------------------------------------------------------------------------------

void PgResult::clearResults()
{
    // Frees every stored result, then gives up the wire, which reads off rows still on their way.
    // This runs at the start of reset(), prepare() and exec(), so calling it with nothing held has
    // to be harmless.
    if (m_res)
        PQclear(m_res);
    m_res = nullptr;
    for (PGresult *r : std::as_const(m_more))
        PQclear(r);
    m_more.clear();
    if (drv())
        drv()->finish(m_id);
    m_id = 0;
    m_ended = true;
    setAt(QSql::BeforeFirstRow);
    setSelect(false);
    setActive(false);
}

void PgResult::dropPrepared()
{
    // The name goes to the driver's queue, because deallocating here would need the wire and could
    // fall inside a transaction.
    if (!m_prepared.isEmpty() && drv())
        drv()->giveUp(m_prepared);
    m_prepared.clear();
}

void PgResult::lost()
{
    // Used when a stream cannot go on, for instance because another statement took the wire. The
    // row already read stays in m_res.
    m_ended = true;
    setLastError(drv() ? drv()->makeError(QStringLiteral("Unable to get result"), QSqlError::StatementError, nullptr)
                       : QSqlError(QStringLiteral("Unable to get result"), QString(), QSqlError::StatementError));
}

bool PgResult::setCurrent(PGresult *r, const QString &failure)
{
    // Takes over r and frees the result before it. On failure r is kept too, and the statement is
    // left inactive.
    if (m_res)
        PQclear(m_res);
    m_res = r;
    setAt(QSql::BeforeFirstRow);
    switch (PQresultStatus(r)) {
    case PGRES_TUPLES_OK:
        m_ended = true;
        setSelect(true);
        setActive(true);
        return true;
    case PGRES_SINGLE_TUPLE:
        // A single row has arrived and more may follow, so fetchNext() must go on asking the
        // connection.
        m_ended = false;
        setSelect(true);
        setActive(true);
        return true;
    case PGRES_COMMAND_OK:
        m_ended = true;
        setSelect(false);
        setActive(true);
        return true;
    default:
        // Also reached by a COPY sent as an ordinary query, which therefore fails here; finish()
        // then ends the copy on the connection.
        m_ended = true;
        setSelect(false);
        setActive(false);
        setLastError(drv()->makeError(failure, QSqlError::StatementError, r));
        return false;
    }
}

bool PgResult::readResults(bool sent, const QString &failure)
{
    PgDriver *d = drv();
    PGconn *conn = d->conn();
    // Nothing was sent, so there are no results to drain and release() is enough.
    if (!sent) {
        setLastError(d->makeError(failure, QSqlError::StatementError, nullptr));
        d->release(m_id);
        m_id = 0;
        return false;
    }
    const bool forwardOnly = isForwardOnly();
    // libpq accepts this only after the send and before the first result is asked for.
    if (forwardOnly)
        PQsetSingleRowMode(conn);
    PGresult *first = PQgetResult(conn);
    if (!first) {
        setLastError(d->makeError(failure, QSqlError::StatementError, nullptr));
        d->release(m_id);
        m_id = 0;
        return false;
    }
    if (!setCurrent(first, failure)) {
        // More results may follow the failing one, so they are read off before the wire is free.
        d->finish(m_id);
        m_id = 0;
        return false;
    }
    // Rows of a forward-only query come as it reads them; the connection stays its own.
    if (streaming())
        return true;
    // Anything else is read to its end, so a failure of a later statement of the text is
    // told (the server undid the text's statements, or the open transaction failed) and the
    // connection is free again.
    // A scrollable query keeps the later results for nextResult().
    while (PGresult *r = PQgetResult(conn)) {
        const ExecStatusType status = PQresultStatus(r);
        if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
            // A forward-only query does not get here with rows of its own to stream, and results
            // after the first are dropped rather than stored.
            if (forwardOnly)
                PQclear(r);
            else
                m_more << r;
            continue;
        }
        // Single-row mode covers the whole text, so rows of a later statement arrive one by one
        // and are dropped here.
        if (status == PGRES_SINGLE_TUPLE) {
            PQclear(r);
            continue;
        }
        setLastError(d->makeError(failure, QSqlError::StatementError, r));
        PQclear(r);
        d->finish(m_id);
        m_id = 0;
        // The first result was good, yet the call as a whole reports failure, so no rows are
        // offered.
        setActive(false);
        setSelect(false);
        return false;
    }
    // The loop ran to the null result, so there is nothing left to discard.
    d->release(m_id);
    m_id = 0;
    return true;
}

bool PgResult::reset(const QString &sql)
{
    clearResults();
    if (!usable())
        return false;
    PgDriver *d = drv();
    // The claim comes before the send, as takeWire() would throw away the results of a statement
    // already sent.
    m_id = d->takeWire();
    m_bound = false;
    const QByteArray text = sql.toUtf8();
    // Without values a text goes as it is, and may hold several statements.
    return readResults(PQsendQuery(d->conn(), text.constData()) == 1, QStringLiteral("Unable to create query"));
}

bool PgResult::prepare(const QString &sql)
{
    clearResults();
    // The old statement is given up even if the new text turns out to be refused, so exec() cannot
    // run the former one by mistake.
    dropPrepared();
    m_prepareError = QSqlError();
    if (!usable())
        return false;
    PgDriver *d = drv();
    const QByteArray text = numberedParams(sql);
    const QByteArray name = d->newStatementName();
    const quint64 id = d->takeWire();
    // No parameter types are given, so the server infers each from where it stands in the
    // statement.
    PGresult *r = PQprepare(d->conn(), name.constData(), text.constData(), 0, nullptr);
    // PQprepare() waits for its answer and leaves no results, so the wire is free at once.
    d->release(id);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (ok) {
        m_prepared = name;
    } else {
        m_prepareError = d->makeError(QStringLiteral("Unable to prepare statement"), QSqlError::StatementError, r);
        setLastError(m_prepareError);
    }
    PQclear(r);
    return ok;
}

bool PgResult::exec()
{
    clearResults();
    if (!usable())
        return false;
    if (m_prepared.isEmpty()) {
        setLastError(m_prepareError.isValid()
                         ? m_prepareError
                         : QSqlError(QStringLiteral("Unable to create query"),
                                     QStringLiteral("The statement is not prepared."), QSqlError::StatementError));
        return false;
    }
    PgDriver *d = drv();
    const QVariantList values = boundValues();
    QList<Param> params;
    params.reserve(values.size());
    QList<const char *> texts;
    for (const QVariant &v : values) {
        params << toParam(v);
        // Text parameters end at their first NUL: a value holding one would arrive cut short.
        if (!params.last().null && params.last().text.contains('\0')) {
            setLastError(QSqlError(QStringLiteral("Unable to create query"),
                                   QStringLiteral("A bound value holds a NUL character (%1.).").arg(params.size()),
                                   QSqlError::StatementError));
            return false;
        }
    }
    // The pointers lead into the texts held by params, which has to stay unchanged until the send
    // below returns.
    for (const Param &p : std::as_const(params))
        texts << (p.null ? nullptr : p.text.constData());
    // Taken only after every value has been checked, so a refused value does not disturb what
    // another statement is reading.
    m_id = d->takeWire();
    m_bound = true;
    // Null lengths and formats mean that all parameters are text, and the final 0 asks for text
    // results, the form data() parses.
    const int sent = PQsendQueryPrepared(d->conn(), m_prepared.constData(), int(texts.size()), texts.constData(),
                                         nullptr, nullptr, 0);
    return readResults(sent == 1, QStringLiteral("Unable to create query"));
}

void PgResult::detachFromResultSet()
{
    // Frees the connection but keeps the current result and the prepared statement, so exec() can
    // run again without a new prepare().
    if (drv())
        drv()->finish(m_id);
    m_id = 0;
    m_ended = true;
}

bool PgResult::fetchNext()
{
    if (!isActive() || !isSelect() || !m_res)
        return false;
    if (!streaming()) {
        const int next = at() == QSql::BeforeFirstRow ? 0 : at() + 1;
        // AfterLastRow is -2, so adding one gives -1 and would pass the range check; it has to be
        // tested by itself.
        if (at() == QSql::AfterLastRow || next >= PQntuples(m_res))
            return false;
        setAt(next);
        return true;
    }
    // readResults() has already fetched the first row of a stream, so the first step only moves
    // the position.
    if (at() == QSql::BeforeFirstRow) {
        setAt(0);
        return true;
    }
    if (m_ended)
        return false;
    PgDriver *d = drv();
    // Another statement has taken the wire and the remaining rows are gone. That is reported as an
    // error, so the caller does not mistake it for the end of the data.
    if (!d || !d->owns(m_id)) {
        lost();
        return false;
    }
    PGresult *r = PQgetResult(d->conn());
    // A stream ends with a result of its own, so a null before that means it broke off.
    if (!r) {
        d->release(m_id);
        m_id = 0;
        lost();
        return false;
    }
    switch (PQresultStatus(r)) {
    case PGRES_SINGLE_TUPLE:
        // The old row is freed only once its successor has arrived, so at the end of the data the
        // last one is still readable.
        PQclear(m_res);
        m_res = r;
        setAt(at() + 1);
        return true;
    case PGRES_TUPLES_OK:
        // The last row stays; the statement ends here. One sent with values is the text's
        // only statement: the connection is free again.
        PQclear(r);
        m_ended = true;
        // For a text without bound values the claim is kept, because nextResult() may still find
        // another statement's result on the wire.
        if (m_bound) {
            d->finish(m_id);
            m_id = 0;
        }
        return false;
    default:
        setLastError(d->makeError(QStringLiteral("Unable to get result"), QSqlError::StatementError, r));
        PQclear(r);
        m_ended = true;
        d->finish(m_id);
        m_id = 0;
        return false;
    }
}

bool PgResult::fetch(int i)
{
    if (!isActive() || !isSelect() || i < 0)
        return false;
    if (i == at())
        return true;
    // A stream can only go forward, so a jump is made of single steps: from row 4 to row 7 takes
    // three calls of fetchNext(), and a row already passed is refused.
    if (isForwardOnly() || streaming()) {
        if (at() != QSql::BeforeFirstRow && i < at())
            return false;
        while (at() < i)
            if (!fetchNext())
                return false;
        return at() == i;
    }
    if (i >= PQntuples(m_res))
        return false;
    setAt(i);
    return true;
}

bool PgResult::fetchPrevious()
{
    // Covers the first row and both outside positions, which are negative.
    if (isForwardOnly() || streaming() || at() <= 0)
        return false;
    return fetch(at() - 1);
}

bool PgResult::fetchFirst()
{
    if ((isForwardOnly() || streaming()) && at() != QSql::BeforeFirstRow)
        return false;
    return fetch(0);
}

bool PgResult::fetchLast()
{
    if (!isActive() || !isSelect() || !m_res)
        return false;
    if (isForwardOnly() || streaming()) {
        if (at() == QSql::AfterLastRow)
            return false;
        // fetchNext() leaves the position alone when it returns false, so after the loop at() is
        // the last row, or still negative if there was none.
        while (fetchNext()) { }
        return at() >= 0;
    }
    // An empty result asks for row -1, which fetch() refuses.
    return fetch(PQntuples(m_res) - 1);
}

int PgResult::size()
{
    // Qt takes -1 as unknown: a stream's length cannot be told before its end.
    if (!isActive() || !isSelect() || !m_res || isForwardOnly() || streaming())
        return -1;
    return PQntuples(m_res);
}

int PgResult::numRowsAffected()
{
    // The count comes as text: "3" after an update of three rows, and an empty text, read as 0,
    // after a command that counts nothing.
    return m_res ? QByteArray(PQcmdTuples(m_res)).toInt() : -1;
}

QVariant PgResult::data(int i)
{
    const int r = row();
    // The position may lie before the first row or past the result, and libpq should not be asked
    // for such a cell.
    if (!m_res || i < 0 || i >= PQnfields(m_res) || r < 0 || r >= PQntuples(m_res))
        return QVariant();
    const Oid type = PQftype(m_res, i);
    const QMetaType meta = metaTypeOf(type);
    // A NULL still carries the column's type, so callers can tell a null date from a null number.
    if (PQgetisnull(m_res, r, i))
        return QVariant(meta);
    const char *value = PQgetvalue(m_res, r, i);
    switch (meta.id()) {
    case QMetaType::Bool: return QVariant(value[0] == 't');
    case QMetaType::QString: return QString::fromUtf8(value);
    case QMetaType::LongLong:
        // As Qt's driver gives it: unsigned when not negative.
        if (value[0] == '-')
            return QByteArray::fromRawData(value, qstrlen(value)).toLongLong();
        // So "42" comes back as an unsigned 64-bit value and "-42" as a signed one. The raw view
        // avoids copying the text for each cell.
        return QByteArray::fromRawData(value, qstrlen(value)).toULongLong();
    case QMetaType::Int: return QByteArray::fromRawData(value, qstrlen(value)).toInt();
    case QMetaType::Double: {
        // Kept as the server wrote it, since a double would lose digits beyond about 15.
        if (type == NumericOid && numericalPrecisionPolicy() == QSql::HighPrecision)
            return QString::fromLatin1(value);
        bool ok = false;
        double d = QByteArray::fromRawData(value, qstrlen(value)).toDouble(&ok);
        if (!ok) {
            if (qstricmp(value, "NaN") == 0)
                d = std::numeric_limits<double>::quiet_NaN();
            else if (qstricmp(value, "Infinity") == 0)
                d = std::numeric_limits<double>::infinity();
            else if (qstricmp(value, "-Infinity") == 0)
                d = -std::numeric_limits<double>::infinity();
            else
                return QVariant();
        }
        if (type == NumericOid) {
            // Under the integer policies the fraction is cut off, not rounded: 12.75 becomes 12.
            if (numericalPrecisionPolicy() == QSql::LowPrecisionInt64)
                return QVariant(qlonglong(d));
            if (numericalPrecisionPolicy() == QSql::LowPrecisionInt32)
                return QVariant(int(d));
        }
        return d;
    }
    case QMetaType::QDate: return QDate::fromString(QString::fromLatin1(value), Qt::ISODate);
    case QMetaType::QTime: return QTime::fromString(QString::fromLatin1(value), Qt::ISODateWithMs);
    case QMetaType::QDateTime: return dateTimeFrom(value);
    case QMetaType::QByteArray: {
        size_t length = 0;
        // libpq allocates the decoded bytes, so they are copied into the QByteArray before
        // PQfreemem() gives them back.
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(value), &length);
        const QByteArray out(reinterpret_cast<const char *>(bytes), qsizetype(length));
        PQfreemem(bytes);
        return out;
    }
    default: return QString::fromUtf8(value);
    }
}

bool PgResult::isNull(int i)
{
    const int r = row();
    // A cell outside the result counts as null, in line with the empty variant data() gives for
    // it.
    if (!m_res || i < 0 || i >= PQnfields(m_res) || r < 0 || r >= PQntuples(m_res))
        return true;
    return PQgetisnull(m_res, r, i) == 1;
}

QSqlRecord PgResult::record() const
{
    QSqlRecord out;
    if (!isActive() || !isSelect() || !m_res)
        return out;
    for (int i = 0; i < PQnfields(m_res); ++i) {
        const Oid type = PQftype(m_res, i);
        QSqlField f(QString::fromUtf8(PQfname(m_res, i)), metaTypeOf(type));
        // A computed column belongs to no table and answers InvalidOid.
        const Oid table = PQftable(m_res, i);
        // A forward-only query may still be reading from the connection: no look-up then.
        if (table != InvalidOid && !isForwardOnly() && drv())
            f.setTableName(drv()->tableName(table));
        int length = PQfsize(m_res, i);
        int precision = PQfmod(m_res, i);
        switch (type) {
        case TimestampOid:
        case TimestampTzOid: precision = 3; break;
        case NumericOid:
            if (precision != -1) {
                length = precision >> 16;
                precision = (precision - kVarHeader) & 0xffff;
            }
            break;
        // Bit strings store their length in the modifier without the 4 bytes of header: bit(8) has
        // 8.
        case BitOid:
        case VarbitOid:
            length = precision;
            precision = -1;
            break;
        default:
            if (length == -1 && precision >= kVarHeader) {
                length = precision - kVarHeader;
                precision = -1;
            }
        }
        f.setLength(length);
        f.setPrecision(precision);
        f.setSqlType(int(type));
        out.append(f);
    }
    return out;
}

QVariant PgResult::lastInsertId() const
{
    if (!isActive() || !drv() || !drv()->conn())
        return QVariant();
    // Anything but a single-row insert into a table with oids answers InvalidOid and goes on to
    // the sequence.
    const Oid oid = PQoidValue(m_res);
    if (oid != InvalidOid)
        return QVariant(qulonglong(oid));
    // The value the session's sequences gave last; asked so that a failure (no sequence used
    // yet) cannot end an open transaction.
    PgDriver *d = drv();
    // Outside a transaction a failure harms nothing, and in one that has already failed the server
    // would refuse the savepoint.
    const bool inside = PQtransactionStatus(d->conn()) == PQTRANS_INTRANS;
    if (inside)
        PQclear(d->run("SAVEPOINT kv_last_insert"));
    // This and the savepoint statements each take the wire, so a query still streaming on this
    // connection loses its remaining rows.
    PGresult *r = d->run("SELECT lastval()");
    QVariant out;
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1) {
        const qlonglong value = QByteArray(PQgetvalue(r, 0, 0)).toLongLong();
        out = value < 0 ? QVariant(value) : QVariant(qulonglong(value));
    }
    PQclear(r);
    if (inside) {
        // Going back to the savepoint lifts the failed state lastval() may have left; the release
        // then removes the savepoint, so repeated calls do not pile them up.
        PQclear(d->run("ROLLBACK TO SAVEPOINT kv_last_insert"));
        PQclear(d->run("RELEASE SAVEPOINT kv_last_insert"));
    }
    return out;
}

bool PgResult::nextResult()
{
    // A scrollable query has all its results here already; the connection is asked only for a
    // forward-only one.
    if (!m_more.isEmpty())
        return setCurrent(m_more.takeFirst(), QStringLiteral("Unable to get result"));
    PgDriver *d = drv();
    if (!d || !d->owns(m_id)) {
        setActive(false);
        return false;
    }
    // The rest of the current result's rows, then the next result from the connection.
    if (!m_ended) {
        // Reads past the remaining rows up to the result that closes them, because the next
        // statement's result follows only after that.
        while (PGresult *row = PQgetResult(d->conn())) {
            const ExecStatusType status = PQresultStatus(row);
            PQclear(row);
            if (status != PGRES_SINGLE_TUPLE)
                break;
        }
        m_ended = true;
    }
    PGresult *r = PQgetResult(d->conn());
    // The text has no further results, so the wire is free and the old result is dropped.
    if (!r) {
        d->release(m_id);
        m_id = 0;
        if (m_res)
            PQclear(m_res);
        m_res = nullptr;
        setActive(false);
        return false;
    }
    return setCurrent(r, QStringLiteral("Unable to get result"));
}

} // namespace postgres_driver_detail

namespace postgres_driver {

QString name()
{
    // copyIn() and CopyStream compare a connection's driver name with this before they treat its
    // driver as a PgDriver.
    return QStringLiteral("KVPSQL");
}

void registerDriver()
{
    // Repeated calls, also from several threads, register once. Qt takes ownership of the creator,
    // and a connection can be added under the name only after this has run.
    static std::once_flag once;
    std::call_once(
        once, [] { QSqlDatabase::registerSqlDriver(name(), new QSqlDriverCreator<postgres_driver_detail::PgDriver>); });
}

namespace {

bool copyEscaped(char c)
{
    // COPY's text format gives these a meaning of their own: tab ends a column, the line
    // characters end a row and the backslash starts an escape.
    return c == '\\' || c == '\t' || c == '\n' || c == '\r';
}

// Text appended in COPY's escapes: the runs between escaped characters in one piece each.
void appendCopyText(QByteArray &data, const char *p, const char *end)
{
    while (p < end) {
        const char *run = p;
        while (p < end && !copyEscaped(*p))
            ++p;
        data.append(run, p - run);
        if (p == end)
            break;
        // A tab inside a value becomes a backslash and the letter t, so a tab in the data is
        // always a column border.
        const char escape[2] = {'\\', *p == '\\' ? '\\' : *p == '\t' ? 't' : *p == '\n' ? 'n' : 'r'};
        data.append(escape, 2);
        ++p;
    }
}

// A text as UTF-8, encoded straight into data and escaped there only when it needs it. Where
// the encoder wrote a U+FFFD (EF BF BD: a broken surrogate pair) the text goes through toUtf8,
// as a bound value does, which writes such a pair otherwise.
void appendCopyString(QByteArray &data, const QString &text)
{
    const qsizetype used = data.size();
    // One UTF-16 unit needs at most 3 bytes in UTF-8, and a surrogate pair takes 4 for its two
    // units, so the encoder cannot run past this space.
    data.resize(used + 3 * text.size());
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    // Taken after the resize, which may have moved the buffer.
    char *const begin = data.data() + used;
    char *const end = utf8.appendToBuffer(begin, text);
    const size_t size = size_t(end - begin);
    // EF also begins other characters, such as the full-width forms. Those merely take the slower
    // path below, with the same outcome.
    if (!std::memchr(begin, 0xEF, size) && std::none_of(begin, end, copyEscaped)) {
        data.truncate(end - data.constData());
        return;
    }
    // Takes back what was encoded, so the text is not in the buffer twice.
    data.truncate(used);
    const QByteArray plain = text.toUtf8();
    appendCopyText(data, plain.constData(), plain.constData() + plain.size());
}

// Digits of value, right-aligned in width places and padded with '0'.
void appendDigits(QByteArray &data, int value, int width)
{
    // Width may be at most 4 and value must not be negative: the value 7 in width 2 gives "07".
    char digits[4];
    for (int i = width - 1; i >= 0; --i, value /= 10)
        digits[i] = char('0' + value % 10);
    data.append(digits, width);
}

} // namespace

// Adds one line of COPY text: columns separated by tabs, closed by a line feed. The values have to
// come in the column order of the COPY statement, as nothing here names them.
void appendCopyRow(QByteArray &data, const QVariantList &row)
{
    for (qsizetype i = 0; i < row.size(); ++i) {
        if (i > 0)
            data += '\t';
        const QVariant &v = row.at(i);
        if (postgres_driver_detail::isNullValue(v)) {
            // Written unescaped, which is what makes it NULL. A string holding the same two
            // characters has its backslash doubled and stays a string.
            data += "\\N";
            continue;
        }
        // The common kinds written straight in, as the parameter's text would hold them.
        switch (v.typeId()) {
        case QMetaType::QString: appendCopyString(data, *static_cast<const QString *>(v.constData())); continue;
        case QMetaType::Int: data += QByteArray::number(v.toInt()); continue;
        case QMetaType::LongLong: data += QByteArray::number(v.toLongLong()); continue;
        case QMetaType::QDate:
            // Years outside four digits would not fit appendDigits() and take the general path
            // through toParam().
            if (const QDate d = v.toDate(); d.year() >= 1 && d.year() <= 9999) {
                appendDigits(data, d.year(), 4);
                data += '-';
                appendDigits(data, d.month(), 2);
                data += '-';
                appendDigits(data, d.day(), 2);
                continue;
            }
            break;
        default: break;
        }
        const QByteArray text = postgres_driver_detail::toParam(v).text;
        // The escaping matters here too: a byte array's leading \x has to arrive as \\x to be read
        // as hex.
        appendCopyText(data, text.constData(), text.constData() + text.size());
    }
    data += '\n';
}

// Sends rows already in COPY text in one go and waits for the outcome. The statement has to be a
// COPY from standard input; if the server does not answer that it is ready for data, nothing is
// sent and its error is returned.
bool copyIn(const QSqlDatabase &db, const QString &copySql, const QByteArray &data, QSqlError *error)
{
    using postgres_driver_detail::PgDriver;
    // The name is compared first and the type checked after, so a connection of another driver
    // ends in an error and not in a wrong cast.
    auto *driver = db.driverName() == name() ? dynamic_cast<PgDriver *>(db.driver()) : nullptr;
    PGconn *conn = driver && db.isOpen() ? driver->conn() : nullptr;
    if (!conn) {
        if (error)
            *error = QSqlError(QStringLiteral("Unable to copy"), QStringLiteral("not a PostgreSQL connection"),
                               QSqlError::ConnectionError);
        return false;
    }
    const quint64 wire = driver->takeWire();
    QSqlError failure;
    PGresult *r = PQexec(conn, copySql.toUtf8().constData());
    bool ok = PQresultStatus(r) == PGRES_COPY_IN;
    if (!ok)
        failure = driver->makeError(QStringLiteral("Unable to copy"), QSqlError::StatementError, r);
    PQclear(r);
    if (ok) {
        constexpr qsizetype block = 1 << 16;
        bool sent = true;
        // Blocks may cut a row in two, as the server reads the data as one stream. With 150000
        // bytes the sends are 65536, 65536 and 18928.
        for (qsizetype at = 0; sent && at < data.size(); at += block)
            sent = PQputCopyData(conn, data.constData() + at, int(std::min(block, data.size() - at))) == 1;
        // A reason instead of null makes the server fail the copy, so a partly sent text is not
        // stored.
        PQputCopyEnd(conn, sent ? nullptr : "the data could not be sent");
        while ((r = PQgetResult(conn)) != nullptr) {
            // The first failure is the one reported, but reading goes on to the null result so
            // that the connection is usable again.
            if (PQresultStatus(r) != PGRES_COMMAND_OK && ok) {
                ok = false;
                failure = driver->makeError(QStringLiteral("Unable to copy"), QSqlError::StatementError, r);
            }
            PQclear(r);
        }
    }
    driver->release(wire);
    if (!ok && error)
        *error = failure;
    return ok;
}

CopyStream::CopyStream(QSqlDatabase db, QString copySql)
    : m_db(std::move(db)),
      m_sql(copySql.toUtf8()),
      m_state(std::make_unique<postgres_driver_detail::OpenCopy>())
{
    // add() sends once the buffer reaches kBlock, so it overshoots by at most one row; room for
    // two blocks avoids growing unless a row is very long. The COPY itself starts with the first
    // block, so an error in the statement shows only then.
    m_data.reserve(2 * kBlock);
}

CopyStream::~CopyStream()
{
    // A stream destroyed before finish() stores nothing from its open copy. This also makes the
    // driver let go of m_state before it is freed.
    abandon();
}

void CopyStream::add(const QVariantList &row)
{
    // After a failure further rows are dropped quietly; the caller learns the reason from
    // finish(), or can stop early by asking failed().
    if (m_state->failed)
        return;
    appendCopyRow(m_data, row);
    if (m_data.size() >= kBlock)
        send();
}

bool CopyStream::failed() const
{
    return m_state->failed;
}

void CopyStream::send()
{
    using postgres_driver_detail::PgDriver;
    auto *driver = m_db.driverName() == name() ? dynamic_cast<PgDriver *>(m_db.driver()) : nullptr;
    PGconn *conn = driver && m_db.isOpen() ? driver->conn() : nullptr;
    if (!conn) {
        m_state->failed = true;
        m_state->error = QSqlError(QStringLiteral("Unable to copy"), QStringLiteral("not a PostgreSQL connection"),
                                   QSqlError::ConnectionError);
    } else if (driver->heldCopy() != m_state.get()) {
        // Opened at the first block, and again after a statement in between ended it.
        driver->takeWire();
        PGresult *r = PQexec(conn, m_sql.constData());
        if (PQresultStatus(r) == PGRES_COPY_IN) {
            driver->holdCopy(m_state.get());
        } else {
            m_state->failed = true;
            m_state->error = driver->makeError(QStringLiteral("Unable to copy"), QSqlError::StatementError, r);
        }
        PQclear(r);
    }
    if (!m_state->failed && PQputCopyData(conn, m_data.constData(), int(m_data.size())) != 1) {
        // The server stopped the copy (a refused row) or the connection broke: its reason.
        const QSqlError sending =
            driver->makeError(QStringLiteral("Unable to copy"), QSqlError::StatementError, nullptr);
        // The connection's message was saved above because ending the copy may replace it.
        // endCopy() writes the server's own reason into m_state when there is one, and that is
        // preferred.
        driver->endCopy();
        if (!m_state->failed) {
            m_state->failed = true;
            m_state->error = sending;
        }
    }
    // Emptied after a failure as well, so rows do not pile up. Unlike clear(), resize(0) keeps the
    // reserved memory for the next block.
    m_data.resize(0);
}

// Sends the last partial block, ends the copy and reports the outcome. A stream that never got a
// row opens no copy and succeeds. The state is reset at the end, so the stream can take rows for a
// new copy.
bool CopyStream::finish(QSqlError *error)
{
    if (!m_data.isEmpty() && !m_state->failed)
        send();
    m_data.resize(0);
    using postgres_driver_detail::PgDriver;
    // If another statement has already ended the copy, the driver no longer holds this state and
    // the outcome is in m_state already.
    if (auto *driver = m_db.isOpen() && m_db.driverName() == name() ? dynamic_cast<PgDriver *>(m_db.driver()) : nullptr;
        driver && driver->heldCopy() == m_state.get())
        driver->endCopy();
    const bool ok = !m_state->failed;
    if (!ok && error)
        *error = m_state->error;
    *m_state = {};
    return ok;
}

void CopyStream::abandon()
{
    m_data.clear();
    using postgres_driver_detail::PgDriver;
    // The comparison keeps this from ending a copy that belongs to another stream on the same
    // connection. After finish() nothing is held, so the call from the destructor does nothing on
    // the server.
    if (auto *driver = m_db.isOpen() && m_db.driverName() == name() ? dynamic_cast<PgDriver *>(m_db.driver()) : nullptr;
        driver && driver->heldCopy() == m_state.get())
        driver->endCopy("the copy was abandoned");
    *m_state = {};
}

} // namespace postgres_driver
