// PostgresDialect: what goes through libpq (the handles behind the driver) or the
// catalogue rather than plain SQL text: connection settings, the catalogue and its cache,
// where result columns come from, and stopping a statement whose rows are not wanted.

#include "platform/data/CatalogueCache.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DialectSupport.h"
#include "platform/data/PostgresDialect.h"
#include "platform/data/PostgresDriver.h"

#include <QElapsedTimer>
#include <QSet>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <atomic>
#include <libpq-events.h>
#include <libpq-fe.h>
#include <poll.h>

namespace {

// How long ending a statement reads on through the rows still coming before it cancels it:
// half as long as the last cancel took (a cancel is a new connection to the server,
// milliseconds to a hundred of them on a busy machine), so the rest of a statement that has
// sent, or is about to send, its last rows is read instead, and a statement that goes on
// sending costs at most half a cancel more. Kept between 1 and 50 ms; 5 ms before the first
// cancel.
std::atomic<qint64> pgReadToEndNs{5'000'000};

PGconn *handle(const QSqlDatabase &db)
{
    // PGconn is a typedef of struct pg_conn; the variant may carry either name.
    return static_cast<PGconn *>(dialect_detail::handleOf(dialect_detail::driverHandle(db), "PGconn*", "pg_conn*"));
}

const PGresult *result(const QSqlQuery &query)
{
    return static_cast<const PGresult *>(
        dialect_detail::handleOf(dialect_detail::resultHandle(query), "PGresult*", "pg_result*"));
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

// A statement without result on the connection; false when it failed.
bool command(PGconn *conn, const char *sql)
{
    PGresult *r = PQexec(conn, sql);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    return ok;
}

// The columns of the tables the condition picks (on c, the pg_class row, and a, the
// pg_attribute row), one row per column in table and column order. A fresh server
// process reads every catalogue a statement names before it can plan it, which is most of
// the cost of the first look-up: result columns need no keys, so that statement names only
// pg_attribute and pg_class (pg_attrdef only for a column with a default and no identity).
QString catalogueSql(const QString &condition, bool withKeys)
{
    return QStringLiteral(
               "SELECT a.attrelid, a.attnum, c.relname, a.attname, format_type(a.atttypid, a.atttypmod), "
               "a.attnotnull, a.attidentity <> '' OR (a.atthasdef AND (SELECT pg_get_expr(d.adbin, d.adrelid) "
               "FROM pg_attrdef d WHERE d.adrelid = a.attrelid AND d.adnum = a.attnum) LIKE 'nextval(%'), %1, "
               "c.relpersistence = 't' "
               "FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid %2"
               "WHERE a.attnum > 0 AND NOT a.attisdropped AND %3 ORDER BY a.attrelid, a.attnum")
        .arg(withKeys ? QStringLiteral("COALESCE(a.attnum = ANY(i.indkey), false)") : QStringLiteral("false"),
             withKeys ? QStringLiteral("LEFT JOIN pg_index i ON i.indrelid = c.oid AND i.indisprimary ") : QString(),
             condition);
}

// Runs a catalogue statement and keeps what it tells; the columns in order in *columns.
// Without a value to bind it goes as a plain statement: one round trip.
bool readCatalogue(QSqlDatabase &db, const QString &sql, const QVariant &bind, QList<CatalogColumn> *columns,
                   QSqlError *error)
{
    catalogue_cache::countRead(db);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok;
    if (bind.isValid()) {
        ok = q.prepare(sql);
        q.addBindValue(bind);
        ok = ok && q.exec();
    } else {
        ok = q.exec(sql);
    }
    if (!ok) {
        if (error)
            *error = q.lastError();
        return false;
    }
    while (q.next()) {
        CatalogColumn c;
        c.name = q.value(3).toString();
        c.typeName = q.value(4).toString();
        c.kind = dialect_detail::kindFromTypeName(c.typeName, &c.size);
        c.required = q.value(5).toBool();
        c.autoIncrement = q.value(6).toBool();
        c.key = q.value(7).toBool();
        catalogue_cache::putColumn(db, q.value(0).toLongLong(), q.value(2).toString(), q.value(8).toBool(),
                                   q.value(1).toInt(), c);
        if (columns)
            *columns << c;
    }
    return true;
}

} // namespace

QString PostgresDialect::driverName() const
{
    postgres_driver::registerDriver();
    return postgres_driver::name();
}

QString PostgresDialect::engineName() const
{
    return QStringLiteral("postgres");
}

void PostgresDialect::configureConnection(QSqlDatabase &db, const ConnectionString &cs, int timeoutSeconds) const
{
    db.setHostName(cs.host());
    db.setPort(cs.port());
    db.setDatabaseName(cs.initialCatalog);
    db.setUserName(cs.userId);
    db.setPassword(cs.password);
    // The session starts with standard strings, whatever the server, database or role says:
    // a backslash in the quoted text of the program's statements is a plain character.
    db.setConnectOptions(
        QStringLiteral("connect_timeout=%1;options='-c standard_conforming_strings=on'").arg(timeoutSeconds));
}

void *PostgresDialect::nativeHandle(const QSqlDatabase &db) const
{
    return handle(db);
}

namespace {

// Marks of the connections' traffic: every result a connection receives takes the next number
// of the process, so a mark is never met again nor on another connection.
std::atomic<quint64> pgLastMark{0};

struct PgStatementMark {
    quint64 mark = 0;
};

int pgMarkEvents(PGEventId event, void *info, void *)
{
    switch (event) {
    case PGEVT_REGISTER: {
        PGconn *conn = static_cast<PGEventRegister *>(info)->conn;
        auto *m = new PgStatementMark;
        m->mark = ++pgLastMark;
        if (!PQsetInstanceData(conn, pgMarkEvents, m)) {
            delete m;
            return 0;
        }
        break;
    }
    case PGEVT_RESULTCREATE:
    case PGEVT_CONNRESET: {
        PGconn *conn = event == PGEVT_RESULTCREATE ? static_cast<PGEventResultCreate *>(info)->conn
                                                   : static_cast<PGEventConnReset *>(info)->conn;
        if (auto *m = static_cast<PgStatementMark *>(PQinstanceData(conn, pgMarkEvents)))
            m->mark = ++pgLastMark;
        break;
    }
    case PGEVT_CONNDESTROY: {
        PGconn *conn = static_cast<PGEventConnDestroy *>(info)->conn;
        delete static_cast<PgStatementMark *>(PQinstanceData(conn, pgMarkEvents));
        PQsetInstanceData(conn, pgMarkEvents, nullptr);
        break;
    }
    default: break;
    }
    return 1;
}

} // namespace

quint64 PostgresDialect::statementMark(const QSqlDatabase &db)
{
    PGconn *conn = handle(db);
    if (!conn)
        return 0;
    auto *m = static_cast<PgStatementMark *>(PQinstanceData(conn, pgMarkEvents));
    if (!m) {
        // Registered on first use: from here on every result is seen.
        if (!PQregisterEventProc(conn, pgMarkEvents, "kalvora statement mark", nullptr))
            return 0;
        m = static_cast<PgStatementMark *>(PQinstanceData(conn, pgMarkEvents));
    }
    return m ? m->mark : 0;
}

bool PostgresDialect::tableColumns(QSqlDatabase &db, const QString &table, QList<CatalogColumn> *columns,
                                   QSqlError *error) const
{
    // Always asked: a window that lists a table's columns must see the schema as it is.
    columns->clear();
    const QString sql = catalogueSql(
        QStringLiteral("c.relkind IN ('r', 'v', 'm', 'p', 'f') "
                       "AND c.relnamespace = (SELECT n.oid FROM pg_namespace n WHERE n.nspname = current_schema()) "
                       "AND lower(c.relname) = lower(?)"),
        true);
    return readCatalogue(db, sql, table, columns, error);
}

bool PostgresDialect::learnResultTables(QSqlDatabase &db, const QString &sql, int paramCount, QSqlError *error) const
{
    QList<qint64> tables;
    const bool known = catalogue_cache::statementTables(db, sql, &tables);
    if (!known) {
        // The statement is described, not run, while the connection is free. In a
        // transaction the description runs inside a savepoint, so that a failure leaves the
        // transaction as it was. Where it cannot be described, the tables are learnt after
        // it ran (unknownResultTables).
        PGconn *conn = handle(db);
        const PGTransactionStatusType status = conn ? PQtransactionStatus(conn) : PQTRANS_UNKNOWN;
        if (status != PQTRANS_IDLE && status != PQTRANS_INTRANS)
            return true;
        const bool guarded = status == PQTRANS_INTRANS;
        if (guarded && !command(conn, "SAVEPOINT kv_describe"))
            return true;
        // Numbered as the driver numbers them, so the statement described is the one run.
        const QByteArray text = postgres_driver::numberedParams(sql);
        PGresult *r = PQprepare(conn, "", text.constData(), paramCount, nullptr);
        bool described = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (described) {
            r = PQdescribePrepared(conn, "");
            described = PQresultStatus(r) == PGRES_COMMAND_OK;
            for (int i = 0; described && i < PQnfields(r); ++i) {
                const Oid t = PQftable(r, i);
                if (t != InvalidOid && !tables.contains(qint64(t)))
                    tables << qint64(t);
            }
            PQclear(r);
        }
        if (guarded) {
            if (!described)
                command(conn, "ROLLBACK TO SAVEPOINT kv_describe");
            command(conn, "RELEASE SAVEPOINT kv_describe");
        }
        if (!described)
            return true;
    }
    QList<qint64> missing;
    for (qint64 t : std::as_const(tables))
        if (!catalogue_cache::hasTable(db, t))
            missing << t;
    if (!missing.isEmpty() && !learnTables(db, missing, error))
        return false;
    // Remembered once its tables are known, so it is shared when they all are.
    if (!known)
        catalogue_cache::rememberStatement(db, sql, tables);
    return true;
}

QList<qint64> PostgresDialect::unknownResultTables(const QSqlDatabase &db, const QSqlQuery &query) const
{
    QList<qint64> out;
    const PGresult *pg = result(query);
    if (!pg)
        return out;
    for (int i = 0; i < PQnfields(pg); ++i) {
        const Oid t = PQftable(pg, i);
        if (t == InvalidOid || out.contains(qint64(t)))
            continue;
        // A table not seen yet, or a column added since it was read.
        if (!catalogue_cache::hasColumn(db, qint64(t), PQftablecol(pg, i)))
            out << qint64(t);
    }
    return out;
}

bool PostgresDialect::learnTables(QSqlDatabase &db, const QList<qint64> &tables, QSqlError *error) const
{
    if (tables.isEmpty())
        return true;
    QStringList oids;
    for (qint64 t : tables)
        oids << QString::number(t);
    catalogue_cache::dropTables(db, tables);
    const QString sql = catalogueSql(QStringLiteral("a.attrelid IN (%1)").arg(oids.join(QLatin1Char(','))), false);
    if (!readCatalogue(db, sql, QVariant(), nullptr, error))
        return false;
    // A table the catalogue does not know (dropped meanwhile) is known to have no columns.
    for (qint64 t : tables)
        catalogue_cache::noteEmpty(db, t);
    return true;
}

std::vector<ResultColumn> PostgresDialect::resultColumns(const QSqlDatabase &db, const QSqlQuery &query) const
{
    const QSqlRecord rec = query.record();
    std::vector<ResultColumn> cols(rec.count());
    const PGresult *pg = result(query);
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        ResultColumn &c = cols[i];
        c.name = f.name();
        c.sqlType = f.metaType().id();
        c.kind = kindFromMetaType(c.sqlType);
        if (c.kind == FieldKind::String) {
            c.size = f.length() > 0 ? int(f.length()) : 0;
            if (c.size == 0)
                c.kind = FieldKind::Memo;
        }
        if ((c.kind == FieldKind::Float || c.sqlType == QMetaType::QString) && f.precision() == 4 && f.length() == 19)
            c.kind = FieldKind::Currency;
        if (!pg)
            continue;
        const Oid table = PQftable(pg, i);
        CatalogColumn column;
        if (table == InvalidOid || !catalogue_cache::column(db, qint64(table), PQftablecol(pg, i), &c.table, &column))
            continue;
        c.column = column.name;
        c.autoIncrement = column.autoIncrement;
        // A domain over a 0/1 number names what it holds.
        if (column.typeName.contains(QLatin1String("bool"), Qt::CaseInsensitive))
            c.kind = FieldKind::Boolean;
    }
    return cols;
}

