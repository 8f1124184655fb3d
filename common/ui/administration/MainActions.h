#pragma once
// A program's main-window entries as one table (the welfare and child-protection programs):
// every action and every menu entry of the program's own menus, in menu order, with its
// caption, right number, menu place and tool bar. The window builds its actions, menus and tool
// bars from it. An entry joins its menu only when it has an open function (its window exists);
// until then it stays hidden, never a dead entry.

#include "common/ui/administration/MenuPaths.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/ObjectTag.h"

#include <QAction>
#include <QHash>
#include <QList>
#include <QMenu>
#include <QString>
#include <QToolBar>
#include <algorithm>
#include <functional>

template <class W>
struct MainAction {
    // Object name of the action ("aUgyfel"), or "-" for a separator of the menu.
    QString name;
    QString caption;
    // The right number in the action's Tag; 0 when no right is asked.
    int right = 0;
    // The menu path from the main menu: "Törzsadat", "Törzsadat/Cím",
    // "Adminisztráció/Speciális/Köv. Felülvizsgálat számolás"; empty for an action of the
    // window on no menu.
    QString menu;
    // The tool bar that shows the action's button (1, 2 or 3); 0 for none. Buttons follow the
    // table order, or toolBarOrder where a row gives one.
    int toolBar = 0;
    // The button's place on its tool bar where it differs from the table order (1, 2, ...);
    // buttons without one come first, in the table order.
    int toolBarOrder = 0;
    // The button's text where it differs from the caption.
    QString toolBarCaption;
    // The menu item's own text where it differs from the caption: the menu shows an item of its
    // own that chooses the action and follows its visibility.
    QString menuCaption;
    // The entry of an earlier row of the same name, shown once more in this row's menu.
    bool repeated = false;
    // A separator before the button (tool bars built with explicit separators).
    bool toolBarSeparator = false;
    // The entry is placed after this entry of the base window's menu (an object name); at the
    // end of the menu when empty ("Törzsadat": before the base window's entries).
    QString after;
    // Hidden unless the program runs in set-up mode.
    bool setupOnly = false;
    // Starts or downloads an installer of another operating system: never shown here.
    bool notOnLinux = false;
    QString hint;
    // The window the entry opens (its class name), also before it exists; empty when the
    // program's table does not name one.
    QString target;
    // What choosing the entry does; none until its window exists.
    std::function<void(W &)> open;
    // Besides its right, the entry shows only while this holds (none: always).
    std::function<bool(W &)> shownWhen;
    // Enabled only while no child window is open.
    bool onlyWithoutChildWindow = false;
    // Chosen once right after the main window is first shown, when it is visible then.
    bool openAtStart = false;

    bool isSeparator() const { return name == QLatin1String("-"); }
    // The entry can be shown: it has an open function and belongs to this platform.
    bool available() const { return open && !notOnLinux; }
};

// The rows of a program's table: an entry with its caption, right, menu and tool bar; a separator
// of a menu; an entry with its open function; one hidden at the window's creation; one whose
// button has a caption of its own. A program builds its table in a class derived from this one,
// where the rows read as plain names.
template <class W>
struct MainActionRows {
    static MainAction<W> entry(const char *name, const char *caption, int right, const QString &menu, int toolBar = 0)
    {
        MainAction<W> a;
        a.name = QString::fromUtf8(name);
        a.caption = QString::fromUtf8(caption);
        a.right = right;
        a.menu = menu;
        a.toolBar = toolBar;
        return a;
    }
    static MainAction<W> separator(const QString &menu)
    {
        MainAction<W> a;
        a.name = QStringLiteral("-");
        a.menu = menu;
        return a;
    }
    template <class F>
    static MainAction<W> opening(MainAction<W> a, F open)
    {
        a.open = open;
        return a;
    }
    // Wired, but hidden at the window's creation.
    static MainAction<W> hidden(MainAction<W> a)
    {
        a.shownWhen = [](W &) { return false; };
        return a;
    }
    static MainAction<W> onToolBar(MainAction<W> a, const char *caption, bool separatorBefore = false)
    {
        a.toolBarCaption = QString::fromUtf8(caption);
        a.toolBarSeparator = separatorBefore;
        return a;
    }
    // The entry of an earlier row once more, in another menu.
    static MainAction<W> again(MainAction<W> a, const QString &menu)
    {
        a.menu = menu;
        a.toolBar = 0;
        a.repeated = true;
        return a;
    }
    // Shown in its menu with a text of its own.
    static MainAction<W> inMenuAs(MainAction<W> a, const char *menuCaption)
    {
        a.menuCaption = QString::fromUtf8(menuCaption);
        return a;
    }
};

