/*
 * Builds the SQL of the client list, the grant list and the one-grant list, and apart from it the
 * named values each statement takes. The caller pairs the two: UgyfelListaSql with
 * UgyfelParameterek, FelvetelListaSql with FelvetelParameterek plus its own UgyfelID,
 * EgyFelvetelSql with EgyFelvetelParameterek. The names in a list must match the placeholders in
 * its statement, so both change together. Dates are bound as midnight date-times. RogzitesDatuma
 * is the one function here that runs a statement itself.
 */
#include "welfare/model/grants/KepvTamService.h"

#include "welfare/model/grants/TamFelvService.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>

namespace KepvTamService {

namespace {

QVariant nap(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

} // namespace

QString UgyfelListaSql(const Dialect &d)
{
    // Adds a space after a part and falls back to an empty string if the result is null. Where
    // concatenation with null gives null, a missing street or house number would otherwise blank
    // the whole address; the outer trim removes the space left at the end.
    const auto vagyUres = [&d](const QString &expr) {
        return d.isnull(d.concat({expr, QStringLiteral("' '")}), QStringLiteral("''"));
    };
    const QString utca = QStringLiteral("trim(%1)").arg(
        d.concat({vagyUres(QStringLiteral("S.UtcaNev")), vagyUres(QStringLiteral("C.Hazszam")),
                  d.isnull(QStringLiteral("C.Helyrajziszam"), QStringLiteral("''"))}));
    // The min(C2.CimID) subselect picks one address when a client has several marked Elsodleges =
    // 1, and EXISTS tests the grants without joining them, so neither repeats a client in the
    // list. :AKTIVELLTIP = 1 skips the tests of both the client's and the kind's active flag.
    return QStringLiteral(
               "SELECT /*MindenTetel*/ U.UgyfelID, U.UgyfelNev, U.szulido AS SzulIdo, U.anyjaneve AS AnyjaNeve,"
               " T.IrSzam AS Irszam, T.TelepulesNev, %1 AS Utca, U.aktiv, U.tajszam AS TajSzam,"
               " SH.TelepulesNev AS SzulHely, U.RogzitesDatuma\n"
               "FROM SzeUgyfel U\n"
               "LEFT JOIN CimTelepules SH ON SH.TelepulesID = U.szulhely\n"
               "LEFT JOIN SzeUgyfelCim C ON C.UgyfelID = U.UgyfelID AND C.Elsodleges = 1"
               " AND C.CimID = (SELECT min(C2.CimID) FROM SzeUgyfelCim C2 WHERE C2.UgyfelID = U.UgyfelID"
               " AND C2.Elsodleges = 1)\n"
               "LEFT JOIN CimTelepules T ON T.TelepulesID = C.TelepulesID\n"
               "LEFT JOIN CimUtca S ON S.UtcaID = C.UtcaID\n"
               "WHERE EXISTS (SELECT 1 FROM EllFelvetel F JOIN EllForma E ON E.EllFormaID = F.EllFormaID"
               " WHERE F.UgyfelID = U.UgyfelID AND F.ModulID = :MODULID"
               " AND (:AKTIVELLTIP = 1 OR (U.aktiv = 1 AND (E.Aktiv = 1 OR E.EllFormaID IN (%2, %3)))))\n")
        .arg(utca)
        .arg(AktivKoruForma1)
        .arg(AktivKoruForma2);
}

QString FelvetelListaSql(const Dialect &)
{
    // Each switch at 0 makes its own condition true, so its date limit has no effect. A grant
    // without a title stays in through the LEFT JOIN, but its Folyositas is null, so under
    // :NAKTIV1 = 1 it has to have Megszunt = 0.
    return QStringLiteral(
               "SELECT F.FelvetelID, F.UgyfelID, F.FelvUgyiratszam, F.FolyositasDatum, F.MegszunesDatuma,"
               " F.EllFormaID, E.EllForma, J.Jogcim, J.Folyositas, F.Megszunt, E.EllFormaTeljesNev, E.Fizetes,"
               " F.KerelemID, coalesce(EllGetAddonsDate(F.FelvetelID, %1), :ELHELYEZKEDETT) AS elhelyezkedett\n"
               "FROM EllFelvetel F\n"
               "JOIN EllForma E ON E.EllFormaID = F.EllFormaID\n"
               "LEFT JOIN EllJogcim J ON J.JogcimID = F.JogcimID\n"
               "WHERE F.UgyfelID = :UgyfelID AND F.ModulID = :MODULID"
               " AND (:AKTIVELLTIP = 1 OR E.Aktiv = 1)"
               " AND (:U5EV = 0 OR F.MegszunesDatuma IS NULL OR F.MegszunesDatuma >= :U5)"
               " AND (:NAKTIV1 = 0 OR ((F.Megszunt = 0 OR J.Folyositas = 'E')"
               " AND (F.MegszunesDatuma IS NULL OR F.MegszunesDatuma >= :EVELEJE)))\n")
        .arg(TamFelvService::ElhelyezkedettKind);
}

QDate OtEvHatar(const QDate &ma)
{
    // Month and day of ma are dropped: 2024-06-15 and 2024-12-31 both give 2019-01-01.
    return QDate(ma.year() - 5, 1, 1);
}

QList<QPair<QString, QVariant>> UgyfelParameterek(int modul, const Szurok &sz)
{
    // The flag is inverted: csakAktivTipusok true binds 0, because 1 in the statements means no
    // restriction to active kinds.
    return {{QStringLiteral("MODULID"), modul}, {QStringLiteral("AKTIVELLTIP"), sz.csakAktivTipusok ? 0 : 1}};
}

QList<QPair<QString, QVariant>> FelvetelParameterek(int modul, const Szurok &sz, const QDate &ma)
{
    // Extends the client list's values. The limits U5 and EVELEJE are bound even when their switch
    // is 0, since the placeholders stay in the statement.
    QList<QPair<QString, QVariant>> p = UgyfelParameterek(modul, sz);
    p.append({QStringLiteral("U5EV"), sz.otEv ? 1 : 0});
    p.append({QStringLiteral("U5"), nap(OtEvHatar(ma))});
    p.append({QStringLiteral("NAKTIV1"), sz.aktiv ? 1 : 0});
    p.append({QStringLiteral("EVELEJE"), nap(QDate(ma.year(), 1, 1))});
    p.append({QStringLiteral("ELHELYEZKEDETT"), nap(TamFelvService::ElhelyezkedettNincs())});
    return p;
}

QString EgyFelvetelSql(const Dialect &d)
{
    // The condition is appended as it stands, so the text from ListSelectSql has to end before a
    // WHERE and name the grant table F.
    return TamFelvService::ListSelectSql(d)
        + QStringLiteral("WHERE F.FelvetelID = :FELVETELID AND F.ModulID = :MODULID\n");
}

QList<QPair<QString, QVariant>> EgyFelvetelParameterek(const QVariant &felvetel)
{
    // A null grant is looked up as ID 0, not compared with null.
    return {{QStringLiteral("FELVETELID"), felvetel.isNull() ? QVariant(0) : QVariant(felvetel.toInt())},
            {QStringLiteral("MODULID"), TamFelvService::TamFelvModul},
            {QStringLiteral("ELHELYEZKEDETT"), nap(TamFelvService::ElhelyezkedettNincs())}};
}

SorSzin FelvetelSzine(bool megszunt, const QString &folyositas)
{
    // A one-off grant is stored terminated: its own colours come first.
    if (folyositas == QLatin1String("E"))
        return {Rgb(0, 0, 0), Rgb(0xDD, 0xDD, 0xDD)};
    if (megszunt)
        return {Rgb(255, 0, 0), Rgb()};
    return {Rgb(0x00, 0x00, 0x80), Rgb()};
}

void RogzitesDatuma(const QSqlDatabase &db, const QVariant &ugyfel, const QDate &nap)
{
    // The values follow the order of the question marks: date first, then client. A null client
    // updates nothing, as UgyfelID = NULL is not true in SQL.
    runStatement(db, QStringLiteral("UPDATE SzeUgyfel SET RogzitesDatuma = ? WHERE UgyfelID = ?"),
                 {Dialect::of(db).dateTimeToSql(QDateTime(nap, QTime(0, 0))), ugyfel});
}

} // namespace KepvTamService
