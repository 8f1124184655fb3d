/*
 * Builds the about box and fills it from the version information of the running program's own
 * file. The constructor sets up the design, the fonts and the OK button, and FormCreate then puts
 * the texts into the labels.
 */
#include "common/ui/base/About.h"

#include "common/model/base/Version.h"
#include "platform/ui/WindowHost.h"
#include "ui_About.h"

#include <QCoreApplication>
#include <QFont>

TfrmAbout::TfrmAbout(QObject *pOwner)
    : QDialog(qobject_cast<QWidget *>(pOwner) ? qobject_cast<QWidget *>(pOwner)->window() : mainWindow())
{
    Ui::TfrmAbout::setupUi(this);
    setWindowFlags(windowFlagsFor(bsDialog, biSystemMenu, true));
    // The fonts' sizes are in pixels, which a form does not hold.
    QFont base = font();
    base.setFamily(QStringLiteral("MS Sans Serif"));
    setFont(base);
    QFont productFont(QStringLiteral("Times New Roman"));
    productFont.setPixelSize(24);
    productFont.setBold(true);
    lProductName->setFont(productFont);
    QFont versionFont(QStringLiteral("MS Sans Serif"));
    versionFont.setPixelSize(13);
    QFont boldVersionFont = versionFont;
    boldVersionFont.setBold(true);
    lVersion->setFont(boldVersionFont);
    lBuild->setFont(versionFont);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    FormCreate();
    OKButton->setFocus();
}

void TfrmAbout::FormCreate()
{
    QString language;
    QString characterSet;
    QString version;
    QString build;
    QStringList lines;
    GetVersionInfo(QCoreApplication::applicationFilePath(), language, characterSet, lines, version, build);
    if (lines.size() > 9)
        lProductName->setText(lines.at(9));
    lVersion->setText(AboutVersionPrefix + version);
    lBuild->setText(AboutBuildPrefix + build);
    if (lines.size() > 5)
        lCopyright->setText(lines.at(5));
}

void TfrmAbout::reject()
{
    // QDialog sends Esc and the title bar's close button here; its own reject would end with 0.
    done(2);
}
