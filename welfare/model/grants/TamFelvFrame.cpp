/*
 * Gives frames null-tolerant access to the current grant row and a way to drop their signal
 * connections before following another list.
 */
#include "welfare/model/grants/TamFelvFrame.h"

#include "platform/data/Dataset.h"

#include <QObject>

QVariant TamFelvFrame::MesterMezo(Dataset *master, const char *name)
{
    // An empty list still has a readable row while one is being inserted.
    if (!master || !master->isActive() || (master->isEmpty() && master->state() != DatasetState::Insert))
        return QVariant();
    const Field *f = master->findField(QString::fromLatin1(name));
    return f ? f->value() : QVariant();
}

void TamFelvFrame::Lekapcsol(QList<QMetaObject::Connection> &kapcsolatok)
{
    for (const auto &c : kapcsolatok)
        QObject::disconnect(c);
    kapcsolatok.clear();
}
