// What the dialects do through the engines' own interfaces: the catalogue and its cache,
// where result columns come from, the identity insert, savepoints and unfinished reads.

#include "platform/data/Dataset.h"
#include "platform/data/DatasetInternal.h"
#include "platform/data/Savepoint.h"
#include "platform/data/SqlCommand.h"
#include "platform/data/SqlRows.h"
#include "platform/data/StatementMark.h"
#include "platform/data/StatementTimeout.h"
#include "tests/support/TestDb.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>

// Gives each test an open connection named conn and two small related tables: Telepules with one
// row (Szeged) and Ugyfel with one row (Kiss) that points to it. Later tests count on this
// content: row totals include Kiss, new Telepules keys start at 2, and the column checks follow
// the order of the CREATE TABLE below.
class DialectEngineDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or a fatal failure in the base's SetUp ends that function only, so it has to be
        // asked about here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        QString error;
        ASSERT_TRUE(db->open(conn, &error)) << error.toStdString();
        const Dialect &d = dialect();
        // Key and column types come from the dialect, so one statement text serves both engines.
        run(QStringLiteral("CREATE TABLE Telepules (TelepulesID %1, Nev %2)")
                .arg(d.autoIncrementKey(), d.columnType(FieldKind::String, 40)));
        run(QStringLiteral("CREATE TABLE Ugyfel (UgyfelID %1, Nev %2 NOT NULL, Osszeg %3, Datum %4, Aktiv %5, "
                           "Megj %6, TelepulesID %7)")
                .arg(d.autoIncrementKey(), d.columnType(FieldKind::String, 50), d.columnType(FieldKind::Currency),
                     d.columnType(FieldKind::Date), d.columnType(FieldKind::Boolean), d.columnType(FieldKind::Memo),
                     d.columnType(FieldKind::Integer)));
        run(QStringLiteral("INSERT INTO Telepules (Nev) VALUES ('Szeged')"));
        // The 1 is the key Szeged got as the first row of a new table; the joins below find Kiss
        // through it.
        run(QStringLiteral("INSERT INTO Ugyfel (Nev, Osszeg, TelepulesID) VALUES ('Kiss', 5, 1)"));
    }

    // The false keeps Qt from opening the connection as a side effect, so a closed connection
    // shows up as closed.
    QSqlDatabase qdb() const { return QSqlDatabase::database(conn, false); }
    const Dialect &dialect() const { return Dialect::of(qdb()); }
    void run(const QString &sql) { runTestSql(qdb(), sql); }
    bool postgres() const { return db->engine() == TestDatabase::Engine::PostgreSQL; }

    // The dataset comes back unopened, so a caller can set parameters or note the read counter
    // before open() touches the database.
    std::unique_ptr<Dataset> list(const QString &sql)
    {
        auto ds = std::make_unique<Dataset>();
        ds->setConnectionName(conn);
        ds->setSql(sql);
        return ds;
    }

    // Catalogue reads a dataset opened over sql costs on this connection.
    int readsToOpen(const QString &sql)
    {
        // The counter belongs to the connection and goes on from earlier reads, so the difference
        // is what counts. It is taken while the dataset is still open, before its destructor runs.
        const int before = Dialect::catalogueReads(qdb());
        auto ds = list(sql);
        ds->open();
        return Dialect::catalogueReads(qdb()) - before;
    }

    const QString conn = QStringLiteral("dialect_engine_test");
};

TEST_P(DialectEngineDb, TableColumnsTellKindSizeRequiredAndKey)
{
    // The same list is passed to each call below, which therefore also checks that a call replaces
    // the earlier content: seven columns, then two, then none.
    QList<CatalogColumn> columns;
    QSqlDatabase c = qdb();
    // The name without regard to case, as the windows write it.
    ASSERT_TRUE(dialect().tableColumns(c, QStringLiteral("UGYFEL"), &columns));
    // Rows stand in the order of the fixture's CREATE TABLE and are matched by position, so a
    // column added there needs its row here.
    struct Expected {
        const char *name;
        FieldKind kind;
        int size;
        bool required, key, autoIncrement;
    };
    const Expected expected[] = {
        {"ugyfelid", FieldKind::Integer, 0, true, true, true},       {"nev", FieldKind::String, 50, true, false, false},
        {"osszeg", FieldKind::Currency, 0, false, false, false},     {"datum", FieldKind::Date, 0, false, false, false},
        {"aktiv", FieldKind::Boolean, 0, false, false, false},       {"megj", FieldKind::Memo, 0, false, false, false},
        {"telepulesid", FieldKind::Integer, 0, false, false, false},
    };
    ASSERT_EQ(columns.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const CatalogColumn &col = columns.at(i);
        const Expected &e = expected[i];
        SCOPED_TRACE(e.name);
        // PostgreSQL folds unquoted names to lower case while SQLite keeps them as written, so
        // names are compared in lower case throughout these tests.
        EXPECT_EQ(col.name.toLower(), QLatin1String(e.name));
        EXPECT_FALSE(col.typeName.isEmpty());
        // Booleans are 0/1 numbers on PostgreSQL: the catalogue cannot tell them apart.
        EXPECT_EQ(col.kind, e.kind == FieldKind::Boolean && postgres() ? FieldKind::Integer : e.kind);
        // A size is expected for the sized text column alone: 50 for Nev, 0 for the other kinds,
        // the memo included.
        EXPECT_EQ(col.size, e.size);
        // SQLite's INTEGER PRIMARY KEY may hold NULL (it then takes the next number).
        if (!(e.key && !postgres())) {
            EXPECT_EQ(col.required, e.required);
        }
        EXPECT_EQ(col.key, e.key);
        EXPECT_EQ(col.autoIncrement, e.autoIncrement);
    }

    // A view must be described like a table, with its own two columns rather than the seven of the
    // table under it.
    run(QStringLiteral("CREATE VIEW UgyfelNevek AS SELECT UgyfelID, Nev FROM Ugyfel"));
    ASSERT_TRUE(dialect().tableColumns(c, QStringLiteral("UgyfelNevek"), &columns));
    ASSERT_EQ(columns.size(), 2);
    EXPECT_EQ(columns.at(1).name.toLower(), QStringLiteral("nev"));

    // An unknown name is not a failure: the call returns true with an empty list, so callers tell
    // a missing table by the list and a failed read by the return value.
    ASSERT_TRUE(dialect().tableColumns(c, QStringLiteral("NincsIlyen"), &columns));
    EXPECT_TRUE(columns.isEmpty());
    // A name is a value, never part of the statement.
    ASSERT_TRUE(dialect().tableColumns(c, QStringLiteral("Ugyfel'); DROP TABLE Ugyfel; --"), &columns));
    EXPECT_TRUE(columns.isEmpty());
    // Seven columns again show that the table outlived the name with the DROP in it.
    ASSERT_TRUE(dialect().tableColumns(c, QStringLiteral("Ugyfel"), &columns));
    EXPECT_EQ(columns.size(), 7);
}

