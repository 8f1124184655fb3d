/*
 * Table-driven tests for spelling whole amounts in Hungarian words, rounding amounts to a unit or
 * to an int, and stepping the sub-number inside a masked number. The tables hold input and
 * expected result side by side, and the loops stream the inputs so that a failure names its row.
 * The tests share no state and can run in any order. Only the last one depends on the clock; the
 * other masked-number tests pass 2026 as the year.
 */
#include "common/model/lib/CommFuncTs.h"

#include "common/model/lib/CommFunc.h"
#include "tests/support/TestText.h"

#include <QDate>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {
} // namespace

TEST(Osszegkonverter, WritesAmountsInWords)
{
    // The hyphen after "ezer" needs an amount above 2000 and something left to say: 1999 is one
    // word, 2000 ends in "ezer", and 2001 becomes "Kettőezer-egy". After "millió" and "milliárd" a
    // remainder is enough. A minus sign has no word of its own, so -1 and 1 read alike.
    const struct {
        qint64 amount;
        const char *words;
    } cases[] = {
        {1, "Egy"},
        {11, "Tizenegy"},
        {20, "Húsz"},
        {21, "Huszonegy"},
        {100, "Egyszáz"},
        {1234, "Egyezerkettőszázharmincnégy"},
        {1999, "Egyezerkilencszázkilencvenkilenc"},
        {2000, "Kettőezer"},
        {2001, "Kettőezer-egy"},
        {25300, "Huszonötezer-háromszáz"},
        {1000000, "Egymillió"},
        {1000005, "Egymillió-öt"},
        {1005000, "Egymillió-ötezer"},
        {2000000000, "Kettőmilliárd"},
        // "ezer-" follows the signed amount: below 2000 never.
        {2500, "Kettőezer-ötszáz"},
        {-2500, "Kettőezerötszáz"},
        {-1, "Egy"},
        {1000, "Egyezer"},
        {1001, "Egyezeregy"},
        {10, "Tíz"},
        {19, "Tizenkilenc"},
        {30, "Harminc"},
        {52, "Ötvenkettő"},
        {5000, "Ötezer"},
        {200, "Kettőszáz"},
        {2001000, "Kettőmillió-egyezer"},
        {1000001000, "Egymilliárd-egyezer"},
        {std::numeric_limits<int>::max(),
         "Kettőmilliárd-egyszáznegyvenhétmillió-négyszáznyolcvanháromezer-hatszáznegyvenhét"},
        {999999999999,
         "Kilencszázkilencvenkilencmilliárd-kilencszázkilencvenkilencmillió-"
         "kilencszázkilencvenkilencezer-kilencszázkilencvenkilenc"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OsszegkonverterStr(c.amount), str(c.words)) << c.amount;
}

TEST(Osszegkonverter, ZeroIsNullaWithTrailingBlank)
{
    // Zero differs from the other amounts in two ways: it stays in lower case and it ends in a
    // blank. The comparison is exact, so dropping the blank fails here.
    EXPECT_EQ(OsszegkonverterStr(0), str("nulla "));
    // The fraction is cut before zero is tested for, so 0.7 and -0.7 both take the zero wording.
    EXPECT_EQ(OsszegkonverterStr(0.7), str("nulla "));
    EXPECT_EQ(OsszegkonverterStr(-0.7L), str("nulla "));
    // Empty text counts as zero and is no error, unlike a lone "-", which throws.
    EXPECT_EQ(Osszegkonverter(QString()), QStringList{str("nulla ")});
    EXPECT_EQ(Osszegkonverter(str("0")), QStringList{str("nulla ")});
}

TEST(Osszegkonverter, FloatingAmountsAreCutTowardZero)
{
    // Cutting gives 1234; rounding to the nearest would give 1235 and end in "öt".
    EXPECT_EQ(OsszegkonverterStr(1234.99), str("Egyezerkettőszázharmincnégy"));
    // Cut to -2500, not lowered to -2501. The amount stays negative, so "ezer" gets no hyphen.
    EXPECT_EQ(OsszegkonverterStr(-2500.9L), str("Kettőezerötszáz"));
    EXPECT_EQ(OsszegkonverterStr(2001.5f), str("Kettőezer-egy"));
    // Beyond the 32-bit range the words still come out right, up to twelve digits.
    EXPECT_EQ(OsszegkonverterStr(5000000000.0), str("Ötmilliárd"));
}

TEST(Osszegkonverter, EveryWordIsAPieceInReadingOrder)
{
    // Only the first piece is capitalised. Joined without separators, the pieces give the
    // one-string form of the same amount.
    EXPECT_EQ(Osszegkonverter(str("1234")),
              (QStringList{str("Egy"), str("ezer"), str("kettő"), str("száz"), str("harminc"), str("négy")}));
    // The hyphen belongs to the piece before it: "millió-" when a remainder follows, plain
    // "milliárd" in the next check, where none does.
    EXPECT_EQ(Osszegkonverter(str("1000005")), (QStringList{str("Egy"), str("millió-"), str("öt")}));
    EXPECT_EQ(Osszegkonverter(str("2000000000")), (QStringList{str("Kettő"), str("milliárd")}));
    EXPECT_EQ(Osszegkonverter(str("-25300")),
              (QStringList{str("Huszon"), str("öt"), str("ezer"), str("három"), str("száz")}));
    // Tens and units are separate pieces even inside a teen: 12 is "tizen" and "kettő".
    EXPECT_EQ(Osszegkonverter(str("512")), (QStringList{str("Öt"), str("száz"), str("tizen"), str("kettő")}));
}

TEST(Osszegkonverter, RejectsWhatIsNotAnIntegerText)
{
    EXPECT_THROW(Osszegkonverter(str("12a")), EConvertError);
    EXPECT_THROW(Osszegkonverter(str("1.5")), EConvertError);
    EXPECT_THROW(Osszegkonverter(str("-")), EConvertError);
    // Blanks are not trimmed, so a caller has to strip them first.
    EXPECT_THROW(Osszegkonverter(str(" 12")), EConvertError);
    // Thirteen digits, one more than 999999999999, the largest amount spelled above.
    EXPECT_THROW(Osszegkonverter(str("1000000000000")), EConvertError);
    EXPECT_THROW(OsszegkonverterStr(1e13), EConvertError);
    // C++ leaves converting NaN or infinity to an integer undefined, so both must be refused
    // before the cut.
    EXPECT_THROW(OsszegkonverterStr(std::numeric_limits<double>::quiet_NaN()), EConvertError);
    EXPECT_THROW(OsszegkonverterStr(std::numeric_limits<double>::infinity()), EConvertError);
    // That "12a" throws is already checked above; this block adds only the wording, which quotes
    // the rejected text.
    try {
        Osszegkonverter(str("12a"));
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.message(), str("'12a' nem érvényes egész szám."));
    }
    // Leading zeros are only padding.
    EXPECT_EQ(Osszegkonverter(str("000000000000007")), QStringList{str("Hét")});
}

