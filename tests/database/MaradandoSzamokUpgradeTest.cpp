#include "tests/database/SchemaStepsTestSupport.h"
#include "tests/support/TestText.h"

// A database of the registry as it was before numbers were frozen, taken through the step that
// freezes them: its books keep the place number they printed (their rank in the year, a gap of
// a deleted book closed as it was), the year's book counter moves past them, every case counts
// its sub-numbers on from its highest document, and links naming a case that is gone are
// emptied while those naming a live case stay.
class MaradandoSzamokUpgrade : public StepUpgradeDbTest {
protected:
    MaradandoSzamokUpgrade()
        : StepUpgradeDbTest("registry", "maradando_szamok")
    {
    }
    qint64 konyv(const char *nev, int ev)
    {
        return beszur(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID, IKGyujtoFelsoHatar) VALUES (?, ?, ?, 9)"),
                      "IktatoKonyvID", "IktIktatoKonyv", {str(nev), ev, szerv});
    }
    qint64 ugy(qint64 konyvID, int ev, int gyujto)
    {
        return beszur(str("INSERT INTO IktFoszam (IFEv, IFFoGyujto, IFIktatoKonyvID, IFSzervEgysegID, IFTargy) "
                          "VALUES (?, ?, ?, ?, 'Ügy')"),
                      "IktFoszamID", "IktFoszam", {ev, gyujto, konyvID, szerv});
    }
    qint64 szerv = 0;
};

TEST_P(MaradandoSzamokUpgrade, BooksKeepTheirRankCasesTheirHighestAndLinksOnlyToLiveCases)
{
    szerv = beszur(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"), "SzervID", "IktSzervEgyseg");
    runTestSql(conn, str("INSERT INTO IktIratkezelesTipus (Azonosito, Megnevezes, Iktatoszammaszk) "
                         "VALUES ('A', 'Alap', '<Foszam>-<alszam>/<ev>')"));
    runTestSql(conn, str("INSERT INTO IktEvek (IKtEv, Alszamkezdosorszama, Irattaritetelszammaszk, Erkeztetoszammaszk, "
                         "Erkeztetosorszammaszk, Erkkonyvazmaszk, Iratkezeles, Iktatoszammaszk, KimenoIratAzonmaszk) "
                         "VALUES (2026, 1, 'i', 'e', 'es', 'ek', (SELECT MIN(ID) FROM IktIratkezelesTipus), "
                         "'<iktatokonyvsorszam>/<Foszam>-<alszam>/<ev>', 'k')"));
    const qint64 a = konyv("A", 2026);
    const qint64 torolt = konyv("Törölt", 2026);
    const qint64 c = konyv("C", 2026);
    const qint64 tavalyi = konyv("Tavalyi", 2025);
    runTestSql(conn, str("DELETE FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {torolt});
    const qint64 gyujto = ugy(c, 2026, 1);
    const qint64 masik = ugy(a, 2026, 1);
    const qint64 irany = beszur(str("INSERT INTO IratIranya (Megnevezes) VALUES ('Irány')"), "ID", "IratIranya");
    const qint64 elintIdo = beszur(str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama) VALUES ('30 nap', 30)"),
                                   "ID", "IktElintezesiIdo");
    for (int n : {1, 2, 5})
        runTestSql(conn, str("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo) "
                             "VALUES (?, ?, ?, 'Irat', ?, ?)"),
                   {100 + n, gyujto, n, irany, elintIdo});
    // A successor deleted long ago, and a live predecessor.
    runTestSql(conn, str("UPDATE IktFoszam SET IFUtoirat = '9/2027.', IFUtoiratID = 99999, IFEloirat = '1/2026.', "
                         "IFEloiratID = ? WHERE IktFoszamID = ?"),
               {masik, gyujto});

    QString error;
    ASSERT_TRUE(Schema::update(conn, &error)) << error.toStdString();
    // Book C was the year's second book when its number was printed, and stays so.
    EXPECT_EQ(one(str("SELECT IKTiktatoszam_osszerak(105)")).toString(), str("2/1-5/2026"));
    EXPECT_EQ(one(str("SELECT IKSorszam FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {a}).toInt(), 1);
    EXPECT_EQ(one(str("SELECT IKSorszam FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {c}).toInt(), 2);
    EXPECT_EQ(one(str("SELECT IKSorszam FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {tavalyi}).toInt(), 1);
    EXPECT_EQ(one(str("SELECT Iktatokonyvsorszam FROM IktEvek WHERE IKtEv = 2026")).toInt(), 3);
    // A new book of the year takes the next place; the year without a record goes on from its books.
    EXPECT_EQ(one(str("SELECT IKSorszam FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {konyv("D", 2026)}).toInt(), 3);
    EXPECT_EQ(one(str("SELECT IKSorszam FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {konyv("E", 2025)}).toInt(), 2);

    EXPECT_EQ(one(str("SELECT UtolsoAlszam FROM IktFoszamAlszam WHERE IktFoszamID = ?"), {gyujto}).toInt(), 5);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszamAlszam WHERE IktFoszamID = ?"), {masik}).toInt(), 0);

    EXPECT_TRUE(one(str("SELECT IFUtoiratID FROM IktFoszam WHERE IktFoszamID = ?"), {gyujto}).isNull());
    EXPECT_TRUE(one(str("SELECT IFUtoirat FROM IktFoszam WHERE IktFoszamID = ?"), {gyujto}).isNull());
    EXPECT_EQ(one(str("SELECT IFEloiratID FROM IktFoszam WHERE IktFoszamID = ?"), {gyujto}).toLongLong(), masik);
    EXPECT_EQ(one(str("SELECT IFEloirat FROM IktFoszam WHERE IktFoszamID = ?"), {gyujto}).toString(), str("1/2026."));
}

KALVORA_DB_TEST_SUITE(MaradandoSzamokUpgrade);
