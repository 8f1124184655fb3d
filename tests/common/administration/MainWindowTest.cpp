// The main window's window handling as a user meets it: "Beállítások" opens the general settings
// sheet (or the active child window's own properties), the "Ablak" menu lists the open windows
// and activates the chosen one, and arranging the child windows keeps the main window's size.

#include "AdminTestSupport.h"

#include "common/ui/base/PropertySheet.h"
#include "tests/support/TestEvents.h"

#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

using namespace admintest;

namespace {

// A child window of the main window with a caption and a minimum size, counting the runs of its
// own property action.
class TfrmAblakTeszt : public TfrmBase {
    Q_OBJECT
public:
    // The child opens at exactly its minimum size, and its own property action is enabled from the
    // start, so the settings test needs no further preparation.
    TfrmAblakTeszt(QObject *owner, const QString &caption, QSize minimum)
        : TfrmBase(owner, 0, FormStyleMDIChild)
    {
        setWindowTitle(caption);
        setMinimumSize(minimum);
        resize(minimum);
        aProperty->setEnabled(true);
    }
    void aPropertyExecute(QObject *) override { ++propertyRuns; }
    int propertyRuns = 0;
};

} // namespace

// Gives each test a freshly started main window that is logged in, shown, active and 1000 by 700
// pixels. The tests compare against that size, so SetUp must have settled it before they run.
class MainWindowTest : public AdministratorDbTest {
protected:
    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here. Otherwise the main window would be built on a test database that
        // was never prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The arguments must be in place before the form is created: name and password together
        // log in without the login dialog, and no handler for that dialog is set up here.
        SetMainProgramArguments(
            {QStringLiteral("somarin"), QStringLiteral("/U") + AdminName, QStringLiteral("/P") + AdminPassword});
        m_main.reset(CreateForm<TfrmMainBase>(nullptr));
        ASSERT_FALSE(m_main->Terminated());
        m_main->ShowMainWindow();
        m_main->resize(1000, 700);
        // Resizing and activation are confirmed by the window system through later events, so both
        // are waited for instead of being compared at once.
        ASSERT_EVENTUALLY_EQ(m_main->size(), QSize(1000, 700));
        QApplication::setActiveWindow(m_main.get());
        ASSERT_EVENTUALLY_TRUE(m_main->isActiveWindow());
    }
    void TearDown() override
    {
        // The window goes first, then the deletions it left pending are run, and only then does
        // the base take down what the window worked on.
        m_main.reset();
        flushDeletes();
        AdministratorDbTest::TearDown();
    }

    // The default minimum is far smaller than a third or a quarter of the area, so tiling can give
    // such a child its exact tile. Pass a larger minimum to test windows that cannot shrink to
    // their tile.
    TfrmAblakTeszt *openChild(const QString &caption, QSize minimum = QSize(100, 80))
    {
        auto *child = CreateForm<TfrmAblakTeszt>(m_main.get(), caption, minimum);
        child->Show();
        return child;
    }
    QMdiSubWindow *frameOf(const QWidget *child) const { return mdiFrameOf(child); }

    // The entries of the "Ablak" menu as the user opens it from the menu bar; the menu stays open.
    QStringList openWindowMenu()
    {
        // The menu is usable once the start enabled it (at the latest three seconds after showing).
        EXPECT_EVENTUALLY_TRUE(m_main->Window1->menuAction()->isEnabled());
        // Making the menu's action the active one of the menu bar pops the menu up, as a click on
        // its title would.
        m_main->MainMenu1->setActiveAction(m_main->Window1->menuAction());
        EXPECT_EVENTUALLY_TRUE(m_main->Window1->isVisible());
        QStringList entries;
        // A separator is written as "-" and a checked entry gets " *" at its end. "&3 Kérelmek *"
        // is therefore the third window, checked. The ampersand stays because text() returns the
        // mnemonic mark too.
        for (const QAction *a : m_main->Window1->actions())
            entries << (a->isSeparator() ? QStringLiteral("-")
                                         : a->text() + (a->isChecked() ? QStringLiteral(" *") : QString()));
        return entries;
    }
    // Chooses an entry of the open menu by its number key.
    void chooseByKey(Qt::Key key)
    {
        // The digit works as the entry's mnemonic: "&1 Ügyfelek" answers to Key_1. The menu must
        // still be open from openWindowMenu().
        QTest::keyClick(m_main->Window1, key);
        KALVORA_EVENTUALLY(!m_main->Window1->isVisible())
        {
        }
        EXPECT_FALSE(m_main->Window1->isVisible());
    }

    FormPtr<TfrmMainBase> m_main;
};

