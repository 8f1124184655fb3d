/*
 * Builds the SQL text of two lists and picks the row colours of the second. Nothing here runs a
 * statement: the caller binds the named parameters, with Tol giving the value for :TOL, and passes
 * a payment row's values to PenzmozgSzin.
 */
#include "welfare/model/grants/EgyebTamService.h"

#include "platform/data/Dialect.h"

#include <QStringList>

namespace EgyebTamService {

// The test on E.EllFormaID also drops grants without an EllForma row, since a comparison with null
// is not true; a missing EllJogcim row keeps the grant.
QString EgyebTamSql(const Dialect &d)
{
    const QString jogcim = d.concat({QStringLiteral("J.Jogcim"), QStringLiteral("' / '"),
                                     QStringLiteral("CASE J.Folyositas WHEN 'R' THEN 'Rendszeres' ELSE 'Egyszeri' END")});
    return QStringList{QStringLiteral("SELECT F.FelvUgyiratszam, E.EllFormaTeljesNev AS EllForma, %1 AS Jogcim,"
                                      " F.FelvetelDatuma, F.MegszunesDatuma")
                           .arg(jogcim),
                       QStringLiteral("FROM EllFelvetel F"),
                       QStringLiteral("LEFT OUTER JOIN EllForma E ON F.EllFormaID = E.EllFormaID"),
                       QStringLiteral("LEFT OUTER JOIN EllJogcim J ON F.JogcimID = J.JogcimID"),
                       QStringLiteral("WHERE F.UgyfelID = :UGYFELID"),
                       QStringLiteral("AND (F.Megszunt = 0 OR F.MegszunesDatuma IS NULL OR F.MegszunesDatuma >= :TOL)"),
                       QStringLiteral("AND F.FelvetelID <> :FELVETELID AND E.EllFormaID <> 4000"),
                       QStringLiteral("ORDER BY F.FelvetelDatuma DESC")}
        .join(QLatin1Char('\n'));
}

QDate Tol(const QDate &ma)
{
    // For 15 March 2024 this gives 1 January 2023, so a grant that ended on 31 December 2022 drops
    // out and one that ended a day later stays.
    return QDate(ma.year() - 1, 1, 1);
}

QString PenzmozgSql()
{
    return QStringList{QStringLiteral("SELECT M.EsedekesDatum, M.UtalasOsszeg, M.Fizetve, M.EgyediOsszeg"),
                       QStringLiteral("FROM PugyPenzugy M"), QStringLiteral("WHERE M.FelvetelID = :FELVETELID"),
                       QStringLiteral("ORDER BY M.EsedekesDatum DESC")}
        .join(QLatin1Char('\n'));
}

Szin PenzmozgSzin(const QVariant &fizetve, const QVariant &egyediOsszeg, const QDate &esedekes)
{
    Szin s;
    // A null flag converts to an empty string, which is not N, so it draws red.
    s.szoveg = fizetve.toString() != QLatin1String("N") ? Rgb(255, 0, 0) : Rgb(0, 0, 0x80);
    s.felkover = egyediOsszeg.toInt() != 0;
    // A due date in 2024 gives grey and one in 2023 white; an invalid date also gives white.
    s.hatter = esedekes.isValid() && esedekes.year() % 2 == 0 ? Rgb(0xE4, 0xE4, 0xE4) : Rgb(255, 255, 255);
    return s;
}

} // namespace EgyebTamService
