/*
 * Builds an HTML page from recent ChangeLog rows, writes it to a file under the user's local
 * application data and shows it in a fixed-size modal dialog. The constructor creates the viewer
 * and then runs FormCreate, which fetches the page, saves it and displays what it reads back from
 * the file. A failed query and a failed file step have separate messages, and both leave the
 * dialog open with an empty viewer.
 */
#include "common/administration/ChangeLog.h"

#include "common/base/DataModule.h"
#include "common/base/ProgramIdentity.h"
#include "common/lib/CommFunc.h"
#include "platform/data/Dialect.h"
#include "platform/files/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// The charset named here has to agree with the CP1250 encoding FormCreate uses for the file.
// Change both together.
const QString PageHead = QStringLiteral(
    "<html><head><title></title><meta http-equiv=\"Content-Type\" content=\"text/html; charset=Windows-1250\"/>"
    "</head><body>");

// The page of the running program's entries published in the last six months, newest first.
QString changeLogPage()
{
    QString page = PageHead;
    // Without a connection the result is a complete but empty document, so the dialog opens blank
    // and reports no error.
    if (!DataModule1 || !DataModule1->Connected())
        return page + QStringLiteral("</body></html>");
    QSqlDatabase db = DataModule1->adbOmnira();
    const Dialect &d = Dialect::of(db);
    const QDateTime now = DataModule1->GetSQLServerDate();
    // The server's clock decides the period, and the local clock stands in only when that date is
    // invalid. Month ends are clamped: 31 August gives the last day of February.
    const QDateTime from = (now.isValid() ? now : QDateTime::currentDateTime()).addMonths(-6);

    QSqlQuery QChangeLog(db);
    QChangeLog.setForwardOnly(true);
    QChangeLog.prepare(QStringLiteral("select ID, LogDate, Version, Content, PublishDate, Modul\n"
                                      "from ChangeLog\n"
                                      "where\n"
                                      "  PublishDate >= ?\n"
                                      "  and Modul like ? \n"
                                      "order by PublishDate DESC, LogDate DESC, ID DESC"));
    QChangeLog.addBindValue(d.dateTimeToSql(from));
    // Modul is matched as a list with a comma on both sides of each item. Type 3 gives "%,3,%",
    // which finds ",1,3," but not ",13,".
    QChangeLog.addBindValue(QStringLiteral("%,%1,%").arg(programIdentity().ProgramType).left(20));
    if (!QChangeLog.exec())
        throw DatasetError(QChangeLog.lastError().text());
    while (QChangeLog.next()) {
        const QDateTime published = d.dateTimeFromSql(QChangeLog.value(4));
        page += QStringLiteral("<b><u>Dátum: ") + published.toString(QStringLiteral("yyyy.MM.dd"))
            + QStringLiteral("</u></b><br/>") + LineBreak;
        page += QStringLiteral("<b><u>Verzió: ") + QChangeLog.value(2).toString() + QStringLiteral("</u></b><br/><br/>")
            + LineBreak;
        page += QChangeLog.value(3).toString() + QStringLiteral("<br/><br/>") + LineBreak;
    }
    return page + QStringLiteral("</body></html>");
}

} // namespace

QString ChangeLogFileName()
{
    // This only joins the path. The temp folder may not exist yet, and FormCreate creates it
    // before writing.
    const QDir data(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    return data.filePath(QStringLiteral("temp/Valtozasok.html"));
}

// An owner that is not a widget casts to null, which makes a dialog without a parent.
TFChangeLog::TFChangeLog(QObject *AOwner)
    : QDialog(qobject_cast<QWidget *>(AOwner))
{
    setObjectName(QStringLiteral("FChangeLog"));
    setWindowTitle(QStringLiteral("Változások"));
    HTMLView = new QTextBrowser(this);
    HTMLView->setObjectName(QStringLiteral("HTMLView"));
    HTMLView->setOpenLinks(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(HTMLView);
    setMinimumSize(950, 670);
    setFixedSize(950, 670);
    // rect() already has the fixed size here. On a 1920x1040 area starting at 0,0 the centres are
    // (959,519) and (474,334), so the dialog moves to (485,185).
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Has to come last, because it fills HTMLView.
    FormCreate();
}

void TFChangeLog::FormCreate()
{
    try {
        html = changeLogPage();
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
        return;
    }
    fname = ChangeLogFileName();
    const QString folder = QFileInfo(fname).absolutePath();
    bool shown = false;
    if (QDir().mkpath(folder)) {
        const QByteArray bytes = encodeCodePage(html, CodePage::CP1250);
        // QSaveFile replaces the target only on commit, so a failed write leaves the previous page
        // intact.
        QSaveFile out(fname);
        if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit()) {
            QFile in(fname);
            if (in.open(QIODevice::ReadOnly)) {
                HTMLView->document()->setBaseUrl(QUrl::fromLocalFile(fname));
                // The text comes from the file and not from html, so the viewer shows what the
                // encoding kept.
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
