/*
 * Puts what the program asks of a database into SQLite's terms: SQL fragments, value conversions,
 * transactions, sequences and error numbers. prepareConnection must run first on each connection,
 * since the fragments call functions and a collation that it registers there and SQLite does not
 * keep in the file. The callbacks at the top serve those names, and the session's user and logging
 * switch live in one SessionValues object, which setSessionUser and setChangeLogging alter by
 * running SQL. Money travels as the raw integer of Currency, dates as text. Operations that need
 * the engine itself take the sqlite3 handle from nativeHandle and fail when it is null.
 */
#include "platform/data/SqliteDialect.h"

#include "platform/data/DialectSupport.h"
#include "platform/data/Dataset.h"
#include "platform/data/IntegerValue.h"
#include "platform/data/CatalogueCache.h"
#include "platform/data/SqliteFunctionSupport.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSysInfo>
#include <QSqlQuery>
#include <cerrno>
#include <cmath>
#ifdef Q_OS_UNIX
#include <signal.h>
#endif
#include <sqlite3.h>

namespace {

// The view points into SQLite's own memory and copies nothing, so it must be used up before the
// callback returns. SQL NULL gives a null view.
QStringView textArg(sqlite3_value *value)
{
    const void *p = sqlite3_value_text16(value);
    const int bytes = sqlite3_value_bytes16(value);
    return p ? QStringView(static_cast<const char16_t *>(p), bytes / 2) : QStringView();
}

// SQLite passes lengths in bytes; the collation is registered for UTF-16, so half of that is the
// number of code units.
int compareHuCallback(void *, int lenA, const void *a, int lenB, const void *b)
{
    return dialect_detail::compareHu(QStringView(static_cast<const char16_t *>(a), lenA / 2),
                                     QStringView(static_cast<const char16_t *>(b), lenB / 2));
}

void fnFold(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString folded = dialect_detail::fold(textArg(argv[0]));
    // A null QString is swapped for an empty one, so that folding '' gives '' and not NULL.
    sqlite_fn::resultTextOrNull(ctx, folded.isNull() ? QString(QLatin1String("")) : folded);
}

void fnFoldAccents(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString folded = dialect_detail::foldAccents(textArg(argv[0]));
    sqlite_fn::resultTextOrNull(ctx, folded.isNull() ? QString(QLatin1String("")) : folded);
}

// The shifting function is a template argument, so each instance is a plain function whose address
// SQLite can take. One body thus serves months, days and work days, with NULL in either argument
// giving NULL.
template <QString (*Shift)(QStringView, qint64)>
void fnShift(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite_fn::resultTextOrNull(ctx, Shift(textArg(argv[0]), sqlite3_value_int64(argv[1])));
}

// GetCurrentAppType(): the program type kept with the function (user data), NULL when unset.
void fnAppType(sqlite3_context *ctx, int, sqlite3_value **)
{
    const int *type = static_cast<const int *>(sqlite3_user_data(ctx));
    if (type && *type > 0)
        sqlite3_result_int(ctx, *type);
    else
        sqlite3_result_null(ctx);
}

// getIntDBParam(name): ParamInt of the DBParams row of that name.
void fnIntDBParam(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite_fn::resultOfLookup(ctx, "SELECT ParamInt FROM DBParams WHERE ParamName = ?", argv, 1);
}

// Frees the int that setProgramType hands over; SQLite calls it when the function is replaced or
// the connection closes.
void deleteInt(void *p)
{
    delete static_cast<int *>(p);
}

// Session values of one connection, shared by the functions that read and set them.
struct SessionValues {
    // 0 means no user, which GetCurrentUserID gives as NULL.
    int user = 0;
    int logging = 1;
};

void deleteSessionValues(void *p)
{
    delete static_cast<SessionValues *>(p);
}

// GetCurrentUserID(): the connection's user, NULL when unset (the service user is negative).
void fnUser(sqlite3_context *ctx, int, sqlite3_value **)
{
    const auto *v = static_cast<const SessionValues *>(sqlite3_user_data(ctx));
    if (v->user != 0)
        sqlite3_result_int(ctx, v->user);
    else
        sqlite3_result_null(ctx);
}

// kv_logging(): 1 while the connection logs changes, 0 while a routine has turned it off.
void fnLogging(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3_result_int(ctx, static_cast<const SessionValues *>(sqlite3_user_data(ctx))->logging);
}

// kv_set_user(n), kv_set_logging(n): set the value (for the dialect; NULL counts as 0).
void fnSetUser(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // SQLite reads NULL as 0 here, so kv_set_user(NULL) clears the user.
    static_cast<SessionValues *>(sqlite3_user_data(ctx))->user = sqlite3_value_int(argv[0]);
    sqlite3_result_int(ctx, sqlite3_value_int(argv[0]));
}

void fnSetLogging(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Any number but 0 is stored as 1, so kv_logging gives 0 or 1 only; the call itself returns
    // its argument unchanged.
    static_cast<SessionValues *>(sqlite3_user_data(ctx))->logging = sqlite3_value_int(argv[0]) != 0 ? 1 : 0;
    sqlite3_result_int(ctx, sqlite3_value_int(argv[0]));
}

// Values set on a function's data, not by registering it anew: a connection with a statement
// still being read cannot replace its functions.
int registerSessionValues(sqlite3 *h)
{
    // All four functions point to this one object, but only GetCurrentUserID carries the
    // destructor, so it is freed once. Replacing that function alone would free it under the other
    // three.
    auto *values = new SessionValues;
    int rc = sqlite3_create_function_v2(h, "GetCurrentUserID", 0, SQLITE_UTF8 | SQLITE_INNOCUOUS, values, &fnUser,
                                        nullptr, nullptr, &deleteSessionValues);
    // If the first registration fails, SQLite has already called the destructor, so values must
    // not be used or deleted after it.
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(h, "kv_logging", 0, SQLITE_UTF8 | SQLITE_INNOCUOUS, values, &fnLogging, nullptr,
                                        nullptr, nullptr);
    // The two setters lack the innocuous flag of the getters: SQLite refuses them in triggers and
    // views when the schema is not trusted.
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(h, "kv_set_user", 1, SQLITE_UTF8, values, &fnSetUser, nullptr, nullptr,
                                        nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(h, "kv_set_logging", 1, SQLITE_UTF8, values, &fnSetLogging, nullptr, nullptr,
                                        nullptr);
    return rc;
}

// Runs for example SELECT kv_set_user(42) on the connection, so the value reaches the object that
// this connection's functions share. The function name goes in as text and must be one of the
// fixed names below.
bool setSessionValue(QSqlDatabase &db, const QString &function, int value, QString *error)
{
    return dialect_detail::runBound(db, QStringLiteral("SELECT %1(%2)").arg(function).arg(value), {}, error);
}

} // namespace

// Makes a freshly opened connection ready: settings first, then the collation and the functions.
// Returns false with the reason at the first step that fails, except for the two settings whose
// result is not looked at.
bool SqliteDialect::prepareConnection(QSqlDatabase &db, QString *error) const
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    sqlite3 *h = static_cast<sqlite3 *>(nativeHandle(db));
    if (!h)
        return fail(QStringLiteral("Az adatbázis-kapcsolat nem SQLite kapcsolat."));
    catalogue_cache::forget(db);
    QSqlQuery q(db);
    // SQLite keeps this setting per connection and ignores a change inside a transaction, so it is
    // made here, before any work begins.
    if (!q.exec(QStringLiteral("PRAGMA foreign_keys = ON")))
        return fail(q.lastError().text());
    // Readers do not hold up a writer, nor a writer the readers. The mode stays with the file;
    // a file that cannot take it (read-only, in memory) keeps its own and opens all the same.
    q.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    // Statement journals and temporary tables in memory: a write whose triggers write again
    // (an item's split rows) would otherwise journal each nested statement into a file.
    q.exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
    // The journal mode query returns a row; finishing it leaves no statement open while the
    // functions are registered.
    q.finish();
    int rc = sqlite3_create_collation_v2(h, "HU", SQLITE_UTF16, nullptr, &compareHuCallback, nullptr);
    using sqlite_fn::kPure;
    // Each step runs only if the one before succeeded, so rc and the handle's message both belong
    // to the first failure.
    if (rc == SQLITE_OK)
        rc = sqlite_fn::registerFunctions(
            h,
            {
                {"kv_fold", 1, kPure, &fnFold},
                {"kv_fold_ai", 1, kPure, &fnFoldAccents},
                {"kv_addmonths", 2, kPure, &fnShift<dialect_detail::addMonthsText>},
                {"kv_adddays", 2, kPure, &fnShift<dialect_detail::addDaysText>},
                {"addMunkanap", 2, kPure, &fnShift<dialect_detail::addWorkDaysText>},
                // Session values: not deterministic, so never folded into an index or a constant.
                {"GetCurrentAppType", 0, SQLITE_UTF8 | SQLITE_INNOCUOUS, &fnAppType},
                {"getIntDBParam", 1, SQLITE_UTF8, &fnIntDBParam},
            });
    if (rc == SQLITE_OK)
        rc = registerSessionValues(h);
    // The subsystems' functions, added at program start.
    if (rc == SQLITE_OK)
        rc = sqlite_fn::installRegisteredFunctions(h);
    if (rc != SQLITE_OK)
        return fail(QString::fromUtf8(sqlite3_errmsg(h)));
    return true;
}

