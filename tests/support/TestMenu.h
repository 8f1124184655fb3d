#pragma once
// A list's pop-up menu worked as a clerk works it: a right click on the list, then its entries
// by clicks.

#include "tests/support/TestWait.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QWidget>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStringList>
#include <QTest>

// Right click on the list, then the entries of its pop-up by clicks: a submenu's entry after the
// submenu's own (path {"Nyomtat", "Lista nyomtatása"}). False, the menus closed, when an entry
// does not show or is disabled.
inline bool popupEntry(QMenu *menu, QAbstractItemView *list, const QStringList &path)
{
    QWidget *vp = list->viewport();
    const QPoint at(5, 5);
    QContextMenuEvent jobb(QContextMenuEvent::Mouse, at, vp->mapToGlobal(at));
    QApplication::sendEvent(vp, &jobb);
    if (!testwait::until([menu] { return menu->isVisible(); }))
        return false;
    for (qsizetype step = 0; step < path.size(); ++step) {
        const QString &entry = path.at(step);
        const bool last = step == path.size() - 1;
        // Before the last step only an entry with a submenu is meant (a menu may hold a plain
        // entry of the same caption).
        QAction *found = nullptr;
        for (QAction *a : menu->actions())
            if (!found && a->isVisible() && a->text() == entry && a->isEnabled() && (last || a->menu()))
                found = a;
        if (!found)
            break;
        const QPoint center = menu->actionGeometry(found).center();
        if (!found->menu()) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, center);
            return true;
        }
        QTest::mouseMove(menu, center);
        QTest::mouseClick(menu, Qt::LeftButton, {}, center);
        QMenu *next = found->menu();
        if (!testwait::until([next] { return next->isVisible(); }))
            break;
        menu = next;
    }
    for (QWidget *open = QApplication::activePopupWidget(); open; open = QApplication::activePopupWidget())
        open->close();
    return false;
}
inline bool popupEntry(QMenu *menu, QAbstractItemView *list, const QString &entry)
{
    return popupEntry(menu, list, QStringList{entry});
}

// The captions leading to the action in the menu and its submenus; empty when it is not there.
inline QStringList menuPathOf(const QMenu *menu, const QAction *action)
{
    for (QAction *a : menu->actions()) {
        if (a == action)
            return {a->text()};
        if (a->menu())
            if (QStringList rest = menuPathOf(a->menu(), action); !rest.isEmpty())
                return QStringList{a->text()} + rest;
    }
    return {};
}

// The captions a right click on the list shows in its pop-up, in their order ("-" a separator);
// the menu closed again. Empty when no pop-up shows.
inline QStringList popupEntries(QMenu *menu, QAbstractItemView *list)
{
    QWidget *vp = list->viewport();
    const QPoint at(5, 5);
    QContextMenuEvent jobb(QContextMenuEvent::Mouse, at, vp->mapToGlobal(at));
    QApplication::sendEvent(vp, &jobb);
    QStringList entries;
    if (!testwait::until([menu] { return menu->isVisible(); }))
        return entries;
    for (QAction *a : menu->actions())
        if (a->isVisible())
            entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
    menu->close();
    return entries;
}

// The visible entries of a menu or tool bar by caption, separators left out.
inline QStringList visibleEntries(const QWidget *holder)
{
    QStringList result;
    for (const QAction *a : holder->actions())
        if (a->isVisible() && !a->isSeparator())
            result << a->text();
    return result;
}

// Every entry of a menu or tool bar by object name (a submenu by its menu's), separators as "-".
inline QStringList entryNames(const QWidget *holder)
{
    QStringList result;
    for (const QAction *a : holder->actions())
        result << (a->isSeparator() ? QStringLiteral("-") : a->menu() ? a->menu()->objectName() : a->objectName());
    return result;
}
