/*
 * Builds a two-column SELECT for a table named at run time and reads its rows. Lekerdezes resolves
 * the names first and hands back the text, which the caller passes to Sorok; when it gives none,
 * Ismeretlen words the refusal.
 */
#include "registry/model/registers/LookUpsService.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QSqlError>
#include <QSqlQuery>

LookUpsService::LookUpsService(const QSqlDatabase &db)
    : m_db(db)
{
}

QString LookUpsService::Ismeretlen(const QString &tabla)
{
    return QStringLiteral("Nincs információ a megadott kódtábláról: ") + tabla;
}

std::optional<QString> LookUpsService::Lekerdezes(const QString &tabla, const QString &kulcsMezo,
                                                  const QString &listaMezo) const
{
    QSqlDatabase db = m_db;
    const Dialect &d = Dialect::of(db);
    QList<CatalogColumn> columns;
    QSqlError error;
    if (!d.tableColumns(db, tabla, &columns, &error))
        throw DatasetError(error.text(), d.errorCode(error));
    // Returns the catalogue's own spelling, because a quoted name can be case-sensitive: asked for
    // "ugyfelid" it may give "UgyfelID". Empty means no such column.
    const auto oszlop = [&columns](const QString &name) -> QString {
        for (const CatalogColumn &c : columns)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return c.name;
        return {};
    };
    const QString kulcs = oszlop(kulcsMezo);
    const QString lista = oszlop(listaMezo);
    // A table without any listed column counts as unknown, the same as a missing column; a failed
    // catalogue read has already thrown above.
    if (columns.isEmpty() || kulcs.isEmpty() || lista.isEmpty())
        return std::nullopt;
    return QStringLiteral("SELECT %1, %2 FROM %3")
        .arg(d.quoteIdentifier(kulcs), d.quoteIdentifier(lista), d.quoteIdentifier(tabla));
}

QList<LookUpsSor> LookUpsService::Sorok(const QString &sql) const
{
    QList<LookUpsSor> sorok;
    QSqlQuery q = runStatement(m_db, sql);
    // The key keeps its database type, while the shown value becomes text, so NULL is shown as an
    // empty string.
    while (q.next())
        sorok.append({q.value(0), q.value(1).toString()});
    return sorok;
}
