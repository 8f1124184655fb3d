/*
 * Supplies the PostgreSQL half of a database layer that speaks to several engines: methods that
 * return SQL fragments for callers to splice into statements, and methods that run statements on a
 * given connection. prepareConnection comes first on a connection, because the fragments of
 * addDays, addMonths, likeCI and collateHu call functions and a collation that it installs. The
 * dialect keeps no state of its own. What it sets lives in the server session (time zone, lock
 * timeout, session values, advisory locks) or in the catalogue cache. Money crosses as decimal
 * text in both directions, and server errors are sorted by their SQLSTATE into the program's own
 * codes.
 */
#include "platform/data/PostgresDialect.h"

#include "platform/data/DialectSupport.h"
#include "platform/data/CatalogueCache.h"
#include "platform/data/Dataset.h"
#include "platform/data/IntegerValue.h"
#include "platform/data/SqlRows.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QTimeZone>
#include <libpq-fe.h>

namespace {

// Raised whenever the functions below change, so older databases get them replaced.
const QString kServerObjectsMark = QStringLiteral("kalvora server objects 5");
// Advisory lock key of the installation ("KALVORAF").
constexpr qint64 kInstallLockKey = 0x4b414c564f524146LL;

// Reads an optional sign, digits and at most one dot into a Currency without going through a
// double, rounding to four decimals. "12.34565" gives whole 12 and the digits 3456; the fifth
// digit 5 lifts them to 3457, so the value is 12.3457.
std::optional<Currency> parsePlainDecimal(const QString &input)
{
    QString t = input.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? t : t.left(dot);
    const QString frac = dot < 0 ? QString() : t.mid(dot + 1);
    // "5." and ".5" pass, while a lone sign or dot has no digits and is refused. Leading zeros
    // count towards the 15 digits.
    if ((whole.isEmpty() && frac.isEmpty()) || whole.size() > 15)
        return std::nullopt;
    // A second dot, a second sign, an exponent or "NaN" ends up in one of the two parts and fails
    // here.
    for (QChar c : whole + frac)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    qint64 raw = (whole.isEmpty() ? 0 : whole.toLongLong()) * Currency::Scale;
    // Padding on the right gives the digits their decimal weight: "5" becomes "5000", not 5.
    const QString four = frac.left(4).leftJustified(4, QLatin1Char('0'));
    raw += four.toLongLong();
    // The fifth digit alone decides the rounding. The carry runs into the whole part by itself,
    // since raw is one integer: 0.99995 becomes 9999 + 1, which is 1.0000.
    if (frac.size() > 4 && frac.at(4) >= QLatin1Char('5'))
        ++raw; // half away from zero: the sign is applied afterwards
    return Currency::fromRaw(negative ? -raw : raw);
}

} // namespace

