/*
 * Runs the dataset layer against a real database: lists are opened, edited, posted and read again,
 * and the stored rows are checked through plain queries beside them. The fixture opens one named
 * connection, creates the table Ugyfel on it and hands out datasets that write to that table by
 * its key. Reading in chunks is covered with the grid model on top, and with other statements
 * running between the chunks. The last test follows how a list learns that its tables were
 * written. A dataset must be open before its records are used, and a change reaches the database
 * with post() or remove().
 */
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/data/DatasetModel.h"
#include "platform/data/SqlCommand.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "platform/data/TableWrites.h"
#include "tests/support/TestDb.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

// Each test starts with an empty Ugyfel table whose column types come from the connection's
// dialect, so the same test bodies can run on more than one engine.
class DatasetDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // ASSERT in the base SetUp() leaves that function alone; without this check the code below
        // would go on without a usable `db`.
        if (IsSkipped() || HasFatalFailure())
            return;
        QString error;
        ASSERT_TRUE(db->open(conn, &error)) << error.toStdString();
        const Dialect &d = dialect();
        // Nev is the one column declared NOT NULL, so the tests can insert a row with just a name,
        // and can provoke a refusal by clearing it.
        exec(QStringLiteral("CREATE TABLE Ugyfel (UgyfelID %1, Nev %2 NOT NULL, Osszeg %3, Datum %4, "
                            "Ido %5, Aktiv %6, Megj %7, TelepulesID %8)")
                 .arg(d.autoIncrementKey(), d.columnType(FieldKind::String, 50), d.columnType(FieldKind::Currency),
                      d.columnType(FieldKind::Date), d.columnType(FieldKind::DateTime),
                      d.columnType(FieldKind::Boolean), d.columnType(FieldKind::String, 100),
                      d.columnType(FieldKind::Integer)));
    }

    // False means that a closed connection is not opened again behind the test's back.
    QSqlDatabase qdb() const { return QSqlDatabase::database(conn, false); }
    const Dialect &dialect() const { return Dialect::of(qdb()); }

    // Runs a statement outside the dataset layer, as another program would. Without values it is
    // executed directly, otherwise prepared and bound by position from 0. A failed ASSERT ends
    // this helper, not the calling test.
    void exec(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q(qdb());
        if (binds.isEmpty()) {
            ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
            return;
        }
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
        for (int i = 0; i < binds.size(); ++i)
            q.bindValue(i, binds[i]);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
    }

    // First column of the first row. A failing query or an empty result records a failure and
    // gives an invalid value, since ASSERT cannot be used in a function that returns one.
    QVariant scalar(const QString &sql)
    {
        QSqlQuery q(qdb());
        if (!q.exec(sql) || !q.next()) {
            ADD_FAILURE() << q.lastError().text().toStdString() << "\n" << sql.toStdString();
            return {};
        }
        return q.value(0);
    }

    // The recursive query counts from 1 to `count`: 3 gives Nev 1, Nev 2 and Nev 3, with Osszeg
    // holding the bare number. `count` must be at least 1, as the first row is made without a
    // condition. Tests ordered by UgyfelID rely on the keys growing in the same order.
    void fillNumbers(int count)
    {
        exec(QStringLiteral("INSERT INTO Ugyfel (Nev, Osszeg) WITH RECURSIVE s(n) AS "
                            "(SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                            "SELECT 'Nev ' || CAST(n AS VARCHAR(10)), n FROM s")
                 .arg(count));
    }

    // The dataset comes back closed, so that a test can still set handlers, fields and the chunk
    // size before it opens the list. Edits go to Ugyfel and find their row by UgyfelID, so a query
    // meant for editing has to select that column.
    std::unique_ptr<Dataset> ugyfel(const QString &sql = QStringLiteral("SELECT * FROM Ugyfel ORDER BY UgyfelID"))
    {
        auto ds = std::make_unique<Dataset>();
        ds->setConnectionName(conn);
        ds->setSql(sql);
        ds->setUpdateTable(QStringLiteral("Ugyfel"), {QStringLiteral("UgyfelID")});
        return ds;
    }

    // Datasets, exec() and scalar() share this one connection, so each sees what the others have
    // written.
    const QString conn = QStringLiteral("dataset_test");
};