TEST(Kerekit, RoundsToAUnitInEveryDirection)
{
    // With a unit, kerFel moves toward plus infinity and kerLe toward minus infinity: -101 goes up
    // to -100 and down to -105. kerKozelebbi sends halves away from zero, so 102.5 becomes 105 and
    // -102.5 becomes -105. Exact multiples stay put in these directions.
    const struct {
        long double brutto, unit;
        unsigned char dir;
        long double expected;
    } cases[] = {
        {101, 5, kerFel, 105},
        {100, 5, kerFel, 100},
        {-101, 5, kerFel, -100},
        {-100, 5, kerFel, -100},
        {0, 5, kerFel, 0},
        {0.01L, 5, kerFel, 5},
        {101, 5, kerLe, 100},
        {-101, 5, kerLe, -105},
        {-100, 5, kerLe, -100},
        {104.9L, 5, kerLe, 100},
        {102.5L, 5, kerKozelebbi, 105},
        {-102.5L, 5, kerKozelebbi, -105},
        {102.4L, 5, kerKozelebbi, 100},
        {-102.4L, 5, kerKozelebbi, -100},
        {103, 5, kerKozelebbi, 105},
        {1234.5L, 1, kerKozelebbi, 1235},
        {1234.49L, 1, kerKozelebbi, 1234},
        {150, 100, kerKozelebbi, 200},
        // Any other direction leaves the amount as it is.
        {101, 5, 0, 101},
        {101, 5, 4, 101},
        {-7.3L, 5, 9, -7.3L},
        // A zero unit rounds nothing.
        {101.5L, 0, kerFel, 101.5L},
    };
    for (const auto &c : cases) {
        // EXPECT_DOUBLE_EQ compares doubles with a small tolerance, hence the narrowing. The
        // direction is printed as int because an unsigned char would print as a character.
        EXPECT_DOUBLE_EQ(double(Kerekit(c.brutto, c.unit, c.dir)), double(c.expected))
            << double(c.brutto) << " unit " << double(c.unit) << " dir " << int(c.dir);
    }
}

