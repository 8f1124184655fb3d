/*
 * Runs an outside program behind a modal dialog and answers the transfer-file writer's requests on
 * the screen. UtalasIrasKezelo::varakozva builds one dialog for each program; futtat starts the
 * program, stays in exec until the dialog closes and turns the way it closed into a Futas. The
 * process is a member of the dialog, which ends a program still running when it is destroyed.
 */
#include "payments/ui/runs/PekdesVarakozas.h"

#include "ui_PekdesVarakozas.h"

#include "platform/core/MessageBox.h"

#include <QDir>
#include <QFileDialog>

TfrmPekdesVarakozas::TfrmPekdesVarakozas(const QString &program, const QStringList &args, const QString &folder,
                                         QWidget *parent)
    : QDialog(parent)
{
    Ui::TfrmPekdesVarakozas::setupUi(this);
    setModal(true);
    connect(btnMegse, &QPushButton::clicked, this, &TfrmPekdesVarakozas::reject);
    m_process.setProgram(program);
    m_process.setArguments(args);
    m_process.setWorkingDirectory(folder);
    // The null device on all three channels: the program cannot sit waiting for input, and its
    // output cannot fill a pipe that nobody reads.
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice());
    connect(&m_process, &QProcess::finished, this, &QDialog::accept);
}

TfrmPekdesVarakozas::~TfrmPekdesVarakozas()
{
    // Disconnected first, so that the finished signal of the killed program does not call accept
    // on a dialog being destroyed.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.disconnect(this);
        m_process.kill();
        m_process.waitForFinished(-1);
    }
}

PugyRun::IrasKezelo::Futas TfrmPekdesVarakozas::futtat()
{
    m_process.start();
    if (!m_process.waitForStarted(-1))
        return PugyRun::IrasKezelo::Futas::NemIndult;
    exec();
    // Lefutott says only that the user did not stop the program; its exit code is not looked at
    // here.
    return m_leallitva ? PugyRun::IrasKezelo::Futas::Leallitva : PugyRun::IrasKezelo::Futas::Lefutott;
}

void TfrmPekdesVarakozas::reject()
{
    if (m_process.state() != QProcess::NotRunning) {
        if (ShowConfirmationMessage(QStringLiteral("Leállítja a titkosító programot?"), MB_YESNO) != IDYES)
            return;
        // It may have ended while the question was open: then it ran to its end.
        if (m_process.state() != QProcess::NotRunning) {
            // Without the disconnect the kill would close the dialog through accept. m_leallitva
            // is set only here, so a program that ended by itself counts as Lefutott even after a
            // Yes.
            m_process.disconnect(this);
            m_process.kill();
            m_process.waitForFinished(-1);
            m_leallitva = true;
        }
    }
    QDialog::reject();
}

bool UtalasIrasKezelo::mappaValasztas(QString &folder)
{
    const QString valasztott = QFileDialog::getExistingDirectory(m_parent, QStringLiteral("Adatküldés könyvtára:"),
                                                                 folder);
    if (valasztott.isEmpty())
        return false;
    folder = QDir::fromNativeSeparators(valasztott);
    return true;
}

void UtalasIrasKezelo::lepes()
{
    // Both callbacks are optional; an unset one is skipped.
    if (lepesKor)
        lepesKor();
}

void UtalasIrasKezelo::vezerlok(bool szabad)
{
    if (vezerlokKor)
        vezerlokKor(szabad);
}

PugyRun::IrasKezelo::Futas UtalasIrasKezelo::varakozva(const QString &program, const QStringList &args,
                                                       const QString &folder)
{
    TfrmPekdesVarakozas varakozas(program, args, folder, m_parent);
    return varakozas.futtat();
}
