#pragma once
// How a database error reaches a user: for a refusal of the engine (an error code the data
// layer gives) the program's own sentence first and the engine's text as the line below it; a
// message of the program's own (code 0, or a read-only refusal already worded) as it is. A lock
// another connection holds past the wait (DbError::Timeout, DbError::Deadlock) gives
// DatabaseBusyText alone: the engine's words add nothing there, the caller logs them.

#include <QString>

class DatasetError;
class Dialect;
class QSqlDatabase;
class QSqlError;

QString DatabaseErrorText(int code, const QString &message);
// "Az adatbázist egy másik felhasználó használja, próbálja újra."
QString DatabaseBusyText();
// A failed routine or run as the user reads it under the program's own sentence: DatabaseErrorText
// and, unless the database was busy, the code in brackets ("... (547)").
QString RoutineErrorText(int code, const QString &message);
// A statement the engine refused, as the user reads it: DatabaseErrorText of the engine's code
// and words (the words those of the server, without the driver's), a refused write to a
// read-only database worded as the data layer words it. Where the sentence stands alone (a
// busy database) the engine's full text goes to the error log; otherwise it is the message's
// detail line, logged where the message is.
QString DatabaseErrorMessage(const Dialect &dialect, const QSqlError &error);
QString DatabaseErrorMessage(const QSqlDatabase &db, const QSqlError &error);
// The same raised as the data layer raises it: that message with the engine's code.
DatasetError DatabaseError(const Dialect &dialect, const QSqlError &error);
DatasetError DatabaseError(const QSqlDatabase &db, const QSqlError &error);
