#pragma once
// The welfare main window's entries as one table: every action and every menu entry of the
// program's own menus, in menu order, with its caption, right number, menu place and tool bar.
// The window builds its actions, menus and tool bars from it. An entry joins its menu only
// when it has an open function (its window exists); until then it stays hidden, never a dead
// entry. An issue that builds a window gives its entry the open function here and tests it
// from the main window.

#include <QList>
#include <QString>
#include <functional>

class TfrmMainSomarin;

struct SomarinAction {
    // Object name of the action ("aUgyfel"), or "-" for a separator of the menu.
    QString name;
    QString caption;
    // The right number in the action's Tag; 0 when no right is asked.
    int right = 0;
    // The menu path from the main menu: "Törzsadat", "Törzsadat/Cím",
    // "Adminisztráció/Speciális/Köv. Felülvizsgálat számolás"; empty for an action of the
    // window on no menu.
    QString menu;
    // The tool bar that shows the action's button (1 or 3); 0 for none. Buttons follow the
    // table order, with a separator where the main-menu item changes.
    int toolBar = 0;
    // The entry is placed after this entry of the base window's menu (an object name); at the
    // end of the menu when empty ("Törzsadat": before the base window's entries).
    QString after;
    // Hidden unless the program runs in set-up mode.
    bool setupOnly = false;
    // Starts or downloads an installer of another operating system: never shown here.
    bool notOnLinux = false;
    QString hint;
    // What choosing the entry does; none until its window exists.
    std::function<void(TfrmMainSomarin &)> open;
    // Besides its right, the entry shows only while this holds (none: always).
    std::function<bool(TfrmMainSomarin &)> shownWhen;
    // Enabled only while no child window is open.
    bool onlyWithoutChildWindow = false;
    // Chosen once right after the main window is first shown, when it is visible then.
    bool openAtStart = false;

    bool isSeparator() const { return name == QLatin1String("-"); }
    // The entry can be shown: it has an open function and belongs to this platform.
    bool available() const { return open && !notOnLinux; }
};

using SomarinActionTable = QList<SomarinAction>;

// The program's table, with the open functions of the windows built so far.
SomarinActionTable somarinActionTable();

// Rights of the tools the design left without one (set-up and conversion tools that rewrite
// many rows); the seed rights list grants them to the administrators.
inline constexpr int JogEloreMegszuntetettVisszavonas = 13040;
inline constexpr int JogEgyuttlakokAtirasa = 13041;
inline constexpr int JogKovFelulvizsgalat = 13042;
// The housing-support supplement settings (money-determining, on no menu) and the phase-out of
// the supplements from the running grants.
inline constexpr int JogLakTamKieg = 13046;
inline constexpr int JogLftKiegKivezetes = 13047;
// "Utca egyesítés": the street merge, a hidden set-up tool. Its entry asks no right (an entry
// with a right is shown to those who hold it); the window carries the right in its Tag.
inline constexpr int JogUtcaEgyesites = 12090;
// Rights of the tools the design left hidden and ungated (welfare and child protection).
inline constexpr int JogReszletesKereses = 12091;
inline constexpr int JogEllatasBesorolas = 12092;
