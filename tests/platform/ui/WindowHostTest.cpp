/*
 * Tests the window helpers: object tags, action lists, window flags, stored colours, and the
 * hosting of a widget in an MDI frame or a modal frame. The hosting tests share a fixture that
 * shows a main window and registers its MDI area. The Refusing widget stands in for a form that
 * may veto its closing, and its counter shows how often a frame asked it. Deletions Qt postpones
 * are forced through by hand, since the tests return to no event loop that would run them.
 */
#include "platform/ui/ActionList.h"
#include "platform/ui/ObjectTag.h"
#include "platform/ui/WindowHost.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <memory>

namespace {

// A window that refuses to close while told so, and counts the close requests it got.
class Refusing : public QWidget {
public:
    bool refuse = false;
    int asked = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++asked;
        if (refuse)
            event->ignore();
        else
            event->accept();
    }
};

void flushDeletes()
{
    // deleteLater() only posts an event, and a null receiver here means the pending deletions of
    // all objects are carried out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_main = std::make_unique<QMainWindow>();
        // The main window takes ownership in setCentralWidget(), so the raw pointer dangles once
        // m_main is reset.
        m_area = new QMdiArea;
        m_main->setCentralWidget(m_area);
        m_main->resize(1000, 700);
        m_main->show();
        setMainMdiArea(m_area);
    }
    void TearDown() override
    {
        // Harmless when the test has already reset the window itself. The flush comes second so
        // that it also catches deletions posted while the window is destroyed.
        m_main.reset();
        flushDeletes();
    }

    std::unique_ptr<QMainWindow> m_main;
    QMdiArea *m_area = nullptr;
};

TEST(ObjectTag, ReadsWholeNumbersAndZeroOtherwise)
{
    QAction action(nullptr);
    EXPECT_EQ(actionTag(&action), 0);
    setActionTag(&action, 12010);
    EXPECT_EQ(actionTag(&action), 12010);
    EXPECT_EQ(action.property("Tag").toInt(), 12010);
    setActionTag(&action, -5);
    EXPECT_EQ(objectTag(&action), -5);
    // Text that is no number reads as 0, the same as a missing tag or a null object.
    action.setProperty("Tag", QStringLiteral("nem szám"));
    EXPECT_EQ(objectTag(&action), 0);
    EXPECT_EQ(objectTag(nullptr), 0);
}

TEST(ActionListTest, NamedActionsWorkInTheirWindowAndUpdate)
{
    QWidget window;
    ActionList list(&window, QStringLiteral("ActionList1"));
    QAction *open = list.addAction(QStringLiteral("FileOpen1"), QStringLiteral("Megnyit..."),
                                   QKeySequence(Qt::CTRL | Qt::Key_O), QStringLiteral("File"));
    QAction *close = list.addAction(QStringLiteral("FileClose1"), QStringLiteral("Bezár"));
    EXPECT_EQ(list.findAction(QStringLiteral("FileOpen1")), open);
    EXPECT_EQ(list.findAction(QStringLiteral("nincs")), nullptr);
    EXPECT_TRUE(window.actions().contains(open));
    EXPECT_EQ(open->shortcutContext(), Qt::WidgetWithChildrenShortcut);
    EXPECT_EQ(open->property("Category").toString(), QStringLiteral("File"));

    bool enable = false;
    int runs = 0;
    list.setOnUpdate(close, [&](QAction *a) {
        ++runs;
        a->setEnabled(enable);
    });
    list.UpdateActions();
    EXPECT_FALSE(close->isEnabled());
    enable = true;
    // The static call reaches the list without naming it, so the handler sees the new value of
    // enable.
    ActionList::updateAllActionLists();
    EXPECT_TRUE(close->isEnabled());

    // The list has to drop a deleted action along with its handler. An unchanged run count shows
    // the handler is not called with a dead pointer.
    delete close;
    const int before = runs;
    list.UpdateActions();
    EXPECT_EQ(runs, before);
    EXPECT_EQ(list.actions(), QList<QAction *>{open});
}