TEST(Kerekit, RoundsMoneyExactlyByTheSameRules)
{
    // Raw money counts ten-thousandths: 1010000 is 101 and 50000 is 5.
    const auto cur = [](std::int64_t raw) { return Currency::fromRaw(raw); };
    const struct {
        std::int64_t brutto, unit;
        unsigned char dir;
        std::int64_t expected;
    } cases[] = {
        {1010000, 50000, kerFel, 1050000},
        {1000000, 50000, kerFel, 1000000},
        {-1010000, 50000, kerFel, -1000000},
        {1, 50000, kerFel, 50000},
        {1010000, 50000, kerLe, 1000000},
        {-1010000, 50000, kerLe, -1050000},
        {-1, 10000, kerLe, -10000},
        {1025000, 50000, kerKozelebbi, 1050000},
        {-1025000, 50000, kerKozelebbi, -1050000},
        {1024999, 50000, kerKozelebbi, 1000000},
        {12345000, 10000, kerKozelebbi, 12350000},
        {-5000, 10000, kerKozelebbi, -10000},
        {4999, 10000, kerKozelebbi, 0},
        {1010000, 50000, 7, 1010000},
        {1010000, 0, kerFel, 1010000},
        // 0.1 + 0.2 as money is exactly 0.3: the unit 0.1 leaves it alone in every direction.
        {3000, 1000, kerFel, 3000},
        {3000, 1000, kerLe, 3000},
    };
    for (const auto &c : cases) {
        // Raw integers are compared without tolerance, so a single ten-thousandth decides: 1025000
        // goes to 1050000, but 1024999 to 1000000.
        EXPECT_EQ(Kerekit(cur(c.brutto), cur(c.unit), c.dir).raw(), c.expected)
            << c.brutto << " unit " << c.unit << " dir " << int(c.dir);
    }
    // The money form agrees with the floating form where the floats are exact.
    for (std::int64_t b = -3000000; b <= 3000000; b += 12500) {
        // 0 and 4 are directions that change nothing, so the two forms are also compared on
        // untouched amounts.
        for (unsigned char dir = 0; dir <= 4; ++dir) {
            // The step of 12500 is 1.25, which binary floats hold exactly. The walk therefore
            // lands on multiples of 5 and on true halves such as 2.5, where an inexact float could
            // tip the other way.
            const long double f = Kerekit(static_cast<long double>(b) / 10000, 5.0L, dir);
            EXPECT_DOUBLE_EQ(Kerekit(cur(b), Currency::fromInt(5), dir).toDouble(), double(f))
                << b << " dir " << int(dir);
        }
    }
}