// The order matters: kv_fold_ai calls kv_fold, so kv_fold must exist first, and the mark is put on
// kv_fold last, after the other statements have succeeded. prepareConnection compares that mark to
// decide whether to run the list. A changed body therefore reaches existing databases only
// together with a new mark.
QStringList PostgresDialect::serverObjectsDdl() const
{
    // STRICT makes a null argument give null without running the body. The three texts go in with
    // one arg() call, so a percent sign inside a body is not taken for a marker.
    const QString fn = QStringLiteral(
        "CREATE OR REPLACE FUNCTION %1 RETURNS %2 LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE "
        "AS $kv$ %3 $kv$");
    // In addMunkanap a weekend start is first moved to the Friday before when counting forward, or
    // to the Monday after when counting back; full weeks then add 7 days and crossing a weekend
    // adds 2. Friday plus 1 is 0 + 0 + 1 + 2 = 3 days, so Monday; Saturday plus 1 is -1 + 0 + 1 +
    // 2 = 2 days, also Monday. With n = 0 the date is returned as it is, even on a weekend.
    return {
        QStringLiteral("CREATE COLLATION IF NOT EXISTS hu (provider = icu, locale = 'hu-HU')"),
        fn.arg(QStringLiteral("kv_fold(t text)"), QStringLiteral("text"),
               QStringLiteral("SELECT translate($1, %1, %2)")
                   .arg(quote(dialect_detail::foldFrom()), quote(dialect_detail::foldTo()))),
        // kv_fold and then the accents off: the accent-insensitive filters.
        fn.arg(QStringLiteral("kv_fold_ai(t text)"), QStringLiteral("text"),
               QStringLiteral("SELECT translate(kv_fold($1), %1, %2)")
                   .arg(quote(dialect_detail::accentFrom()), quote(dialect_detail::accentTo()))),
        fn.arg(QStringLiteral("kv_addmonths(d timestamp, n bigint)"), QStringLiteral("timestamp"),
               QStringLiteral("SELECT $1 + $2 * interval '1 month'")),
        fn.arg(QStringLiteral("kv_adddays(d timestamp, n bigint)"), QStringLiteral("timestamp"),
               QStringLiteral("SELECT $1 + $2 * interval '1 day'")),
        // addMunkanap as the SQLite one: n working days (Monday to Friday) on.
        fn.arg(QStringLiteral("addMunkanap(d timestamp, n bigint)"), QStringLiteral("timestamp"),
               QStringLiteral(
                   "SELECT CASE WHEN $2 = 0 THEN $1 ELSE $1 + (CASE WHEN $2 > 0 THEN "
                   "(CASE WHEN x.dw > 5 THEN 5 - x.dw ELSE 0 END) + 7 * (abs($2) / 5) + abs($2) % 5 "
                   "+ (CASE WHEN least(x.dw, 5) + abs($2) % 5 > 5 THEN 2 ELSE 0 END) "
                   "ELSE (CASE WHEN x.dw > 5 THEN 8 - x.dw ELSE 0 END) - 7 * (abs($2) / 5) - abs($2) % 5 "
                   "- (CASE WHEN (CASE WHEN x.dw > 5 THEN 1 ELSE x.dw END) - abs($2) % 5 < 1 THEN 2 ELSE 0 END) "
                   "END) * interval '1 day' END "
                   "FROM (SELECT CAST(extract(isodow FROM $1) AS integer) AS dw) x")),
        // Session values: the program type is the connection's setting kalvora.app_type.
        QStringLiteral("CREATE OR REPLACE FUNCTION GetCurrentAppType() RETURNS integer LANGUAGE sql STABLE "
                       "AS $kv$ SELECT CAST(NULLIF(current_setting('kalvora.app_type', true), '') AS integer) $kv$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION GetCurrentUserID() RETURNS integer LANGUAGE sql STABLE "
                       "AS $kv$ SELECT CAST(NULLIF(current_setting('kalvora.user_id', true), '') AS integer) $kv$"),
        // Change logging: on unless the connection's setting kalvora.logging is '0'.
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION kv_logging() RETURNS integer LANGUAGE sql STABLE "
            "AS $kv$ SELECT CASE WHEN current_setting('kalvora.logging', true) = '0' THEN 0 ELSE 1 END $kv$"),
        // plpgsql: the body names DBParams, which the schema creates after these functions.
        QStringLiteral("CREATE OR REPLACE FUNCTION getIntDBParam(p_name text) RETURNS integer LANGUAGE plpgsql STABLE "
                       "AS $kv$ BEGIN RETURN (SELECT ParamInt FROM DBParams WHERE ParamName = p_name); END $kv$"),
        QStringLiteral("COMMENT ON FUNCTION kv_fold(text) IS %1").arg(quote(kServerObjectsMark)),
    };
}