TEST_P(DialectEngineDb, ResultColumnsTellTheTableAndColumnTheyComeFrom)
{
    QSqlDatabase c = qdb();
    const Dialect &d = dialect();
    // The four columns are the four situations to tell apart: a plain key, a renamed column, a
    // column of the same name from another table, and an expression that comes from no column.
    const QString sql = QStringLiteral("SELECT U.UgyfelID, U.Nev AS Neve, T.Nev, U.Osszeg * 2 AS Dupla "
                                       "FROM Ugyfel U JOIN Telepules T ON T.TelepulesID = U.TelepulesID "
                                       "WHERE U.UgyfelID > ?");
    QSqlError error;
    // The tables are learnt before the query runs on the same connection, so that afterwards, with
    // q active, unknownResultTables has none left to report.
    ASSERT_TRUE(d.learnResultTables(c, sql, 1, &error)) << error.text().toStdString();
    QSqlQuery q(c);
    q.setForwardOnly(true);
    ASSERT_TRUE(q.prepare(sql));
    q.addBindValue(0);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    EXPECT_TRUE(d.unknownResultTables(c, q).isEmpty());
    // Asked between exec() and the first next(), while the result is open. The fetch of Kiss at
    // the end of the test shows that asking did not use up or close the rows.
    const std::vector<ResultColumn> cols = d.resultColumns(c, q);
    ASSERT_EQ(cols.size(), 4u);
    struct Expected {
        const char *table, *column;
        bool autoIncrement;
    };
    // Neve is traced back to nev, the name in the table and not the alias. The product has empty
    // table and column names, which is how a computed column is recognised.
    const Expected expected[] = {{"ugyfel", "ugyfelid", true},
                                 {"ugyfel", "nev", false},
                                 {"telepules", "nev", false},
                                 {"", "", false}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cols[i].table.toLower(), QLatin1String(expected[i].table));
        EXPECT_EQ(cols[i].column.toLower(), QLatin1String(expected[i].column));
        EXPECT_EQ(cols[i].autoIncrement, expected[i].autoIncrement);
    }
    // The size is the declared 50, not the length of the stored text, which is 4 for Kiss.
    EXPECT_EQ(cols[1].kind, FieldKind::String);
    EXPECT_EQ(cols[1].size, 50);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Kiss"));
}

TEST_P(DialectEngineDb, CatalogueIsReadOncePerTableAndConnection)
{
    // PostgreSQL asks its catalogue once for all the tables of a result it has not met.
    const int once = postgres() ? 1 : 0;
    // Two tables are met here for the first time, yet one read is expected on PostgreSQL, as the
    // tables of a result are asked for together. On SQLite the counter is expected to stay put.
    EXPECT_EQ(readsToOpen(QStringLiteral("SELECT U.Nev, T.Nev FROM Ugyfel U JOIN Telepules T "
                                         "ON T.TelepulesID = U.TelepulesID")),
              once);
    // Again, another statement over the same tables, a parameter: nothing more to read.
    EXPECT_EQ(readsToOpen(QStringLiteral("SELECT U.Nev, T.Nev FROM Ugyfel U JOIN Telepules T "
                                         "ON T.TelepulesID = U.TelepulesID")),
              0);
    // Other columns of a known table cost nothing, so what was learnt covers the whole table and
    // not just the columns of the first statement.
    EXPECT_EQ(readsToOpen(QStringLiteral("SELECT UgyfelID, Osszeg FROM Ugyfel")), 0);
    {
        auto ds = list(QStringLiteral("SELECT * FROM Ugyfel WHERE UgyfelID = :ID"));
        ds->setParam(QStringLiteral("ID"), 1);
        // Noted after the parameter is set, so the difference covers open() alone.
        const int before = Dialect::catalogueReads(qdb());
        ds->open();
        EXPECT_EQ(Dialect::catalogueReads(qdb()) - before, 0);
        EXPECT_EQ(ds->fieldByName(QStringLiteral("Nev"))->baseTable().toLower(), QStringLiteral("ugyfel"));
    }
    // Inside a transaction too.
    QSqlDatabase c = qdb();
    ASSERT_TRUE(dialect().beginTransaction(c, false));
    EXPECT_EQ(readsToOpen(QStringLiteral("SELECT Nev FROM Telepules")), 0);
    // A table created inside the transaction has not been met, so it costs one read on PostgreSQL
    // even though the fixture's tables are known by then.
    run(QStringLiteral("CREATE TABLE Utca (UtcaID %1, Nev %2)")
            .arg(dialect().columnType(FieldKind::Integer), dialect().columnType(FieldKind::String, 30)));
    auto utca = list(QStringLiteral("SELECT UtcaID, Nev FROM Utca"));
    const int before = Dialect::catalogueReads(c);
    utca->open();
    EXPECT_EQ(Dialect::catalogueReads(c) - before, once);
    EXPECT_EQ(utca->fieldByName(QStringLiteral("Nev"))->baseColumn().toLower(), QStringLiteral("nev"));
    // The list is closed before the rollback, which takes Utca away under it.
    utca->close();
    c.rollback();
}