// Fails while a statement on db is still being read, because SQLite does not replace a function
// then. Types of 0 or less make GetCurrentAppType give NULL.
bool SqliteDialect::setProgramType(QSqlDatabase &db, int programType, QString *error) const
{
    sqlite3 *h = static_cast<sqlite3 *>(nativeHandle(db));
    if (!h) {
        if (error)
            *error = QStringLiteral("Az adatbázis-kapcsolat nem SQLite kapcsolat.");
        return false;
    }
    // The function is registered anew with the type as its data; SQLite frees the former one.
    const int rc = sqlite3_create_function_v2(h, "GetCurrentAppType", 0, SQLITE_UTF8 | SQLITE_INNOCUOUS,
                                              new int(programType), &fnAppType, nullptr, nullptr, &deleteInt);
    // The new int needs no delete on failure: SQLite calls deleteInt itself when the registration
    // fails.
    if (rc == SQLITE_OK)
        return true;
    if (error)
        *error = QString::fromUtf8(sqlite3_errmsg(h));
    return false;
}

bool SqliteDialect::setSessionUser(QSqlDatabase &db, int userId, QString *error) const
{
    return setSessionValue(db, QStringLiteral("kv_set_user"), userId, error);
}

// Unlike setProgramType this replaces no function, so it also works while a statement is being
// read.
bool SqliteDialect::setChangeLogging(QSqlDatabase &db, bool on, QString *error) const
{
    return setSessionValue(db, QStringLiteral("kv_set_logging"), on ? 1 : 0, error);
}

