#pragma once
// Starting outside programs. A program is always started with an argument list, never through
// a shell line, so no value handed to it can change what runs.

#include <QString>
#include <QUrl>
#include <functional>
#include <QStringList>

class QProcess;

// The absolute path of an executable program file: program itself when it names an
// executable file (an absolute path, or a path relative to the working folder), or, for a
// bare name without a folder, the first executable of that name on the PATH. Empty when
// there is none.
QString findExecutable(const QString &program);

// Starts program with args without waiting for it (in workingDirectory when one is given).
// False when it could not be started (missing, not executable ...); pid receives the
// process id on success.
bool startDetached(const QString &program, const QStringList &args = {}, const QString &workingDirectory = QString(),
                   qint64 *pid = nullptr);

// Show states of a started program's window, as callers pass them. A program started here
// opens its windows the way it decides itself; the state is accepted for the callers' sake.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;

// Runs program with args and waits, without a time limit, until it ends. The calling thread
// blocks meanwhile (its windows do not repaint). The program gets the caller's environment,
// the working folder workingDirectory (the caller's own when empty) and no standard input or
// output of the caller. Returns 0 when the program could not be started (missing, not
// executable ...), otherwise 1 once it has ended, whatever its exit code.
unsigned int WinExecAndWait32(const QString &program, const QStringList &args, int Visibility,
                              const QString &workingDirectory = QString());

// Runs program with args as WinExecAndWait32 does and returns its exit code; 0 when it could not
// be started. A program that crashed returns -1. The argument list has no length limit.
int WinExecAndWait(const QString &program, const QStringList &args, int Visibility,
                   const QString &workingDirectory = QString());

// Prepares process to run program with args as the two above run it (no standard input or
// output of the caller), for a caller that waits for it itself.
void prepareWaitedProcess(QProcess &process, const QString &program, const QStringList &args,
                          const QString &workingDirectory = QString());

// The same for a command line held as one text ("program arg1 "arg 2""), for callers whose
// command line is a setting: it is split into the program and its arguments as
// QProcess::splitCommand does (blanks separate, double quotes group, """ is a literal quote)
// and never handed to a shell, so "|", ";", "$(...)" and the like reach the program as
// plain text.
unsigned int WinExecAndWait32(const QString &FileName, int Visibility);

// Opens a URL (a file, a "mailto:" link ...) with the program the desktop has for it, through
// the opener the desktop side installs (installDesktopOpener in platform/ui). False when none
// could be started or no opener is installed.
bool openUrl(const QUrl &url);
using DesktopOpener = std::function<bool(const QUrl &url)>;
void setDesktopOpener(DesktopOpener opener);
bool hasDesktopOpener();
