/*
 * Tests for the checks of bank account, TAJ, tax and company tax numbers and e-mail addresses,
 * covering both the returned result and the message boxes. runCases drives the checks that return
 * a code, once silently and once with messages, and shownTexts turns the recorded boxes into
 * comparable texts. A ScriptedMessageBoxes object must exist before the check is called, since the
 * boxes are read from it afterwards. The e-mail check returns a bool and has its own loop of the
 * same shape.
 */
#include "common/model/lib/tsCheck.h"

#include "common/model/lib/CommFunc.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The texts of the boxes shown, all with the error icon and only OK.
std::vector<QString> shownTexts(const ScriptedMessageBoxes &boxes, const QString &caption)
{
    std::vector<QString> texts;
    for (const MessageBoxRequest &box : boxes.shown()) {
        // Non-fatal expectations are required here: the ASSERT forms work only in functions
        // returning void.
        EXPECT_EQ(box.caption, caption);
        EXPECT_EQ(box.icon, MB_ICONHAND);
        EXPECT_EQ(box.buttons, MB_OK);
        texts.push_back(box.text);
    }
    return texts;
}

// Code 0 means accepted. The boxes are listed in the order shown; an empty list beside a non-zero
// code means the check rejects without a message.
struct CheckCase {
    const char *input;
    int code;
    std::vector<const char *> boxes;
};

// Runs every case silently (no box, same code) and with messages (the listed boxes).
void runCases(int (*check)(const QString &, bool), const std::vector<CheckCase> &cases, const char *caption)
{
    for (const auto &c : cases) {
        {
            // The inner block ends this recorder before the next one starts, so the silent run
            // cannot mix with the run that shows boxes.
            ScriptedMessageBoxes boxes;
            EXPECT_EQ(check(str(c.input), false), c.code) << c.input;
            EXPECT_TRUE(boxes.shown().isEmpty()) << c.input;
        }
        ScriptedMessageBoxes boxes;
        EXPECT_EQ(check(str(c.input), true), c.code) << c.input;
        std::vector<QString> expected;
        for (const char *t : c.boxes)
            expected.push_back(str(t));
        // Comparing whole vectors checks number, order and wording of the boxes at once.
        EXPECT_EQ(shownTexts(boxes, str(caption)), expected) << c.input;
    }
}

// The digit ending each name is the code returned when that box is the only one.
const char *const kSzlasz5 = "A számlaszám csak számjegyeket, kötőjelet és szóközt tartalmazhat!";
const char *const kSzlasz1 = "Hibás bankszám! Az első 8 számjegy hibás adatot tartalmaz.";
const char *const kSzlasz2 = "Hibás ügyfél számlaszám! A 9-24 számjegyek hibás adatot tartalmaznak.";
const char *const kSzlasz3 = "Hibás ügyfél számlaszám! A 9-16 számjegyek hibás adatot tartalmaznak.";
const char *const kSzlasz4 = "A számlaszámnak 16 vagy 24 számjegyűnek kell lennie.";

} // namespace

TEST(TsCheck, BankAccountNumber)
{
    // Blanks and hyphens are dropped first, so text made only of them counts as empty and passes.
    // The parts are weighted 9, 7, 3, 1 in turn and the sum must divide by 10: 11773016 gives 80,
    // 11773017 gives 81.
    runCases(CHECK_SZLASZ,
             {
                 {"11773016-12345676", 0, {}},
                 {" 11773016 12345676 ", 0, {}},
                 {"10400009-12345678-90123452", 0, {}},
                 {"", 0, {}},
                 {" - -  ", 0, {}},
                 {"11773016-1234567a", 5, {kSzlasz5}},
                 {"11773016_12345676", 5, {kSzlasz5}},
                 {"11773016-1234567", 4, {kSzlasz4}},
                 {"11773016", 4, {kSzlasz4}},
                 {"11773017-12345676", 1, {kSzlasz1}},
                 {"11773016-12345677", 3, {kSzlasz3}},
                 {"10400009-12345678-90123453", 2, {kSzlasz2}},
                 // Both parts wrong: both boxes, the second part's code.
                 {"11773017-12345677", 3, {kSzlasz1, kSzlasz3}},
                 {"10400008-12345678-90123453", 2, {kSzlasz1, kSzlasz2}},
             },
             "Hibás számlaszám");
}

TEST(TsCheck, TajNumber)
{
    // The first eight digits are weighted 3 and 7 in turn, and the last digit of the sum is the
    // ninth: 12345678 gives 188, so 123456788 passes and 123456789 returns 1.
    runCases(CHECK_TAJ,
             {
                 {"123456788", 0, {}},
                 {"123 456 788", 0, {}},
                 {"037-373-139", 0, {}},
                 {"", 0, {}},
                 {"  --  ", 0, {}},
                 // A letter is a character error, not a length error.
                 {"12345678X", 5, {"A TAJ szám csak számjegyeket és szóközt vagy kötőjelet tartalmazhat!"}},
                 {"12345678", 4, {"Hossz hiba! A TAJ számnak 9 számjegyet kell tartalmaznia."}},
                 {"1234567880", 4, {"Hossz hiba! A TAJ számnak 9 számjegyet kell tartalmaznia."}},
                 {"123456789", 1, {"A megadott TAJ szám helytelen."}},
             },
             "Hibás TAJ szám");
}

