/*
 * Supplies the unit condition as SQL text and the two values it is bound with, so the text and the
 * parameter names must change together.
 */
#include "registry/model/numbering/IktSzervSzuro.h"

#include "common/model/lists/ListFilter.h"
#include "platform/data/Dataset.h"

namespace IktSzervSzuro {

QString Feltetel(const QString &szervOszlop)
{
    // With :Jog11047 at 0 the unit is not tested; at 1 the IN decides alone, so a row whose unit
    // is null drops out.
    return QStringLiteral("(:Jog11047 = 0 OR %1 IN (SELECT SzD.SzervID FROM IktSzervDolgozo SzD "
                          "WHERE SzD.UserID = :UserID))")
        .arg(szervOszlop);
}

void Hozzaad(ListFilter &filter, const QString &szervOszlop)
{
    filter.addSearch(Feltetel(szervOszlop));
}

int Jog11047(bool mindenEgyseg)
{
    return mindenEgyseg ? 0 : 1;
}

QList<Param> Parameterek(int userID, bool mindenEgyseg)
{
    return {Param{QStringLiteral("Jog11047"), Jog11047(mindenEgyseg)}, Param{QStringLiteral("UserID"), userID}};
}

void Kot(Dataset &ds, int userID, bool mindenEgyseg)
{
    for (const Param &p : Parameterek(userID, mindenEgyseg))
        ds.setParam(p.name, p.value);
}

} // namespace IktSzervSzuro
