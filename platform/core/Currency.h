#pragma once
// Money: a 64-bit integer of ten-thousandths with exact arithmetic.
// Never a double for money; doubles enter and leave only at the edges (fromDouble / toDouble).

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t tenThousandths)
    {
        Currency c;
        c.m_raw = tenThousandths;
        return c;
    }
    static constexpr Currency fromInt(std::int64_t whole) { return fromRaw(whole * Scale); }
    // Rounds to the nearest ten-thousandth, halves away from zero.
    static Currency fromDouble(double value);
    // Reads a decimal text: optional sign, digits with optional blank / non-breaking-space /
    // "." thousands groups when a "," decimal separator follows, decimal comma or point,
    // at most four decimals (more are rounded half away from zero). Empty or malformed: nullopt.
    static std::optional<Currency> parse(const QString &text);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / Scale; }
    // Whole part, cut toward zero.
    constexpr std::int64_t truncated() const { return m_raw / Scale; }

    // "#,##0.00" as the system shows amounts: thousands grouped by a blank, decimal comma,
    // two decimals rounded half away from zero ("1 234 567,50", "-0,50").
    QString format() const;
    // Fixed number of decimals, no grouping, given decimal separator ("1234.5000" for SQL).
    QString toPlainString(int decimals = 4, QChar decimalSeparator = QLatin1Char('.')) const;

    // Rounded to a multiple of unit (ten-thousandths), halves away from zero.
    Currency roundedTo(Currency unit) const;
    Currency roundedToWhole() const { return roundedTo(fromInt(1)); }

    constexpr Currency operator-() const { return fromRaw(-m_raw); }
    constexpr Currency operator+(Currency o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return fromRaw(m_raw - o.m_raw); }
    constexpr Currency &operator+=(Currency o)
    {
        m_raw += o.m_raw;
        return *this;
    }
    constexpr Currency &operator-=(Currency o)
    {
        m_raw -= o.m_raw;
        return *this;
    }
    constexpr Currency operator*(std::int64_t n) const { return fromRaw(m_raw * n); }
    // Multiplies by a rate given as a double (percentages); result rounded to ten-thousandths.
    Currency multiplied(double factor) const;
    // Divides, rounding the ten-thousandths half away from zero. Division by zero gives zero.
    Currency divided(std::int64_t divisor) const;
    // The product of two amounts (a price and a quantity), rounded half to even to ten-thousandths.
    Currency timesHalfEven(Currency factor) const;
    // This × percent / 100, rounded half to even to ten-thousandths.
    Currency percentHalfEven(Currency percent) const;

    constexpr auto operator<=>(const Currency &) const = default;
    constexpr bool isZero() const { return m_raw == 0; }

private:
    std::int64_t m_raw = 0;
};

// numerator / denominator rounded to a whole number, halves to the even neighbour.
std::int64_t divideHalfEven(__int128 numerator, __int128 denominator);
