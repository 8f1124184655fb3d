#pragma once
// Functions SQL text may call that the engine lacks: a name, the number of arguments, whether
// the result depends on the arguments alone, and a C++ body over the calling connection's
// values. Each subsystem adds its own at program start (its register...SqlFunctions(), before
// the first connection opens); every SQLite connection opened afterwards gets all of them.
// PostgreSQL defines the same names in the subsystem's schema steps.
//
// Values are what the engine holds: NULL (an invalid QVariant), qint64, double, QString or
// QByteArray; dates are stored text. A body answers one of these (a null QString is NULL).

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <initializer_list>

// What a body may do on the connection that called it.
class SqlFunctionCall {
public:
    virtual ~SqlFunctionCall() = default;
    // The first row of a read, values bound by position (an empty row when there is none).
    // sql is a literal: the engine keeps the statement prepared for the connection's next
    // call. False after an engine error: the call then fails with it, whatever the body answers.
    virtual bool firstRow(const char *sql, const QVariantList &binds, QVariantList *row) = 0;
    // Every row of a read.
    virtual bool rows(const char *sql, const QVariantList &binds, QList<QVariantList> *rows) = 0;
};

struct SqlFunction {
    const char *name;
    int arguments;
    // Of its arguments alone: never reads a table, so the engine may fold or index it.
    bool deterministic;
    QVariant (*body)(SqlFunctionCall &call, const QVariantList &args);
};

namespace SqlFunctions {

// Adds the functions; one of the same name and number of arguments is replaced.
void add(std::initializer_list<SqlFunction> functions);
// Every function added so far, in the order added.
QList<SqlFunction> all();

// The first column of the first row of a read on the calling connection; NULL when there is no
// row (and after an engine error, which fails the call).
QVariant firstValue(SqlFunctionCall &call, const char *sql, const QVariantList &binds);

// Reading values as the engine converts them.
bool isNull(const QVariant &value);
// An integer: a real number cut to its whole part, a text read as a number (0 when it is none).
qint64 integer(const QVariant &value);
double real(const QVariant &value);
// Whether the value is an integer or a text that reads as one.
bool isIntegral(const QVariant &value);
// The text of a value; a null QString for NULL.
QString text(const QVariant &value);
// The day, or date and time, of a stored date; invalid for NULL or a text that is no date.
QDate day(const QVariant &value);
QDateTime dateTime(const QVariant &value);

// Answers in the stored form; NULL for an invalid date.
QVariant dateValue(const QDate &date);
QVariant dateTimeValue(const QDateTime &value);

// n working days on (Monday to Friday), as addMunkanap moves them.
QDate addWorkDays(const QDate &date, qint64 n);
// The text folded as kv_fold folds it.
QString fold(QStringView text);
// The text folded as kv_fold_ai folds it: letter case and accents dropped.
QString foldAccents(QStringView text);

} // namespace SqlFunctions
