/*
 * Hands out fixed SQL texts for the countries' postal relations; nothing is executed here, so the
 * caller runs them and binds the row key of the soft delete.
 */
#include "registry/model/post/OrszagviszonylagService.h"

QString OrszagviszonylagService::ListSql()
{
    // Outer joins keep a row whose country or relation code has no match, with NULL names; rows
    // with Aktiv 0 are listed too.
    return QStringLiteral("SELECT o.IKtOrszagID, o.OrszagID, o.Viszonylatkod, o.Aktiv, c.OrszagNev, c.OrszagKod,\n"
                          "v.Megnevezes AS ViszonylatNev\n"
                          "FROM IktOrszag o\n"
                          "LEFT OUTER JOIN CimOrszag c ON c.OrszagID = o.OrszagID\n"
                          "LEFT OUTER JOIN IktViszonylatKod v ON v.KOD = o.Viszonylatkod");
}

QString OrszagviszonylagService::DeleteSql()
{
    return QStringLiteral("Update IktOrszag set Aktiv = 0 where IKtOrszagID=:IKtOrszagID");
}

QString OrszagviszonylagService::OrszagSql()
{
    return QStringLiteral("SELECT OrszagID, OrszagNev FROM CimOrszag ORDER BY OrszagNev");
}

QString OrszagviszonylagService::ViszonylatSql()
{
    return QStringLiteral("SELECT KOD, Megnevezes FROM IktViszonylatKod ORDER BY Megnevezes");
}
