/*
 * Gives the client list its sort clause and counts the cases that name a client.
 */
#include "registry/model/registers/UgyfelIktService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

namespace UgyfelIktService {

QString NevSzerintiRendezes(const QSqlDatabase &db)
{
    // Starts with a space to be appended to a statement, which must give the client table the
    // alias SZ. The key settles the order of equal names.
    return QStringLiteral(" ORDER BY ") + Dialect::of(db).collateHu(QStringLiteral("(SZ.vez_nev || ' ' || SZ.uto_nev)"))
        + QStringLiteral(", SZ.UgyfelID");
}

int UgyiratSzama(const QSqlDatabase &db, int ugyfelId)
{
    return runScalar(db, QStringLiteral("SELECT COUNT(*) FROM IktFoszam WHERE IFUgyfelID = ?"), {ugyfelId}).toInt();
}

} // namespace UgyfelIktService
