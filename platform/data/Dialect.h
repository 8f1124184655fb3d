#pragma once
// The one place that knows how SQLite and PostgreSQL differ. No other code writes
// engine-specific SQL: it asks the dialect of its connection for the piece it needs.

#include "platform/core/Currency.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class QSqlQuery;
struct ConnectionString;

enum class FieldKind {
    Unknown,
    String,
    Memo,
    Integer,
    LargeInt,
    Boolean,
    Float,
    Currency,
    Date,
    DateTime,
    Time,
    Blob,
    Guid
};

// Error numbers the program reports, as the original engine numbered them.
namespace DbError {
constexpr int None = 0;
constexpr int ForeignKey = 547; // reference violated
constexpr int UniqueKey = 2627; // duplicate key
constexpr int NotNull = 515; // NULL into a NOT NULL column
constexpr int Deadlock = 1205;
constexpr int Timeout = -2; // query or lock wait timed out
constexpr int NoSuchRoutine = 2812; // a routine called by a name nobody registered
constexpr int ReadOnly = 3906; // a write to a database that can only be read
constexpr int Other = 50000; // anything else
} // namespace DbError

// A column of a table or view as the engine's catalogue describes it.
struct CatalogColumn {
    QString name; // as the catalogue spells it (lower case on PostgreSQL)
    // The declared type: "VARCHAR(40)" on SQLite, "character varying(40)" on PostgreSQL.
    QString typeName;
    FieldKind kind = FieldKind::Unknown;
    int size = 0; // characters of a String
    bool required = false; // NOT NULL
    bool key = false; // part of the primary key
    bool autoIncrement = false; // filled by the database on insert (identity, rowid)
};

// A column of a query's result: its kind and size, and the table and column its value
// comes from (empty for expressions).
struct ResultColumn {
    QString name;
    FieldKind kind = FieldKind::Unknown;
    int size = 0;
    int sqlType = 0; // QMetaType id the driver reports
    QString table, column;
    bool autoIncrement = false;
};

// One savepoint set and ended again and again on a connection (RepeatedSavepoint).
class SavepointStatements {
public:
    enum Op { Set, Release, Rollback, ReleaseAndSet };
    virtual ~SavepointStatements() = default;
    virtual bool run(Op op, QString *error) = 0;
};

class Dialect {
public:
    enum class Kind { SQLite, PostgreSQL };

    virtual ~Dialect() = default;

    static const Dialect &sqlite();
    static const Dialect &postgres();
    // By the connection's driver (QSQLITE / the PostgreSQL driver).
    static const Dialect &of(const QSqlDatabase &db);
    static const Dialect &of(const QString &connectionName);

    virtual Kind kind() const = 0;
    // For platform/data and its tests; other code asks the dialect for what it needs by name
    // (engineName, tableColumns, the pieces of SQL below).
    bool isSQLite() const { return kind() == Kind::SQLite; }

    // Called once on every new connection: foreign keys on, Hungarian collation, LIKE and
    // the functions SQL text may call (on SQLite registered through the driver's handle).
    // ConnectionString::open calls it; code that opens a connection otherwise must too.
    virtual bool prepareConnection(QSqlDatabase &db, QString *error = nullptr) const = 0;
    // The program type of the connection, answered by GetCurrentAppType() inside SQL text (NULL
    // until set; 0 or less clears it). getIntDBParam(name) answers DBParams' ParamInt of a name
    // (NULL for a missing one) on every prepared connection.
    virtual bool setProgramType(QSqlDatabase &db, int programType, QString *error = nullptr) const = 0;
    // The user of the connection, answered by GetCurrentUserID() inside SQL text (NULL until set;
    // 0 clears it): change-log rows written by triggers record it.
    virtual bool setSessionUser(QSqlDatabase &db, int userId, QString *error = nullptr) const = 0;
    // Change logging of the connection: kv_logging() answers 1, or 0 while it is off. A routine that
    // must not log (a year's deletion) turns it off and on again around its work.
    virtual bool setChangeLogging(QSqlDatabase &db, bool on, QString *error = nullptr) const = 0;

