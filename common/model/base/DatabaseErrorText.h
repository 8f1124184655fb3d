#pragma once
// How a database error reaches a user: for a refusal of the engine (an error code the data
// layer gives) the program's own sentence first and the engine's text as the line below it; a
// message of the program's own (code 0, or a read-only refusal already worded) as it is. A lock
// another connection holds past the wait (DbError::Timeout, DbError::Deadlock) gives
// DatabaseBusyText alone: the engine's words add nothing there, the caller logs them.

#include <QString>

QString DatabaseErrorText(int code, const QString &message);
// "Az adatbázist egy másik felhasználó használja, próbálja újra."
QString DatabaseBusyText();
// A failed routine or run as the user reads it under the program's own sentence: DatabaseErrorText
// and, unless the database was busy, the code in brackets ("... (547)").
QString RoutineErrorText(int code, const QString &message);
