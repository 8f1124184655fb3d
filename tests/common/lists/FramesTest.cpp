// The sub-list frames on a connected data module: the temporary-table frame and its move
// routine, the in-memory grid frame and its whole-list save, and the select frame; on both
// engines.

#include "tests/common/administration/AdminTestSupport.h"

#include "common/ui/lists/BaseFrame.h"
#include "common/ui/lists/GridDataBase.h"
#include "common/ui/lists/SelectFrame.h"
#include "database/Routines.h"
#include "platform/ui/DBGrid.h"

#include <QFile>
#include <QSqlQuery>

using namespace admintest;

// Exercises three list frames against database tables that the fixture creates before each test.
// The temporary-table frame copies a parent's rows into a table of its own (state 1), edits them
// there, replaces the stored rows with them (state 2) and drops the table after closing (state 3).
// The grid frame loads a parent's rows into memory and saves by replacing that parent's stored
// rows as a whole. The select frame runs a query, sorts its result by column and writes it to a
// file. Results are checked with separate SQL, so what a frame shows and what is stored are
// compared independently.
class FramesTest : public AdminDbTest {
protected:
    bool withSchema() const override { return true; }
    void SetUp() override
    {
        AdminDbTest::SetUp();
        // Returning from the base SetUp does not end this one, so a skipped or failed start is
        // caught before the tables are created.
        if (IsSkipped() || HasFatalFailure())
            return;
        connectDataModule();
        // The primary key on ID matters to the test of a failing save, which provokes a duplicate.
        exec(QStringLiteral(
            "CREATE TABLE Tetel (ID INTEGER PRIMARY KEY, SzuloID INTEGER NOT NULL, Nev VARCHAR(50) NOT NULL, "
            "Osszeg NUMERIC(12,2), Datum DATE, Aktiv SMALLINT)"));
        // The parent key is text here and there is no unique key, so several rows may share one
        // SzuloKod.
        exec(QStringLiteral("CREATE TABLE SzovegTetel (SzuloKod VARCHAR(10) NOT NULL, Nev VARCHAR(50))"));
    }

    // Returns void because ASSERT_TRUE needs it. A failed statement is reported with its text, but
    // only this helper is left; the calling test goes on.
    void exec(const QString &sql)
    {
        QSqlQuery q(conn());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }

