// The folded prefix search of the windows: letter case and accents do not matter.

#include "common/model/lib/TextMatch.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

TEST(TextMatchTest, BeginsWithFoldsCaseAndAccents)
{
    struct Eset {
        const char *text, *prefix;
        bool begins;
    };
    // Both sides are folded: "ors" finds "Őrség" and "ÉPÍT" finds "építésügy". An empty prefix
    // matches, while one longer than the text, "adóügy" against "Adó", does not.
    for (const Eset &e : {Eset{"Építés", "é", true}, Eset{"Építés", "E", true}, Eset{"építésügy", "ÉPÍT", true},
                          Eset{"Pénzügy", "pé", true}, Eset{"Pénzügy", "pe", true}, Eset{"Őrség", "ors", true},
                          Eset{"Űrlap", "ür", true}, Eset{"Adó", "", true}, Eset{"Adó", "adóügy", false},
                          Eset{"Hivatal", "é", false}}) {
        // The rows share one assertion, so the trace tells which pair failed.
        SCOPED_TRACE(std::string(e.text) + " / " + e.prefix);
        EXPECT_EQ(BeginsWithFolded(str(e.text), str(e.prefix)), e.begins);
    }
}