TEST_P(MainWindowTest, SettingsOpenTheGeneralSheetWithoutAChildWindow)
{
    // The loop depends on these starting values, because click() toggles a check box and does not
    // set a given state.
    ASSERT_TRUE(m_main->m_bException);
    ASSERT_FALSE(m_main->IsHighLightColor());
    // Cancel has to come first. It leaves true and false as they were, so the same two clicks in
    // the OK pass turn them into false and true. In the opposite order the second pass would begin
    // from changed settings.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Mégse");
        WindowDriver driver;
        // The handler is registered before the action is triggered, since the sheet is worked
        // while trigger() is still running; the checks right after it already read the outcome.
        driver.on<TfrmPropertySheet>([ok](TfrmPropertySheet &sheet) {
            EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Beállítások"));
            EXPECT_EQ(sheet.PSType(), 1);
            sheet.cbException->click();
            sheet.chbHLColor->click();
            (ok ? sheet.OKBtn : sheet.CancelBtn)->click();
        });
        // Brings the enabled state up to date now. Triggering a disabled QAction does nothing, so
        // the assertion keeps a disabled action from looking like a sheet that failed to open.
        m_main->UpdateActions();
        ASSERT_TRUE(m_main->aProperty->isEnabled());
        m_main->aProperty->trigger();
        EXPECT_EQ(driver.seen, QStringList{QStringLiteral("TfrmPropertySheet")});
        // What the sheet sets of the main window's own settings counts after OK only.
        EXPECT_EQ(m_main->m_bException, !ok);
        EXPECT_EQ(m_main->IsHighLightColor(), ok);
        EXPECT_EQ(programSettings().valueExists(QStringLiteral("Settings"), QStringLiteral("Exception")), ok);
    }
}

TEST_P(MainWindowTest, SettingsRunTheActiveChildWindowsOwnProperties)
{
    TfrmAblakTeszt *child = openChild(QStringLiteral("Ügyfelek"));
    ASSERT_EQ(m_main->ActiveMDIChild(), child);
    WindowDriver driver;
    // Should the general sheet open after all, it is reported and cancelled, so the test fails
    // instead of waiting in an open dialog.
    driver.on<TfrmPropertySheet>([](TfrmPropertySheet &sheet) {
        ADD_FAILURE() << "the general sheet opened";
        sheet.CancelBtn->click();
    });
    m_main->UpdateActions();
    ASSERT_TRUE(m_main->aProperty->isEnabled());
    m_main->aProperty->trigger();
    EXPECT_EQ(child->propertyRuns, 1);
    EXPECT_TRUE(driver.seen.isEmpty());
}

