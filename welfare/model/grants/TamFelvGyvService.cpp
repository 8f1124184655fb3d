/*
 * Builds the SQL texts of the grant window and runs the few small statements that belong to it.
 * H23Sql and JogcimTeljesNevSql return expressions that ListSql sets into its select list, and
 * ListaParameterek supplies the named values the finished text needs, so a placeholder added to
 * one must be added to the other. OldalListak likewise returns texts only, whose placeholders the
 * caller binds. JovedelemAtvetel is the one function that writes: it moves income rows from a
 * temporary token to a saved grant. Nothing is kept between calls.
 */
#include "welfare/model/grants/TamFelvGyvService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>

namespace TamFelvGyvService {

// Returns a correlated subquery, so ugyfel must be a column of the outer query and not a value,
// and the statement that takes it in must bind :MANAP. Both ends of a period count: one running
// from 1 March to 31 March is still valid on 31 March. An HH_v_HHH other than 1, NULL included,
// reads as '2H'.
QString H23Sql(const Dialect &d, const QString &ugyfel)
{
    // The period valid on the day, the latest start first; the index on (UgyfelID, start) serves it.
    const QString periodus =
        d.limit(QStringLiteral("SELECT CASE H.HH_v_HHH WHEN 1 THEN '3H' ELSE '2H' END FROM SzeUgyfelHHH H"
                               " WHERE H.UgyfelID = %1 AND H.ErvenyessegKezdete <= :MANAP"
                               " AND (H.ErvenyessegVege IS NULL OR H.ErvenyessegVege >= :MANAP)"
                               " ORDER BY H.ErvenyessegKezdete DESC, H.SzUgyfelHHHID DESC")
                    .arg(ugyfel),
                1);
    // The brackets make the select a scalar expression. A client without a valid period gives no
    // row, hence NULL, which becomes the empty text here.
    return d.isnull(QStringLiteral("(%1)").arg(periodus), QStringLiteral("''"));
}

OldalListaSql OldalListak(const Dialect &d)
{
    OldalListaSql s;
    const QString semmi = QStringLiteral("''");
    // Each part gets its own fallback, since one NULL in a standard SQL concatenation would blank
    // the whole address.
    const QString jogiCim = d.concat({d.isnull(QStringLiteral("J.IrSzam"), semmi), QStringLiteral("' '"),
                                      d.isnull(QStringLiteral("J.Telepules"), semmi), QStringLiteral("' '"),
                                      d.isnull(QStringLiteral("J.Utca"), semmi), QStringLiteral("' '"),
                                      d.isnull(QStringLiteral("J.Hazszam"), semmi)});
    // With only Telepules filled, the fixed blanks stand on both sides of it and trim removes
    // them. Blanks between two filled parts stay, even if a part between them is missing.
    s.jogiSzemely = QStringLiteral("SELECT J.JogiSzemelyID, J.Nev, trim(%1) AS Cim FROM JogiSzemelyCimView J"
                                   " JOIN JogiSzemely A ON A.JogiSzemelyID = J.JogiSzemelyID"
                                   " WHERE A.Aktiv = 1 ORDER BY %2")
                        .arg(jogiCim, d.collateHu(QStringLiteral("J.Nev")));
    // :MIND 1 short-circuits the NOT EXISTS test. With 0 an application drops out as soon as one
    // grant refers to it, so an edit that must still show its own linked application needs 1.
    s.kerelem = QStringLiteral(
                    "SELECT K.KerelemID, K.Ugyiratszam, K.UgyfelID, U.UgyfelNev, U.szulido AS SzulIdo,"
                    " U.anyjaneve AS AnyjaNeve, K.KerelmezoID, K.EllFormaID, K.JogcimID, K.JogiSzemelyID,"
                    " K.AllapotDatum, K.Osszeg, K.BeadasDatuma, K.EgyfoJov, K.Jogallas"
                    " FROM EllKerelem K JOIN SzeUgyfel U ON U.UgyfelID = K.UgyfelID"
                    " WHERE K.Allapot = 'E' AND K.ModulID = :MODULID"
                    " AND (:MIND = 1 OR NOT EXISTS (SELECT 1 FROM EllFelvetel F WHERE F.KerelemID = K.KerelemID))"
                    " ORDER BY %1, U.szulido")
                    .arg(d.collateHu(QStringLiteral("U.UgyfelNev")));
    // A reason with a NULL EllFormaID is general and is listed for whichever kind is bound. If
    // :ALLOK is 0 and :ELLFORMAID is NULL, the general ones alone remain.
    s.megszOka = QStringLiteral("SELECT MegszOkaID, MegszuntetesOka FROM EllMegszuntetesOka WHERE Aktiv = 1"
                                " AND (:ALLOK = 1 OR EllFormaID IS NULL OR EllFormaID = :ELLFORMAID)"
                                " ORDER BY %1")
                     .arg(d.collateHu(QStringLiteral("MegszuntetesOka")));
    s.ellFormaAll = QStringLiteral("SELECT EllFormaID, Fizetes FROM EllForma");
    return s;
}

// MIN settles on the smallest key should several rows carry the short name, and yields NULL if
// none does.
QVariant ForintPenznem(const QSqlDatabase &db)
{
    return runScalar(db, QStringLiteral("SELECT MIN(PenznemID) FROM Penznem WHERE RovidNev = ?"),
                     {QStringLiteral("HUF")});
}

// A Folyositas other than 'R' falls into the ELSE branch. A title "X" with 'R' reads "X /
// Rendszeres".
QString JogcimTeljesNevSql(const Dialect &d)
{
    return d.concat({QStringLiteral("J.Jogcim"), QStringLiteral("' / '"),
                     QStringLiteral("CASE J.Folyositas WHEN 'R' THEN 'Rendszeres' ELSE 'Egyszeri' END")});
}

// The text ends after the WHERE clause with a line break and has no ORDER BY of its own. The title
// is joined with LEFT JOIN, so a grant without one appears while :NALL is 1, but fails the
// comparison with :FOLYOSITAS when it is 0. For the same reason a terminated grant without a title
// is hidden when :NAKTIV1 is 1.
QString ListSql(const Dialect &d)
{
    const QString jogcimNev = JogcimTeljesNevSql(d);
    // The four inserts go in through a single arg call, which replaces the markers in one pass, so
    // a percent sign inside an inserted expression is not taken for a marker.
    return QStringLiteral(
               "SELECT /*MindenTetel*/ F.FelvetelID, F.KerelemID, F.UgyfelID, F.FelvetelDatuma, F.FolyositasDatum,"
               " F.FelvUgyiratszam, F.Kiadmanyozasdatuma, F.HatJogero, F.VisszaerkezesDatum, F.MegszunesDatuma,"
               " F.EllFormaID, F.JogcimID, F.FelvEgyFoJov, F.FelvPenznemID, F.UgyintezoID, F.UtalasTipusID,"
               " F.PFelvUgyfelID, F.PFelvJogiSzemelyID, F.Megszunt, F.MegszUgyiratszam, F.MegszOkaID,"
               " F.MegszEgyFoJov, F.MegszPenznemID, F.Megsz_HatKelte, F.Megsz_HatJogero, F.KovFelulVizsg,"
               " F.EgyebIntezkedesID, F.Megjegyzes, F.Jogallas, F.KepviseloID, F.JogiKepviseloID, F.RogzitoID,"
               " F.RogzitesDatuma,"
               " U.UgyfelNev, U.szulido AS SzulIdo, X.UgyfelNev AS UgyfelNev_1, Y.Nev,"
               " E.EllForma, E.EllFormaTeljesNev, %1 AS Jogcim, J.Folyositas, U.aktiv AS VAktiv,"
               " PT.EllatasAzon, PT.MegallapitAzon, PT.MegszAzon, %2 AS SzamolasTip, %3 AS JovSzamolas,"
               " %4 AS H23\n"
               "FROM EllFelvetel F\n"
               "JOIN SzeUgyfel U ON U.UgyfelID = F.UgyfelID\n"
               "JOIN EllForma E ON E.EllFormaID = F.EllFormaID\n"
               "LEFT JOIN EllJogcim J ON J.JogcimID = F.JogcimID\n"
               "LEFT JOIN SzeUgyfel X ON X.UgyfelID = F.KepviseloID\n"
               "LEFT JOIN JogiSzemely Y ON Y.JogiSzemelyID = F.JogiKepviseloID\n"
               "LEFT JOIN PTell PT ON PT.FelvetelID = F.FelvetelID\n"
               "WHERE F.ModulID = :MODULID"
               " AND (:NALL = 1 OR J.Folyositas = :FOLYOSITAS)"
               " AND (:NAKTIV1 = 0 OR F.Megszunt = 0"
               " OR (J.Folyositas = 'R' AND F.FelvetelDatuma < :EVVEGE"
               " AND (F.MegszunesDatuma IS NULL OR F.MegszunesDatuma >= :RHATAR))"
               " OR (J.Folyositas = 'E' AND F.FelvetelDatuma < :EVVEGE"
               " AND (F.MegszunesDatuma IS NULL OR F.MegszunesDatuma >= :EHATAR)))\n")
        .arg(jogcimNev, d.isnull(QStringLiteral("E.SzamolasTip"), QStringLiteral("E.SzamolasTip")),
             d.isnull(QStringLiteral("E.JovSzamolas"), QStringLiteral("E.JovSzamolas")), H23Sql(d));
}

// The names must match the placeholders of ListSql, including :MANAP, which comes in through
// H23Sql.
QList<QPair<QString, QVariant>> ListaParameterek(const Dialect &d, const ListaSzurok &szurok, const QDate &ma)
{
    // Limits are bound as midnight of the day, so a column value with a time later on that day
    // still satisfies ">=".
    const auto nap = [&d](const QDate &day) { return d.dateTimeToSql(QDateTime(day, QTime(0, 0))); };
    QList<QPair<QString, QVariant>> p;
    p.append({QStringLiteral("MODULID"), TamFelvGyvModul});
    p.append({QStringLiteral("NALL"), szurok.folyositas == ListaSzurok::Mind ? 1 : 0});
    // Mind also sends 'R' here. The value has no effect then, because :NALL is 1.
    p.append({QStringLiteral("FOLYOSITAS"),
              szurok.folyositas == ListaSzurok::Egyszeri ? QStringLiteral("E") : QStringLiteral("R")});
    p.append({QStringLiteral("NAKTIV1"), szurok.aktivEllatasok ? 1 : 0});
    // Today lies within the days after the end: the end is not before today less the days.
    p.append({QStringLiteral("EVVEGE"), nap(QDate(ma.year() + 1, 1, 1))});
    // With 30 days on 15 March 2025 the limit is 13 February: a terminated regular grant that
    // ended on the 13th is listed, one that ended on the 12th is not.
    p.append({QStringLiteral("RHATAR"), nap(ma.addDays(-szurok.rendszeresNapig))});
    p.append({QStringLiteral("EHATAR"), nap(ma.addDays(-szurok.egyszeriNapig))});
    // Bound as a plain date, unlike the limits above, because H23Sql compares it with the first
    // and last day of a period.
    p.append({QStringLiteral("MANAP"), d.dateToSql(ma)});
    return p;
}

QString Felirat(bool aktivEllatasok)
{
    return aktivEllatasok ? QStringLiteral("Támogatásra felvett ügyfelek (aktív ellátások)")
                          : QStringLiteral("Támogatásra felvett ügyfelek (összes ellátás)");
}

// The fallback from representative to client happens inside the select, so one query covers both
// cases.
QVariant SajatKepviselo(const QSqlDatabase &db, const QVariant &ugyfel)
{
    if (ugyfel.isNull())
        return {};
    const Dialect &d = Dialect::of(db.connectionName());
    return runScalar(db,
                     QStringLiteral("SELECT %1 FROM SzeUgyfel WHERE UgyfelID = ?")
                         .arg(d.isnull(QStringLiteral("KepviseloID"), QStringLiteral("UgyfelID"))),
                     {ugyfel.toInt()});
}

// Matches rows by token and JoinType and empties Handle in the same update, so a repeated call
// finds nothing left to move. The grant must already have its key: a null felvetel would be
// written as 0.
void JovedelemAtvetel(const QSqlDatabase &db, const QVariant &felvetel, const QVariant &kerelem, qint64 handle,
                      bool hatarozat, bool megszuntetes)
{
    // Zero means the window never drew a token, so there is nothing to take over.
    if (handle == 0)
        return;
    // Without an application a typed NULL is bound; toInt() alone would store 0 as a key.
    const QVariant k = kerelem.isNull() ? QVariant(QMetaType::fromType<int>()) : QVariant(kerelem.toInt());
    // Pairs each flag with its JoinType. Rows of a kind whose flag is false keep their token and
    // are not attached to the grant.
    for (const auto &[kell, joinType] : {std::pair{hatarozat, 1}, std::pair{megszuntetes, 2}}) {
        if (kell)
            runStatement(db,
                         QStringLiteral("UPDATE SzeUgyfelJov SET Handle = NULL, FelvetelID = ?, KerelemID = ?"
                                        " WHERE JoinType = ? AND Handle = ?"),
                         {felvetel.toInt(), k, joinType, handle});
    }
}

QString JogeroHianyzikUzenet()
{
    return QStringLiteral("Adja meg a jogerő dátumát a következő felülvizsgálat számításhoz.");
}

// The present review date takes precedence, and the final date matters only for the first review.
// A final date of 10 March 2024 gives 9 March 2025, and the call after that gives 9 March 2026,
// with no further day taken off.
QDate KovetkezoFelulvizsgalat(const QDate &jelenlegi, const QDate &jogero)
{
    if (jelenlegi.isValid())
        return jelenlegi.addYears(1);
    // The invalid date tells the caller that no review can be computed, the case
    // JogeroHianyzikUzenet words for the user.
    if (!jogero.isValid())
        return {};
    return jogero.addYears(1).addDays(-1);
}

} // namespace TamFelvGyvService
