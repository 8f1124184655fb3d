/*
 * Looks up a fee table in its register and builds the list, soft-delete and caption texts for it.
 * The Tabla returned by tabla() feeds the other methods, so the name in their SQL comes from the
 * register and not from the caller.
 */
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
    const auto sor = IktKodTablaNev::Szerkesztheto(m_db, QStringLiteral("IKTSzolgKodTabla"), name, {},
                                                   {QStringLiteral("ID"), QStringLiteral("Kod"),
                                                    QStringLiteral("MEGNEVEZES"), QStringLiteral("Dij"),
                                                    QStringLiteral("PostaKod"), QStringLiteral("Aktiv")});
    // A name that yields no row ends here, before any SQL is built from it.
    if (!sor)
        return std::nullopt;
    // Values 0 and 1 of the row are the table's name and its description, in that order.
    return Tabla{sor->at(0).toString(), sor->at(1).toString()};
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
    // The caller binds :ID before running this.
    return QStringLiteral("Update ") + ident(t) + QStringLiteral("\nset Aktiv = 0 where ID=:ID");
}