TEST_P(DialectEngineDb, ConnectionsToOneDatabaseShareWhatTheCatalogueTold)
{
    // PostgreSQL: what one connection learnt of the database's tables another one, made
    // later, does not read again; a schema change told on one is seen by the other.
    const int once = postgres() ? 1 : 0;
    const QString both = QStringLiteral("SELECT U.Nev, T.Nev FROM Ugyfel U JOIN Telepules T "
                                        "ON T.TelepulesID = U.TelepulesID");
    // The first connection pays for the read, and the second one is opened afterwards, so a zero
    // on it can come only from what is shared.
    EXPECT_EQ(readsToOpen(both), once);
    const QString other = QStringLiteral("dialect_engine_test_other");
    QString error;
    ASSERT_TRUE(db->open(other, &error)) << error.toStdString();
    QSqlDatabase o = QSqlDatabase::database(other, false);
    // Catalogue reads of a list opened on the other connection, and the list's first field.
    auto openOnOther = [&](const QString &sql, QString *baseColumn) {
        // The counter of the other connection is used, not that of conn; a read made on the wrong
        // connection would otherwise go unnoticed. The dataset is local, so it is gone when the
        // lambda returns and leaves the connection free for the next statement.
        const int before = Dialect::catalogueReads(o);
        Dataset ds;
        ds.setConnectionName(other);
        ds.setSql(sql);
        ds.open();
        *baseColumn = ds.field(0)->baseColumn().toLower();
        return Dialect::catalogueReads(o) - before;
    };
    QString column;
    // Zero on both engines: on PostgreSQL because the tables are already known, on SQLite because
    // its counter does not move. The base column is checked along with it, so that a zero does not
    // merely mean that nothing was found out.
    EXPECT_EQ(openOnOther(both, &column), 0);
    EXPECT_EQ(column, QStringLiteral("nev"));
    EXPECT_EQ(openOnOther(QStringLiteral("SELECT TelepulesID FROM Ugyfel"), &column), 0);
    EXPECT_EQ(column, QStringLiteral("telepulesid"));

    const QString rename = QStringLiteral("ALTER TABLE Telepules RENAME COLUMN Nev TO Helyseg");
    // The rename runs as plain SQL and is then told to the dialect through conn alone. The other
    // connection gets no notice of its own, so the new read on it shows that the notice reaches
    // what the connections share.
    run(rename);
    Dialect::noteStatement(qdb(), rename);
    EXPECT_EQ(openOnOther(QStringLiteral("SELECT Helyseg FROM Telepules"), &column), once);
    EXPECT_EQ(column, QStringLiteral("helyseg"));

    // Temporary tables of one name are each connection's own.
    const Dialect &d = dialect();
    // The two tables share a name but no column. Were the shared knowledge used for temporary
    // tables too, one connection would get the other's column names.
    run(QStringLiteral("CREATE TEMP TABLE Munka (Elso %1, Masodik %2)")
            .arg(d.columnType(FieldKind::Integer), d.columnType(FieldKind::String, 10)));
    runTestSql(o, QStringLiteral("CREATE TEMP TABLE Munka (Harmadik %1)").arg(d.columnType(FieldKind::String, 10)));
    const QString temp = QStringLiteral("SELECT * FROM Munka");
    auto mine = list(temp);
    mine->open();
    ASSERT_EQ(mine->fieldCount(), 2);
    EXPECT_EQ(mine->field(1)->baseColumn().toLower(), QStringLiteral("masodik"));
    // Closed before the other connection reads its own Munka.
    mine->close();
    // The read count is left out here; what matters is that the column is harmadik and not elso,
    // the first column of the other table of that name.
    openOnOther(temp, &column);
    EXPECT_EQ(column, QStringLiteral("harmadik"));
    o.close();
}

TEST_P(DialectEngineDb, SchemaChangesAreSeen)
{
    // Opened and closed once before the change, so that Ugyfel is already known when the column is
    // added. Without this the test would meet the table for the first time and prove nothing about
    // stale knowledge.
    auto ds = list(QStringLiteral("SELECT * FROM Ugyfel"));
    ds->open();
    ds->close();
    const Dialect &d = dialect();
    // A column added: read when first met.
    run(QStringLiteral("ALTER TABLE Ugyfel ADD COLUMN Uj %1").arg(d.columnType(FieldKind::String, 10)));
    // The same dataset is opened again with the same text; its SELECT * must now bring the new
    // column with the right origin and kind.
    ds->open();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Uj"))->baseColumn().toLower(), QStringLiteral("uj"));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Uj"))->kind(), FieldKind::String);
    ds->close();

    // A table dropped and made again with other columns.
    run(QStringLiteral("DROP TABLE Telepules"));
    // The new table keeps the old name but shares no column with the old one. Size 60 below cannot
    // come from the old definition, where Nev had 40.
    run(QStringLiteral("CREATE TABLE Telepules (Kod %1, Megnevezes %2)")
            .arg(d.columnType(FieldKind::Integer), d.columnType(FieldKind::String, 60)));
    auto telepules = list(QStringLiteral("SELECT Kod, Megnevezes FROM Telepules"));
    telepules->open();
    EXPECT_EQ(telepules->fieldByName(QStringLiteral("Megnevezes"))->baseColumn().toLower(),
              QStringLiteral("megnevezes"));
    EXPECT_EQ(telepules->fieldByName(QStringLiteral("Megnevezes"))->size(), 60);
    telepules->close();

    // A column renamed, told through noteStatement (as SqlCommand and the routines do).
    const QString rename = QStringLiteral("ALTER TABLE Ugyfel RENAME COLUMN Megj TO Megjegyzes");
    run(rename);
    Dialect::noteStatement(qdb(), rename);
    // Names the table and the key to write by, which edit() and post() need further down to save
    // the row.
    ds->setUpdateTable(QStringLiteral("Ugyfel"), {QStringLiteral("UgyfelID")});
    ds->open();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Megjegyzes"))->baseColumn().toLower(), QStringLiteral("megjegyzes"));
    ds->edit();
    // Writing goes through the base column, so this is where an old name would hurt: an UPDATE
    // that still says Megj would be refused by the engine. Reading the value back with a separate
    // query shows that it reached the table and not just the dataset.
    ds->fieldByName(QStringLiteral("Megjegyzes"))->setAsString(QString::fromUtf8("új megjegyzés"));
    ds->post();
    QSqlQuery q = runTestSql(qdb(), QStringLiteral("SELECT Megjegyzes FROM Ugyfel"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QString::fromUtf8("új megjegyzés"));
}

