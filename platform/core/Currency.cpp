/*
 * Converts, rounds and prints amounts held as raw ten-thousandths, so 1,5 is 15000. Two rounding
 * rules live side by side: divRoundHalfAway serves the texts, roundedTo and divided, while
 * divideHalfEven serves timesHalfEven and percentHalfEven, which multiply in 128 bits first.
 * Doubles come in through fromDouble and multiplied, both rounded by llround.
 */
#include "platform/core/Currency.h"
#include "platform/core/CurrencyText.h"

#include <cmath>

namespace {

// Divides the magnitudes as unsigned numbers and puts the sign back at the end, so halves move
// away from zero on both sides: 12350 / 100 gives 124 and -12350 / 100 gives -124. A zero divisor
// yields 0.
std::int64_t divRoundHalfAway(std::int64_t n, std::int64_t d)
{
    if (d == 0)
        return 0;
    const bool negative = (n < 0) != (d < 0);
    // Adding 1 before negating and again afterwards lets the smallest 64-bit value through, whose
    // plain negation would overflow.
    std::uint64_t un = n < 0 ? std::uint64_t(-(n + 1)) + 1 : std::uint64_t(n);
    std::uint64_t ud = d < 0 ? std::uint64_t(-(d + 1)) + 1 : std::uint64_t(d);
    std::uint64_t q = un / ud;
    if ((un % ud) * 2 >= ud)
        ++q;
    return negative ? -std::int64_t(q) : std::int64_t(q);
}

QString groupThousands(const QString &digits)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(' ');
        out += digits.at(i);
    }
    return out;
}

} // namespace

Currency Currency::fromDouble(double value)
{
    return fromRaw(std::int64_t(std::llround(value * double(Scale))));
}

std::optional<Currency> Currency::parse(const QString &input)
{
    QString t = input.trimmed();
    t.remove(QChar(0x00A0));
    t.remove(QChar(0x202F));
    if (t.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t = t.mid(1).trimmed();
    }
    // The decimal separator is the last "," or, when there is no ",", a single ".".
    int sep = t.lastIndexOf(QLatin1Char(','));
    QString whole, frac;
    if (sep >= 0) {
        whole = t.left(sep);
        frac = t.mid(sep + 1);
        whole.remove(QLatin1Char(' '));
        whole.remove(QLatin1Char('.'));
    } else {
        whole = t;
        whole.remove(QLatin1Char(' '));
        // A lone point is decimal, so "1.234" is a little over one; two or more are grouping, so
        // "1.234.567" is over a million.
        if (whole.count(QLatin1Char('.')) == 1) {
            sep = whole.indexOf(QLatin1Char('.'));
            frac = whole.mid(sep + 1);
            whole = whole.left(sep);
        } else if (whole.count(QLatin1Char('.')) > 1) {
            whole.remove(QLatin1Char('.'));
        }
    }
    if (whole.isEmpty() && frac.isEmpty())
        return std::nullopt;
    // isDigit alone would accept digits of other scripts. With two commas the first one is still
    // in whole and is refused here.
    for (QChar c : whole + frac)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    // Fourteen digits times Scale stay below 10^18, which fits in 64 bits.
    if (whole.size() > 14)
        return std::nullopt;
    std::int64_t raw = (whole.isEmpty() ? 0 : whole.toLongLong()) * Scale;
    if (!frac.isEmpty()) {
        // The fifth decimal decides the rounding and later ones are dropped. "0,99999" gives 9999
        // + 1 = 10000, which the addition carries into the whole part.
        QString f = frac.left(5).leftJustified(5, QLatin1Char('0'));
        std::int64_t five = f.toLongLong(); // hundred-thousandths
        std::int64_t four = five / 10 + ((five % 10) >= 5 ? 1 : 0);
        raw += four;
    }
    return fromRaw(negative ? -raw : raw);
}

QString Currency::format() const
{
    // The sign is taken after rounding, so -0,004 prints as "0,00" without a minus.
    const std::int64_t cents = divRoundHalfAway(m_raw, Scale / 100);
    const std::uint64_t a = cents < 0 ? std::uint64_t(-cents) : std::uint64_t(cents);
    const QString whole = groupThousands(QString::number(a / 100));
    const QString frac = QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    return (cents < 0 ? QStringLiteral("-") : QString()) + whole + QLatin1Char(',') + frac;
}


QString Currency::toPlainString(int decimals, QChar decimalSeparator) const
{
    decimals = qBound(0, decimals, 4);
    // The raw size of the last decimal kept: two decimals give 100, so raw 12345 becomes 123 and
    // prints as "1.23".
    std::int64_t unit = 1;
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    const std::int64_t v = divRoundHalfAway(m_raw, unit);
    std::int64_t pow = 1;
    for (int i = 0; i < decimals; ++i)
        pow *= 10;
    const std::uint64_t a = v < 0 ? std::uint64_t(-v) : std::uint64_t(v);
    QString s = (v < 0 ? QStringLiteral("-") : QString()) + QString::number(a / pow);
    if (decimals > 0)
        s += decimalSeparator + QStringLiteral("%1").arg(a % pow, decimals, 10, QLatin1Char('0'));
    return s;
}

Currency Currency::roundedTo(Currency unit) const
{
    // Without this a zero unit would turn the amount into 0.
    if (unit.m_raw == 0)
        return *this;
    return fromRaw(divRoundHalfAway(m_raw, unit.m_raw) * unit.m_raw);
}

Currency Currency::multiplied(double factor) const
{
    return fromRaw(std::int64_t(std::llround(double(m_raw) * factor)));
}

Currency Currency::divided(std::int64_t divisor) const
{
    return fromRaw(divRoundHalfAway(m_raw, divisor));
}

// Brings the quotient down to the floor with a remainder of at least 0, so one test serves both
// signs: -25 / 10 becomes -3 remainder 5, a tie with an odd quotient, and ends as -2. The
// denominator must not be zero.
std::int64_t divideHalfEven(__int128 numerator, __int128 denominator)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    __int128 q = numerator / denominator;
    __int128 r = numerator % denominator;
    if (r < 0) {
        r += denominator;
        q -= 1;
    }
    const __int128 twice = r * 2;
    if (twice > denominator || (twice == denominator && (q % 2 != 0)))
        q += 1;
    return std::int64_t(q);
}

Currency Currency::timesHalfEven(Currency factor) const
{
    // The raw product carries Scale twice and one division takes it back: 15000 * 20000 / 10000 =
    // 30000, that is 1,5 * 2 = 3.
    return fromRaw(divideHalfEven(__int128(m_raw) * factor.m_raw, Scale));
}

Currency Currency::percentHalfEven(Currency percent) const
{
    return fromRaw(divideHalfEven(__int128(m_raw) * percent.m_raw, __int128(Scale) * 100));
}

QString formatShort(Currency value)
{
    const std::int64_t cents = divRoundHalfAway(value.raw(), Currency::Scale / 100);
    const std::uint64_t a = cents < 0 ? std::uint64_t(-cents) : std::uint64_t(cents);
    QString frac = QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    while (frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    return (cents < 0 ? QStringLiteral("-") : QString()) + groupThousands(QString::number(a / 100))
        + (frac.isEmpty() ? QString() : QLatin1Char(',') + frac);
}