TEST(TsCheck, TaxIdentificationNumber)
{
    // The first nine digits are weighted 1 to 9 and the sum modulo 11 is the tenth: 812345678
    // gives 248, remainder 6. 800000013 gives 43, remainder 10, which no single digit can match;
    // that is code 7, while an ordinary mismatch is 8.
    runCases(CHECK_ADO,
             {
                 {"8123456786", 0, {}},
                 {"81234 56786", 0, {}},
                 {"", 0, {}},
                 {" - ", 0, {}},
                 {"812345678x", 5, {"Az adóazonosító csak számjegyeket, kötőjelet és szóközt tartalmazhat!"}},
                 {"812345678", 4, {"Hossz hiba! Az adóazonosítónak 10 számjegyet kell tartalmaznia."}},
                 // No box for 6, 7 and 8.
                 {"8123456787", 8, {}},
                 {"8000000135", 7, {}},
                 // A first digit other than 8 gives 6 even with a right check digit.
                 {"7123456785", 6, {}},
                 {"7123456780", 6, {}},
             },
             "Adóazonosító hiba");
}

TEST(TsCheck, CompanyTaxNumber)
{
    const char *const len = "Az adószám hossza nem megfelelő, vagy illegális karaktert tartalmaz!";
    const char *const hyphens = "Az adószámban a kötőjelek nem a megfelelő helyen vannak!";
    // The layout is compared with a text rebuilt from the digits as 8-1-2, and a mismatch
    // overwrites the length code. "1234567-2-13" is rebuilt as "12345672-1-3", so it returns 1
    // after both boxes; "123--" is rebuilt as itself and keeps 4.
    runCases(CHECK_cegADOszam,
             {
                 {"12345676-2-13", 0, {}},
                 {"10777763-2-41", 0, {}},
                 {"12345677-2-13", 6, {}},
                 // Right digits, written without hyphens or with blanks.
                 {"12345676213", 1, {hyphens}},
                 {"12345676-2-13 ", 1, {hyphens}},
                 {"1234567-62-13", 1, {hyphens}},
                 // Empty: length box, then hyphen box.
                 {"", 1, {len, hyphens}},
                 {"1234567-2-13", 1, {len, hyphens}},
                 // Too short but laid out as the rebuilt text: the length code stays.
                 {"12345676-2-1", 4, {len}},
                 {"123--", 4, {len}},
             },
             "Adóazonosító hiba");
}

TEST(TsCheck, EmailAddress)
{
    const struct {
        const char *address;
        bool wrong;
        const char *reasons;
    } cases[] = {
        {"a@b.c", false, nullptr},
        {"kiss.peter@example.hu", false, nullptr},
        {"", false, nullptr},
        {"    ", false, nullptr},
        {"a.@bc", true, "egymás mellett van @ és pont"},
        {"a@.bc", true, "egymás mellett van @ és pont"},
        {"abc@def", true, "nem tartalmaz pontot"},
        {"abc.def", true, "nem tartalmaz @ jelet"},
        {"a@b@c.d", true, "több @ jelet is tartalmaz"},
        {"a@b.", true, "a hossza valószínűleg rövid"},
        // A missing sign counts as position 0: a point in front is "next to" it.
        {".abcd", true, "nem tartalmaz @ jelet, egymás mellett van @ és pont"},
        {"ab", true, "nem tartalmaz @ jelet, nem tartalmaz pontot, a hossza valószínűleg rövid"},
    };
    for (const auto &c : cases) {
        {
            ScriptedMessageBoxes boxes;
            EXPECT_EQ(CheckHibasEmailCim(str(c.address), false), c.wrong) << c.address;
            EXPECT_TRUE(boxes.shown().isEmpty());
        }
        ScriptedMessageBoxes boxes;
        EXPECT_EQ(CheckHibasEmailCim(str(c.address), true), c.wrong) << c.address;
        std::vector<QString> expected;
        // An accepted address leaves the list empty, so a stray box would fail the comparison.
        if (c.reasons)
            expected.push_back(str("A megadott e-mail cím hibás.\n\r(") + str(c.reasons) + str(")"));
        EXPECT_EQ(shownTexts(boxes, str("E-mail cím ellenőrzése:")), expected) << c.address;
    }
}

TEST(TsCheck, DigitsAndCharacterCount)
{
    // Only ASCII digits are kept: the Arabic-Indic seven at the end is dropped, although Unicode
    // classes it as a digit.
    EXPECT_EQ(OnlyNumber(str("12-34 5a6/٧")), str("123456"));
    EXPECT_EQ(OnlyNumber(QString()), QString());
    EXPECT_EQ(CharCount(str("a@b@c"), QLatin1Char('@')), 2);
    // An accented letter counts as one character, not as its two UTF-8 bytes.
    EXPECT_EQ(CharCount(str("árvíz"), QChar(u'í')), 1);
    EXPECT_EQ(CharCount(QString(), QLatin1Char('x')), 0);
}
