#include "common/model/base/BaseSqlFunctions.h"

#include "platform/data/SqlFunctions.h"

namespace {

QVariant fnEsemenyTipusNev(SqlFunctionCall &call, const QVariantList &args)
{
    return SqlFunctions::firstValue(call, "SELECT Nev FROM EllEsemenyTipus WHERE nType = ?", args);
}

} // namespace

void registerBaseSqlFunctions()
{
    SqlFunctions::add({
        {"GETEsemenyNTYPEneve", 1, false, &fnEsemenyTipusNev},
    });
}
