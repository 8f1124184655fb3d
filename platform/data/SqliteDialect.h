#pragma once
// SQLite: the embedded database of one office. Dates are ISO text, money is an integer of
// ten-thousandths, and the Hungarian collation and the functions SQL text calls are C++
// registered on every connection.

#include "platform/data/Dialect.h"

namespace dataset_detail {
class StatementRows;
}

class SqliteDialect : public Dialect {
public:
    Kind kind() const override { return Kind::SQLite; }
    // PRAGMA foreign_keys=ON; collation HU; functions kv_fold(text),
    // kv_addmonths(date, n) and kv_adddays(date, n).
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
    bool nextSequenceValue(QSqlDatabase &db, const QString &sequence, qint64 *value,
                           QString *error = nullptr) const override;
    bool sessionOwnerGone(QSqlDatabase &db, qint64 key, const QString &computer, qint64 pid) const override;
    QStringList addForeignKeyStatements(const QString &table, const QString &column, const QString &parentTable,
                                        const QString &parentColumn) const override;
    QString likeCI(const QString &expr, const QString &patternExpr) const override;
    QString collateHu(const QString &expr) const override;
    QString differs(const QString &a, const QString &b) const override;
    QString monthStart(const QString &dateExpr) const override;
    QString dateTrim(const QString &expr) const override;
    QString daysBetween(const QString &fromExpr, const QString &toExpr) const override;
    QString dateTimeTrim(const QString &expr) const override;
    QString currencyLiteral(Currency value) const override;
    QString columnType(FieldKind kind, int size = 0) const override;
    QString autoIncrementKey() const override;

    QVariant currencyToSql(Currency value) const override;
    Currency currencyFromSql(const QVariant &value) const override;
    QVariant dateToSql(const QDate &date) const override;
    QVariant dateTimeToSql(const QDateTime &value) const override;

    bool beginTransaction(QSqlDatabase &db, bool lockForWrite, QSqlError *error = nullptr) const override;
    bool inTransaction(const QSqlDatabase &db) const override;
    TypedQuery typedQuery(QSqlDatabase &db, const QString &sql, QString *engineText = nullptr) const override;
    bool setLockTimeout(QSqlDatabase &db, int milliseconds) const override;

    int errorCode(const QSqlError &error) const override;
    // Kept statements run on the engine's own handle only (runKept), never through the driver.
    bool keepsPreparedStatements() const override { return true; }
    bool failedStatementUndoesItself() const override { return true; }
    QString engineVersion(const QSqlDatabase &db) const override;

    // SqliteEngine.cpp
    QString driverName() const override;
    QString engineName() const override;
    void configureConnection(QSqlDatabase &db, const ConnectionString &cs, int timeoutSeconds) const override;
    void *nativeHandle(const QSqlDatabase &db) const override;
    bool tableColumns(QSqlDatabase &db, const QString &table, QList<CatalogColumn> *columns,
                      QSqlError *error = nullptr) const override;
    // From the statement's own column metadata (declared type, table and column of origin).
    std::vector<ResultColumn> resultColumns(const QSqlDatabase &db, const QSqlQuery &query) const override;
    // The rows of a query that has run, straight from the statement handle behind the
    // driver's result; null when there is none.
    static std::unique_ptr<dataset_detail::StatementRows> statementRows(QSqlQuery &query, const Dialect &d);
    // Runs a statement the driver prepared (and never ran) on the statement handle behind it:
    // binds by position as the driver binds, appends at most maxRows rows (all when negative)
    // with the values the driver makes, and resets the statement. The columns are read after
    // every step: another connection's change of a table gives the engine's new statement its
    // own columns, which the driver, run on the same statement, would read with the old count.
    // Errors are the driver's. Unknown (the caller runs it through the driver): a statement
    // with another number of parameters than binds (a name used twice), or none behind the query.
    enum class KeptRun { Done, Failed, Unknown };
    // The schema's version in the database file (it changes with every change of a table,
    // also by another connection); -1 when it cannot be read.
    static qint64 schemaVersion(const QSqlDatabase &db);
    static KeptRun runKept(QSqlQuery &prepared, const QVariantList &binds, int maxRows, QList<QVariantList> *rows,
                           QSqlError *error);
    QString identityInsert(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                           const QString &keyColumn, bool *keyFromConnection) const override;
    QVariant lastInsertedKey(const QSqlDatabase &db) const override;
    std::unique_ptr<SavepointStatements> savepointStatements(const QSqlDatabase &db,
                                                             const QString &name) const override;
};