    // --- pieces of SQL text ---
    virtual QString limit(const QString &selectSql, int rows) const; // "... LIMIT n"
    virtual QString now() const = 0; // current date-time
    virtual QString today() const = 0; // current date
    virtual QString isnull(const QString &expr, const QString &fallback) const; // COALESCE
    virtual QString concat(const QStringList &parts) const; // a || b
    // Date arithmetic through kv_adddays / kv_addmonths, which both engines define. The
    // result is a timestamp on PostgreSQL and text in the form of the input on SQLite:
    // read it with dateFromSql / dateTimeFromSql.
    virtual QString addDays(const QString &dateExpr, const QString &daysExpr) const = 0;
    // Month arithmetic that clips to the month's end (2024-01-31 + 1 = 2024-02-29).
    virtual QString addMonths(const QString &dateExpr, const QString &monthsExpr) const = 0;
    // Whole days from the day of one date expression to the day of another (negative when the
    // second is earlier), as an integer; times of day are left out. The first expression comes
    // first in the text, so placeholders bind in the order given.
    virtual QString daysBetween(const QString &fromExpr, const QString &toExpr) const = 0;
    // The first day of the month of a date or date-time expression, comparable with stored
    // dates and date-times (the first of the month sorts at or before every moment of it);
    // NULL stays NULL.
    virtual QString monthStart(const QString &dateExpr) const = 0;
    virtual QString boolLiteral(bool value) const; // 1 / 0
    // INSERT ... ON CONFLICT (keys) DO UPDATE SET the other columns; bound parameters "?".
    virtual QString upsert(const QString &table, const QStringList &keyColumns, const QStringList &columns) const;
    // INSERT ... RETURNING key; bound parameters "?".
    virtual QString insertReturning(const QString &table, const QStringList &columns, const QString &keyColumn) const;
    // "#PartnerCim" + 1234 -> "temp_PartnerCim_1234"
    virtual QString tempTableName(const QString &hashName, qint64 number) const;
    // A number unique within the process, for temporary table names.
    static qint64 newTempNumber();
    virtual QString createTempTable(const QString &name, const QString &columnsDdl) const = 0;
    // What adds a reference table(column) -> parentTable(parentColumn) to tables that already
    // exist: a constraint not checked on the rows there (PostgreSQL), or triggers raising the
    // engine's own foreign-key message (SQLite, which cannot add a constraint to a table).
    virtual QStringList addForeignKeyStatements(const QString &table, const QString &column, const QString &parentTable,
                                                const QString &parentColumn) const = 0;
    // LIKE without regard to case, Hungarian letters included ("kovács" finds "Kovács",
    // "á%" finds "Ágnes"); accents still count ("o%" does not find "Ödön"). "%" and "_"
    // are the wildcards; there is no escape character. Any value is compared as text.
    virtual QString likeCI(const QString &expr, const QString &patternExpr) const = 0;
    // Hungarian ordering for ORDER BY (Á with A, Cs after C, Ö after O). Text expressions
    // only: PostgreSQL refuses a collation on numbers and dates.
    virtual QString collateHu(const QString &expr) const = 0;
    // "a differs from b" with Null as a value of its own: Null differs from any value and not
    // from Null; never Null itself.
    virtual QString differs(const QString &a, const QString &b) const = 0;
    // A begins-with search for text taken as it is ("%", "_", quotes and backslashes are
    // plain characters), without regard to case (Hungarian letters included).
    QString likeCIPrefix(const QString &expr, const QString &text) const;
    // The same search with the pattern bound: patternExpr (a placeholder) takes the value of
    // likePrefixPattern(text).
    QString likeCIPrefixBound(const QString &expr, const QString &patternExpr) const;
    static QString likePrefixPattern(const QString &text);
    // The same search in the form an index on the folded text serves: foldedExpr (foldedText(x),
    // or kv_fold_ai(x) where accents do not count either) at or after lowExpr and, when highExpr
    // is not empty, before it, compared character by character. lowExpr takes the typed text
    // folded as foldedExpr folds it, highExpr prefixEnd of that: exactly the texts that begin
    // with the typed text lie between them.
    QString foldedPrefixRange(const QString &foldedExpr, const QString &lowExpr, const QString &highExpr) const;
    // The text of expr folded as kv_fold folds it, in the form its index holds.
    QString foldedText(const QString &expr) const;
    // The first text after every text that begins with prefix, by character codes: the prefix
    // with its last character moved on by one (the last possible characters dropped first); empty
    // when there is none: every text at or after such a prefix begins with it.
    static QString prefixEnd(const QString &prefix);
    // CREATE INDEX name ON table (unless there) of the folded expression, ordered as
    // foldedPrefixRange compares.
    QString foldedIndex(const QString &name, const QString &table, const QString &foldedExpr) const;
    // A value as it is bound: money, dates and Booleans in the engine's form; Null as Null.
    QVariant valueToSql(const QVariant &value) const;
    // The day of a date or date-time expression, comparable with a date literal
    // ('2024-03-05') and ordered by day.
    virtual QString dateTrim(const QString &expr) const = 0;
    // A date-time expression to the minute, comparable with a literal '2024-03-05 10:30'.
    virtual QString dateTimeTrim(const QString &expr) const = 0;
    // Literal text in single quotes with inner quotes doubled.
    QString quote(const QString &text) const;
    // "name" (lower-cased on PostgreSQL, where unquoted names fold to lower case).
    virtual QString quoteIdentifier(const QString &name) const;
    virtual QString dateLiteral(const QDate &date) const; // NULL when invalid
    // An amount as stored, for SQL text (raw ten-thousandths on SQLite).
    virtual QString currencyLiteral(Currency value) const = 0;
    // Column type for a field kind (size for strings).
    virtual QString columnType(FieldKind kind, int size = 0) const = 0;
    // Type and constraint of an identity key column ("ID <autoIncrementKey()>").
    virtual QString autoIncrementKey() const = 0;
    // Appended to a SELECT that locks the rows it reads until the transaction ends
    // (" FOR UPDATE" on PostgreSQL; empty on SQLite, whose write transaction locks the file).
    virtual QString forUpdate() const;