QString SqliteDialect::now() const
{
    // Local time, not UTC. Year first and fixed width, so that comparing the texts compares the
    // times.
    return QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')");
}

QString SqliteDialect::today() const
{
    return QStringLiteral("date('now', 'localtime')");
}

QString SqliteDialect::addDays(const QString &dateExpr, const QString &daysExpr) const
{
    return QStringLiteral("kv_adddays(%1, %2)").arg(dateExpr, daysExpr);
}

QString SqliteDialect::addMonths(const QString &dateExpr, const QString &monthsExpr) const
{
    return QStringLiteral("kv_addmonths(%1, %2)").arg(dateExpr, monthsExpr);
}

// SQLite cannot add a foreign key to an existing table, so four triggers stand in for it: insert
// and update on the child, delete and key update on the parent. They check later writes only; rows
// already in the table are not looked at. Nothing cascades, so children must be removed before
// their parent. Each text holds semicolons inside its body and must be run as one statement.
QStringList SqliteDialect::addForeignKeyStatements(const QString &table, const QString &column,
                                                   const QString &parentTable, const QString &parentColumn) const
{
    const QString name = QStringLiteral("fk_%1_%2").arg(table, column);
    // The message is the engine's own for a broken reference, so errorCode reads it as one.
    const QString raise = QStringLiteral("BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed: %1.%2 -> %3'); END")
                              .arg(table, column, parentTable);
    // A NULL reference is allowed, as with a real foreign key.
    const QString noParent = QStringLiteral("NEW.%1 IS NOT NULL AND NOT EXISTS (SELECT 1 FROM %2 WHERE %3 = NEW.%1)")
                                 .arg(column, parentTable, parentColumn);
    // True when some child row still holds the parent's old key.
    const QString named = QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2 = OLD.%3)")
                              .arg(table, column, parentColumn);
    // The parent's update trigger also compares the new key with the old one, so writing the same
    // key again passes even when children refer to it.
    return {
        QStringLiteral("CREATE TRIGGER %1_ins BEFORE INSERT ON %2 FOR EACH ROW WHEN %3 %4")
            .arg(name, table, noParent, raise),
        QStringLiteral("CREATE TRIGGER %1_upd BEFORE UPDATE OF %2 ON %3 FOR EACH ROW WHEN %4 %5")
            .arg(name, column, table, noParent, raise),
        QStringLiteral("CREATE TRIGGER %1_pdel BEFORE DELETE ON %2 FOR EACH ROW WHEN %3 %4")
            .arg(name, parentTable, named, raise),
        QStringLiteral(
            "CREATE TRIGGER %1_pupd BEFORE UPDATE OF %2 ON %3 FOR EACH ROW WHEN NEW.%2 IS NOT OLD.%2 AND %4 %5")
            .arg(name, parentColumn, parentTable, named, raise),
    };
}

