/*
 * Keeps the customer notifications in szlaert: gives the text of the list query and carries out
 * the changes. Moving on and deleting select rows by UgyfelID, so they reach all notifications of
 * that customer and not a single one. Each change runs in its own runInTransaction call.
 */
#include "invoicing/model/receivables/ErtesitesService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>
#include <QSqlQuery>

namespace ErtesitesService {

QString ListaSql()
{
    // The inner join leaves out a notification whose customer has no JogiSzemely row. ErtesitesID
    // settles the order of equal dates.
    return QStringLiteral("SELECT E.ErtesitesID, E.UgyfelID, E.ertesit, E.honap, E.szoveg, J.Nev AS nev\n"
                          "FROM szlaert E\nINNER JOIN JogiSzemely J ON J.JogiSzemelyID = E.UgyfelID\n"
                          "ORDER BY E.ertesit DESC, E.ErtesitesID DESC");
}

void Kovetkezo(const QSqlDatabase &db, const QVariant &ugyfelID, int honap)
{
    const Dialect &d = Dialect::of(db);
    runInTransaction(db, [&] {
        // The step is the honap argument, not the row's own honap column. It is bound first
        // because SET stands before WHERE.
        runStatement(db,
                     QStringLiteral("UPDATE szlaert SET ertesit = %1 WHERE UgyfelID = ?")
                         .arg(d.addMonths(QStringLiteral("ertesit"), QStringLiteral("CAST(? AS INTEGER)"))),
                     {honap, ugyfelID});
    });
}

int Torles(const QSqlDatabase &db, const QVariant &ugyfelID)
{
    int torolt = 0;
    runInTransaction(db, [&] {
        QSqlQuery q = runStatement(db, QStringLiteral("DELETE FROM szlaert WHERE UgyfelID = ?"), {ugyfelID});
        torolt = q.numRowsAffected();
    });
    return torolt;
}

void Uj(const QSqlDatabase &db, const QVariant &ugyfelID, const QDate &ertesit, int honap, const QString &szoveg)
{
    const Dialect &d = Dialect::of(db);
    runInTransaction(db, [&] {
        // An empty QTime beside a valid date makes QDateTime midnight of that day.
        runStatement(db, QStringLiteral("INSERT INTO szlaert (UgyfelID, ertesit, honap, szoveg) VALUES (?, ?, ?, ?)"),
                     {ugyfelID, d.dateTimeToSql(QDateTime(ertesit, QTime())), honap, szoveg});
    });
}

bool VanJogiSzemely(const QSqlDatabase &db, const QVariant &ugyfelID)
{
    return runScalar(db, QStringLiteral("SELECT COUNT(*) FROM JogiSzemely WHERE JogiSzemelyID = ?"), {ugyfelID}).toInt()
        > 0;
}

} // namespace ErtesitesService
