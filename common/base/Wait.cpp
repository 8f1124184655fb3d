/*
 * Shows a small window with a running bar and two texts while long work blocks the program.
 * ShowWaitFrm creates it and stores it in the global frmWait, Waiting changes its texts, and
 * StopWaiting destroys it. As the work does not return to the event loop, these functions repaint
 * the window themselves and process pending events, without user input.
 */
#include "common/base/Wait.h"

#include "common/lib/CommFunc.h"

#include <QApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>

// The QPointer turns null by itself when the window is destroyed, for instance with its parent, so
// the functions below test it before use.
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
    setFixedSize(327, 126);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::Panel);
    Bevel1->setFrameShadow(QFrame::Raised);
    Bevel1->setLineWidth(2);
    Bevel1->setGeometry(rect());

    Animate1 = new QProgressBar(this);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    Animate1->setTextVisible(false);
    Animate1->setFixedSize(272, 24);
    StopAnimation();

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Laying the bar and labels out on Bevel1 makes it their parent, so they are drawn on top of
    // the frame.
    auto *layout = new QGridLayout(Bevel1);
    layout->setContentsMargins(12, 18, 12, 12);
    layout->addWidget(Animate1, 0, 0, 1, 2, Qt::AlignHCenter | Qt::AlignVCenter);
    layout->addWidget(Label1, 1, 0, Qt::AlignLeft | Qt::AlignBottom);
    layout->addWidget(Label2, 1, 1, Qt::AlignRight | Qt::AlignBottom);

    // One window height above the centre of the desktop.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->geometry();
        // On a 1920 x 1080 desktop at 0,0 this gives x = 960 - 163 = 797 and y = 540 - 63 - 126 =
        // 351.
        move(desktop.x() + desktop.width() / 2 - width() / 2,
             desktop.y() + desktop.height() / 2 - height() / 2 - height());
    }
    // An owner that is no widget cannot be the Qt parent of a widget, so its destruction is tied
    // to the window's by a signal instead.
    if (pOwner && !qobject_cast<QWidget *>(pOwner))
        connect(pOwner, &QObject::destroyed, this, &QObject::deleteLater);
}

void TfrmWait::StartAnimation()
{
    Animate1->setRange(0, 0); // a running bar
}

void TfrmWait::StopAnimation()
{
    // A range with a real span ends the busy display, and value 0 leaves the bar empty.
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
        // The events just processed may have destroyed the window; the QPointer shows it, and the
        // caller gets null.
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
        // An empty Text2 leaves the second label as it was; it does not clear it.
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
        // Cleared before the window is closed, so a nested call during closing returns at once.
        frmWait = nullptr;
        form->StopAnimation();
        // Override cursors are stacked; the loop removes every level, including those set by other
        // code.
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