    // Returns the first column as strings. It uses EXPECT because ASSERT cannot be used in a
    // function that returns a value; a failed query is reported and gives an empty list.
    QStringList column(const QString &sql)
    {
        QSqlQuery q(conn());
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

namespace {

// The move routine of the test frame: Tetel rows of the parent in and out of the frame's table.
int tetelMove(RoutineCall &c, const QString &table, const QVariant &id, int state)
{
    // State 1 loads the parent's rows into the frame's table, 2 writes them back, and any other
    // state drops the table. The returned code is 0 on success.
    switch (state) {
    case 1:
        // Emptied first, so loading twice does not double the rows. ID is left out of the insert,
        // and the frame's table numbers the rows itself in the order of the stored IDs.
        c.exec(QStringLiteral("DELETE FROM %1").arg(table));
        c.exec(QStringLiteral(
                   "INSERT INTO %1 (Nev, SzuloID) SELECT Nev, SzuloID FROM Tetel WHERE SzuloID = ? ORDER BY ID")
                   .arg(table),
               {id});
        return 0;
    case 2:
        // Parent 99 makes the routine fail on purpose. It returns before any statement runs, so
        // the frame's rows must still be there afterwards.
        if (id.toInt() == 99)
            return 7;
        // The parent's rows are replaced as a whole. New IDs are shifted by parent: for parent 1
        // the frame's rows 1, 2 and 3 become 1001, 1002 and 1003, clear of the small IDs other
        // parents use. SzuloID comes from the parameter, so a row added in the frame needs none of
        // its own; hence id is bound twice.
        c.exec(QStringLiteral("DELETE FROM Tetel WHERE SzuloID = ?"), {id});
        c.exec(QStringLiteral("INSERT INTO Tetel (ID, SzuloID, Nev) SELECT ID + 1000 * ?, ?, Nev FROM %1")
                   .arg(table),
               {id, id});
        return 0;
    default: c.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table)); return 0;
    }
}

// A frame over the rows of one master record.
class TframeTetel : public TframeBase {
public:
    void Open(int user, Dataset *master) override
    {
        // The field list outlives a close, so it is built on the first Open only; otherwise a
        // second Open would add each field again.
        if (tbFrTable->fieldCount() == 0) {
            tbFrTable->addField(QStringLiteral("ID"), FieldKind::Integer).setAutoIncrement(true);
            tbFrTable->addField(QStringLiteral("SzuloID"), FieldKind::Integer);
            tbFrTable->addField(QStringLiteral("Nev"), FieldKind::String, 50)
                .setRequired(true)
                .setDisplayLabel(QStringLiteral("Név"));
        }
        // The name has to be set before the table is created, and the table has to exist before
        // the base class opens it. The "#" name is turned into one of the frame's own, beginning
        // with temp_TetelTmp_.
        SetTableName(QStringLiteral("#TetelTmp"));
        CreateTable(nullptr);
        TframeBase::Open(user, master);
    }
    int Move(int szuloID, int state, bool open)
    {
        TMoveProcedure sp;
        // The table name and the parent are copied into the closure, while the connection and the
        // state arrive when RefreshTable calls it. The code returned by tetelMove comes back
        // through it to Move's caller.
        sp.Procedure = [table = TableName(), szuloID](const QSqlDatabase &db, int nState) {
            return RoutineRegistry::run(db, QStringLiteral("TetelMove"),
                                        [&](RoutineCall &c) { return tetelMove(c, table, szuloID, nState); });
        };
        return RefreshTable(sp, state, open);
    }
};

// Builds a one-record dataset without a database, owned by parent. The final post leaves it in
// Browse, the state in which a frame must refuse changes.
Dataset *memoryMaster(QObject *parent)
{
    auto *master = new Dataset(parent);
    master->addField(QStringLiteral("SzuloID"), FieldKind::Integer);
    master->createDataSet();
    master->open();
    master->append();
    master->fieldByName(QStringLiteral("SzuloID"))->setValue(1); // no control: the master record the frame belongs to
    master->post();
    return master;
}

} // namespace

// What reaches the engine (SQL text, transactions, locks, collation) also runs on PostgreSQL;
// the rest of the window runs on SQLite.
using FramesOnBothEnginesTest = FramesTest;

