/*
 * Puts the application's icon on the about box and runs it modally, with ShowAboutDlg as the owner
 * of the box.
 */
#include "common/ui/base/AboutBox.h"

#include "platform/ui/WindowHost.h"

#include <QGuiApplication>
#include <QIcon>

TfrmAboutBox::TfrmAboutBox(QObject *pOwner)
    : TfrmAbout(pOwner)
{
    setObjectName(QStringLiteral("frmAboutBox"));
    const QIcon icon = QGuiApplication::windowIcon();
    // Without an application icon the designed picture stays.
    if (!icon.isNull())
        ProgramIcon->setPixmap(icon.pixmap(40, 40));
    ProgramIcon->setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(277, 264);
}

int ShowAboutDlg(QObject *pOwner)
{
    auto *box = new TfrmAboutBox(pOwner);
    centerOn(box);
    const int result = box->exec();
    // Deleted only after exec has returned its result.
    delete box;
    return result;
}
