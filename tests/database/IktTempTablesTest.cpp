/*
 * Drives six create functions from one table of cases on the test connection. For each case it
 * makes the table for id 7, checks the returned name, inserts a sparse row and reads the filled-in
 * columns back as integers. It then drops the table, checks that the catalog lists no columns for
 * it, and makes and drops it once more under the same name. After the loop, dropTempTable gets two
 * names that are not work tables, and a query on IktFoszam shows that this table survived.
 */
#include "registry/model/numbering/IktTempTables.h"
#include "platform/data/Dialect.h"
#include "tests/support/TestSchemaDb.h"
#include "tests/support/TestText.h"

#include <QSqlQuery>

// The registry's work tables on both engines: each is made with its columns and defaults, is the
// connection's own and goes when dropped.
class IktTempTablesDb : public SchemaDbTest {
protected:
    IktTempTablesDb()
        : SchemaDbTest(QStringLiteral("ikttemp"))
    {
    }
};

TEST_P(IktTempTablesDb, MakesEachWorkTableWithItsDefaults)
{
    struct Case {
        QString (*create)(const QSqlDatabase &, qint64);
        const char *name;
        const char *insert; // a row giving only what a window gives first
        const char *defaults; // read back: the columns the table fills itself
        // Its length decides how many columns are read back, so it must follow the column list in
        // defaults in number and order.
        QVariantList expected;
    };
    // An ID expected as 1 is the key the table gives its first row, so these cases rely on a newly
    // made table. The other values are either defaults or ones the insert gave, such as the -5
    // that must come back with its sign.
    const Case cases[] = {
        {IktTempTables::createIktkapjaktmp,
         "temp_iktkapjaktmp_7",
         "INSERT INTO %1 (IktKapjaID) VALUES (1)",
         "SELECT IKPFeladva, IKPFeladoKonyvbe, IKPAtveve, IKPkijelol, IKPAllapotID, Muvelet FROM %1",
         {0, 0, 0, 0, 1, 0}},
        {IktTempTables::createIktcsopalszam,
         "temp_iktcsopalszam_7",
         "INSERT INTO %1 (KozosID) VALUES (-5)",
         "SELECT KozosID, sorszam, kijelol FROM %1",
         {-5, 0, 0}},
        {IktTempTables::createIktcsopfoszam,
         "temp_iktcsopfoszam_7",
         "INSERT INTO %1 (IktFoszamID) VALUES (9)",
         "SELECT IktFoszamID, sorszam, kijelol FROM %1",
         {9, 0, 0}},
        {IktTempTables::createIrImportUgyfelek,
         "temp_irimportugyfelek_7",
         "INSERT INTO %1 (Adozoazon, Nev) VALUES ('000123', 'Kiss Anna')",
         "SELECT ID, sorszam, KozosID, kijelol FROM %1",
         {1, 0, 0, 0}},
        {IktTempTables::createSelejttagoktmp,
         "temp_iktselejttagoktmp_7",
         "INSERT INTO %1 (IktselejtID, IktTagID, MunkakorID) VALUES (3, 4, 5)",
         "SELECT ID, IktselejtID, IktTagID, MunkakorID FROM %1",
         {1, 3, 4, 5}},
        {IktTempTables::createLeveltarozotagoktmp,
         "temp_iktleveltarozotagoktmp_7",
         "INSERT INTO %1 (IktLeveltarID, IktTagID) VALUES (3, 4)",
         "SELECT ID, IktLeveltarID, IktTagID FROM %1",
         {1, 3, 4}},
    };
    for (const Case &c : cases) {
        const QString name = c.create(conn, 7);
        EXPECT_EQ(name, str(c.name));
        runTestSql(conn, str(c.insert).arg(name));
        QSqlQuery q = runTestSql(conn, str(c.defaults).arg(name));
        ASSERT_TRUE(q.next()) << c.name;
        QVariantList got;
        for (int i = 0; i < c.expected.size(); ++i)
            got << q.value(i).toInt();
        EXPECT_EQ(got, c.expected) << c.name;
        // Ends the SELECT before the drop, since an open read can keep a table in use and make
        // DROP TABLE fail.
        q.finish();
        IktTempTables::dropTempTable(conn, name);
        QList<CatalogColumn> columns;
        Dialect::of(conn).tableColumns(conn, name, &columns);
        EXPECT_TRUE(columns.isEmpty()) << c.name;
        // made again after the drop: a window opened again
        EXPECT_EQ(c.create(conn, 7), name);
        IktTempTables::dropTempTable(conn, name);
    }
    // names that are no work tables are left alone
    IktTempTables::dropTempTable(conn, str("IktFoszam; DROP TABLE IktAlszam"));
    // This names a real table with no odd characters, so the refusal can't rest on the semicolon
    // and spaces of the name before.
    IktTempTables::dropTempTable(conn, str("IktFoszam"));
    // The query succeeds only if the table still exists; the count is 0 because this test puts no
    // rows in it.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszam")).toInt(), 0);
}

KALVORA_DB_TEST_SUITE(IktTempTablesDb);
