/*
 * Gives the running program a session token, backed by a row in SessionToken and a database
 * session lock, and clears the pending rows that ended sessions left in other tables. startSession
 * takes the token once and then runs cleanUpGoneSessions; release removes this session's own rows,
 * its token row and its lock. Window handles carry the token, so dividing a handle by WindowFactor
 * leads back to its session. Tables and extra clean-up steps must be registered before
 * startSession for its clean-up to cover them.
 */
#include "common/model/base/SessionToken.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMutex>
#include <QSqlError>
#include <QSysInfo>

namespace {

// The session locks of tokens: "KST" in the high bytes, the token below.
constexpr qint64 SessionLockBase = 0x4B53540000000000LL;

const QString TokenSequence = QStringLiteral("SessionTokenSeq");

// Guards both registration lists below.
QMutex g_tablesMutex;

// A list inside a function is built on first use, so registering is possible even during static
// initialisation.
QList<QPair<QString, SessionCleanUpStep>> &cleanUpSteps()
{
    static QList<QPair<QString, SessionCleanUpStep>> list;
    return list;
}

QList<SessionTokenTable> &tables()
{
    static QList<SessionTokenTable> list;
    return list;
}

// Only columns the table has reach the statement.
bool hasColumns(QSqlDatabase &db, const SessionTokenTable &t)
{
    QList<CatalogColumn> columns;
    QSqlError error;
    if (!Dialect::of(db).tableColumns(db, t.table, &columns, &error))
        throw DatasetError(error.text(), Dialect::of(db).errorCode(error));
    // No columns means the database does not have the table; callers then skip it instead of
    // failing, whereas a catalogue error throws.
    if (columns.isEmpty())
        return false;
    auto has = [&columns](const QString &name) {
        for (const CatalogColumn &c : columns)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    if (!has(t.tokenColumn))
        return false;
    for (const QString &key : t.recordKeyColumns)
        if (!has(key))
            return false;
    return true;
}

QString pendingCondition(const SessionTokenTable &t)
{
    // Values below WindowFactor cannot contain a token and are left alone. Each record key must
    // still be NULL, since a row with a key belongs to a saved record and has to survive. For
    // EllLftParameter the condition demands that FelvetelID and KerelemID are both NULL; with no
    // key columns the range test stands alone.
    QString where = QStringLiteral("%1 >= %2").arg(t.tokenColumn).arg(SessionToken::WindowFactor);
    for (const QString &key : t.recordKeyColumns)
        where += QStringLiteral(" AND %1 IS NULL").arg(key);
    return where;
}

} // namespace

SessionToken SessionToken::take(QSqlDatabase &db)
{
    // The host name and process id go into the token row, where cleanUpGoneSessions uses them to
    // judge whether the owner still runs.
    return take(db, QSysInfo::machineHostName(), QCoreApplication::applicationPid());
}

SessionToken SessionToken::take(QSqlDatabase &db, const QString &computer, qint64 processId)
{
    const Dialect &d = Dialect::of(db);
    SessionToken s;
    QString error;
    qint64 value = 0;
    if (!d.nextSequenceValue(db, TokenSequence, &value, &error))
        throw DatasetError(error);
    // A fresh value is never held: the lock is taken before any row names the token.
    if (!d.trySessionLock(db, lockKey(value), &error))
        throw DatasetError(error.isEmpty() ? QStringLiteral("A munkamenet azonosítója foglalt.") : error);
    try {
        runStatement(db,
                     QStringLiteral("INSERT INTO SessionToken (Token, Kezdete, Szamitogep, ProcessID) "
                                    "VALUES (?, ?, ?, ?)"),
                     {value, d.dateTimeToSql(QDateTime::currentDateTime()), computer.left(100), processId});
    } catch (...) {
        // Without this the lock would stay held for a token that no row names and no SessionToken
        // object could release.
        d.releaseSessionLock(db, lockKey(value));
        throw;
    }
    s.m_token = value;
    return s;
}

qint64 SessionToken::newWindowHandle()
{
    if (!isValid())
        throw DatasetError(QStringLiteral("A program munkamenet-azonosítója hiányzik."));
    // The counter runs from 1 to WindowFactor - 1 and then starts again at 1. With a factor of
    // 1000, 998 is followed by 999 and 999 by 1. It is never 0, so a window handle differs from
    // the instance handle and never spills into the next token's range.
    m_counter = m_counter % (WindowFactor - 1) + 1;
    return instanceHandle() + m_counter;
}

qint64 SessionToken::lockKey(qint64 token)
{
    return SessionLockBase + token;
}

void SessionToken::release(QSqlDatabase &db)
{
    if (!isValid())
        return;
    const qint64 token = m_token;
    // Cleared before any database work, so a second call returns at once. With the connection
    // closed the rows stay behind for a later cleanUpGoneSessions.
    m_token = 0;
    if (!db.isOpen())
        return;
    runInTransaction(db, [&] {
        for (const SessionTokenTable &t : sessionTokenTables()) {
            if (!hasColumns(db, t))
                continue;
            // Relies on whole-number division: with a factor of 1000, token 42 owns the handles
            // 42000 to 42999, all of which divide to 42.
            runStatement(db,
                         QStringLiteral("DELETE FROM %1 WHERE %2 AND %3 / %4 = ?")
                             .arg(t.table, pendingCondition(t), t.tokenColumn)
                             .arg(WindowFactor),
                         {token});
        }
        runStatement(db, QStringLiteral("DELETE FROM SessionToken WHERE Token = ?"), {token});
    });
    // The lock goes last, so the token still counts as held while its rows are being deleted.
    Dialect::of(db).releaseSessionLock(db, lockKey(token));
}

SessionToken &currentSessionToken()
{
    // One token for the whole process; it stays invalid until startSession assigns it.
    static SessionToken token;
    return token;
}

qint64 currentInstanceHandle()
{
    if (!currentSessionToken().isValid())
        throw DatasetError(QStringLiteral("A program munkamenet-azonosítója hiányzik."));
    return currentSessionToken().instanceHandle();
}

qint64 newWindowHandle()
{
    return currentSessionToken().newWindowHandle();
}

void registerSessionCleanUpStep(const QString &name, const SessionCleanUpStep &step)
{
    // Registering a name again replaces its step, so repeated registration does not run the step
    // twice.
    QMutexLocker guard(&g_tablesMutex);
    for (auto &s : cleanUpSteps()) {
        if (s.first == name) {
            s.second = step;
            return;
        }
    }
    cleanUpSteps().append({name, step});
}

void registerSessionTokenTable(const SessionTokenTable &table)
{
    QMutexLocker guard(&g_tablesMutex);
    QList<SessionTokenTable> &list = tables();
    for (SessionTokenTable &t : list) {
        // Table names are matched without regard to case, and the later entry wins, columns
        // included.
        if (t.table.compare(table.table, Qt::CaseInsensitive) == 0) {
            t = table;
            return;
        }
    }
    list << table;
}

QList<SessionTokenTable> sessionTokenTables()
{
    QMutexLocker guard(&g_tablesMutex);
    // Returns a copy, so callers can run their statements over the list without holding the mutex.
    return tables();
}

// Each entry names the table, the column holding the handle, and the record keys that preserve a
// row once one is filled. An empty key list marks tables whose rows never outlive their session.
void registerSessionTokenTables()
{
    // Means-test calculations, income rows and the monthly income snapshot.
    registerSessionTokenTable({QStringLiteral("EllLftParameter"),
                               QStringLiteral("Handle"),
                               {QStringLiteral("FelvetelID"), QStringLiteral("KerelemID")}});
    registerSessionTokenTable(
        {QStringLiteral("SzeUgyfelJov"),
         QStringLiteral("Handle"),
         {QStringLiteral("KerelemID"), QStringLiteral("FelvetelID"), QStringLiteral("VisszafizetendoID")}});
    registerSessionTokenTable({QStringLiteral("EllRSzSParameter"),
                               QStringLiteral("Handle"),
                               {QStringLiteral("EllFelvetelID"), QStringLiteral("KerelemID")}});
    registerSessionTokenTable({QStringLiteral("EllLftTtlak"), QStringLiteral("TempTable"), {}});
    // Work rows of the normative housing-support list.
    registerSessionTokenTable({QStringLiteral("LFTStat"), QStringLiteral("UserID"), {}});
    registerSessionTokenTable({QStringLiteral("STAT_LFTJogosultsag"), QStringLiteral("SessionID"), {}});
    // The registry listings' snapshots and the statistics run's lock.
    registerSessionTokenTable({QStringLiteral("IkTfoszamkimutatas"), QStringLiteral("Munkamenet"), {}});
    registerSessionTokenTable({QStringLiteral("IkTAlszamkimutatas"), QStringLiteral("Munkamenet"), {}});
    registerSessionTokenTable({QStringLiteral("IktStatFutas"), QStringLiteral("Munkamenet"), {}});
    // The results of the notary's guardianship statistics.
    registerSessionTokenTable({QStringLiteral("GyamJegyzoStat"), QStringLiteral("Handle"), {}});
}

int cleanUpGoneSessions(QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    QList<qint64> gone;
    {
        const auto rows = runRows(db, QStringLiteral("SELECT Token, Szamitogep, ProcessID FROM SessionToken"));
        for (const QVariantList &r : rows) {
            const qint64 token = r.at(0).toLongLong();
            // The program's own token is passed over before its owner is even checked.
            if (token != currentSessionToken().token()
                && d.sessionOwnerGone(db, SessionToken::lockKey(token), r.at(1).toString(), r.at(2).toLongLong()))
                gone << token;
        }
    }
    int removed = 0;
    // The token rows must go first, because the deletion below recognises abandoned rows by their
    // missing token row.
    runInTransaction(db, [&] {
        for (qint64 token : gone)
            runStatement(db, QStringLiteral("DELETE FROM SessionToken WHERE Token = ?"), {token});
        // Pending rows whose program has no token row any more (gone now, or before).
        for (const SessionTokenTable &t : sessionTokenTables()) {
            if (!hasColumns(db, t))
                continue;
            // If token 42 has no row any more, a pending row with handle 42003 (factor 1000) finds
            // no match and is deleted. Only these rows and the results of the steps are counted,
            // not the token rows.
            removed += runStatement(db,
                                    QStringLiteral("DELETE FROM %1 WHERE %2 AND NOT EXISTS (SELECT 1 FROM "
                                                   "SessionToken S WHERE S.Token = %1.%3 / %4)")
                                        .arg(t.table, pendingCondition(t), t.tokenColumn)
                                        .arg(SessionToken::WindowFactor))
                           .numRowsAffected();
        }
        // The steps are copied under the mutex and run after it is freed; a step that calls
        // sessionTokenTables() would otherwise deadlock.
        QList<QPair<QString, SessionCleanUpStep>> steps;
        {
            QMutexLocker guard(&g_tablesMutex);
            steps = cleanUpSteps();
        }
        for (const auto &s : steps)
            removed += s.second(db);
    });
    return removed;
}

void startSession(QSqlDatabase &db)
{
    SessionToken &current = currentSessionToken();
    // A repeated call keeps the token already held and only cleans up again.
    if (!current.isValid())
        current = SessionToken::take(db);
    cleanUpGoneSessions(db);
}
