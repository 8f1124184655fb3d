// The natural-person customers' rules: the tax identifier as stored, its duplicates among the
// active clients with the edited one left out, and a new customer's registry number.

#include "invoicing/model/customers/UgyfelSzamlazoService.h"
#include "tests/support/TestSchemaDb.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

using namespace UgyfelSzamlazoService;

// The result takes three forms: the text to store, a null QVariant for blank input, and no value
// at all when something other than ten characters remains once the blanks are gone, as with 5, 3
// or 11 here.
TEST(UgyfelSzamlazoServiceTest, TheTaxIdentifierIsStoredWithoutBlanksTenCharactersOrNull)
{
    struct Case {
        const char *typed;
        std::optional<QVariant> stored;
    };
    const QVariant null(QMetaType::fromType<QString>());
    const Case cases[] = {
        {"84 1234 5678", QVariant(str("8412345678"))},
        {"8412345678", QVariant(str("8412345678"))},
        {" 8412345678\t", QVariant(str("8412345678"))},
        {"", null},
        {"   ", null},
        {"12345", std::nullopt},
        {"123", std::nullopt},
        {"84123456789", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<QVariant> got = TaroltAdoszam(QString::fromUtf8(c.typed));
        // Both sides must agree on having a value before either optional is dereferenced below.
        // Nullness is compared apart from the text, because a null and an empty string both give
        // an empty toString().
        ASSERT_EQ(got.has_value(), c.stored.has_value());
        if (got) {
            EXPECT_EQ(got->isNull(), c.stored->isNull());
            EXPECT_EQ(got->toString(), c.stored->toString());
        }
    }
}

TEST(UgyfelSzamlazoServiceTest, ANewCustomersRegistryNumberIsOneAndTheTownCodeAtMostSevenCharacters)
{
    // A 1 goes before at most six characters of the town code: 1941505 is cut to 194150 and gives
    // 1194150, while an empty code leaves the 1 alone.
    EXPECT_EQ(UjTorzsszam(str("19415")), str("119415"));
    EXPECT_EQ(UjTorzsszam(str("194150")), str("1194150"));
    EXPECT_EQ(UjTorzsszam(str("1941505")), str("1194150"));
    EXPECT_EQ(UjTorzsszam(QString()), str("1"));
}

class UgyfelSzamlazoDbTest : public SchemaDbTest {
protected:
    UgyfelSzamlazoDbTest()
        : SchemaDbTest(str("ugyfelszamlazo"))
    {
    }
    // Puts the same text into the three name columns and reads the key back as the largest
    // UgyfelID, so it relies on the row just inserted having the highest key.
    int addUgyfel(const QString &nev, const QVariant &adoszam, bool aktiv)
    {
        runTestSql(conn,
                   str("INSERT INTO SzeUgyfel (UgyfelNev, vez_nev, uto_nev, adoszam, aktiv) VALUES (?, ?, ?, ?, ?)"),
                   {nev, nev, nev, adoszam, aktiv ? 1 : 0});
        return one(str("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
    }
};

TEST_P(UgyfelSzamlazoDbTest, ATaxIdentifierIsTakenOnlyByAnotherActiveClient)
{
    const int aktiv = addUgyfel(str("Kiss"), str("8412345678"), true);
    addUgyfel(str("Nagy"), str("7712345678"), false);
    addUgyfel(str("Ures"), QVariant(QMetaType::fromType<QString>()), true);
    // A quote in the value is a value, not SQL.
    addUgyfel(str("Idezet"), str("12345'7890"), true);
    struct Case {
        const char *adoszam;
        QVariant except;
        int count;
    };
    // The first two rows ask for the same identifier: it counts 1 with no exception and 0 once its
    // own holder is the exception. 7712345678 counts 0 because its only holder is inactive.
    const Case cases[] = {
        {"8412345678", QVariant(), 1}, {"8412345678", aktiv, 0},      {"7712345678", QVariant(), 0},
        {"1111111111", QVariant(), 0}, {"12345'7890", QVariant(), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.adoszam);
        EXPECT_EQ(AzonosAdoszamSzama(conn, QString::fromUtf8(c.adoszam), c.except), c.count);
    }
    // The registry number has its column.
    runTestSql(conn, str("UPDATE SzeUgyfel SET torzsszam = ? WHERE UgyfelID = ?"), {UjTorzsszam(str("194150")), aktiv});
    EXPECT_EQ(one(str("SELECT torzsszam FROM SzeUgyfel WHERE UgyfelID = ?"), {aktiv}).toString(), str("1194150"));
}

KALVORA_DB_TEST_SUITE(UgyfelSzamlazoDbTest);
