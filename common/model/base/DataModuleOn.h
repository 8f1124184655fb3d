#pragma once
// The data module's services that work on a connection they are given, for model code that
// is handed its connection and the program type instead of reaching the data module.

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

// Runs sql on db with binds as the data module runs its statements: forward only, once the
// connection's pending reads are put aside. Raises DatasetError in the user's words (the
// engine's code kept), or "Nincs kapcsolat az adatbázissal." when db is not open.
QSqlQuery RunQueryOn(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {});
// Creates the temporary table name (columnsDdl: its column list) by db's dialect, unprepared
// (PostgreSQL prepares no DDL), and notes it as a statement of the connection. A refusal raises
// DatasetError in the user's words, as RunQueryOn's.
void CreateTempTableOn(const QSqlDatabase &db, const QString &name, const QString &columnsDdl);
// A work table's name from the original's "#name": "temp_name" in lower case.
QString TempTableNameOf(const QString &hashName);
// A name of a work table of this program: "temp_" and up to 100 letters, digits and "_". Only
// such a name goes into a statement's text.
bool IsWorkTableName(const QString &name);
// The value of resultField (the first column when empty) in the first row; Null when db is not
// open, the query gives no row or has no such column. SQL errors raise as RunQueryOn's.
QVariant RunSQLOn(const QSqlDatabase &db, const QString &sql, const QString &resultField = QString(),
                  const QVariantList &binds = {});

// DBParams on db, one row per name, names compared exactly. A reader gives the default when the
// name has no row, 0 (or empty) for a NULL value; while db is not open a number reads -1, a text
// or date its default. A writer inserts or updates the name's row and raises DatasetError.
double GetFloatDBParamOn(const QSqlDatabase &db, const QString &name, double nullValue);
int GetIntDBParamOn(const QSqlDatabase &db, const QString &name, int nullValue);
QString GetStrDBParamOn(const QSqlDatabase &db, const QString &name, const QString &nullValue);
QDate GetDateDBParamOn(const QSqlDatabase &db, const QString &name, const QDate &nullValue);
void SetFloatDBParamOn(const QSqlDatabase &db, const QString &name, double value);
void SetIntDBParamOn(const QSqlDatabase &db, const QString &name, int value);
void SetStrDBParamOn(const QSqlDatabase &db, const QString &name, const QString &value);
void SetDateDBParamOn(const QSqlDatabase &db, const QString &name, const QDate &value);

// One AdmLog row on db for the program type, inside whatever transaction db has open; raises
// on failure. UserID is left out when vUser is Null; the time is the database's.
void SaveLogOn(const QSqlDatabase &db, int programType, const QVariant &vUser, int nType, const QString &szEventStr);
// The same line, never raising: a failure goes to the error log.
void SaveLogQuietOn(const QSqlDatabase &db, int programType, const QVariant &vUser, int nType,
                    const QString &szEventStr);

// The name the rights test matches AdmTipus.TipusNev with for a program type: its deliverable's
// name ("somarin"); for a type that is no deliverable's, the application's name.
QString ProgramFileNameOf(int programType);
// Whether the user's group holds the right in the program type (by its TipusNev), read on db;
// false while db is not open.
bool IsActiveFunctionOn(const QSqlDatabase &db, int programType, int nUser, int nJogID);

// Creates the first user of the database on db, an administrator (group 2), in one
// transaction; passwordHash is the stored hash text. Refused when the database already has a
// user. Returns the new UserID, 0 on failure (with the reason in error).
int CreateFirstAdministratorOn(QSqlDatabase db, const QString &loginName, const QString &fullName,
                               const QString &passwordHash, QString *error = nullptr);