// Follows one record through its whole life and checks the table after each step.
TEST_P(DatasetDb, PostsInsertUpdateAndDeleteThroughBoundValues)
{
    auto ds = ugyfel();
    ds->open();
    EXPECT_TRUE(ds->isEmpty());
    // Quotes of both kinds, wildcards, a comment start and backslashes would end or change the
    // statement if the value were pasted into its text.
    const QString name = QStringLiteral("O'Brien \"100%\" _Kovács_ ');-- C:\\mappa\\");
    ds->append();
    ds->fieldByName(QStringLiteral("Nev"))->setAsString(name);
    ds->fieldByName(QStringLiteral("Aktiv"))->setAsBoolean(true);
    ds->post();
    // The test never sets the key: post() has to bring back the one the database gave, and the
    // edit and the delete below need it to find the row.
    const QVariant id = ds->fieldByName(QStringLiteral("UgyfelID"))->value();
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Ugyfel")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Nev FROM Ugyfel")).toString(), name);

    ds->edit();
    ds->fieldByName(QStringLiteral("Megj"))->setAsString(QStringLiteral("50% 'x' \\'"));
    ds->post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Megj FROM Ugyfel WHERE UgyfelID = %1").arg(id.toInt())).toString(),
              QStringLiteral("50% 'x' \\'"));

    // Opening again reads the row from the database, so the next checks do not just see the values
    // the dataset was given.
    ds->close();
    ds->open();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Nev"))->asString(), name);
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("Aktiv"))->asBoolean());
    ds->remove();
    EXPECT_TRUE(ds->isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Ugyfel")).toInt(), 0);
}

// The list still holds 'eredeti' in Megj while the table has 'kollega'. An update that wrote every
// column would put the old text back.
TEST_P(DatasetDb, UpdateWritesOnlyTheChangedColumns)
{
    exec(QStringLiteral("INSERT INTO Ugyfel (Nev, Megj) VALUES ('A', 'eredeti')"));
    auto ds = ugyfel();
    ds->open();
    // Another workstation changes a column this list does not touch.
    exec(QStringLiteral("UPDATE Ugyfel SET Megj = 'kollega'"));
    ds->edit();
    ds->fieldByName(QStringLiteral("Nev"))->setAsString(QStringLiteral("B"));
    ds->post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Nev || '/' || Megj FROM Ugyfel")).toString(), QStringLiteral("B/kollega"));

    // A record deleted meanwhile is reported, and the values stay in edit state.
    exec(QStringLiteral("DELETE FROM Ugyfel"));
    // edit() works on the row held in memory and does not notice the deletion; it is post() that
    // finds no row to update.
    ds->edit();
    ds->fieldByName(QStringLiteral("Nev"))->setAsString(QStringLiteral("C"));
    EXPECT_THROW(ds->post(), DatasetError);
    EXPECT_EQ(ds->state(), DatasetState::Edit);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("C"));
}

// A post can be stopped by a handler, before the database is asked, or by the database itself.
// Either way the typed values stay, so the user can correct them and post again.
TEST_P(DatasetDb, AbortAndEngineErrorsKeepTheRecordInEditState)
{
    exec(QStringLiteral("CREATE UNIQUE INDEX ix_ugyfel_nev ON Ugyfel (Nev)"));
    exec(QStringLiteral("INSERT INTO Ugyfel (Nev) VALUES ('Foglalt')"));
    auto ds = ugyfel();
    bool refuse = true;
    // Abort() throws EAbort, which passes through post() to the caller; the flag lets the same
    // handler agree later.
    ds->beforePost = [&refuse](Dataset &) {
        if (refuse)
            Abort();
    };
    ds->open();
    ds->append();
    ds->fieldByName(QStringLiteral("Nev"))->setAsString(QStringLiteral("Foglalt"));
    EXPECT_THROW(ds->post(), EAbort);
    EXPECT_EQ(ds->state(), DatasetState::Insert);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("Foglalt"));
    // Still the one row from before, so the handler's refusal came before the insert.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Ugyfel")).toInt(), 1);

    refuse = false;
    // Caught by hand and not with EXPECT_THROW, because the error's code is checked as well: it
    // must name the unique key.
    try {
        ds->post();
        FAIL() << "duplicate accepted";
    } catch (const DatasetError &e) {
        EXPECT_EQ(e.code(), DbError::UniqueKey) << e.message().toStdString();
    }
    EXPECT_EQ(ds->state(), DatasetState::Insert);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("Foglalt"));
    // The same pending record is corrected and posted; no second append() is needed after the
    // failure.
    ds->fieldByName(QStringLiteral("Nev"))->setAsString(QStringLiteral("Szabad"));
    ds->post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Ugyfel")).toInt(), 2);
}

