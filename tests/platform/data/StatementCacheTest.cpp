// Statements runRows and runScalar keep prepared per connection: reused with new values,
// bounded, forgotten on schema changes and reopening, and prepared again when the columns
// under them changed; failed transactions and savepoints behave as with a fresh statement.
// The statements datasets read on SQLite are kept as well, for the next reader of the text.

#include "platform/data/Dataset.h"
#include "platform/data/Savepoint.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "platform/data/StatementCache.h"
#include "tests/support/TestDb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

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
    // Other value types are a statement of their own on PostgreSQL, whose statement carries
    // them; SQLite binds any value to the same one.
    EXPECT_EQ(runRows(qdb(), sql, {QStringLiteral("25")}).size(), 1);
    EXPECT_EQ(kept(), before + keeps(GetParam() == TestDatabase::Engine::PostgreSQL ? 3 : 2));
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

// A dataset opened again (a detail for every row of its master) reads through the statement
// the last reader of its text gave back, with its own values and the columns as they are now;
// two open at once read apart; one closed half read hands back a statement that reads again
// from the start.
TEST_P(StatementCacheDb, DatasetsOpenedAgainReadThroughTheStatementGivenBack)
{
    const QString sql = QStringLiteral("SELECT * FROM Tetel WHERE Osszeg >= :Tol ORDER BY TetelID");
    const int keep = GetParam() == TestDatabase::Engine::SQLite ? 1 : 0;
    const auto names = [](Dataset &ds) {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.fieldByName(QStringLiteral("Nev"))->asString();
        return out;
    };
    Dataset a, b;
    for (Dataset *ds : {&a, &b}) {
        ds->setConnectionName(conn);
        ds->setSql(sql);
        ds->setFetchChunk(1);
    }
    const struct {
        int tol;
        QStringList names;
    } cases[] = {{20, {QStringLiteral("T2"), QStringLiteral("T3")}},
                 {99, {}},
                 {0, {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tol);
        a.close();
        a.setParam(QStringLiteral("Tol"), c.tol);
        a.open();
        EXPECT_EQ(names(a), c.names);
        EXPECT_EQ(statement_cache::readersKept(qdb()), keep);
    }

    // Two open at once, the first half read when the second opens and when it closes.
    a.close();
    a.setParam(QStringLiteral("Tol"), 0);
    a.open();
    b.setParam(QStringLiteral("Tol"), 30);
    b.open();
    EXPECT_EQ(a.fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("T1"));
    EXPECT_EQ(names(b), QStringList{QStringLiteral("T3")});
    a.close();
    EXPECT_EQ(statement_cache::readersKept(qdb()), 2 * keep);
    b.close();
    b.setParam(QStringLiteral("Tol"), 10);
    b.open();
    EXPECT_EQ(names(b), (QStringList{QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")}));

    // Another connection adds a column between two openings: the reopened list has it.
    QString error;
    const QString other = QStringLiteral("statement_cache_test_other");
    ASSERT_TRUE(db->open(other, &error)) << error.toStdString();
    runTestSql(QSqlDatabase::database(other, false),
               QStringLiteral("ALTER TABLE Tetel ADD COLUMN Megj %1").arg(dialect().columnType(FieldKind::String, 10)));
    QSqlDatabase::database(other, false).close();
    // This connection reads the changed schema (a statement the driver prepared on the old
    // one would be read with the old number of columns); the statement kept from before the
    // change must not be run again.
    EXPECT_EQ(runScalar(qdb(), QStringLiteral("SELECT COUNT(*) FROM Tetel WHERE Megj IS NULL")).toInt(), 3);
    b.close();
    b.open();
    EXPECT_NE(b.findField(QStringLiteral("Megj")), nullptr);
    EXPECT_EQ(names(b), (QStringList{QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")}));
    b.close();

    // Schema changes on the connection and its reopening forget them.
    runUnprepared(qdb(), QStringLiteral("CREATE TABLE Masik (A %1)").arg(dialect().columnType(FieldKind::Integer)));
    EXPECT_EQ(statement_cache::readersKept(qdb()), 0);
    a.open();
    a.close();
    EXPECT_EQ(statement_cache::readersKept(qdb()), keep);
    ASSERT_TRUE(db->open(conn, &error)) << error.toStdString();
    EXPECT_EQ(statement_cache::readersKept(qdb()), 0);
    a.open();
    EXPECT_EQ(names(a), (QStringList{QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")}));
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

    // DDL on another connection between two runs of a kept statement: the statement whose
    // columns changed is prepared again (by the engine on SQLite, whose kept statements never
    // reach Qt's driver, which would read the old number of columns).
    const QString other = QStringLiteral("statement_cache_test_other");
    ASSERT_TRUE(db->open(other, &error)) << error.toStdString();
    const QSqlDatabase odb = QSqlDatabase::database(other, false);
    runTestSql(odb, QStringLiteral("ALTER TABLE Tetel ADD COLUMN Masik %1").arg(dialect().columnType(FieldKind::Integer)));
    EXPECT_EQ(runRows(qdb(), all, {1}).value(0).size(), 5);
    EXPECT_EQ(kept(), keeps(2));

    // The table made again with fewer columns, and then with more.
    const struct {
        QString ddl;
        QVariantList row;
    } tables[] = {
        {QStringLiteral("CREATE TABLE Tetel (TetelID %1, Nev %2)"), {1, QStringLiteral("Új")}},
        {QStringLiteral("CREATE TABLE Tetel (TetelID %1, Nev %2, A %1, B %1, C %1, D %2)"),
         {1, QStringLiteral("Új"), 7, QVariant(), 9, QStringLiteral("d")}},
    };
    for (const auto &t : tables) {
        SCOPED_TRACE(t.ddl.toStdString());
        runTestSql(odb, QStringLiteral("DROP TABLE Tetel"));
        runTestSql(odb, t.ddl.arg(dialect().columnType(FieldKind::Integer), dialect().columnType(FieldKind::String, 40)));
        QStringList marks;
        for (int i = 0; i < t.row.size(); ++i)
            marks << QStringLiteral("?");
        runStatement(odb, QStringLiteral("INSERT INTO Tetel VALUES (%1)").arg(marks.join(QLatin1Char(','))), t.row);
        const QList<QVariantList> rows = runRows(qdb(), all, {1});
        ASSERT_EQ(rows.size(), 1);
        ASSERT_EQ(rows[0].size(), t.row.size());
        for (int i = 0; i < t.row.size(); ++i) {
            EXPECT_EQ(rows[0][i].isNull(), t.row[i].isNull()) << i;
            if (!t.row[i].isNull()) {
                EXPECT_EQ(rows[0][i].toString(), t.row[i].toString()) << i;
            }
        }
        EXPECT_EQ(nev(1), QStringLiteral("Új"));
    }
    QSqlDatabase::database(other, false).close();
}

// runRows and runScalar hand back what Qt's driver gives for the same statement and values,
// whichever way they run it: the value types bound and the types of the values read.
TEST_P(StatementCacheDb, KeptStatementsBindAndReadAsTheDriver)
{
    QSqlDatabase c = qdb();
    const bool sqlite = GetParam() == TestDatabase::Engine::SQLite;
    // What the driver reads of a statement run afresh.
    const auto driverRows = [&](const QString &sql, const QVariantList &binds) {
        QSqlQuery q(c);
        q.setForwardOnly(true);
        EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (int i = 0; i < binds.size(); ++i)
            q.bindValue(i, binds[i]);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QList<QVariantList> rows;
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i);
            rows << row;
        }
        return rows;
    };
    const auto same = [](const QList<QVariantList> &a, const QList<QVariantList> &b) {
        ASSERT_EQ(a.size(), b.size());
        for (int r = 0; r < a.size(); ++r) {
            ASSERT_EQ(a[r].size(), b[r].size()) << r;
            for (int i = 0; i < a[r].size(); ++i) {
                EXPECT_EQ(a[r][i].metaType().id(), b[r][i].metaType().id()) << r << "/" << i;
                EXPECT_EQ(a[r][i].isNull(), b[r][i].isNull()) << r << "/" << i;
                EXPECT_EQ(a[r][i], b[r][i]) << r << "/" << i << " " << a[r][i].toString().toStdString();
            }
        }
    };
    if (sqlite) {
        // Each value bound: the engine's type of it and the value read back.
        const QVariant values[] = {
            QVariant(),
            QVariant(QMetaType::fromType<int>()),
            QVariant(QString()),
            QVariant(QStringLiteral("")),
            QVariant(QStringLiteral("árvíztűrő tükörfúrógép \u00ff '\"")),
            QVariant(42),
            QVariant(-7u),
            QVariant(qint64(1) << 40),
            QVariant(quint64(5)),
            QVariant(true),
            QVariant(2.5),
            QVariant(QByteArray("\x00\x01" "b", 3)),
            QVariant(QByteArray()),
            QVariant(QDate(2024, 2, 29)),
            QVariant(QDate()),
            QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 7, 120))),
            QVariant(QDateTime()),
            QVariant(QTime(8, 30)),
            QVariant::fromValue(Currency::fromInt(12)),
            QVariant(QChar(u'ő')),
        };
        const QString sql = QStringLiteral("SELECT typeof(?), ?");
        for (const QVariant &v : values) {
            SCOPED_TRACE(v.metaType().name() ? v.metaType().name() : "invalid");
            same(runRows(c, sql, {v, v}), driverRows(sql, {v, v}));
            // The kept statement again, after another value.
            same(runRows(c, sql, {v, v}), driverRows(sql, {v, v}));
            EXPECT_EQ(runScalar(c, sql, {v, v}), driverRows(sql, {v, v}).value(0).value(0));
        }
        // Stored values of every kind, text that is not well-formed UTF-8 among them.
        runTestSql(c, QStringLiteral("CREATE TABLE Vegyes (N, Sorrend INTEGER)"));
        runTestSql(c, QStringLiteral("INSERT INTO Vegyes VALUES (NULL, 1), (3, 2), (1.25, 3), ('szöveg', 4), "
                                     "(x'00ff', 5), (CAST(x'c3' AS TEXT), 6), (CAST(x'efbfbe' AS TEXT), 7), "
                                     "(9223372036854775807, 8)"));
        const QString vegyes = QStringLiteral("SELECT N, Sorrend FROM Vegyes WHERE Sorrend >= ? ORDER BY Sorrend");
        same(runRows(c, vegyes, {1}), driverRows(vegyes, {1}));
        same(runRows(c, vegyes, {1}), driverRows(vegyes, {1}));
    }
    // Tables of both engines, read as the driver reads them.
    const QString sql = QStringLiteral("SELECT TetelID, Nev, Osszeg FROM Tetel WHERE TetelID >= ? ORDER BY TetelID");
    same(runRows(c, sql, {1}), driverRows(sql, {1}));
    same(runRows(c, sql, {2}), driverRows(sql, {2}));
    EXPECT_EQ(runScalar(c, sql, {3}), driverRows(sql, {3}).value(0).value(0));
    EXPECT_FALSE(runScalar(c, sql, {99}).isValid());

    // Errors are the driver's, and the statement is usable again afterwards.
    runTestSql(c, QStringLiteral("CREATE TABLE Egyedi (K %1 PRIMARY KEY)").arg(dialect().columnType(FieldKind::Integer)));
    const QString insert = QStringLiteral("INSERT INTO Egyedi (K) VALUES (?)");
    runRows(c, insert, {1});
    QSqlQuery q(c);
    ASSERT_TRUE(q.prepare(insert));
    q.addBindValue(1);
    ASSERT_FALSE(q.exec());
    try {
        runRows(c, insert, {1});
        ADD_FAILURE() << "no error";
    } catch (const DatasetError &e) {
        EXPECT_EQ(e.code(), DbError::UniqueKey);
        EXPECT_EQ(e.code(), dialect().errorCode(q.lastError()));
        if (sqlite) {
            EXPECT_EQ(e.message(), q.lastError().text());
        }
    }
    runRows(c, insert, {2});
    EXPECT_EQ(runScalar(c, QStringLiteral("SELECT COUNT(*) FROM Egyedi WHERE K <= ?"), {2}).toInt(), 2);
    // A value too few or too many is the driver's error, as before.
    EXPECT_THROW(runRows(c, insert, {}), DatasetError);
    EXPECT_THROW(runRows(c, insert, {3, 4}), DatasetError);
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
