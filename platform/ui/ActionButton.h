#pragma once
// A push button that stands for an action: it shows the action's caption and hint, is
// enabled and visible exactly when the action is, and a click triggers the action.

#include <QAction>
#include <QPointer>
#include <QPushButton>

#include <functional>

class ActionButton : public QPushButton {
    Q_OBJECT
public:
    explicit ActionButton(QWidget *parent = nullptr, QAction *action = nullptr);

    void setAction(QAction *action);
    QAction *action() const { return m_action; }

private:
    void sync();

    QPointer<QAction> m_action;
    QMetaObject::Connection m_changed;
};

// A plain push button follows an action: enabled and visible exactly when the action is, and a
// click triggers it; the button keeps its own caption. work, when given, runs on the action's
// trigger.
void followAction(QPushButton *button, QAction *action, const std::function<void()> &work = {});
