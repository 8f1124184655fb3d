/*
 * Puts a window into a frame, either an MDI child or a modal dialog, and takes it out again at its
 * own size. hostInMdiArea and releaseFromMdiFrame do this for the MDI area; ModalFrame and its
 * releaseContent do it for dialogs. MDI frames carry a closed mark, which the child lists consult
 * because a closed frame may still await deletion. The main area has to be set before mainWindow,
 * findMdiArea without a window, or centerOn without a target can use it.
 */
#include "platform/ui/WindowHost.h"

#include "platform/ui/LookupRefresh.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShowEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The QPointer turns null when the area is destroyed, so later callers get null and not a dangling
// pointer.
QPointer<QMdiArea> &mainAreaSlot()
{
    static QPointer<QMdiArea> area;
    return area;
}

// Frames that were closed stay in the area until they are freed; they no longer count.
const char *const ClosedProperty = "kalvoraFrameClosed";

bool frameCounts(const QMdiSubWindow *frame)
{
    if (!frame || !frame->widget())
        return false;
    // An MdiChildFrame that is merely hidden still counts, as only its closed mark matters; any
    // other kind of frame counts while it is not hidden.
    if (qobject_cast<const MdiChildFrame *>(frame))
        return !frame->property(ClosedProperty).toBool();
    return !frame->isHidden();
}

} // namespace

Qt::WindowFlags windowFlagsFor(TFormBorderStyle border, int borderIcons, bool dialog)
{
    Qt::WindowFlags flags = dialog ? Qt::Dialog : Qt::Window;
    if (border == bsNone)
        return flags | Qt::FramelessWindowHint;
    // A tool border replaces the base type, so the dialog argument has no effect with it.
    if (border == bsToolWindow || border == bsSizeToolWin)
        flags = Qt::Tool;
    // CustomizeWindowHint switches off the default title bar buttons, so only those added below
    // are requested. For example, bsSingle with biSystemMenu and biMinimize gets close and
    // minimise, but no maximise.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (borderIcons & biSystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // Dialog and tool borders carry no minimise and maximise buttons.
    const bool plainBorder = border == bsSingle || border == bsSizeable;
    if (plainBorder && (borderIcons & biSystemMenu) && (borderIcons & biMinimize))
        flags |= Qt::WindowMinimizeButtonHint;
    if (plainBorder && (borderIcons & biSystemMenu) && (borderIcons & biMaximize))
        flags |= Qt::WindowMaximizeButtonHint;
    if ((borderIcons & biSystemMenu) && (borderIcons & biHelp))
        flags |= Qt::WindowContextHelpButtonHint;
    return flags;
}

bool isSizeableBorder(TFormBorderStyle border)
{
    return border == bsSizeable || border == bsSizeToolWin;
}

void setMainMdiArea(QMdiArea *area)
{
    mainAreaSlot() = area;
}

QMdiArea *mainMdiArea()
{
    return mainAreaSlot();
}

QWidget *mainWindow()
{
    QMdiArea *area = mainMdiArea();
    return area ? area->window() : nullptr;
}

QMdiArea *findMdiArea(const QWidget *window)
{
    if (!window)
        return mainMdiArea();
    if (auto *area = qobject_cast<QMdiArea *>(const_cast<QWidget *>(window)))
        return area;
    return window->findChild<QMdiArea *>();
}

QList<QWidget *> mdiChildren(const QMdiArea *area)
{
    QList<QWidget *> result;
    if (!area)
        return result;
    // StackingOrder runs from the bottom window to the top one; walking it backwards puts the
    // topmost window first in the result.
    const QList<QMdiSubWindow *> frames = area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = frames.crbegin(); it != frames.crend(); ++it)
        if (frameCounts(*it))
            result << (*it)->widget();
    return result;
}

QWidget *activeMdiChild(const QMdiArea *area)
{
    if (!area)
        return nullptr;
    QMdiSubWindow *frame = area->activeSubWindow();
    return frameCounts(frame) ? frame->widget() : nullptr;
}

MdiChildFrame::MdiChildFrame(QWidget *parent)
    : QMdiSubWindow(parent)
{
    // A window brought forward shows what was added meanwhile in its lookup lists.
    connect(this, &QMdiSubWindow::aboutToActivate, this, [this] { refreshChangedLookupLists(widget()); });
}

void MdiChildFrame::closeEvent(QCloseEvent *event)
{
    // The base class passes the close on to the hosted widget, which may refuse it. The event is
    // then ignored, and the frame stays unmarked and goes on counting as open.
    m_closing = true;
    QMdiSubWindow::closeEvent(event);
    m_closing = false;
    if (event->isAccepted())
        setProperty(ClosedProperty, true);
}

void MdiChildFrame::showEvent(QShowEvent *event)
{
    // A closed frame that is shown again counts as open again.
    setProperty(ClosedProperty, false);
    QMdiSubWindow::showEvent(event);
}

