#pragma once
// PostgreSQL: the shared server of an office. Dates and money are native types
// (DATE, TIMESTAMP, NUMERIC(19,4)); the Hungarian ICU collation "hu" and the SQL functions
// that SQL text calls on both engines are installed by prepareConnection when missing.

#include "platform/data/Dialect.h"

class PostgresDialect : public Dialect {
public:
    Kind kind() const override { return Kind::PostgreSQL; }
    // Sets the session's time zone to the workstation's, then makes sure the collation
    // "hu" and the functions kv_fold(text), kv_addmonths(timestamp, n) and
    // kv_adddays(timestamp, n) exist in their current version (created or replaced under
    // an advisory lock when they don't; that needs the right to create in the schema).
    bool prepareConnection(QSqlDatabase &db, QString *error = nullptr) const override;
    bool setProgramType(QSqlDatabase &db, int programType, QString *error = nullptr) const override;
    bool setSessionUser(QSqlDatabase &db, int userId, QString *error = nullptr) const override;
    bool setChangeLogging(QSqlDatabase &db, bool on, QString *error = nullptr) const override;

    QString now() const override;
    QString today() const override;
    QString addDays(const QString &dateExpr, const QString &daysExpr) const override;
    QString addMonths(const QString &dateExpr, const QString &monthsExpr) const override;
    QString createTempTable(const QString &name, const QString &columnsDdl) const override;
    QString tempTableExists() const override;
    void emptyTable(const QSqlDatabase &db, const QString &table) const override;
    bool deletedRowsLinger() const override { return true; }
    bool writesInWith() const override { return true; }
    bool nextSequenceValue(QSqlDatabase &db, const QString &sequence, qint64 *value,
                           QString *error = nullptr) const override;
    bool sessionOwnerGone(QSqlDatabase &db, qint64 key, const QString &computer, qint64 pid) const override;
    QString identityCatchUp(const QString &table, const QString &keyColumn) const override;
    QStringList addForeignKeyStatements(const QString &table, const QString &column, const QString &parentTable,
                                        const QString &parentColumn) const override;
    QString likeCI(const QString &expr, const QString &patternExpr) const override;
    QString collateHu(const QString &expr) const override;
    QString differs(const QString &a, const QString &b) const override;
    QString monthStart(const QString &dateExpr) const override;
    QString dateTrim(const QString &expr) const override;
    QString daysBetween(const QString &fromExpr, const QString &toExpr) const override;
    QString dateTimeTrim(const QString &expr) const override;
    // Unquoted names fold to lower case on PostgreSQL, so a quoted name is lower-cased too.
    QString quoteIdentifier(const QString &name) const override;
    QString dateLiteral(const QDate &date) const override;
    QString currencyLiteral(Currency value) const override;
    QString columnType(FieldKind kind, int size = 0) const override;
    QString autoIncrementKey() const override;
    QString forUpdate() const override;

    QVariant currencyToSql(Currency value) const override;
    Currency currencyFromSql(const QVariant &value) const override;

    bool inTransaction(const QSqlDatabase &db) const override;
    TypedQuery typedQuery(QSqlDatabase &db, const QString &sql, QString *engineText = nullptr) const override;
    bool lockExclusive(QSqlDatabase &db, qint64 key, QString *error = nullptr) const override;
    bool tryEngineSessionLock(QSqlDatabase &db, qint64 key, bool *taken, QString *error) const override;
    void releaseEngineSessionLock(QSqlDatabase &db, qint64 key) const override;
    bool setLockTimeout(QSqlDatabase &db, int milliseconds) const override;

    int errorCode(const QSqlError &error) const override;
    bool staleStatement(const QSqlError &error) const override;
    bool keepsPreparedStatements() const override { return true; }
    QString engineVersion(const QSqlDatabase &db) const override;

    // PostgresEngine.cpp
    QString driverName() const override;
    QString engineName() const override;
    void configureConnection(QSqlDatabase &db, const ConnectionString &cs, int timeoutSeconds) const override;
    void *nativeHandle(const QSqlDatabase &db) const override;
    // statementMark (StatementMark.h): counted by an event procedure of libpq that sees every
    // result the connection receives.
    static quint64 statementMark(const QSqlDatabase &db);
    bool tableColumns(QSqlDatabase &db, const QString &table, QList<CatalogColumn> *columns,
                      QSqlError *error = nullptr) const override;
    // The statement is described before it runs (no rows read), once per statement text and
    // connection; the tables it reads that the connection has not seen are read from the
    // catalogue in one statement and kept.
    bool learnResultTables(QSqlDatabase &db, const QString &sql, int paramCount, QSqlError *error) const override;
    QList<qint64> unknownResultTables(const QSqlDatabase &db, const QSqlQuery &query) const override;
    bool learnTables(QSqlDatabase &db, const QList<qint64> &tables, QSqlError *error) const override;
    // The driver's type, and the table oid and column number libpq tells per column.
    std::vector<ResultColumn> resultColumns(const QSqlDatabase &db, const QSqlQuery &query) const override;
    bool oneStatementAtATime() const override { return true; }
    // Cancels the statement on the server (milliseconds to a few tens of them).
    void endUnfinished(QSqlDatabase &db, std::unique_ptr<QSqlQuery> &query) const override;
    // Takes up what is left on the wire of the statement run last (the rows not read and the
    // end of its result), which the driver leaves there until the query runs again or goes:
    // until then the connection counts as busy and its transaction state is unknown.
    static void endResult(const QSqlDatabase &db);

    // The statements that create the collation and functions (also for a database owner
    // who installs them by hand for users without the right to create).
    QStringList serverObjectsDdl() const;
};
