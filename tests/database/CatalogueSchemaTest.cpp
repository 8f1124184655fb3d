/*
 * Builds the full schema on a fresh connection for each test and checks the benefit catalogue
 * through plain SQL. Expected successes go through runTestSql, while statements that may be
 * refused go through tryExec, which hands back the outcome. Results are read one value at a time
 * over the same connection, which SetUp must open and update before any query runs.
 */
#include "database/Schema.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestText.h"

#include <QSqlError>
#include <QSqlQuery>

// The benefit catalogue's tables on both engines: the kinds' full name kept by the database,
// the seeded kinds and the keys that keep rows single.
class CatalogueSchema : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before db is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        QString error;
        ASSERT_TRUE(db->open(QStringLiteral("catalogue"), &error)) << error.toStdString();
        conn = QSqlDatabase::database(QStringLiteral("catalogue"), false);
        ASSERT_TRUE(Schema::update(conn, &error)) << error.toStdString();
    }
    void TearDown() override
    {
        // Qt connections should have no handles left when they are closed down, so this copy is
        // dropped before the base class tears down.
        conn = QSqlDatabase();
        DbTest::TearDown();
    }

    // Returns the first column of the first row. No row gives an invalid QVariant, which toInt()
    // turns into 0 and isNull() reports as null.
    QVariant one(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q = runTestSql(conn, sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }
    // Binds by position and reports a refusal as false, so a test can expect it.
    bool tryExec(const QString &sql, const QVariantList &binds)
    {
        QSqlQuery q(conn);
        q.prepare(sql);
        for (const QVariant &v : binds)
            q.addBindValue(v);
        return q.exec();
    }
    QString fullName(int id)
    {
        return one(str("SELECT EllFormaTeljesNev FROM EllForma WHERE EllFormaID = ?"), {id}).toString();
    }

    QSqlDatabase conn;
};

TEST_P(CatalogueSchema, SeedsTheFixedKindsWithTheirFullNames)
{
    const int ids[] = {4001, 4002, 5001, 5002, 5013, 5037, 2103, 2201, 2102, 2116, 2221,
                       2222, 2223, 2209, 1201, 1101, 5009, 2104, 5030, 5033, 5035, 5036};
    // A count of exactly 1 catches a missing kind as well as one seeded twice.
    for (int id : ids)
        EXPECT_EQ(one(str("SELECT COUNT(*) FROM EllForma WHERE EllFormaID = ?"), {id}).toInt(), 1) << id;
    EXPECT_EQ(fullName(5001), str("Települési lakásfenntartási (lakhatási) támogatás / Természetben"));
    EXPECT_EQ(fullName(5002), str("Települési lakásfenntartási (lakhatási) támogatás / Pénzben"));
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM KedvOsszeg")).toInt(), 0);
}

TEST_P(CatalogueSchema, KeepsTheFullNameOfAKindWhateverIsWritten)
{
    runTestSql(conn, str("INSERT INTO EllForma (EllForma, Fizetes, ModulID) VALUES ('Saját', 'P', 14)"));
    const int id = one(str("SELECT EllFormaID FROM EllForma WHERE EllForma = 'Saját'")).toInt();
    EXPECT_GT(id, 5037); // the identity continues after the seeded ids
    EXPECT_EQ(fullName(id), str("Saját / Pénzben"));

    struct Case {
        const char *set;
        const char *expected;
    };
    // The updates build on each other: the first leaves 'T', so renaming to 'Másik' still ends in
    // Természetben. A NULL Fizetes drops the suffix and its slash, and a hand-written full name is
    // overwritten.
    const Case cases[] = {
        {"Fizetes = 'T'", "Saját / Természetben"},
        {"EllForma = 'Másik'", "Másik / Természetben"},
        {"Fizetes = NULL", "Másik"},
        {"EllFormaTeljesNev = 'kézzel', Fizetes = 'P'", "Másik / Pénzben"},
        {"Aktiv = 0", "Másik / Pénzben"},
    };
    for (const Case &c : cases) {
        runTestSql(conn, str("UPDATE EllForma SET %1 WHERE EllFormaID = ?").arg(str(c.set)), {id});
        EXPECT_EQ(fullName(id), str(c.expected)) << c.set;
    }
}

TEST_P(CatalogueSchema, SqlTextReadsTheFullNameOfAKind)
{
    EXPECT_EQ(one(str("SELECT GetellTamogatasTeljesneve(5002)")).toString(),
              str("Települési lakásfenntartási (lakhatási) támogatás / Pénzben"));
    EXPECT_EQ(one(str("SELECT GetellTamogatasTeljesneve(EllFormaID) FROM EllForma WHERE EllFormaID = 1101")).toString(),
              fullName(1101));
    EXPECT_TRUE(one(str("SELECT GetellTamogatasTeljesneve(1)")).isNull());
}

TEST_P(CatalogueSchema, RefusesASecondLinkOrAmountRowOfOneKey)
{
    runTestSql(conn,
               str("INSERT INTO AdmUser (FelhNev, Jelszo, TeljesNev, CsoportID, Ervenyesseg) "
                   "VALUES ('teszt', 'x', 'Teszt Elek', 3, '2030-01-01')"));
    const int user = one(str("SELECT UserID FROM AdmUser WHERE FelhNev = 'teszt'")).toInt();
    const QString link = str("INSERT INTO EllFormaUserKapcs (UserID, EllformaID) VALUES (?, ?)");
    EXPECT_TRUE(tryExec(link, {user, 5001}));
    // Only the repeated pair is refused; the same user with kind 5002 passes, so the key covers
    // both columns.
    EXPECT_FALSE(tryExec(link, {user, 5001}));
    EXPECT_TRUE(tryExec(link, {user, 5002}));

    runTestSql(conn, str("INSERT INTO EllSzamolasMod (SzamolasMod) VALUES ('Havi')"));
    runTestSql(conn,
               str("INSERT INTO EllJogcim (Jogcim, EllFormaID, SzamolasModID, Folyositas) "
                   "SELECT 'Alap', 5001, MAX(SzamolasModID), 'R' FROM EllSzamolasMod"));
    const int title = one(str("SELECT JogcimID FROM EllJogcim WHERE Jogcim = 'Alap'")).toInt();
    const QString amount = str(
        "INSERT INTO EllJogcimOsszeg (JogcimID, Kezdete, Osszeg, PenznemID) VALUES (?, ?, ?, 1)");
    EXPECT_TRUE(tryExec(amount, {title, str("2025-01-01 00:00:00"), 1000}));
    // The amount differs but title and start are the same, so it is refused; a start one month
    // later is accepted.
    EXPECT_FALSE(tryExec(amount, {title, str("2025-01-01 00:00:00"), 2000}));
    EXPECT_TRUE(tryExec(amount, {title, str("2025-02-01 00:00:00"), 2000}));
}

KALVORA_DB_TEST_SUITE(CatalogueSchema);