// Call it outside a transaction: when the server objects are missing or outdated it runs its own
// BEGIN and COMMIT, and that COMMIT would end the caller's transaction too.
bool PostgresDialect::prepareConnection(QSqlDatabase &db, QString *error) const
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (!nativeHandle(db))
        return fail(QStringLiteral("Az adatbázis-kapcsolat nem PostgreSQL kapcsolat."));
    // What an earlier connection of another name left for this one is dropped; what is
    // known of the database it reaches is kept (below).
    catalogue_cache::forgetConnection(db);
    QSqlQuery q(db);
    // Timestamps are wall-clock values of the workstation, as on SQLite.
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    // now() and today() are computed by the server in this session zone. With no zone id from the
    // system the session keeps the zone it has.
    if (!zone.isEmpty())
        q.exec(QStringLiteral("SET TIME ZONE %1").arg(quote(QString::fromUtf8(zone))));

    // The same statement tells which database the connection reached: the server, its
    // start and the database's own number, so what other connections of the program learnt
    // of its tables is shared, and a database made anew under the same name is not taken
    // for the old one. It also reads whether quoted text is standard (below).
    bool standardStrings = false;
    // Besides answering whether the objects are current, this registers the database with the
    // cache and sets standardStrings. to_regprocedure gives null instead of an error when kv_fold
    // is missing, so a new database simply fails the comparison with the mark.
    auto installed = [&q, &db, &standardStrings]() {
        if (!q.exec(QStringLiteral("SELECT obj_description(to_regprocedure('kv_fold(text)'), 'pg_proc'), "
                                   "(SELECT d.oid FROM pg_database d WHERE d.datname = current_database()), "
                                   "pg_postmaster_start_time()::text, current_database(), "
                                   "current_setting('standard_conforming_strings')"))
            || !q.next())
            return false;
        catalogue_cache::setDatabase(db, db.hostName() + QLatin1Char('|') + QString::number(db.port())
                                             + QLatin1Char('|') + q.value(3).toString() + QLatin1Char('|')
                                             + q.value(1).toString() + QLatin1Char('|') + q.value(2).toString());
        standardStrings = q.value(4).toString() == QLatin1String("on");
        return q.value(0).toString() == kServerObjectsMark;
    };
    // Must run before standardStrings is looked at. If the query itself fails, standardStrings
    // stays false and the check below reports the query's error; the fixed text is for a query
    // that worked but read "off".
    const bool ready = installed();
    // A backslash in quoted text of a statement is a plain character. The setting comes with
    // the connection's options (configureConnection); bound values travel apart from the text
    // and do not depend on it.
    if (!standardStrings)
        return fail(q.lastError().isValid()
                        ? q.lastError().text()
                        : QStringLiteral("A PostgreSQL-kapcsolat nem a szabványos szövegkezeléssel indult "
                                         "(standard_conforming_strings = off)."));
    // The usual case: no transaction is opened and no lock is taken.
    if (ready)
        return true;

    // The advisory lock taken next belongs to the transaction, so one has to be open for it to
    // last beyond its own statement.
    if (!q.exec(QStringLiteral("BEGIN")))
        return fail(q.lastError().text());
    QString failure;
    if (!lockExclusive(db, kInstallLockKey, &failure)) {
        q.exec(QStringLiteral("ROLLBACK"));
        return fail(failure);
    }
    // Asked again under the lock, because another workstation may have installed the objects while
    // this one waited.
    if (!installed()) {
        for (const QString &sql : serverObjectsDdl()) {
            if (!q.exec(sql)) {
                // The text is saved before the ROLLBACK, which runs on the same query and replaces
                // its last error.
                failure = q.lastError().text();
                // PostgreSQL rolls back CREATE and COMMENT as well, so a failure half way leaves
                // none of the new objects behind.
                q.exec(QStringLiteral("ROLLBACK"));
                return fail(failure);
            }
        }
    }
    // Reached also when the second check found everything in place; ending the transaction
    // releases the lock.
    if (!q.exec(QStringLiteral("COMMIT")))
        return fail(q.lastError().text());
    return true;
}

// The value is read back by GetCurrentAppType(). The false in set_config keeps it for the session
// rather than for the current transaction alone. Only a positive type is sent as a number.
bool PostgresDialect::setProgramType(QSqlDatabase &db, int programType, QString *error) const
{
    return dialect_detail::runBound(db, QStringLiteral("SELECT set_config('kalvora.app_type', ?, false)"),
                                    {programType > 0 ? QString::number(programType) : QString(QLatin1String(""))},
                                    error);
}

// Works like setProgramType, for GetCurrentUserID(), but a negative id is sent too; only 0 stands
// for no user.
bool PostgresDialect::setSessionUser(QSqlDatabase &db, int userId, QString *error) const
{
    return dialect_detail::runBound(db, QStringLiteral("SELECT set_config('kalvora.user_id', ?, false)"),
                                    {userId != 0 ? QString::number(userId) : QString(QLatin1String(""))}, error);
}

// A session that never called this logs its changes: kv_logging() then reads a null setting and
// falls to its ELSE branch, 1.
bool PostgresDialect::setChangeLogging(QSqlDatabase &db, bool on, QString *error) const
{
    return dialect_detail::runBound(db, QStringLiteral("SELECT set_config('kalvora.logging', ?, false)"),
                                    {on ? QStringLiteral("1") : QStringLiteral("0")}, error);
}

