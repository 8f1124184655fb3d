/*
 * Answers which household a client belongs to, and builds the statements that list its members and
 * the grants they hold. A client is tied to a household by the SzeTag row whose TagID is the
 * client's id, and the statements that start from a client find the household through that row.
 * KizaroTagokSql and LakasfSql use positional placeholders, so each needs the bind list of its
 * partner function, called with matching arguments. Nothing is kept between calls; the caller runs
 * the text with the binds.
 */
#include "common/model/households/FrameHaztartasService.h"

#include "common/model/households/HaztartasService.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>
#include <QStringList>

namespace FrameHaztartasService {

// An invalid, null or zero id gives 0 without a query. A null result of the query also becomes 0
// through toInt, so callers can test for 0 alone.
int UgyfelHaztartasa(const QSqlDatabase &db, const QVariant &ugyfelID)
{
    if (!ugyfelID.isValid() || ugyfelID.isNull() || ugyfelID.toInt() == 0)
        return 0;
    return runScalar(db, QStringLiteral("SELECT HaztartasID FROM SzeTag WHERE TagID = ?"), {ugyfelID.toInt()}).toInt();
}

HaztartasAdatai Adatok(const QSqlDatabase &db, int haztartasID)
{
    HaztartasAdatai a;
    // An id of zero or below leaves the three values null, the same result as an id with no row.
    if (haztartasID <= 0)
        return a;
    QSqlQuery q = runStatement(
        db, QStringLiteral("SELECT Egyuttlakok, GyermekekSzama, HaztartasID FROM SzeHaztartas WHERE HaztartasID = ?"),
        {haztartasID});
    if (q.next()) {
        a.Egyuttlakok = q.value(0);
        a.GyermekekSzama = q.value(1);
        a.HaztartasID = q.value(2);
    }
    return a;
}

// The CASE tests R.ID for null first: for a member without a role the LIKE alone would yield null
// and fall to the ELSE, showing nothing instead of SzerepkorEgyeb. The LEFT JOINs keep members who
// have no role or no birthplace.
QString TagokSql(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    return QStringLiteral("SELECT T.TagID, %1 AS Nev, U.szulido, SzH.TelepulesNev AS SzuletesiHely, U.anyjaneve, "
                          "CASE WHEN R.ID IS NULL OR %2 THEN T.SzerepkorEgyeb ELSE R.MEGNEVEZES END AS Szerepkor\n"
                          "FROM SzeTag T\n"
                          "INNER JOIN SzeUgyfel U ON U.UgyfelID = T.TagID\n"
                          "LEFT JOIN SzeRokoniAg R ON R.ID = T.RokoniAgID\n"
                          "LEFT JOIN CimTelepules SzH ON SzH.TelepulesID = U.szulhely\n"
                          "WHERE T.HaztartasID = :HID\n"
                          "ORDER BY %3")
        .arg(HaztartasService::NevSql(db, QStringLiteral("U")),
             d.likeCI(QStringLiteral("R.MEGNEVEZES"), d.quote(QStringLiteral("egyéb"))),
             d.collateHu(HaztartasService::NevSql(db, QStringLiteral("U"))));
}

// For a client without a household the subselect is null, the comparison matches nothing and the
// list is empty. The subselect needs at most one SzeTag row per client, which insertTag keeps by
// deleting the earlier one.
QString HaztartasTagokSql(const QSqlDatabase &db)
{
    return QStringLiteral("SELECT T.TagID, %1 AS Nev, U.szulido, U.anyjaneve, R.MEGNEVEZES AS RokoniAg\n"
                          "FROM SzeTag T\n"
                          "INNER JOIN SzeUgyfel U ON U.UgyfelID = T.TagID\n"
                          "LEFT JOIN SzeRokoniAg R ON R.ID = T.RokoniAgID\n"
                          "WHERE T.HaztartasID = (SELECT H.HaztartasID FROM SzeTag H WHERE H.TagID = :UgyfelID)")
        .arg(HaztartasService::NevSql(db, QStringLiteral("U")));
}

// Both ends of the payment period are inclusive, and a missing end date counts as open; a missing
// FolyositasDatum excludes the grant. With haztartas false one more condition and one more
// placeholder come in, third in order.
QString KizaroTagokSql(const QSqlDatabase &db, bool haztartas)
{
    const Dialect &d = Dialect::of(db);
    return QStringLiteral("SELECT F.FelvUgyiratszam AS Hatarozatszam, %1 AS Nev, U.szulido, F.FolyositasDatum, "
                          "F.MegszunesDatuma\n"
                          "FROM SzeTag T\n"
                          "INNER JOIN SzeUgyfel U ON U.UgyfelID = T.TagID\n"
                          "INNER JOIN EllFelvetel F ON F.UgyfelID = T.TagID\n"
                          "INNER JOIN EllJogcim J ON J.JogcimID = F.JogcimID\n"
                          "WHERE T.HaztartasID = (SELECT H.HaztartasID FROM SzeTag H WHERE H.TagID = ?)\n"
                          "  AND T.TagID <> ?%2\n"
                          "  AND F.EllFormaID = ? AND J.Folyositas = 'R' AND F.Megszunt = 0\n"
                          "  AND %3 <= ? AND (F.MegszunesDatuma IS NULL OR %4 >= ?)\n"
                          "ORDER BY %5")
        .arg(HaztartasService::NevSql(db, QStringLiteral("U")),
             haztartas
                 ? QString()
                 : QStringLiteral("\n  AND T.Csaladszama = (SELECT C.Csaladszama FROM SzeTag C WHERE C.TagID = ?)"),
             d.dateTrim(QStringLiteral("F.FolyositasDatum")), d.dateTrim(QStringLiteral("F.MegszunesDatuma")),
             d.collateHu(HaztartasService::NevSql(db, QStringLiteral("U"))));
}

// The order follows the placeholders of KizaroTagokSql: client, client, client again when
// haztartas is false, kind, date, date. That makes 5 values with haztartas true and 6 with false;
// the flag must be the same in both calls.
QVariantList KizaroTagokBinds(const QSqlDatabase &db, const QVariant &ugyfelID, const QVariant &ellFormaID,
                              const QDate &datum, bool haztartas)
{
    const Dialect &d = Dialect::of(db);
    QVariantList b{ugyfelID, ugyfelID};
    if (!haztartas)
        b << ugyfelID;
    b << ellFormaID << d.dateToSql(datum) << d.dateToSql(datum);
    return b;
}

// An end date without the ended mark is ignored: 2024.03.31 with megszunt false gives an invalid
// date, with true it gives 2024.03.31. LakasfBinds takes an invalid end as open.
QDate LakasfVege(const QDate &vege, bool megszunt)
{
    return megszunt && vege.isValid() ? vege : QDate();
}

// formak must equal the length of the list given to LakasfBinds, and nyitott must be true exactly
// when its vege is invalid. The start test is strict: for a period from 2024.05.01 a grant ended
// that day is left out, one ended on 2024.05.02 is listed.
QString LakasfSql(const QSqlDatabase &db, qsizetype formak, bool nyitott)
{
    const Dialect &d = Dialect::of(db);
    QStringList jelek;
    for (qsizetype i = 0; i < formak; ++i)
        jelek << QStringLiteral("?");
    // Without kinds the list becomes IN (NULL), which matches no row and takes no bind, so the
    // binds still fit.
    if (jelek.isEmpty())
        jelek << QStringLiteral("NULL");
    return QStringLiteral("SELECT %1 AS Nev, F.FelvetelDatuma, F.FelvUgyiratszam, F.FolyositasDatum, J.Jogcim, "
                          "F.MegszunesDatuma, F.Megszunt\n"
                          "FROM SzeTag T\n"
                          "INNER JOIN SzeUgyfel U ON U.UgyfelID = T.TagID\n"
                          "INNER JOIN EllFelvetel F ON F.UgyfelID = T.TagID\n"
                          "INNER JOIN EllJogcim J ON J.JogcimID = F.JogcimID\n"
                          "WHERE T.HaztartasID = (SELECT H.HaztartasID FROM SzeTag H WHERE H.TagID = ?)\n"
                          "  AND T.TagID <> ? AND F.EllFormaID IN (%2) AND J.Folyositas = 'R'\n"
                          "  %3AND (F.MegszunesDatuma IS NULL OR %4 > ?)\n"
                          "ORDER BY %5, F.FelvetelDatuma")
        .arg(HaztartasService::NevSql(db, QStringLiteral("U")), jelek.join(QStringLiteral(", ")),
             nyitott ? QString() : QStringLiteral("AND %1 <= ? ").arg(d.dateTrim(QStringLiteral("F.FelvetelDatuma"))),
             d.dateTrim(QStringLiteral("F.MegszunesDatuma")),
             d.collateHu(HaztartasService::NevSql(db, QStringLiteral("U"))));
}

QVariantList LakasfBinds(const QSqlDatabase &db, const QVariant &ugyfelID, const QList<int> &formak,
                         const QDate &kezdete, const QDate &vege)
{
    const Dialect &d = Dialect::of(db);
    QVariantList b{ugyfelID, ugyfelID};
    for (int f : formak)
        b << f;
    // The end of the period goes before its start because the FelvetelDatuma test stands first in
    // the statement. Two kinds and a closed period give 6 values, an open one 5.
    if (vege.isValid())
        b << d.dateToSql(vege);
    b << d.dateToSql(kezdete);
    return b;
}

} // namespace FrameHaztartasService