TEST_P(DialectEngineDb, IdentityInsertHandsBackTheNewKey)
{
    QSqlDatabase c = qdb();
    const Dialect &d = dialect();
    struct Case {
        QStringList columns;
        QVariantList values;
    };
    // The second case names no column at all, so the row is made of defaults; Telepules allows it
    // because Nev there may be NULL.
    const Case cases[] = {{{QStringLiteral("Nev")}, {QStringLiteral("Szeged")}}, {{}, {}}};
    qint64 last = 1; // Szeged of the fixture
    for (const Case &k : cases) {
        SCOPED_TRACE(k.columns.join(QLatin1Char(',')).toStdString());
        // Set by identityInsert: it tells whether the key is to be asked from the connection
        // afterwards or comes back as a row of the insert itself.
        bool fromConnection = true;
        const QString sql = d.identityInsert(c, QStringLiteral("Telepules"), k.columns, QStringLiteral("TelepulesID"),
                                             &fromConnection);
        QSqlQuery q(c);
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant &v : k.values)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QVariant key;
        // Both ways are read right after the insert, with no other insert on the connection in
        // between, as a later one could change what the connection reports as its last key.
        if (fromConnection) {
            key = d.lastInsertedKey(c);
        } else {
            ASSERT_TRUE(q.next());
            key = q.value(0);
        }
        // The increment comes first, so the expected keys are 2 for Szeged and 3 for the row of
        // defaults.
        EXPECT_EQ(key.toLongLong(), ++last);
    }
}

TEST_P(DialectEngineDb, RepeatedSavepointUndoesOnlyTheFailedRow)
{
    QSqlDatabase c = qdb();
    // A savepoint lives inside a transaction, so the transaction is opened before set().
    ASSERT_TRUE(dialect().beginTransaction(c, true));
    RepeatedSavepoint sp(c, QStringLiteral("sor"));
    ASSERT_TRUE(sp.set()) << sp.lastError().toStdString();
    // The null in the middle breaks the NOT NULL of Ugyfel.Nev, so the second insert fails between
    // two good ones.
    const QStringList names{QStringLiteral("A"), QString(), QStringLiteral("C")};
    for (const QString &n : names) {
        QSqlQuery q(c);
        q.prepare(QStringLiteral("INSERT INTO Ugyfel (Nev) VALUES (?)"));
        // The null is given a text type, so the parameter is bound as text in all three rounds.
        q.addBindValue(n.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(n));
        // After a good row the savepoint moves behind it, so a later failure cannot undo it. After
        // a failed row the rollback is also what lets the work go on: PostgreSQL refuses further
        // statements in a transaction with an error until it is rolled back to a savepoint. The
        // savepoint stays set after rollback(), ready for the next row.
        if (q.exec())
            EXPECT_TRUE(sp.releaseAndSet()) << sp.lastError().toStdString();
        else
            EXPECT_TRUE(sp.rollback()) << sp.lastError().toStdString();
    }
    ASSERT_TRUE(sp.release()) << sp.lastError().toStdString();
    ASSERT_TRUE(c.commit());
    QSqlQuery q = runTestSql(c, QStringLiteral("SELECT Nev FROM Ugyfel ORDER BY UgyfelID"));
    QStringList stored;
    while (q.next())
        stored << q.value(0).toString();
    // Names are compared rather than keys, as a failed insert can use up a number and leave a gap.
    EXPECT_EQ(stored, (QStringList{QStringLiteral("Kiss"), QStringLiteral("A"), QStringLiteral("C")}));
    // Out of a transaction a rollback to it fails and says why.
    RepeatedSavepoint none(c, QStringLiteral("nincs"));
    // The transaction was committed above and this savepoint was not set, so there is nothing to
    // go back to. The failure must come as a return value with a text.
    EXPECT_FALSE(none.rollback());
    EXPECT_FALSE(none.lastError().isEmpty());
}

TEST_P(DialectEngineDb, UnfinishedReadEndsAndTheConnectionGoesOn)
{
    // The recursion runs from 1 to 20000, so with Kiss the table holds 20,001 rows.
    run(QStringLiteral("INSERT INTO Ugyfel (Nev) WITH RECURSIVE s(n) AS "
                       "(SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 20000) SELECT 'N' FROM s"));
    QSqlDatabase c = qdb();
    // Held by a pointer because endUnfinished takes the query over and leaves the pointer null;
    // the caller cannot go on using a query that was ended.
    auto q = std::make_unique<QSqlQuery>(c);
    // Forward-only reading lets the driver fetch rows as they are asked for instead of storing the
    // whole result first. Together with the single next() it leaves the statement in the middle of
    // its rows.
    q->setForwardOnly(true);
    ASSERT_TRUE(q->exec(QStringLiteral("SELECT UgyfelID, Nev FROM Ugyfel ORDER BY UgyfelID")));
    ASSERT_TRUE(q->next());
    dialect().endUnfinished(c, q);
    EXPECT_EQ(q, nullptr);
    // A new statement on the same connection is the real check: it must run, and must get its own
    // result and not leftover rows.
    QSqlQuery after = runTestSql(c, QStringLiteral("SELECT COUNT(*) FROM Ugyfel"));
    ASSERT_TRUE(after.next());
    EXPECT_EQ(after.value(0).toInt(), 20001);
}