TEST_P(MainWindowTest, WindowMenuListsTheOpenWindowsAndActivatesTheChosenOne)
{
    const QStringList arranging = {QStringLiteral("Egymásra lapolás"), QStringLiteral("Egymás mellé függőlegesen"),
                                   QStringLiteral("Egymás mellé vizszintesen"), QStringLiteral("Mindet ikonizálja"),
                                   QStringLiteral("Ikonizáltak rendezése")};
    EXPECT_EQ(openWindowMenu(), arranging);
    // openWindowMenu() leaves the menu open, so it is closed here for the next call to open it
    // with the new windows.
    m_main->Window1->close();

    TfrmAblakTeszt *first = openChild(QStringLiteral("Ügyfelek"));
    TfrmAblakTeszt *second = openChild(QStringLiteral("Háztartások"));
    TfrmAblakTeszt *third = openChild(QStringLiteral("Kérelmek"));
    ASSERT_EQ(m_main->ActiveMDIChild(), third);
    const QStringList three = {QStringLiteral("-"), QStringLiteral("&1 Ügyfelek"), QStringLiteral("&2 Háztartások"),
                               QStringLiteral("&3 Kérelmek *")};
    EXPECT_EQ(openWindowMenu(), arranging + three);
    chooseByKey(Qt::Key_1);
    EXPECT_EQ(m_main->ActiveMDIChild(), first);

    // A closed window leaves the list; a minimised one is restored when chosen.
    second->Close();
    // Runs the deferred deletion of the closed child before the list is read again.
    flushDeletes();
    frameOf(third)->showMinimized();
    // Whether minimising passes the activation on to another window is left open: the star is
    // expected at whichever is active. The numbers close up, so "Kérelmek" moves from 3 to 2.
    const bool firstActive = m_main->ActiveMDIChild() == first;
    const QStringList two = {QStringLiteral("-"), QStringLiteral("&1 Ügyfelek") + (firstActive ? " *" : ""),
                             QStringLiteral("&2 Kérelmek") + (firstActive ? "" : " *")};
    EXPECT_EQ(openWindowMenu(), arranging + two);
    chooseByKey(Qt::Key_2);
    EXPECT_EQ(m_main->ActiveMDIChild(), third);
    EXPECT_FALSE(frameOf(third)->isMinimized());
}

