// The readers of the statutory amounts, each with its own rule, side by side.

#include "welfare/model/catalogue/KedvOsszegService.h"
#include "tests/gyvszoc/CatalogueTestSupport.h"
#include "tests/support/TestText.h"

#include <functional>

// Puts the readers of the statutory amounts side by side on the same rows, because they answer
// differently for the same moment. The first test fills the table and compares them around the
// start of a row, before the first row and across variables. The second leaves the table empty and
// checks which readers fall back, which return nothing and which throw.
class KedvOsszegServiceTest : public CatalogueDbTest { };

TEST_P(KedvOsszegServiceTest, EachReaderTakesItsOwnRow)
{
    addKedvOsszeg(at(2024, 1, 1), 28500, 1);
    addKedvOsszeg(at(2025, 1, 1), 30000, 1);
    addKedvOsszeg(at(2025, 6, 1), 999, 2); // another variable
    const KedvOsszegService s(conn);

    struct Case {
        const char *reader;
        std::optional<Currency> got;
        std::optional<qint64> expected;
    };
    // The calculator counts a row from its first day and reads variable 1 only. The two title
    // readers need a start strictly before the given moment, so at 2025-01-01 00:00 they still
    // give 28500. Before the first row the limits reader gives 28500 and the amount reader
    // nothing.
    const Case cases[] = {
        {"calculator 2024-12-31", s.SzamoloNyugdijminimum(QDate(2024, 12, 31)), 28500},
        {"calculator 2025-01-01", s.SzamoloNyugdijminimum(QDate(2025, 1, 1)), 30000},
        {"calculator 2025-07-01 (variable 1 only)", s.SzamoloNyugdijminimum(QDate(2025, 7, 1)), 30000},
        {"calculator 2023-12-31", s.SzamoloNyugdijminimum(QDate(2023, 12, 31)), std::nullopt},
        {"title limits 2025-01-01 00:00", s.JogcimHatarNyugdijminimum(at(2025, 1, 1)), 28500},
        {"title limits 2025-01-01 00:01", s.JogcimHatarNyugdijminimum(at(2025, 1, 1).addSecs(60)), 30000},
        {"title limits any variable", s.JogcimHatarNyugdijminimum(at(2025, 7, 1)), 999},
        {"title limits before every row", s.JogcimHatarNyugdijminimum(at(2020, 1, 1)), 28500},
        {"amount row starting on a row's start", s.JogcimOsszegNyugdijminimum(at(2025, 1, 1)), 28500},
        {"amount row a day later", s.JogcimOsszegNyugdijminimum(at(2025, 1, 2)), 30000},
        {"amount row before every row", s.JogcimOsszegNyugdijminimum(at(2024, 1, 1)), std::nullopt},
        {"latest of the table", s.LegutolsoKedvOsszeg(), 999},
    };
    for (const Case &c : cases) {
        // Comparing the optional itself, without dereferencing it, turns a missing amount into an
        // ordinary test failure.
        if (c.expected)
            EXPECT_EQ(c.got, Currency::fromInt(*c.expected)) << c.reader;
        else
            EXPECT_FALSE(c.got.has_value()) << c.reader;
    }
    // The latest row starts on 1 June, yet the result is 1 January of that year.
    EXPECT_EQ(s.LegutolsoEvKezdete(), at(2025, 1, 1));
}

TEST_P(KedvOsszegServiceTest, AnEmptyTableStopsTheCalculatorsWithTheRowToFillIn)
{
    const KedvOsszegService s(conn);
    // With no rows at all the limits reader still gives 28500, so this is a built-in fallback and
    // not the oldest row.
    EXPECT_EQ(s.JogcimHatarNyugdijminimum(QDateTime::currentDateTime()), Currency::fromInt(28500));
    EXPECT_FALSE(s.LegutolsoEvKezdete().isValid());
    // Each lambda has its own type, so both are wrapped in std::function to fit in one list.
    for (auto lookup : {std::function<void()>([&] { s.SzamoloNyugdijminimumKell(QDate(2025, 3, 1)); }),
                        std::function<void()>([&] { s.LegutolsoKedvOsszegKell(); })}) {
        try {
            lookup();
            // Reached only if the lookup returns normally. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "no exception";
        } catch (const KedvOsszegHiany &e) {
            EXPECT_TRUE(e.message().contains(str("Öregségi nyugdíjminimum"))) << e.message().toStdString();
        }
    }
}

KALVORA_DB_TEST_SUITE(KedvOsszegServiceTest);
