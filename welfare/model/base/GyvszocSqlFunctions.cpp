/*
 * Supplies functions that SQL statements can call: date and text helpers, a comparison, and
 * lookups of a grant's data. Each gets its arguments as a list and returns one value, with an
 * invalid QVariant when there is none. The lookups read tables through the call object; the others
 * work from their arguments alone, and the table at the end marks exactly those with true. That
 * table also fixes each SQL name and argument count. The bodies index the arguments without
 * testing the list's size, so the count there has to cover the highest index used.
 */
#include "welfare/model/base/GyvszocSqlFunctions.h"

#include "common/model/clients/UgyfelSqlFunctions.h"
#include "platform/data/SqlFunctions.h"

#include <QStringList>
#include <cmath>

namespace {

// GetellTamogatasTeljesneve(id): the full name of a benefit kind.
QVariant fnEllTamogatasTeljesNev(SqlFunctionCall &call, const QVariantList &args)
{
    return SqlFunctions::firstValue(call, "SELECT EllFormaTeljesNev FROM EllForma WHERE EllFormaID = ?", args);
}

// The day of a date argument; invalid for NULL. ok is false for a text that is no date.
QDate listaDay(const QVariant &value, bool *ok)
{
    *ok = true;
    // Null and unreadable text both give an invalid date. Only ok tells an open bound from a bad
    // one.
    if (SqlFunctions::isNull(value))
        return {};
    const QDate d = SqlFunctions::day(value);
    if (!d.isValid())
        *ok = false;
    return d;
}

QVariant fnListaIsSameInterval(SqlFunctionCall &, const QVariantList &args)
{
    // The arguments are start and end of the first interval, then start and end of the second.
    // They overlap when each starts no later than the other ends, and a null bound is open. 1-10
    // March and 10-20 March give 1; 1-9 March and 10-20 March give 0, because 10 <= 9 fails.
    QDate d[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = true;
        d[i] = listaDay(args[i], &ok);
        // One unreadable date makes the whole answer empty instead of 0, so bad data is not taken
        // for "no overlap".
        if (!ok)
            return {};
    }
    const bool aBeforeEndOfB = !d[0].isValid() || !d[3].isValid() || d[0] <= d[3];
    const bool bBeforeEndOfA = !d[2].isValid() || !d[1].isValid() || d[2] <= d[1];
    return qint64(aBeforeEndOfB && bBeforeEndOfA ? 1 : 0);
}

QVariant fnListaLastDayOfYear(SqlFunctionCall &, const QVariantList &args)
{
    const QDate d = SqlFunctions::day(args[0]);
    return d.isValid() ? SqlFunctions::dateValue(QDate(d.year(), 12, 31)) : QVariant();
}

QVariant fnListaRSzSAllapot(SqlFunctionCall &call, const QVariantList &args)
{
    // The answer is 'M' if the grant has started, has not ended before the day and no pause covers
    // it; first and last days are included. With a pause of 10-20 March, a running grant gives 'M'
    // on the 9th, 'N' from the 10th to the 20th and 'M' on the 21st. An unknown grant gives 'N'.
    return SqlFunctions::firstValue(
        call,
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM EllFelvetel F WHERE F.FelvetelID = ?1"
        " AND date(F.FolyositasDatum) <= date(?2)"
        " AND (F.MegszunesDatuma IS NULL OR date(F.MegszunesDatuma) >= date(?2))"
        " AND NOT EXISTS (SELECT 1 FROM EllSzunet V WHERE V.FelvetelID = F.FelvetelID"
        " AND date(V.Kezdete) <= date(?2) AND (V.Vege IS NULL OR date(V.Vege) >= date(?2))))"
        " THEN 'M' ELSE 'N' END",
        {args[0], args[1]});
}

QVariant fnListaShortDateForm(SqlFunctionCall &, const QVariantList &args)
{
    const QDate d = SqlFunctions::day(args[0]);
    return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy.MM.dd"))) : QVariant();
}

// "<title> <n> FT" for an amount (whole forints, halves away from zero), else
// "<title> <n> %" for a percentage (whole part).
QVariant fnListaLevEgybe(SqlFunctionCall &call, const QVariantList &args)
{
    QList<QVariantList> rows;
    // The left join keeps deductions whose title is missing; they appear with their measure alone.
    if (!call.rows("SELECT J.LevonasJogcim, L.Osszeg, L.Szazalek FROM PugyLevonas L"
                   " LEFT JOIN LevonasJogcim J ON J.LevonasJogcimID = L.LevonasJogcimID"
                   " WHERE L.FelvetelID = ?1 ORDER BY L.LevonasID",
                   {args[0]}, &rows))
        return {};
    QStringList parts;
    for (const QVariantList &r : std::as_const(rows)) {
        QString part = SqlFunctions::isNull(r.value(0)) ? QString() : SqlFunctions::text(r.value(0));
        QString merteke;
        if (!SqlFunctions::isNull(r.value(1))) {
            // Money is stored in ten-thousandths.
            const qint64 raw = SqlFunctions::integer(r.value(1));
            // Integer division cuts towards zero, so half a unit is added with the sign of the
            // amount. 12345000 becomes 12350000 / 10000 = 1235, and -12345000 becomes -1235.
            const qint64 whole = (raw >= 0 ? raw + 5000 : raw - 5000) / 10000;
            merteke = QString::number(whole) + QStringLiteral(" FT");
        } else if (!SqlFunctions::isNull(r.value(2))) {
            // The percentage is used only when the amount is null, and its fraction is cut off:
            // 12.9 gives "12 %".
            merteke = QString::number(qint64(SqlFunctions::real(r.value(2)))) + QStringLiteral(" %");
        }
        if (!merteke.isEmpty())
            part = part.isEmpty() ? merteke : part + QLatin1Char(' ') + merteke;
        parts << part.trimmed();
    }
    // A grant without deductions gives no value, not an empty text.
    if (parts.isEmpty())
        return {};
    return parts.join(QStringLiteral(", "));
}

// The Field4 date of the grant's add-on value of the kind; NULL when there is none.
QVariant fnListaGetAddonsDate(SqlFunctionCall &call, const QVariantList &args)
{
    // If several add-on rows match, the one with the lowest AddonsMovID is taken, which keeps the
    // answer stable.
    return SqlFunctions::firstValue(
        call,
        "SELECT A.Field4 FROM EllAddons A JOIN EllAddonsMov M ON M.AddonsMovID = A.AddonsMovID"
        " WHERE A.FelvetelID = ?1 AND M.AddTorzsID = ?2 ORDER BY A.AddonsMovID LIMIT 1",
        args);
}

QVariant fnListaAblakFogyszama(SqlFunctionCall &call, const QVariantList &args)
{
    // The same lookup as in fnListaGetAddonsDate, but with AddTorzsID fixed at 6 and reading
    // Field1.
    return SqlFunctions::firstValue(
        call,
        "SELECT A.Field1 FROM EllAddons A JOIN EllAddonsMov M ON M.AddonsMovID = A.AddonsMovID"
        " WHERE A.FelvetelID = ?1 AND M.AddTorzsID = 6 ORDER BY A.AddonsMovID LIMIT 1",
        args);
}

QVariant fnListaAblakElbiralasAzon(SqlFunctionCall &call, const QVariantList &args)
{
    return SqlFunctions::firstValue(call, "SELECT MegallapitAzon FROM PTell WHERE FelvetelID = ?1", args);
}

QVariant fnListaAblakMegszAzon(SqlFunctionCall &call, const QVariantList &args)
{
    return SqlFunctions::firstValue(call, "SELECT MegszAzon FROM PTell WHERE FelvetelID = ?1", args);
}

QVariant fnListaAblakFogyEgyseg(SqlFunctionCall &call, const QVariantList &args)
{
    // A grant can have several parameter rows and the highest EllLftParameterID wins. The lookups
    // of income, amount and income per unit choose the same way, so their values belong together;
    // change the order in all of them.
    return SqlFunctions::firstValue(call,
                                    "SELECT FogyasztasiEgyseg FROM EllLftParameter WHERE FelvetelID = ?1"
                                    " ORDER BY EllLftParameterID DESC LIMIT 1",
                                    args);
}

QVariant fnListaAblakOsszjov(SqlFunctionCall &call, const QVariantList &args)
{
    return SqlFunctions::firstValue(call,
                                    "SELECT OsszJov FROM EllLftParameter WHERE FelvetelID = ?1"
                                    " ORDER BY EllLftParameterID DESC LIMIT 1",
                                    args);
}

QVariant fnListaAblakOsszeg(SqlFunctionCall &call, const QVariantList &args)
{
    return SqlFunctions::firstValue(call,
                                    "SELECT Alaposszeg FROM EllLftParameter WHERE FelvetelID = ?1"
                                    " ORDER BY EllLftParameterID DESC LIMIT 1",
                                    args);
}

// The income per unit in ten-thousandths, halves away from zero.
QVariant fnListaAblakFogyEgysegJov(SqlFunctionCall &call, const QVariantList &args)
{
    QVariantList row;
    if (!call.firstRow("SELECT OsszJov, FogyasztasiEgyseg FROM EllLftParameter WHERE FelvetelID = ?1"
                       " ORDER BY EllLftParameterID DESC LIMIT 1",
                       args, &row)
        || row.isEmpty())
        return {};
    const double egyseg = SqlFunctions::real(row.value(1));
    // A missing income, missing units or zero units give no value, which also keeps the division
    // below from dividing by zero.
    if (SqlFunctions::isNull(row.value(0)) || SqlFunctions::isNull(row.value(1)) || egyseg == 0.0)
        return {};
    // Income stays in ten-thousandths: 3000000000 (300000 forints) over 2.5 units gives
    // 1200000000, which is 120000 forints. llround takes halves away from zero.
    return qint64(std::llround(double(SqlFunctions::integer(row.value(0))) / egyseg));
}

QVariant fnListaAblakLFTosszeg(SqlFunctionCall &call, const QVariantList &args)
{
    // A positive first argument selects by grant, while 0, a negative number or null falls to ELSE
    // and selects by application. Of the rows dated up to the third argument, the one with the
    // highest id wins.
    return SqlFunctions::firstValue(call,
                                    "SELECT Alaposszeg FROM EllLftParameter"
                                    " WHERE (CASE WHEN ?1 > 0 THEN FelvetelID = ?1 ELSE KerelemID = ?2 END)"
                                    " AND date(Datum) <= date(?3) ORDER BY EllLftParameterID DESC LIMIT 1",
                                    args);
}

QVariant fnListaAblakMaxvalue(SqlFunctionCall &, const QVariantList &args)
{
    const QVariant &a = args[0];
    const QVariant &b = args[1];
    // The second argument is returned unless both are present and the first is greater. So null
    // and 5 give 5, but 5 and null give null.
    bool aNagyobb = false;
    if (!SqlFunctions::isNull(a) && !SqlFunctions::isNull(b)) {
        // Two integers are compared as integers, since a double cannot hold every 64-bit value
        // exactly.
        const bool egesz = SqlFunctions::isIntegral(a) && SqlFunctions::isIntegral(b);
        aNagyobb = egesz ? SqlFunctions::integer(a) > SqlFunctions::integer(b)
                         : SqlFunctions::real(a) > SqlFunctions::real(b);
    }
    return aNagyobb ? a : b;
}

QVariant fnListaAblakLastDayOfMonth(SqlFunctionCall &, const QVariantList &args)
{
    // The month's length comes from the date itself, so leap years work: 2024-02-10 gives
    // 2024-02-29.
    const QDate d = SqlFunctions::day(args[0]);
    return d.isValid() ? SqlFunctions::dateValue(QDate(d.year(), d.month(), d.daysInMonth())) : QVariant();
}

QVariant fnMergeTajTagol(SqlFunctionCall &, const QVariantList &args)
{
    if (SqlFunctions::isNull(args[0]))
        return {};
    // Exactly nine digits are grouped by three: "123456789" becomes "123 456 789". Anything else,
    // including a text already grouped, comes back unchanged.
    const QString taj = SqlFunctions::text(args[0]);
    bool digits = taj.size() == 9;
    for (QChar c : taj)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digits)
        return args[0];
    return taj.left(3) + QLatin1Char(' ') + taj.mid(3, 3) + QLatin1Char(' ') + taj.mid(6, 3);
}

