/*
 * Keeps a window's actions and runs their update handlers when the event loop goes idle. Every
 * list enters itself in a shared register on construction and leaves it on destruction. The first
 * list made while an application and its dispatcher exist hooks the idle signal, which then walks
 * the register. Handlers may run any code, so both passes work on copies and check that their
 * objects still live.
 */
#include "platform/ui/ActionList.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

namespace {

QList<ActionList *> &liveLists()
{
    static QList<ActionList *> lists;
    return lists;
}

// The update pass runs when the main thread's event loop is about to wait, as the
// original class library's idle processing did.
void installIdleUpdates()
{
    // Stays false while there is no application or dispatcher, so the next list constructed tries
    // again.
    static bool installed = false;
    if (installed || !QCoreApplication::instance())
        return;
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
    if (!dispatcher)
        return;
    installed = true;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, QCoreApplication::instance(),
                     [] { ActionList::updateAllActionLists(); });
}

} // namespace

ActionList::ActionList(QWidget *owner, const QString &name)
    : QObject(owner),
      m_owner(owner)
{
    setObjectName(name);
    liveLists() << this;
    installIdleUpdates();
}

ActionList::~ActionList()
{
    liveLists().removeAll(this);
}

QAction *ActionList::addAction(const QString &name, const QString &caption, const QKeySequence &shortCut,
                               const QString &category)
{
    auto *action = new QAction(caption, m_owner ? static_cast<QObject *>(m_owner.data()) : this);
    action->setObjectName(name);
    if (!shortCut.isEmpty())
        action->setShortcut(shortCut);
    if (!category.isEmpty())
        action->setProperty("Category", category);
    addAction(action);
    return action;
}

void ActionList::addAction(QAction *action)
{
    if (!action)
        return;
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    if (m_owner)
        m_owner->addAction(action);
    m_actions << action;
}

void ActionList::addActions(std::initializer_list<QAction *> actions)
{
    for (QAction *action : actions)
        addAction(action);
}

QAction *ActionList::findAction(const QString &name) const
{
    for (const QPointer<QAction> &a : m_actions)
        if (a && a->objectName() == name)
            return a;
    return nullptr;
}

QList<QAction *> ActionList::actions() const
{
    QList<QAction *> result;
    for (const QPointer<QAction> &a : m_actions)
        if (a)
            result << a;
    return result;
}

void ActionList::setOnUpdate(QAction *action, UpdateHandler handler)
{
    if (!action)
        return;
    if (!handler) {
        m_updates.remove(action);
        return;
    }
    // The hash is keyed by the bare pointer, so the entry must go with the action; otherwise a new
    // action at the same address would inherit the handler.
    if (!m_updates.contains(action))
        connect(action, &QObject::destroyed, this, [this, action] { m_updates.remove(action); });
    m_updates.insert(action, std::move(handler));
}

void ActionList::clearUpdateHandlers()
{
    m_updates.clear();
}

void ActionList::UpdateActions()
{
    // A handler that runs an event loop of its own can bring the idle pass back here; the nested
    // call does nothing.
    if (m_updating)
        return;
    QPointer<ActionList> guard(this);
    m_updating = true;
    const QList<QPointer<QAction>> list = m_actions;
    for (const QPointer<QAction> &a : list) {
        if (!a)
            continue;
        // A copy, so a handler may replace or remove itself while it runs.
        const UpdateHandler handler = m_updates.value(a.data());
        if (handler)
            handler(a.data());
        // The handler freed this list, so no member may be touched any more, not even m_updating.
        if (!guard)
            return;
    }
    m_updating = false;
}

void ActionList::updateAllActionLists()
{
    // A handler may create or free windows; walk a copy and skip lists freed meanwhile.
    const QList<ActionList *> lists = liveLists();
    for (ActionList *l : lists)
        if (liveLists().contains(l))
            l->UpdateActions();
}