QString SqliteDialect::createTempTable(const QString &name, const QString &columnsDdl) const
{
    return QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(name, columnsDdl);
}

QString SqliteDialect::tempTableExists() const
{
    // Lists the temporary tables of this connection only. The name is bound as the single
    // parameter and compared without regard to ASCII case.
    return QStringLiteral("SELECT 1 FROM sqlite_temp_master WHERE type = 'table' AND lower(name) = lower(?)");
}

QString SqliteDialect::likeCI(const QString &expr, const QString &patternExpr) const
{
    // Both sides are folded, because SQLite's own LIKE ignores case for ASCII letters only.
    return QStringLiteral("kv_fold(%1) LIKE kv_fold(%2)").arg(expr, patternExpr);
}

QString SqliteDialect::collateHu(const QString &expr) const
{
    return expr + QStringLiteral(" COLLATE HU");
}

QString SqliteDialect::differs(const QString &a, const QString &b) const
{
    // IS NOT treats NULL as a value: NULL and NULL do not differ, NULL and 5 do. With <> both
    // would give NULL.
    return QStringLiteral("(%1 IS NOT %2)").arg(a, b);
}

QString SqliteDialect::currencyLiteral(Currency value) const
{
    // The same raw integer that currencyToSql binds, so literals and stored amounts compare
    // exactly.
    return QString::number(value.raw());
}

QString SqliteDialect::columnType(FieldKind kind, int size) const
{
    // SQLite derives a column's affinity from these names. BOOLEAN, MONEY, DATETIME and TIME
    // become NUMERIC, which stores whole numbers as integers and leaves a text such as 2024-01-05
    // as text.
    switch (kind) {
    case FieldKind::Boolean: return QStringLiteral("BOOLEAN");
    case FieldKind::Float: return QStringLiteral("DOUBLE");
    case FieldKind::Currency: return QStringLiteral("MONEY");
    case FieldKind::DateTime: return QStringLiteral("DATETIME");
    case FieldKind::Time: return QStringLiteral("TIME");
    case FieldKind::Blob: return QStringLiteral("BLOB");
    default: return dialect_detail::sharedColumnType(kind, size);
    }
}

QString SqliteDialect::autoIncrementKey() const
{
    // A whole column definition, type included. SQLite allows AUTOINCREMENT on INTEGER PRIMARY KEY
    // only, and with it does not give out the key of a deleted row again.
    return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
}

QVariant SqliteDialect::currencyToSql(Currency value) const
{
    return QVariant(qint64(value.raw()));
}

// Reads an amount however SQLite returns it, always in raw units and never scaled. NULL and text
// that is no number give a default Currency.
Currency SqliteDialect::currencyFromSql(const QVariant &value) const
{
    if (value.isNull())
        return {};
    if (isIntegerValue(value))
        return Currency::fromRaw(value.toLongLong());
    switch (value.typeId()) {
    // Computed columns may come back as floating point; they are rounded to the nearest raw unit,
    // halves away from zero, so 2.5 becomes 3.
    case QMetaType::Double:
    case QMetaType::Float: return Currency::fromRaw(std::llround(value.toDouble()));
    default: {
        const QString text = value.toString().trimmed();
        bool ok = false;
        // Whole numbers are tried first, since a double would lose digits beyond 2^53. Only then
        // is a text such as 125.6 read as a double, giving 126.
        const qint64 raw = text.toLongLong(&ok);
        if (ok)
            return Currency::fromRaw(raw);
        const double d = text.toDouble(&ok);
        return ok ? Currency::fromRaw(std::llround(d)) : Currency();
    }
    }
}