// Takes one parent's rows through the full cycle of load, edit, write-back and drop, with a second
// frame of the same kind open beside it to show that the two do not mix.
TEST_P(FramesOnBothEnginesTest, TempTableFrameLoadsEditsOnlyWithTheMasterAndWritesBack)
{
    ScriptedMessageBoxes boxes;
    exec(
        QStringLiteral("INSERT INTO Tetel (ID, SzuloID, Nev) VALUES (1, 1, 'Első'), (2, 1, 'Második'), (3, 2, 'Más')"));
    // Owns the master and both frames, so they are destroyed together when the test ends.
    QWidget owner;
    Dataset *master = memoryMaster(&owner);
    auto *a = new TframeTetel;
    a->setParent(&owner);
    auto *b = new TframeTetel;
    b->setParent(&owner);
    a->Open(1, master);
    b->Open(1, master);
    // Two frames of the same kind work on two tables.
    EXPECT_NE(a->TableName(), b->TableName());
    EXPECT_TRUE(a->TableName().startsWith(QStringLiteral("temp_TetelTmp_")));

    ASSERT_EQ(a->Move(1, 1, true), 0);
    EXPECT_EQ(a->tbFrTable->recordCount(), 2);
    // Still empty after the other frame's load, which confirms that the routine filled only the
    // table named in its closure.
    EXPECT_EQ(b->tbFrTable->recordCount(), 0);
    // Browsing master: nothing can be changed.
    EXPECT_FALSE(a->FrDSInsert->isEnabled());
    EXPECT_FALSE(a->FrDSEdit->isEnabled());
    EXPECT_FALSE(a->FrDSDelete->isEnabled());
    // No update routine is called by hand here: the actions are expected to follow the master's
    // change of state.
    master->edit();
    EXPECT_TRUE(a->FrDSInsert->isEnabled());
    EXPECT_TRUE(a->FrDSEdit->isEnabled());
    EXPECT_TRUE(a->FrDSDelete->isEnabled());

    // A required field left empty stops the post.
    a->FrDSInsert->trigger();
    ASSERT_EQ(a->tbFrTable->state(), DatasetState::Insert);
    EXPECT_FALSE(a->FrDSInsert->isEnabled());
    a->FrDSPost->trigger();
    // The refused post keeps the new row open for completion instead of dropping it, and the
    // message names the field by its display label "Név".
    EXPECT_EQ(a->tbFrTable->state(), DatasetState::Insert);
    ASSERT_FALSE(boxes.shown().isEmpty());
    EXPECT_TRUE(boxes.shown().last().text.contains(QStringLiteral("Név")));
    a->tbFrTable->fieldByName(QStringLiteral("Nev"))->setValue(QStringLiteral("Harmadik")); // no control: a bare frame, no edit control
    a->FrDSPost->trigger();
    EXPECT_EQ(a->tbFrTable->state(), DatasetState::Browse);
    // Nothing reached the real table yet.
    EXPECT_EQ(column(QStringLiteral("SELECT Nev FROM Tetel WHERE SzuloID = 1 ORDER BY ID")),
              QStringList({QStringLiteral("Első"), QStringLiteral("Második")}));

    // Delete asks first.
    boxes.addAnswer(IDNO);
    // The answer was queued beforehand because the question is asked inside trigger(). With IDNO
    // all three rows stay: two loaded and one added.
    a->FrDSDelete->trigger();
    EXPECT_EQ(a->tbFrTable->recordCount(), 3);
    EXPECT_EQ(boxes.shown().last().text, QStringLiteral("Törli a rekordot?"));
    master->post();

    ASSERT_EQ(a->Move(1, 2, true), 0);
    // Ordering by ID gives the frame's own order, as the write-back numbers the rows from the
    // frame's table. The row of parent 2 must come through untouched.
    EXPECT_EQ(column(QStringLiteral("SELECT Nev FROM Tetel WHERE SzuloID = 1 ORDER BY ID")),
              QStringList({QStringLiteral("Első"), QStringLiteral("Második"), QStringLiteral("Harmadik")}));
    EXPECT_EQ(column(QStringLiteral("SELECT Nev FROM Tetel WHERE SzuloID = 2")), QStringList({QStringLiteral("Más")}));

    // State 3 after Close ends the table.
    a->Close();
    // Passed with open false, since after the drop there is no table left to reopen.
    EXPECT_EQ(a->Move(1, 3, false), 0);
    QSqlQuery q(conn());
    // The query is expected to fail: that is the proof that the table is gone.
    EXPECT_FALSE(q.exec(QStringLiteral("SELECT * FROM %1").arg(a->TableName())));
}

// Opens the frame without a master, so rows can be added freely, and then lets the write-back
// fail.
TEST_P(FramesTest, FailedMoveShowsItsCodeAndTheFrameReopens)
{
    ScriptedMessageBoxes boxes;
    QWidget owner;
    auto *a = new TframeTetel;
    a->setParent(&owner);
    a->Open(1, nullptr);
    a->tbFrTable->append();
    a->tbFrTable->fieldByName(QStringLiteral("Nev"))->setValue(QStringLiteral("X")); // no control: a bare frame, no edit control
    a->tbFrTable->post();
    // Closed by hand so that the active state checked below can only come from Move, which has to
    // reopen the table even when the routine fails.
    a->tbFrTable->close();
    EXPECT_EQ(a->Move(99, 2, true), 7);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Hibás adatbázis művelet.\rHibaszám: 7."));
    EXPECT_TRUE(a->tbFrTable->isActive());
    EXPECT_EQ(a->tbFrTable->recordCount(), 1);
    // Without a master the frame leaves the enabling of its actions alone.
    a->FrDSInsert->setEnabled(false);
    // Tried with the action both off and on, because one direction alone would also pass if the
    // update always set that same value.
    a->FrDSInsertUpdate();
    EXPECT_FALSE(a->FrDSInsert->isEnabled());
    a->FrDSInsert->setEnabled(true);
    a->FrDSInsertUpdate();
    EXPECT_TRUE(a->FrDSInsert->isEnabled());
}

