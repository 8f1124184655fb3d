/*
 * Runs named C++ routines and unregistered routine bodies as units that take effect wholly or not
 * at all. A call goes through runWithRetries to runOnce, which opens a transaction, or a savepoint
 * inside one already open, and gives the body a RoutineCall for its SQL. Inside the body errors
 * travel as exceptions; runOnce turns them into the code and message of a RoutineResult, where 0
 * means success. A RoutineSavepointsOff guard on the connection drops the savepoints of nested
 * calls and collects their failures for the owner of the transaction.
 */
#include "database/Routines.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/StatementCache.h"
#include "platform/data/TableWrites.h"

#include <QHash>
#include <QSqlError>

namespace {

// Makes the spellings of one name equal: " [dbo].[GetSzam] " becomes "dbo.GetSzam", then
// "GetSzam", then "getszam". The brackets have to go first, or the "dbo." prefix would not be
// recognised.
QString routineKey(const QString &name)
{
    QString key = name.trimmed();
    key.remove(QLatin1Char('['));
    key.remove(QLatin1Char(']'));
    if (key.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive))
        key.remove(0, 4);
    return key.toLower();
}

// Drops only the leading "@"; letter case is kept, so the callers compare without regard to case.
QString paramKey(const QString &name)
{
    QString key = name.trimmed();
    if (key.startsWith(QLatin1Char('@')))
        key.remove(0, 1);
    return key;
}

// Nested calls share the one savepoint name. In PostgreSQL a repeated name hides the earlier
// savepoint until the newer one is released, so the statements act on the innermost call.
bool savepoint(QSqlDatabase &db, const char *what, QSqlError *error = nullptr)
{
    QSqlQuery q(db);
    if (q.exec(QString::fromLatin1(what) + QStringLiteral(" kv_routine")))
        return true;
    if (error)
        *error = q.lastError();
    return false;
}

// Guards per connection name; a connection is used on one thread only.
thread_local QHash<QString, RoutineSavepointsOff *> savepointsOff;

} // namespace

// Guards on one connection form a stack: each remembers the one it replaces. They must be
// destroyed in reverse order of creation, or the table would point at a guard that is gone.
RoutineSavepointsOff::RoutineSavepointsOff(const QSqlDatabase &db)
    : m_connection(db.connectionName()),
      m_outer(savepointsOff.value(m_connection))
{
    savepointsOff.insert(m_connection, this);
}

RoutineSavepointsOff::~RoutineSavepointsOff()
{
    // A failure inside the inner guard also counts for the outer one, because both cover the same
    // open transaction.
    if (m_outer) {
        if (m_failed)
            m_outer->m_failed = true;
        savepointsOff.insert(m_connection, m_outer);
    } else {
        savepointsOff.remove(m_connection);
    }
}

RoutineSavepointsOff *RoutineSavepointsOff::of(const QSqlDatabase &db)
{
    // Null when no guard is active on this connection in the current thread.
    return savepointsOff.value(db.connectionName());
}

QString RoutineResult::failureText() const
{
    return message.isEmpty() ? QStringLiteral("Hibás adatbázis művelet.\rHibaszám: %1.").arg(code) : message;
}

void RoutineResult::throwIfFailed() const
{
    if (!ok())
        throw DatasetError(message, code);
}

RoutineError::RoutineError(int code, const QString &message)
    : std::runtime_error(message.toStdString()),
      m_code(code)
{
}

RoutineCall::RoutineCall(QSqlDatabase &db, const QVariantMap &params, bool handsOutNumbers)
    : m_db(db),
      m_dialect(&Dialect::of(db)),
      m_params(params),
      m_handsOutNumbers(handsOutNumbers)
{
}

// Compares key by key, because the map may hold "@UserID" where the routine asks for "userid". A
// parameter that is present but null is returned as null; the fallback is only for a missing one.
QVariant RoutineCall::param(const QString &name, const QVariant &fallback) const
{
    const QString wanted = paramKey(name);
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
        if (paramKey(it.key()).compare(wanted, Qt::CaseInsensitive) == 0)
            return it.value();
    return fallback;
}