MdiChildFrame *hostInMdiArea(QWidget *window, QMdiArea *area)
{
    if (!window || !area)
        return nullptr;
    // Taken before the window is framed, because framing can resize it.
    const QSize size = window->size();
    auto *frame = new MdiChildFrame;
    // An accepted close frees the frame together with the window still inside it.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWidget(window);
    area->addSubWindow(frame);
    // The frame adds its border and title bar around the window's own size.
    const QMargins m = frame->contentsMargins();
    // With margins of 4 left, right and bottom and 28 on top, a 400 by 300 window gets a 408 by
    // 332 frame.
    frame->resize(size.width() + m.left() + m.right(), size.height() + m.top() + m.bottom());
    window->resize(size);
    return frame;
}

MdiChildFrame *mdiFrameOf(const QWidget *window)
{
    if (!window)
        return nullptr;
    auto *frame = qobject_cast<MdiChildFrame *>(window->parentWidget());
    // The parent alone is not enough: the window must be the frame's hosted widget, not some other
    // child of it.
    return frame && frame->widget() == window ? frame : nullptr;
}

void releaseFromMdiFrame(QWidget *window, QWidget *parent, Qt::WindowFlags flags)
{
    MdiChildFrame *frame = mdiFrameOf(window);
    if (!frame)
        return;
    const QSize size = window->size();
    // The window has to leave the frame first, or it would be destroyed along with it.
    frame->setWidget(nullptr);
    window->setParent(parent, flags);
    window->resize(size);
    // The frame is not closed, so closeEvent does not set the mark. It is set by hand because the
    // area can still list the frame until deleteLater takes effect.
    frame->setProperty(ClosedProperty, true);
    frame->hide();
    frame->deleteLater();
}

ModalFrame::ModalFrame(QWidget *content, QWidget *parent)
    : QDialog(parent),
      m_content(content)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (content) {
        const QSize size = content->size();
        // Qt::Widget drops the window flags, so the content is embedded in the dialog and is no
        // longer a window of its own.
        content->setParent(this, Qt::Widget);
        layout->addWidget(content);
        setWindowTitle(content->windowTitle());
        setWindowIcon(content->windowIcon());
        connect(content, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
        resize(size);
    }
}

ModalFrame::~ModalFrame() = default;

// Ends the dialog without asking the content to close, unlike done().
void ModalFrame::finish(int result)
{
    QDialog::done(result);
}

void ModalFrame::releaseContent(QWidget *parent, Qt::WindowFlags flags)
{
    if (!m_content)
        return;
    QWidget *content = m_content;
    const QSize size = content->size();
    // Once released, the content must no longer change this dialog's title.
    disconnect(content, nullptr, this, nullptr);
    layout()->removeWidget(content);
    content->hide();
    content->setParent(parent, flags);
    content->resize(size);
    // From here on done() finds no content to close, and a second release does nothing.
    m_content = nullptr;
}

int ModalFrame::exec()
{
    // The dialog's event loop can destroy either widget; the QPointers then read null.
    const QPointer<QWidget> active = QApplication::activeWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    const int result = QDialog::exec();
    // A focus widget that has been hidden or disabled meanwhile is not used; only the window that
    // was active is then brought back.
    QWidget *control = focus && focus->isVisible() && focus->isEnabled() ? focus.data() : nullptr;
    QWidget *window = control ? control->window() : active.data();
    if (window && window->isVisible()) {
        for (QWidget *w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget())
            if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
                // The control's own MDI child is activated before the focus is set, since another
                // child may have become active while the dialog ran.
                if (QMdiArea *area = sub->mdiArea(); area && area->activeSubWindow() != sub)
                    area->setActiveSubWindow(sub);
                break;
            }
        window->activateWindow();
        if (control)
            control->setFocus(Qt::ActiveWindowFocusReason);
    }
    return result;
}

void ModalFrame::done(int result)
{
    // Closing the content can itself lead back to done(); the nested call is ignored and the outer
    // one finishes.
    if (m_closing)
        return;
    // Hidden content is not asked to close again. Visible content may refuse, and then the dialog
    // stays open.
    if (m_content && !m_content->isHidden()) {
        m_closing = true;
        const bool closed = m_content->close();
        m_closing = false;
        if (!closed)
            return;
    }
    QDialog::done(result);
}

void ModalFrame::accept()
{
    done(1);
}

void ModalFrame::reject()
{
    // Escape arrives here too, so exec() then gives 2 and not the 0 of QDialog::Rejected.
    done(2);
}

ModalFrame *modalFrameOf(const QWidget *window)
{
    if (!window)
        return nullptr;
    auto *frame = qobject_cast<ModalFrame *>(window->parentWidget());
    return frame && frame->content() == window ? frame : nullptr;
}

void centerOn(QWidget *window, const QWidget *over)
{
    if (!window)
        return;
    const QWidget *target = over ? over->window() : mainWindow();
    QRect area;
    // A target that is missing, hidden or the window itself gives way to the primary screen's
    // available area.
    if (target && target != window && target->isVisible())
        area = target->frameGeometry();
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    const QSize size = window->frameGeometry().size();
    // Over an 801 by 601 target at (100, 100), whose centre is (500, 400), a 400 by 300 window
    // moves to (300, 250).
    window->move(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
}

QColor colorFromTColor(int color)
{
    // Red sits in the lowest byte: 0xFF8000 gives red 0, green 128 and blue 255. Bits above the
    // third byte are ignored.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

int colorToTColor(const QColor &color)
{
    // The reverse packing; alpha is dropped, and an invalid colour gives 0, the same as black.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}
