#include "registry/model/shell/IktatasdatumaService.h"

#include "platform/data/SqlRun.h"

#include <QSqlQuery>

namespace {

QList<int> evek(const QSqlDatabase &db, const QString &sql)
{
    QList<int> result;
    QSqlQuery q = runStatement(db, sql);
    while (q.next())
        if (!q.value(0).isNull())
            result << q.value(0).toInt();
    return result;
}

} // namespace

namespace IktatasdatumaService {

QList<int> IktatasEvek(const QSqlDatabase &db)
{
    return evek(db, QStringLiteral("SELECT DISTINCT IKEv FROM IktIktatoKonyv WHERE Aktiv = 1 ORDER BY IKEv DESC"));
}

QList<int> IrattariJelEvek(const QSqlDatabase &db)
{
    return evek(
        db,
        QStringLiteral("SELECT DISTINCT ev FROM IktIrattariJel WHERE Aktiv = 1 AND ev IS NOT NULL ORDER BY ev DESC"));
}

QList<int> KozpontiIrattariJelEvek(const QSqlDatabase &db)
{
    return evek(db,
                QStringLiteral("SELECT DISTINCT Ev FROM IktIrattariJelkozos WHERE Aktiv = 1 AND Ev IS NOT NULL "
                               "ORDER BY Ev DESC"));
}

QList<int> SelejtezendoEvek(const QSqlDatabase &db)
{
    return evek(db,
                QStringLiteral("SELECT DISTINCT selejtev FROM IktFoszamselejtview WHERE selejtev IS NOT NULL "
                               "ORDER BY selejtev DESC"));
}

QList<int> LeveltarozandoEvek(const QSqlDatabase &db)
{
    return evek(db,
                QStringLiteral("SELECT DISTINCT Leveltarozaseve AS selejtev FROM IktFoszamLeveltarview WHERE "
                               "Leveltarozaseve IS NOT NULL ORDER BY selejtev DESC"));
}

} // namespace IktatasdatumaService
