/*
 * Prepares the statement of the home-environment check list and runs the queries for its result
 * texts and for the paid advances. lekerdezes closes the caller's dataset, then sets its text and
 * parameters and leaves opening it to the caller, while eredmenyek and elolegek run at once and
 * return their rows. Both lists turn the days of a range into moments through kezdet and veg.
 */
#include "welfare/model/lists/KornyezetListaService.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

namespace KornyezetLista {

namespace {

QVariant kezdet(const Dialect &d, const QDate &date)
{
    return d.dateTimeToSql(QDateTime(date, QTime(0, 0)));
}

// BETWEEN against midnight of the last day would lose whatever happened later that day, so
// 2024.03.31 becomes 2024.03.31 23:59:59.
QVariant veg(const Dialect &d, const QDate &date)
{
    return d.dateTimeToSql(QDateTime(date, QTime(23, 59, 59)));
}

} // namespace

QStringList eredmenyek(const QSqlDatabase &db)
{
    // UNION drops texts repeated within or across the two result columns. The null filter of the
    // second half keeps studies without a second result from adding an empty entry, and ORDER BY 1
    // sorts the merged list by position.
    QSqlQuery q = runStatement(db,
                               QStringLiteral("SELECT K.Eredmeny1 AS Eredmeny FROM EllKornyezetVizsgalat K"
                                              " UNION"
                                              " SELECT K2.Eredmeny2 FROM EllKornyezetVizsgalat K2"
                                              " WHERE K2.Eredmeny2 IS NOT NULL ORDER BY 1"));
    QStringList list;
    while (q.next())
        list << q.value(0).toString();
    return list;
}

void lekerdezes(Dataset &q, int mod, const QDate &tol, const QDate &ig, bool kellEredmeny, const QString &eredmeny)
{
    const Dialect &d = q.dialect();
    q.close();
    // The planned check is a date on the grant itself, so no study is joined and the result filter
    // does not apply; its two parameters are not set because this statement lacks them.
    if (mod == Tervezett) {
        q.setSql(QStringLiteral("SELECT V.UgyfelNev, V.SzulIdo, V.Cim, F.FelvUgyiratszam, F.FolyositasDatum,"
                                " F.KovetkezoEllenorzes"
                                " FROM EllFelvetel F JOIN EllUgyfelListView V ON V.UgyfelID = F.UgyfelID"
                                " WHERE F.KovetkezoEllenorzes BETWEEN :Datum1 AND :Datum2"
                                " ORDER BY F.KovetkezoEllenorzes, V.UgyfelNev, F.FelvetelID"));
    } else {
        QString datum, eredmenyTag;
        switch (mod) {
        case Elso:
            datum = QStringLiteral("K.Datum1");
            eredmenyTag = QStringLiteral("K.Eredmeny1");
            break;
        // A null Datum2 fails the BETWEEN, which is what leaves out studies without a repeated
        // check.
        case Pot:
            datum = QStringLiteral("K.Datum2");
            eredmenyTag = QStringLiteral("K.Eredmeny2");
            break;
        // Covers Utolso and also a mode outside the enum. Each coalesce decides on its own column,
        // the second value first.
        default:
            datum = QStringLiteral("coalesce(K.Datum2, K.Datum1)");
            eredmenyTag = QStringLiteral("coalesce(K.Eredmeny2, K.Eredmeny1)");
            break;
        }
        q.setSql(QStringLiteral("SELECT V.UgyfelNev, V.SzulIdo, V.Cim, F.FelvUgyiratszam, F.FolyositasDatum,"
                                " F.KovetkezoEllenorzes, K.Datum1 AS ElsoDatum, K.Eredmeny1 AS ElsoEredmeny,"
                                " K.Datum2 AS MasodikDatum, K.Eredmeny2 AS MasodikEredmeny"
                                " FROM EllKornyezetVizsgalat K"
                                " JOIN EllFelvetel F ON F.FelvetelID = K.FelvetelID"
                                " JOIN EllUgyfelListView V ON V.UgyfelID = F.UgyfelID"
                                " WHERE %1 BETWEEN :Datum1 AND :Datum2"
                                " AND ((0 = :kelleredmeny) OR (%2 = :eredmeny))"
                                " ORDER BY %1, V.UgyfelNev, K.KornyezetVizsgalatID")
                     .arg(datum, eredmenyTag));
        // With 0 the first half of the OR is true and the result text is not considered, so one
        // statement serves both cases.
        q.setParam(QStringLiteral("kelleredmeny"), kellEredmeny ? 1 : 0);
        q.setParam(QStringLiteral("eredmeny"), eredmeny);
    }
    // Both statements name these two parameters, so they are set once after the branch.
    q.setParam(QStringLiteral("Datum1"), kezdet(d, tol));
    q.setParam(QStringLiteral("Datum2"), veg(d, ig));
}

// The title goes by the text alone, so a caller listing without a result filter has to pass an
// empty eredmeny to get the general title.
QString cim(int mod, const QString &eredmeny)
{
    if (mod == Tervezett)
        return QStringLiteral("Tervezett lakókörnyezet ellenőrzések");
    if (!eredmeny.isEmpty())
        return QStringLiteral("Lakókörnyezet ellenőrzésen: ") + eredmeny;
    return QStringLiteral("Lakókörnyezet ellenőrzések eredménye");
}

// The two markers are bound by position, tol before ig. EllFormaID in the ordering keeps two
// benefit kinds of the same name from mixing their rows, and S.ID fixes the order within a day.
RowSet elolegek(const QSqlDatabase &db, const QDate &tol, const QDate &ig)
{
    const Dialect &d = Dialect::of(db);
    QSqlQuery q = runStatement(db,
                               QStringLiteral("SELECT E.EllFormaTeljesNev, U.UgyfelNev, U.szulido AS SzulIdo,"
                                              " F.FelvUgyiratszam, S.Datum, S.HatarozatSzam, S.Osszeg, S.HaviReszlet"
                                              " FROM EllSzocEloleg S"
                                              " JOIN EllFelvetel F ON F.FelvetelID = S.FelvetelID"
                                              " JOIN EllForma E ON E.EllFormaID = F.EllFormaID"
                                              " JOIN SzeUgyfel U ON U.UgyfelID = F.UgyfelID"
                                              " WHERE S.Datum BETWEEN ? AND ?"
                                              " ORDER BY E.EllFormaTeljesNev, E.EllFormaID, S.Datum, S.ID"),
                               {kezdet(d, tol), veg(d, ig)});
    return RowSet::fromQuery(q);
}

} // namespace KornyezetLista