// A statement that would send rows for minutes is stopped, not read through; one whose rest
// has come is read through, so a transaction it runs in goes on.
TEST_P(DialectEngineDb, UnfinishedReadOfAnyLengthEndsAndTheTransactionGoesOn)
{
    struct Case {
        const char *name;
        QString sql;
        bool inTransaction;
    };
    // The short read runs in a transaction that must survive. The endless one runs outside,
    // because stopping a statement on PostgreSQL is an error that would spoil a transaction around
    // it.
    const Case cases[] = {
        {"rest already sent", QStringLiteral("SELECT UgyfelID, Nev FROM Ugyfel"), true},
        {"hundreds of millions of rows",
         QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 400000000) "
                        "SELECT n FROM s"),
         false},
    };
    // Forty rows are added to Kiss, which makes the 41 expected after both cases.
    run(QStringLiteral("INSERT INTO Ugyfel (Nev) WITH RECURSIVE s(n) AS "
                       "(SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 40) SELECT 'N' FROM s"));
    QSqlDatabase c = qdb();
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        if (k.inTransaction) {
            ASSERT_TRUE(dialect().beginTransaction(c, true));
        }
        auto q = std::make_unique<QSqlQuery>(c);
        q->setForwardOnly(true);
        ASSERT_TRUE(q->exec(k.sql)) << q->lastError().text().toStdString();
        // One row is fetched, so the statement is under way and not merely prepared when it is
        // ended.
        ASSERT_TRUE(q->next());
        dialect().endUnfinished(c, q);
        EXPECT_EQ(q, nullptr);
        QSqlQuery after(c);
        // In the first case this runs inside the same transaction, so it would be refused on
        // PostgreSQL had the ending put the transaction in error.
        ASSERT_TRUE(after.exec(QStringLiteral("SELECT COUNT(*) FROM Ugyfel"))) << after.lastError().text().toStdString();
        ASSERT_TRUE(after.next());
        EXPECT_EQ(after.value(0).toInt(), 41);
        if (k.inTransaction) {
            EXPECT_TRUE(c.commit()) << c.lastError().text().toStdString();
        }
    }
}

// A read whose connection another statement has taken since ends without eating that
// statement's rows.
TEST_P(DialectEngineDb, UnfinishedReadLeavesTheStatementThatFollowedIt)
{
    // Adds 5,000 rows to Kiss, 5,001 in all, so a good part of the first read is still to come
    // when the second one starts.
    run(QStringLiteral("INSERT INTO Ugyfel (Nev) WITH RECURSIVE s(n) AS "
                       "(SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 5000) SELECT 'N' FROM s"));
    QSqlDatabase c = qdb();
    const QString sql = QStringLiteral("SELECT UgyfelID, Nev FROM Ugyfel ORDER BY UgyfelID");
    auto first = std::make_unique<QSqlQuery>(c);
    first->setForwardOnly(true);
    ASSERT_TRUE(first->exec(sql));
    ASSERT_TRUE(first->next());
    // Runs on the same connection while first is still unfinished, so from here on the rows that
    // arrive belong to second.
    QSqlQuery second(c);
    second.setForwardOnly(true);
    ASSERT_TRUE(second.exec(sql)) << second.lastError().text().toStdString();
    ASSERT_TRUE(second.next());
    // The older read is ended while the newer one is in use. Ending it by reading the connection
    // empty would swallow rows of second, and the count below would come out short.
    dialect().endUnfinished(c, first);
    EXPECT_EQ(first, nullptr);
    // Starts at 1 because the next() above has already taken the first row of second.
    int rows = 1;
    while (second.next())
        ++rows;
    EXPECT_EQ(rows, 5001);
}

// A working table is emptied inside the open transaction (undone with it), while a list still
// reads it and after a kept statement read it; the kept statement runs on afterwards.
TEST_P(DialectEngineDb, EmptiedWorkTableComesBackWithARollbackAndStaysUsable)
{
    QSqlDatabase c = qdb();
    const Dialect &d = dialect();
    // The number makes the name this test's own; the name handed back is what later statements
    // must use, not the #Munka passed in.
    const QString name = d.tempTableName(QStringLiteral("#Munka"), Dialect::newTempNumber());
    run(d.createTempTable(
        name, QStringLiteral("ID %1, Nev %2").arg(d.autoIncrementKey(), d.columnType(FieldKind::String, 20))));
    run(QStringLiteral("INSERT INTO %1 (Nev) WITH RECURSIVE s(n) AS "
                       "(SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 20000) SELECT 'N' FROM s")
            .arg(name));
    const QString count = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID > ?").arg(name);
    // The same text and parameter are run at each call, so a statement kept from an earlier call
    // is used again after the table was emptied, rolled back and refilled. ID > 0 holds for the
    // generated keys, so it counts the whole table.
    const auto rows = [&] { return runRows(c, count, {0}).value(0).value(0).toInt(); };
    ASSERT_EQ(rows(), 20000);
    // Opened and left at its first row, so it still has the table in use on this connection while
    // the table is emptied.
    auto reading = list(QStringLiteral("SELECT ID, Nev FROM %1 ORDER BY ID").arg(name));
    reading->open();
    ASSERT_FALSE(reading->eof());

    ASSERT_TRUE(d.beginTransaction(c, true));
    // Emptying reports a failure by throwing, hence the check for no exception; the open list must
    // not make it fail.
    ASSERT_NO_THROW(d.emptyTable(c, name));
    EXPECT_EQ(rows(), 0);
    // The rollback must bring back the 20,000 rows, so the emptying has to be part of the
    // transaction and not something the engine commits by itself.
    ASSERT_TRUE(c.rollback()) << c.lastError().text().toStdString();
    EXPECT_EQ(rows(), 20000);

    // The second emptying runs with no transaction opened by the test, so it stays in force, and
    // the insert after it shows that the table itself is still there.
    ASSERT_NO_THROW(d.emptyTable(c, name));
    EXPECT_EQ(rows(), 0);
    run(QStringLiteral("INSERT INTO %1 (Nev) VALUES ('M')").arg(name));
    EXPECT_EQ(rows(), 1);
}

