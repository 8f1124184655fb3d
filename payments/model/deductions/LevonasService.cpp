/*
 * Builds the SQL texts for benefit grants and the deductions taken from them, and decides the
 * rules for entering a deduction. Nothing here opens a database or keeps state: the caller runs
 * the statements and binds their parameters. A FelvetelID from the master list selects the detail
 * rows, and a LevonasID from those selects the row to delete. The checks work on plain values and
 * answer with a message, empty when nothing is wrong, or with a yes or no.
 */
#include "payments/model/deductions/LevonasService.h"

#include "common/model/base/FieldCheckTexts.h"
#include "platform/core/Currency.h"
#include "platform/data/Dialect.h"

namespace LevonasService {

namespace {

bool ures(const QVariant &v)
{
    // A NULL column read from a query is a valid variant that has a type, so validity alone would
    // miss it. An ID of 0 is not empty and counts as a chosen target.
    return !v.isValid() || v.isNull();
}

// The value of an amount (Currency) or a percentage (a number); 0 for none.
double ertek(const QVariant &v)
{
    if (ures(v))
        return 0;
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toDouble();
    // Text goes through the same parser as in Szam; what does not parse counts as 0.
    if (v.typeId() == QMetaType::QString) {
        const auto c = Currency::parse(v.toString());
        return c ? c->toDouble() : 0;
    }
    return v.toDouble();
}

// Needs a valid date, which IdoszakHiba tests first. Leap years are followed: 10 February 2024
// gives 29 February.
QDate honapUtolsoNapja(const QDate &d)
{
    return QDate(d.year(), d.month(), d.daysInMonth());
}

// The payout address "IrSzam Telepules, Utca Hazszam" of CimUtalasView; missing parts leave
// their place empty.
QString cim(const Dialect &d)
{
    // In standard SQL one NULL operand makes the whole concatenation NULL, hence COALESCE on every
    // part. The query using this must alias the view as C.
    return d.concat({QStringLiteral("COALESCE(C.IrSzam, '')"), QStringLiteral("' '"),
                     QStringLiteral("COALESCE(C.Telepules, '')"), QStringLiteral("', '"),
                     QStringLiteral("COALESCE(C.Utca, '')"), QStringLiteral("' '"),
                     QStringLiteral("COALESCE(C.Hazszam, '')")});
}

} // namespace

QString MasterSql()
{
    // DBTipus 2 passes whatever is bound. A 0 in :DBTIP0 lifts the filter; 5 in both parameters
    // gives types 2 and 5.
    return QStringLiteral("SELECT FelvetelID, FelvetelDatuma, MegszunesDatuma, FelvUgyiratSzam, Jogcim, Megszunt, "
                          "Szunetel, Folyositas, EllForma, UgyfelNev, SzulIdo\n"
                          "FROM PugyEllatasokView\n"
                          "WHERE ((DBTipus = 2) OR (:DBTIP0 = 0) OR (DBTipus = :DBTIP1))");
}

QString DetailSql()
{
    // X gives no column, but as an inner join it still drops deductions whose grant has no
    // matching title.
    return QStringLiteral("SELECT L.LevonasID, L.FelvetelID, L.Szazalek, L.Osszeg, L.CelJogiSzemelyID, L.CelUgyfelID, "
                          "L.Kifizetes, L.LevonasJogcimID, L.LevonasKezdete, L.LevonasVege, L.LevonasUtalasa, "
                          "L.PugyUtalasTipusID, J.LevonasJogcim\n"
                          "FROM PugyLevonas L\n"
                          "INNER JOIN EllFelvetel F ON F.FelvetelID = L.FelvetelID\n"
                          "INNER JOIN EllJogcim X ON X.JogcimID = F.JogcimID\n"
                          "INNER JOIN LevonasJogcim J ON J.LevonasJogcimID = L.LevonasJogcimID\n"
                          "WHERE (L.FelvetelID = :FelvetelID)");
}

QString DeleteSql()
{
    return QStringLiteral("DELETE FROM PugyLevonas WHERE LevonasID = :LevonasID");
}

QString JogcimekSql()
{
    // Aktiv is returned, not filtered on, so inactive titles come too.
    return QStringLiteral("SELECT L.LevonasJogcimID, L.LevonasJogcim, L.Szazalek, L.Osszeg, L.CelJogiSzemelyID, "
                          "L.Kifizetes, L.LevonasCsoportID, L.Aktiv FROM LevonasJogcim L");
}

QString JogiSzemelySql(const Dialect &d)
{
    // Both texts go into one arg call, so a place marker inside the first could not be filled by
    // the second.
    return QStringLiteral("SELECT C.JogiSzemelyID, C.Nev, %1 AS Cim FROM CimUtalasView C "
                          "WHERE C.JogiSzemelyID IS NOT NULL ORDER BY %2")
        .arg(cim(d), d.collateHu(QStringLiteral("C.Nev")));
}

QString UgyfelSql(const Dialect &d)
{
    return QStringLiteral("SELECT C.SzeUgyfelID, C.Nev AS UgyfelNev, C.TorzsSzam, %1 AS Cim FROM CimUtalasView C "
                          "WHERE C.Aktiv = 1 AND C.SzeUgyfelID IS NOT NULL ORDER BY %2")
        .arg(cim(d), d.collateHu(QStringLiteral("C.Nev")));
}

QString UtalasTipusSql()
{
    return QStringLiteral("SELECT U.PugyUtalasTipusID, U.PugyUtalasTipus FROM PugyUtalasTipus U "
                          "WHERE U.Aktiv = 1 ORDER BY U.PugyUtalasTipus");
}

// The order of tests matters: an ended "R" grant is red even when also suspended, and "E" is black
// even when ended.
Rgb FelvetelSzin(bool megszunt, bool szunetel, const QString &folyositas)
{
    const bool r = folyositas == QLatin1String("R");
    if (megszunt && r)
        return Rgb(255, 0, 0);
    if (folyositas == QLatin1String("E"))
        return Rgb(0, 0, 0);
    if (r && szunetel)
        return Rgb(0, 128, 0);
    return Rgb(0, 0, 128);
}

// Compares by whole months, and the first broken rule gives the message. A start of 15 March gives
// F = 1 March and S = 31 March, so a grant dated 20 March or an end of the grant on 10 March still
// passes. Without a start nothing is checked; an open end skips the rules on E.
QString IdoszakHiba(const Idoszak &i)
{
    if (!i.kezdete.isValid())
        return {};
    const QDate f = QDate(i.kezdete.year(), i.kezdete.month(), 1);
    const QDate s = honapUtolsoNapja(i.kezdete);
    const bool nyitottVeg = !i.vege.isValid();
    const QDate e = nyitottVeg ? QDate() : honapUtolsoNapja(i.vege);
    const bool megszunt = i.megszunes.isValid();
    // grant date later than S
    if (i.megallapitas.isValid() && i.megallapitas > s)
        return KezdeteKorabbi;
    // F later than T
    if (megszunt && f > i.megszunes)
        return KezdeteKesobbi;
    // grant date later than E
    if (!nyitottVeg && i.megallapitas.isValid() && i.megallapitas > e)
        return VegeKorabbi;
    // an end later than the last day of T's month
    if (!nyitottVeg && megszunt && e > honapUtolsoNapja(i.megszunes))
        return VegeKesobbi;
    // the stored start later than E
    if (!nyitottVeg && i.kezdete > e)
        return VegeKezdeteElott;
    return {};
}

// True means the target is missing: the deduction is to be paid out but names neither a legal
// person nor a client.
bool CelKotelezo(bool levonasUtalasa, const QVariant &celJogiSzemelyID, const QVariant &celUgyfelID)
{
    return levonasUtalasa && ures(celJogiSzemelyID) && ures(celUgyfelID);
}

bool JogiSzemelyNyitott(bool levonasUtalasa, const QVariant &celJogiSzemelyID, const QVariant &celUgyfelID)
{
    return levonasUtalasa && (!ures(celJogiSzemelyID) || ures(celUgyfelID));
}

bool UgyfelNyitott(bool levonasUtalasa, const QVariant &celJogiSzemelyID, const QVariant &celUgyfelID)
{
    return levonasUtalasa && ures(celJogiSzemelyID) && ures(celUgyfelID);
}

bool Szam(const QString &text)
{
    return text.trimmed().isEmpty() || Currency::parse(text).has_value();
}

// Changes its arguments so that one measure remains. When both are above 0 it returns the message
// and leaves both as they were.
QString OsszegVagySzazalek(QVariant &osszeg, QVariant &szazalek)
{
    const double o = ertek(osszeg);
    const double sz = ertek(szazalek);
    if (o > 0 && sz > 0)
        return FillJustOneFieldText({QStringLiteral("Mértéke"), QStringLiteral("Mértéke (%)")}, 2);
    if (sz > 0) {
        osszeg = QVariant();
    } else {
        szazalek = QVariant();
        // With neither given, the amount becomes a zero Currency and the percentage NULL; an
        // amount already present is kept.
        if (ures(osszeg))
            osszeg = QVariant::fromValue(Currency());
    }
    return {};
}

} // namespace LevonasService