    // --- transactions and locks ---
    // Starts a transaction that may write. On SQLite it takes the write lock at once (BEGIN
    // IMMEDIATE), waiting for another writer under the connection's busy time-out, so a save
    // that reads before it writes cannot fail half-way on a busy file; lockForWrite (what
    // routines that hand out numbers ask for) changes nothing there. A lock that cannot be had
    // reads as DbError::Timeout. Reading alone goes through beginReadOnlyTransaction.
    virtual bool beginTransaction(QSqlDatabase &db, bool lockForWrite, QSqlError *error = nullptr) const;
    // Whether a transaction is open on the connection.
    virtual bool inTransaction(const QSqlDatabase &db) const = 0;
    // Starts a transaction in which the database refuses every change (PostgreSQL: READ
    // ONLY; SQLite: query_only); endReadOnlyTransaction rolls it back and lifts the guard.
    virtual bool beginReadOnlyTransaction(QSqlDatabase &db, QSqlError *error = nullptr) const;
    virtual void endReadOnlyTransaction(QSqlDatabase &db) const;
    // How the engine's own parser reads a text a user typed to list rows, before it runs:
    // one statement that returns rows and writes nothing by itself (a write it reaches is
    // refused by the read-only transaction it runs in), one that returns no rows (a command),
    // more than one statement, or a text the engine refuses as it stands (engineText says
    // why). Nothing runs; called outside a transaction.
    enum class TypedQuery { OneQuery, NotAQuery, Several, Refused };
    virtual TypedQuery typedQuery(QSqlDatabase &db, const QString &sql, QString *engineText = nullptr) const = 0;
    // Takes a database-wide lock named by key, held until the transaction ends
    // (an advisory lock on PostgreSQL; nothing more on SQLite, where a write
    // transaction already excludes other writers).
    virtual bool lockExclusive(QSqlDatabase &db, qint64 key, QString *error = nullptr) const;
    // Takes the lock named by key for the connection beyond its transactions, without waiting:
    // false (error empty) when another holder has it, another connection of this program or,
    // on PostgreSQL, of any workstation. Held until releaseSessionLock or until the connection
    // ends: a session advisory lock on PostgreSQL; on SQLite (one workstation) a mark of this
    // process for the database file. A connection holds a key once: a second take fails.
    bool trySessionLock(QSqlDatabase &db, qint64 key, QString *error = nullptr) const;
    // Gives the lock back when this connection holds it; nothing otherwise.
    void releaseSessionLock(QSqlDatabase &db, qint64 key) const;
    // The next value of a sequence the schema made (on SQLite a one-row table of that name whose
    // Value moves on); false with the engine's message when it cannot be taken. Names are plain
    // identifiers, anything else is refused.
    virtual bool nextSequenceValue(QSqlDatabase &db, const QString &sequence, qint64 *value,
                                   QString *error = nullptr) const = 0;
    // Whether the program that holds the session lock key (taken with trySessionLock), started on
    // computer as process pid, is gone: on PostgreSQL its lock is free; on SQLite (one
    // workstation) the computer is this one and no process pid runs on it. A lock this process
    // holds is never gone.
    virtual bool sessionOwnerGone(QSqlDatabase &db, qint64 key, const QString &computer, qint64 pid) const = 0;
    // How long a statement waits for a lock held by another connection before it fails
    // with DbError::Timeout.
    virtual bool setLockTimeout(QSqlDatabase &db, int milliseconds) const = 0;