// A small working table emptied at every load keeps its rows' room bounded: a hundred loads of
// 180 rows take no more room than one table of 2,400 rows (the rows deleted since the last whole
// emptying never pass 2,000 by more than a load); the emptying is undone with a rollback.
TEST_P(DialectEngineDb, SmallWorkTableEmptiedAtEveryLoadDoesNotGrow)
{
    QSqlDatabase c = qdb();
    const Dialect &d = dialect();
    // Makes a new table under a fresh number at each call, so the table under test and the one it
    // is measured against are separate but built alike.
    const auto tabla = [&] {
        const QString name = d.tempTableName(QStringLiteral("#Kicsi"), Dialect::newTempNumber());
        run(d.createTempTable(
            name, QStringLiteral("ID %1, Nev %2").arg(d.autoIncrementKey(), d.columnType(FieldKind::String, 200))));
        return name;
    };
    // Adds n rows of one fixed text, so that room depends on the number of rows alone. n has to be
    // at least 1: the recursion starts with a row of its own, so 0 would still insert one.
    const auto tolt = [&](const QString &name, int n) {
        run(QStringLiteral("INSERT INTO %1 (Nev) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s "
                           "WHERE n < %2) SELECT 'Havi ellátás, tizenöt év minden hónapjára' FROM s")
                .arg(name)
                .arg(n));
    };
    const auto sorok = [&](const QString &name) {
        return runRows(c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(name)).value(0).value(0).toInt();
    };
    // The size in bytes of the table's main data on PostgreSQL, which includes the room of deleted
    // rows not yet given back. On SQLite it is 0 for both tables, so the size comparison holds
    // there by itself and the row counts do the checking.
    const auto hely = [&](const QString &name) {
        return postgres() ? runRows(c, QStringLiteral("SELECT pg_relation_size(CAST(? AS regclass))"), {name})
                                .value(0)
                                .value(0)
                                .toLongLong()
                          : 0;
    };
    const QString name = tabla();
    // The loads add up to 18,000 rows, seven and a half times the yardstick, so room that was not
    // given back would show. The first round also covers emptying a table that has no rows yet.
    for (int i = 0; i < 100; ++i) {
        ASSERT_NO_THROW(d.emptySmallTable(c, name));
        ASSERT_EQ(sorok(name), 0) << i;
        tolt(name, 180);
    }
    // The yardstick is filled once and has no deleted rows. The most the other table should need
    // is 2,000 + 180 deleted rows and 180 live ones, 2,360, which stays under 2,400.
    const QString hatar = tabla();
    tolt(hatar, 2400);
    EXPECT_LE(hely(name), hely(hatar));

    // The loop ends with a load, so the table holds 180 rows here, and the rollback has to bring
    // those back.
    ASSERT_TRUE(d.beginTransaction(c, true));
    ASSERT_NO_THROW(d.emptySmallTable(c, name));
    EXPECT_EQ(sorok(name), 0);
    ASSERT_TRUE(c.rollback()) << c.lastError().text().toStdString();
    EXPECT_EQ(sorok(name), 180);
}

TEST_P(DialectEngineDb, NativeHandleBelongsToItsEngine)
{
    QSqlDatabase c = qdb();
    const Dialect &own = dialect();
    // The dialect of the engine that this connection does not use.
    const Dialect &other = postgres() ? Dialect::sqlite() : Dialect::postgres();
    EXPECT_NE(own.nativeHandle(c), nullptr);
    // A dialect asked about a connection of another driver must answer null. A handle passed on
    // would be taken for the wrong engine's type by whoever casts it.
    EXPECT_EQ(other.nativeHandle(c), nullptr);
    // A default-made QSqlDatabase has no driver behind it and must give null as well.
    EXPECT_EQ(own.nativeHandle(QSqlDatabase()), nullptr);
    EXPECT_EQ(own.driverName(), c.driverName());
    EXPECT_EQ(own.engineName(), postgres() ? QStringLiteral("postgres") : QStringLiteral("sqlite"));
}

// A session lock excludes every other holder, the same connection included, until it is given
// back; on PostgreSQL it is the server's, so another workstation is refused too.
TEST_P(DialectEngineDb, SessionLockExcludesOtherHoldersUntilGivenBack)
{
    const QString other = QStringLiteral("dialect_engine_test_other");
    QString error;
    ASSERT_TRUE(db->open(other, &error)) << error.toStdString();
    QSqlDatabase a = qdb();
    QSqlDatabase b = QSqlDatabase::database(other, false);
    const qint64 key = 0x4b414c5654455354LL;

    // a is the holder from here until its own release further down; the refusals in between depend
    // on that.
    ASSERT_TRUE(dialect().trySessionLock(a, key, &error)) << error.toStdString();
    // PostgreSQL itself grants an advisory lock again to the session that already holds it, so
    // this refusal cannot come from the server's answer alone.
    EXPECT_FALSE(dialect().trySessionLock(a, key, &error));
    // A refusal because somebody holds the lock leaves the error text empty; that is how callers
    // tell it from a failed request.
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_FALSE(dialect().trySessionLock(b, key, &error));
    // Another key is free.
    ASSERT_TRUE(dialect().trySessionLock(b, key + 1, &error));
    if (postgres()) {
        // What another program sees on the server.
        QSqlQuery q = runTestSql(b, QStringLiteral("SELECT pg_try_advisory_lock(?)"), {key});
        // The raw request on b goes past the dialect, so the false shows that the lock is held on
        // the server and under the same key.
        ASSERT_TRUE(q.next());
        EXPECT_FALSE(q.value(0).toBool());
    }
    // Only the holder gives it back.
    dialect().releaseSessionLock(b, key);
    EXPECT_FALSE(dialect().trySessionLock(b, key, &error));
    dialect().releaseSessionLock(a, key);
    // After the holder's release b can take the lock, and a, the former holder, is refused in its
    // turn.
    ASSERT_TRUE(dialect().trySessionLock(b, key, &error)) << error.toStdString();
    EXPECT_FALSE(dialect().trySessionLock(a, key, &error));
    // Both locks of b are given back, the one on key + 1 included, so that none is left behind for
    // the check that follows.
    dialect().releaseSessionLock(b, key);
    dialect().releaseSessionLock(b, key + 1);
    if (postgres()) {
        // A true here means that this very call took the lock, so the dialect's releases did reach
        // the server. It has to be undone with pg_advisory_unlock, as a session keeps such a lock
        // until then or until it ends.
        QSqlQuery q = runTestSql(a, QStringLiteral("SELECT pg_try_advisory_lock(?)"), {key});
        ASSERT_TRUE(q.next());
        EXPECT_TRUE(q.value(0).toBool());
        runTestSql(a, QStringLiteral("SELECT pg_advisory_unlock(?)"), {key});
    }
}