TEST(Kerekit, RoundsToAWholeNumber)
{
    // The directions mean something else here than with a unit: kerFel moves away from zero, so
    // -5.2 gives -6, and kerLe moves toward zero, so -2.7 gives -2. The two forms are not
    // interchangeable for negative amounts.
    const struct {
        long double value;
        unsigned char dir;
        int expected;
    } cases[] = {
        {2.5L, kerKozelebbi, 3},
        {-2.5L, kerKozelebbi, -3},
        {2.49L, kerKozelebbi, 2},
        {-2.7L, kerLe, -2},
        {2.7L, kerLe, 2},
        {5, kerFel, 5},
        {5.2L, kerFel, 6},
        {-5.2L, kerFel, -6},
        {0, kerFel, 0},
        // Any other direction cuts toward zero.
        {5.9L, 9, 5},
        {-5.9L, 0, -5},
        // Beyond 32 bits the result saturates.
        {1e12L, kerFel, std::numeric_limits<int>::max()},
        {-1e12L, kerLe, std::numeric_limits<int>::min()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Kerekit(c.value, c.dir), c.expected) << double(c.value) << " dir " << int(c.dir);
    // NaN lies neither above nor below the int range, so saturation cannot catch it; it gives 0.
    EXPECT_EQ(Kerekit(std::numeric_limits<long double>::quiet_NaN(), kerFel), 0);
}

TEST(Alszamnoveles, SeriesUnderTheMasks)
{
    // Under the first mask a bare "1234" gains only the year. The next step puts the sub-number in
    // front of it, starting at 2, and later steps count up.
    const struct {
        const char *mask;
        std::vector<const char *> series;
    } cases[] = {
        {"[FOSZAM]-[ALSZAM]/[EV].", {"1234", "1234/2026.", "1234-2/2026.", "1234-3/2026.", "1234-4/2026."}},
        {"[FOSZAM]-[ALSZAM]-[EV]", {"1234", "1234-2026", "1234-2-2026", "1234-3-2026"}},
        // The first step writes the year; the token at the sub-number's place stays empty.
        {"[FOSZAM]/[EV]-[ALSZAM]", {"1234", "1234/2026-", "1234/2026-"}},
        {"[FOSZAM]-[ALSZAM]", {"1234", "1234-2", "1234-3"}},
    };
    for (const auto &c : cases) {
        for (size_t i = 0; i + 1 < c.series.size(); ++i) {
            // The input comes from the table, not from the previous result, so one wrong step does
            // not spoil those after it.
            EXPECT_EQ(Alszamnoveles(str(c.series[i]), str(c.mask), 2026), str(c.series[i + 1]))
                << c.mask << " from " << c.series[i];
        }
    }
}

TEST(Alszamnoveles, EdgeCases)
{
    // When the text has fewer tokens than the mask, the missing one is put in at its place:
    // "5/2026" lacks the leading sub-number and becomes "2/5/2026". With the year first in the
    // mask no separator precedes it, so "1234" runs straight into "2026", followed by the mask's
    // "-".
    const struct {
        const char *eredeti, *mask, *expected;
    } cases[] = {
        // Neither sub-number nor year: unchanged.
        {"1234/5", "[FOSZAM]/[X]", "1234/5"},
        {"1234", "[FOSZAM]", "1234"},
        // A sub-number that is not an integer stays as it is.
        {"1234-a/2026.", "[FOSZAM]-[ALSZAM]/[EV].", "1234-a/2026."},
        {"1234-99/2026.", "[FOSZAM]-[ALSZAM]/[EV].", "1234-100/2026."},
        // Other separators split as well.
        {"12;7 2026", "[FOSZAM];[ALSZAM] [EV]", "12;8 2026"},
        {"12,7.2026", "[FOSZAM],[ALSZAM].[EV]", "12,8.2026"},
        // A mask that starts with the year: no token before it.
        {"1234", "[EV]-[ALSZAM]", "12342026-"},
        // A mask that starts with the sub-number.
        {"5/2026", "[ALSZAM]/[FOSZAM]/[EV]", "2/5/2026"},
        // Fewer tokens than the sub-number's position: separator and "1" appended.
        {"", "[FOSZAM]-[ALSZAM]", "-1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Alszamnoveles(str(c.eredeti), str(c.mask), 2026), str(c.expected)) << c.eredeti << " " << c.mask;
}

TEST(Alszamnoveles, TakesTheCurrentYearByDefault)
{
    // "7" carries no year, so this first step has to write one, and without a third argument it
    // comes from today's date.
    const QString year = QString::number(QDate::currentDate().year());
    EXPECT_EQ(Alszamnoveles(str("7"), str("[FOSZAM]-[ALSZAM]/[EV]")), str("7/") + year);
}