namespace {

// A grid frame over Tetel. Sor and Kijelzo exist only in memory: the table has no such columns,
// and the saves below succeed, so neither reaches the INSERT.
class TFrameTetelGrid : public TFrameGridDataBase {
public:
    explicit TFrameTetelGrid(const QString &table = QStringLiteral("Tetel"))
    {
        CDSDetail->addField(QStringLiteral("Sor"), FieldKind::Integer);
        CDSDetail->addField(QStringLiteral("SzuloID"), FieldKind::Integer);
        CDSDetail->addField(QStringLiteral("ID"), FieldKind::Integer);
        CDSDetail->addField(QStringLiteral("Nev"), FieldKind::String, 50)
            .setRequired(true)
            .setDisplayLabel(QStringLiteral("Név"));
        CDSDetail->addField(QStringLiteral("Osszeg"), FieldKind::Float);
        CDSDetail->addField(QStringLiteral("Datum"), FieldKind::Date);
        CDSDetail->addField(QStringLiteral("Aktiv"), FieldKind::Boolean);
        CDSDetail->addField(QStringLiteral("Kijelzo"), FieldKind::String, 20).setTag(-1);
        // SzuloID is not selected, yet the rows are expected to carry it after a refresh: the
        // frame fills it from the key it was given, the same value that is bound to :id.
        qRefresh->setSql(QStringLiteral(
            "SELECT ID AS Sor, ID, Nev, Osszeg, Datum, Aktiv FROM Tetel WHERE SzuloID = :id ORDER BY ID"));
        Init(nullptr, 1, nullptr, table, QStringLiteral("Tételek"));
    }
    // Adds a row through the frame's own actions, as a user would, so its required-field check and
    // change tracking take part. Without an amount, Osszeg is set to a null value.
    void add(int id, const QString &nev, const QVariant &osszeg = {})
    {
        aNew->trigger();
        CDSDetail->fieldByName(QStringLiteral("ID"))->setValue(id); // no control: a bare frame, no edit control
        CDSDetail->fieldByName(QStringLiteral("Nev"))->setValue(nev); // no control: a bare frame, no edit control
        CDSDetail->fieldByName(QStringLiteral("Osszeg"))->setValue(osszeg); // no control: a bare frame, no edit control
        aPost->trigger();
    }
};

} // namespace

TEST_P(FramesTest, GridFrameSavesTheWholeListAndKeepsValuesIntact)
{
    ScriptedMessageBoxes boxes;
    exec(QStringLiteral("INSERT INTO Tetel (ID, SzuloID, Nev) VALUES (1, 5, 'Régi'), (2, 6, 'Másé')"));
    TFrameTetelGrid frame;
    // A refresh is due until the frame has loaded that very key: after Refresh(5), key 5 needs
    // none while key 6 still does.
    EXPECT_TRUE(frame.needRefresh(5));
    frame.Refresh(5);
    EXPECT_FALSE(frame.needRefresh(5));
    EXPECT_TRUE(frame.needRefresh(6));
    EXPECT_EQ(frame.CDSDetail->recordCount(), 1);
    EXPECT_EQ(frame.CDSDetail->fieldByName(QStringLiteral("SzuloID"))->asInteger(), 5);
    // Nothing changed: nothing is written.
    exec(QStringLiteral("INSERT INTO Tetel (ID, SzuloID, Nev) VALUES (3, 5, 'Később')"));
    // Row 3 was stored after the load and the frame knows nothing of it. Two rows afterwards show
    // that Save wrote nothing; a rewrite from the frame's list would have left one.
    EXPECT_TRUE(frame.Save(5));
    EXPECT_EQ(column(QStringLiteral("SELECT Nev FROM Tetel WHERE SzuloID = 5 ORDER BY ID")).size(), 2);

    // The apostrophe and the fraction check that values arrive unaltered. This save does rewrite
    // the list, so row 3, which the frame never loaded, is gone from the result, while the row of
    // parent 6 remains.
    frame.add(10, QStringLiteral("O'Brien"), 1234.5);
    EXPECT_TRUE(frame.GetDataChanged());
    ASSERT_TRUE(frame.Save(5)) << boxes.shown().value(0).text.toStdString();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(column(QStringLiteral("SELECT Nev FROM Tetel WHERE SzuloID = 5 ORDER BY ID")),
              QStringList({QStringLiteral("Régi"), QStringLiteral("O'Brien")}));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT Osszeg FROM Tetel WHERE ID = 10")).toDouble(), 1234.5);
    EXPECT_EQ(column(QStringLiteral("SELECT Nev FROM Tetel WHERE SzuloID = 6")), QStringList({QStringLiteral("Másé")}));
}