namespace {

// Values alike: validity, type and value (money by its raw amount, text also by being null).
bool sameRead(const QVariant &a, const QVariant &b)
{
    // The type is compared first because QVariant's == converts between number types and would let
    // an int pass for a qint64.
    if (a.isValid() != b.isValid() || a.typeId() != b.typeId())
        return false;
    if (a.metaType() == QMetaType::fromType<Currency>())
        return a.value<Currency>().raw() == b.value<Currency>().raw();
    // A null and an empty text are equal to QString's ==, while for a database field they are NULL
    // and ''.
    if (a.typeId() == QMetaType::QString)
        return a.toString() == b.toString() && a.toString().isNull() == b.toString().isNull();
    return a == b;
}

std::string shown(const QVariant &v)
{
    // Money is shown by its raw amount, the same number sameRead compares, so a failure prints
    // what differed.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return "Currency " + std::to_string(v.value<Currency>().raw());
    // An invalid QVariant has no type name, and making a std::string from a null pointer is
    // undefined, hence the replacement word.
    return std::string(v.typeName() ? v.typeName() : "invalid") + " " + v.toString().toStdString();
}

} // namespace

// A list reads its rows through its engine's reading (SQLite straight from the statement):
// every stored value in every kind of field reads as the driver's row, converted, gives it.
TEST_P(DialectEngineDb, RowsReadAsTheDriversRowConvertedGivesThem)
{
    // SQL literals, put into the statement as they stand. Several are there to catch a shortcut:
    // 4294967301 is 2^32 + 5, so cutting it to 32 bits would give 5; '  42 ' has blanks around a
    // number; '' and NULL must stay apart.
    QStringList values{QStringLiteral("7"),
                       QStringLiteral("4294967301"),
                       QStringLiteral("-3"),
                       QStringLiteral("0"),
                       QStringLiteral("1.5"),
                       QStringLiteral("0.1"),
                       QStringLiteral("'Kiss'"),
                       QStringLiteral("''"),
                       QStringLiteral("'  42 '"),
                       QStringLiteral("'Árvíztűrő tükörfúrógép ŐŰ'"),
                       QStringLiteral("'\U0001F600 négy bájt'"),
                       QStringLiteral("'2024-02-29'"),
                       QStringLiteral("'2024-02-29 13:45:07'"),
                       QStringLiteral("'13:45:07'"),
                       QStringLiteral("'12.5'"),
                       QStringLiteral("'t'"),
                       QStringLiteral("NULL")};
    if (!postgres())
        // Blobs, floats out of the ordinary, and text that is not well-formed UTF-8 (a stray
        // continuation byte, an overlong form, a surrogate, a cut sequence, past U+10FFFF),
        // U+FFFF, and a NUL inside text.
        values << QStringLiteral("x'41c3'") << QStringLiteral("1e300") << QStringLiteral("-0.0")
               << QStringLiteral("CAST(x'80' AS TEXT)") << QStringLiteral("CAST(x'c0af' AS TEXT)")
               << QStringLiteral("CAST(x'eda080' AS TEXT)") << QStringLiteral("CAST(x'41c3' AS TEXT)")
               << QStringLiteral("CAST(x'f4908080' AS TEXT)") << QStringLiteral("CAST(x'efbfbf' AS TEXT)")
               << QStringLiteral("CAST(x'efbfbe41' AS TEXT)") << QStringLiteral("'a' || char(0) || 'b'")
               << QStringLiteral("CAST(x'c3a1' AS TEXT)");
    // The values become the columns of a single row, so one statement per kind and reader covers
    // the list, and position i means the same value in values, own and driver.
    QStringList columns;
    for (int i = 0; i < values.size(); ++i)
        columns << values.at(i) + QStringLiteral(" AS c%1").arg(i);
    const QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "));
    // Each value is read as each kind, fitting or not: a date as a number, a text as money. What
    // counts is that both readers agree, not that the outcome makes sense.
    const FieldKind kinds[] = {FieldKind::Unknown, FieldKind::String,   FieldKind::Memo, FieldKind::Integer,
                               FieldKind::LargeInt, FieldKind::Boolean, FieldKind::Float, FieldKind::Currency,
                               FieldKind::Date,     FieldKind::DateTime, FieldKind::Time, FieldKind::Blob,
                               FieldKind::Guid};
    QSqlDatabase c = qdb();
    const Dialect &d = dialect();
    // The one row read in kind, through the dialect's own reading or the driver's
    // (one after the other: a PostgreSQL connection runs one statement at a time).
    const auto readRow = [&](FieldKind kind, bool own) {
        QVariantList row;
        QSqlQuery q(c);
        q.setForwardOnly(true);
        // High precision keeps the driver from turning exact numbers into doubles, which would
        // round them before the conversion to the field's kind. Both readers get the same setting.
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        // The two readers differ in this line alone; statement, query settings and conversion
        // calls are shared, so a difference in the rows comes from the reading.
        const auto rows = own ? dataset_detail::statementRows(q, d) : dataset_detail::driverStatementRows(q, d);
        EXPECT_TRUE(rows->next());
        for (int i = 0; i < values.size(); ++i)
            row << rows->value(i, kind);
        // There is one row, so the second next() must say no, and error() tells a true end from a
        // read that broke off.
        EXPECT_FALSE(rows->next());
        EXPECT_FALSE(rows->error().isValid()) << rows->error().text().toStdString();
        return row;
    };
    for (FieldKind kind : kinds) {
        SCOPED_TRACE(int(kind));
        // The reader's query is local to the lambda, so the first statement is finished before the
        // second one starts.
        const QVariantList own = readRow(kind, true);
        const QVariantList driver = readRow(kind, false);
        ASSERT_EQ(own.size(), driver.size());
        for (int i = 0; i < values.size(); ++i)
            EXPECT_TRUE(sameRead(own.at(i), driver.at(i)))
                << values.at(i).toStdString() << ": " << shown(own.at(i)) << " / " << shown(driver.at(i));
    }
}