QVariant SqliteDialect::dateToSql(const QDate &date) const
{
    // An invalid date is bound as NULL, not as an empty text.
    return date.isValid() ? QVariant(dialect_detail::formatDateText(date)) : QVariant();
}

QVariant SqliteDialect::dateTimeToSql(const QDateTime &value) const
{
    return value.isValid() ? QVariant(dialect_detail::formatDateTimeText(value)) : QVariant();
}

bool SqliteDialect::beginTransaction(QSqlDatabase &db, bool lockForWrite, QSqlError *error) const
{
    Q_UNUSED(lockForWrite);
    // A deferred transaction that has read cannot wait for the write lock when another
    // connection wrote meanwhile: it fails at once. Taken at the start, the lock is waited
    // for under the connection's busy time-out.
    QSqlQuery q(db);
    // SQLite has no nested BEGIN, so this fails when a transaction is already open on the
    // connection.
    if (q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return true;
    if (error)
        *error = q.lastError();
    return false;
}

bool SqliteDialect::inTransaction(const QSqlDatabase &db) const
{
    sqlite3 *h = static_cast<sqlite3 *>(nativeHandle(db));
    // Autocommit is off from BEGIN to COMMIT or ROLLBACK. Asking the engine also covers
    // transactions opened by plain SQL, and those SQLite rolled back itself after an error.
    return h && sqlite3_get_autocommit(h) == 0;
}

// Classifies SQL by compiling it, without running any of it. Refused means that the first
// statement does not compile, which includes names unknown to this connection; engineText then
// holds the engine's message.
Dialect::TypedQuery SqliteDialect::typedQuery(QSqlDatabase &db, const QString &sql, QString *engineText) const
{
    if (engineText)
        engineText->clear();
    sqlite3 *h = static_cast<sqlite3 *>(nativeHandle(db));
    if (!h)
        return TypedQuery::Refused;
    const QByteArray text = sql.toUtf8();
    const char *tail = nullptr;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &stmt, &tail) != SQLITE_OK) {
        if (engineText)
            *engineText = QString::fromUtf8(sqlite3_errmsg(h));
        return TypedQuery::Refused;
    }
    if (!stmt)
        return TypedQuery::NotAQuery; // nothing but blanks and comments
    // Both tests are needed: DELETE with RETURNING has columns but writes, and BEGIN counts as
    // read-only but has no columns.
    const bool rows = sqlite3_column_count(stmt) > 0;
    const bool readOnly = sqlite3_stmt_readonly(stmt) != 0;
    sqlite3_finalize(stmt);
    // What follows the first statement may hold blanks, comments and ";" only.
    const char *end = text.constData() + text.size();
    // A stray semicolon or comment compiles to no statement and only moves tail on. SELECT 1; ;
    // gives OneQuery, SELECT 1; SELECT 2 gives Several, and so does a remainder that does not
    // compile.
    while (tail && tail < end) {
        sqlite3_stmt *next = nullptr;
        const char *rest = nullptr;
        const int rc = sqlite3_prepare_v2(h, tail, int(end - tail), &next, &rest);
        if (next)
            sqlite3_finalize(next);
        if (rc != SQLITE_OK || next)
            return TypedQuery::Several;
        // Without progress the loop would not end.
        if (!rest || rest <= tail)
            break;
        tail = rest;
    }
    return rows && readOnly ? TypedQuery::OneQuery : TypedQuery::NotAQuery;
}

bool SqliteDialect::setLockTimeout(QSqlDatabase &db, int milliseconds) const
{
    sqlite3 *h = static_cast<sqlite3 *>(nativeHandle(db));
    // Zero or a negative time turns waiting off, and a locked database is then reported at once.
    return h && sqlite3_busy_timeout(h, milliseconds) == SQLITE_OK;
}

