/*
 * Provides the fixed statement texts for listing and deleting temporary archives and for looking
 * up units.
 */
#include "registry/model/archive/AtmenetiIrattarKarbService.h"

QString AtmenetiIrattarKarbService::ListSql()
{
    // The outer join keeps archives whose SzervID is NULL or matches no unit.
    return QStringLiteral("SELECT ai.IktAtmenetiIrattarID, ai.Megnevezes, ai.SzervID, ai.TarolasiIdo, sze.SzervNev\n"
                          "FROM IktAtmenetiIrattar ai\n"
                          "LEFT OUTER JOIN IktSzervEgyseg sze ON sze.SzervID = ai.SzervID");
}

QString AtmenetiIrattarKarbService::DeleteSql()
{
    // Removes the row itself; no flag is set.
    return QStringLiteral("delete from IktAtmenetiIrattar\n"
                          "where IktAtmenetiIrattarID=:IktAtmenetiIrattarID");
}

QString AtmenetiIrattarKarbService::SzervSql()
{
    return QStringLiteral("SELECT SzervID, SzervNev FROM IktSzervEgyseg ORDER BY SzervNev");
}
