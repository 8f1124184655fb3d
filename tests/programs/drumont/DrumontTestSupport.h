#pragma once
// The payments program's main window on a fresh database, logged in by the switches, and the
// clicks of a clerk through its menus.

#include "tests/gyvszoc/KatalogusTestSupport.h"

#include "common/ui/controls/YMDate.h"
#include "tests/support/TestMonth.h"
#include "platform/ui/DBGrid.h"
#include "programs/drumont/MainDrumont.h"
#include "tests/support/TestMenu.h"
#include "tests/support/TestWait.h"

#include <QContextMenuEvent>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

class DrumontDbTest : public KatalogusDbTest {
protected:
    void SetUp() override
    {
        KatalogusDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(QStringLiteral("drumont")));
        useSwitches(admintest::AdminName, admintest::AdminPassword);
    }

    void useSwitches(const QString &name, const QString &password)
    {
        SetMainProgramArguments(
            {QStringLiteral("drumont"), QStringLiteral("/U") + name, QStringLiteral("/P") + password});
    }

    FormPtr<TfrmMainDrumont> create(const DrumontActionTable &table = drumontActionTable())
    {
        return FormPtr<TfrmMainDrumont>(CreateForm<TfrmMainDrumont>(nullptr, table));
    }

    // The window shown and active, its menus usable.
    static void show(TfrmMainDrumont &w)
    {
        w.ShowMainWindow();
        QApplication::setActiveWindow(&w);
        EXPECT_EVENTUALLY_TRUE(w.isActiveWindow());
        EXPECT_EVENTUALLY_TRUE(w.mTorzsadat->menuAction()->isEnabled());
    }

    // A user of a group of its own (7) holding the rights in the payments program.
    int userWithRights(const QList<int> &rights)
    {
        exec(QStringLiteral("INSERT INTO AdmCsoport (CsoportID, CsoportNev) SELECT 7, 'Pénzügy' WHERE NOT EXISTS "
                            "(SELECT 1 FROM AdmCsoport WHERE CsoportID = 7)"));
        exec(QStringLiteral("DELETE FROM AdmJogCsop WHERE CsoportID = 7"));
        int user = value(QStringLiteral("SELECT UserID FROM AdmUser WHERE FelhNev = 'kiss'")).toInt();
        if (user == 0)
            user = addUser(QStringLiteral("kiss"), QStringLiteral("Jelszo-1"), QStringLiteral("Kiss Anna"),
                           QDateTime::currentDateTime().addDays(30));
        exec(QStringLiteral("UPDATE AdmUser SET CsoportID = 7, Jelszocsere = 0 WHERE UserID = ?"), {user});
        for (int right : rights)
            grant(7, right, 15);
        useSwitches(QStringLiteral("kiss"), QStringLiteral("Jelszo-1"));
        return user;
    }
};

// The visible entry of a menu (or the menu bar) with that text; none when there is none.
inline QAction *shownEntry(const QWidget *holder, const QString &text)
{
    for (QAction *a : holder->actions())
        if (a->isVisible() && !a->isSeparator() && a->text() == text)
            return a;
    return nullptr;
}

// Opens a menu of the menu bar, then each submenu by its text, by clicks; the open menu that
// holds the last level, none when a step is missing.
inline QMenu *openMenuByClicks(QMenuBar *bar, const QStringList &path)
{
    QAction *top = shownEntry(bar, path.value(0));
    if (!top || !top->menu())
        return nullptr;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
    QMenu *menu = top->menu();
    if (!testwait::until([menu] { return menu->isVisible(); }))
        return nullptr;
    for (const QString &level : path.mid(1)) {
        QAction *sub = shownEntry(menu, level);
        if (!sub || !sub->menu())
            return nullptr;
        const QPoint at = menu->actionGeometry(sub).center();
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
        QMenu *next = sub->menu();
        if (!testwait::until([next] { return next->isVisible(); }))
            return nullptr;
        menu = next;
    }
    return menu;
}

// Chooses an entry by clicks: its menu path, then the entry itself. False when a step of the
// path or the entry does not show.
inline bool chooseByClicks(QMenuBar *bar, const QStringList &path, const QString &entry)
{
    QMenu *menu = openMenuByClicks(bar, path);
    QAction *a = menu ? shownEntry(menu, entry) : nullptr;
    if (!a || !a->isEnabled()) {
        if (menu)
            for (QWidget *open = QApplication::activePopupWidget(); open; open = QApplication::activePopupWidget())
                open->close();
        return false;
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    return true;
}

// Closes every child window and waits until they are gone.
inline void closeChildren(TfrmMainDrumont &w)
{
    for (QMdiSubWindow *frame : w.OpenChildFrames())
        frame->close();
    EXPECT_EVENTUALLY_TRUE(w.MDIChildCount() == 0);
}