TEST(WindowFlags, FollowBorderAndIcons)
{
    const Qt::WindowFlags sysMenuDialog = windowFlagsFor(bsSizeable, biSystemMenu, true);
    EXPECT_TRUE(sysMenuDialog.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(sysMenuDialog.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(sysMenuDialog.testFlag(Qt::WindowMaximizeButtonHint));
    // Window types share bits: Qt::Tool contains those of Qt::Dialog, so testFlag() could not tell
    // the two apart. The masked value is compared instead.
    EXPECT_EQ(sysMenuDialog & Qt::WindowType_Mask, Qt::Dialog);

    const Qt::WindowFlags plain = windowFlagsFor(bsSizeable, AllBorderIcons, false);
    EXPECT_TRUE(plain.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(plain.testFlag(Qt::WindowMaximizeButtonHint));

    // The border style outweighs the icons: a dialog border gets no maximize button even when all
    // icons are asked for.
    const Qt::WindowFlags dialog = windowFlagsFor(bsDialog, AllBorderIcons, true);
    EXPECT_FALSE(dialog.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(windowFlagsFor(bsSizeToolWin, biSystemMenu, true) & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(windowFlagsFor(bsNone, 0, false).testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(isSizeableBorder(bsSizeToolWin));
    EXPECT_FALSE(isSizeableBorder(bsDialog));
}

TEST(Colors, StoredFormIsBlueGreenRed)
{
    // 15780518 is 0xF0CAA6: the low byte A6 is red, CA green and the high byte F0 blue, the
    // reverse of QColor's argument order.
    EXPECT_EQ(colorFromTColor(15780518), QColor(0xA6, 0xCA, 0xF0));
    EXPECT_EQ(colorToTColor(QColor(0xA6, 0xCA, 0xF0)), 15780518);
    EXPECT_EQ(colorFromTColor(0x0000FF), QColor(Qt::red));
}

TEST_F(MainWindowTest, TheMainAreaIsFoundAndForgottenWithItsWindow)
{
    EXPECT_EQ(mainMdiArea(), m_area);
    EXPECT_EQ(mainWindow(), m_main.get());
    EXPECT_EQ(findMdiArea(nullptr), m_area);
    EXPECT_EQ(findMdiArea(m_main.get()), m_area);
    // Only a null widget falls back to the main area; a widget outside any area gets null.
    QWidget lonely;
    EXPECT_EQ(findMdiArea(&lonely), nullptr);
    m_main.reset();
    EXPECT_EQ(mainMdiArea(), nullptr);
    EXPECT_EQ(mainWindow(), nullptr);
}

TEST_F(MainWindowTest, ChildFrameAsksItsWindowBeforeClosing)
{
    auto *child = new Refusing;
    child->resize(400, 300);
    child->setWindowTitle(QStringLiteral("Ügyfelek"));
    MdiChildFrame *frame = hostInMdiArea(child, m_area);
    ASSERT_NE(frame, nullptr);
    frame->show();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Ügyfelek"));
    child->setWindowTitle(QStringLiteral("Ügyfelek 2"));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Ügyfelek 2"));
    EXPECT_EQ(mdiFrameOf(child), frame);
    EXPECT_EQ(child->size(), QSize(400, 300));
    EXPECT_EQ(mdiChildren(m_area), QList<QWidget *>{child});

    // Turns null when the child is destroyed, which is how the end of the test sees the deletion
    // without touching freed memory.
    QPointer<Refusing> guard(child);
    child->refuse = true;
    // The frame passes the request on to the child, and its refusal makes close() return false
    // with the frame still shown and listed.
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(child->asked, 1);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(mdiChildren(m_area).size(), 1);

    child->refuse = false;
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(mdiChildren(m_area).isEmpty());
    flushDeletes();
    EXPECT_TRUE(guard.isNull());
}

TEST_F(MainWindowTest, ChildrenAreListedTopmostFirst)
{
    QList<QWidget *> windows;
    for (int i = 0; i < 3; ++i) {
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("w%1").arg(i));
        hostInMdiArea(w, m_area)->show();
        windows << w;
    }
    // The first window created is activated, so creation order alone cannot explain its place at
    // the head of the list.
    m_area->setActiveSubWindow(mdiFrameOf(windows[0]));
    EXPECT_EQ(activeMdiChild(m_area), windows[0]);
    EXPECT_EQ(mdiChildren(m_area).first(), windows[0]);
    EXPECT_EQ(mdiChildren(m_area).size(), 3);

    // Released without a parent, the window belongs to the test again, which deletes it below.
    releaseFromMdiFrame(windows[1], nullptr, Qt::Window);
    EXPECT_EQ(mdiFrameOf(windows[1]), nullptr);
    EXPECT_TRUE(windows[1]->isWindow());
    EXPECT_EQ(mdiChildren(m_area).size(), 2);
    delete windows[1];
}

TEST_F(MainWindowTest, ModalFrameReturnsTheResultAndRespectsARefusal)
{
    auto *content = new Refusing;
    content->resize(360, 290);
    content->setWindowTitle(QStringLiteral("Választás"));
    ModalFrame frame(content, m_main.get());
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Választás"));
    EXPECT_EQ(modalFrameOf(content), &frame);
    EXPECT_EQ(frame.size(), QSize(360, 290));
    content->show();

    // Escape cancels.
    QTimer::singleShot(0, &frame, [&] { QTest::keyClick(&frame, Qt::Key_Escape); });
    EXPECT_EQ(frame.exec(), 2);
    EXPECT_EQ(content->asked, 1);

    // A refused close keeps the dialog open; the next attempt ends it with its result.
    content->show();
    content->refuse = true;
    QTimer::singleShot(0, &frame, [&] {
        // This done() is vetoed, so its result 1 is dropped and the dialog stays open; the second
        // one is accepted and exec() returns 6.
        frame.done(1);
        EXPECT_TRUE(frame.isVisible());
        content->refuse = false;
        frame.done(6);
    });
    EXPECT_EQ(frame.exec(), 6);
    // One request from Escape, one refused and one accepted: 1 + 2 = 3. The finish() run below
    // must leave the count at 3.
    EXPECT_EQ(content->asked, 3);

    // finish() ends without asking again.
    content->show();
    QTimer::singleShot(0, &frame, [&] { frame.finish(7); });
    EXPECT_EQ(frame.exec(), 7);
    EXPECT_EQ(content->asked, 3);

    // The frame lives on the stack and the content on the heap; after the release the content is a
    // hidden, parentless window that the test must delete itself.
    frame.releaseContent(nullptr, Qt::Window);
    EXPECT_EQ(modalFrameOf(content), nullptr);
    EXPECT_TRUE(content->isWindow());
    EXPECT_TRUE(content->isHidden());
    delete content;
}
