/*
 * Builds a dataset owned by the given object and sets its name, connection and statement without
 * opening it.
 */
#include "common/model/base/NamedDataset.h"

#include "platform/data/Dataset.h"

Dataset *NewNamedDataset(QObject *owner, const QString &connectionName, const char *name, const QString &sql)
{
    auto *ds = new Dataset(owner);
    ds->setObjectName(QString::fromLatin1(name));
    ds->setConnectionName(connectionName);
    ds->setSql(sql);
    return ds;
}
