#pragma once
// How a database error reaches a user: for a refusal of the engine (an error code the data
// layer gives) the program's own sentence first and the engine's text as the line below it; a
// message of the program's own (code 0, or a read-only refusal already worded) as it is.

#include <QString>

QString DatabaseErrorText(int code, const QString &message);
