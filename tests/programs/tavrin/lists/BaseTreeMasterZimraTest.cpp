// The tree-and-list base over a small plan of ours: groups "A" and "B", branches "A1", "A2",
// "B1", items numbered 7, 13, 27 and one without number (with a date, a flag and a lookup
// key), and a list of rows per branch. The tree filter, the levels' statements, ordering, the
// empty tree, the list following the branch, and a level that fails with the engine's
// time-out or deadlock.

#include "tests/common/administration/AdminTestSupport.h"

#include "common/model/base/ErrorLog.h"
#include "common/ui/controls/DateFilterPanel.h"
#include "platform/core/MessageBox.h"
#include "platform/data/SqlRun.h"
#include "registry/ui/base/LevelTree.h"
#include "registry/ui/lists/BaseTreeMasterZimra.h"
#include "tests/support/TestText.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestCombo.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace admintest;

namespace {

// The fixture's variants, set before a window is made.
struct FaProbaPlan {
    // Becomes the third entry of DisplayFields, so it decides which column names the items and
    // which field the level 2 filter cell works on.
    QString itemField = QStringLiteral("Nev");
    // Spliced into the item statement after FROM. A test can put the items in another table, as
    // long as it has the same columns.
    QString itemTable = QStringLiteral("IktProbaTetel");
    QString rootCondition;
    QString branchCondition;
};
// The form's constructor reads this once, so a change made after open() has no effect on the
// window already standing. SetUp puts the defaults back, which keeps one test's variant out of the
// next.
FaProbaPlan faProbaPlan;

class TfrmFaProba : public TfrmBaseTreeMasterZimra {
public:
    TfrmFaProba(QObject *owner, int user, int type, int style)
        : TfrmBaseTreeMasterZimra(owner, user, type, style)
    {
        setWindowTitle(str("Fa próba"));
        const FaProbaPlan &plan = faProbaPlan;
        // The root statement has no WHERE of its own, so rootCondition has to bring the keyword
        // along, as in "WHERE ACNev = 'C'". ORDER BY is added after it and must stay last.
        quTreeroot->setSql(str("SELECT AgazatCsoportID, ACNev FROM IktAgazatCsoport") + plan.rootCondition
                           + str("\nORDER BY AgazatCsoportID"));
        quTreeroot->addField(str("AgazatCsoportID"), FieldKind::Integer).setOrigin(str("AgazatCsoportID"));
        quTreeroot->addField(str("ACNev"), FieldKind::String, 200)
            .setOrigin(str("ACNev"))
            .setDisplayLabel(str("Csoport"));
        // Here a WHERE already stands, so branchCondition has to begin with AND or OR. The
        // parameter carries the name of the group key field, which ties the branches to the group
        // above them.
        quTreechiel->setSql(str("SELECT IktAgazatID, AgazatCsoportID, AGNev, AGSzam FROM IktAgazatok\n"
                                "WHERE AgazatCsoportID = :AgazatCsoportID")
                            + plan.branchCondition + str("\nORDER BY AGSzam"));
        quTreechiel->addField(str("IktAgazatID"), FieldKind::Integer).setOrigin(str("IktAgazatID"));
        quTreechiel->addField(str("AgazatCsoportID"), FieldKind::Integer).setOrigin(str("AgazatCsoportID"));
        quTreechiel->addField(str("AGNev"), FieldKind::String, 200)
            .setOrigin(str("AGNev"))
            .setDisplayLabel(str("Ágazat"));
        quTreechiel->addField(str("AGSzam"), FieldKind::Integer).setOrigin(str("AGSzam"));
        quTipus = new Dataset(this);
        quTipus->setConnectionName(quMaster->connectionName());
        quTipus->setSql(str("SELECT TipusID, TipusNev FROM IktProbaTipus ORDER BY TipusID"));
        // The table gets the alias T whatever its name is, so the field origins below ("T.Szam",
        // "T.Nev") hold for each value of itemTable.
        qutetelek->setSql(str("SELECT T.ID, T.IktAgazatID, T.Szam, T.Nev, T.Datum, T.Kesz, T.TipusID FROM ")
                          + plan.itemTable + str(" T\nWHERE T.IktAgazatID = :IktAgazatID\nORDER BY T.ID"));
        qutetelek->addField(str("ID"), FieldKind::Integer).setOrigin(str("T.ID"));
        qutetelek->addField(str("IktAgazatID"), FieldKind::Integer).setOrigin(str("T.IktAgazatID"));
        qutetelek->addField(str("Szam"), FieldKind::Integer).setOrigin(str("T.Szam")).setDisplayLabel(str("Szám"));
        qutetelek->addField(str("Nev"), FieldKind::String, 40).setOrigin(str("T.Nev")).setDisplayLabel(str("Név"));
        qutetelek->addField(str("Datum"), FieldKind::Date)
            .setOrigin(str("T.Datum"))
            .setDisplayLabel(str("Dátum"))
            .setDisplayFormat(str("yyyy.MM.dd"));
        qutetelek->addField(str("Kesz"), FieldKind::Boolean).setOrigin(str("T.Kesz")).setDisplayLabel(str("Kész"));
        qutetelek->addField(str("TipusID"), FieldKind::Integer).setOrigin(str("T.TipusID"));
        // The item's TipusID is looked up in quTipus and TipusNev is shown in its place. The
        // origin is the stored number, T.TipusID, because the name is no column of the item
        // statement.
        qutetelek
            ->addLookupField(str("Tipus"), FieldKind::Integer, quTipus, str("TipusID"), str("TipusID"), str("TipusNev"))
            .setOrigin(str("T.TipusID"))
            .setDisplayLabel(str("Típus"));
        // The list takes the branch key as its parameter, which is how it can follow the current
        // branch: 12 gives the single row "L-A2", 21 gives none.
        quMaster->setSql(str("SELECT ID, IktAgazatID, Nev FROM IktProbaLista\nWHERE IktAgazatID = :IktAgazatID"));
        quMaster->addField(str("ID"), FieldKind::Integer).setOrigin(str("ID")).setVisible(false);
        quMaster->addField(str("IktAgazatID"), FieldKind::Integer).setOrigin(str("IktAgazatID")).setVisible(false);
        quMaster->addField(str("Nev"), FieldKind::String, 40).setOrigin(str("Nev")).setDisplayLabel(str("Név"));
        // One key field per level, root first, in the same order as DisplayFields below. The paths
        // in the tests are made of these keys: {1, 11, 3} is group 1, branch 11, item 3.
        TreeKeyFields = {str("AgazatCsoportID"), str("IktAgazatID"), str("ID")};
        DBMasterTreeView->DisplayFields = {str("ACNev"), str("AGNev"), plan.itemField};
    }
    Dataset *quTipus = nullptr;

protected:
    void FormCreate(QObject *Sender) override
    {
        TfrmBaseTreeMasterZimra::FormCreate(Sender);
        // no control: the descendant's own design, as the base offers the tree's filter to it
        PlTreeTop->setVisible(true);
        // Loads the tree only after the base's FormCreate has run and the filter panel is on, so a
        // new window already shows its root nodes.
        RefreshTree();
    }
};

// Records every box; may run something while the box is up.
class FaProbaBoxes {
public:
    explicit FaProbaBoxes(std::function<void()> onBox = {})
    {
        // The text is stored before onBox runs, so the box is on record whatever the callback
        // does. The lambda holds this object's address, so the handler must not outlive it; the
        // destructor puts the former one back.
        m_previous = setMessageBoxHandler([this, onBox](const MessageBoxRequest &r) {
            shown << r.text;
            if (onBox)
                onBox();
            return MB_OK;
        });
    }
    ~FaProbaBoxes() { setMessageBoxHandler(m_previous); }
    QStringList shown;

private:
    MessageBoxHandler m_previous;
};

} // namespace

