/*
 * Builds the SQL and parameters of the invoice arrears and cancellation reports and leaves running
 * them to the caller; only the check for an occupied start day runs a query itself. The list
 * reports choose a WHERE and a HAVING text and pass them to one shared SELECT, which gives a row
 * per invoice with its summed gross amount. The ageing summary has a statement of its own.
 * Parameters are matched by name, so the names in the text and in the returned list must agree.
 */
#include "invoicing/model/arrears/HatralekService.h"

#include "common/model/base/DatabaseErrorText.h"

#include "platform/core/CurrencyText.h"
#include "platform/data/DatasetUtils.h"
#include "platform/data/Dialect.h"

#include <QSqlError>
#include <QSqlQuery>

namespace HatralekService {

namespace {

// The header columns the reports read; grouped with the invoice's key.
const char *const FejOszlopok = "Sz.SzamlaID, Sz.Szamlaszam, Sz.SzamlaSorszam, Sz.UgyfelID, Sz.JogiszemelyID, "
                                "Sz.SzallitoID, Sz.SzallitoNev, Sz.SzallitoIrsz, Sz.SzallitoTelepules, "
                                "Sz.SzallitoUtca, Sz.SzallitoHazszam, Sz.SzallitoAdoszam, Sz.SzallitoSzamlaszam, "
                                "Sz.VevoIrsz, Sz.VevoTelepules, Sz.VevoUtca, Sz.VevoHazszam, Sz.SzamlaKelte, "
                                "Sz.TeljesitesIdeje, Sz.FizetesiHatarido, Sz.Fizetve, Sz.DatumFizetve, "
                                "Sz.StornoSzamla, Sz.StornoKeszult, Sz.EredetiSzamla, Sz.JovairoSzamla, "
                                "Sz.JovairoKeszult, Sz.KerekitesMerteke, Sz.PenzNemRovidNev";

// Conditions 1-4: no cancellation or credit invoice, neither cancelled nor credited.
const char *const NemStornoNemJovairo = "(Sz.StornoSzamla = 0 OR Sz.StornoSzamla IS NULL) AND Sz.StornoKeszult <> 1 "
                                        "AND (Sz.JovairoSzamla = 0 OR Sz.JovairoSzamla IS NULL) "
                                        "AND Sz.JovairoKeszult <> 1";
// Condition 6: not settled by the cut-off day.
const char *const NemRendezett = "(Sz.Fizetve = 0 OR Sz.Fizetve IS NULL OR Sz.DatumFizetve > :Datum2)";
// Condition 7.
const char *const PozitivNetto = "HAVING SUM(T.Netto) > 0";

// An address of four columns in one line, its missing parts left out.
QString cim(const QString &irsz, const QString &telepules, const QString &utca, const QString &hazszam)
{
    // In SQL, joining NULL to text gives NULL, so COALESCE drops a missing part together with its
    // separator: 1234, Pécs, no street and 5 give "1234 Pécs 5". An empty string isn't NULL and
    // keeps its separator.
    return QStringLiteral("TRIM(COALESCE(%1 || ' ', '') || COALESCE(%2, '') || COALESCE(', ' || %3, '') "
                          "|| COALESCE(' ' || %4, ''))")
        .arg(irsz, telepules, utca, hazszam);
}

// One day under two names: Datum limits the due date, Datum2 the day of payment.
QList<Param> ketDatum(const QDate &datum)
{
    return {{QStringLiteral("Datum"), datum}, {QStringLiteral("Datum2"), datum}};
}

} // namespace

// The phone subquery yields one row per JogiSzemelyID; several would repeat the item rows and
// inflate SUM(T.Brutto). An invoice without items has a null sum, which a HAVING on a positive sum
// drops and an empty having keeps. The header columns fill both SELECT and GROUP BY, so a column
// added to that list is grouped too.
QString HatralekSql(const Dialect &d, const QString &where, const QString &having, bool honapCsop)
{
    // The group is the days from due date to Ma, divided by 30. It needs no GROUP BY entry, as it
    // depends on a parameter and on FizetesiHatarido, which is grouped.
    const QString hocsop = honapCsop
        ? QStringLiteral(", %1 / 30 AS Hocsop").arg(d.daysBetween(QStringLiteral("Sz.FizetesiHatarido"),
                                                                 d.dateTrim(QStringLiteral(":Ma"))))
        : QString();
    return QStringLiteral("SELECT %1, %2 AS VevoNev, %3 AS SzallitoCim, %4 AS VevoCim, U.telefon AS UTelefon, "
                          "J.Telefon AS JszTelefon, E.Szamlaszam AS EredetiSzamlaszam, SUM(T.Brutto) AS Hatralek%5\n"
                          "FROM SzlaKimentSzamlaFej Sz\n"
                          "LEFT JOIN SzlaKimentSzamlaTetel T ON T.SzamlaID = Sz.SzamlaID\n"
                          "LEFT JOIN SzeUgyfel U ON U.UgyfelID = Sz.UgyfelID\n"
                          "LEFT JOIN (SELECT JogiSzemelyID, MIN(Telefon) AS Telefon FROM JSzTelephely "
                          "WHERE Elsodleges = 1 GROUP BY JogiSzemelyID) J ON J.JogiSzemelyID = Sz.JogiszemelyID\n"
                          "LEFT JOIN SzlaKimentSzamlaFej E ON E.SzamlaID = Sz.EredetiSzamla\n"
                          "%6\n"
                          "GROUP BY %1, Sz.VevoNev, Sz.VevoRovidNev, U.telefon, J.Telefon, E.Szamlaszam\n"
                          "%7\n"
                          "ORDER BY Sz.SzallitoSzamlaszam, %8Sz.SzamlaSorszam")
        .arg(QString::fromLatin1(FejOszlopok), d.isnull(QStringLiteral("Sz.VevoRovidNev"), QStringLiteral("Sz.VevoNev")),
             cim(QStringLiteral("Sz.SzallitoIrsz"), QStringLiteral("Sz.SzallitoTelepules"),
                 QStringLiteral("Sz.SzallitoUtca"), QStringLiteral("Sz.SzallitoHazszam")),
             cim(QStringLiteral("Sz.VevoIrsz"), QStringLiteral("Sz.VevoTelepules"), QStringLiteral("Sz.VevoUtca"),
                 QStringLiteral("Sz.VevoHazszam")),
             hocsop, where, having, honapCsop ? QStringLiteral("Hocsop, ") : QString());
}

// Arrears as they stood on datum, invoices due that day included. With cut-off day 10, one paid on
// day 12 still counts and one paid on day 8 does not.
Lekerdezes RendezetlenLista(const Dialect &d, const QDate &datum)
{
    const QString where = QStringLiteral("WHERE %1 AND Sz.FizetesiHatarido <= :Datum AND %2")
                              .arg(QString::fromLatin1(NemStornoNemJovairo), QString::fromLatin1(NemRendezett));
    return {HatralekSql(d, where, QString::fromLatin1(PozitivNetto), false), ketDatum(datum)};
}

// Here the due date must lie before datum, not on it. datum decides which invoices are in arrears,
// ma the day to which their age is counted.
Lekerdezes HonapCsop(const Dialect &d, const QDate &datum, const QDate &ma)
{
    const QString where = QStringLiteral("WHERE %1 AND Sz.FizetesiHatarido < :Datum AND %2")
                              .arg(QString::fromLatin1(NemStornoNemJovairo), QString::fromLatin1(NemRendezett));
    Lekerdezes l{HatralekSql(d, where, QString::fromLatin1(PozitivNetto), true), ketDatum(datum)};
    // Ma stands in the SELECT list, ahead of Datum and Datum2, so prepending keeps the parameters
    // in the order of the text.
    l.params.prepend({QStringLiteral("Ma"), ma});
    return l;
}

// A non-null ugyfelID wins and jogiszemelyID is then ignored. If both are null, the comparison
// with null selects no row.
Lekerdezes UgyfelHatralek(const Dialect &d, const QVariant &ugyfelID, const QVariant &jogiszemelyID, const QDate &ma)
{
    const bool ugyfel = !ugyfelID.isNull();
    const QString where = QStringLiteral("WHERE %1 AND %2 AND Sz.FizetesiHatarido < :Datum AND %3")
                              .arg(ugyfel ? QStringLiteral("Sz.UgyfelID = :Ugyfel")
                                          : QStringLiteral("Sz.JogiszemelyID = :Ugyfel"),
                                   QString::fromLatin1(NemStornoNemJovairo), QString::fromLatin1(NemRendezett));
    Lekerdezes l{HatralekSql(d, where, QString::fromLatin1(PozitivNetto), false), {}};
    l.params << Param{QStringLiteral("Ugyfel"), ugyfel ? ugyfelID : jogiszemelyID} << ketDatum(ma);
    return l;
}

// Selects by fulfilment date, both ends included. No HAVING is passed, so invoices with a zero or
// negative sum stay in the list.
Lekerdezes StornoLista(const Dialect &d, int mod, const QDate &tol, const QDate &ig)
{
    QString feltetel;
    switch (mod) {
    case 1: feltetel = QStringLiteral("(Sz.StornoSzamla = 1)"); break;
    case 2: feltetel = QStringLiteral("(Sz.StornoKeszult = 1)"); break;
    default: feltetel = QStringLiteral("((Sz.StornoSzamla = 1) OR (Sz.StornoKeszult = 1))"); break;
    }
    const QString where = QStringLiteral("WHERE %1 AND (Sz.TeljesitesIdeje BETWEEN :Datumtol AND :Datumig)").arg(feltetel);
    return {HatralekSql(d, where, QString(), false), {{QStringLiteral("Datumtol"), tol}, {QStringLiteral("Datumig"), ig}}};
}

// Titles for StornoLista's mod, so the two switches must change together; values other than 1 and
// 2 mean both kinds.
QString StornoFajta(int mod)
{
    switch (mod) {
    case 1: return QStringLiteral("Stornó");
    case 2: return QStringLiteral("Stornózott");
    default: return QStringLiteral("Stornó és stornózott");
    }
}

// Returns five rows in fixed order. Each part is an aggregate without GROUP BY, so it gives one
// row even when nothing matches, with 0 for the null sum. T.Brutto > 0 tests items, not invoices,
// so negative items don't reduce the amounts.
Lekerdezes Bontas(const Dialect &d, const QDate &ma)
{
    const QString nap = d.dateTrim(QStringLiteral(":Ma"));
    const auto napja = [&](int n) { return d.dateTrim(d.addDays(nap, QString::number(-n))); };
    const QString alap = QStringLiteral(
        "SELECT %1 AS Sorrend, '%2' AS nap, %3 AS osszeg\n"
        "FROM SzlaKimentSzamlaFej S LEFT JOIN SzlaKimentSzamlaTetel T ON T.SzamlaID = S.SzamlaID\n"
        "WHERE S.DatumFizetve IS NULL AND S.StornoKeszult = 0 AND S.StornoSzamla = 0 AND S.JovairoKeszult = 0 "
        "AND S.JovairoSzamla = 0 AND T.Brutto > 0 AND %4");
    const QString osszeg = d.isnull(QStringLiteral("SUM(T.Brutto)"), QStringLiteral("0"));
    // Neighbouring bands share no day: with Ma as day 100 they cover 70 to 100, 40 to 69, 10 to
    // 39, and before 10.
    const QList<std::pair<QString, QString>> sorok{
        {QStringLiteral("Összesen"), QStringLiteral("S.FizetesiHatarido < %1").arg(nap)},
        {QStringLiteral("0-30 nap"), QStringLiteral("S.FizetesiHatarido BETWEEN %1 AND %2").arg(napja(30), nap)},
        {QStringLiteral("31-60 nap"), QStringLiteral("S.FizetesiHatarido BETWEEN %1 AND %2").arg(napja(60), napja(31))},
        {QStringLiteral("61-90 nap"), QStringLiteral("S.FizetesiHatarido BETWEEN %1 AND %2").arg(napja(90), napja(61))},
        {QStringLiteral("90<nap"), QStringLiteral("S.FizetesiHatarido < %1").arg(napja(90))},
    };
    QStringList reszek;
    // The first call fills %1 with the sort number, the second fills %2 to %4 in one pass.
    for (int i = 0; i < sorok.size(); ++i)
        reszek << alap.arg(i + 1).arg(sorok[i].first, osszeg, sorok[i].second);
    // UNION ALL promises no order, so the outer query sorts by Sorrend.
    return {QStringLiteral("SELECT nap, osszeg FROM (\n%1\n) B ORDER BY Sorrend")
                .arg(reszek.join(QStringLiteral("\nUNION ALL\n"))),
            {{QStringLiteral("Ma"), ma}}};
}

// Groups count from 0: n = 0 gives "1 - 30 nap", n = 2 gives "61 - 90 nap".
QString HonapCsopFelirat(int n)
{
    return QStringLiteral("%1 - %2 nap").arg(30 * n + 1).arg(30 * n + 30);
}

QString HatralekPenz(Currency value)
{
    return FormatNumber(value, QStringLiteral("#,##0"));
}

QString HatralekPenzTized(Currency value)
{
    return formatShort(value);
}

// The range is half-open: a start at any hour of the year's last day falls in, the next year's
// first day does not. The caller binds both limits.
QString PotlekMertekeSql()
{
    return QStringLiteral("SELECT P.PotlekMertekeID, P.Kezdete, P.Mertek, P.Tipus\nFROM SzlaPotlekMerteke P\n"
                          "WHERE P.Tipus = 1 AND P.Kezdete >= :EvKezdete AND P.Kezdete < :KovetkezoEv");
}

// Tells whether another row already starts on nap. When editing, pass the row's own key in kulcs
// so that it doesn't find itself; pass null for a new row.
bool KezdoNapFoglalt(const QSqlDatabase &db, const QDate &nap, const QVariant &kulcs)
{
    const Dialect &d = Dialect::of(db);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Spans from nap up to but not including the next day, so a start stored with a time of day is
    // found too.
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM SzlaPotlekMerteke WHERE Kezdete >= ? AND Kezdete < ?%1")
                  .arg(kulcs.isNull() ? QString() : QStringLiteral(" AND PotlekMertekeID <> ?")));
    q.addBindValue(d.dateToSql(nap));
    q.addBindValue(d.dateToSql(nap.addDays(1)));
    if (!kulcs.isNull())
        q.addBindValue(kulcs);
    if (!q.exec())
        throw DatabaseError(d, q.lastError());
    return q.next() && q.value(0).toInt() > 0;
}

} // namespace HatralekService
