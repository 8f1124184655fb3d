/*
 * Supplies Hungarian month names and long dates to C++ code and, through thin wrappers registered
 * by name, to SQL text, together with an event type name lookup.
 */
#include "common/model/base/BaseSqlFunctions.h"

#include "platform/data/SqlFunctions.h"

#include <QDate>

namespace {

QVariant fnEsemenyTipusNev(SqlFunctionCall &call, const QVariantList &args)
{
    return SqlFunctions::firstValue(call, "SELECT Nev FROM EllEsemenyTipus WHERE nType = ?", args);
}

// LongYearMonthDay(x), LongYearMonthDay2(x): the long Hungarian date, "2026. március 5."; NULL
// for NULL.
QVariant fnLongYearMonthDay(SqlFunctionCall &, const QVariantList &args)
{
    // An argument that yields no valid day gives NULL as well, not an empty text.
    const QDate date = SqlFunctions::day(args[0]);
    if (!date.isValid())
        return {};
    return LongYearMonthDay(date);
}

} // namespace

QString HungarianMonthName(int month)
{
    static const char *const months[] = {"január", "február",   "március",    "április", "május",    "június",
                                         "július", "augusztus", "szeptember", "október", "november", "december"};
    // Checked before the table is indexed with month - 1; 0 or 13 would read outside it.
    if (month < 1 || month > 12)
        return {};
    return QString::fromUtf8(months[month - 1]);
}

QString LongYearMonthDay(const QDate &date)
{
    if (!date.isValid())
        return {};
    // Numbers go in without padding: 5 March 2026 becomes "2026. március 5.".
    return QStringLiteral("%1. %2 %3.").arg(date.year()).arg(HungarianMonthName(date.month())).arg(date.day());
}

void registerBaseSqlFunctions()
{
    SqlFunctions::add({
        {"GETEsemenyNTYPEneve", 1, false, &fnEsemenyTipusNev},
        {"LongYearMonthDay", 1, true, &fnLongYearMonthDay},
        {"LongYearMonthDay2", 1, true, &fnLongYearMonthDay},
    });
}
