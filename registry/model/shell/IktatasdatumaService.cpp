/*
 * Reads year lists from five tables and views, each with a single DISTINCT query that leaves out
 * rows without a year and sorts the newest first. The three table lists count active rows only.
 * The functions share no state and work on the connection passed in; when no row matches, the list
 * is empty.
 */
#include "registry/model/shell/IktatasdatumaService.h"

#include "platform/data/SqlRows.h"

namespace IktatasdatumaService {

QList<int> IktatasEvek(const QSqlDatabase &db)
{
    return runIntColumn(db, QStringLiteral("SELECT DISTINCT IKEv FROM IktIktatoKonyv WHERE Aktiv = 1 AND IKEv IS NOT NULL ORDER BY IKEv DESC"));
}

QList<int> IrattariJelEvek(const QSqlDatabase &db)
{
    return runIntColumn(
        db,
        QStringLiteral("SELECT DISTINCT ev FROM IktIrattariJel WHERE Aktiv = 1 AND ev IS NOT NULL ORDER BY ev DESC"));
}

QList<int> KozpontiIrattariJelEvek(const QSqlDatabase &db)
{
    return runIntColumn(db,
                QStringLiteral("SELECT DISTINCT Ev FROM IktIrattariJelkozos WHERE Aktiv = 1 AND Ev IS NOT NULL "
                               "ORDER BY Ev DESC"));
}

QList<int> SelejtezendoEvek(const QSqlDatabase &db)
{
    return runIntColumn(db,
                QStringLiteral("SELECT DISTINCT selejtev FROM IktFoszamselejtview WHERE selejtev IS NOT NULL "
                               "ORDER BY selejtev DESC"));
}

QList<int> LeveltarozandoEvek(const QSqlDatabase &db)
{
    // Here selejtev is only an alias of Leveltarozaseve, so the sort follows the transfer year.
    return runIntColumn(db,
                QStringLiteral("SELECT DISTINCT Leveltarozaseve AS selejtev FROM IktFoszamLeveltarview WHERE "
                               "Leveltarozaseve IS NOT NULL ORDER BY selejtev DESC"));
}

} // namespace IktatasdatumaService
