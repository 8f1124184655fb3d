/*
 * Gives the case type window its list and the selects behind its lookups, plus one lookup run
 * directly on the connection. The lookup selects return the key with a display text named KodNev,
 * and two of them need :Ev bound before they are opened.
 */
#include "registry/model/archive/UgytipusService.h"

#include "platform/data/SqlRun.h"

UgytipusService::UgytipusService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QString UgytipusService::ListSql()
{
    return QStringLiteral("SELECT ID, Megnevezes, IktAgazatID, IktIratariID, IktElintezesID, IFEljarasjellegID "
                          "FROM IktUgyTipus");
}

QString UgytipusService::AgazatSql()
{
    // A null AGAgazat would make the whole joined text null, so it is replaced by an empty string
    // and the name still shows.
    return QStringLiteral("SELECT A.IktAgazatID, coalesce(A.AGAgazat, '') || ' ' || A.AGNev AS KodNev\n"
                          "FROM IktAgazatok A\n"
                          "JOIN IktAgazatCsoport C ON C.AgazatCsoportID = A.AgazatCsoportID\n"
                          "WHERE C.Ev = :Ev\n"
                          "ORDER BY A.AGAgazat, A.IktAgazatID");
}

QString UgytipusService::IrattarijelSql()
{
    return QStringLiteral("SELECT ID, Kod || ' ' || Megnevezes AS KodNev FROM IktIrattariJel\n"
                          "WHERE ev = :Ev AND Aktiv = 1\n"
                          "ORDER BY Kod, ID");
}

QString UgytipusService::EljarasJellegeSql()
{
    return QStringLiteral("SELECT ID, Kod || ' | ' || MEGNEVEZES AS KodNev FROM IktEljarasJellege\n"
                          "WHERE Aktiv = 1\n"
                          "ORDER BY Kod, ID");
}

QString UgytipusService::TetelSzoveg(const QVariant &id) const
{
    if (id.isNull() || !id.isValid())
        return {};
    // Neither year nor Aktiv is filtered, so a case type that refers to an old or inactive item
    // still gets its text.
    return runScalar(m_db, QStringLiteral("SELECT Kod || '|' || Megnevezes FROM IktIrattariJel WHERE ID = ?"), {id})
        .toString();
}
