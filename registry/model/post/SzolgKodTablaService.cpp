#include "registry/model/post/SzolgKodTablaService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"
#include "registry/model/base/IktKodTablaNev.h"

#include <QSqlQuery>

SzolgKodTablaService::SzolgKodTablaService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

std::optional<SzolgKodTablaService::Tabla> SzolgKodTablaService::tabla(const QString &name) const
{
    if (name.trimmed().isEmpty())
        return std::nullopt;
    QSqlQuery q = runStatement(m_db,
                               QStringLiteral("SELECT TablaNev, TablaLeiras FROM IKTSzolgKodTabla "
                                              "WHERE Modosithato <> 0 AND UPPER(TablaNev) = UPPER(?)"),
                               {name.trimmed()});
    if (!q.next())
        return std::nullopt;
    Tabla t;
    t.tablaNev = q.value(0).toString().trimmed();
    t.tablaLeiras = q.value(1).toString().trimmed();
    q.finish();
    if (!IktKodTablaNev::HasColumns(m_db, t.tablaNev,
                                    {QStringLiteral("ID"), QStringLiteral("Kod"), QStringLiteral("MEGNEVEZES"),
                                     QStringLiteral("Dij"), QStringLiteral("PostaKod"), QStringLiteral("Aktiv")}))
        return std::nullopt;
    return t;
}

QString SzolgKodTablaService::Felirat(const Tabla &t)
{
    return t.tablaLeiras + QStringLiteral(" szolgáltatás karbantartása");
}

QString SzolgKodTablaService::ident(const Tabla &t) const
{
    return Dialect::of(m_db).quoteIdentifier(t.tablaNev);
}

QString SzolgKodTablaService::listSql(const Tabla &t) const
{
    return QStringLiteral("Select ID, Kod, Dij, MEGNEVEZES, PostaKod, Aktiv from ") + ident(t);
}

QString SzolgKodTablaService::deleteSql(const Tabla &t) const
{
    return QStringLiteral("Update ") + ident(t) + QStringLiteral("\nset Aktiv = 0 where ID=:ID");
}
