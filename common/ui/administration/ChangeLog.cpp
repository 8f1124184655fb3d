/*
 * Builds the change-log page, saves it to disk and displays the bytes read back from that file.
 * The constructor does all of this through FormCreate, so the window is complete before
 * ShowChangeLogDlg runs it modally. A failure in building or saving is reported in a message, and
 * the dialog still opens, with an empty page.
 */
#include "common/ui/administration/ChangeLog.h"

#include "common/model/administration/ChangeLogService.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/CommFunc.h"
#include "ui_ChangeLog.h"
#include "platform/files/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <memory>

QString ChangeLogFileName()
{
    const QDir data(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    return data.filePath(QStringLiteral("temp/Valtozasok.html"));
}

TFChangeLog::TFChangeLog(QObject *AOwner)
    : QDialog(qobject_cast<QWidget *>(AOwner))
{
    Ui::TFChangeLog::setupUi(this);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormCreate();
}

void TFChangeLog::FormCreate()
{
    try {
        // Without a data module ChangeLogPage gets an invalid connection; a std::exception it
        // throws ends up in the message below, and nothing is written.
        html = ChangeLogPage(DataModule1 ? DataModule1->adbOmnira() : QSqlDatabase(), programIdentity().ProgramType);
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
        return;
    }
    fname = ChangeLogFileName();
    const QString folder = QFileInfo(fname).absolutePath();
    bool shown = false;
    if (QDir().mkpath(folder)) {
        const QByteArray bytes = encodeCodePage(html, CodePage::CP1250);
        QSaveFile out(fname);
        // QSaveFile replaces the target only in commit(), so a short or failed write leaves the
        // file of the previous opening as it was.
        if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit()) {
            QFile in(fname);
            if (in.open(QIODevice::ReadOnly)) {
                HTMLView->document()->setBaseUrl(QUrl::fromLocalFile(fname));
                HTMLView->setHtml(decodeCodePage(in.readAll(), CodePage::CP1250));
                shown = true;
            }
        }
    }
    if (!shown)
        ShowErrorMessage(
            QStringLiteral("Nem sikerült betölteni a dokumentációt, talán nincs írás jog a \"%1\" mappához.")
                .arg(QDir::toNativeSeparators(folder)));
}

int ShowChangeLogDlg(QObject *pOwner)
{
    std::unique_ptr<TFChangeLog> window(new TFChangeLog(pOwner));
    return window->ShowModal();
}
