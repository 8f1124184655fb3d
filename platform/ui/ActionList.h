#pragma once
// A window's list of named actions. Every action is added to the owning window, so its
// short cut works while the focus is inside that window (and not in other windows that carry
// an action with the same short cut). An action may have an update handler that sets its
// state (enabled, visible, checked); the handlers of every list run whenever the application
// is about to wait for input, and on request (UpdateActions).

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>

class ActionList : public QObject {
    Q_OBJECT
public:
    using UpdateHandler = std::function<void(QAction *)>;

    explicit ActionList(QWidget *owner, const QString &name = QString());
    ~ActionList() override;

    // A new action: name is its object name, caption its text; the category is kept in the
    // action's "Category" property.
    QAction *addAction(const QString &name, const QString &caption, const QKeySequence &shortCut = QKeySequence(),
                       const QString &category = QString());
    // Adds an action made elsewhere (it is added to the owner as well).
    void addAction(QAction *action);
    // Adds actions made elsewhere, such as a form's, in their order.
    void addActions(std::initializer_list<QAction *> actions);
    QAction *findAction(const QString &name) const;
    QList<QAction *> actions() const;

    void setOnUpdate(QAction *action, UpdateHandler handler);
    void clearUpdateHandlers();
    // Runs every update handler of this list once.
    void UpdateActions();
    // Runs the update handlers of every list.
    static void updateAllActionLists();

private:
    QPointer<QWidget> m_owner;
    QList<QPointer<QAction>> m_actions;
    QHash<QAction *, UpdateHandler> m_updates;
    bool m_updating = false;
};