    // --- values ---
    // Money as stored: NUMERIC(19,4) on PostgreSQL (bound as exact text), integer
    // ten-thousandths on SQLite.
    virtual QVariant currencyToSql(Currency value) const = 0;
    virtual Currency currencyFromSql(const QVariant &value) const = 0;
    // Dates and date-times to bind: native on PostgreSQL, ISO text "yyyy-MM-dd" /
    // "yyyy-MM-dd HH:mm:ss[.zzz]" on SQLite; an invalid one binds NULL. The readers accept
    // what either engine hands back.
    virtual QVariant dateToSql(const QDate &date) const;
    virtual QDate dateFromSql(const QVariant &value) const;
    virtual QVariant dateTimeToSql(const QDateTime &value) const;
    virtual QDateTime dateTimeFromSql(const QVariant &value) const;

    // --- errors and engine ---
    // The DbError number of an engine error (None for no error).
    virtual int errorCode(const QSqlError &error) const = 0;
    bool isTimeout(const QSqlError &error) const { return errorCode(error) == DbError::Timeout; }
    // Whether a statement kept prepared failed because it can no longer run as prepared (the
    // columns under it changed, the server lost it): it is prepared again.
    virtual bool staleStatement(const QSqlError &) const { return false; }
    // Whether statements may be kept prepared across runs. SQLite runs a kept one on the engine's
    // handle only: one whose columns another connection's schema change altered is prepared
    // again by the engine under Qt's driver, which would still read the old number of columns.
    virtual bool keepsPreparedStatements() const { return false; }
    // "SQLite 3.40.1", or PostgreSQL's version() text.
    virtual QString engineVersion(const QSqlDatabase &db) const = 0;

    // --- the engine behind the Qt SQL driver ---
    // The Qt SQL driver: "QSQLITE" / the program's own PostgreSQL driver (PostgresDriver.h).
    virtual QString driverName() const = 0;
    // The engine's short name, as the schema files mark engine-specific lines:
    // "sqlite" / "postgres".
    virtual QString engineName() const = 0;
    // Gives a connection not yet opened what the connection string says: the file
    // (SQLite), or host, port, database, user and password (PostgreSQL), and the time-out.
    virtual void configureConnection(QSqlDatabase &db, const ConnectionString &cs, int timeoutSeconds) const = 0;
    // The engine's own handle of the connection (sqlite3*, PGconn*); nullptr on a closed
    // connection or one of another engine.
    virtual void *nativeHandle(const QSqlDatabase &db) const = 0;

    // --- the catalogue ---
    // The columns of a table or view (name without regard to case), in their order; none
    // for an unknown table. Fails (false, error) only when the catalogue cannot be read.
    virtual bool tableColumns(QSqlDatabase &db, const QString &table, QList<CatalogColumn> *columns,
                              QSqlError *error = nullptr) const = 0;
    // Where the columns of a result come from. The catalogue's answers are kept per
    // connection and table (Dialect::forgetCatalogue); on PostgreSQL they are asked in one
    // statement for every table a result reads that the connection has not seen yet.
    //
    //   learnResultTables(db, sql, n)   before running sql (n "?" parameters), while the
    //                                   connection is free: reads what the catalogue must
    //                                   tell about its tables (PostgreSQL; nothing on SQLite)
    //   unknownResultTables(query)      after it ran: tables still unknown; the caller ends
    //                                   the statement, calls learnTables and runs it again
    //   resultColumns(query)            the columns of the running statement
    virtual bool learnResultTables(QSqlDatabase &db, const QString &sql, int paramCount, QSqlError *error) const;
    virtual QList<qint64> unknownResultTables(const QSqlDatabase &db, const QSqlQuery &query) const;
    virtual bool learnTables(QSqlDatabase &db, const QList<qint64> &tables, QSqlError *error) const;
    virtual std::vector<ResultColumn> resultColumns(const QSqlDatabase &db, const QSqlQuery &query) const = 0;
    // Forgets what the catalogue told about the tables of db's connection: after the schema
    // changed (Schema::update, noteStatement). A table dropped and made again
    // is met as a new table on PostgreSQL anyway, and a column added is read when first met.
    static void forgetCatalogue(const QSqlDatabase &db);
    // Called after a statement ran on db outside a dataset (SqlCommand, routines): a
    // CREATE, ALTER or DROP forgets the catalogue.
    static void noteStatement(const QSqlDatabase &db, const QString &sql);
    // Times the catalogue was read on db's connection (tests of the cache).
    static int catalogueReads(const QSqlDatabase &db);