TEST_P(MainWindowTest, TilingPlacesTheWindowsInsideTheAreaAndKeepsTheMainWindowsSize)
{
    const QSize mainSize = m_main->size();
    // The frames' geometry is relative to the viewport of the MDI area, so the expected tiles are
    // computed from it and not from the main window's size.
    const QRect area = m_main->MdiArea->viewport()->rect();
    QList<TfrmAblakTeszt *> children;
    for (const QString &caption :
         {QStringLiteral("Első"), QStringLiteral("Második"), QStringLiteral("Harmadik"), QStringLiteral("Negyedik")})
        children << openChild(caption);
    // One window starts maximised to show that tiling brings it back to normal before placing it.
    frameOf(children[1])->showMaximized();

    struct Case {
        QAction *action;
        int count; // the first windows tiled, the rest closed before
        QList<QRect> tiles; // in the order the windows were opened
    };
    const int w = area.width(), h = area.height();
    // Vertical tiling fills column by column, horizontal tiling row by row. Edges are rounded down
    // and each size is the distance between two edges, so no pixel is lost: a width of 998 in
    // three gives edges 0, 332 and 665 and widths 332, 333 and 333. The counts must not rise from
    // case to case, because closed windows are not reopened.
    const QList<Case> cases = {
        {m_main->WindowTileVertical1,
         4,
         {QRect(0, 0, w / 2, h / 2), QRect(0, h / 2, w / 2, h - h / 2), QRect(w / 2, 0, w - w / 2, h / 2),
          QRect(w / 2, h / 2, w - w / 2, h - h / 2)}},
        {m_main->WindowTileHorizontal1,
         4,
         {QRect(0, 0, w / 2, h / 2), QRect(w / 2, 0, w - w / 2, h / 2), QRect(0, h / 2, w / 2, h - h / 2),
          QRect(w / 2, h / 2, w - w / 2, h - h / 2)}},
        {m_main->WindowTileVertical1,
         3,
         {QRect(0, 0, w / 3, h), QRect(w / 3, 0, 2 * w / 3 - w / 3, h), QRect(2 * w / 3, 0, w - 2 * w / 3, h)}},
        {m_main->WindowTileHorizontal1,
         3,
         {QRect(0, 0, w, h / 3), QRect(0, h / 3, w, 2 * h / 3 - h / 3), QRect(0, 2 * h / 3, w, h - 2 * h / 3)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action->text().toStdString() + " " + std::to_string(c.count));
        while (children.size() > c.count) {
            children.takeLast()->Close();
            flushDeletes();
        }
        c.action->trigger();
        for (int i = 0; i < c.count; ++i) {
            EXPECT_FALSE(frameOf(children[i])->isMaximized());
            EXPECT_EQ(frameOf(children[i])->geometry(), c.tiles[i]) << i;
        }
        EXPECT_EQ(m_main->size(), mainSize);
    }
}

TEST_P(MainWindowTest, WindowsLargerThanTheirTilesDoNotGrowTheMainWindow)
{
    const QSize mainSize = m_main->size();
    QList<TfrmAblakTeszt *> children;
    // A minimum of 600 by 450 exceeds a third of the area both ways: 1000 / 3 is 333 and 700 / 3
    // is 233. The windows must overlap, so only their positions are checked, not their sizes.
    for (const QString &caption : {QStringLiteral("Első"), QStringLiteral("Második"), QStringLiteral("Harmadik")})
        children << openChild(caption, QSize(600, 450));
    for (QAction *tile : {m_main->WindowTileVertical1, m_main->WindowTileHorizontal1}) {
        SCOPED_TRACE(tile->text().toStdString());
        tile->trigger();
        // Layout requests are posted events. They are run first, as a main window that grew
        // because of them would otherwise be noticed too late.
        QCoreApplication::processEvents();
        EXPECT_EQ(m_main->size(), mainSize);
        // In their order, each window begins further along than the one before.
        const bool columns = tile == m_main->WindowTileVertical1;
        for (int i = 1; i < children.size(); ++i) {
            const QPoint before = frameOf(children[i - 1])->pos();
            const QPoint at = frameOf(children[i])->pos();
            EXPECT_GT(columns ? at.x() : at.y(), columns ? before.x() : before.y()) << i;
            EXPECT_EQ(columns ? at.y() : at.x(), 0) << i;
        }
    }
}

TEST_P(MainWindowTest, MinimisedWindowsLineUpAtTheBottomAndTheOthersTileAboveThem)
{
    QList<TfrmAblakTeszt *> children;
    for (const QString &caption : {QStringLiteral("Első"), QStringLiteral("Második"), QStringLiteral("Harmadik")})
        children << openChild(caption);
    frameOf(children[0])->showMinimized();
    frameOf(children[2])->showMinimized();
    const QRect area = m_main->MdiArea->viewport()->rect();

    m_main->WindowArrange1->trigger();
    const QRect icon0 = frameOf(children[0])->geometry();
    const QRect icon2 = frameOf(children[2])->geometry();
    // QRect::right() is left + width - 1, so the + 1 below means the second icon touches the first
    // without a gap: an icon from 0 with width 160 ends at 159 and the next begins at 160.
    EXPECT_EQ(icon0.left(), 0);
    EXPECT_EQ(icon0.bottom(), area.bottom());
    EXPECT_EQ(icon2.left(), icon0.right() + 1);
    EXPECT_EQ(icon2.bottom(), area.bottom());

    // Only the middle window takes part in the tiling. It gets the full width and the height down
    // to the icons' top edge, while the icons stay where the arranging put them.
    m_main->WindowTileVertical1->trigger();
    EXPECT_EQ(frameOf(children[0])->geometry(), icon0);
    EXPECT_EQ(frameOf(children[1])->geometry(), QRect(0, 0, area.width(), icon0.top()));
}

KALVORA_WINDOW_TEST_SUITE(MainWindowTest);

#include "MainWindowTest.moc"
