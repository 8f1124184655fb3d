#pragma once
// Starting outside programs. A program is always started with an argument list, never through
// a shell line, so no value handed to it can change what runs.

#include <QString>
#include <QStringList>

// The absolute path of an executable program file: program itself when it names an
// executable file (an absolute path, or a path relative to the working folder), or, for a
// bare name without a folder, the first executable of that name on the PATH. Empty when
// there is none.
QString findExecutable(const QString &program);

// Starts program with args without waiting for it (in workingDirectory when one is given).
// False when it could not be started (missing, not executable ...); pid receives the
// process id on success.
bool startDetached(const QString &program, const QStringList &args = {},
                   const QString &workingDirectory = QString(), qint64 *pid = nullptr);
