// Splitting a batch into statements, and running them on both engines.

#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"
#include "platform/data/SqlSplit.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestText.h"

#include <QSqlQuery>

// Statements come back trimmed and without their semicolon, and pieces made only of blanks or
// comments are dropped. A comment inside a statement leaves one blank, hence the three between
// DELETE and FROM. In the last case a line break ends each exec without a semicolon, but the break
// inside the quoted text does not.
TEST(SqlSplit, StatementsEndAtSemicolonsOutsideQuotesAndComments)
{
    struct Case {
        const char *batch;
        QStringList statements;
    };
    const Case cases[] = {
        {"INSERT INTO t VALUES (1);\r\nINSERT INTO t VALUES (2)\r\n",
         {str("INSERT INTO t VALUES (1)"), str("INSERT INTO t VALUES (2)")}},
        {"INSERT INTO t (s) VALUES ('a;b');", {str("INSERT INTO t (s) VALUES ('a;b')")}},
        {"INSERT INTO t (s) VALUES ('it''s; so')", {str("INSERT INTO t (s) VALUES ('it''s; so')")}},
        {"UPDATE \"t;x\" SET a = 1", {str("UPDATE \"t;x\" SET a = 1")}},
        {"-- one; two\nDELETE FROM t", {str("DELETE FROM t")}},
        {"DELETE /* a; b */ FROM t; ;  ; -- end;", {str("DELETE   FROM t")}},
        {"  \r\n-- only a comment\r\n", {}},
        {"exec P 1, 'a;\nb'\nexec Q NULL\nSELECT 1; SELECT 2",
         {str("exec P 1, 'a;\nb'"), str("exec Q NULL"), str("SELECT 1"), str("SELECT 2")}},
    };
    for (const Dialect *d : {&Dialect::sqlite(), &Dialect::postgres()})
        for (const Case &c : cases)
            EXPECT_EQ(splitStatements(str(c.batch), *d), c.statements) << c.batch;
}

TEST(SqlSplit, EngineBodiesStayWhole)
{
    // The END that closes the CASE must not pass for the end of the body, or the trigger would be
    // cut after its UPDATE.
    const QString trigger = str("CREATE TRIGGER tr AFTER INSERT ON t BEGIN\n"
                                "  UPDATE t SET a = CASE WHEN a > 1 THEN 1 ELSE 0 END;\n"
                                "  DELETE FROM u;\nEND;\nSELECT 1");
    EXPECT_EQ(splitStatements(trigger, Dialect::sqlite()).size(), 2);
    EXPECT_TRUE(splitStatements(trigger, Dialect::sqlite()).first().endsWith(str("END")));
    // Here BEGIN opens a transaction and not a body, so each semicolon splits.
    EXPECT_EQ(splitStatements(str("BEGIN; SELECT 1; END"), Dialect::sqlite()).size(), 3);

    // The three semicolons between the two $body$ tags belong to the function, and an empty tag,
    // $$, protects its text the same way.
    const QString function = str("CREATE FUNCTION f() RETURNS integer AS $body$\n"
                                 "BEGIN UPDATE t SET a = 1; RETURN 1; END; $body$ LANGUAGE plpgsql;\n"
                                 "SELECT $$a;b$$; SELECT 1");
    const QStringList pg = splitStatements(function, Dialect::postgres());
    // An assertion, because at(1) below needs the second element to exist.
    ASSERT_EQ(pg.size(), 3);
    EXPECT_TRUE(pg.first().endsWith(str("LANGUAGE plpgsql")));
    EXPECT_EQ(pg.at(1), str("SELECT $$a;b$$"));
}

class SqlSplitDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the setup would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        QString error;
        ASSERT_TRUE(db->open(conn, &error)) << error.toStdString();
        runTestSql(qdb(), str("CREATE TABLE SplitProba (ID INTEGER PRIMARY KEY, Nev VARCHAR(40))"));
    }
    // With false, Qt hands back the connection as it is and does not try to open a closed one.
    QSqlDatabase qdb() const { return QSqlDatabase::database(conn, false); }

    // Runs every statement of batch; the summed changed rows, -1 when none reported a count.
    int runBatch(const QString &batch)
    {
        int total = -1;
        for (const QString &statement : splitStatements(batch, Dialect::of(qdb()))) {
            const int rows = changedRows(runScriptStatement(qdb(), statement), statement);
            // The first count has to replace the -1 and not be added to it: counts of 1, 1 and 2
            // give 4, and a lone 0 gives 0.
            if (rows >= 0)
                total = std::max(total, 0) + rows;
        }
        return total;
    }

    const QString conn = str("sql_split_test");
};

TEST_P(SqlSplitDb, EveryStatementOfABatchRunsAndItsRowsAreSummed)
{
    // Two inserts of one row and an update of two make 4. The insert in the comment must not run,
    // which the count of 2 rows below confirms.
    EXPECT_EQ(runBatch(str("INSERT INTO SplitProba VALUES (1, 'a;b');\r\n"
                           "-- INSERT INTO SplitProba VALUES (9, 'comment');\r\n"
                           "INSERT INTO SplitProba VALUES (2, 'c');\r\n"
                           "UPDATE SplitProba SET Nev = 'x' WHERE ID >= 1\r\n")),
              4);
    EXPECT_EQ(runTestSql(qdb(), str("SELECT COUNT(*) FROM SplitProba WHERE Nev = 'x'")).next(), true);
    QSqlQuery q = runTestSql(qdb(), str("SELECT COUNT(*) FROM SplitProba"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    // Statements that change no rows report no count, not the previous statement's.
    EXPECT_EQ(runBatch(str("CREATE TABLE SplitMasik (ID INTEGER); SELECT * FROM SplitProba")), -1);
    // A DELETE that finds nothing still reports a count, so the result is 0 and not -1.
    EXPECT_EQ(runBatch(str("DELETE FROM SplitProba WHERE ID = 99")), 0);
}

KALVORA_DB_TEST_SUITE(SqlSplitDb);
