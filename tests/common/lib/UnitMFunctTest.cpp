/*
 * Checks the splitting of a full name into family and given names, the test that decides whether
 * one word counts as a prefix, and two small string helpers. The splitting functions work in
 * place: their first argument goes in as the whole text and comes back as the first part, the
 * second one receives the rest. Each test walks a table of texts through str() and shares no state
 * with the others, so their order does not matter.
 */
#include "common/model/lib/unitMFunct.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

namespace {
} // namespace

TEST(NevBontas, SplitsFamilyAndGivenNames)
{
    // Normally only the first word is family name; a prefix pulls the word after it in as well.
    // "K" is a prefix, so "K Péter Pál" gives "K Péter" and "Pál", while in "Kiss K Pál" the "K"
    // is one of the last two words and the split stays after "Kiss".
    const struct {
        const char *full, *family, *given;
    } cases[] = {
        {"Kiss Péter Pál", "Kiss", "Péter Pál"},
        {"Dr Kiss Péter", "Dr Kiss", "Péter"},
        {"dr. Kiss Péter", "dr. Kiss", "Péter"},
        {"Kovácsné Nagy Éva", "Kovácsné Nagy", "Éva"},
        {"KOVÁCSNÉ Nagy Éva", "KOVÁCSNÉ Nagy", "Éva"},
        {"Kiss", "Kiss", ""},
        {"K Péter Pál", "K Péter", "Pál"},
        // The last two words are never examined.
        {"Péter Dr", "Péter", "Dr"},
        {"Kiss K Pál", "Kiss", "K Pál"},
        // The last prefix found (from the right) decides.
        {"Dr. Kovácsné Nagy Éva", "Dr. Kovácsné Nagy", "Éva"},
        {"özv. Kiss Jánosné Nagy Mária", "özv. Kiss Jánosné Nagy", "Mária"},
        {"ifj Szabó János", "ifj Szabó", "János"},
        {"Prof. Dr. Kiss Péter", "Prof. Dr. Kiss", "Péter"},
        // Blanks around and between words are dropped.
        {"  Kiss   Péter  Pál ", "Kiss", "Péter Pál"},
        {"", "", ""},
        {"   ", "", ""},
        // Names beyond ten words keep every word.
        {"Kiss Aa Bb Cc Dd Ee Ff Gg Hh Ii Kovácsné Nagy Éva", "Kiss Aa Bb Cc Dd Ee Ff Gg Hh Ii Kovácsné Nagy", "Éva"},
        {"Kiss A B C D E F G H I J Pál Péter", "Kiss A B C D E F G H I J Pál", "Péter"},
    };
    for (const auto &c : cases) {
        QString vnev = str(c.full);
        // The output starts as "stale" so that rows without a given name, such as "Kiss", prove
        // that NevBontas empties it.
        QString knev = str("stale");
        NevBontas(vnev, knev);
        EXPECT_EQ(vnev, str(c.family)) << c.full;
        EXPECT_EQ(knev, str(c.given)) << c.full;
    }
}

TEST(NevBontas, PrefixWords)
{
    // The empty word counts as a prefix too. "Kovácsné" passes and "Kovácsne" does not, so the
    // accent matters.
    const struct {
        const char *word;
        bool prefix;
    } cases[] = {
        {"DR", true},
        {"dr", true},
        {"Dr.", true},
        {"id", true},
        {"ID.", true},
        {"Ifj", true},
        {"ifj.", true},
        {"grof", true},
        {"GRRÓF", true},
        {"ÖZV", true},
        {"ÖZV.", true},
        {"Özv", true},
        {"kk", true},
        {"KK.", true},
        {"prof", true},
        {"PROF.", true},
        {"K", true},
        {"", true},
        {"Kovácsné", true},
        {"KOVÁCSNÉ", true},
        // Only ASCII letters are upper-cased: accented forms match only in capitals.
        {"özv", false},
        {"gróf", false},
        {"Kiss", false},
        {"Dra", false},
        {"Péter", false},
        {"Kovácsne", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NevVizsgal1(str(c.word)), c.prefix) << c.word;
}

TEST(NevBontas, FirstWordSplitAndBlankTrim)
{
    // The split falls at the first blank, so a leading blank gives an empty first part. The rest
    // loses its outer blanks but keeps double ones inside.
    const struct {
        const char *text, *first, *rest;
    } cases[] = {
        {"Péter Pál", "Péter", "Pál"},   {"Péter", "Péter", ""}, {"Anna  Mária  Éva ", "Anna", "Mária  Éva"},
        {" Péter Pál", "", "Péter Pál"}, {"", "", ""},
    };
    for (const auto &c : cases) {
        QString nev1 = str(c.text);
        QString nev2;
        UtoNevBontas(nev1, nev2);
        EXPECT_EQ(nev1, str(c.first)) << c.text;
        EXPECT_EQ(nev2, str(c.rest)) << c.text;
    }
    EXPECT_EQ(SpaceTrunc(str("  Kiss Péter  ")), str("Kiss Péter"));
    // Only blanks are trimmed; the tab stays.
    EXPECT_EQ(SpaceTrunc(str("\tKiss ")), str("\tKiss"));
    EXPECT_EQ(SpaceTrunc(str("    ")), QString());
}