// The same empty list is saved twice with opposite results; what differs is whether the rows went
// through the frame's delete action.
TEST_P(FramesTest, GridFrameRefusesToLoseEveryRowWithoutADelete)
{
    ScriptedMessageBoxes boxes;
    exec(QStringLiteral("INSERT INTO Tetel (ID, SzuloID, Nev) VALUES (1, 5, 'A'), (2, 5, 'B')"));
    TFrameTetelGrid frame;
    frame.Refresh(5);
    // Rows gone without the user's delete (a lost load): refused.
    frame.CDSDetail->emptyDataSet();
    frame.CDSDetail->append();
    frame.CDSDetail->fieldByName(QStringLiteral("Nev"))->setValue(QStringLiteral("x")); // no control: a bare frame, no edit control
    frame.CDSDetail->post();
    frame.CDSDetail->remove();
    frame.CDSDetail->emptyDataSet();
    EXPECT_FALSE(frame.Save(5));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Nem sikerült a 2H/3H adatok mentése"));
    EXPECT_EQ(column(QStringLiteral("SELECT Nev FROM Tetel WHERE SzuloID = 5")).size(), 2);

    // Every row deleted by the user: saved as no rows.
    frame.Refresh(5);
    // One answer for each of the two delete questions.
    boxes.addAnswer(IDYES);
    boxes.addAnswer(IDYES);
    frame.aDel->trigger();
    frame.aDel->trigger();
    EXPECT_TRUE(frame.CDSDetail->isEmpty());
    // Now the empty list counts as intended, so the save removes the parent's stored rows and
    // inserts none.
    EXPECT_TRUE(frame.Save(5));
    EXPECT_TRUE(column(QStringLiteral("SELECT Nev FROM Tetel WHERE SzuloID = 5")).isEmpty());
}

// Saves a long list in one go, then makes a save fail and checks that both the table and the frame
// keep their rows.
TEST_P(FramesOnBothEnginesTest, GridFrameSavesManyRowsAndAFailureChangesNothing)
{
    ScriptedMessageBoxes boxes;
    exec(QStringLiteral("INSERT INTO Tetel (ID, SzuloID, Nev) VALUES (1, 5, 'Régi')"));
    TFrameTetelGrid frame;
    frame.Refresh(5);
    // IDs run from 100 to 1299 and so stay clear of the loaded row 1; with it the list has 1201
    // rows.
    for (int i = 0; i < 1200; ++i)
        frame.add(100 + i, QStringLiteral("Sor %1").arg(i));
    ASSERT_TRUE(frame.Save(5)) << boxes.shown().value(0).text.toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Tetel WHERE SzuloID = 5")).toInt(), 1201);

    // A duplicate key in the last rows: the statement fails and the stored rows stay.
    frame.add(1, QStringLiteral("Ütközik"));
    frame.add(1, QStringLiteral("Ütközik"));
    EXPECT_FALSE(frame.Save(5));
    ASSERT_EQ(boxes.shown().size(), 1);
    // Only the fixed start and the statement are compared, because the engine's own error text
    // differs between databases. Lines are separated by "\r".
    EXPECT_TRUE(
        boxes.shown()[0].text.startsWith(QStringLiteral("Nem sikerült a 'Tételek' adatainak mentése.\rRészletek:\r")));
    EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("INSERT INTO Tetel")));
    // The unchanged count shows that the removal of the old rows is undone together with the
    // failed insert.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Tetel WHERE SzuloID = 5")).toInt(), 1201);
    // All 1203 rows, the two rejected ones among them, stay in the frame, so the user's work is
    // not lost.
    EXPECT_EQ(frame.CDSDetail->recordCount(), 1203);
}

