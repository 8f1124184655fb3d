/*
 * Turns a program name or command line into a child process, either detached or waited for, and
 * passes URLs on to an installed opener. Both waiting calls with an argument list go through
 * runToEnd, which prepares, starts and waits; the command line form splits its text and joins
 * them. The opener is process-wide state, so openUrl returns false until setDesktopOpener has
 * stored one.
 */
#include "platform/process/Process.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QString findExecutable(const QString &program)
{
    if (program.trimmed().isEmpty())
        return {};
    // A slash decides the route: "tool" is searched for on the PATH, "./tool" is checked as a
    // file.
    if (!program.contains(QLatin1Char('/'))) {
        const QString found = QStandardPaths::findExecutable(program);
        return found.isEmpty() ? QString() : QFileInfo(found).absoluteFilePath();
    }
    const QFileInfo info(program);
    // Folders can carry the execute permission too, hence the isFile() test.
    if (info.isFile() && info.isExecutable())
        return info.absoluteFilePath();
    return {};
}

bool startDetached(const QString &program, const QStringList &args, const QString &workingDirectory, qint64 *pid)
{
    if (program.isEmpty())
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    return process.startDetached(pid);
}

void prepareWaitedProcess(QProcess &process, const QString &program, const QStringList &args,
                          const QString &workingDirectory)
{
    process.setProgram(program);
    process.setArguments(args);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    // Must be set before start(). With the null device a child that reads input gets end of file
    // at once instead of blocking the endless wait.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
}

namespace {

// Runs the program to its end; false when it could not be started.
bool runToEnd(QProcess &process, const QString &program, const QStringList &args, const QString &workingDirectory)
{
    if (program.isEmpty())
        return false;
    prepareWaitedProcess(process, program, args, workingDirectory);
    process.start();
    if (!process.waitForStarted(-1))
        return false;
    // The result is ignored because it is also false when the process has already ended.
    process.waitForFinished(-1);
    return true;
}

} // namespace

unsigned int WinExecAndWait32(const QString &program, const QStringList &args, int Visibility,
                              const QString &workingDirectory)
{
    Q_UNUSED(Visibility);
    QProcess process;
    return runToEnd(process, program, args, workingDirectory) ? 1 : 0;
}

int WinExecAndWait(const QString &program, const QStringList &args, int Visibility, const QString &workingDirectory)
{
    Q_UNUSED(Visibility);
    QProcess process;
    if (!runToEnd(process, program, args, workingDirectory))
        return 0;
    // exitCode() is meaningful only after a normal exit.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

unsigned int WinExecAndWait32(const QString &FileName, int Visibility)
{
    QStringList parts = QProcess::splitCommand(FileName);
    if (parts.isEmpty())
        return 0;
    const QString program = parts.takeFirst();
    return WinExecAndWait32(program, parts, Visibility);
}

namespace {

DesktopOpener &desktopOpener()
{
    static DesktopOpener opener;
    return opener;
}

} // namespace

void setDesktopOpener(DesktopOpener opener)
{
    desktopOpener() = std::move(opener);
}

bool hasDesktopOpener()
{
    return bool(desktopOpener());
}

bool openUrl(const QUrl &url)
{
    // Calling an empty std::function throws, so the opener is tested first.
    return desktopOpener() && desktopOpener()(url);
}