Dialect::TypedQuery PostgresDialect::typedQuery(QSqlDatabase &db, const QString &sql, QString *engineText) const
{
    if (engineText)
        engineText->clear();
    PGconn *conn = handle(db);
    if (!conn)
        return TypedQuery::Refused;
    // The unnamed statement of the extended protocol: the server parses the text as one
    // statement and refuses a second one, whatever quoting it hides behind.
    const QByteArray text = sql.toUtf8();
    // Inside a transaction a refused text must not end it: a savepoint takes the failure.
    const bool inside = PQtransactionStatus(conn) == PQTRANS_INTRANS;
    if (inside)
        command(conn, "SAVEPOINT kalvora_typed_query");
    const auto leave = [&] {
        if (inside) {
            command(conn, "ROLLBACK TO SAVEPOINT kalvora_typed_query");
            command(conn, "RELEASE SAVEPOINT kalvora_typed_query");
        }
    };
    PGresult *r = PQprepare(conn, "", text.constData(), 0, nullptr);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
        leave();
        if (engineText)
            *engineText = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        // A second statement is a syntax error without a place in the text; a fault of the
        // statement itself has one.
        const char *state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        const bool several = state && qstrcmp(state, "42601") == 0
                             && !PQresultErrorField(r, PG_DIAG_STATEMENT_POSITION);
        PQclear(r);
        return several ? TypedQuery::Several : TypedQuery::Refused;
    }
    PQclear(r);
    r = PQdescribePrepared(conn, "");
    const int fields = PQresultStatus(r) == PGRES_COMMAND_OK ? PQnfields(r) : 0;
    PQclear(r);
    leave();
    return fields > 0 ? TypedQuery::OneQuery : TypedQuery::NotAQuery;
}