// The keys are chosen to catch a loose comparison: as a pattern, "A%" would match all three stored
// keys, and the apostrophe in "A'x" would break a statement that had the key pasted into it.
TEST_P(FramesOnBothEnginesTest, GridFrameKeyIsComparedExactlyAndTextKeysAreBound)
{
    ScriptedMessageBoxes boxes;
    exec(QStringLiteral(
        "INSERT INTO SzovegTetel (SzuloKod, Nev) VALUES ('A%', 'maradjon'), ('AB', 'maradjon'), ('A''x', 'régi')"));
    // The frame class is used directly: fields, query and table name are all it needs, so a
    // subclass is only a convenience.
    TFrameGridDataBase frame;
    frame.CDSDetail->addField(QStringLiteral("Sor"), FieldKind::Integer);
    frame.CDSDetail->addField(QStringLiteral("SzuloKod"), FieldKind::String, 10);
    frame.CDSDetail->addField(QStringLiteral("Nev"), FieldKind::String, 50);
    // The key column is not selected; as with the integer key, the frame supplies it, and the new
    // row below is saved under "A'x" without setting it.
    frame.qRefresh->setSql(QStringLiteral("SELECT 0 AS Sor, Nev FROM SzovegTetel WHERE SzuloKod = :id"));
    frame.Init(nullptr, 1, nullptr, QStringLiteral("SzovegTetel"), QStringLiteral("Szöveg"));
    frame.Refresh(QStringLiteral("A'x"));
    EXPECT_EQ(frame.CDSDetail->recordCount(), 1);
    frame.aNew->trigger();
    frame.CDSDetail->fieldByName(QStringLiteral("Nev"))->setValue(QStringLiteral("új")); // no control: a bare frame, no edit control
    frame.aPost->trigger();
    ASSERT_TRUE(frame.Save(QStringLiteral("A'x"))) << boxes.shown().value(0).text.toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT Nev FROM SzovegTetel WHERE SzuloKod = 'A''x' ORDER BY Nev")),
              QStringList({QStringLiteral("régi"), QStringLiteral("új")}));
    // The rows of both other keys have to survive a save that replaces those of "A'x".
    EXPECT_EQ(column(QStringLiteral("SELECT Nev FROM SzovegTetel WHERE SzuloKod <> 'A''x'")).size(), 2);
    // "A%" as a key touches no other key.
    frame.Refresh(QStringLiteral("A%"));
    boxes.addAnswer(IDYES);
    frame.aDel->trigger();
    // The single row of "A%" was deleted by the user, so an empty list is saved under that key.
    // "AB" and the two "A'x" rows must remain.
    ASSERT_TRUE(frame.Save(QStringLiteral("A%")));
    EXPECT_EQ(column(QStringLiteral("SELECT SzuloKod FROM SzovegTetel ORDER BY SzuloKod")),
              QStringList({QStringLiteral("A'x"), QStringLiteral("A'x"), QStringLiteral("AB")}));
}

