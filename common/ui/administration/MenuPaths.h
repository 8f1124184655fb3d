#pragma once

#include <QHash>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The menus of a main window named by paths ("Törzsadat/Cím"): the fixed ones of its form, the
// others made on first use, and the entries placed in the order of the program's action table.
class MenuPaths {
public:
    // names: object names of the made menus by path; entries: where a made menu's action is
    // registered under that name.
    void setup(QWidget *owner, QMenuBar *bar, const QHash<QString, QString> *names, QHash<QString, QAction *> *entries);
    void addRoot(const QString &path, QMenu *menu) { m_menus.insert(path, menu); }
    // A new menu of the main menu goes before this one.
    void setNewMenusBefore(QAction *before) { m_before = before; }
    // The first entry placed into this menu goes to its top.
    void setFirstAtTop(QMenu *menu) { m_firstAtTop = menu; }

    QMenu *menuOf(const QString &path);
    QMenu *menu(const QString &path) const { return m_menus.value(path); }
    // Places action into target: after the entry named after when given, else after the last one
    // placed for path.
    void place(QMenu *target, QAction *action, const QString &path, const QString &after = QString());

private:
    QWidget *m_owner = nullptr;
    QMenuBar *m_bar = nullptr;
    const QHash<QString, QString> *m_names = nullptr;
    QHash<QString, QAction *> *m_entries = nullptr;
    QAction *m_before = nullptr;
    QMenu *m_firstAtTop = nullptr;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, QAction *> m_lastPlaced; // last entry placed per menu path
};

// Hides every submenu of holder (a menu bar or a menu) that shows no entry, innermost first.
void HideEmptySubmenus(QWidget *holder);
