/*
 * Opens a small code table by name and builds its statements. Call tabla first: the Tabla it
 * returns carries the checked table name that listSql, deleteSql and hasNev place into SQL, along
 * with the permissions that shape the caption.
 */
#include "registry/model/archive/ExpKodTablaService.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"
#include "registry/model/base/IktKodTablaNev.h"

#include <QSqlQuery>

ExpKodTablaService::ExpKodTablaService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QString ExpKodTablaService::ident(const QString &name) const
{
    return Dialect::of(m_db).quoteIdentifier(name);
}

std::optional<ExpKodTablaService::Tabla> ExpKodTablaService::tabla(const QString &name) const
{
    // The result holds name and description at 0 and 1, then the flags in the order requested
    // here; reordering them means changing the indexes below.
    const auto sor = IktKodTablaNev::Szerkesztheto(
        m_db, QStringLiteral("ExpKodTabla"), name,
        {QStringLiteral("CanInsert"), QStringLiteral("CanModify"), QStringLiteral("CanDelete")},
        {QStringLiteral("ID"), QStringLiteral("Kod"), QStringLiteral("MEGNEVEZES"), QStringLiteral("Aktiv")});
    if (!sor)
        return std::nullopt;
    Tabla t;
    t.tablaNev = sor->at(0).toString();
    t.tablaLeiras = sor->at(1).toString();
    t.canInsert = sor->at(2).toInt() != 0;
    t.canModify = sor->at(3).toInt() != 0;
    t.canDelete = sor->at(4).toInt() != 0;
    return t;
}

QString ExpKodTablaService::NemSzerkesztheto(const QString &name)
{
    return IktKodTablaNev::NemSzerkesztheto(name);
}

QString ExpKodTablaService::Felirat(const Tabla &t, const QString &caption)
{
    const QString alap = caption.isEmpty() ? t.tablaLeiras : caption;
    // One permission is enough for the suffix; a table with none shows the plain caption.
    return t.allowsAnything() ? alap + QStringLiteral(" karbantartása") : alap;
}

QString ExpKodTablaService::listSql(const Tabla &t) const
{
    return QStringLiteral("Select ID, Kod, MEGNEVEZES, Aktiv from ") + ident(t.tablaNev);
}

QString ExpKodTablaService::deleteSql(const Tabla &t) const
{
    // The row remains in listSql's result, which does not filter on Aktiv.
    return QStringLiteral("Update ") + ident(t.tablaNev) + QStringLiteral("\nset Aktiv = 0 where id=:id");
}

bool ExpKodTablaService::hasNev(const Tabla &t, const QVariant &nev, const QVariant &id) const
{
    // A table name cannot be bound as a parameter, hence the quoted insertion. Inactive rows are
    // counted too, so their names remain taken.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE MEGNEVEZES = ?").arg(ident(t.tablaNev));
    QVariantList binds{nev};
    // A new row has no ID yet; comparing with NULL would match nothing and hide every duplicate,
    // so the condition is added only for a real id.
    if (id.isValid() && !id.isNull()) {
        sql += QStringLiteral(" AND ID <> ?");
        binds << id;
    }
    QSqlQuery q = runStatement(m_db, sql, binds);
    return q.next() && q.value(0).toInt() > 0;
}