TEST_P(DatasetDb, MoneyDatesAndKindsRoundTrip)
{
    struct Case {
        qint64 raw;
        QDate date;
        QDateTime time;
    };
    // The edges of each kind: a leap day, the smallest amount below zero (-0.0001), and 18 digits
    // of money, more than a double holds exactly. 2038-01-19 03:14:08 is one second beyond what a
    // signed 32-bit count from 1970 can hold.
    const QList<Case> cases{
        {1234567890123456LL, QDate(2024, 2, 29), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58))},
        {-1, QDate(1900, 1, 1), QDateTime(QDate(1999, 12, 31), QTime(0, 0, 1))},
        {999999999999999999LL, QDate(2099, 12, 31), QDateTime(QDate(2038, 1, 19), QTime(3, 14, 8))},
    };
    auto ds = ugyfel();
    ds->open();
    for (const Case &c : cases) {
        ds->append();
        ds->fieldByName(QStringLiteral("Nev"))->setAsString(QStringLiteral("x"));
        ds->fieldByName(QStringLiteral("Osszeg"))->setAsCurrency(Currency::fromRaw(c.raw));
        ds->fieldByName(QStringLiteral("Datum"))->setAsDate(c.date);
        ds->fieldByName(QStringLiteral("Ido"))->setAsDateTime(c.time);
        ds->post();
    }
    ds->close();
    ds->open();
    // After opening again the kinds come from the column types the engine reports, not from the
    // setters used above.
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Osszeg"))->kind(), FieldKind::Currency);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Datum"))->kind(), FieldKind::Date);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Ido"))->kind(), FieldKind::DateTime);
    // A 0/1 flag is a Boolean where the column's type says so (SQLite's BOOLEAN).
    const bool namedBool
        = dialect().columnType(FieldKind::Boolean).contains(QLatin1String("BOOL"), Qt::CaseInsensitive);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Aktiv"))->kind(), namedBool ? FieldKind::Boolean : FieldKind::Integer);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Nev"))->kind(), FieldKind::String);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Nev"))->size(), 50);
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("UgyfelID"))->isAutoIncrement());
    EXPECT_FALSE(ds->fieldByName(QStringLiteral("Nev"))->isAutoIncrement());
    for (const Case &c : cases) {
        ASSERT_FALSE(ds->eof());
        EXPECT_EQ(ds->fieldByName(QStringLiteral("Osszeg"))->asCurrency().raw(), c.raw);
        EXPECT_EQ(ds->fieldByName(QStringLiteral("Datum"))->asDate(), c.date);
        // Date and time are compared separately, so a different time zone setting on the QDateTime
        // that was read does not matter.
        EXPECT_EQ(ds->fieldByName(QStringLiteral("Ido"))->asDateTime().date(), c.time.date());
        EXPECT_EQ(ds->fieldByName(QStringLiteral("Ido"))->asDateTime().time(), c.time.time());
        ds->next();
    }
    // Stored as the dialect stores money, so SQL arithmetic on it agrees.
    EXPECT_EQ(dialect().currencyFromSql(scalar(QStringLiteral("SELECT SUM(Osszeg) FROM Ugyfel WHERE Osszeg < 0"))),
              Currency::fromRaw(-1));
    // A parameter of money and date kinds is bound in the stored form.
    auto q = ugyfel(QStringLiteral("SELECT UgyfelID FROM Ugyfel WHERE Osszeg = :OSSZEG AND Datum = :DATUM"));
    // Money and date are compared for equality in SQL, so a bound value in another form than the
    // stored one would find no row.
    q->setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(Currency::fromRaw(-1)));
    q->setParam(QStringLiteral("DATUM"), QDate(1900, 1, 1));
    q->open();
    EXPECT_EQ(q->recordCount(), 1);
}

TEST_P(DatasetDb, OnlyFieldsOfTheUpdateTableAreWritten)
{
    exec(QStringLiteral("CREATE TABLE Telepules (TelepulesID %1, Nev %2)")
             .arg(dialect().columnType(FieldKind::Integer), dialect().columnType(FieldKind::String, 40)));
    exec(QStringLiteral("INSERT INTO Telepules (TelepulesID, Nev) VALUES (1, 'Pécs')"));
    exec(QStringLiteral("INSERT INTO Ugyfel (Nev, TelepulesID) VALUES ('Kiss', 1)"));
    // Four kinds of columns: the key, a column of Ugyfel under another name, one of the joined
    // table that is called Nev like the column in Ugyfel, and an expression.
    auto ds = ugyfel(QStringLiteral("SELECT u.UgyfelID, u.Nev AS UgyfelNev, t.Nev, u.Nev || '!' AS Kiemelt "
                                    "FROM Ugyfel u JOIN Telepules t ON t.TelepulesID = u.TelepulesID"));
    ds->open();
    // The origin is the real table and column behind the aliases u and UgyfelNev. Lower case on
    // both sides, as engines may report names differently.
    EXPECT_EQ(ds->fieldByName(QStringLiteral("UgyfelNev"))->baseTable().toLower(), QStringLiteral("ugyfel"));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("UgyfelNev"))->baseColumn().toLower(), QStringLiteral("nev"));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Nev"))->baseTable().toLower(), QStringLiteral("telepules"));
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("Kiemelt"))->baseTable().isEmpty());
    ds->edit();
    // All three fields are changed, but only UgyfelNev belongs to the update table, and it is
    // written to its base column Nev. Going by field names, 'Győr' would land in Ugyfel.Nev
    // instead of 'Nagy'.
    ds->fieldByName(QStringLiteral("UgyfelNev"))->setAsString(QStringLiteral("Nagy"));
    ds->fieldByName(QStringLiteral("Nev"))->setAsString(QStringLiteral("Győr"));
    ds->fieldByName(QStringLiteral("Kiemelt"))->setAsString(QStringLiteral("?"));
    ds->post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Nev FROM Ugyfel")).toString(), QStringLiteral("Nagy"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Nev FROM Telepules")).toString(), QStringLiteral("Pécs"));
}

