#pragma once
// ListWindowKeys: the keyboard and mouse wheel of a list window. Enter moves to the next
// control (Shift+Enter to the previous) outside multi-line texts, Esc closes the window,
// Delete empties a lookup box, the wheel over a grid moves its list by a record while
// browsing, and a grid's tooltip shows its record count. The window owns it and passes it
// the events of its own widgets; what a key does to the window goes through the hooks.

#include <QList>
#include <functional>
#include <optional>

class ListPane;
class QEvent;
class QObject;
class QWidget;

class ListWindowKeys {
public:
    explicit ListWindowKeys(QWidget &window);

    // Handles an event of one of the window's widgets: true when it is consumed, false when
    // it goes on to its widget, nothing when the event is none of these keys' business.
    std::optional<bool> filter(QObject *watched, QEvent *event);

    // On (the default), Enter and Shift+Enter move between controls.
    bool enterInsteadOfTab = true;
    // On (the default), Esc closes the window.
    bool escKeyToClose = true;

    // The window's lists (their grids take the wheel and the tooltip).
    std::function<QList<ListPane *>()> panes;
    // Moves the focus to the next (true) or previous control.
    std::function<void(bool next)> focusNext;
    // Esc: closes the window (or cancels an edit in progress).
    std::function<void()> escape;
    // Delete in a lookup box: empties it.
    std::function<void()> clearLookup;

private:
    QWidget &m_window;
};
