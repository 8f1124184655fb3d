/*
 * Mirrors an action's state onto a push button and sends clicks back to the action. setAction
 * swaps the watched action, and sync copies its state once at that moment and again on each
 * changed signal.
 */
#include "platform/ui/ActionButton.h"

ActionButton::ActionButton(QWidget *parent, QAction *action)
    : QPushButton(parent)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_action && m_action->isEnabled())
            m_action->trigger();
    });
    setAction(action);
}

void ActionButton::setAction(QAction *action)
{
    if (m_changed)
        disconnect(m_changed);
    m_action = action;
    if (action)
        m_changed = connect(action, &QAction::changed, this, &ActionButton::sync);
    sync();
}

void ActionButton::sync()
{
    // Without an action, or after it was deleted, the button keeps the caption and state it last
    // showed.
    if (!m_action)
        return;
    setText(m_action->text());
    setToolTip(m_action->toolTip());
    setEnabled(m_action->isEnabled());
    setVisible(m_action->isVisible());
}

void followAction(QPushButton *button, QAction *action, const std::function<void()> &work)
{
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    const auto tukroz = [button, action] {
        button->setVisible(action->isVisible());
        button->setEnabled(action->isEnabled());
    };
    // With the button as context, the connection ends when the button is destroyed, so the lambda
    // can't reach a freed button.
    QObject::connect(action, &QAction::changed, button, tukroz);
    tukroz();
    if (work)
        QObject::connect(action, &QAction::triggered, action, work);
}