QVariant fnMergeFirstDayOfMonth(SqlFunctionCall &, const QVariantList &args)
{
    const QDate date = SqlFunctions::day(args[0]);
    return date.isValid() ? SqlFunctions::dateValue(QDate(date.year(), date.month(), 1)) : QVariant();
}

QVariant fnMergeIfthenMoney(SqlFunctionCall &, const QVariantList &args)
{
    const QVariant &c = args[2];
    if (SqlFunctions::isNull(c) || SqlFunctions::real(c) == 0.0)
        return qint64(1);
    return c;
}

QVariant fnPTellHibaReplace(SqlFunctionCall &, const QVariantList &args)
{
    return args[1];
}

} // namespace

void registerGyvszocSqlFunctions()
{
    registerUgyfelSqlFunctions();
    // Each entry gives the SQL name, the argument count, the flag and the function.
    // IsSameInterval, for example, reads args[0] to args[3] and so needs 4.
    SqlFunctions::add({
        {"GetellTamogatasTeljesneve", 1, false, &fnEllTamogatasTeljesNev},
        {"IsSameInterval", 4, true, &fnListaIsSameInterval},
        {"LastDayOfYear", 1, true, &fnListaLastDayOfYear},
        {"ELLRSzSAllapot", 2, false, &fnListaRSzSAllapot},
        {"shortDateForm", 1, true, &fnListaShortDateForm},
        {"LFT_lev_egybe", 1, false, &fnListaLevEgybe},
        {"EllGetAddonsDate", 2, false, &fnListaGetAddonsDate},
        {"GetListaFogyszama", 1, false, &fnListaAblakFogyszama},
        {"GetListaElbiralasAzon", 1, false, &fnListaAblakElbiralasAzon},
        {"GetListaMegszElbiralasAzon", 1, false, &fnListaAblakMegszAzon},
        {"getListaLFTFogyEgysegJov", 1, false, &fnListaAblakFogyEgysegJov},
        {"getListaLFTFogyEgyseg", 1, false, &fnListaAblakFogyEgyseg},
        {"getListaLFTOsszjov", 1, false, &fnListaAblakOsszjov},
        {"getListaLFTOsszeg", 1, false, &fnListaAblakOsszeg},
        {"EllgetLFTosszeg", 3, false, &fnListaAblakLFTosszeg},
        {"maxvalue", 2, true, &fnListaAblakMaxvalue},
        {"LastDayOfMonth", 1, true, &fnListaAblakLastDayOfMonth},
        {"TAJ_Tagol", 1, true, &fnMergeTajTagol},
        {"FirstDayOfMonth", 1, true, &fnMergeFirstDayOfMonth},
        {"ifthenMoney", 3, true, &fnMergeIfthenMoney},
        {"PTellHibaReplace", 2, true, &fnPTellHibaReplace},
    });
}