// A statement that fails at a later row: the list keeps the rows before it and reports the
// engine's error as the driver reports it; a statement stopped by its time limit reads as a
// time-out.
TEST_P(DialectEngineDb, ErrorsWhileReadingReachTheListAsTheDriverReportsThem)
{
    // Rows 1 and 2 are good and row 3 fails: on PostgreSQL by a division by n - n, which is 0, on
    // SQLite by abs() of the smallest 64-bit integer, whose positive value does not fit. The
    // divisor depends on n, so it is not worked out before the rows are read.
    const QString failing = postgres()
        ? QStringLiteral("SELECT n, CASE WHEN n < 3 THEN n ELSE 1 / (n - n) END AS v FROM generate_series(1, 5) AS n")
        : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 5) "
                         "SELECT n, CASE WHEN n < 3 THEN n ELSE abs(-9223372036854775807 - 1) END AS v FROM s");
    // The first rows at once, then a long search.
    const QString slow = postgres()
        ? QStringLiteral("SELECT n FROM generate_series(1, 2000000000) AS n WHERE n < 3 OR n = 2000000000")
        : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 2000000000) "
                         "SELECT n FROM s WHERE n < 3 OR n = 2000000000");
    QSqlDatabase c = qdb();
    // sql is a reference into the two strings above, which outlive the loop. timeoutMs above 0
    // also marks the case that must end as a time-out.
    struct Case {
        const QString &sql;
        int timeoutMs;
    };
    for (const Case &cs : {Case{failing, 0}, Case{slow, 300}}) {
        SCOPED_TRACE(cs.sql.toStdString());
        QString driverError;
        int driverRows = 0;
        {
            // The limit counts from when it is set: once for each read.
            StatementTimeoutScope limit(c, cs.timeoutMs);
            // The plain driver read comes first and sets the standard: the number of rows it got
            // and the text of its error are what the list must match.
            QSqlQuery q(c);
            q.setForwardOnly(true);
            // exec() itself may report the error; driverRows is then 0 and the list is expected to
            // have delivered no row either.
            if (q.exec(cs.sql)) {
                while (q.next())
                    ++driverRows;
            }
            driverError = q.lastError().databaseText().trimmed();
            if (cs.timeoutMs > 0) {
                EXPECT_EQ(dialect().errorCode(q.lastError()), DbError::Timeout) << driverError.toStdString();
            }
        }
        // With no error from the driver there would be nothing to compare with, so the case stops
        // here.
        ASSERT_FALSE(driverError.isEmpty());
        StatementTimeoutScope limit(c, cs.timeoutMs);
        auto ds = list(cs.sql);
        // One row per fetch, so the good rows are handed over before the failing one is asked for.
        ds->setFetchChunk(1);
        // Declared outside the try, so the count is still there after the exception.
        int rows = 0;
        try {
            ds->open();
            // Counts the rows the list stood on: 1 once open() finds a row, one more after each
            // next() that lands on another. A throwing next() skips the increment, so for the
            // failing statement the count goes 1, 2 and stays at 2.
            for (rows = ds->eof() ? 0 : 1;; ++rows) {
                ds->next();
                if (ds->eof())
                    break;
            }
            ADD_FAILURE() << "no error";
        } catch (const DatasetError &e) {
            EXPECT_EQ(e.message(), driverError);
            EXPECT_EQ(e.code(), cs.timeoutMs > 0 ? DbError::Timeout : DbError::Other);
        }
        EXPECT_EQ(rows, driverRows);
    }
}

// The mark of a connection's traffic moves with every statement, a transaction's end and a
// savepoint's rollback included, stays while nothing runs, and is never another connection's
// nor one met before. SQLite does not tell.
TEST_P(DialectEngineDb, StatementMarkMovesWithEveryStatementOfItsConnectionOnly)
{
    QSqlDatabase a = qdb();
    // On SQLite the mark is 0, which stands for no information, so the rest of the test has
    // nothing to check there.
    if (!postgres()) {
        EXPECT_EQ(statementMark(a), 0u);
        return;
    }
    const QString other = QStringLiteral("dialect_engine_test_other");
    QString error;
    ASSERT_TRUE(db->open(other, &error)) << error.toStdString();
    QSqlDatabase b = QSqlDatabase::database(other, false);
    // Collects the marks met so far on both connections; each step must bring one that is not in
    // it.
    QSet<quint64> seen{statementMark(a)};
    ASSERT_NE(statementMark(a), 0u);
    // Asking for the mark must not move it. The set has one element at this point, so its first is
    // the mark of a.
    EXPECT_EQ(statementMark(a), *seen.cbegin());
    const quint64 otherMark = statementMark(b);
    EXPECT_FALSE(seen.contains(otherMark));
    // The mark of b goes in as well, so a step on a that landed on it would be noticed.
    seen << otherMark;
    RepeatedSavepoint sp(a, QStringLiteral("mark_test"));
    // The order matters, as the steps build on each other: the savepoint needs the open
    // transaction, its rollback needs the savepoint, and both come before the commit. The calls
    // sit in functions so that they run one at a time in the loop, with the marks read in between.
    const struct Step {
        const char *name;
        std::function<bool()> run;
    } steps[] = {
        {"begin", [&] { return dialect().beginTransaction(a, true); }},
        {"a read", [&] { return QSqlQuery(a).exec(QStringLiteral("SELECT COUNT(*) FROM Ugyfel")); }},
        {"savepoint", [&] { return sp.set(); }},
        {"a write", [&] { return QSqlQuery(a).exec(QStringLiteral("UPDATE Ugyfel SET Osszeg = 6")); }},
        {"savepoint rollback", [&] { return sp.rollback(); }},
        {"commit", [&] { return a.commit(); }},
        {"begin again", [&] { return dialect().beginTransaction(a, true); }},
        {"rollback", [&] { return a.rollback(); }},
        {"reconnect", [&] {
             // Closing and opening gives a new session on the server. Its mark must also be new,
             // or work remembered from the old session could be taken for current.
             a.close();
             return a.open();
         }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(step.run());
        // Read after the step and before anything else runs on a, so it belongs to that step.
        const quint64 mark = statementMark(a);
        EXPECT_FALSE(seen.contains(mark));
        EXPECT_EQ(statementMark(a), mark);
        // b runs nothing during the loop, so its mark must stay where it was through all nine
        // steps.
        EXPECT_EQ(statementMark(b), otherMark);
        seen << mark;
    }
}

// Cases written with TEST_P run only once their suite is instantiated with parameters, so the
// suite has to be named here; a further TEST_P of the same suite needs no line of its own.
KALVORA_DB_TEST_SUITE(DialectEngineDb);