// Maps an engine error to the program's own number in three steps: the exact extended code, then
// the primary code, then the message text. A broken CHECK is reported as ForeignKey too.
int SqliteDialect::errorCode(const QSqlError &error) const
{
    if (error.type() == QSqlError::NoError)
        return DbError::None;
    bool ok = false;
    const int native = error.nativeErrorCode().toInt(&ok);
    if (ok) {
        switch (native) {
        case SQLITE_CONSTRAINT_FOREIGNKEY:
        case SQLITE_CONSTRAINT_CHECK: return DbError::ForeignKey;
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY: return DbError::UniqueKey;
        case SQLITE_CONSTRAINT_NOTNULL: return DbError::NotNull;
        default: break;
        }
        // The low byte of an extended code is its primary code: 517, a busy snapshot, gives 517 &
        // 0xff = 5, SQLITE_BUSY.
        switch (native & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_INTERRUPT: return DbError::Timeout;
        case SQLITE_READONLY: return DbError::ReadOnly;
        default: break;
        }
    }
    // Without extended codes the message tells the constraint.
    const QString text = error.databaseText();
    // The triggers of addForeignKeyStatements end here: RAISE gives code 1811, whose low byte 19
    // matches no case above, so only their message shows the broken reference. Changing that
    // message there would turn the error into Other.
    if (text.contains(QLatin1String("FOREIGN KEY constraint failed"))
        || text.contains(QLatin1String("CHECK constraint failed")))
        return DbError::ForeignKey;
    if (text.contains(QLatin1String("UNIQUE constraint failed")))
        return DbError::UniqueKey;
    if (text.contains(QLatin1String("NOT NULL constraint failed")))
        return DbError::NotNull;
    if (text.contains(QLatin1String("database is locked")))
        return DbError::Timeout;
    if (text.contains(QLatin1String("readonly database")))
        return DbError::ReadOnly;
    return DbError::Other;
}

QString SqliteDialect::engineVersion(const QSqlDatabase &db) const
{
    Q_UNUSED(db);
    return QStringLiteral("SQLite ") + QString::fromLatin1(sqlite3_libversion());
}

QString SqliteDialect::daysBetween(const QString &fromExpr, const QString &toExpr) const
{
    // date() drops the time, so the difference is a whole number: 1 March to 5 March gives 4, and
    // the reverse gives -4.
    return QStringLiteral("CAST(-(julianday(date(%1)) - julianday(date(%2))) AS INTEGER)").arg(fromExpr, toExpr);
}

QString SqliteDialect::monthStart(const QString &dateExpr) const
{
    return QStringLiteral("date(%1, 'start of month')").arg(dateExpr);
}

QString SqliteDialect::dateTrim(const QString &expr) const
{
    return QStringLiteral("date(%1)").arg(expr);
}

QString SqliteDialect::dateTimeTrim(const QString &expr) const
{
    // Cuts the seconds off without rounding: 10:15:42 becomes 10:15. QString::arg replaces only a
    // percent sign followed by a digit, so the format letters stay as they are.
    return QStringLiteral("strftime('%Y-%m-%d %H:%M', %1)").arg(expr);
}

bool SqliteDialect::nextSequenceValue(QSqlDatabase &db, const QString &sequence, qint64 *value, QString *error) const
{
    // A sequence is a table, and a table name cannot be bound, so it is checked before it goes
    // into the SQL text.
    if (!dialect_detail::plainSequenceName(sequence, error))
        return false;
    suspendPendingReads(db.connectionName());
    QSqlQuery q(db);
    // Raising and reading in one statement keeps two connections from getting the same number: a
    // stored 41 becomes 42, and 42 is returned. Inside a transaction a rollback takes the step
    // back too.
    if (!q.exec(QStringLiteral("UPDATE %1 SET Value = Value + 1 RETURNING Value").arg(sequence)) || !q.next()) {
        // A table without a row raises no engine error, so that case gets a message of its own.
        if (error)
            *error = q.lastError().isValid() ? q.lastError().text() : QStringLiteral("Üres sorozat: %1").arg(sequence);
        return false;
    }
    *value = q.value(0).toLongLong();
    return true;
}

// Answers true only when the process is known to have ended; every doubt gives false, so a live
// session is not taken for a dead one.
bool SqliteDialect::sessionOwnerGone(QSqlDatabase &db, qint64 key, const QString &computer, qint64 pid) const
{
    Q_UNUSED(db);
    Q_UNUSED(key);
    // A process number means something only on its own computer, so sessions of other machines
    // cannot be judged here.
    if (computer != QSysInfo::machineHostName() || pid <= 0)
        return false;
    if (pid == QCoreApplication::applicationPid())
        return false;
#ifdef Q_OS_UNIX
    // Signal 0 only asks whether the process exists.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
#else
    return false;
#endif
}
