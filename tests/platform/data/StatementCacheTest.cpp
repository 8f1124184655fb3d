// Statements runRows and runScalar keep prepared per connection: reused with new values,
// bounded, forgotten on schema changes and reopening, and prepared again when the columns
// under them changed; failed transactions and savepoints behave as with a fresh statement.

#include "platform/data/Dataset.h"
#include "platform/data/Savepoint.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "platform/data/StatementCache.h"
#include "tests/support/TestDb.h"

#include <QSqlError>
#include <QSqlQuery>

class StatementCacheDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QString error;
        ASSERT_TRUE(db->open(conn, &error)) << error.toStdString();
        const Dialect &d = dialect();
        runTestSql(qdb(), QStringLiteral("CREATE TABLE Tetel (TetelID %1, Nev %2, Osszeg %3)")
                              .arg(d.columnType(FieldKind::Integer), d.columnType(FieldKind::String, 40),
                                   d.columnType(FieldKind::Integer)));
        for (int i = 1; i <= 3; ++i)
            runTestSql(qdb(), QStringLiteral("INSERT INTO Tetel (TetelID, Nev, Osszeg) VALUES (%1, 'T%1', %2)")
                                  .arg(i)
                                  .arg(i * 10));
    }

    QSqlDatabase qdb() const { return QSqlDatabase::database(conn, false); }
    const Dialect &dialect() const { return Dialect::of(qdb()); }
    // Statements kept: none on an engine that does not keep them.
    int kept() const { return statement_cache::size(qdb()); }
    int keeps(int n) const { return dialect().keepsPreparedStatements() ? n : 0; }
    // The Nev of a row, through a kept statement.
    QString nev(int id) const
    {
        return runScalar(qdb(), QStringLiteral("SELECT Nev FROM Tetel WHERE TetelID = ?"), {id}).toString();
    }

    const QString conn = QStringLiteral("statement_cache_test");
};