// Cuts the fraction off rather than rounding: 10:15:59.9 gives 10:15:59. LOCALTIMESTAMP is the
// start of the transaction, so repeated calls within one transaction give the same time.
QString PostgresDialect::now() const
{
    return QStringLiteral("date_trunc('second', LOCALTIMESTAMP)");
}

QString PostgresDialect::today() const
{
    return QStringLiteral("CURRENT_DATE");
}

// The result is a timestamp even when the expression is a date; dateTrim brings it back to a date.
QString PostgresDialect::addDays(const QString &dateExpr, const QString &daysExpr) const
{
    return QStringLiteral("kv_adddays(%1, %2)").arg(dateExpr, daysExpr);
}

// A day the target month does not have becomes its last day: 31 January plus one month is the end
// of February.
QString PostgresDialect::addMonths(const QString &dateExpr, const QString &monthsExpr) const
{
    return QStringLiteral("kv_addmonths(%1, %2)").arg(dateExpr, monthsExpr);
}

// NOT VALID skips the check of rows already in the table, so old orphans do not stop the
// statement; rows inserted or changed later are checked. Table Orders with column ClientID gets
// the constraint fk_orders_clientid.
QStringList PostgresDialect::addForeignKeyStatements(const QString &table, const QString &column,
                                                     const QString &parentTable, const QString &parentColumn) const
{
    return {
        QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 FOREIGN KEY (%3) REFERENCES %4 (%5) NOT VALID")
            .arg(table, QStringLiteral("fk_%1_%2").arg(table, column).toLower(), column, parentTable, parentColumn)};
}

QString PostgresDialect::createTempTable(const QString &name, const QString &columnsDdl) const
{
    return QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(name, columnsDdl);
}

// Takes the table name as its one bound value and gives a row only for a temporary table of this
// session. The name is lower-cased because createTempTable writes it unquoted, which the server
// stores in lower case.
QString PostgresDialect::tempTableExists() const
{
    return QStringLiteral("SELECT 1 FROM pg_class WHERE relnamespace = pg_my_temp_schema() AND relkind = 'r' "
                          "AND relname = lower(?)");
}

// TRUNCATE locks out other users of the table until the transaction ends, is refused while another
// table's foreign key refers to it, and does not restart identity counters.
void PostgresDialect::emptyTable(const QSqlDatabase &db, const QString &table) const
{
    // A plain statement: it takes no values.
    runUnprepared(db, QStringLiteral("TRUNCATE ") + table);
}

// Rows inserted with explicit keys do not move the identity sequence, so later automatic keys
// could collide with them. With a highest key of 41 the sequence is set to 41 and the next key is
// 42; an empty table gives no row and the sequence stays untouched. The column name is lower-cased
// because pg_get_serial_sequence takes it literally.
QString PostgresDialect::identityCatchUp(const QString &table, const QString &keyColumn) const
{
    return QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), m) FROM (SELECT MAX(%2) AS m FROM %1) t "
                          "WHERE m IS NOT NULL")
        .arg(table.toLower(), keyColumn.toLower());
}

// Both sides go through the same folding, and a null on either side gives null, hence no match.
// One arg() call fills both places, so a pattern literal such as '%1' is not mistaken for a
// marker.
QString PostgresDialect::likeCI(const QString &expr, const QString &patternExpr) const
{
    // Any value is compared as text, and a backslash is an ordinary letter, as on SQLite.
    return QStringLiteral("kv_fold(CAST(%1 AS text)) LIKE kv_fold(CAST(%2 AS text)) ESCAPE ''").arg(expr, patternExpr);
}

QString PostgresDialect::collateHu(const QString &expr) const
{
    return expr + QStringLiteral(" COLLATE hu");
}

// Gives true or false even with nulls, where <> would give null: null against 5 differs, null
// against null does not. The parentheses let it stand next to NOT or AND.
QString PostgresDialect::differs(const QString &a, const QString &b) const
{
    return QStringLiteral("(%1 IS DISTINCT FROM %2)").arg(a, b);
}

QString PostgresDialect::quoteIdentifier(const QString &name) const
{
    return Dialect::quoteIdentifier(name.toLower());
}

// An invalid date becomes NULL, so the literal suits an assignment; a comparison with = would then
// match nothing.
QString PostgresDialect::dateLiteral(const QDate &date) const
{
    if (!date.isValid())
        return QStringLiteral("NULL");
    return QStringLiteral("DATE ") + Dialect::dateLiteral(date);
}