void PostgresDialect::endResult(const QSqlDatabase &db)
{
    PGconn *conn = handle(db);
    if (!conn)
        return;
    // As the driver does before its next statement: the rest is read and dropped.
    while (PQtransactionStatus(conn) == PQTRANS_ACTIVE) {
        PGresult *r = PQgetResult(conn);
        if (!r)
            break;
        const ExecStatusType status = PQresultStatus(r);
        PQclear(r);
        if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH)
            break;
    }
}

void PostgresDialect::endUnfinished(QSqlDatabase &db, std::unique_ptr<QSqlQuery> &query) const
{
    PGconn *conn = handle(db);
    // The rows already sent are read through, and those still coming for half as long as a
    // cancel takes: a statement whose end comes meanwhile needs no cancel. They are dropped
    // as libpq parses them, no value built; the socket is read only when what was received
    // is used up (reading it per row would move the rest of libpq's buffer each time).
    QElapsedTimer clock;
    clock.start();
    if (conn && query) {
        const qint64 budget = pgReadToEndNs.load();
        // The first row goes through the driver: it tells whether the statement still owns
        // the connection (after another statement ran, the wire carries that one's rows).
        bool owned = false;
        for (int dropped = 0;;) {
            if (!PQisBusy(conn)) {
                if (!owned) {
                    if (!query->next()) {
                        query.reset();
                        return;
                    }
                    owned = true;
                    continue;
                }
                PGresult *r = PQgetResult(conn);
                if (!r) {
                    query.reset();
                    return;
                }
                PQclear(r);
                if (++dropped % 64 == 0 && clock.nsecsElapsed() >= budget)
                    break;
                continue;
            }
            const qint64 left = budget - clock.nsecsElapsed();
            if (left <= 0)
                break;
            pollfd socket{PQsocket(conn), POLLIN, 0};
            if (::poll(&socket, 1, int((left + 999'999) / 1'000'000)) <= 0 || !PQconsumeInput(conn))
                break;
        }
    }
    clock.start();
    // Stop the server from sending the rest, which the driver would otherwise read and
    // throw away before the next statement.
    if (conn) {
        if (PGcancel *cancel = PQgetCancel(conn)) {
            char buf[256];
            PQcancel(cancel, buf, int(sizeof buf));
            PQfreeCancel(cancel);
        }
    }
    query.reset();
    // Takes up the end of the cancelled statement; a cancel that arrives late hits this
    // statement, not someone else's.
    QSqlQuery probe(db);
    probe.exec(QStringLiteral("SELECT 1"));
    if (conn)
        pgReadToEndNs = std::clamp(clock.nsecsElapsed() / 2, qint64(1'000'000), qint64(50'000'000));
}
