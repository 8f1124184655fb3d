/*
 * Limits running time by the session setting on PostgreSQL and by a polled deadline on SQLite.
 * There the deadline is stored under the native handle, which the progress handler gets back as
 * its argument to look the deadline up.
 */
#include "platform/data/StatementTimeout.h"

#include "platform/data/Dialect.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QSqlQuery>
#include <sqlite3.h>

namespace {

// One deadline per SQLite connection, kept while the limit is on.
QHash<sqlite3 *, QDeadlineTimer> &statementDeadlines()
{
    static QHash<sqlite3 *, QDeadlineTimer> deadlines;
    return deadlines;
}

int statementDeadlinePassed(void *handle)
{
    const auto &deadlines = statementDeadlines();
    const auto it = deadlines.constFind(static_cast<sqlite3 *>(handle));
    // Nonzero tells SQLite to interrupt; a handle without an entry runs on.
    return it != deadlines.constEnd() && it->hasExpired() ? 1 : 0;
}

} // namespace

bool setStatementTimeout(QSqlDatabase &db, int milliseconds)
{
    if (!db.isOpen())
        return false;
    const Dialect &d = Dialect::of(db);
    if (d.engineName() == QLatin1String("postgres")) {
        QSqlQuery q(db);
        // PostgreSQL reads 0 as no limit, so a negative value also switches it off.
        return q.exec(QStringLiteral("SET statement_timeout = %1").arg(qMax(0, milliseconds)));
    }
    auto *h = static_cast<sqlite3 *>(d.nativeHandle(db));
    if (!h)
        return false;
    if (milliseconds <= 0) {
        // The handler goes first, then the deadline it looks up.
        sqlite3_progress_handler(h, 0, nullptr, nullptr);
        statementDeadlines().remove(h);
        return true;
    }
    // The engine asks every 1000 steps; past the deadline the statement ends with SQLITE_INTERRUPT.
    statementDeadlines().insert(h, QDeadlineTimer(milliseconds));
    sqlite3_progress_handler(h, 1000, &statementDeadlinePassed, h);
    return true;
}
