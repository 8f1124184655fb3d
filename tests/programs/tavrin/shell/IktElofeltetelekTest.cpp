// The checks of the registry's work entries on both engines: each failure in order with its
// message, the year it names and the set-up entry to open; the warnings; the institutional mode;
// the year bound into every check.

#include "registry/model/shell/IktElofeltetelek.h"
#include "tests/iktato/IktatoTestDb.h"

#include <functional>

// The registry's database with everything the work entries ask for in 2026 (the postal books'
// tables stand in for the postal subsystem's).
class IktElofeltetelekTest : public IktatoDbTest {
protected:
    // These rows are written before a test opens its own transaction, so they survive the rollback
    // after each case. The registry books, their bands and the units are not inserted here but
    // come from IktatoDbTest, as does szerv.
    void SetUp() override
    {
        IktatoDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Group, sector and case type form a chain: each insert needs the ID returned by the one
        // before it.
        const qint64 csoport = beszur(
            str("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, Ev) VALUES ('A', 'Általános', 2026)"),
            str("AgazatCsoportID"));
        agazat = beszur(str("INSERT INTO IktAgazatok (AgazatCsoportID, AGAgazat, AGNev, ev) VALUES (?, 'A1', "
                            "'Szervezet', 2026)"),
                        str("IktAgazatID"), {csoport});
        runTestSql(conn, str("INSERT INTO IktUgyTipus (Megnevezes, IktAgazatID) VALUES ('Alapítás', ?)"), {agazat});
        runTestSql(conn,
                   str("INSERT INTO IktIrattariJel (Kod, Megnevezes, ev, Aktiv) VALUES ('A1', 'Tétel', 2026, 1)"));
        // A table name cannot be a bound parameter, so it is formatted into the text; one
        // statement serves both tables because they share these columns.
        for (const char *table : {"IktErkeztetokonyvek", "Iktfeladokonyvek"})
            runTestSql(
                conn,
                str("INSERT INTO %1 (Megnevezes, Megnyitasdatuma, FLEv) VALUES ('Könyv', ?, 2026)").arg(str(table)),
                {QDate(2026, 1, 2)});
        // The row carries no year, so it is there for 2025 as well; the failure expected of F in
        // that year is therefore the dispatch book.
        runTestSql(conn,
                   str("INSERT INTO IktIntezmeny (Nev, Iranyitoszam, Helyseg, Utca) "
                       "VALUES ('Polgármesteri Hivatal', '3300', 'Eger', 'Fő utca 1')"));
        // This opening has a time of day, so it goes through the dialect's conversion to get the
        // form the engine in use stores.
        runTestSql(conn,
                   str("INSERT INTO IktKolcsonzesikonyvek (Megnevezes, Megnyitasdatuma, FLEv) VALUES "
                       "('Kölcsönzés', ?, 2026)"),
                   {d().dateTimeToSql(QDateTime(QDate(2026, 1, 2), QTime(8, 0)))});
        runTestSql(conn,
                   str("INSERT INTO IktEvek (IKtEv, Irattaritetelszammaszk, Erkeztetoszammaszk, "
                       "Erkeztetosorszammaszk, Erkkonyvazmaszk, Iratkezeles, Iktatoszammaszk, "
                       "KimenoIratAzonmaszk) VALUES (2026, 'm', 'm', 'm', 'm', 1, 'm', 'm')"));
    }

    // Inside the case's transaction: deletes the units although the books name them (the check
    // stands on its own); the references are not checked before the rollback.
    void egysegekNelkul()
    {
        // Both settings last only until the transaction ends, so the caller must have one open,
        // and they must come before the deletes. SQLite postpones the foreign key checks to the
        // commit, which never comes here; PostgreSQL stops firing the triggers that enforce them.
        runTestSql(conn,
                   d().isSQLite() ? str("PRAGMA defer_foreign_keys = ON")
                                  : str("SET LOCAL session_replication_role = replica"));
        runTestSql(conn, str("DELETE FROM IktSzervDolgozo"));
        runTestSql(conn, str("DELETE FROM IktSzervEgyseg"));
    }

    qint64 agazat = 0;
};

