#pragma once
// Pieces both dialects share: the Hungarian letter folding behind case-insensitive LIKE,
// the Hungarian ordering, and the ISO date text of SQLite with its arithmetic.
// SQLite runs them as registered functions; PostgreSQL gets the same folding table as
// the body of its SQL function, so the two engines agree by construction.

#include "platform/data/Dialect.h"

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QVariant>

class QSqlQuery;

namespace dialect_detail {

// Upper-case letters folded by kv_fold (ASCII, Latin-1 and Latin Extended-A, which hold
// every Hungarian letter) and their lower-case forms, position by position. Indexes hold texts
// folded by kv_fold and kv_fold_ai: a change of either folding rebuilds them (REINDEX) in a
// schema step.
const QString &foldFrom();
const QString &foldTo();
// The text with every letter of foldFrom() replaced by its lower-case form.
QString fold(QStringView text);

// Lower-case accented letters folded by kv_fold_ai and their base letters, position by position.
const QString &accentFrom();
const QString &accentTo();
// fold(), then every accented letter of accentFrom() replaced by its base letter
// ("Kovács" -> "kovacs", "Őr" -> "or").
QString foldAccents(QStringView text);

// Hungarian ordering (Á with A, Cs after C, Ö after O); <0, 0, >0.
int compareHu(QStringView a, QStringView b);

// Date text as SQLite stores it: "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" (also with ".zzz"
// or a "T" between date and time). Invalid when the text is none of these.
struct SqlDateText {
    // Wall-clock date and time, held as UTC so no daylight-saving gap can move it.
    QDateTime value;
    bool hasTime = false;
};
SqlDateText parseDateText(QStringView text);
// The stored form: date only, or date and time (milliseconds only when not zero).
QString formatDateText(const QDate &date);
QString formatDateTimeText(const QDateTime &value);
// Month and day arithmetic on stored text; keeps the form of the input (date or date-time).
// Months clip to the month's end. Empty (a NULL result) when the text is not a date.
QString addMonthsText(QStringView text, qint64 months);
QString addDaysText(QStringView text, qint64 days);
// n working days (Monday to Friday) on, or back for a negative n; a weekend date counts from the
// working day before it (after it when going back). Keeps the form of the input.
QString addWorkDaysText(QStringView text, qint64 n);

// Field kind from a declared column type ("VARCHAR(50)", "MONEY", "DATETIME",
// "character varying(50)", "numeric(19,4)" ...); the size of a character type in *size.
FieldKind kindFromTypeName(const QString &typeName, int *size);

// A column type both engines name alike (text, whole numbers, dates, GUIDs); empty for the
// kinds each names its own way.
QString sharedColumnType(FieldKind kind, int size);

// Runs sql with values bound by position; false with the engine's text in *error when it fails.
bool runBound(QSqlDatabase &db, const QString &sql, const QVariantList &values, QString *error);

// A sequence's name is a plain identifier (it goes into the statement's text); false with the
// message in *error when it is not.
bool plainSequenceName(const QString &sequence, QString *error);

// The pointer a driver's handle variant holds when its type is named name or alias;
// nullptr otherwise (a closed connection, another engine).
void *handleOf(const QVariant &handle, const char *name, const char *alias = nullptr);
QVariant driverHandle(const QSqlDatabase &db);
QVariant resultHandle(const QSqlQuery &query);

} // namespace dialect_detail
