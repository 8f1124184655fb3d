#include "common/model/base/NamedDataset.h"

#include "common/model/base/DataModule.h"
#include "platform/data/Dataset.h"

Dataset *NewNamedDataset(QObject *owner, const char *name, const QString &sql)
{
    auto *ds = new Dataset(owner);
    ds->setObjectName(QString::fromLatin1(name));
    ds->setConnectionName(TDataModule1::adbOmniraName);
    ds->setSql(sql);
    return ds;
}
