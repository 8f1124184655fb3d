/*
 * Hands a parameter file to an external converter process and waits in a local event loop until
 * the process ends or the user cancels. Once written, the parameter file is removed on each way
 * out: failed start, cancel and normal end. The process's exit code is not looked at; the result
 * is read from the target's presence, which is why an earlier target is removed before the start.
 */
#include "childprotection/ui/supplies/Celvaro.h"

#include "common/model/output/SzovegSzerkInditas.h"
#include "platform/core/MessageBox.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QStandardPaths>

QString CelvaroProgramPath()
{
    return OutsideProgramPath(QStringLiteral("CelvaroProgram"), QStringLiteral("Celvaro"));
}

QString CelvaroParameterFajl(const QString &name)
{
    // Qt gives an empty string where the platform has no runtime folder; the application's local
    // data folder then takes its place, and mkpath creates it if needed.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

bool RunCelvaro(QWidget *owner, const QString &parameterFajl, const Adatszolgaltatas::CelvaroParameterek &p)
{
    QString error;
    if (!Adatszolgaltatas::celvaroFajl(parameterFajl, p, &error)) {
        ShowErrorMessage(QStringLiteral("A(z) '%1' fájl nem írható.").arg(QDir::toNativeSeparators(parameterFajl)));
        return false;
    }
    // A target left from an earlier run tells nothing of this one.
    QFile::remove(p.cel);

    const QString program = CelvaroProgramPath();
    QProcess process;
    process.setProgram(program);
    process.setArguments({parameterFajl});
    // Nobody reads the converter's output, so the null device keeps it from piling up in
    // QProcess's buffers, and a read from standard input ends at once.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted()) {
        QFile::remove(parameterFajl);
        ShowErrorMessage(QStringLiteral("A táblázatkészítő program nem indítható: ") + program);
        return false;
    }
    {
        // The 0 to 0 range makes the bar a busy indicator, as the converter reports no progress.
        QProgressDialog wait(QStringLiteral("Az Excel fájl készítése..."), QStringLiteral("Mégse"), 0, 0, owner);
        wait.setObjectName(QStringLiteral("CelvaroWait"));
        wait.setWindowModality(Qt::ApplicationModal);
        wait.setMinimumDuration(0);
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&wait, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
        // A process that has already ended will not emit finished again, so entering the loop then
        // would wait until the user cancelled.
        if (process.state() != QProcess::NotRunning) {
            wait.show();
            loop.exec();
        }
        // Still running here means that the loop was left by cancelling. The process is killed and
        // waited for before its parameter file is removed.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    QFile::remove(parameterFajl);
    const bool kesz = QFileInfo::exists(p.cel);
    if (kesz)
        ShowInformationMessage(QStringLiteral("A fájl elkészült: ") + p.cel);
    else
        ShowWarningMessage(QStringLiteral("A fájl nem készült el."));
    return kesz;
}
