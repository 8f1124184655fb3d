#include "registry/model/base/IktKodTablaNev.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

#include <algorithm>

bool IktKodTablaNev::HasColumns(QSqlDatabase db, const QString &table, const QStringList &columns)
{
    QList<CatalogColumn> found;
    QSqlError error;
    if (!Dialect::of(db).tableColumns(db, table, &found, &error))
        throw DatasetError(error.text(), Dialect::of(db).errorCode(error));
    return std::all_of(columns.cbegin(), columns.cend(), [&](const QString &wanted) {
        return std::any_of(found.cbegin(), found.cend(), [&](const CatalogColumn &c) {
            return c.name.compare(wanted, Qt::CaseInsensitive) == 0;
        });
    });
}

QString IktKodTablaNev::NemSzerkesztheto(const QString &name)
{
    return QStringLiteral("A(z) '%1' kódtábla nem szerkeszthető.").arg(name);
}
