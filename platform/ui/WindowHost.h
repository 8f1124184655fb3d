#pragma once
// Where a window runs: as a child of the main window's multiple-document area (inside a
// QMdiSubWindow), as a modal dialog (inside a QDialog whose exec() returns the modal result),
// or as an ordinary top-level window. The window itself is a plain QWidget; the frames below
// carry it and ask it before they close, by sending it a close event (QWidget::close()).
//
// Modal results: 0 none, 1 OK, 2 Cancel (Escape and the title bar's close button),
// 6 Yes, 7 No, or any value a window sets.

#include <QColor>
#include <QDialog>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

// Form styles a window is created with.
enum FormStyleCode : int {
    FormStylePlain = 0, // the creator decides
    FormStyleModal = 1, // modal dialog
    FormStyleMDIChild = 2, // child of the multiple-document main window
    FormStyleTool = 3, // tool dialog
    FormStyleSystemMenu = 4, // dialog with only the system menu
};

// Border of a window and its title-bar icons.
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon : int { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
inline constexpr int AllBorderIcons = biSystemMenu | biMinimize | biMaximize;

// Window flags of a top-level window (a dialog when dialog is true) with that border and icons.
Qt::WindowFlags windowFlagsFor(TFormBorderStyle border, int borderIcons, bool dialog);
bool isSizeableBorder(TFormBorderStyle border);

// The main window's multiple-document area. The main window registers it when it is built;
// it is forgotten when the area is freed.
void setMainMdiArea(QMdiArea *area);
QMdiArea *mainMdiArea();
// The window that holds the main area, or none.
QWidget *mainWindow();

// The multiple-document area of a window: the window itself when it is an area, else the
// first area inside it; the main area when window is none.
QMdiArea *findMdiArea(const QWidget *window);
// The windows inside the area's child frames, the topmost first; frames that were closed
// are left out.
QList<QWidget *> mdiChildren(const QMdiArea *area);
// The window in the area's active frame, or none.
QWidget *activeMdiChild(const QMdiArea *area);

// The frame of a child window of a multiple-document area.
class MdiChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit MdiChildFrame(QWidget *parent = nullptr);
    // True while the frame itself is being closed (it then asks its window first).
    bool isClosing() const { return m_closing; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_closing = false;
};

// Puts window into a new frame of area, sized to the window's current size. The frame is
// freed (with the window) when it closes, unless the window turns that off on the frame.
MdiChildFrame *hostInMdiArea(QWidget *window, QMdiArea *area);
// The frame that carries window, or none.
MdiChildFrame *mdiFrameOf(const QWidget *window);
// Takes window out of its frame (the frame is freed) and makes it a top-level window of
// parent with the given flags, hidden.
void releaseFromMdiFrame(QWidget *window, QWidget *parent, Qt::WindowFlags flags);

// The modal frame of a window. Closing it (Escape, the close button, accept(), reject(),
// done()) first closes the window it carries; when the window refuses, the frame stays open.
// When its modal loop ends, the window and the control that were active before it are active
// again (an MDI child's too), so the next key reaches them and their short cuts.
class ModalFrame : public QDialog {
    Q_OBJECT
public:
    ModalFrame(QWidget *content, QWidget *parent);
    ~ModalFrame() override;

    QWidget *content() const { return m_content; }
    // True while the frame is asking its window to close.
    bool isClosing() const { return m_closing; }
    // Ends the modal loop with result without asking the window again.
    void finish(int result);
    // Gives the window back: hidden, a top-level window of parent with the given flags.
    void releaseContent(QWidget *parent, Qt::WindowFlags flags);

    int exec() override;
    void done(int result) override;
    void accept() override; // result 1
    void reject() override; // result 2

private:
    QPointer<QWidget> m_content;
    bool m_closing = false;
};

// The modal frame that carries window, or none.
ModalFrame *modalFrameOf(const QWidget *window);

// Moves a top-level window to the centre of another window (the main window when over is
// none; the screen when there is no main window either).
void centerOn(QWidget *window, const QWidget *over = nullptr);

// Colours in the stored form of the original (0x00BBGGRR).
QColor colorFromTColor(int color);
int colorToTColor(const QColor &color);