// The detail's parameter takes its value from the master field of the same name, in whatever case
// (:ugyfelid from UgyfelID), and the detail is read again when the master moves.
TEST_P(DatasetDb, DetailFollowsItsMaster)
{
    exec(QStringLiteral("CREATE TABLE Cim (CimID %1, UgyfelID %2, Utca %3)")
             .arg(dialect().autoIncrementKey(), dialect().columnType(FieldKind::Integer),
                  dialect().columnType(FieldKind::String, 40)));
    exec(QStringLiteral("INSERT INTO Ugyfel (Nev) VALUES ('A')"));
    exec(QStringLiteral("INSERT INTO Ugyfel (Nev) VALUES ('B')"));
    exec(QStringLiteral("INSERT INTO Ugyfel (Nev) VALUES ('C')"));
    const int first = scalar(QStringLiteral("SELECT MIN(UgyfelID) FROM Ugyfel")).toInt();
    // The offset is added to the first key: two streets for A, one for B, none for C. This needs
    // the three keys to be consecutive.
    for (const auto &[offset, street] : {std::pair{0, "Fő utca"}, std::pair{0, "Kert utca"}, std::pair{1, "Vár tér"}})
        exec(QStringLiteral("INSERT INTO Cim (UgyfelID, Utca) VALUES (?, ?)"),
             {first + offset, QString::fromUtf8(street)});

    auto master = ugyfel();
    DataSource dsMaster(master.get());
    Dataset detail;
    detail.setConnectionName(conn);
    detail.setSql(QStringLiteral("SELECT Utca FROM Cim WHERE UgyfelID = :ugyfelid ORDER BY CimID"));
    detail.setMasterSource(&dsMaster);
    // Counts how often the detail is opened, to tell a real re-open from a master that did not
    // move.
    int detailOpens = 0;
    detail.afterOpen = [&detailOpens](Dataset &) { ++detailOpens; };
    master->open();
    detail.open();
    // Starts from first() each time, so it lists the whole detail wherever its record stands.
    auto streets = [&detail] {
        QStringList out;
        for (detail.first(); !detail.eof(); detail.next())
            out << detail.fieldByName(QStringLiteral("Utca"))->asString();
        return out;
    };
    EXPECT_EQ(streets(), (QStringList{"Fő utca", "Kert utca"}));
    master->next();
    EXPECT_EQ(streets(), (QStringList{"Vár tér"}));
    // C has no address: the detail is open but empty.
    master->next();
    EXPECT_TRUE(streets().isEmpty());
    const int opens = detailOpens;
    master->next(); // at the end: no move, no re-open
    EXPECT_EQ(detailOpens, opens);
    // Without a master record there is nothing to follow, so the detail closes along with it.
    master->close();
    EXPECT_FALSE(detail.isActive());
}

TEST_P(DatasetDb, LocateAndRelocationAfterRefresh)
{
    for (const char *n : {"Kovács Anna", "Szabó Béla", "Tóth Csilla"})
        exec(QStringLiteral("INSERT INTO Ugyfel (Nev) VALUES (?)"), {QString::fromUtf8(n)});
    auto ds = ugyfel(QStringLiteral("SELECT * FROM Ugyfel ORDER BY Nev"));
    ds->open();
    // 'szabó' finds 'Szabó Béla' only with both options, as it differs in case and is just the
    // start of the name.
    ASSERT_TRUE(
        ds->locate(QStringLiteral("Nev"), QStringLiteral("szabó"), Dataset::CaseInsensitive | Dataset::PartialKey));
    const int id = ds->fieldByName(QStringLiteral("UgyfelID"))->asInteger();
    EXPECT_FALSE(ds->locate(QStringLiteral("Nev"), QStringLiteral("Nagy")));
    // A search that finds nothing leaves the current record where it was.
    EXPECT_EQ(ds->fieldByName(QStringLiteral("UgyfelID"))->asInteger(), id);

    exec(QStringLiteral("INSERT INTO Ugyfel (Nev) VALUES ('Ábel'), ('Bárány'), ('Cseh')"));
    int scrolls = 0;
    // Set after opening and locating, so only the refresh is counted; it must report one move,
    // however it gets back to its record.
    ds->afterScroll = [&scrolls](Dataset &) { ++scrolls; };
    ds->refresh();
    EXPECT_EQ(ds->recordCount(), 6);
    // Bárány and Cseh sort before Szabó, so the record's position has changed. Staying at the old
    // row number would show somebody else; the key brings the list back to the same person.
    EXPECT_EQ(ds->fieldByName(QStringLiteral("UgyfelID"))->asInteger(), id);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("Szabó Béla"));
    EXPECT_EQ(scrolls, 1);
}

