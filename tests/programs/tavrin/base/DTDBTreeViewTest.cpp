// The self-referencing tree over a small table whose rows name their parent ("0" for the top):
// the tree follows the dataset (insert, delete, re-parent, filter), the dataset follows the
// tree, a missing parent or a loop of parents shows the message, drops and renames write the
// row, and an error while following goes to the error log.

#include "common/model/base/ErrorLog.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "registry/ui/base/DTDBTreeView.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestText.h"

#include <QFile>
#include <QTemporaryDir>

// open() builds the chain of dataset, source and tree, and the tests then act on one end and look
// at the other. Rows are put in with plain SQL before open(), so the tree first meets them when
// the dataset opens.
class DTDBTreeViewTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Set before anything can write to the error log, which then lands in the temporary
        // folder.
        qputenv("XDG_DATA_HOME", m_dataDir.path().toUtf8());
        ASSERT_TRUE(db->open(str("dtfa")));
        // ID is filled in by the engine on both sides, since the test that appends rows posts them
        // without one.
        const bool pg = db->engine() == TestDatabase::Engine::PostgreSQL;
        runTestSql(conn(),
                   pg ? str("CREATE TABLE DtFa (ID SERIAL PRIMARY KEY, SzuloID INTEGER, Nev VARCHAR(50))")
                      : str("CREATE TABLE DtFa (ID INTEGER PRIMARY KEY, SzuloID INTEGER, Nev VARCHAR(50))"));
    }
    void TearDown() override
    {
        // From the user back to the used: the tree refers to the source and the source to the
        // dataset. All three must be gone before the base class takes the database down.
        tree.reset();
        source.reset();
        ds.reset();
        qunsetenv("XDG_DATA_HOME");
        DbTest::TearDown();
    }

    QSqlDatabase conn() const { return QSqlDatabase::database(str("dtfa")); }
    // Writes the ID itself, which does not move PostgreSQL's SERIAL counter on. A test that mixed
    // this with ds->append() could get an ID already taken.
    void row(int id, int parent, const char *name)
    {
        runTestSql(conn(), str("INSERT INTO DtFa (ID, SzuloID, Nev) VALUES (?, ?, ?)"), {id, parent, str(name)});
    }
    // Reads the table directly, past the dataset and the tree. No row gives an invalid QVariant.
    QVariant value(const QString &sql)
    {
        QSqlQuery q = runTestSql(conn(), sql);
        return q.next() ? q.value(0) : QVariant();
    }

    // The condition is put right before ORDER BY, so it has to begin with a space and bring its
    // own WHERE.
    void open(const QString &where = QString())
    {
        ds = std::make_unique<Dataset>();
        ds->setConnectionName(str("dtfa"));
        ds->setSql(str("SELECT ID, SzuloID, Nev FROM DtFa") + where + str(" ORDER BY ID"));
        // Names the table and the key column for writing, which post() and remove() need.
        ds->setUpdateTable(str("DtFa"), {str("ID")});
        ds->addField(str("ID"), FieldKind::Integer);
        ds->addField(str("SzuloID"), FieldKind::Integer);
        ds->addField(str("Nev"), FieldKind::String, 50);
        source = std::make_unique<DataSource>(ds.get());
        tree = std::make_unique<TDTADOTree>();
        tree->setObjectName(str("Treemaster"));
        tree->SetDBTreeFields({str("ID"), str("SzuloID"), str("Nev"), QString(), str("0")});
        tree->SetDataSource(source.get());
        // Opened last, when the tree is already linked, so the tree fills itself by following the
        // dataset.
        ds->open();
    }
    QString current() const { return tree->currentItem() ? tree->currentItem()->text(0) : QString(); }
    QString currentRow() const { return ds->fieldByName(str("Nev"))->asString(); }
    // Null while the node has not been read, which is how the tests tell an unread branch.
    QTreeWidgetItem *node(int id) const { return tree->nodeOfKey(QString::number(id)); }
    // The ASSERT leaves only this method, so the test goes on after a row that was not found.
    void go(int id) { ASSERT_TRUE(ds->locate(str("ID"), id)); }
    // A null parent stands for the top level. The list holds just the nodes read so far.
    QStringList children(QTreeWidgetItem *parent) const
    {
        QStringList out;
        const int n = parent ? parent->childCount() : tree->topLevelItemCount();
        for (int i = 0; i < n; ++i)
            out << (parent ? parent->child(i) : tree->topLevelItem(i))->text(0);
        return out;
    }
    QString errorLog() const
    {
        QFile f(ErrorLogFileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static QStringList texts(const ScriptedMessageBoxes &boxes)
    {
        QStringList out;
        for (const MessageBoxRequest &r : boxes.shown())
            out << r.caption + str(": ") + r.text;
        return out;
    }

    QTemporaryDir m_dataDir;
    std::unique_ptr<Dataset> ds;
    std::unique_ptr<DataSource> source;
    std::unique_ptr<TDTADOTree> tree;
};

TEST_P(DTDBTreeViewTest, AnEmptyTableShowsNoNodeAndTheFirstTopRowIsSelected)
{
    open();
    EXPECT_EQ(tree->nodeCount(), 0);
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    // The first row is made through the dataset alone. Parent 0 puts it at the top, and the tree
    // must show and select it without being asked.
    ds->append();
    ds->fieldByName(str("SzuloID"))->setValue(0);
    ds->fieldByName(str("Nev"))->setAsString(str("Hivatal"));
    ds->post();
    EXPECT_EQ(children(nullptr), QStringList{str("Hivatal")});
    EXPECT_EQ(current(), str("Hivatal"));

    // A child inserted under it appears under it, selected.
    const int hivatal = ds->fieldByName(str("ID"))->asInteger();
    ds->append();
    ds->fieldByName(str("SzuloID"))->setValue(hivatal);
    ds->fieldByName(str("Nev"))->setAsString(str("Pénzügy"));
    ds->post();
    EXPECT_EQ(children(tree->topLevelItem(0)), QStringList{str("Pénzügy")});
    EXPECT_EQ(current(), str("Pénzügy"));
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
}

TEST_P(DTDBTreeViewTest, TheTreeAndTheDatasetFollowEachOther)
{
    row(1, 0, "Hivatal");
    row(2, 1, "Adó");
    row(3, 2, "Helyi adók");
    row(4, 0, "Iskola");
    open();
    EXPECT_EQ(children(nullptr), (QStringList{str("Hivatal"), str("Iskola")}));
    EXPECT_EQ(current(), str("Hivatal"));
    EXPECT_EQ(node(2), nullptr) << "children are read when expanded";
    // The dataset on a deep row: the path is read down to it.
    go(3);
    EXPECT_EQ(current(), str("Helyi adók"));
    EXPECT_TRUE(node(2)->isExpanded());
    // A node chosen in the tree moves the dataset.
    tree->setCurrentItem(node(4));
    EXPECT_EQ(currentRow(), str("Iskola"));
    // CurrentRecordHasChildren answers for the dataset's row, so the row is moved before each
    // question.
    go(1);
    EXPECT_TRUE(tree->CurrentRecordHasChildren());
    go(4);
    EXPECT_FALSE(tree->CurrentRecordHasChildren());
    // A caption posted elsewhere follows.
    ds->edit();
    ds->fieldByName(str("Nev"))->setAsString(str("Iskola 2"));
    ds->post();
    EXPECT_EQ(node(4)->text(0), str("Iskola 2"));
}

TEST_P(DTDBTreeViewTest, ADeletedRowSelectsTheNextSiblingThenThePreviousThenTheParent)
{
    row(1, 0, "Hivatal");
    row(2, 1, "Adó");
    row(3, 1, "Építés");
    row(4, 1, "Pénzügy");
    open();
    go(3);
    ASSERT_EQ(current(), str("Építés"));
    struct Lepes {
        const char *tree;
        QStringList children;
    };
    // From row 3: deleting Építés selects the next sibling Pénzügy, deleting that leaves only the
    // previous one, Adó, and deleting Adó leaves the parent Hivatal.
    for (const Lepes &l :
         {Lepes{"Pénzügy", {str("Adó"), str("Pénzügy")}}, Lepes{"Adó", {str("Adó")}}, Lepes{"Hivatal", {}}}) {
        SCOPED_TRACE(l.tree);
        // Deletes the row that the step before selected, so the steps build on each other and
        // their order can't be changed.
        ds->remove();
        EXPECT_EQ(current(), str(l.tree));
        EXPECT_EQ(currentRow(), str(l.tree));
        EXPECT_EQ(children(node(1)), l.children);
    }
}

TEST_P(DTDBTreeViewTest, ARowMovedUnderANodeNotYetReadGoesUntilThatNodeIsExpanded)
{
    row(1, 0, "Hivatal");
    row(2, 1, "Adó");
    row(3, 1, "Építés");
    row(4, 3, "Tervtár");
    open();
    go(2);
    ASSERT_EQ(node(4), nullptr);
    ds->edit();
    // Row 4 lies under the collapsed Építés and has no node yet, so Adó has nowhere to go and its
    // node disappears from the tree.
    ds->fieldByName(str("SzuloID"))->setValue(4);
    ds->post();
    EXPECT_EQ(node(2), nullptr);
    EXPECT_EQ(children(node(1)), QStringList{str("Építés")});
    // Expanding Építés reads Tervtár but not what lies under it. Adó comes back only when Tervtár
    // is expanded in its turn.
    node(3)->setExpanded(true);
    ASSERT_NE(node(4), nullptr);
    EXPECT_EQ(node(2), nullptr);
    node(4)->setExpanded(true);
    EXPECT_EQ(children(node(4)), QStringList{str("Adó")});

    // Moved under a node already read: it appears there at once.
    go(2);
    ds->edit();
    // Back to the top level, which has been read, so the node moves there at once and stays
    // selected.
    ds->fieldByName(str("SzuloID"))->setValue(0);
    ds->post();
    EXPECT_EQ(children(nullptr), (QStringList{str("Hivatal"), str("Adó")}));
    EXPECT_TRUE(children(node(4)).isEmpty());
    EXPECT_EQ(current(), str("Adó"));
}

TEST_P(DTDBTreeViewTest, TheDatasetsFilterRestrictsEveryLevel)
{
    // One "x" row stands on each of the three levels, so a level read without the dataset's
    // condition would show it.
    row(1, 0, "Hivatal");
    row(2, 1, "Adó");
    row(3, 1, "x Régi");
    row(4, 2, "Helyi adók");
    row(5, 2, "x Megszűnt");
    row(6, 0, "x Archívum");
    open(str(" WHERE Nev NOT LIKE 'x%'"));
    EXPECT_EQ(children(nullptr), QStringList{str("Hivatal")});
    node(1)->setExpanded(true);
    EXPECT_EQ(children(node(1)), QStringList{str("Adó")});
    node(2)->setExpanded(true);
    EXPECT_EQ(children(node(2)), QStringList{str("Helyi adók")});
}

TEST_P(DTDBTreeViewTest, AMissingParentOrALoopShowsTheMessageAndNoNode)
{
    // Row 2 names a parent that does not exist, while rows 3 and 4 name each other.
    row(1, 0, "Hivatal");
    row(2, 99, "Árva");
    row(3, 4, "Kör egy");
    row(4, 3, "Kör kettő");
    open();
    struct Eset {
        int id;
        const char *message;
    };
    // For row 2 the message names the missing 99. For row 3 the way up goes to 4 and back to 3, so
    // it names 3 and stops instead of going round for ever.
    for (const Eset &e : {Eset{2, "Information: Nem találom a szülő mezőt (ID=99). Rossz az adatbázis."},
                          Eset{3, "Information: Nem találom a szülő mezőt (ID=3). Rossz az adatbázis."}}) {
        SCOPED_TRACE(e.id);
        ScriptedMessageBoxes boxes;
        go(e.id);
        EXPECT_EQ(texts(boxes), QStringList{str(e.message)});
        EXPECT_EQ(node(e.id), nullptr);
        // Hivatal alone remains: no half-built path is left behind in the tree.
        EXPECT_EQ(tree->nodeCount(), 1);
    }
}

TEST_P(DTDBTreeViewTest, DropsAskAndReParentUnlessOntoItselfOrItsOwnBranch)
{
    row(1, 0, "Hivatal");
    row(2, 1, "Adó");
    row(3, 2, "Helyi adók");
    row(4, 0, "Iskola");
    open();
    // Reads the path down to row 3, so that nodes 2 and 3 exist for the drops below.
    go(3);
    auto parentOf = [&](int id) { return value(str("SELECT SzuloID FROM DtFa WHERE ID = %1").arg(id)).toInt(); };
    {
        ScriptedMessageBoxes boxes;
        // The first node is the one dragged, the second the target. The next call drops Hivatal
        // into its own grandchild, which would make a loop; both are turned down without a
        // question.
        tree->dropNode(node(2), node(2));
        tree->dropNode(node(1), node(3));
        EXPECT_TRUE(boxes.shown().isEmpty());
        EXPECT_EQ(parentOf(1), 0);
        EXPECT_EQ(parentOf(2), 1);
    }
    {
        // Answering no leaves the row and the node where they were.
        ScriptedMessageBoxes boxes({IDNO});
        tree->dropNode(node(2), node(4));
        EXPECT_EQ(texts(boxes), QStringList{str("Question: Move node Adó into node Iskola?")});
        EXPECT_EQ(parentOf(2), 1);
        EXPECT_EQ(node(2)->parent(), node(1));
    }
    {
        ScriptedMessageBoxes boxes({IDYES});
        tree->dropNode(node(2), node(4));
        EXPECT_EQ(parentOf(2), 4);
        // The node is looked up again by its key, since a pointer kept from before the move may no
        // longer be valid.
        ASSERT_NE(node(2), nullptr);
        EXPECT_EQ(node(2)->parent(), node(4));
        EXPECT_EQ(children(node(1)), QStringList{});
    }
}

TEST_P(DTDBTreeViewTest, RenamingInPlaceStoresTheName)
{
    row(1, 0, "Hivatal");
    row(2, 0, "Iskola");
    open();
    // Changing the text raises the same item change as typing over the caption. The dataset still
    // stands on the first row, so it has to move to row 2 before writing.
    node(2)->setText(0, str("Általános iskola"));
    EXPECT_EQ(value(str("SELECT Nev FROM DtFa WHERE ID = 2")).toString(), str("Általános iskola"));
    EXPECT_EQ(currentRow(), str("Általános iskola"));
    EXPECT_EQ(tree->nodeCaption(node(2)), str("Általános iskola"));
}

TEST_P(DTDBTreeViewTest, AnErrorWhileFollowingGoesToTheErrorLog)
{
    row(1, 0, "Hivatal");
    ScriptedMessageBoxes boxes;
    open();
    // The value for the top parent is no number, though SzuloID is an integer field. The tree ends
    // up empty, no box is shown, and the log entry names the tree by the object name given in
    // open().
    tree->SetDBTreeFields({str("ID"), str("SzuloID"), str("Nev"), QString(), str("nem szám")});
    EXPECT_EQ(tree->nodeCount(), 0);
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(errorLog().contains(str("Treemaster"))) << errorLog().toStdString();
}

KALVORA_DB_TEST_SUITE(DTDBTreeViewTest);
