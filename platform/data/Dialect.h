#pragma once
// The one place that knows how SQLite and PostgreSQL differ. No other code writes
// engine-specific SQL: it asks the dialect of its connection for the piece it needs.

#include "common/lib/Currency.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>

enum class FieldKind {
    Unknown, String, Memo, Integer, LargeInt, Boolean, Float, Currency, Date, DateTime, Time, Blob, Guid
};

// Error numbers the program reports, as the original engine numbered them.
namespace DbError {
constexpr int None = 0;
constexpr int ForeignKey = 547;        // reference violated
constexpr int UniqueKey = 2627;        // duplicate key
constexpr int NotNull = 515;           // NULL into a NOT NULL column
constexpr int Deadlock = 1205;
constexpr int Timeout = -2;            // query or lock wait timed out
constexpr int Other = 50000;           // anything else
}

class Dialect
{
public:
    enum class Kind { SQLite, PostgreSQL };

    virtual ~Dialect() = default;

    static const Dialect &sqlite();
    static const Dialect &postgres();
    // By the connection's driver (QSQLITE / QPSQL).
    static const Dialect &of(const QSqlDatabase &db);
    static const Dialect &of(const QString &connectionName);

    virtual Kind kind() const = 0;
    bool isSQLite() const { return kind() == Kind::SQLite; }

    // Called once on every new connection: foreign keys on, Hungarian collation, LIKE and
    // the functions SQL text may call (on SQLite registered through the driver's handle).
    virtual bool prepareConnection(QSqlDatabase &db, QString *error = nullptr) const = 0;

    // --- pieces of SQL text ---
    virtual QString limit(const QString &selectSql, int rows) const;      // "... LIMIT n"
    virtual QString now() const = 0;                                       // current date-time
    virtual QString today() const = 0;                                     // current date
    virtual QString isnull(const QString &expr, const QString &fallback) const; // COALESCE
    virtual QString concat(const QStringList &parts) const;                // a || b
    virtual QString addDays(const QString &dateExpr, const QString &daysExpr) const = 0;
    // Month arithmetic that clips to the month's end (2024-01-31 + 1 = 2024-02-29).
    virtual QString addMonths(const QString &dateExpr, const QString &monthsExpr) const = 0;
    virtual QString boolLiteral(bool value) const;                         // 1 / 0
    // INSERT ... ON CONFLICT (keys) DO UPDATE SET the other columns; bound parameters "?".
    virtual QString upsert(const QString &table, const QStringList &keyColumns,
                           const QStringList &columns) const;
    // INSERT ... RETURNING key; bound parameters "?".
    virtual QString insertReturning(const QString &table, const QStringList &columns,
                                    const QString &keyColumn) const;
    // "#SzeUgyfelCim" + 1234 -> "temp_SzeUgyfelCim_1234"
    virtual QString tempTableName(const QString &hashName, qint64 number) const;
    virtual QString createTempTable(const QString &name, const QString &columnsDdl) const = 0;
    // Case- and accent-aware LIKE over Hungarian letters ("kovács" finds "Kovács").
    virtual QString likeCI(const QString &expr, const QString &patternExpr) const = 0;
    // Hungarian ordering for ORDER BY.
    virtual QString collateHu(const QString &expr) const = 0;
    // Literal text in single quotes with inner quotes doubled.
    QString quote(const QString &text) const;
    virtual QString quoteIdentifier(const QString &name) const;
    virtual QString dateLiteral(const QDate &date) const;
    virtual QString currencyLiteral(Currency value) const = 0;
    // Column type for a field kind (size for strings).
    virtual QString columnType(FieldKind kind, int size = 0) const = 0;

    // --- values ---
    // Money as stored: NUMERIC(19,4) on PostgreSQL, integer ten-thousandths on SQLite.
    virtual QVariant currencyToSql(Currency value) const = 0;
    virtual Currency currencyFromSql(const QVariant &value) const = 0;
    virtual QVariant dateToSql(const QDate &date) const;
    virtual QDate dateFromSql(const QVariant &value) const;
    virtual QVariant dateTimeToSql(const QDateTime &value) const;
    virtual QDateTime dateTimeFromSql(const QVariant &value) const;

    // --- errors and engine ---
    virtual int errorCode(const QSqlError &error) const = 0;
    bool isTimeout(const QSqlError &error) const { return errorCode(error) == DbError::Timeout; }
    virtual QString engineVersion(const QSqlDatabase &db) const = 0;
};