// Rows arrive in chunks of 100, and the model shows as many as the dataset holds. Both must stay
// equal, whichever of the two caused the reading.
TEST_P(DatasetDb, LargeListOpensWithoutReadingEverything)
{
    fillNumbers(20000);
    auto ds = ugyfel();
    ds->setFetchChunk(100);
    ds->open();
    EXPECT_EQ(ds->fetchedRowCount(), 100);
    EXPECT_FALSE(ds->isAllFetched());
    DatasetModel model(ds.get());
    EXPECT_EQ(model.rowCount(), 100);
    EXPECT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 200);
    EXPECT_EQ(ds->fetchedRowCount(), 200);
    // Reading more did not move the record, so 250 steps from row 0 end at index 250, which is Nev
    // 251. Just the chunks up to there may be read, hence the limit of 1000.
    ds->moveBy(250);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("Nev 251"));
    EXPECT_LT(ds->fetchedRowCount(), 1000);
    EXPECT_EQ(model.rowCount(), ds->fetchedRowCount());
    EXPECT_EQ(model.data(model.index(250, 1)).toString(), QStringLiteral("Nev 251"));
    // The last record is known only once everything is read, so this step does fetch all 20000
    // rows.
    ds->last();
    EXPECT_EQ(ds->fetchedRowCount(), 20000);
    EXPECT_TRUE(ds->eof());
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("Nev 20000"));
    EXPECT_EQ(ds->recordCount(), 20000);
    EXPECT_FALSE(model.canFetchMore({}));
}

// A grid's Ctrl+End: the dataset's own move to its last record, the rows read on the way
// reaching the grid as one block, its current row on the last record; a record that cannot be
// saved keeps the grid where it was and says why.
TEST_P(DatasetDb, TheModelsMoveToTheLastRecordShowsTheRowsAsOneBlock)
{
    constexpr int rows = 25000;
    fillNumbers(rows);
    auto ds = ugyfel();
    ds->setFetchChunk(100);
    ds->open();
    DatasetModel model(ds.get());
    QItemSelectionModel selection(&model);
    // Binds the two directions: a new current row in the selection moves the dataset's record, and
    // a move of the dataset moves the selection.
    model.bindSelection(&selection);
    QList<std::pair<int, int>> inserted;
    // One entry per signal, so the length of the list tells in how many blocks the rows reached
    // the view.
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex &, int first, int last) {
        inserted.append({first, last});
    });
    QStringList failures;
    QObject::connect(&model, &DatasetModel::navigationFailed, [&](const QString &m) { failures << m; });
    Field *nev = ds->fieldByName(QStringLiteral("Nev"));

    // An edit the database refuses: nothing is read and the grid stays on the record.
    selection.setCurrentIndex(model.index(5, 1), QItemSelectionModel::ClearAndSelect);
    ds->edit();
    // Nev is NOT NULL, so the post that has to come before leaving the record fails.
    nev->clear();
    EXPECT_FALSE(model.moveToLast());
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(ds->state(), DatasetState::Edit);
    EXPECT_EQ(selection.currentIndex().row(), 5);
    EXPECT_EQ(model.rowCount(), 100);
    EXPECT_TRUE(inserted.isEmpty());
    // Gives the refused change up; otherwise the next move would fail on it again.
    ds->cancel();

    ASSERT_TRUE(model.moveToLast());
    // Rows 0 to 99 were there already, so the single block runs from 100 to 24999.
    EXPECT_EQ(inserted, (QList<std::pair<int, int>>{{100, rows - 1}}));
    EXPECT_EQ(model.rowCount(), rows);
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_TRUE(ds->eof());
    EXPECT_EQ(ds->recNo(), rows - 1);
    EXPECT_EQ(selection.currentIndex().row(), rows - 1);
    // Only the row changes; the column the user was in is kept.
    EXPECT_EQ(selection.currentIndex().column(), 1);
    EXPECT_EQ(nev->asString(), QStringLiteral("Nev %1").arg(rows));
    EXPECT_EQ(model.data(model.index(rows - 1, 1)).toString(), QStringLiteral("Nev %1").arg(rows));

    // Back up: the grid's row moves the record.
    selection.setCurrentIndex(model.index(rows - 2, 1), QItemSelectionModel::ClearAndSelect);
    // Rows count from 0 and names from 1: row 24998 is Nev 24999.
    EXPECT_EQ(nev->asString(), QStringLiteral("Nev %1").arg(rows - 1));
    selection.setCurrentIndex(model.index(0, 1), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(nev->asString(), QStringLiteral("Nev 1"));
    // Still the one failure of the refused edit; the later moves reported none.
    EXPECT_EQ(failures.size(), 1);
}

