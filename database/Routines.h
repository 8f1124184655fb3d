#pragma once
// Server-side routines: C++ functions registered under the name the programs call them by
// ("dbo." and brackets ignored, case ignored), with named parameters. A call runs in one
// transaction on the caller's connection (a savepoint when one is already open): 0 from
// the routine commits, anything else or an exception rolls back.
//
//   RoutineRegistry::instance().add(QStringLiteral("setIntDBParam"), [](RoutineCall &c) {
//       c.exec(QStringLiteral("UPDATE DBParams SET ParamInt = ? WHERE ParamName = ?"),
//              {c.param(QStringLiteral("Value")), c.param(QStringLiteral("Name"))});
//       return 0;
//   });
//   RoutineResult r = RoutineRegistry::instance().call(db, QStringLiteral("setIntDBParam"), params);
//
// Registration is explicit: each subsystem offers a register...Routines() function that the
// program calls at start (static registrar objects would be dropped by the linker).
//
// The registry is the adapter for calls by name (an "exec" line of an SQL script, the script
// runner, a name read from a table). C++ code calls the owning library's typed function, which
// runs the same body through RoutineRegistry::run():
//
//   RoutineResult setIntDBParam(QSqlDatabase db, const QString &name, int value)
//   {
//       return RoutineRegistry::run(db, QStringLiteral("setIntDBParam"),
//                                   [&](RoutineCall &c) { return setIntDBParamBody(c, name, value); });
//   }

#include "platform/data/RowSet.h"

#include <QFlags>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <stdexcept>
#include <vector>

class Dialect;

struct RoutineResult {
    int code = 0; // 0: success; else the routine's own code or a DbError number
    RowSet rows; // rows the routine handed back
    QString message; // the failure's text, when there is one
    bool ok() const { return code == 0; }
    // The failure's text: the message, or "Hibás adatbázis művelet.\rHibaszám: <code>." when
    // the routine gave none.
    QString failureText() const;
    // A failure raised as DatasetError (the message as the routine gave it, and the code).
    void throwIfFailed() const;
};

// Thrown by RoutineCall's helpers when a statement fails; code is the DbError number.
class RoutineError : public std::runtime_error {
public:
    RoutineError(int code, const QString &message);
    int code() const { return m_code; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    int m_code;
};

class RoutineCall {
public:
    RoutineCall(QSqlDatabase &db, const QVariantMap &params, bool handsOutNumbers);

    QSqlDatabase &db() { return m_db; }
    const Dialect &dialect() const { return *m_dialect; }

    // A parameter by name, without regard to case and to a leading "@".
    QVariant param(const QString &name, const QVariant &fallback = {}) const;
    bool hasParam(const QString &name) const;
    const QVariantMap &params() const { return m_params; }

    // Rows handed back to the caller.
    RowSet &result() { return m_result; }

    // One statement with positional ("?") bound values. Throws RoutineError on failure.
    QSqlQuery exec(const QString &sql, const QVariantList &binds = {});
    RowSet select(const QString &sql, const QVariantList &binds = {});
    // First column of the first row; null when there is no row.
    QVariant value(const QString &sql, const QVariantList &binds = {});
    // A statement kept prepared on the connection (platform/data/StatementCache.h), for a
    // routine that runs the same statements for many rows: the rows it gave. Throws
    // RoutineError as exec does.
    QList<QVariantList> kept(const QString &sql, const QVariantList &binds = {});

    // Numbers: reads rows and keeps them locked until the call ends (FOR UPDATE on
    // PostgreSQL; on SQLite the call's BEGIN IMMEDIATE already holds the write lock).
    // Only for routines registered with HandsOutNumbers.
    RowSet selectForUpdate(const QString &sql, const QVariantList &binds = {});
    // Raises the counter column of the one row of table matching where ("?" bound from
    // binds) by one and returns the new value. Throws when no row matches.
    qint64 nextNumber(const QString &table, const QString &column, const QString &where,
                      const QVariantList &binds = {});

private:
    QSqlDatabase m_db;
    const Dialect *m_dialect;
    QVariantMap m_params;
    bool m_handsOutNumbers;
    RowSet m_result;
    std::vector<QSqlQuery> m_failed;
};

using Routine = std::function<int(RoutineCall &call)>;

class RoutineRegistry {
public:
    enum Flag { None = 0, HandsOutNumbers = 1 };
    Q_DECLARE_FLAGS(Flags, Flag)

    static RoutineRegistry &instance();

    // A later registration under the same name replaces the earlier one.
    void add(const QString &name, Routine routine, Flags flags = None);
    bool contains(const QString &name) const;
    // The routine's parameters in their declared order, for calls by position (an "exec"
    // line of an SQL script). A routine without a list cannot be called that way.
    void setParameters(const QString &name, const QStringList &parameters);
    QStringList parameters(const QString &name) const;

    // Runs the routine in one transaction on db. An unknown name gives
    // DbError::NoSuchRoutine; a failed statement its DbError number; an exception
    // DbError::Other. A call that meets a busy database (DbError::Timeout or Deadlock) is
    // run again from the start, twice at most, unless it is nested in an open transaction;
    // when it still fails its message begins with a sentence of ours, the engine's text below.
    RoutineResult call(QSqlDatabase db, const QString &name, const QVariantMap &params = {}) const;

    // Runs body under the rules of call() (one transaction or savepoint, the retries of a busy
    // database); name is only for messages. The typed functions of the routines run this way.
    static RoutineResult run(QSqlDatabase db, const QString &name, const Routine &body, Flags flags = None);
    // The same with the parameters a body reads through RoutineCall::param (a body shared with
    // the registered name).
    static RoutineResult run(QSqlDatabase db, const QString &name, const Routine &body, const QVariantMap &params,
                             Flags flags = None);

private:
    static RoutineResult runOnce(QSqlDatabase &db, const Routine &routine, const QString &name,
                                 const QVariantMap &params, bool handsOutNumbers, bool nested);
    static RoutineResult runWithRetries(QSqlDatabase &db, const Routine &routine, const QString &name,
                                        const QVariantMap &params, bool handsOutNumbers);

    struct Entry {
        Routine routine;
        Flags flags;
        QStringList parameters;
    };
    QHash<QString, Entry> m_routines;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(RoutineRegistry::Flags)

// While alive, routines called on the connection inside its open transaction run without a
// savepoint of their own (two round trips fewer per call on a server). The owner of the
// transaction undoes the whole of it when failed() says a call failed, since that call's
// writes up to its failure are not undone for it. Guards nest; the innermost is told.
class RoutineSavepointsOff {
public:
    explicit RoutineSavepointsOff(const QSqlDatabase &db);
    ~RoutineSavepointsOff();
    RoutineSavepointsOff(const RoutineSavepointsOff &) = delete;
    RoutineSavepointsOff &operator=(const RoutineSavepointsOff &) = delete;

    bool failed() const { return m_failed; }

    // The innermost guard of the connection on this thread, or null.
    static RoutineSavepointsOff *of(const QSqlDatabase &db);
    void markFailed() { m_failed = true; }

private:
    QString m_connection;
    RoutineSavepointsOff *m_outer = nullptr;
    bool m_failed = false;
};