class BaseTreeMasterZimraTest : public AdministratorDbTest {
protected:
    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        // The base SetUp may have skipped or failed, and a return from there does not stop this
        // method. Without this test the statements below would run with no usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        faProbaPlan = FaProbaPlan();
        // A temporary directory per test stands in for the user's data directory, so files kept
        // there by one test are not found by the next.
        qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
        exec(str("INSERT INTO IktAgazatCsoport (AgazatCsoportID, ACBetu, ACNev) VALUES (1, 'A', 'A'), (2, 'B', 'B')"));
        // The numbers run against the names on purpose: by AGSzam the order is A2 (1), A1 (2), by
        // name A1, A2. The ordering test can tell the two apart only because of this.
        exec(str("INSERT INTO IktAgazatok (IktAgazatID, AgazatCsoportID, AGNev, AGSzam) VALUES "
                 "(11, 1, 'A1', 2), (12, 1, 'A2', 1), (21, 2, 'B1', 3)"));
        exec(str("CREATE TABLE IktProbaTipus (TipusID INTEGER PRIMARY KEY, TipusNev VARCHAR(20))"));
        exec(str("INSERT INTO IktProbaTipus VALUES (1, 'Első'), (2, 'Második')"));
        exec(str("CREATE TABLE IktProbaTetel (ID INTEGER PRIMARY KEY, IktAgazatID INTEGER, Szam INTEGER, "
                 "Nev VARCHAR(40), Datum DATE, Kesz SMALLINT, TipusID INTEGER)"));
        const Dialect &d = Dialect::of(conn());
        // Items 1 to 4 belong to branch 11 and item 5 to 21, so a filter that lost the branch
        // could show. Item 2 has an empty name and item 3 a NULL one. The dates go through the
        // dialect, as engines keep them in different forms.
        exec(str("INSERT INTO IktProbaTetel VALUES (1, 11, 7, 'Hét', ?, 1, 1), (2, 11, 13, '', ?, 0, 2), "
                 "(3, 11, 27, NULL, ?, 1, 2), (4, 11, NULL, 'Nincs', NULL, 0, 1), (5, 21, 5, 'Öt', NULL, 1, 1)"),
             {d.dateToSql(QDate(2024, 3, 5)), d.dateToSql(QDate(2024, 3, 6)), d.dateToSql(QDate(2024, 3, 5))});
        exec(str("CREATE TABLE IktProbaLista (ID INTEGER PRIMARY KEY, IktAgazatID INTEGER, Nev VARCHAR(40))"));
        exec(str("INSERT INTO IktProbaLista VALUES (1, 11, 'L-A1-a'), (2, 11, 'L-A1-b'), (3, 12, 'L-A2')"));
    }
    void TearDown() override
    {
        qunsetenv("XDG_DATA_HOME");
        AdministratorDbTest::TearDown();
    }

    FormPtr<TfrmFaProba> open()
    {
        // Change faProbaPlan before this call. The window is shown, sized and given its pending
        // events, because the tests ask for the visibility of its controls, and that is false for
        // children of a hidden window.
        auto *w = CreateForm<TfrmFaProba>(nullptr, m_admin, 0, FormStyleMDIChild);
        w->Show();
        w->resize(900, 700);
        QApplication::processEvents();
        return FormPtr<TfrmFaProba>(w);
    }

    // The texts of the nodes under a path (the root nodes for an empty one).
    static QStringList nodes(LevelTree *tree, const QVariantList &path)
    {
        // Null stands for the invisible root throughout: the loops then read the top-level items
        // instead of a node's children.
        QTreeWidgetItem *node = nullptr;
        for (const QVariant &key : path) {
            QTreeWidgetItem *next = nullptr;
            const int n = node ? node->childCount() : tree->topLevelItemCount();
            for (int i = 0; i < n; ++i) {
                QTreeWidgetItem *c = node ? node->child(i) : tree->topLevelItem(i);
                if (LevelTree::nodeKey(c).toInt() == key.toInt())
                    next = c;
            }
            if (!next)
                return {str("<none>")};
            // Children have to be loaded before they are counted. This is done for the last key as
            // well, since the collecting loop below reads that node's children.
            tree->loadChildren(next);
            node = next;
        }
        QStringList out;
        const int n = node ? node->childCount() : tree->topLevelItemCount();
        for (int i = 0; i < n; ++i)
            out << (node ? node->child(i) : tree->topLevelItem(i))->text(0);
        return out;
    }
    // The keys of the current node's children.
    static QList<int> itemKeys(LevelTree *tree)
    {
        QList<int> out;
        QTreeWidgetItem *n = tree->currentItem();
        // No current node gives an empty list, the same as a node without children. The filter
        // test therefore checks the current path before it compares keys.
        if (!n)
            return out;
        tree->loadChildren(n);
        for (int i = 0; i < n->childCount(); ++i)
            out << LevelTree::nodeKey(n->child(i)).toInt();
        return out;
    }
    static QStringList listNames(Dataset &ds)
    {
        QStringList out;
        for (int row = 0; row < ds.recordCount(); ++row)
            out << ds.fieldByName(str("Nev"))->valueAt(row).toString();
        return out;
    }
    // Runs a statement directly on the test's connection, past the window, and returns the first
    // column. The binds fill the question marks in order. A failed statement is reported but does
    // not stop the test; the result is then empty.
    QStringList rowsByHand(const QString &sql, const QVariantList &binds = {})
    {
        QStringList out;
        QSqlQuery q(conn());
        q.prepare(sql);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    QString errorLog() const
    {
        QFile f(ErrorLogFileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir m_data;
};

struct TreeFilterCase {
    const char *field;
    std::function<void(QWidget *cell)> fill;
    // The keys of the items expected to remain, in ID order, since the item statement sorts by
    // T.ID.
    QList<int> items;
};

static std::function<void(QWidget *)> typed(const char *text)
{
    // Only the pointer is captured, not the characters, so the text must outlive the closure. The
    // string literals used in the cases do.
    return [text](QWidget *cell) { retype(cell, QString::fromUtf8(text)); };
}
static std::function<void(QWidget *)> chosen(int index)
{
    // The index is a position in the combo box, not a stored value. In the cases below position 1
    // leaves the items with Kesz = 1 and position 2 those with 0.
    return [index](QWidget *cell) { EXPECT_TRUE(chooseIndexByKeys(qobject_cast<QComboBox *>(cell), index)); };
}

TEST_P(BaseTreeMasterZimraTest, TheItemLevelsFilterCellsKeepTheirRows)
{
    // The numbers are 7, 13, 27 and NULL for items 1 to 4. So "<=7" leaves item 1, ">13" and "2*"
    // both leave 27, which is item 3, and "!" leaves the item without a number. On the name, "!"
    // takes both the empty and the NULL one, items 2 and 3. Text that is no number, "x1", leaves
    // nothing.
    const TreeFilterCase cases[] = {
        {"Nev", typed("!"), {2, 3}},
        {"Nev", typed("h"), {1}},
        {"Nev", typed("'; DROP TABLE IktAgazatok --"), {}},
        {"Szam", typed("!"), {4}},
        {"Szam", typed("x1"), {}},
        {"Szam", typed("<=7"), {1}},
        {"Szam", typed("13"), {2}},
        {"Szam", typed("2*"), {3}},
        {"Szam", typed(">13"), {3}},
        {"Datum",
         [](QWidget *cell) {
             static_cast<TDateFilterPanelBase *>(cell)->SetDatum(QLatin1Char('='), QDate(2024, 3, 5));
         },
         {1, 3}},
        {"Kesz", chosen(1), {1, 3}},
        {"Kesz", chosen(2), {2, 4}},
        {"Tipus",
         [](QWidget *cell) {
             auto *combo = qobject_cast<QComboBox *>(cell);
             // Finds the position by the stored TipusID 2 instead of counting entries, so the
             // order of the combo box does not matter. Items 2 and 3 carry that type.
             EXPECT_TRUE(chooseIndexByKeys(combo, combo->findData(2)));
         },
         {2, 3}},
    };
    for (const TreeFilterCase &c : cases) {
        SCOPED_TRACE(c.field);
        // Must come before open(), because the filter cell belongs to the field the constructor
        // reads. Each case therefore gets a window of its own.
        faProbaPlan.itemField = QString::fromLatin1(c.field);
        auto w = open();
        LevelTree *tree = w->DBMasterTreeView;
        ASSERT_TRUE(tree->selectPath({1, 11}));
        // The unfiltered state is checked first. Otherwise a case that expects no items would also
        // pass on a branch that never loaded any.
        EXPECT_EQ(itemKeys(tree), (QList<int>{1, 2, 3, 4}));
        const QList<QWidget *> cells = w->treeFilter()->levelControls(2);
        ASSERT_EQ(cells.size(), 1);
        c.fill(cells.first());
        w->RefreshTree();
        // The refresh has to come back to the same branch, or itemKeys would read the children of
        // some other node.
        EXPECT_EQ(tree->currentPath(), (QVariantList{1, 11}));
        EXPECT_EQ(itemKeys(tree), c.items);
    }
    // One case typed a DROP TABLE for this very table. The three branches still being there shows
    // the text was handled as a value to search for.
    EXPECT_EQ(rowsByHand(str("SELECT AGNev FROM IktAgazatok ORDER BY AGNev")),
              (QStringList{str("A1"), str("A2"), str("B1")}));
}

TEST_P(BaseTreeMasterZimraTest, LevelStatementsGiveTheRowsWrittenByHand)
{
    // A root level without a condition of its own.
    {
        // The block closes this window before the plan is changed for the next one.
        auto w = open();
        retype(w->treeFilter()->levelControls(0).first(), str("B"));
        w->RefreshTree();
        EXPECT_EQ(nodes(w->DBMasterTreeView, {}),
                  rowsByHand(str("SELECT ACNev FROM IktAgazatCsoport WHERE ACNev LIKE 'B%' ORDER BY AgazatCsoportID")));
    }
    // A branch level whose own condition holds an OR: the filter still holds for every row.
    faProbaPlan.branchCondition = str(" OR AGNev = 'B1'");
    auto w = open();
    // With the OR, group 1 also lists B1, which belongs to group 2. It comes last because its
    // AGSzam is 3.
    EXPECT_EQ(nodes(w->DBMasterTreeView, {1}), (QStringList{str("A2"), str("A1"), str("B1")}));
    retype(w->treeFilter()->levelControls(1).first(), str("A"));
    w->RefreshTree();
    // The level's own condition has to be bracketed as a whole. AND binds tighter than OR, so
    // "AGNev LIKE 'A%' AND AgazatCsoportID = 1 OR AGNev = 'B1'" would let B1 through in spite of
    // the filter.
    EXPECT_EQ(nodes(w->DBMasterTreeView, {1}),
              rowsByHand(str("SELECT AGNev FROM IktAgazatok WHERE AGNev LIKE 'A%' AND "
                             "(AgazatCsoportID = ? OR AGNev = 'B1') ORDER BY AGSzam"),
                         {1}));
    // The same result as literals, so that two empty lists above cannot count as agreement.
    EXPECT_EQ(nodes(w->DBMasterTreeView, {1}), (QStringList{str("A2"), str("A1")}));
}

TEST_P(BaseTreeMasterZimraTest, OrderingByNameSurvivesReopening)
{
    {
        auto w = open();
        EXPECT_FALSE(w->Acttreeorderby->isChecked());
        EXPECT_EQ(nodes(w->DBMasterTreeView, {1}), (QStringList{str("A2"), str("A1")}));
        w->Acttreeorderby->trigger();
        EXPECT_TRUE(w->Acttreeorderby->isChecked());
        EXPECT_EQ(nodes(w->DBMasterTreeView, {1}), (QStringList{str("A1"), str("A2")}));
        // The name is put in front of the level's former ordering, not in its place, so branches
        // of equal name still follow AGSzam.
        EXPECT_TRUE(w->quTreechiel->sql().contains(str("ORDER BY AGNev, AGSzam")))
            << w->quTreechiel->sql().toStdString();
    }
    // The first window is gone by now. The checked state can only come from what it stored, and
    // the order of the nodes shows that it is applied on opening too, not just displayed.
    auto again = open();
    EXPECT_TRUE(again->Acttreeorderby->isChecked());
    EXPECT_EQ(nodes(again->DBMasterTreeView, {1}), (QStringList{str("A1"), str("A2")}));
}

TEST_P(BaseTreeMasterZimraTest, TheCellsShownFollowTheCurrentLevelAndTheListTheBranch)
{
    auto w = open();
    LevelTree *tree = w->DBMasterTreeView;
    TreeFilter *filter = w->treeFilter();
    EXPECT_EQ(tree->currentLevel(), 0);
    EXPECT_TRUE(filter->levelControls(0).first()->isVisible());
    EXPECT_FALSE(filter->levelControls(1).first()->isVisible());
    // Moving to a branch swaps the visible cell from level 0 to level 1 and reloads the list for
    // that branch, with no refresh called by the test.
    ASSERT_TRUE(tree->selectPath({1, 12}));
    EXPECT_FALSE(filter->levelControls(0).first()->isVisible());
    EXPECT_TRUE(filter->levelControls(1).first()->isVisible());
    EXPECT_EQ(listNames(*w->quMaster), QStringList{str("L-A2")});
    ASSERT_TRUE(tree->selectPath({1, 11}));
    EXPECT_EQ(listNames(*w->quMaster), (QStringList{str("L-A1-a"), str("L-A1-b")}));
    ASSERT_TRUE(tree->selectPath({1, 11, 3}));
    EXPECT_TRUE(filter->levelControls(2).first()->isVisible());
    EXPECT_FALSE(filter->levelControls(1).first()->isVisible());
    // Selecting an item also moves the item dataset to its row, so code reading qutetelek gets the
    // item the user sees selected.
    EXPECT_EQ(w->qutetelek->fieldByName(str("ID"))->asInteger(), 3);
    ASSERT_TRUE(tree->selectPath({2, 21}));
    EXPECT_TRUE(listNames(*w->quMaster).isEmpty());
    // The clear button empties the cells.
    retype(filter->levelControls(1).first(), str("A"));
    // The current node is a branch here, so the cell just filled is the visible one.
    w->actTreeClearMasterFilters->trigger();
    EXPECT_TRUE(qobject_cast<QLineEdit *>(filter->levelControls(1).first())->text().isEmpty());
}

TEST_P(BaseTreeMasterZimraTest, AnEmptyRootLevelShowsThePanelUntilARowAppears)
{
    // No group is called C yet, so the root level opens without rows although groups A and B
    // exist.
    faProbaPlan.rootCondition = str("\nWHERE ACNev = 'C'");
    auto w = open();
    EXPECT_TRUE(w->plEmptyTree->isVisible());
    EXPECT_EQ(w->plEmptyTree->text(), str("<Nincs adat ami megjeleníthető>"));
    exec(str("INSERT INTO IktAgazatCsoport (AgazatCsoportID, ACBetu, ACNev) VALUES (3, 'C', 'C')"));
    w->ActRefreshtree->trigger();
    EXPECT_FALSE(w->plEmptyTree->isVisible());
    // Only C appears, so the refresh ran the root statement again with its condition.
    EXPECT_EQ(nodes(w->DBMasterTreeView, {}), QStringList{str("C")});
}

TEST_P(BaseTreeMasterZimraTest, ATimedOutItemLevelFallsBackAndNothingEnds)
{
    // The items live where another connection can lock them.
    QSqlDatabase c = conn();
    const Dialect &d = Dialect::of(c);
    // SQLite locks a whole database file, not a table. The items therefore move to an attached
    // file of their own, and locking that leaves groups, branches and list readable.
    const bool sqlite = d.engineName() == QLatin1String("sqlite");
    const QString lockName = str("faproba_lock");
    QString attached;
    if (sqlite) {
        attached = m_data.filePath(str("tetel.db"));
        exec(str("ATTACH DATABASE '%1' AS tetel").arg(attached));
        exec(str("CREATE TABLE tetel.IktProbaZar AS SELECT * FROM IktProbaTetel"));
        faProbaPlan.itemTable = str("tetel.IktProbaZar");
    } else {
        exec(str("CREATE TABLE IktProbaZar AS SELECT * FROM IktProbaTetel"));
        faProbaPlan.itemTable = str("IktProbaZar");
    }
    // Both windows have to be open before the lock is taken, as opening one reads data. This one
    // stays idle and is used at the end to show that the failure did not reach it.
    auto other = open();
    auto w = open();
    ASSERT_TRUE(w->DBMasterTreeView->selectPath({1, 11}));
    ASSERT_TRUE(d.setLockTimeout(c, 200));

    QSqlDatabase locker;
    if (sqlite) {
        locker = QSqlDatabase::addDatabase(str("QSQLITE"), lockName);
        locker.setDatabaseName(attached);
        ASSERT_TRUE(locker.open());
        // A read left unfinished on the form's connection can hold a shared lock, and the
        // exclusive lock would then not be granted.
        suspendPendingReads(c.connectionName());
        QSqlQuery q(locker);
        ASSERT_TRUE(q.exec(str("BEGIN EXCLUSIVE"))) << q.lastError().text().toStdString();
    } else {
        ASSERT_TRUE(db->open(lockName));
        // The connection was opened by the line above; false asks Qt for the handle without
        // opening it again.
        locker = QSqlDatabase::database(lockName, false);
        suspendPendingReads(c.connectionName());
        QSqlQuery q(locker);
        ASSERT_TRUE(q.exec(str("BEGIN")));
        // In PostgreSQL this is the one table lock mode that also blocks a plain SELECT. It lasts
        // until the transaction ends, which is why it follows a BEGIN.
        ASSERT_TRUE(q.exec(str("LOCK TABLE IktProbaZar IN ACCESS EXCLUSIVE MODE")));
    }
    // The lock ends while the message is up, so the form's statement opens.
    FaProbaBoxes boxes([&] {
        // The callback uses locker by reference. That holds because boxes is declared later and so
        // is destroyed first, which removes the handler while locker still exists.
        if (locker.isOpen())
            locker.rollback();
    });
    retype(w->treeFilter()->levelControls(2).first(), str("H"));
    w->RefreshTree();
    ASSERT_EQ(boxes.shown.size(), 1) << boxes.shown.join(str(" | ")).toStdString();
    EXPECT_EQ(boxes.shown.first(),
              str("Kérem állítsa be a tulajdonság menüpont alatt\r a speciális fülön a command time "
                  "időt nagyobbra !\r CommandTime jelenlegi értéke: 30mp"));
    const QString log = errorLog();
    EXPECT_EQ(log.count(str("Dátum: ")), 1) << log.toStdString();
    EXPECT_TRUE(log.contains(str("qutetelek SQl:"))) << log.toStdString();
    EXPECT_TRUE(log.contains(str("IktProbaZar"))) << log.toStdString();
    // The typed "H" as the begins-with range's folded lower bound.
    EXPECT_TRUE(log.contains(str("kvSzuro1=''h''"))) << log.toStdString();
    // The item level stands on its form statement, the windows go on.
    EXPECT_TRUE(w->qutetelek->isActive());
    // The fallback runs the level's statement without the typed filter. Hence all four items
    // below, where the filter "H" would have left item 1 alone.
    EXPECT_EQ(w->qutetelek->sql(), w->treeLevels()->formSql[2]);
    EXPECT_EQ(itemKeys(w->DBMasterTreeView), (QList<int>{1, 2, 3, 4}));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(other->isVisible());
    other->RefreshTree();
    EXPECT_EQ(nodes(other->DBMasterTreeView, {}), (QStringList{str("A"), str("B")}));
    // Qt wants no object to refer to a connection when it is removed. The handle is emptied first,
    // and the queries on it ended with their blocks above.
    locker = QSqlDatabase();
    QSqlDatabase::removeDatabase(lockName);
}

TEST_P(BaseTreeMasterZimraTest, ADeadlockIsRetriedOnceThenHandled)
{
    QSqlDatabase c = conn();
    if (Dialect::of(c).engineName() == QLatin1String("sqlite"))
        GTEST_SKIP() << "SQLite reports no deadlock";
    // A function that fails as a deadlock victim while the sequence is below a limit.
    exec(str("CREATE SEQUENCE faproba_seq"));
    exec(str("CREATE TABLE faproba_limit (n INTEGER)"));
    // Sequence values start at 1, so a limit of 0 means that no call fails.
    exec(str("INSERT INTO faproba_limit VALUES (0)"));
    exec(str("CREATE FUNCTION faproba_victim() RETURNS integer AS $$ BEGIN "
             "IF nextval('faproba_seq') <= (SELECT n FROM faproba_limit) THEN "
             "RAISE EXCEPTION 'deadlock detected' USING ERRCODE = 'deadlock_detected'; END IF; RETURN 1; END $$ "
             "LANGUAGE plpgsql VOLATILE"));
    faProbaPlan.itemTable = str("IktProbaTetel");
    auto w = open();
    // One deadlock: the retry reads the filtered rows, no message.
    {
        // With false as the last argument the next nextval returns 1 itself. With n = 1 the first
        // call fails (1 <= 1) and the second passes (2 > 1): exactly one deadlock.
        exec(str("SELECT setval('faproba_seq', 1, false)"));
        exec(str("UPDATE faproba_limit SET n = 1"));
        w->treeLevels()->formSql[2] = str("SELECT T.ID, T.IktAgazatID, T.Szam, T.Nev, T.Datum, T.Kesz, T.TipusID "
                                          "FROM IktProbaTetel T\nWHERE T.IktAgazatID = :IktAgazatID AND "
                                          "faproba_victim() = 1\nORDER BY T.ID");
        ASSERT_TRUE(w->DBMasterTreeView->selectPath({1, 11}));
        FaProbaBoxes boxes;
        // Selecting the branch may already have used up the planned failure, so the count is set
        // back right before the refresh that is being checked.
        exec(str("SELECT setval('faproba_seq', 1, false)"));
        retype(w->treeFilter()->levelControls(2).first(), str("H"));
        w->RefreshTree();
        EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(str(" | ")).toStdString();
        // Item 1 alone shows that the retry repeated the filtered statement; the fallback would
        // have given all four.
        EXPECT_EQ(itemKeys(w->DBMasterTreeView), QList<int>{1});
    }
    // Deadlocks again and again: after one retry the message, the form's statement.
    {
        // Now the calls numbered 1 and 2 fail, which are the first attempt and its single retry.
        // The "H" typed in the block before is still in the cell.
        exec(str("UPDATE faproba_limit SET n = 2"));
        exec(str("SELECT setval('faproba_seq', 1, false)"));
        // Lifts the limit while the message is up. Without this the form's own statement, which
        // calls the same function, could depend on how far the sequence has come.
        FaProbaBoxes boxes([this] { exec(str("UPDATE faproba_limit SET n = 0")); });
        w->RefreshTree();
        ASSERT_EQ(boxes.shown.size(), 1);
        // The system's own sentence; the engine's text goes to the error log only.
        EXPECT_EQ(boxes.shown.first(), str("Az adatbázist egy másik felhasználó használja, próbálja újra."));
        EXPECT_EQ(w->qutetelek->sql(), w->treeLevels()->formSql[2]);
        EXPECT_EQ(itemKeys(w->DBMasterTreeView), (QList<int>{1, 2, 3, 4}));
    }
}

KALVORA_DB_TEST_SUITE(BaseTreeMasterZimraTest);