QString PostgresDialect::currencyLiteral(Currency value) const
{
    return value.toPlainString(4, QLatin1Char('.'));
}

// Only the kinds named here have a PostgreSQL type of their own, and size matters just for the
// shared ones. A Boolean is a SMALLINT, so a condition has to compare it with a number; PostgreSQL
// does not take a bare integer as a truth value.
QString PostgresDialect::columnType(FieldKind kind, int size) const
{
    switch (kind) {
    case FieldKind::Boolean: return QStringLiteral("SMALLINT");
    case FieldKind::Float: return QStringLiteral("DOUBLE PRECISION");
    case FieldKind::Currency: return QStringLiteral("NUMERIC(19,4)");
    case FieldKind::DateTime: return QStringLiteral("TIMESTAMP(3)");
    case FieldKind::Time: return QStringLiteral("TIME(3)");
    case FieldKind::Blob: return QStringLiteral("BYTEA");
    default: return dialect_detail::sharedColumnType(kind, size);
    }
}

// BY DEFAULT lets an INSERT give its own key, as when rows are copied in; identityCatchUp is then
// needed afterwards.
QString PostgresDialect::autoIncrementKey() const
{
    return QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
}

// The leading space lets it be appended directly to a SELECT. The row locks last until the
// transaction ends.
QString PostgresDialect::forUpdate() const
{
    return QStringLiteral(" FOR UPDATE");
}

// Bound as text so that the amount does not pass through a double; currencyFromSql takes the text
// form back.
QVariant PostgresDialect::currencyToSql(Currency value) const
{
    return QVariant(value.toPlainString(4, QLatin1Char('.')));
}

// Accepts whatever form the driver delivers: integers and floating values are converted directly,
// anything else is parsed as decimal text. Null gives zero, and so does text that
// parsePlainDecimal refuses.
Currency PostgresDialect::currencyFromSql(const QVariant &value) const
{
    if (value.isNull())
        return {};
    if (isIntegerValue(value))
        return Currency::fromInt(value.toLongLong());
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return Currency::fromDouble(value.toDouble());
    default: return parsePlainDecimal(value.toString()).value_or(Currency());
    }
}