// Follows a row that is begun, refused and cancelled. The table is empty here, so the frame starts
// without rows.
TEST_P(FramesTest, GridFrameIsNotPostableWhileARowIsEdited)
{
    ScriptedMessageBoxes boxes;
    TFrameTetelGrid frame;
    frame.Refresh(5);
    frame.aNew->trigger();
    // While a row is open the edit area is enabled and the grid is locked, so the user cannot move
    // to another row before posting or cancelling.
    EXPECT_TRUE(frame.pnlControls->isEnabled());
    EXPECT_FALSE(frame.GFRDetail->isEnabled());
    // With true the refusal is also shown as a message, which names the frame by the title given
    // to Init.
    EXPECT_FALSE(frame.IsPostable(true));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Nem mentette le a 'Tételek' fül adatait."));
    // A required field left empty.
    frame.aPost->trigger();
    EXPECT_EQ(boxes.shown().last().text, QStringLiteral("A mező kitöltése kötelező: Név"));
    EXPECT_TRUE(frame.CDSDetail->isEditing());
    frame.aCancel->trigger();
    // Cancelling closes the open row, and the frame can be saved again.
    EXPECT_TRUE(frame.IsPostable(true));
    frame.New();
    EXPECT_TRUE(frame.CDSDetail->isEmpty());
}

// Takes the frame from no query at all through failed ones to a working one, then sorts the result
// and saves it to files.
TEST_P(FramesTest, SelectFrameRunsSortsAndSaves)
{
    exec(QStringLiteral("INSERT INTO Tetel (ID, SzuloID, Nev) VALUES (1, 5, 'Béla'), (2, 5, 'Anna'), (3, 6, 'Cecil')"));
    TframeSelect frame;
    frame.Open(1);
    EXPECT_FALSE(frame.IsActiveQuery());
    // An empty text and a statement that fails are both answered with false, and neither leaves a
    // query active.
    EXPECT_FALSE(frame.ReQuery(QString()));
    EXPECT_FALSE(frame.ReQuery(QStringLiteral("SELECT nincs FROM sehol")));
    EXPECT_FALSE(frame.IsActiveQuery());
    ASSERT_TRUE(frame.ReQuery(QStringLiteral("SELECT ID, Nev FROM Tetel ORDER BY ID")));
    EXPECT_EQ(frame.qSelect->recordCount(), 3);
    // Title clicks sort only when switched on.
    frame.TitleClick(1);
    EXPECT_EQ(frame.qSelect->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("Béla"));
    frame.SetColumnsAutoSort(true);
    frame.TitleClick(1);
    // The index is the column number plus one, with the sign as direction: column 1 gives 2
    // ascending and -2 descending. The offset lets column 0 have a sign as well.
    EXPECT_EQ(frame.SortIndex(), 2);
    EXPECT_EQ(frame.qSelect->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("Anna"));
    frame.TitleClick(1);
    EXPECT_EQ(frame.SortIndex(), -2);
    EXPECT_EQ(frame.qSelect->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("Cecil"));

    const QString csv = path(QStringLiteral("lista.csv"));
    const QString upper = path(QStringLiteral("lista.CSV"));
    const QString xml = path(QStringLiteral("lista.xml"));
    EXPECT_TRUE(frame.SaveToFile(csv));
    // The extension decides the format and is compared exactly, so ".CSV" is refused and no file
    // is created.
    EXPECT_FALSE(frame.SaveToFile(upper));
    EXPECT_FALSE(QFile::exists(upper));
    ASSERT_TRUE(frame.SaveToFile(xml));
    QFile c(csv);
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    // The first line is already data, with no header, and follows the sort on screen: descending
    // by name, so Cecil comes first. Trimming removes a carriage return if the line ends with one.
    EXPECT_EQ(c.readAll().split('\n').first().trimmed(), QByteArray("3,Cecil"));
    QFile x(xml);
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    const QByteArray content = x.readAll();
    EXPECT_TRUE(content.contains("rs:data"));
    // The XML holds a value as an attribute named after its field.
    EXPECT_TRUE(content.contains("Nev=\"Anna\""));
}
// GoogleTest registers TEST_P tests under the suite name written in them, so the alias counts as a
// second suite. Each name needs its own instantiation, or its tests would not run.
KALVORA_WINDOW_TEST_SUITE(FramesTest);
KALVORA_DB_TEST_SUITE(FramesOnBothEnginesTest);
