/*
 * Builds two streets, an application living on the first and a property row on the second, plus an
 * application whose street number matches no street, and then runs Schema::update. Afterwards it
 * reads the three street values back unchanged and tries statements that would break a reference,
 * from the street's side and from the application's side. Those must fail with
 * DbError::ForeignKey, while emptying the street must succeed, shown by a code of 0.
 */
#include "tests/database/SchemaStepsTestSupport.h"
#include "tests/support/TestText.h"

#include <QSqlError>
#include <QSqlQuery>

// A database with a housing grant application on a street, taken through the step that gives the
// application's streets their references: the rows stay as they were, and from then on a street an
// application names is neither deleted nor re-keyed.
class PalyazatUtcaUpgrade : public StepUpgradeDbTest {
protected:
    PalyazatUtcaUpgrade()
        : StepUpgradeDbTest("grants", "palyazat_utca")
    {
    }
};

TEST_P(PalyazatUtcaUpgrade, ApplicationStreetsKeepTheirRowsAndGetTheirReferences)
{
    const int jelleg = one(str("SELECT KozJellegID FROM CimKozterJellege WHERE Megnevezes = 'utca'")).toInt();
    const int telepules = beszur(str("INSERT INTO CimTelepules (TelepulesNev, IrSzam) VALUES ('Falu', '1234')"),
                                 "TelepulesID", "CimTelepules");
    // Two streets keep the two references apart: utcak[0] is named only by LakUtcaID and utcak[1]
    // only by the property row's UtcaID. With a single street, one reference could hide the lack
    // of the other.
    int utcak[2] = {};
    for (int i = 0; i < 2; ++i)
        utcak[i] = beszur(str("INSERT INTO CimUtca (KozteruletNev, JellegID, UtcaNev) VALUES (?, ?, ?)"), "UtcaID",
                          "CimUtca", {str("Fő %1").arg(i), jelleg, str("Fő %1 utca").arg(i)});
    const int ugyfel = beszur(str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Kiss Anna')"), "UgyfelID", "SzeUgyfel");
    const int palyazat = beszur(str("INSERT INTO EllPalyazatok (UgyfelID, Datum, ElbiralasModja, LakUtcaID) "
                                    "VALUES (?, ?, 'F', ?)"),
                                "ID", "EllPalyazatok",
                                {ugyfel, d().dateTimeToSql(QDateTime(QDate(2025, 3, 1), QTime(0, 0))), utcak[0]});
    runTestSql(conn, str("INSERT INTO EllPalyazatVagyonNyilMegjelolesek (NEV) VALUES ('Lakás')"));
    // MIN(ID) without GROUP BY yields exactly one row, so this inserts one property row whose
    // label key need not be known here.
    runTestSql(conn,
               str("INSERT INTO EllPalyazatVagyonNyil (FKID, ForgErtek, TelepulesID, UtcaID, MegjelolesID) "
                   "SELECT ?, ?, ?, ?, MIN(ID) FROM EllPalyazatVagyonNyilMegjelolesek"),
               {palyazat, d().currencyToSql(Currency::fromInt(500000)), telepules, utcak[1]});
    // An application an earlier merge left on a deleted street does not stop the update.
    const int arva = beszur(str("INSERT INTO EllPalyazatok (UgyfelID, Datum, ElbiralasModja, LakUtcaID) "
                                "VALUES (?, ?, 'F', 888888)"),
                            "ID", "EllPalyazatok",
                            {ugyfel, d().dateTimeToSql(QDateTime(QDate(2024, 3, 1), QTime(0, 0)))});

    QString error;
    // Stops the test on failure, because the checks below mean nothing without the references the
    // step adds.
    ASSERT_TRUE(Schema::update(conn, &error)) << error.toStdString();
    // The unmatched value must come through as it was, neither emptied nor pointed at another
    // street.
    EXPECT_EQ(one(str("SELECT LakUtcaID FROM EllPalyazatok WHERE ID = ?"), {arva}).toInt(), 888888);
    EXPECT_EQ(one(str("SELECT LakUtcaID FROM EllPalyazatok WHERE ID = ?"), {palyazat}).toInt(), utcak[0]);
    EXPECT_EQ(one(str("SELECT UtcaID FROM EllPalyazatVagyonNyil WHERE FKID = ?"), {palyazat}).toInt(), utcak[1]);
    // The first pass tests the home street's reference, the second the property row's. The delete
    // and the re-key are tried separately because a reference can have a different rule for each;
    // here both must be refused rather than cascade.
    for (int utca : utcak) {
        EXPECT_EQ(code(str("DELETE FROM CimUtca WHERE UtcaID = ?"), {utca}), DbError::ForeignKey) << utca;
        EXPECT_EQ(code(str("UPDATE CimUtca SET UtcaID = 999999 WHERE UtcaID = ?"), {utca}), DbError::ForeignKey)
            << utca;
    }
    // Now the naming side: 999999 is no street's key, so from here on an existing row can't be
    // moved to a missing street, though the older 888888 was let stay.
    EXPECT_EQ(code(str("UPDATE EllPalyazatok SET LakUtcaID = 999999 WHERE ID = ?"), {palyazat}), DbError::ForeignKey);
    EXPECT_EQ(code(str("UPDATE EllPalyazatVagyonNyil SET UtcaID = 999999 WHERE FKID = ?"), {palyazat}),
              DbError::ForeignKey);
    // An application without a street stays possible.
    EXPECT_EQ(code(str("UPDATE EllPalyazatok SET LakUtcaID = NULL WHERE ID = ?"), {palyazat}), 0);
}

KALVORA_DB_TEST_SUITE(PalyazatUtcaUpgrade);
