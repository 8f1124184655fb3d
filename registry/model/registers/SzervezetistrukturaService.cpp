/*
 * Supplies the SQL and the checks behind the organisation tree and its member list. The functions
 * hold no state: each works on the connection it is given, and those that write do so inside
 * runInTransaction. JavitUresSzulok turns empty parents into GyokerSzulo, so that units at the top
 * carry one value. VanAlszervezete serves callers directly and is asked again by TorolSzerv just
 * before the delete.
 */
#include "registry/model/registers/SzervezetistrukturaService.h"

#include "platform/data/Dataset.h"
#include "platform/data/SqlRun.h"

namespace SzervezetistrukturaService {

QString TreeSql()
{
    // Rows come by key, not by depth: unit 3 under parent 7 arrives before its parent, so a tree
    // builder cannot count on parents coming first.
    return QStringLiteral("SELECT SzervID, SzervprnID, SzervNev FROM IktszervEgyseg ORDER BY SzervID");
}

QString MemberSql()
{
    // The outer joins keep a member without a user or substitute in the list; inner joins would
    // drop that row. Dolgozo is joined twice, once for the member and once for the substitute.
    return QStringLiteral("SELECT SD.SzervDolgozoID, SD.SzervID, SD.DolgozoID, SD.UserID, SD.HelyetesID,\n"
                          "  D.DolgozoNev, U.FelhNev AS felhasznalonev, H.DolgozoNev AS helyetesneve\n"
                          "FROM IktSzervDolgozo SD\n"
                          "LEFT JOIN Dolgozo D ON D.DolgozoID = SD.DolgozoID\n"
                          "LEFT JOIN AdmUser U ON U.UserID = SD.UserID\n"
                          "LEFT JOIN Dolgozo H ON H.DolgozoID = SD.HelyetesID\n"
                          "WHERE SD.SzervID = :SzervID");
}

QString MemberDeleteSql()
{
    return QStringLiteral("DELETE FROM IktSzervDolgozo WHERE SzervDolgozoID = :SzervDolgozoID");
}

QString UgyintezoSql()
{
    return QStringLiteral("SELECT DolgozoID, DolgozoNev, UserID FROM Dolgozo WHERE Aktiv = 1 AND TipusID = 1 "
                          "ORDER BY DolgozoNev");
}

bool JavitUresSzulok(const QSqlDatabase &db)
{
    bool volt = false;
    runInTransaction(db, [&] {
        // Counted in the same transaction as the update, so the answer belongs to the rows being
        // repaired. A second call finds none and returns false.
        volt = runScalar(db, QStringLiteral("SELECT COUNT(SzervID) AS DB FROM IktszervEgyseg WHERE SzervprnID IS NULL"))
                   .toLongLong()
            != 0;
        if (volt)
            runStatement(db, QStringLiteral("UPDATE IktszervEgyseg SET SzervprnID = ? WHERE SzervprnID IS NULL"),
                         {GyokerSzulo});
    });
    return volt;
}

bool VanAlszervezete(const QSqlDatabase &db, const QVariant &szervID)
{
    // Counts direct children only. A NULL parent never equals the bound value, so such units are
    // not found here.
    return runScalar(db, QStringLiteral("SELECT COUNT(*) FROM IktszervEgyseg WHERE SzervprnID = ?"), {szervID})
               .toLongLong()
        > 0;
}

bool VanTagja(const QSqlDatabase &db, const QVariant &szervID)
{
    return runScalar(db, QStringLiteral("SELECT COUNT(*) FROM IktSzervDolgozo WHERE SzervID = ?"), {szervID})
               .toLongLong()
        > 0;
}

QString AlszervezetUzenet()
{
    return QStringLiteral("A kiválasztott szervezetnek van alszervezete !");
}

SzervTorles TorolSzerv(const QSqlDatabase &db, const QVariant &szervID)
{
    // Deleted is the starting answer, so it is also returned when no unit has this key.
    SzervTorles eredmeny = SzervTorles::Torolve;
    runInTransaction(db, [&] {
        // The return below leaves just the lambda: the transaction ends without a write and the
        // refusal travels out in eredmeny. Members are not looked at here; VanTagja answers that
        // separately.
        if (VanAlszervezete(db, szervID)) {
            eredmeny = SzervTorles::VanAlszervezete;
            return;
        }
        runStatement(db, QStringLiteral("DELETE FROM IktszervEgyseg WHERE SzervID = ?"), {szervID});
    });
    return eredmeny;
}

QVariant DolgozoUserID(const QSqlDatabase &db, const QVariant &dolgozoID)
{
    if (dolgozoID.isNull())
        return QVariant();
    return runScalar(db, QStringLiteral("SELECT UserID FROM Dolgozo WHERE DolgozoID = ?"), {dolgozoID});
}

bool UgyanazAHelyettes(const QVariant &dolgozoID, const QVariant &helyetesID)
{
    // An unset member or substitute never counts as the same person. Keys are compared as numbers,
    // so the text "12" equals the number 12.
    return !helyetesID.isNull() && !dolgozoID.isNull() && helyetesID.toLongLong() == dolgozoID.toLongLong();
}

QString UgyanazUzenet()
{
    return QStringLiteral("Nem lehet ugyanaz a dolgozó és a helyettesítő neve!");
}

} // namespace SzervezetistrukturaService
