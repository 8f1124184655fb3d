/*
 * Makes the payment rules callable from SQL text. Each function takes its arguments as variants,
 * turns money from its stored raw form into Currency and answers in the same raw form, so results
 * can be compared with stored columns. The rounding and the message text come from PugyKerekites,
 * which keeps SQL and program in agreement.
 */
#include "payments/model/splits/PugySqlFunctions.h"

#include "payments/model/splits/PugyKerekites.h"
#include "platform/data/SqlFunctions.h"

#include <stdexcept>

namespace {

Currency penz(const QVariant &value)
{
    // An integer is already the raw value; a real, such as a computed amount, is rounded to the
    // nearest raw unit.
    if (SqlFunctions::isIntegral(value))
        return Currency::fromRaw(SqlFunctions::integer(value));
    return Currency::fromRaw(std::llround(SqlFunctions::real(value)));
}

// The day of a date argument. A view passes the same day (today) on every row, so the last
// text read is kept with its day.
QDate napja(const QVariant &value)
{
    // Kept per thread, so connections used on different threads do not overwrite each other's last
    // day.
    thread_local QString utolsoSzoveg;
    thread_local QDate utolsoNap;
    const QString szoveg = SqlFunctions::text(value);
    if (utolsoSzoveg.isNull() || szoveg != utolsoSzoveg) {
        utolsoNap = SqlFunctions::day(value);
        utolsoSzoveg = szoveg;
    }
    return utolsoNap;
}

QVariant fnPugyKerekit5(SqlFunctionCall &, const QVariantList &args)
{
    if (SqlFunctions::isNull(args[0]) || SqlFunctions::isNull(args[1]))
        return {};
    const QDate nap = napja(args[1]);
    if (!nap.isValid())
        return {};
    // On a day with five-forint rounding, raw 130000 is 13 forints, becomes 15 and is answered as
    // 150000.
    return qint64(PugyKerekites::pugyKerekit5(penz(args[0]), nap).raw());
}

QVariant fnGetStrDBParam(SqlFunctionCall &call, const QVariantList &args)
{
    const QVariant v = SqlFunctions::firstValue(call, "SELECT ParamStr FROM DBParams WHERE ParamName = ?", {args[0]});
    // Covers both a parameter without a row and a row whose text is NULL.
    return SqlFunctions::isNull(v) ? args[1] : v;
}

QVariant fnPugyElolegHiba(SqlFunctionCall &, const QVariantList &args)
{
    throw std::runtime_error(PugyKerekites::elolegHiba(penz(args[0])).toStdString());
}

// The latest review of a guardianship measure.
QVariant fnGetGyamFelulvDatum(SqlFunctionCall &call, const QVariantList &args)
{
    // Undated reviews sort last and the higher ID wins among equal dates. getGyamFelulvHszam must
    // keep the same order, or the date and the number could come from different reviews.
    return SqlFunctions::firstValue(call,
                                    "SELECT Datum FROM GyamFelulvizsgalat WHERE IntezkedesID = ? "
                                    "ORDER BY CASE WHEN Datum IS NULL THEN 1 ELSE 0 END, Datum DESC, ID DESC LIMIT 1",
                                    {args[0]});
}

QVariant fnGetGyamFelulvHszam(SqlFunctionCall &call, const QVariantList &args)
{
    return SqlFunctions::firstValue(call,
                                    "SELECT Hatarozatszam FROM GyamFelulvizsgalat WHERE IntezkedesID = ? "
                                    "ORDER BY CASE WHEN Datum IS NULL THEN 1 ELSE 0 END, Datum DESC, ID DESC LIMIT 1",
                                    {args[0]});
}

} // namespace

void registerPugySqlFunctions()
{
    // The number is the argument count; the functions index args without checking its size, so it
    // must cover every index they use.
    SqlFunctions::add({
        {"pugykerekit5", 2, true, &fnPugyKerekit5},
        {"GetStrDBParam", 2, false, &fnGetStrDBParam},
        {"PugyElolegHiba", 1, false, &fnPugyElolegHiba},
        {"getGyamFelulvDatum", 1, false, &fnGetGyamFelulvDatum},
        {"getGyamFelulvHszam", 1, false, &fnGetGyamFelulvHszam},
    });
}
