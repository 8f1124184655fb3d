/*
 * Starts a child process and runs a nested event loop until it ends or the user cancels, so the
 * caller blocks while windows go on repainting. The finished signal and the cancel button both
 * only quit that loop. What happened is decided afterwards from the cancel flag and the process
 * state.
 */
#include "common/ui/base/ProgramWait.h"

#include "platform/core/MessageBox.h"
#include "platform/process/Process.h"

#include <QEventLoop>
#include <QProcess>
#include <QProgressDialog>

int WinExecAndWaitDlg(QWidget *parent, const QString &program, const QStringList &args, int Visibility,
                      const QString &text, bool *megszakitva, const QString &workingDirectory)
{
    Q_UNUSED(Visibility);
    if (megszakitva)
        *megszakitva = false;
    if (program.isEmpty())
        return 0;
    QProcess process;
    prepareWaitedProcess(process, program, args, workingDirectory);
    process.start();
    if (!process.waitForStarted(-1))
        return 0;

    QProgressDialog ablak(text, QStringLiteral("Mégsem"), 0, 0, parent);
    ablak.setWindowTitle(applicationTitle());
    ablak.setWindowModality(Qt::ApplicationModal);
    ablak.setAutoClose(false);
    ablak.setAutoReset(false);
    ablak.setMinimumDuration(0);
    bool megszakitott = false;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&ablak, &QProgressDialog::canceled, &loop, [&] {
        megszakitott = true;
        loop.quit();
    });
    ablak.show();
    // A very short program may have ended already; its finished signal would then come before the
    // loop and exec() would never return.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    ablak.hide();
    // A program that ended by itself just as cancel was pressed still reports its own exit code.
    if (megszakitott && process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(-1);
        if (megszakitva)
            *megszakitva = true;
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}
