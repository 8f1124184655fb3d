/*
 * Does exact fixed-point rounding and builds the display texts of amounts. The arithmetic works on
 * Currency's raw integer, which counts ten-thousandths, so no floating point enters an amount. The
 * overloads taking a database read the mode or the decimals from DBParams at each call and pass
 * them to the pure functions beside them.
 */
#include "invoicing/model/engine/SzlaOsszeg.h"

#include "common/model/base/DataModuleOn.h"

#include <cmath>

namespace {

// A number parameter as the rules compare it: rounded to an integer, its low byte.
int lowByte(double value)
{
    // Only the low byte counts: 258 acts as 2, and -1 becomes 255, which SzlaKerekit treats as no
    // rounding.
    return int(static_cast<unsigned char>(std::llround(value) & 0xFF));
}

} // namespace

Currency SzlaKerekit(Currency value, Currency step, int mode)
{
    if (step.raw() <= 0)
        return value;
    const std::int64_t q = value.raw() / step.raw();
    const std::int64_t r = value.raw() - q * step.raw();
    switch (mode) {
    // Integer division cuts towards zero, so a negative quotient is already the ceiling and only a
    // positive one with a remainder moves up.
    case SzlaKerekitesFel: return step * (value.raw() > 0 && r != 0 ? q + 1 : q);
    case SzlaKerekitesLe: return step * (value.raw() < 0 && r != 0 ? q - 1 : q);
    case SzlaKerekitesKozeli: {
        const std::int64_t twice = 2 * (r < 0 ? -r : r);
        if (twice < step.raw())
            return step * q;
        // With step 5, 12.5 gives q 2 and twice the remainder equal to the step, so it becomes 15;
        // -12.5 becomes -15.
        return step * (q + (value.raw() < 0 ? -1 : 1));
    }
    default: return value;
    }
}

int SzlaKerekitesMod(const QSqlDatabase &db)
{
    return lowByte(GetFloatDBParamOn(db, QStringLiteral("SzlaKerekites"), 3));
}

Currency SzlaKerekit(const QSqlDatabase &db, Currency value, Currency step)
{
    return SzlaKerekit(value, step, SzlaKerekitesMod(db));
}

Currency RoundValue(Currency value, int decimals)
{
    if (decimals >= 4 || decimals < 0)
        return value;
    std::int64_t unit = 1;
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    std::int64_t q = value.raw() / unit;
    const std::int64_t r = value.raw() - q * unit;
    const std::int64_t twice = 2 * (r < 0 ? -r : r);
    // An exact half moves only an odd q: to 2 decimals 1.2250 stays 1.22, while 1.2350 becomes
    // 1.24.
    if (twice > unit || (twice == unit && q % 2 != 0))
        q += r < 0 ? -1 : 1;
    return Currency::fromRaw(q * unit);
}

int GetSzlaTizedesek(const QSqlDatabase &db)
{
    return lowByte(GetFloatDBParamOn(db, QStringLiteral("SzlaTizedesek"), 2));
}

QString SzlaOsszegFormat(int decimals)
{
    const int n = int(static_cast<unsigned char>(decimals & 0xFF));
    return n > 0 ? QStringLiteral("#,##0.") + QString(n, QLatin1Char('0')) : QStringLiteral("#,##0");
}

QString GetSzlaOsszegFormat(const QSqlDatabase &db)
{
    return SzlaOsszegFormat(GetSzlaTizedesek(db));
}

QString MakeOsszegFormat(const QString &base, const QString &suffix)
{
    const QString f = suffix.isEmpty() ? base : base + QLatin1Char(' ') + suffix;
    return f + QStringLiteral(";- ") + f;
}

QString GetSzlaPenzFormat(const QSqlDatabase &db, const QString &suffix)
{
    return MakeOsszegFormat(GetSzlaOsszegFormat(db), suffix);
}

QString SzlaOsszegSzoveg(Currency value)
{
    QString s = value.format();
    if (s.endsWith(QStringLiteral(",00")))
        s.chop(3);
    else if (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    return s;
}

QString AddNevelo(const QString &word)
{
    static const QString maganhangzok = QStringLiteral("AEIOUÁÉÍÓÖŐÚÜŰ");
    const bool az = !word.isEmpty() && maganhangzok.contains(word.at(0).toUpper());
    return (az ? QStringLiteral("az ") : QStringLiteral("a ")) + word;
}
