/*
 * Builds the statements and texts of the transactions browser; nothing here runs a query. The list
 * statement and its conditions are kept apart so the caller can join them, while Tetelek and
 * NyomtatasSorok return complete statements with their values in positional order. The rows of a
 * run are found through the TranzakcioID on the split rows.
 */
#include "payments/model/transactions/PugyTranzakcioService.h"

#include "payments/model/items/PugyPenzugyService.h"
#include "platform/data/Dialect.h"

namespace PugyTranzakcioService {

QString TranzakciokSql()
{
    return QStringLiteral(
        "SELECT T.TranzakcioID, T.TranzakcioID AS pTrID, T.RogzitesDatuma, T.RogzitoID, T.Utalas_Tipus, U.TeljesNev "
        "FROM PugyTranzakcio T JOIN AdmUser U ON U.UserID = T.RogzitoID");
}

QStringList Feltetelek(const Szures &sz)
{
    // Tested first because honapSzerint is true by default; the impossible condition gives an
    // empty list that still has its columns.
    if (sz.elsoNyitas)
        return {QStringLiteral("1=2")};
    if (sz.honapSzerint)
        return {PugyPenzugyService::HonapFeltetel(QStringLiteral("T.RogzitesDatuma"))};
    // No condition at all means every run is listed.
    return {};
}

QList<QPair<QString, QVariant>> RogzitesParams(const QSqlDatabase &db, const QDate &honap)
{
    const Dialect &d = Dialect::of(db);
    const PugyPenzugyService::HonapTartomany h = PugyPenzugyService::Honap(honap);
    // The names must be those used by the condition from HonapFeltetel. Both ends are bound as
    // midnight of their day, in the engine's own date-time form.
    return {{PugyPenzugyService::EsedekesTolParam, d.dateTimeToSql(QDateTime(h.tol, QTime(0, 0)))},
            {PugyPenzugyService::EsedekesIgParam, d.dateTimeToSql(QDateTime(h.ig, QTime(0, 0)))}};
}

QString TetelekSql()
{
    return QStringLiteral("SELECT B.PugyBontasID, B.PugyID, B.PugyID AS pPugyID, B.CimzettNev, B.Osszeg, "
                          "B.UtalasDatum, B.EsedekesDatum, B.TranzakcioID, B.EllForma, B.UgyfelNev, "
                          "B.CimzettSzamlaszam, B.UtalasCim, B.Jogcim, B.Folyositas, B.FelvUgyiratSzam "
                          "FROM PugyBontasView B WHERE B.TranzakcioID = :pTrID");
}

Lekerdezes Tetelek(qint64 trId)
{
    QString sql = TetelekSql();
    // The named parameter serves the linked list, the positional one a direct query. One value is
    // bound, so TetelekSql may name :pTrID only once.
    sql.replace(QStringLiteral(":pTrID"), QStringLiteral("?"));
    // PugyBontasID settles the order of rows with the same payee name.
    return {sql + QStringLiteral(" ORDER BY B.CimzettNev, B.PugyBontasID"), {trId}};
}

Lekerdezes NyomtatasSorok(qint64 trId)
{
    // The left join keeps a paid row whose client is not found, with an empty birth date.
    return {QStringLiteral("SELECT B.CimzettNev, B.UtalasCim AS Cim, U.szulido AS SzulIdo, B.EsedekesDatum, "
                           "B.Osszeg, B.CimzettSzamlaszam, B.EllForma, B.Jogcim "
                           "FROM PugyBontasView B LEFT JOIN SzeUgyfel U ON U.UgyfelID = B.UgyfelID "
                           "WHERE B.TranzakcioID = ? ORDER BY B.EllForma, B.Jogcim, B.CimzettNev, B.PugyBontasID"),
            {trId}};
}

QString NyomtatasCim(qint64 trId, const QDateTime &rogzites, const QString &utalasTipus)
{
    // The two texts go in through one arg call, so a percent sign followed by a digit in the
    // transfer type is not taken for a placeholder.
    return QStringLiteral("%1. sorszámú tranzakció. %2 %3 utalás.")
        .arg(trId)
        .arg(rogzites.toString(QStringLiteral("yyyy.MM.dd hh:mm:ss")), utalasTipus);
}

QString TorlesKerdes(qint64 trId)
{
    return QStringLiteral("A tranzakció törlésével visszavonja a hozzá tartozó kifizetéseket.\n\rValóban törli a(z) "
                          "%1. tranzakciót?")
        .arg(trId);
}

QString SorTorlesKerdes(const QString &cimzett)
{
    return QStringLiteral("Kiveszi a(z) %1 sort a tranzakcióból?").arg(cimzett);
}

QString RutinHiba(int eredmeny)
{
    return QStringLiteral("Hiba történt az adatbázis kezelésben!\r Hibakód : %1").arg(eredmeny);
}

} // namespace PugyTranzakcioService
