/*
 * Shows, updates and closes the wait window, reached through the global pointer frmWait.
 * ShowWaitFrm creates a window and makes it current, Waiting rewrites its texts and StopWaiting
 * takes it down; the last two do nothing when there is no current window. The caller's work keeps
 * the event loop from running, so the routines repaint the window themselves and let pending
 * events through. The pointer turns null by itself when the window is deleted along with its
 * owner.
 */
#include "common/ui/base/Wait.h"

#include "ui_Wait.h"

#include "common/model/lib/CommFunc.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

QPointer<TfrmWait> frmWait;

namespace {

// Lets the windows repaint; user input waits until the work is done.
void processPending()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

TfrmWait::TfrmWait(QObject *pOwner)
    : QWidget(qobject_cast<QWidget *>(pOwner), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_owner(pOwner)
{
    setObjectName(QStringLiteral("frmWait"));
    Ui::TfrmWait::setupUi(this);
    StopAnimation();

    // One window height above the centre of the desktop.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // On a 1920 by 1080 screen at the origin, a window of 400 by 100 lands at x 960 - 200 =
        // 760 and y 540 - 50 - 100 = 390.
        const QRect desktop = screen->geometry();
        move(desktop.x() + desktop.width() / 2 - width() / 2,
             desktop.y() + desktop.height() / 2 - height() / 2 - height());
    }
    // A widget owner is the Qt parent and deletes the window itself. Any other QObject cannot be a
    // widget's parent, so its destruction is watched instead.
    if (pOwner && !qobject_cast<QWidget *>(pOwner))
        connect(pOwner, &QObject::destroyed, this, &QObject::deleteLater);
}

void TfrmWait::StartAnimation()
{
    Animate1->setRange(0, 0); // a running bar
}

void TfrmWait::StopAnimation()
{
    // Leaving the range 0 to 0 ends the busy display, and the value 0 shows an empty bar.
    Animate1->setRange(0, 1);
    Animate1->setValue(0);
}

TfrmWait *ShowWaitFrm(QObject *pOwner, const QString &Text, const QString &FontName, const QString &Text2)
{
    try {
        setStopWaitingHandler(&StopWaiting);
        QPointer<TfrmWait> form = new TfrmWait(pOwner);
        frmWait = form;
        QFont font = form->Label1->font();
        font.setFamily(FontName);
        form->Label1->setFont(font);
        form->Label1->setText(Text);
        form->Label2->setText(Text2);
        form->Label2->setVisible(!Text2.isEmpty());
        form->StartAnimation();
        processPending();
        // The events just processed may have deleted the window, for instance along with its
        // owner; the QPointer is null in that case.
        if (!form)
            return nullptr;
        form->show();
        form->Label1->repaint();
        form->Label2->repaint();
        form->repaint();
        return form.data();
    } catch (...) {
        return nullptr;
    }
}

void Waiting(const QString &Text, const QString &Text2)
{
    if (!frmWait)
        return;
    try {
        frmWait->Label1->setText(Text);
        frmWait->Label1->repaint();
        // An empty Text2 leaves the second line as it is; it does not clear or hide it.
        if (!Text2.isEmpty()) {
            frmWait->Label2->setVisible(true);
            frmWait->Label2->setText(Text2);
            frmWait->Label2->repaint();
        }
        frmWait->repaint();
        processPending();
    } catch (...) {
    }
}

void StopWaiting()
{
    if (!frmWait)
        return;
    try {
        TfrmWait *form = frmWait;
        // Cleared before the window is closed, so a nested call made during the closing finds no
        // current window and returns at once.
        frmWait = nullptr;
        form->StopAnimation();
        // Override cursors form a stack, and every level is removed, including those set before
        // the wait window was opened.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        form->close();
        delete form;
    } catch (...) {
    }
}

QString getWaitingCaption()
{
    return frmWait ? frmWait->getWaitingText() : QString();
}

QObject *getOwner()
{
    return frmWait ? frmWait->Owner() : nullptr;
}
