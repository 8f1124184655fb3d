/*
 * Rounds amounts to what can be paid in cash on a given day and words amounts for the messages,
 * working in whole numbers throughout.
 */
#include "payments/model/splits/PugyKerekites.h"

#include <cstdlib>

namespace PugyKerekites {

Currency pugyKerekit5(Currency osszeg, const QDate &nap)
{
    const Currency egesz = osszeg.roundedToWhole();
    if (nap < OtosKerekitesKezdete)
        return egesz;
    const std::int64_t forint = egesz.truncated();
    // Works on the size, since integer division cuts toward zero: 12 gives 14 / 5 * 5 = 10, 13
    // gives 15, and -13 becomes -15 once the sign returns.
    const std::int64_t otos = (std::llabs(forint) + 2) / 5 * 5;
    return Currency::fromInt(forint < 0 ? -otos : otos);
}

QString osszegSzoveg(Currency osszeg)
{
    if (osszeg.raw() % Currency::Scale == 0)
        return QString::number(osszeg.truncated());
    const Currency fillerek = osszeg.roundedTo(Currency::fromRaw(Currency::Scale / 100));
    // The sign is written separately, as -0,50 has a whole part of 0 that would lose it.
    const std::int64_t szazad = std::llabs(fillerek.raw()) / (Currency::Scale / 100);
    return QStringLiteral("%1%2,%3")
        .arg(fillerek.raw() < 0 ? QStringLiteral("-") : QString())
        .arg(szazad / 100)
        .arg(szazad % 100, 2, 10, QLatin1Char('0'));
}

QString elolegHiba(Currency maximum)
{
    return QStringLiteral("A(z) \"Előleg\" mező tartalma érvénytelen!\r\rAz érték nem lehet nagyobb, mint %1.")
        .arg(osszegSzoveg(maximum));
}

} // namespace PugyKerekites