// Reads the state libpq keeps on the client, with no trip to the server. A failed transaction
// counts as open because it still needs its ROLLBACK, and so does a connection with a statement
// still in progress.
bool PostgresDialect::inTransaction(const QSqlDatabase &db) const
{
    PGconn *conn = static_cast<PGconn *>(nativeHandle(db));
    if (!conn)
        return false;
    const PGTransactionStatusType s = PQtransactionStatus(conn);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

// Waits until the lock is free and holds it to the end of the transaction; there is no separate
// release. A caller therefore needs an open transaction, as prepareConnection has.
bool PostgresDialect::lockExclusive(QSqlDatabase &db, qint64 key, QString *error) const
{
    return dialect_detail::runBound(db, QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {key}, error);
}

// The return value tells whether the server answered, *taken whether the lock was obtained; *taken
// is left alone on failure. The lock belongs to the session and outlives transactions. A session
// may take the same key repeatedly and must then release it as many times.
bool PostgresDialect::tryEngineSessionLock(QSqlDatabase &db, qint64 key, bool *taken, QString *error) const
{
    suspendPendingReads(db.connectionName());
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT pg_try_advisory_lock(?)"));
    q.addBindValue(key);
    if (!q.exec() || !q.next()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    *taken = q.value(0).toBool();
    return true;
}

void PostgresDialect::releaseEngineSessionLock(QSqlDatabase &db, qint64 key) const
{
    // A closed connection has nothing to give back, since the server drops session locks when the
    // session ends.
    if (!db.isOpen())
        return;
    suspendPendingReads(db.connectionName());
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT pg_advisory_unlock(?)"));
    q.addBindValue(key);
    q.exec();
}

// PostgreSQL reads 0 as no limit, so zero and negative values become 1 ms instead of an endless
// wait. The number is written into the text because SET takes no bound values.
bool PostgresDialect::setLockTimeout(QSqlDatabase &db, int milliseconds) const
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SET lock_timeout = %1").arg(qMax(1, milliseconds)));
}

namespace {

// The SQLSTATE of an error ("23503"); empty when the driver did not tell it.
QString sqlState(const QSqlError &error)
{
    QString state = error.nativeErrorCode();
    // An SQLSTATE has exactly five characters; any other length sends the search to the message
    // text.
    if (state.size() != 5) {
        // The driver appends the state to the message as "(23503)".
        static const QRegularExpression re(QStringLiteral("\\(([0-9A-Z]{5})\\)"));
        const auto m = re.match(error.databaseText());
        state = m.hasMatch() ? m.captured(1) : QString();
    }
    return state;
}

} // namespace

// Goes by the SQLSTATE and not by the wording, which depends on the server's message language.
bool PostgresDialect::staleStatement(const QSqlError &error) const
{
    // "cached plan must not change result type"; "prepared statement ... does not exist".
    const QString state = sqlState(error);
    return state == QLatin1String("0A000") || state == QLatin1String("26000");
}

int PostgresDialect::errorCode(const QSqlError &error) const
{
    if (error.type() == QSqlError::NoError)
        return DbError::None;
    const QString state = sqlState(error);
    // A broken CHECK constraint (23514) is reported under the same code as a broken foreign key
    // (23503).
    if (state == QLatin1String("23503") || state == QLatin1String("23514"))
        return DbError::ForeignKey;
    if (state == QLatin1String("23505"))
        return DbError::UniqueKey;
    if (state == QLatin1String("23502"))
        return DbError::NotNull;
    // A cancelled statement, which includes one that ran into statement_timeout, and a lock not
    // obtained within lock_timeout.
    if (state == QLatin1String("57014") || state == QLatin1String("55P03"))
        return DbError::Timeout;
    // A serialization failure joins the deadlock: in both cases the transaction has to be run
    // again from its start.
    if (state == QLatin1String("40P01") || state == QLatin1String("40001"))
        return DbError::Deadlock;
    if (state == QLatin1String("25006"))
        return DbError::ReadOnly;
    return DbError::Other;
}

QString PostgresDialect::engineVersion(const QSqlDatabase &db) const
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT version()")) && q.next())
        return q.value(0).toString();
    return QStringLiteral("PostgreSQL");
}

// The negated difference equals to minus from: from the 1st to the 4th is -(1 - 4) = 3. Times of
// day are cut first, so 23:59 to 00:01 on the next day counts as 1.
QString PostgresDialect::daysBetween(const QString &fromExpr, const QString &toExpr) const
{
    return QStringLiteral("(-(CAST(%1 AS DATE) - CAST(%2 AS DATE)))").arg(fromExpr, toExpr);
}

// The inner cast keeps date_trunc on a timestamp without time zone; a plain DATE would be turned
// into one with a zone.
QString PostgresDialect::monthStart(const QString &dateExpr) const
{
    return QStringLiteral("CAST(date_trunc('month', CAST(%1 AS TIMESTAMP)) AS DATE)").arg(dateExpr);
}

QString PostgresDialect::dateTrim(const QString &expr) const
{
    return QStringLiteral("CAST(%1 AS DATE)").arg(expr);
}

// Cuts to the minute without rounding: 10:15:59 becomes 10:15:00.
QString PostgresDialect::dateTimeTrim(const QString &expr) const
{
    return QStringLiteral("date_trunc('minute', %1)").arg(expr);
}

// A number drawn is not given back by a ROLLBACK, so gaps are normal. *value is written only on
// success.
bool PostgresDialect::nextSequenceValue(QSqlDatabase &db, const QString &sequence, qint64 *value, QString *error) const
{
    if (!dialect_detail::plainSequenceName(sequence, error))
        return false;
    suspendPendingReads(db.connectionName());
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT nextval(CAST(? AS regclass))"));
    q.addBindValue(sequence);
    if (!q.exec() || !q.next()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    *value = q.value(0).toLongLong();
    return true;
}

// The owner's lock lives as long as its server session, so obtaining it proves that session has
// ended; computer and pid are not needed for that. When the lock is not obtained, the owner counts
// as still present.
bool PostgresDialect::sessionOwnerGone(QSqlDatabase &db, qint64 key, const QString &computer, qint64 pid) const
{
    Q_UNUSED(computer);
    Q_UNUSED(pid);
    // Free when it can be taken; given back at once.
    if (!trySessionLock(db, key))
        return false;
    releaseSessionLock(db, key);
    return true;
}