// An open read may have to be broken off when something else runs on the connection, and taken up
// again later at the right row. The loop interrupts it in three ways and checks that each row
// still comes exactly once.
TEST_P(DatasetDb, ReadingResumesAfterOtherStatementsWithoutLosingOrRepeatingRows)
{
    fillNumbers(1000);
    // With a key the rows held are recognised; without one they are counted.
    for (bool withKey : {true, false}) {
        SCOPED_TRACE(withKey ? "key" : "no key");
        Dataset ds;
        ds.setConnectionName(conn);
        ds.setSql(QStringLiteral("SELECT UgyfelID, Nev FROM Ugyfel ORDER BY UgyfelID"));
        if (withKey)
            ds.setKeyFields({QStringLiteral("UgyfelID")});
        // 64 divides neither 150 nor 500, so those interruptions fall in the middle of a chunk.
        ds.setFetchChunk(64);
        ds.open();
        QSet<int> ids;
        int count = 0;
        for (ds.first(); !ds.eof(); ds.next()) {
            ids.insert(ds.fieldByName(QStringLiteral("UgyfelID"))->asInteger());
            ++count;
            // At this point 64 rows are held and 10 are used; the rest of the list has to be asked
            // for anew once they run out.
            if (count == 10)
                ds.suspendFetching();
            if (count % 150 == 0) {
                // A statement of someone else on the same connection.
                QSqlQuery other(qdb());
                ASSERT_TRUE(other.exec(QStringLiteral("SELECT COUNT(*) FROM Ugyfel")));
                ASSERT_TRUE(other.next());
            }
            if (count == 500) {
                // Posting through another dataset suspends pending reads first.
                auto writer = ugyfel(QStringLiteral("SELECT * FROM Ugyfel WHERE UgyfelID = 1"));
                writer->open();
                writer->edit();
                writer->fieldByName(QStringLiteral("Megj"))->setAsString(QStringLiteral("x"));
                writer->post();
            }
        }
        EXPECT_EQ(count, 1000);
        // The count alone would not show one row lost and another repeated; the distinct keys do.
        EXPECT_EQ(ids.size(), 1000);
    }
}

// Only 50 of the 300 rows are held when the new one is posted. Its key is the highest, so the
// pending read, ordered by key, would meet it again at its end.
TEST_P(DatasetDb, PostedRowIsNotReadAgainByAPendingRead)
{
    fillNumbers(300);
    auto ds = ugyfel();
    ds->setFetchChunk(50);
    ds->open();
    ds->append();
    ds->fieldByName(QStringLiteral("Nev"))->setAsString(QStringLiteral("Új"));
    ds->post();
    EXPECT_EQ(ds->recordCount(), 301);
    int news = 0;
    for (ds->first(); !ds->eof(); ds->next())
        news += ds->fieldByName(QStringLiteral("Nev"))->asString() == QStringLiteral("Új");
    EXPECT_EQ(news, 1);
}

TEST_P(DatasetDb, CalculatedFieldsFillEveryRowAlsoWhenTheHandlerReadsOn)
{
    fillNumbers(300);
    auto ds = ugyfel();
    ds->setFetchChunk(50);
    // Added before opening, as the handler fills the field from the first row on.
    ds->addCalcField(QStringLiteral("Dupla"), FieldKind::Integer);
    bool readOn = true;
    ds->onCalcFields = [&readOn](Dataset &d) {
        // The first row's handler reads the whole list, which moves the rows held.
        if (readOn) {
            // Cleared before fetchAll(), so that a call of the handler during that reading does
            // not start another one.
            readOn = false;
            d.fetchAll();
        }
        // After the list has been read on, this value must still go to the row the handler was
        // called for, although the rows may lie elsewhere in memory by now.
        d.fieldByName(QStringLiteral("Dupla"))->setAsInteger(2 * d.fieldByName(QStringLiteral("UgyfelID"))->asInteger());
    };
    ds->open();
    int rows = 0;
    for (; !ds->eof(); ds->next(), ++rows) {
        SCOPED_TRACE(rows);
        // The names check the order of the rows as well, so a calculated value cannot match by
        // sitting on a shifted row.
        EXPECT_EQ(ds->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("Nev %1").arg(rows + 1));
        EXPECT_EQ(ds->fieldByName(QStringLiteral("Dupla"))->asInteger(),
                  2 * ds->fieldByName(QStringLiteral("UgyfelID"))->asInteger());
    }
    EXPECT_EQ(rows, 300);
}

