/*
 * Reads the data of one grant for output, namely its client and decision, its representatives, its
 * latest review and its kind and application, and collects the distinct clients of a whole list.
 * The functions only read, on the connection they are given. The representative ids from Felvetel
 * can go straight into Kepviselok, null or not.
 */
#include "welfare/model/grants/TamFelvNyomtatasService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>

namespace TamFelvNyomtatasService {

namespace {

QVariant nullInt()
{
    // A null that still carries the int type, so the driver is told what kind of value is bound.
    return QVariant(QMetaType::fromType<int>());
}

QVariant kulcs(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? nullInt() : v;
}

} // namespace

// Gives one row or none: client and kind are inner joins and must exist, while a missing address,
// citizenship or currency only leaves nulls.
RowSet Felvetel(const QSqlDatabase &db, int felvetelId)
{
    QSqlQuery q = runStatement(
        db,
        QStringLiteral("SELECT U.UgyfelNev, UV.SzulHely, U.szulido AS SzulIdo, U.anyjaneve AS AnyjaNeve,"
                       " UV.IrSzam, UV.TelepulesNev, UV.UtcaNev, UV.Hazszam,"
                       " A.MEGNEVEZES AS Allampolgarsag, U.tajszam AS TAJSzam, U.adoszam AS Adoszam,"
                       " F.FelvEgyFoJov, P.RovidNev AS Penznem, E.EllForma,"
                       " F.KepviseloID, F.JogiKepviseloID,"
                       " F.FelvetelDatuma, F.FelvUgyiratszam, F.MegszunesDatuma, F.MegszUgyiratszam"
                       " FROM EllFelvetel F"
                       " JOIN SzeUgyfel U ON U.UgyfelID = F.UgyfelID"
                       " JOIN EllForma E ON E.EllFormaID = F.EllFormaID"
                       " LEFT JOIN SzeUgyfelExtView UV ON UV.UgyfelID = U.UgyfelID"
                       " LEFT JOIN SzeAllampolgarsag A ON A.ID = U.allampolgarsagid"
                       " LEFT JOIN Penznem P ON P.PenznemID = F.FelvPenznemID"
                       " WHERE F.FelvetelID = ?"),
        {felvetelId});
    return RowSet::fromQuery(q);
}

// Gives up to two rows, the person as Sor 1 and the legal person as Sor 2, under the first
// SELECT's column names. A null id equals nothing, so its half returns no row.
RowSet Kepviselok(const QSqlDatabase &db, const QVariant &kepviseloId, const QVariant &jogiKepviseloId)
{
    // The legal person's address as its parts joined by blanks (a missing part left out).
    const Dialect &d = Dialect::of(db);
    const auto resz = [&](const char *oszlop) {
        // A null part makes the whole concatenation null, blank included, and is replaced by an
        // empty text. 1011, Budapest, no street and 5 give "1011 Budapest 5" after trim.
        return d.isnull(QStringLiteral("' ' || J.%1").arg(QString::fromLatin1(oszlop)), QStringLiteral("''"));
    };
    QSqlQuery q = runStatement(
        db,
        QStringLiteral("SELECT 1 AS Sor, U.UgyfelNev, U.Cim FROM EllUgyfelListView U WHERE U.UgyfelID = ?"
                       " UNION ALL"
                       " SELECT 2, J.Nev, trim(%1 || %2 || %3 || %4) FROM JogiSzemelyCimView J"
                       " WHERE J.JogiSzemelyID = ?"
                       " ORDER BY 1")
            .arg(resz("IrSzam"), resz("Telepules"), resz("Utca"), resz("Hazszam")),
        {kulcs(kepviseloId), kulcs(jogiKepviseloId)});
    return RowSet::fromQuery(q);
}

RowSet Felulvizsgalat(const QSqlDatabase &db, int felvetelId)
{
    const Dialect &d = Dialect::of(db);
    // Of two reviews on the same day the one with the higher FelulvizsgalatID wins.
    QSqlQuery q = runStatement(db,
                               d.limit(QStringLiteral("SELECT F.Datum, F.Ugyiratszam, F.EgyFoJov, P.RovidNev AS Rovidnev"
                                                      " FROM EllFelulvizsgalat F"
                                                      " LEFT JOIN Penznem P ON P.PenznemID = F.PenznemID"
                                                      " WHERE F.FelvetelID = ?"
                                                      " ORDER BY F.Datum DESC, F.FelulvizsgalatID DESC"),
                                       1),
                               {felvetelId});
    return RowSet::fromQuery(q);
}

// When the grant is not found, van stays as HatarozatAdatok initialises it; kerelem 0 stands for
// no application.
HatarozatAdatok Hatarozat(const QSqlDatabase &db, int felvetelId)
{
    QSqlQuery q = runStatement(db, QStringLiteral("SELECT EllFormaID, KerelemID FROM EllFelvetel WHERE FelvetelID = ?"),
                               {felvetelId});
    HatarozatAdatok out;
    if (q.next()) {
        out.van = true;
        out.ellForma = q.value(0).toInt();
        out.kerelem = q.value(1).isNull() ? 0 : q.value(1).toInt();
    }
    return out;
}

QString ListaUgyfeleiSql(const QString &listaSql)
{
    // The list's statement must deliver UgyfelID and carry no closing semicolon. The line break
    // before the bracket keeps a trailing line comment from swallowing it.
    return QStringLiteral("SELECT DISTINCT QMester.UgyfelID FROM (\n") + listaSql + QStringLiteral("\n) QMester");
}

QList<int> ListaUgyfelei(const QString &connectionName, const QString &listaSql, const QList<Param> &ertekek)
{
    Dataset ds;
    ds.setConnectionName(connectionName);
    ds.setSql(ListaUgyfeleiSql(listaSql));
    // Only the values the statement names; the list may hold others from earlier statements.
    for (const QString &nev : ds.paramNames()) {
        const Param *p = findParam(ertekek, nev);
        // A name without a value is bound as an empty QVariant, not skipped.
        ds.setParam(nev, p ? p->value : QVariant());
    }
    ds.open();
    QList<int> out;
    for (; !ds.eof(); ds.next())
        out << ds.fields().first()->asInteger();
    ds.close();
    return out;
}

} // namespace TamFelvNyomtatasService
