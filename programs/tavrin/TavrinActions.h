#pragma once
// The registry main window's entries as one table: every action of the registry's menus, in
// menu order, with its caption (and the menu entry's text where it differs), hint, right
// number, menu place, tool-bar button, the window it opens with its further arguments, the
// check it runs first and whether it keeps one window. The window builds its actions, menus and
// tool bar from it. An entry joins its menu only when it has an open function (its window
// exists); until then it stays hidden, never a dead entry. A new window gets its entry's open
// function here and a test from the main window.

#include "registry/model/shell/IktElofeltetelek.h"

#include <QList>
#include <QString>
#include <functional>

class TfrmMainTavrin;

struct TavrinAction {
    // Object name of the action ("actFoszamos"), or "-" for a separator of the menu.
    QString name;
    // The action's caption (its tool-bar button's text).
    QString caption;
    // The menu entry's text where it differs from the caption; empty otherwise.
    QString menuCaption;
    QString hint;
    // The right number in the action's Tag; 0 when no right is asked.
    int right = 0;
    // The menu path from the main menu ("Törzsadatok/Címek"); empty for an action without a menu
    // entry. A path of one name is a menu of the main menu, or with topLevel an entry of the main
    // menu itself.
    QString menu;
    bool topLevel = false;
    // The place of the action's button on tool bar 1 (1 first); 0 for none.
    int toolBar = 0;
    // "A_adatlapsorok" for the data-sheet rows the window renames per year.
    QString category;
    // The window class it opens and the arguments beside owner, user and one-window flag.
    QString target;
    QString args;
    // The check of the processing year's set-up run before the window opens.
    IktElofeltetel elofeltetel = IktElofeltetel::Nincs;
    // An open window of the class comes forward instead of a second one.
    bool oneWindow = true;
    // The base window's own action (placed there already): the row adds its tool-bar button.
    bool base = false;
    // What choosing the entry does (after the check); none until its window exists.
    std::function<void(TfrmMainTavrin &)> open;

    bool isSeparator() const { return name == QLatin1String("-"); }
    bool available() const { return base || bool(open); }
};

using TavrinActionTable = QList<TavrinAction>;

// The program's table, with the open functions of the windows built so far.
TavrinActionTable tavrinActionTable();

// The category of the data-sheet row entries.
inline const QString AdatlapSorokCategory = QStringLiteral("A_adatlapsorok");
