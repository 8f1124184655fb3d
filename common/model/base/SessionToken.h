#pragma once
// Session tokens. Rows a program leaves in a shared table for a record not saved yet carry a
// token instead of a record key: the program instance's token (a value of the database sequence
// SessionTokenSeq, one SessionToken row per running program) times WindowFactor, plus a
// per-window counter (0 stands for the instance itself). A program takes its token once, after
// the connection opened; on PostgreSQL it holds a session advisory lock on it while it runs.
//
// At start, cleanUpGoneSessions removes the SessionToken rows of programs that are gone
// (Dialect::sessionOwnerGone) and, from every table registered with the clean-up, the rows
// without a record key whose token has no SessionToken row any more.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

class SessionToken {
public:
    static constexpr qint64 WindowFactor = 1000000;

    SessionToken() = default;

    // Takes a new token on db for this process (computer and process id as given): a row of
    // SessionToken and its session lock. Raises DatasetError when the database refuses.
    static SessionToken take(QSqlDatabase &db);
    static SessionToken take(QSqlDatabase &db, const QString &computer, qint64 processId);

    bool isValid() const { return m_token > 0; }
    qint64 token() const { return m_token; }
    // The instance's own key in token columns (counter 0).
    qint64 instanceHandle() const { return m_token * WindowFactor; }
    // A new window key of this instance: counters 1, 2, ... (wrapping below WindowFactor).
    qint64 newWindowHandle();

    // The instance token of a key written in a token column.
    static qint64 instanceOf(qint64 handle) { return handle / WindowFactor; }
    // The session lock's key of an instance token.
    static qint64 lockKey(qint64 token);

    // Gives the lock back and removes the token's row and its rows without a record key.
    void release(QSqlDatabase &db);

private:
    qint64 m_token = 0;
    qint64 m_counter = 0;
};

// The running program's token: taken by the start sequence; invalid before.
SessionToken &currentSessionToken();
// The running program's instance key, or a key of a new window; both raise DatasetError when
// no token was taken.
qint64 currentInstanceHandle();
qint64 newWindowHandle();

// One token-keyed table of the clean-up: its token column, and the record key columns a row
// bound to its record has (rows with every one of them empty are pending).
struct SessionTokenTable {
    QString table;
    QString tokenColumn;
    QStringList recordKeyColumns;
};

// Registers a table with the clean-up (a second registration of a table replaces the first).
void registerSessionTokenTable(const SessionTokenTable &table);
QList<SessionTokenTable> sessionTokenTables();
// Registers the tables of the shared schema that carry tokens; called once at program start.
void registerSessionTokenTables();

// A step the clean-up runs last, in its transaction, for token columns whose rows need more than
// a delete (claims released with an audit row); it returns the rows it changed. A second step
// of the same name replaces the first.
using SessionCleanUpStep = std::function<int(QSqlDatabase &db)>;
void registerSessionCleanUpStep(const QString &name, const SessionCleanUpStep &step);

// Removes what gone programs left (see above); tables missing from the database are skipped.
// Returns the number of rows removed from the registered tables. Raises DatasetError.
int cleanUpGoneSessions(QSqlDatabase &db);

// Takes the program's token on db and runs the clean-up; called once after the connection opened.
void startSession(QSqlDatabase &db);