// Each case damages the complete data in one way, runs one check and rolls back, so cases do not
// affect each other and can be added in any order. For example, "A without a case type" empties
// IktUgyTipus and expects M3 with actUgytipus, while the same change in institutional mode expects
// success.
TEST_P(IktElofeltetelekTest, EachCheckStopsAtItsFirstFailureWithTheMessageAndTheSetUpEntry)
{
    // M1 to M4 are taken from the class itself, so these cases prove which message is chosen, not
    // its wording; the other messages are spelled out in full.
    const QString M1 = IktElofeltetelek::M1(2026);
    const QString M2 = IktElofeltetelek::M2();
    const QString M3 = IktElofeltetelek::M3();
    const QString M4 = IktElofeltetelek::M4();
    // A and D warn about the same lack with different texts, so the two must not be merged.
    const QString tervHiany = str("A 2026. évre nincs még beállítva irattári terv! Kérem lépjen be a "
                                  "Törzsadatok/Irattári tételek/Irattári terv készítése menüpontba !");
    const QString tetelHiany = str("A 2026 évre nincs még beállítva irattári tétel !");
    // Builds a change from one SQL statement. The inner lambda keeps only the pointer, so pass
    // string literals, which outlive the table of cases.
    const auto sql = [this](const char *text) { return [this, text] { runTestSql(conn, str(text)); }; };
    const auto nincsSav = sql("DELETE FROM IktSavok");
    // The 2025 book is added after the update, so it is not deactivated with the others and keeps
    // the column's default. It makes the check tell books apart by year and not just by whether
    // one exists.
    const auto nincsKonyv = [this] {
        runTestSql(conn, str("UPDATE IktIktatoKonyv SET Aktiv = 0"));
        runTestSql(conn, str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Tavalyi', 2025, ?)"), {szerv});
    };
    const auto nincsTipus = sql("DELETE FROM IktUgyTipus");
    // The item is deactivated, not deleted, so the check has to look at Aktiv and not merely count
    // rows.
    const auto nincsTetel = sql("UPDATE IktIrattariJel SET Aktiv = 0");
    const auto nincsEgyseg = [this] { egysegekNelkul(); };
    const auto semmi = [] {};

    // rendben and uzenet are independent: true with a text is a warning that lets the user go on,
    // false with a text is a refusal. ablak is empty where no set-up entry is expected.
    struct Case {
        const char *name;
        IktElofeltetel kind;
        bool intezmenyi;
        std::function<void()> change;
        bool rendben;
        QString uzenet;
        const char *ablak;
    };
    // The same change is repeated across kinds to pin down what each one skips. A missing band
    // stops A and IrattariJel but not B, and institutional mode silences the archive item warning
    // for A but not for D.
    const Case cases[] = {
        {"A with everything", IktElofeltetel::A, false, semmi, true, QString(), ""},
        {"A without an active book of the year", IktElofeltetel::A, false, nincsKonyv, false, M1, "actIktatokonyv"},
        {"A with a book without a band", IktElofeltetel::A, false, nincsSav, false, M2, "actIktatokonyv"},
        {"A without a case type", IktElofeltetel::A, false, nincsTipus, false, M3, "actUgytipus"},
        {"A without a case type, institutional", IktElofeltetel::A, true, nincsTipus, true, QString(), ""},
        {"A without a unit", IktElofeltetel::A, false, nincsEgyseg, false, M4, "actSzervEgyseg"},
        {"A without an archive item warns", IktElofeltetel::A, false, nincsTetel, true, tervHiany, ""},
        {"A without an archive item, institutional", IktElofeltetel::A, true, nincsTetel, true, QString(), ""},
        {"archive items without a band", IktElofeltetel::IrattariJel, false, nincsSav, false, M2, "actIktatokonyv"},
        {"archive items without a case type", IktElofeltetel::IrattariJel, false, nincsTipus, true, QString(), ""},
        {"archive items without an archive item", IktElofeltetel::IrattariJel, false, nincsTetel, true, QString(), ""},
        {"B without a book", IktElofeltetel::B, false, nincsKonyv, false, M1, "actIktatokonyv"},
        {"B without a band", IktElofeltetel::B, false, nincsSav, true, QString(), ""},
        {"B without a unit", IktElofeltetel::B, false, nincsEgyseg, false, M4, "actSzervEgyseg"},
        {"C with a collective limit", IktElofeltetel::C, false, semmi, true, QString(), ""},
        {"C without a collective limit", IktElofeltetel::C, false,
         sql("UPDATE IktIktatoKonyv SET IKGyujtoFelsoHatar = 0"), false,
         str("Hiba! Nincs iktatókönyv, amibe gyűjtőszámokat lehet rögzíteni!"), ""},
        {"D without a unit", IktElofeltetel::D, false, nincsEgyseg, false, M4, "actSzervEgyseg"},
        {"D without an archive item warns", IktElofeltetel::D, false, nincsTetel, true, tetelHiany, ""},
        {"D institutional without an archive item warns", IktElofeltetel::D, true, nincsTetel, true, tetelHiany, ""},
        {"E with everything", IktElofeltetel::E, false, semmi, true, QString(), ""},
        {"E without an arrival book", IktElofeltetel::E, false, sql("UPDATE IktErkeztetokonyvek SET Aktiv = 0"), false,
         str("Hiba! Nincs Érkeztető könyv felvéve a 2026. évre! Kérem vegyen fel legalább egy Érkezető könyvet a "
             "munka megkezdéséhez!"),
         "Acterkeztetokonyvek"},
        {"E without the year record", IktElofeltetel::E, false, sql("DELETE FROM IktEvek"), false,
         str("Hiba! Nincs az év megnyitva a 2026. évre!"), "Actevkezdes"},
        {"F with everything", IktElofeltetel::F, false, semmi, true, QString(), ""},
        {"F without a dispatch book", IktElofeltetel::F, false, sql("UPDATE Iktfeladokonyvek SET FLEv = 2025"), false,
         str("Hiba! Nincs feladóköny felvéve a 2026. évre! Kérem vegyen fel legalább egy Feladókönyvet a munka "
             "megkezdéséhez!"),
         "ActFeladoKonyv"},
        {"F without the office's postal data", IktElofeltetel::F, false, sql("DELETE FROM IktIntezmeny"), false,
         str("Hiba! Nincs kitöltve az intézmény postával kapcsolatos adatai !"), "aHivatalAdatok"},
        {"G with a lending book", IktElofeltetel::G, false, semmi, true, QString(), ""},
        {"G without a lending book of the year", IktElofeltetel::G, false,
         sql("UPDATE IktKolcsonzesikonyvek SET FLEv = 2025"), false,
         str("Hiba! Nincs kölcsönzési könyv felvéve! Kérem vegyen fel legalább egy kölcsönzési könyvet a 2026 évben."),
         "Actkolcsonzesikonyvek"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Stops the test if no transaction starts, because the change would then be permanent and
        // spoil every later case.
        ASSERT_TRUE(conn.transaction());
        c.change();
        // Runs on the same connection as the change, which is the only one that can see the
        // uncommitted rows.
        const IktElofeltetelEredmeny r = IktElofeltetelek(conn, 2026, c.intezmenyi).Ellenoriz(c.kind);
        // Rolls back before the result is compared; r is a local value and stays usable. A failed
        // rollback ends the test, so no later case runs on damaged data.
        ASSERT_TRUE(conn.rollback());
        EXPECT_EQ(r.Rendben, c.rendben);
        EXPECT_EQ(r.Uzenet, c.uzenet);
        EXPECT_EQ(r.BeallitoAblak, str(c.ablak));
    }
}

// Guards against a query that leaves out the year: such a check would find the 2026 rows and pass
// for 2025.
TEST_P(IktElofeltetelekTest, TheYearIsTheProcessingYearInEveryCheck)
{
    // Everything is there for 2026; 2025 has nothing.
    const QString M1 = IktElofeltetelek::M1(2025);
    // With several things lacking in 2025, each entry names the first failure reported. D gives M1
    // although the year has no archive item either, and E names the arrival book before the
    // unopened year.
    const std::pair<IktElofeltetel, QString> expected[] = {
        {IktElofeltetel::A, M1},
        {IktElofeltetel::IrattariJel, M1},
        {IktElofeltetel::B, M1},
        {IktElofeltetel::C, str("Hiba! Nincs iktatókönyv, amibe gyűjtőszámokat lehet rögzíteni!")},
        {IktElofeltetel::D, M1},
        {IktElofeltetel::E,
         str("Hiba! Nincs Érkeztető könyv felvéve a 2025. évre! Kérem vegyen fel legalább egy "
             "Érkezető könyvet a munka megkezdéséhez!")},
        {IktElofeltetel::F,
         str("Hiba! Nincs feladóköny felvéve a 2025. évre! Kérem vegyen fel legalább egy "
             "Feladókönyvet a munka megkezdéséhez!")},
        {IktElofeltetel::G,
         str("Hiba! Nincs kölcsönzési könyv felvéve! Kérem vegyen fel legalább egy kölcsönzési "
             "könyvet a 2025 évben.")},
    };
    for (const auto &[kind, uzenet] : expected) {
        SCOPED_TRACE(static_cast<int>(kind));
        const IktElofeltetelEredmeny r = IktElofeltetelek(conn, 2025, false).Ellenoriz(kind);
        EXPECT_FALSE(r.Rendben);
        EXPECT_EQ(r.Uzenet, uzenet);
        // The same kind passes for 2026 on unchanged data, so the refusal above can only come from
        // the year.
        EXPECT_TRUE(IktElofeltetelek(conn, 2026, false).Ellenoriz(kind).Rendben);
    }
}

// TEST_P only defines the tests; they run once the suite is instantiated with its parameters.
KALVORA_DB_TEST_SUITE(IktElofeltetelekTest);
