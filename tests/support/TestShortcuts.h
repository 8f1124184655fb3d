#pragma once
// The shortcuts of a window that more than one enabled, visible action or button answers
// (Qt then reports an ambiguous shortcut and none of them runs), each with the names of
// the objects sharing it. Actions bound to one widget only (Qt::WidgetShortcut) and actions
// on no shown widget never clash and are left out.

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QMap>
#include <QStringList>
#include <QWidget>

// Whether a widget the action is on is shown (a hidden window's actions do not answer).
inline bool onShownWidget(const QAction *a)
{
    for (const QObject *o : a->associatedObjects())
        if (auto *w = qobject_cast<const QWidget *>(o); w && w->isVisible())
            return true;
    return false;
}

inline QStringList SharedShortcuts(const QWidget *window)
{
    QMap<QString, QStringList> owners;
    for (const QAction *a : window->findChildren<QAction *>())
        if (a->isEnabled() && a->isVisible() && a->shortcutContext() != Qt::WidgetShortcut && onShownWidget(a))
            for (const QKeySequence &key : a->shortcuts())
                if (!key.isEmpty())
                    owners[key.toString(QKeySequence::PortableText)] << a->objectName();
    for (const QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (b->isEnabled() && b->isVisibleTo(window) && !b->shortcut().isEmpty())
            owners[b->shortcut().toString(QKeySequence::PortableText)] << b->objectName();
    QStringList shared;
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        if (it->size() > 1)
            shared << it.key() + QStringLiteral(": ") + it->join(QStringLiteral(", "));
    return shared;
}
