/*
 * Decides whether a named code table may be edited. The register row is read first, then the table
 * name found in it is checked against the database catalogue for the columns the editor needs;
 * failing either step gives none instead of a row.
 */
#include "registry/model/base/IktKodTablaNev.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>

#include <algorithm>

std::optional<QVariantList> IktKodTablaNev::Szerkesztheto(QSqlDatabase db, const QString &registerTable,
                                                          const QString &name, const QStringList &extra,
                                                          const QStringList &columns)
{
    if (name.trimmed().isEmpty())
        return std::nullopt;
    const QStringList oszlopok = QStringList{QStringLiteral("TablaNev"), QStringLiteral("TablaLeiras")} + extra;
    // Only the name is bound; registerTable and the extra columns become part of the SQL text, so
    // callers must pass fixed identifiers.
    QSqlQuery q = runStatement(db,
                               QStringLiteral("SELECT %1 FROM %2 WHERE Modosithato <> 0 AND UPPER(TablaNev) = UPPER(?)")
                                   .arg(oszlopok.join(QStringLiteral(", ")), registerTable),
                               {name.trimmed()});
    if (!q.next())
        return std::nullopt;
    QVariantList sor;
    for (int i = 0; i < oszlopok.size(); ++i)
        sor << q.value(i);
    // Ends the read before HasColumns uses the same connection.
    q.finish();
    sor[0] = sor[0].toString().trimmed();
    sor[1] = sor[1].toString().trimmed();
    if (!HasColumns(db, sor[0].toString(), columns))
        return std::nullopt;
    return sor;
}

bool IktKodTablaNev::HasColumns(QSqlDatabase db, const QString &table, const QStringList &columns)
{
    QList<CatalogColumn> found;
    QSqlError error;
    // An unreadable catalogue raises an error, so it is not mistaken for a missing column.
    if (!Dialect::of(db).tableColumns(db, table, &found, &error))
        throw DatasetError(error.text(), Dialect::of(db).errorCode(error));
    // An empty column list gives true.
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