    // --- statements ---
    // The INSERT of a row whose key the database fills ("?" bound in the order of columns,
    // none: default values): RETURNING the key, or, where the engine hands the key out on
    // the connection (SQLite's rowid: an INTEGER PRIMARY KEY AUTOINCREMENT), a plain
    // INSERT with keyFromConnection set; then lastInsertedKey reads the key.
    virtual QString identityInsert(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                                   const QString &keyColumn, bool *keyFromConnection) const;
    virtual QVariant lastInsertedKey(const QSqlDatabase &db) const;
    // A failed statement inside a transaction undoes only its own changes and leaves the
    // transaction going (SQLite); elsewhere (PostgreSQL) it spoils the transaction, so work that
    // may fail runs under a savepoint.
    virtual bool failedStatementUndoesItself() const { return false; }
    // A statement being read keeps the connection from any other (PostgreSQL): readers
    // release theirs before another statement runs.
    virtual bool oneStatementAtATime() const { return false; }
    // Ends a statement whose rows were not all read: on PostgreSQL the server is told to
    // stop sending them, so the driver need not read them over the wire.
    virtual void endUnfinished(QSqlDatabase &db, std::unique_ptr<QSqlQuery> &query) const;
    // The statements of a savepoint run many times (prepared once where the engine can).
    virtual std::unique_ptr<SavepointStatements> savepointStatements(const QSqlDatabase &db, const QString &name) const;
    // A SELECT with one "?" (a table name) that gives a row when the connection has a
    // temporary table of that name of its own.
    virtual QString tempTableExists() const = 0;
    // Empties table (quoted), a working table of this connection's own, inside the open
    // transaction if any: DELETE on a kept statement; TRUNCATE on PostgreSQL (a deleted row stays
    // until a vacuum, which never comes to a temporary table), run unprepared once the
    // connection's pending reads are put aside. Raises DatasetError.
    virtual void emptyTable(const QSqlDatabase &db, const QString &table) const;
    // Empties table (quoted), a small working table of this connection's own emptied at every
    // load, inside the open transaction if any, so that the statements on it keep their plans:
    // DELETE on a kept statement. Where deleted rows linger (deletedRowsLinger), emptyTable
    // instead once the rows deleted from the table on this connection since its last such
    // emptying reach smallTableReclaimRows, so the table never grows by more. Raises
    // DatasetError.
    void emptySmallTable(const QSqlDatabase &db, const QString &table) const;
    static constexpr qint64 smallTableReclaimRows = 2000;
    // Whether a deleted row of a temporary table keeps its room until the table is emptied
    // whole (PostgreSQL: nothing vacuums a temporary table).
    virtual bool deletedRowsLinger() const { return false; }
    // Whether a statement may change rows in a WITH part (UPDATE ... RETURNING inside WITH)
    // and another table in its main part, all in one round trip.
    virtual bool writesInWith() const { return false; }
    // Run after rows with explicit keys went into a table with an identity key: the identity
    // goes on past the highest key (PostgreSQL's sequence; empty on SQLite, whose AUTOINCREMENT
    // follows explicit keys by itself).
    virtual QString identityCatchUp(const QString &table, const QString &keyColumn) const;

protected:
    // The engine's part of trySessionLock: sets taken, false only when the engine failed.
    // Nothing on SQLite (taken); a session advisory lock on PostgreSQL.
    virtual bool tryEngineSessionLock(QSqlDatabase &db, qint64 key, bool *taken, QString *error) const;
    virtual void releaseEngineSessionLock(QSqlDatabase &db, qint64 key) const;
};