TEST_P(StatementCacheDb, KeptStatementRunsAgainWithNewValuesAndEndsEachTime)
{
    const QString sql = QStringLiteral("SELECT TetelID, Nev FROM Tetel WHERE Osszeg >= ? ORDER BY TetelID");
    const int before = kept();
    const struct {
        int from;
        QStringList names;
    } cases[] = {{20, {QStringLiteral("T2"), QStringLiteral("T3")}},
                 {0, {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")}},
                 {99, {}},
                 {30, {QStringLiteral("T3")}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        QStringList names;
        for (const QVariantList &row : runRows(qdb(), sql, {c.from}))
            names << row.at(1).toString();
        EXPECT_EQ(names, c.names);
        // A scalar whose other rows were not read leaves the connection free.
        EXPECT_EQ(runScalar(qdb(), QStringLiteral("SELECT Nev FROM Tetel ORDER BY TetelID")).toString(),
                  QStringLiteral("T1"));
    }
    EXPECT_EQ(kept(), before + keeps(2));
    // Other value types are a statement of their own.
    EXPECT_EQ(runRows(qdb(), sql, {QStringLiteral("25")}).size(), 1);
    EXPECT_EQ(kept(), before + keeps(3));
    // A statement other code holds open is not disturbed.
    QSqlQuery open = runStatement(qdb(), QStringLiteral("SELECT Nev FROM Tetel ORDER BY TetelID"));
    ASSERT_TRUE(open.next());
    EXPECT_EQ(nev(2), QStringLiteral("T2"));
}

TEST_P(StatementCacheDb, KeepsAtMostTheBoundAndTheMostRecentlyUsed)
{
    for (int i = 0; i < statement_cache::kStatementCacheSize + 10; ++i) {
        EXPECT_EQ(runScalar(qdb(), QStringLiteral("SELECT %1 + Osszeg FROM Tetel WHERE TetelID = ?").arg(i), {1})
                      .toInt(),
                  i + 10);
        EXPECT_EQ(nev(1), QStringLiteral("T1")); // used every time: stays
    }
    EXPECT_EQ(kept(), keeps(statement_cache::kStatementCacheSize));
    if (GetParam() == TestDatabase::Engine::PostgreSQL && dialect().keepsPreparedStatements()) {
        // The ones that went were deallocated on the server.
        EXPECT_EQ(runScalar(qdb(), QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements")).toInt(),
                  statement_cache::kStatementCacheSize);
    }
}

TEST_P(StatementCacheDb, SchemaChangesAndReopeningForgetTheKeptStatements)
{
    const QString all = QStringLiteral("SELECT * FROM Tetel WHERE TetelID = ?");
    EXPECT_EQ(runRows(qdb(), all, {1}).value(0).size(), 3);
    EXPECT_EQ(kept(), keeps(1));

    // DDL on this connection.
    runUnprepared(qdb(), QStringLiteral("ALTER TABLE Tetel ADD COLUMN Megj %1")
                             .arg(dialect().columnType(FieldKind::String, 10)));
    EXPECT_EQ(kept(), 0);
    EXPECT_EQ(runRows(qdb(), all, {1}).value(0).size(), 4);

    // The connection opened again.
    QString error;
    ASSERT_TRUE(db->open(conn, &error)) << error.toStdString();
    EXPECT_EQ(kept(), 0);
    EXPECT_EQ(nev(3), QStringLiteral("T3"));
    EXPECT_EQ(kept(), keeps(1));
    EXPECT_EQ(runRows(qdb(), all, {1}).value(0).size(), 4);

    // DDL on another connection: the statement whose columns changed is prepared again.
    // (Qt's SQLite driver cannot take a statement whose columns the engine changed under it.)
    if (GetParam() != TestDatabase::Engine::PostgreSQL)
        return;
    const QString other = QStringLiteral("statement_cache_test_other");
    ASSERT_TRUE(db->open(other, &error)) << error.toStdString();
    runTestSql(QSqlDatabase::database(other, false), QStringLiteral("ALTER TABLE Tetel ADD COLUMN Masik %1")
                                                         .arg(dialect().columnType(FieldKind::Integer)));
    QSqlDatabase::database(other, false).close();
    EXPECT_EQ(runRows(qdb(), all, {1}).value(0).size(), 5);

}

TEST_P(StatementCacheDb, FailedTransactionsAndSavepointsBehaveAsWithAFreshStatement)
{
    EXPECT_EQ(nev(1), QStringLiteral("T1"));
    QSqlDatabase c = qdb();
    const Dialect &d = dialect();

    // Prepared inside a transaction that is rolled back: still kept and usable.
    ASSERT_TRUE(d.beginTransaction(c, false));
    EXPECT_EQ(runScalar(c, QStringLiteral("SELECT Osszeg FROM Tetel WHERE TetelID = ?"), {2}).toInt(), 20);
    ASSERT_TRUE(c.rollback());
    EXPECT_EQ(runScalar(c, QStringLiteral("SELECT Osszeg FROM Tetel WHERE TetelID = ?"), {3}).toInt(), 30);

    // A savepoint rolled back after a failed statement: the kept ones run on.
    ASSERT_TRUE(d.beginTransaction(c, false));
    RepeatedSavepoint sp(c, QStringLiteral("sor"));
    ASSERT_TRUE(sp.set()) << sp.lastError().toStdString();
    EXPECT_THROW(runRows(c, QStringLiteral("SELECT Nincs FROM Tetel WHERE TetelID = ?"), {1}), DatasetError);
    ASSERT_TRUE(sp.rollback()) << sp.lastError().toStdString();
    EXPECT_EQ(nev(2), QStringLiteral("T2"));
    ASSERT_TRUE(sp.release()) << sp.lastError().toStdString();
    ASSERT_TRUE(c.commit());

    if (GetParam() == TestDatabase::Engine::PostgreSQL) {
        // A failed transaction refuses a kept statement as it refused a fresh one, and
        // leaves it usable after the rollback.
        ASSERT_TRUE(d.beginTransaction(c, false));
        EXPECT_THROW(runScalar(c, QStringLiteral("SELECT 1 / 0 FROM Tetel WHERE TetelID = ?"), {1}), DatasetError);
        EXPECT_THROW(nev(1), DatasetError);
        ASSERT_TRUE(c.rollback());
    }
    EXPECT_EQ(nev(1), QStringLiteral("T1"));
}

TEST_P(StatementCacheDb, AKeptStatementLeavesTheConnectionOutsideATransaction)
{
    QSqlDatabase c = qdb();
    const Dialect &d = dialect();
    const QString osszeg = QStringLiteral("SELECT Osszeg FROM Tetel WHERE TetelID = ?");
    // Each way a kept statement can end: one row of several read, every row read, no row.
    const struct {
        const char *what;
        std::function<void()> read;
    } reads[] = {
        {"scalar of several rows", [&] { EXPECT_EQ(runScalar(c, QStringLiteral("SELECT Nev FROM Tetel ORDER BY TetelID")).toString(), QStringLiteral("T1")); }},
        {"scalar of one row", [&] { EXPECT_EQ(runScalar(c, osszeg, {2}).toInt(), 20); }},
        {"all rows", [&] { EXPECT_EQ(runRows(c, QStringLiteral("SELECT Nev FROM Tetel WHERE TetelID >= ?"), {1}).size(), 3); }},
        {"no row", [&] { EXPECT_TRUE(runRows(c, osszeg, {99}).isEmpty()); }},
    };
    for (const auto &r : reads) {
        SCOPED_TRACE(r.what);
        for (int round = 0; round < 2; ++round) { // prepared, then kept
            r.read();
            // A save that starts now opens its own transaction and finds none open.
            EXPECT_FALSE(d.inTransaction(c));
            try {
                runInTransaction(c, [&] {
                    RepeatedSavepoint sp(c, QStringLiteral("sor"));
                    EXPECT_TRUE(sp.set()) << sp.lastError().toStdString();
                    runStatement(c, QStringLiteral("UPDATE Tetel SET Osszeg = Osszeg + 1 WHERE TetelID = ?"), {1});
                    EXPECT_EQ(runScalar(c, osszeg, {1}).toInt(), 11);
                    EXPECT_TRUE(sp.release()) << sp.lastError().toStdString();
                    throw DatasetError(QStringLiteral("stop"));
                });
                ADD_FAILURE() << "the save did not raise";
            } catch (const DatasetError &e) {
                EXPECT_EQ(e.message(), QStringLiteral("stop"));
            }
            // The failed save left nothing behind.
            EXPECT_FALSE(d.inTransaction(c));
            EXPECT_EQ(runScalar(c, osszeg, {1}).toInt(), 10);
        }
    }
}

KALVORA_DB_TEST_SUITE(StatementCacheDb);
