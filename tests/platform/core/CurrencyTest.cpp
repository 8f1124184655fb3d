/*
 * Checks a money value held as a 64-bit whole number of ten-thousandths, so a raw 10000 is 1. The
 * tables run raw values through the two formatters, and texts through the parser back to raw
 * values. The last test covers sums, rounding and division, where a result between two units goes
 * to the nearest one.
 */
#include "platform/core/Currency.h"
#include "platform/core/CurrencyText.h"

#include <gtest/gtest.h>

TEST(Currency, FormatsAsTheSystemShowsAmounts)
{
    const struct {
        std::int64_t raw;
        const char *text;
    } cases[] = {
        {0, "0,00"},
        {12345675000, "1 234 567,50"},
        {-5000, "-0,50"},
        {9999, "1,00"}, // 0.9999 rounds half away from zero
        {-50, "-0,01"}, // -0.005
        {10000000, "1 000,00"},
        {1230000, "123,00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Currency::fromRaw(c.raw).format(), QString::fromUtf8(c.text)) << c.raw;
}

// The value is rounded to two decimals before trailing zeros go: a raw 9999 is 0.9999, becomes
// 1,00 and is shown as 1.
TEST(Currency, FormatsShortWithoutTrailingZeros)
{
    const struct {
        std::int64_t raw;
        const char *text;
    } cases[] = {
        {0, "0"},
        {120000000, "12 000"},
        {12345675000, "1 234 567,5"},
        {12345000, "1 234,5"},
        {1234567, "123,46"}, // 123.4567 rounds half away from zero
        {-5000, "-0,5"},
        {-49, "0"}, // -0.0049: no sign on a zero
        {9999, "1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatShort(Currency::fromRaw(c.raw)), QString::fromUtf8(c.text)) << c.raw;
}

// Points group thousands when a comma follows, as in 1.234.567,5, but a single point without a
// comma is the decimal sign. Half a unit rounds away from zero: -0,00005 gives -1.
TEST(Currency, ParsesHungarianAndPointDecimals)
{
    const struct {
        const char *text;
        std::optional<std::int64_t> raw;
    } cases[] = {
        {"1 234 567,50", 12345675000},
        {"1234,5", 12345000},
        {"1234.5", 12345000},
        {"1.234.567,5", 12345675000},
        {"-0,00005", -1},
        {"+12", 120000},
        {",5", 5000},
        {"", std::nullopt},
        {"12a", std::nullopt},
        {"1,2,3", std::nullopt},
        {"  ", std::nullopt},
    };
    for (const auto &c : cases) {
        const auto v = Currency::parse(QString::fromUtf8(c.text));
        // Fatal, so that the expected value is not read where there is none.
        ASSERT_EQ(v.has_value(), c.raw.has_value()) << c.text;
        if (v) {
            EXPECT_EQ(v->raw(), *c.raw) << c.text;
        }
    }
}

TEST(Currency, ExactArithmeticAndRounding)
{
    Currency sum;
    // Ten times 0.1 is exactly 1 here; in doubles the sum falls just short of it.
    for (int i = 0; i < 10; ++i)
        sum += Currency::parse(QStringLiteral("0,1")).value();
    EXPECT_EQ(sum, Currency::fromInt(1));
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2).raw(), 3000);
    // 102.5 lies halfway between 100 and 105 and goes away from zero, on the negative side too.
    EXPECT_EQ(Currency::fromRaw(1025000).roundedTo(Currency::fromInt(5)), Currency::fromInt(105));
    EXPECT_EQ(Currency::fromRaw(-1025000).roundedTo(Currency::fromInt(5)), Currency::fromInt(-105));
    EXPECT_EQ(Currency::fromInt(10).divided(3).raw(), 33333);
    EXPECT_EQ(Currency::fromInt(-20).divided(3).raw(), -66667);
    EXPECT_EQ(Currency::fromInt(100).toPlainString(), QStringLiteral("100.0000"));
    EXPECT_EQ(Currency::fromRaw(-12345).toPlainString(2, QLatin1Char(',')), QStringLiteral("-1,23"));
}
