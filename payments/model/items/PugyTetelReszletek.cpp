/*
 * Holds the two fixed SELECT texts of the item detail frames; the caller binds one PugyID to the
 * :PugyID placeholder and reads the rows in the order the statement sorts them.
 */
#include "payments/model/items/PugyTetelReszletek.h"

namespace PugyTetelReszletek {

// The first four columns are the displayed ones, while the keys and the remaining payee fields
// follow them, so a new column belongs after Penznem; one put earlier would shift the grid.
// Sorting by PugyBontasID is needed because a view promises no row order.
QString LevonasokSql()
{
    // The grid's columns first, in its order.
    return QStringLiteral("SELECT B.CimzettNev,\n"
                          "       B.BontasJogcim,\n"
                          "       B.Osszeg,\n"
                          "       B.Penznem,\n"
                          "       B.PugyBontasID,\n"
                          "       B.PugyID,\n"
                          "       B.BontasJogcimID,\n"
                          "       B.PenznemID,\n"
                          "       B.TovabbUtal,\n"
                          "       B.Megjegyzes,\n"
                          "       B.CimzettUgyfelID,\n"
                          "       B.CimzettJogiSzemelyID,\n"
                          "       B.CimzettTelepulesID,\n"
                          "       B.CimzettUtcaID,\n"
                          "       B.CimzettHazszam,\n"
                          "       B.CimzettSzamlaszam\n"
                          "FROM   PugyBontasView as B\n"
                          "Where  PugyID=:PugyID\n"
                          "Order by B.PugyBontasID");
}

QString KiegeszitesekSql()
{
    // Only rows with the bound PugyID come back, so an item without supplements yields an empty
    // result.
    return QStringLiteral("SELECT K.Kiegeszitesosszege,\n"
                          "       K.Penznem,\n"
                          "       K.EsedekesDatum,\n"
                          "       K.PugyID\n"
                          "FROM   PugyKiegeszitesView as K\n"
                          "Where  PugyID=:PugyID\n"
                          "Order by K.EsedekesDatum");
}

} // namespace PugyTetelReszletek
