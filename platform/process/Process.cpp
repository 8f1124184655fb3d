#include "platform/process/Process.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QString findExecutable(const QString &program)
{
    if (program.trimmed().isEmpty())
        return {};
    if (!program.contains(QLatin1Char('/'))) {
        const QString found = QStandardPaths::findExecutable(program);
        return found.isEmpty() ? QString() : QFileInfo(found).absoluteFilePath();
    }
    const QFileInfo info(program);
    if (info.isFile() && info.isExecutable())
        return info.absoluteFilePath();
    return {};
}

bool startDetached(const QString &program, const QStringList &args,
                   const QString &workingDirectory, qint64 *pid)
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
