/*
 * Gives SQL text a RoundValue function that rounds an amount to the number of decimals set in
 * DBParams.
 */
#include "invoicing/model/engine/SzlaSqlFunctions.h"

#include "invoicing/model/engine/SzlaOsszeg.h"
#include "platform/data/SqlFunctions.h"

#include <cmath>

namespace {

QVariant fnRoundValue(SqlFunctionCall &call, const QVariantList &args)
{
    if (SqlFunctions::isNull(args[0]))
        return {};
    // An integral argument is already the raw figure in ten-thousandths; a real one goes to the
    // nearest raw unit first, so 12345.6 becomes 12346, the amount 1.2346.
    const Currency amount = SqlFunctions::isIntegral(args[0])
        ? Currency::fromRaw(SqlFunctions::integer(args[0]))
        : Currency::fromRaw(std::llround(SqlFunctions::real(args[0])));
    const QVariant param = SqlFunctions::firstValue(
        call, "SELECT ParamFloat FROM DBParams WHERE ParamName = 'SzlaTizedesek'", {});
    const double tizedesek = SqlFunctions::isNull(param) ? 2.0 : SqlFunctions::real(param);
    const int decimals = int(static_cast<unsigned char>(std::llround(tizedesek) & 0xFF));
    return qint64(RoundValue(amount, decimals).raw());
}

} // namespace

void registerSzlaSqlFunctions()
{
    SqlFunctions::add({
        {"RoundValue", 1, false, &fnRoundValue},
    });
}
