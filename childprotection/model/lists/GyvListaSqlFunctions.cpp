/*
 * Makes the protected-age day computed by VedettKorNapja callable inside SQL text as vedett_koru2;
 * a birth day that is null or no valid date gives NULL.
 */
#include "childprotection/model/lists/GyvListaSqlFunctions.h"

#include "platform/data/SqlFunctions.h"
#include "welfare/model/grants/TamFelvRoutines.h"

namespace {

QVariant fnGyvVedettKoru2(SqlFunctionCall &, const QVariantList &args)
{
    const QDate szul = SqlFunctions::day(args[0]);
    return szul.isValid() ? SqlFunctions::dateValue(VedettKorNapja(szul)) : QVariant();
}

} // namespace

void registerGyvListaSqlFunctions()
{
    SqlFunctions::add({
        {"vedett_koru2", 1, true, &fnGyvVedettKoru2},
    });
}