TEST_P(DatasetDb, DeclaredFieldsKeepTheirSettingsAndOverrideKinds)
{
    // The amount is converted to the stored form by hand, since exec() goes past the dataset. A
    // raw 125000 is 12.5, and the query doubles it to 25, raw 250000.
    exec(QStringLiteral("INSERT INTO Ugyfel (Nev, Osszeg) VALUES (?, ?)"),
         {QStringLiteral("A"), dialect().currencyToSql(Currency::fromRaw(125000))});
    // An expression over money has no declared type: it is declared as money.
    auto ds = ugyfel(QStringLiteral("SELECT UgyfelID, Nev, Osszeg * 2 AS Dupla FROM Ugyfel"));
    // Declared without a kind: opening fills it in from the column, while the label, origin and
    // tag set here stay.
    ds->addField(QStringLiteral("Nev"))
        .setDisplayLabel(QStringLiteral("Név"))
        .setOrigin(QStringLiteral("U.Nev"))
        .setTag(-1);
    ds->addField(QStringLiteral("Dupla"), FieldKind::Currency);
    ds->open();
    EXPECT_EQ(ds->field(0)->fieldName(), QStringLiteral("Nev")); // declared fields first
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Nev"))->kind(), FieldKind::String);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Dupla"))->asCurrency(), Currency::fromRaw(250000));
    // This field is not declared but made on opening. It still outlives close(), so a pointer to
    // it and a label set on it remain valid afterwards.
    Field *id = ds->fieldByName(QStringLiteral("UgyfelID"));
    EXPECT_EQ(id->fieldName(), QStringLiteral("UgyfelID")); // as the query spells it, on both engines
    EXPECT_EQ(id->displayLabel(), QStringLiteral("UgyfelID"));
    id->setDisplayLabel(QStringLiteral("Azonosító"));
    ds->close();
    ds->open();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("UgyfelID")), id); // same object after re-opening
    EXPECT_EQ(id->displayLabel(), QStringLiteral("Azonosító"));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Nev"))->displayLabel(), QStringLiteral("Név"));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Nev"))->tag(), -1);
}

TEST_P(DatasetDb, DeclaredNumbersReadAsAConversionWouldGiveThem)
{
    // Each engine hands whole numbers in its own width (SQLite always 64 bits): a declared
    // field holds its own type, an Integer the low 32 bits as QVariant::toInt gives them.
    struct Case {
        const char *name;
        FieldKind kind;
        QVariant want;
    };
    const Case cases[] = {
        {"Nagy", FieldKind::Integer, QVariant(int(qint64(4294967301LL)))},
        {"Kicsi", FieldKind::LargeInt, QVariant(qint64(7))},
        {"Negativ", FieldKind::Integer, QVariant(-3)},
        {"Semmi", FieldKind::Integer, QVariant()},
        {"Szoveg", FieldKind::String, QVariant(QStringLiteral("x"))},
        {"UresSzoveg", FieldKind::String, QVariant()},
    };
    auto ds = ugyfel(
        QStringLiteral("SELECT 4294967301 AS Nagy, 7 AS Kicsi, -3 AS Negativ, "
                       "CAST(NULL AS INTEGER) AS Semmi, 'x' AS Szoveg, CAST(NULL AS VARCHAR(5)) AS UresSzoveg"));
    for (const Case &c : cases)
        ds->addField(QString::fromLatin1(c.name), c.kind);
    ds->open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant v = ds->fieldByName(QString::fromLatin1(c.name))->value();
        // Validity and type are checked apart from the value, because QVariant compares numbers
        // across types: an int 7 equals a 64-bit 7. NULL must come as an invalid value, not as a
        // typed zero or an empty text.
        EXPECT_EQ(v.isValid(), c.want.isValid());
        EXPECT_EQ(v.typeId(), c.want.typeId());
        EXPECT_EQ(v, c.want);
    }
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Nagy"))->asInteger(), 5);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Kicsi"))->asLargeInt(), 7);
    // Read as a number, NULL gives 0; only value() tells the two apart.
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Semmi"))->asInteger(), 0);
}

// A failed open leaves the dataset closed but usable: the same object opens with a corrected
// query.
TEST_P(DatasetDb, FailedOpenReportsTheEngineError)
{
    auto ds = ugyfel(QStringLiteral("SELECT * FROM NincsIlyenTabla"));
    EXPECT_THROW(ds->open(), DatasetError);
    EXPECT_FALSE(ds->isActive());
    ds->setSql(QStringLiteral("SELECT * FROM Ugyfel"));
    ds->open();
    EXPECT_TRUE(ds->isActive());

    // A list that cannot be read again closes instead of showing rows it no longer has.
    exec(QStringLiteral("CREATE TABLE Ideiglenes (ID %1)").arg(dialect().columnType(FieldKind::Integer)));
    exec(QStringLiteral("INSERT INTO Ideiglenes (ID) VALUES (1)"));
    auto gone = ugyfel(QStringLiteral("SELECT ID FROM Ideiglenes"));
    gone->open();
    exec(QStringLiteral("DROP TABLE Ideiglenes"));
    // The list was open and held its row; when the second read fails it must close as well as
    // throw.
    EXPECT_THROW(gone->refresh(), DatasetError);
    EXPECT_FALSE(gone->isActive());
}