// Also true for a parameter whose value is null, which param() alone cannot tell from a missing
// one with a null fallback.
bool RoutineCall::hasParam(const QString &name) const
{
    const QString wanted = paramKey(name);
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
        if (paramKey(it.key()).compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QSqlQuery RoutineCall::exec(const QString &sql, const QVariantList &binds)
{
    QSqlQuery q(m_db);
    bool ok;
    if (binds.isEmpty()) {
        ok = q.exec(sql); // not prepared: PostgreSQL cannot prepare DDL
        Dialect::noteStatement(m_db, sql);
    } else {
        ok = q.prepare(sql);
        for (const QVariant &v : binds)
            q.addBindValue(v);
        ok = ok && q.exec();
    }
    if (!ok) {
        // The error has to be read before the query is moved away on the next statement.
        const QSqlError e = q.lastError();
        // Freed after the rollback: PostgreSQL refuses to free a statement in a failed transaction.
        m_failed.push_back(std::move(q));
        // Leaves the routine body at once unless the body catches it; runOnce then undoes the work
        // and reports this code.
        throw RoutineError(m_dialect->errorCode(e), e.text());
    }
    // A routine's write is one the open lists of the windows have to see.
    noteTableWritten(writtenTable(sql));
    return q;
}

QList<QVariantList> RoutineCall::kept(const QString &sql, const QVariantList &binds)
{
    try {
        return statement_cache::rows(m_db, sql, binds);
    } catch (const DatasetError &e) {
        // A code of 0 would read as success in the result, so an error without a code becomes
        // DbError::Other.
        throw RoutineError(e.code() != 0 ? e.code() : int(DbError::Other), e.message());
    }
}

RowSet RoutineCall::select(const QString &sql, const QVariantList &binds)
{
    QSqlQuery q = exec(sql, binds);
    return RowSet::fromQuery(q);
}

QVariant RoutineCall::value(const QString &sql, const QVariantList &binds)
{
    QSqlQuery q = exec(sql, binds);
    // No row gives an invalid QVariant; isNull() is true for it just as for a NULL column, so use
    // select() where the difference matters.
    return q.next() ? q.value(0) : QVariant();
}

RowSet RoutineCall::selectForUpdate(const QString &sql, const QVariantList &binds)
{
    // The same flag is passed to beginTransaction when the call opens its own transaction, so a
    // locking read is allowed only where the transaction was started for it.
    if (!m_handsOutNumbers)
        throw RoutineError(DbError::Other, QStringLiteral("Zároló olvasás csak számot kiadó eljárásban lehet."));
    return select(sql + m_dialect->forUpdate(), binds);
}

// Reads the counter under lock, stores it raised by one and returns the new value: a stored 41
// becomes 42 and 42 is returned. The update belongs to the routine's transaction, so a rollback
// takes the number back as well. The table, column and condition become SQL text; only binds are
// passed as values.
qint64 RoutineCall::nextNumber(const QString &table, const QString &column, const QString &where,
                               const QVariantList &binds)
{
    const RowSet current = selectForUpdate(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(column, table, where),
                                           binds);
    // With no row there is nothing to count, and with several rows the update would set all of
    // them to one number, so exactly one must match.
    if (current.size() != 1)
        throw RoutineError(DbError::Other, QStringLiteral("A számláló nem található: %1.%2").arg(table, column));
    const qint64 next = current.value(0, 0).toLongLong() + 1;
    // The new number goes first because the placeholder in SET stands before those of the
    // condition.
    exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(table, column, where), QVariantList{next} + binds);
    return next;
}

RoutineRegistry &RoutineRegistry::instance()
{
    static RoutineRegistry registry;
    return registry;
}

void RoutineRegistry::add(const QString &name, Routine routine, Flags flags)
{
    // A parameter list set before stays with the name.
    const QString key = routineKey(name);
    // For a name not yet known this is an empty list. It is copied out before the insert, which
    // replaces the whole entry.
    QStringList parameters = m_routines.value(key).parameters;
    m_routines.insert(key, Entry{std::move(routine), flags, std::move(parameters)});
}

bool RoutineRegistry::contains(const QString &name) const
{
    return m_routines.contains(routineKey(name));
}

// Does nothing for an unknown name, so the routine has to be added first.
void RoutineRegistry::setParameters(const QString &name, const QStringList &parameters)
{
    const auto it = m_routines.find(routineKey(name));
    if (it != m_routines.end())
        it->parameters = parameters;
}

QStringList RoutineRegistry::parameters(const QString &name) const
{
    return m_routines.value(routineKey(name)).parameters;
}

// An unknown name comes back as a result with a code, not as an exception. The connection is taken
// by value, which copies only the handle: the work still runs on the caller's connection and in
// its transaction.
RoutineResult RoutineRegistry::call(QSqlDatabase db, const QString &name, const QVariantMap &params) const
{
    RoutineResult result;
    const auto it = m_routines.constFind(routineKey(name));
    if (it == m_routines.cend()) {
        result.code = DbError::NoSuchRoutine;
        result.message = QStringLiteral("Ismeretlen eljárás: %1").arg(name);
        return result;
    }
    return runWithRetries(db, it->routine, name, params, it->flags.testFlag(HandsOutNumbers));
}

// Runs a body that need not be registered; the name serves only the message for an exception of
// unknown type.
RoutineResult RoutineRegistry::run(QSqlDatabase db, const QString &name, const Routine &body, Flags flags)
{
    return runWithRetries(db, body, name, {}, flags.testFlag(HandsOutNumbers));
}

RoutineResult RoutineRegistry::run(QSqlDatabase db, const QString &name, const Routine &body,
                                   const QVariantMap &params, Flags flags)
{
    return runWithRetries(db, body, name, params, flags.testFlag(HandsOutNumbers));
}

RoutineResult RoutineRegistry::runWithRetries(QSqlDatabase &db, const Routine &routine, const QString &name,
                                              const QVariantMap &params, bool handsOutNumbers)
{
    RoutineResult result;
    if (!db.isOpen()) {
        result.code = DbError::Other;
        result.message = QStringLiteral("Nincs adatbázis-kapcsolat.");
        return result;
    }
    const Dialect &d = Dialect::of(db);
    // Settled once before the loop: a call that opens its own transaction ends it in each attempt,
    // so the answer holds for the next one.
    const bool nested = d.inTransaction(db);
    // A busy database (another workstation writing, a lock wait that ran out, a deadlock)
    // undoes the whole call; on its own transaction it is run again from the start.
    constexpr int attempts = 3;
    for (int attempt = 1;; ++attempt) {
        // The body may run up to three times, with no pause between, so anything it does outside
        // the database is repeated too. Two deadlocks followed by a success return the success
        // alone.
        result = runOnce(db, routine, name, params, handsOutNumbers, nested);
        const bool busy = result.code == DbError::Timeout || result.code == DbError::Deadlock;
        if (!busy)
            return result;
        // A nested call is not repeated, because the earlier steps of the surrounding transaction
        // cannot be run again from here.
        if (nested || attempt == attempts) {
            result.message = QStringLiteral("Az adatbázist egy másik munkaállomás foglalja, próbálja újra később.\n")
                + result.message;
            return result;
        }
    }
}

RoutineResult RoutineRegistry::runOnce(QSqlDatabase &db, const Routine &routine, const QString &name,
                                       const QVariantMap &params, bool handsOutNumbers, bool nested)
{
    RoutineResult result;
    const Dialect &d = Dialect::of(db);
    // A guard matters only inside an open transaction; without one the call opens its own as
    // usual.
    RoutineSavepointsOff *const bare = nested ? RoutineSavepointsOff::of(db) : nullptr;
    QSqlError failure;
    if (bare) {
        // The owner of the transaction undoes it on failure.
    } else if (nested ? !savepoint(db, "SAVEPOINT", &failure) : !d.beginTransaction(db, handsOutNumbers, &failure)) {
        // The routine has not run yet, so there is nothing to undo. A busy code from here leads to
        // another attempt just like one from the body.
        result.code = d.errorCode(failure) == DbError::None ? DbError::Other : d.errorCode(failure);
        result.message = failure.text();
        return result;
    }

    // Declared outside the try block so that it outlives the rollback below: the failed statements
    // it keeps are freed only when this function returns.
    RoutineCall call(db, params, handsOutNumbers);
    try {
        // A nonzero return value counts as failure just like an exception and undoes the work.
        // RoutineError has to be caught before std::exception, its base, or its code would be
        // lost.
        result.code = routine(call);
    } catch (const RoutineError &e) {
        result.code = e.code() == DbError::None ? DbError::Other : e.code();
        result.message = e.message();
    } catch (const std::exception &e) {
        result.code = DbError::Other;
        result.message = QString::fromUtf8(e.what());
    } catch (...) {
        result.code = DbError::Other;
        result.message = QStringLiteral("Ismeretlen hiba a(z) %1 eljárásban.").arg(name);
    }
    // Rows are handed over even when the routine failed; only a failed commit or release clears
    // them.
    result.rows = std::move(call.result());

    if (bare) {
        // Nothing is undone here, so the mark is how the owner of the transaction learns that it
        // must not commit.
        if (result.code != 0)
            bare->markFailed();
        return result;
    }
    if (result.code == 0) {
        QSqlError e;
        const bool committed = nested ? savepoint(db, "RELEASE SAVEPOINT", &e) : db.commit();
        if (committed)
            return result;
        if (!nested)
            e = db.lastError();
        // The body succeeded but its work was not kept, so the result turns into a failure and
        // goes on to the rollback below.
        result.code = d.errorCode(e) == DbError::None ? DbError::Other : d.errorCode(e);
        result.message = e.text();
        result.rows = {};
    }
    if (nested) {
        // Rolling back to a savepoint leaves the savepoint itself in place, so it is released as
        // well; the surrounding transaction can then go on.
        savepoint(db, "ROLLBACK TO SAVEPOINT");
        savepoint(db, "RELEASE SAVEPOINT");
    } else {
        db.rollback();
    }
    return result;
}
