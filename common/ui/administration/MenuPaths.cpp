/*
 * Builds a menu tree from slash-separated paths and orders its entries. menuOf creates missing
 * levels by recursion and remembers them, and place puts submenus and plain actions after whatever
 * was last placed for the same path. setup must run before the first menu is made, because
 * top-level menus go into its bar.
 */
#include "common/ui/administration/MenuPaths.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void MenuPaths::setup(QWidget *owner, QMenuBar *bar, const QHash<QString, QString> *names,
                      QHash<QString, QAction *> *entries)
{
    m_owner = owner;
    m_bar = bar;
    m_names = names;
    m_entries = entries;
}

QMenu *MenuPaths::menuOf(const QString &path)
{
    if (QMenu *known = m_menus.value(path))
        return known;
    // Without a slash this is -1 and the whole path becomes the title; "Törzsadat/Cím" gives "Cím"
    // under the parent "Törzsadat".
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString title = path.mid(slash + 1);
    const QString name = m_names ? m_names->value(path) : QString();
    QMenu *result = nullptr;
    if (slash < 0) {
        result = new QMenu(title, m_owner);
        result->setObjectName(name);
        result->menuAction()->setObjectName(name);
        m_bar->insertMenu(m_before, result);
    } else {
        QMenu *parentMenu = menuOf(path.left(slash));
        result = new QMenu(title, parentMenu);
        result->setObjectName(name);
        result->menuAction()->setObjectName(name);
        place(parentMenu, result->menuAction(), path.left(slash));
    }
    m_menus.insert(path, result);
    if (!name.isEmpty() && m_entries)
        m_entries->insert(name, result->menuAction());
    return result;
}

void MenuPaths::place(QMenu *target, QAction *action, const QString &path, const QString &after)
{
    const QList<QAction *> entries = target->actions();
    qsizetype at = entries.size();
    if (!after.isEmpty()) {
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (entries[i]->objectName() == after)
                at = i + 1;
    } else if (QAction *last = m_lastPlaced.value(path)) {
        // An entry that has since left the menu gives -1 + 1 = 0, the top.
        at = entries.indexOf(last) + 1;
    } else if (target == m_firstAtTop) {
        at = 0;
    }
    target->insertAction(at < entries.size() ? entries[at] : nullptr, action);
    // An entry placed by name leaves the running position of the path alone.
    if (after.isEmpty())
        m_lastPlaced.insert(path, action);
}

void HideEmptySubmenus(QWidget *holder)
{
    for (QAction *e : holder->actions()) {
        QMenu *sub = e->menu();
        if (!sub)
            continue;
        // Inner levels go first, so a submenu whose own submenus were just hidden counts as empty
        // here.
        HideEmptySubmenus(sub);
        bool shown = false;
        for (const QAction *inner : sub->actions())
            shown = shown || (inner->isVisible() && !inner->isSeparator());
        if (!shown)
            e->setVisible(false);
    }
}