// A tool bar shows when it has a visible button; a separator only between two shown groups.
void TidyToolBar(QToolBar *bar);

// How the tool bars' separators are placed: where the button's main-menu item changes, or where
// the table asks (MainAction::toolBarSeparator).
enum class ToolBarSeparators { ByMenu, Explicit };

// Builds the window's actions, menu entries and tool-bar buttons from the table. Every action
// goes into the window's action list; choosing a wired one hides the information panel first,
// then runs its open function. The menus come from paths (set up by the window).
template <class W>
void BuildMainActions(W &w, const QList<MainAction<W>> &table, MenuPaths &paths, QHash<QString, QAction *> &entries,
                      ToolBarSeparators separators)
{
    QHash<QToolBar *, QString> lastTop;
    // Buttons with a place of their own go after the others, by their place.
    QList<std::pair<int, std::pair<QToolBar *, QAction *>>> ordered;
    for (const MainAction<W> &row : table) {
        QMenu *target = row.menu.isEmpty() ? nullptr : paths.menuOf(row.menu);
        if (row.isSeparator()) {
            auto *separator = new QAction(target);
            separator->setSeparator(true);
            paths.place(target, separator, row.menu, row.after);
            continue;
        }
        if (row.repeated) {
            if (QAction *earlier = entries.value(row.name); earlier && target)
                paths.place(target, earlier, row.menu, row.after);
            continue;
        }
        auto *a = new QAction(row.caption, &w);
        a->setObjectName(row.name);
        if (!row.toolBarCaption.isEmpty())
            a->setIconText(row.toolBarCaption);
        if (!row.hint.isEmpty()) {
            a->setToolTip(row.hint);
            a->setStatusTip(row.hint);
        }
        w.ActionList1->addAction(a);
        entries.insert(row.name, a);
        if (row.available()) {
            setActionTag(a, row.right);
            const auto open = row.open;
            QObject::connect(a, &QAction::triggered, &w, [&w, open] {
                w.PLhtmlreklam->hide();
                open(w);
            });
        }
        a->setVisible(row.available() && !row.setupOnly);
        if (row.onlyWithoutChildWindow)
            w.ActionList1->setOnUpdate(a, [&w](QAction *action) { action->setEnabled(w.MDIChildCount() == 0); });
        if (target && !row.menuCaption.isEmpty()) {
            // The menu's own item: chooses the action, shown and enabled as the action is.
            w.addAction(a);
            auto *item = new QAction(row.menuCaption, &w);
            item->setObjectName(row.name + QStringLiteral("Menu"));
            item->setVisible(a->isVisible());
            QObject::connect(item, &QAction::triggered, a, &QAction::trigger);
            QObject::connect(a, &QAction::changed, item, [a, item] {
                item->setVisible(a->isVisible());
                item->setEnabled(a->isEnabled());
            });
            paths.place(target, item, row.menu, row.after);
        } else if (target) {
            paths.place(target, a, row.menu, row.after);
        } else {
            w.addAction(a);
        }

        if (row.toolBar >= 1 && row.toolBar <= 3) {
            QToolBar *bar = row.toolBar == 1 ? w.ToolBar1 : row.toolBar == 2 ? w.ToolBar2 : w.ToolBar3;
            if (row.toolBarOrder > 0) {
                if (row.toolBarSeparator)
                    ordered.append({row.toolBarOrder, {bar, nullptr}});
                ordered.append({row.toolBarOrder, {bar, a}});
                continue;
            }
            if (separators == ToolBarSeparators::Explicit) {
                if (row.toolBarSeparator)
                    bar->addSeparator();
            } else {
                const QString top = row.menu.section(QLatin1Char('/'), 0, 0);
                if (!lastTop.value(bar).isEmpty() && lastTop.value(bar) != top)
                    bar->addSeparator();
                lastTop.insert(bar, top);
            }
            bar->addAction(a);
        }
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
    for (const auto &[order, button] : ordered) {
        if (button.second)
            button.first->addAction(button.second);
        else
            button.first->addSeparator();
    }
}

// Hides the entries without an open function and those whose condition does not hold.
template <class W>
void HideUnavailableEntries(W &w, const QList<MainAction<W>> &table, const QHash<QString, QAction *> &entries)
{
    for (const MainAction<W> &row : table)
        if (!row.isSeparator() && (!row.available() || (row.shownWhen && !row.shownWhen(w))))
            if (QAction *a = entries.value(row.name))
                a->setVisible(false);
}