// The test that follows still belongs to this suite: googletest joins tests and parameters when
// the run starts, so their order in the source does not matter.
KALVORA_TEXT_TEST_SUITE(DatasetDb);

// A list knows when a table its columns come from was written through the data layer since it
// was read: another list's insert, update and delete, a command's or a service's statement; a
// refresh reads it anew. A list over another table, and a list held in memory, never do.
TEST_P(DatasetDb, AListTellsWhenItsTableWasWrittenSinceItWasRead)
{
    exec(QStringLiteral("CREATE TABLE Telepules (TelepulesID INTEGER PRIMARY KEY, TelepulesNev VARCHAR(40))"));
    exec(QStringLiteral("INSERT INTO Ugyfel (Nev) VALUES ('Első')"));
    auto lista = ugyfel(QStringLiteral("SELECT U.UgyfelID, U.Nev, T.TelepulesNev FROM Ugyfel U "
                                       "LEFT JOIN Telepules T ON T.TelepulesID = U.TelepulesID"));
    // Without an update table the list cannot lean on it: the tables to watch must come from the
    // origin of its columns, Ugyfel and the joined Telepules.
    lista->setUpdateTable({}, {});
    lista->open();
    Dataset masik;
    masik.setConnectionName(conn);
    // No row is ever returned, yet the column still comes from Ugyfel, so the list depends on that
    // table.
    masik.setSql(QStringLiteral("SELECT UgyfelID FROM Ugyfel WHERE 1 = 0"));
    masik.open();
    EXPECT_FALSE(tablesWrittenSinceRead(*lista));

    auto iro = ugyfel();
    iro->open();
    // Each case starts from a list that is up to date, must find it outdated after the write, and
    // refreshes it for the next case.
    const auto writes = [&](const char *what, const std::function<void()> &write) {
        SCOPED_TRACE(what);
        write();
        EXPECT_TRUE(tablesWrittenSinceRead(*lista));
        lista->refresh();
        EXPECT_FALSE(tablesWrittenSinceRead(*lista));
    };
    writes("insert", [&] {
        iro->append();
        iro->fieldByName(QStringLiteral("Nev"))->setValue(QStringLiteral("Második"));
        iro->post();
    });
    // Insert, update and delete work on one record: the new row stays current after its post, is
    // renamed, and is then removed.
    writes("update", [&] {
        iro->edit();
        iro->fieldByName(QStringLiteral("Nev"))->setValue(QStringLiteral("Harmadik"));
        iro->post();
    });
    writes("delete", [&] { iro->remove(); });
    // Telepules is empty, so this deletes nothing; a statement counts as a write by the table it
    // names, not by the rows it touched.
    writes("a command on the joined table", [&] {
        SqlCommand cmd;
        cmd.setConnectionName(conn);
        cmd.setSql(QStringLiteral("DELETE FROM Telepules WHERE TelepulesID = :ID"));
        cmd.setParam(QStringLiteral("ID"), 1);
        cmd.exec();
    });
    // The row called 'Harmadik' is already removed, so again no row changes and the list is still
    // told.
    writes("a service's statement", [&] {
        runStatement(qdb(), QStringLiteral("UPDATE Ugyfel SET Nev = ? WHERE Nev = ?"),
                     {QStringLiteral("Ötödik"), QStringLiteral("Harmadik")});
    });
    writes("a statement run unprepared", [&] {
        runUnprepared(qdb(), QStringLiteral("DELETE FROM Telepules"));
    });

    SqlCommand masTabla;
    masTabla.setConnectionName(conn);
    // The name begins with that of the watched table, so names have to be compared whole.
    masTabla.setSql(QStringLiteral("INSERT INTO Ugyfel2 (X) VALUES (1)"));
    exec(QStringLiteral("CREATE TABLE Ugyfel2 (X INTEGER)"));
    masTabla.exec();
    EXPECT_FALSE(tablesWrittenSinceRead(*lista)) << "another table";

    // Its field is called UgyfelID like the table's key, but no query stands behind it, so no
    // table can make it outdated.
    Dataset memoria;
    memoria.addField(QStringLiteral("UgyfelID"), FieldKind::Integer);
    memoria.createDataSet();
    iro->append();
    iro->fieldByName(QStringLiteral("Nev"))->setValue(QStringLiteral("Negyedik"));
    iro->post();
    EXPECT_FALSE(tablesWrittenSinceRead(memoria));
    // This list was opened before all the writes and never refreshed. The refreshes of the other
    // list have not cleared its state: each dataset compares with its own last read.
    EXPECT_TRUE(tablesWrittenSinceRead(masik));
}
