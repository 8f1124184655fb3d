// The invoicing settings' readings: the rounding choice of a stored mode and the numbers as a
// clerk types them.

#include "invoicing/model/settings/SzlaBeallitasok.h"

#include <gtest/gtest.h>

using namespace SzlaBeallitasok;

// Checks with lists of cases how stored and typed settings become usable values: a rounding mode
// becomes a list index, and typed text becomes a number or a rounding step, with -1 or nullopt
// when it does not fit.
TEST(SzlaBeallitasokTest, AStoredModeChoosesItsRoundingItemOnlyFromOneToThree)
{
    // The mode is rounded to a whole number, so 2.6 counts as 3 and gives item 2; 257 has the low
    // byte 1 and gives item 0.
    const std::pair<double, int> cases[] = {
        {1, 0}, {2, 1}, {3, 2}, {2.6, 2}, {0, -1}, {4, -1}, {7, -1}, {-1, -1},
        // Only the low byte of the mode counts.
        {257, 0}, {1e30, -1},
    };
    for (const auto &[stored, item] : cases)
        EXPECT_EQ(KerekitesValasztas(stored), item) << stored;
}

TEST(SzlaBeallitasokTest, NumbersAreReadWithACommaOrAPointAndRoundingStepsWithinTheirRange)
{
    struct Case {
        const char *text;
        std::optional<double> szam;
        std::optional<double> lepeskoz;
    };
    // Blanks are dropped even between digits. A step must be above zero and at most 1 000 000, so
    // 1000000,5 is a number but no step.
    const Case cases[] = {
        {"5", 5, 5},
        {"2,5", 2.5, 2.5},
        {"0.5", 0.5, 0.5},
        {" 1 000 ", 1000, 1000},
        {"1000000", 1000000, 1000000},
        {"1000000,5", 1000000.5, std::nullopt},
        {"0", 0, std::nullopt},
        {"-5", -5, std::nullopt},
        {"5x", std::nullopt, std::nullopt},
        {"2,5,1", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Szam(QString::fromUtf8(c.text)), c.szam);
        EXPECT_EQ(KerekitesMertek(QString::fromUtf8(c.text)), c.lepeskoz);
    }
    EXPECT_EQ(SzamSzoveg(2.5), QStringLiteral("2,5"));
    EXPECT_EQ(SzamSzoveg(5), QStringLiteral("5"));
    EXPECT_EQ(SzamSzoveg(0.1), QStringLiteral("0,1"));
}
