#include "tests/database/SchemaStepsTestSupport.h"
#include "tests/support/TestText.h"

#include <QSqlError>
#include <QSqlQuery>

// A database with case types in use (by an archive item, a collective and a template) taken
// through the step that lets a case type's branch be empty: the rows and their keys stay, the
// branch may be emptied, and the references into and out of the table still hold.
class UgyTipusUpgrade : public StepUpgradeDbTest {
protected:
    UgyTipusUpgrade()
        : StepUpgradeDbTest("registry", "helyi_irattari_terv")
    {
    }
};

TEST_P(UgyTipusUpgrade, CaseTypesKeepTheirRowsAndReferencesAndMayLoseTheirBranch)
{
    const qint64 szerv = beszur(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"), "SzervID",
                                "IktSzervEgyseg");
    const qint64 konyv = beszur(
        str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID, IKGyujtoFelsoHatar) VALUES ('Könyv', 2026, ?, 300)"),
        "IktatoKonyvID", "IktIktatoKonyv", {szerv});
    const qint64 csoport = beszur(str("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, Ev) VALUES ('A', 'Ált', 2026)"),
                                  "AgazatCsoportID", "IktAgazatCsoport");
    const qint64 agazat = beszur(str("INSERT INTO IktAgazatok (AgazatCsoportID, AGNev, ev) VALUES (?, 'Ág', 2026)"),
                                 "IktAgazatID", "IktAgazatok", {csoport});
    runTestSql(conn, str("INSERT INTO IktUgyTipus (ID, Megnevezes, IktAgazatID) VALUES (7, 'Hetes', ?)"), {agazat});
    runTestSql(conn, str("INSERT INTO IktUgyTipus (ID, Megnevezes, IktAgazatID) VALUES (9, 'Kilences', ?)"), {agazat});
    runTestSql(conn,
               str("INSERT INTO IktIrattariJel (Kod, Megnevezes, ev, ugytipusid) VALUES ('A1', 'Tétel', 2026, 7)"));
    runTestSql(conn,
               str("INSERT INTO IktFoszam (IFEv, IFFoGyujto, IFIktatoKonyvID, IFSzervEgysegID, IFTargy, "
                   "IFUgyTipus) VALUES (2026, 1, ?, ?, 'Gyűjtő', 9)"),
               {konyv, szerv});

    QString error;
    ASSERT_TRUE(Schema::update(conn, &error)) << error.toStdString();
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktUgyTipus WHERE IktAgazatID = ? AND ID IN (7, 9)"), {agazat}).toInt(), 2);
    // The branch may be emptied now.
    EXPECT_EQ(code(str("UPDATE IktUgyTipus SET IktAgazatID = NULL WHERE ID = 7")), 0);
    // A case type still named by an item or a case stays; a missing branch or item is refused.
    EXPECT_EQ(code(str("DELETE FROM IktUgyTipus WHERE ID = 7")), DbError::ForeignKey);
    EXPECT_EQ(code(str("DELETE FROM IktUgyTipus WHERE ID = 9")), DbError::ForeignKey);
    EXPECT_EQ(code(str("INSERT INTO IktUgyTipus (Megnevezes, IktIratariID) VALUES ('Rossz', 99999)")),
              DbError::ForeignKey);
    EXPECT_EQ(code(str("INSERT INTO IktUgyTipus (Megnevezes, IktAgazatID) VALUES ('Rossz', 99999)")),
              DbError::ForeignKey);
}

KALVORA_DB_TEST_SUITE(UgyTipusUpgrade);
