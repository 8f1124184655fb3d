// The list with a classification tree over a small plan of ours: the move buttons follow the
// current node, editing the current item holds everything else back, and a refresh keeps the
// tree's place.

#include "tests/common/administration/AdminTestSupport.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/base/LevelTree.h"
#include "registry/ui/lists/BaseZimraRightTree.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestText.h"

#include <QAction>
#include <QHBoxLayout>

using namespace admintest;

namespace {

// Read by the constructor of TfrmJobbFaProba, so a test has to set it before open(); changing it
// later leaves an existing form as it was. SetUp puts it back to true because the value outlives a
// single test.
bool rightProbaHasChildren = true;

class TfrmJobbFaProba : public TfrmBaseZimraRightTree {
public:
    // Lays out three tree levels, groups, branches and items, plus a list that hangs on the branch
    // level. All queries, fields and tree settings are in place here, before FormCreate runs the
    // first refresh.
    TfrmJobbFaProba(QObject *owner, int user, int type, int style)
        : TfrmBaseZimraRightTree(owner, user, type, style)
    {
        quRightTreeroot->setSql(str("SELECT AgazatCsoportID, ACNev FROM IktAgazatCsoport\nORDER BY AgazatCsoportID"));
        quRightTreeroot->addField(str("AgazatCsoportID"), FieldKind::Integer).setOrigin(str("AgazatCsoportID"));
        quRightTreeroot->addField(str("ACNev"), FieldKind::String, 200)
            .setOrigin(str("ACNev"))
            .setDisplayLabel(str("Csoport"));
        // The parameter bears the name of the key field one level up, and the items' query does
        // the same with IktAgazatID. Renaming a key field means renaming the parameter with it.
        quRightTreechiel->setSql(str("SELECT IktAgazatID, AgazatCsoportID, AGNev FROM IktAgazatok\n"
                                     "WHERE AgazatCsoportID = :AgazatCsoportID\nORDER BY IktAgazatID"));
        quRightTreechiel->addField(str("IktAgazatID"), FieldKind::Integer).setOrigin(str("IktAgazatID"));
        quRightTreechiel->addField(str("AgazatCsoportID"), FieldKind::Integer).setOrigin(str("AgazatCsoportID"));
        quRightTreechiel->addField(str("AGNev"), FieldKind::String, 200)
            .setOrigin(str("AGNev"))
            .setDisplayLabel(str("Ágazat"));
        quRighttetelek->setSql(str("SELECT ID, IktAgazatID, Nev FROM IktJobbTetel\nWHERE IktAgazatID = :IktAgazatID\n"
                                   "ORDER BY ID"));
        // The items are the only level given an update table, with ID as its key, since the
        // editing test saves a changed name back through this dataset.
        quRighttetelek->setUpdateTable(str("IktJobbTetel"), {str("ID")});
        quRighttetelek->addField(str("ID"), FieldKind::Integer).setOrigin(str("ID"));
        quRighttetelek->addField(str("IktAgazatID"), FieldKind::Integer).setOrigin(str("IktAgazatID"));
        quRighttetelek->addField(str("Nev"), FieldKind::String, 40).setOrigin(str("Nev")).setDisplayLabel(str("Tétel"));
        // When the flag is off these two queries stay empty, and the tree must still refresh to
        // the same place without them.
        if (rightProbaHasChildren) {
            quRightTreechielhas->setSql(str("SELECT DISTINCT AgazatCsoportID FROM IktAgazatok"));
            quRighttetelekhaschild->setSql(str("SELECT DISTINCT IktAgazatID FROM IktJobbTetel"));
        }
        quMaster->setSql(str("SELECT ID, IktAgazatID, Nev FROM IktJobbLista\nWHERE IktAgazatID = :IktAgazatID"));
        quMaster->addField(str("ID"), FieldKind::Integer).setOrigin(str("ID")).setVisible(false);
        quMaster->addField(str("IktAgazatID"), FieldKind::Integer).setOrigin(str("IktAgazatID")).setVisible(false);
        quMaster->addField(str("Nev"), FieldKind::String, 40).setOrigin(str("Nev")).setDisplayLabel(str("Név"));
        // The list takes its IktAgazatID from the current branch: branch 11 shows L1, branch 12
        // shows L2 and branch 21 has no row.
        quMaster->setMasterSource(dsRightTreechiel);
        // One key per level from the top down, in the same order as the values of currentPath(),
        // such as 1, 11, 13. DisplayFields below must keep this order too.
        TreeKeyFields = {str("AgazatCsoportID"), str("IktAgazatID"), str("ID")};
        RightDBTreeView->DisplayFields = {str("ACNev"), str("AGNev"), str("Nev")};
        // The item's name on the edit panel, as a descendant's form puts it there.
        if (!plKivalasztottAdat->layout())
            new QHBoxLayout(plKivalasztottAdat);
        // The panel is the parent and so owns the edit; edNev is only a shortcut to it for the
        // tests.
        edNev = new DBEdit(plKivalasztottAdat);
        edNev->setObjectName(str("edNev"));
        plKivalasztottAdat->layout()->addWidget(edNev);
        edNev->setDataSource(dsRighttetelek);
        edNev->setDataField(str("Nev"));
    }
    DBEdit *edNev = nullptr;

protected:
    void FormCreate(QObject *Sender) override
    {
        // The base comes first, then the tree, and the list last, because the list's parameter is
        // read from the branch the tree stands on.
        TfrmBaseZimraRightTree::FormCreate(Sender);
        RefreshRightTree();
        RefreshMaster();
    }
};

} // namespace

class BaseZimraRightTreeTest : public AdministratorDbTest {
protected:
    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        // A skip or a fatal failure in the base's SetUp ends only that function, so it is checked
        // here before the inserts touch the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        rightProbaHasChildren = true;
        exec(str("INSERT INTO IktAgazatCsoport (AgazatCsoportID, ACBetu, ACNev) VALUES (1, 'A', 'A'), (2, 'B', 'B')"));
        // Together with the rows below this gives each branch its own case: 11 has two items and a
        // list row, 12 a list row but no item, 21 an item but no list row.
        exec(str("INSERT INTO IktAgazatok (IktAgazatID, AgazatCsoportID, AGNev, AGSzam) VALUES "
                 "(11, 1, 'A1', 1), (12, 1, 'A2', 2), (21, 2, 'B1', 1)"));
        exec(str("CREATE TABLE IktJobbTetel (ID INTEGER PRIMARY KEY, IktAgazatID INTEGER, Nev VARCHAR(40))"));
        exec(str("INSERT INTO IktJobbTetel VALUES (7, 11, 'Hét'), (13, 11, 'Tizenhárom'), (27, 21, 'Huszonhét')"));
        exec(str("CREATE TABLE IktJobbLista (ID INTEGER PRIMARY KEY, IktAgazatID INTEGER, Nev VARCHAR(40))"));
        exec(str("INSERT INTO IktJobbLista VALUES (1, 11, 'L1'), (2, 12, 'L2')"));
    }

    FormPtr<TfrmJobbFaProba> open()
    {
        auto *w = CreateForm<TfrmJobbFaProba>(nullptr, m_admin, 0, FormStyleMDIChild);
        w->Show();
        w->resize(900, 700);
        // Lets the pending show and resize events run, so that the controls have their places
        // before a test clicks them.
        QApplication::processEvents();
        return FormPtr<TfrmJobbFaProba>(w);
    }
    // Writes one digit per action, 1 for enabled, in the order insert, insert all, remove, remove
    // all. "1101" thus means that only the single remove is off.
    static QString buttons(TfrmJobbFaProba &w)
    {
        QString out;
        for (QAction *a : {w.actInsertElem, w.actInsertAllElem, w.actRemoveElem, w.actRemoveAllElem})
            out += a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    }
};

TEST_P(BaseZimraRightTreeTest, TheMoveButtonsFollowTheCurrentNode)
{
    auto w = open();
    LevelTree *tree = w->RightDBTreeView;
    EXPECT_EQ(w->actInsertElem->toolTip(), str("Új elem hozzáadása"));
    EXPECT_EQ(w->actRemoveAllElem->text(), str("<<"));
    struct {
        // Positions counted from 0 at each level, not key values: {0, 0, 0} is group A, branch A1,
        // item 7.
        QList<int> path;
        const char *enabled; // > >> < <<
    } cases[] = {
        {{0}, "0000"}, // a group
        {{0, 0}, "1101"}, // a branch with list rows and items
        {{0, 1}, "1100"}, // a branch with list rows, without items
        {{1, 0}, "0001"}, // a branch with an empty list
        {{0, 0, 0}, "0010"}, // an item
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.enabled);
        ASSERT_TRUE(chooseNodeByKeys(tree, c.path));
        EXPECT_EQ(buttons(*w), QString::fromLatin1(c.enabled));
    }
}

TEST_P(BaseZimraRightTreeTest, EditingTheItemHoldsTheRestBackAndClosingAsks)
{
    auto w = open();
    // the second item of A1
    ASSERT_TRUE(chooseNodeByKeys(w->RightDBTreeView, {0, 0, 1}));
    EXPECT_FALSE(w->aPostKiv->isVisible());
    // The click goes through the button, so its link to the edit action is tested along with the
    // dataset's state.
    QTest::mouseClick(w->btnKivmod, Qt::LeftButton);
    ASSERT_TRUE(w->quRighttetelek->isEditing());
    EXPECT_FALSE(w->RightDBTreeView->isEnabled());
    EXPECT_FALSE(w->dbgMaster->isEnabled());
    EXPECT_FALSE(w->plMasterFilter->isEnabled());
    EXPECT_FALSE(w->plTreeFilter->isEnabled());
    EXPECT_TRUE(w->aPostKiv->isVisible());
    EXPECT_FALSE(w->aEditKiv->isVisible());
    // Expected to be true while the item is being edited and false again after the save further
    // down.
    EXPECT_TRUE(w->ConfirmClose());
    retype(w->edNev, str("Tizenhárom!"));
    QTest::mouseClick(w->btnKivment, Qt::LeftButton);
    EXPECT_FALSE(w->quRighttetelek->isEditing());
    EXPECT_TRUE(w->RightDBTreeView->isEnabled());
    EXPECT_TRUE(w->dbgMaster->isEnabled());
    EXPECT_FALSE(w->ConfirmClose());
}

TEST_P(BaseZimraRightTreeTest, ARefreshStandsOnTheSameNodes)
{
    // Both passes use the same tables, so what the first one inserts is still there in the second.
    for (const bool hasChildren : {true, false}) {
        SCOPED_TRACE(hasChildren);
        rightProbaHasChildren = hasChildren;
        auto w = open();
        ASSERT_TRUE(chooseNodeByKeys(w->RightDBTreeView, {0, 0, 1}));
        // Inserted past the form, so only the refresh can bring the new row into the tree. The key
        // differs per pass, as 40 is already taken in the second.
        exec(str("INSERT INTO IktJobbTetel VALUES (%1, 11, 'Új')").arg(hasChildren ? 40 : 41));
        w->RefreshRightTree();
        // The path holds key values: the node chosen by positions {0, 0, 1} is group 1, branch 11,
        // item 13.
        EXPECT_EQ(w->RightDBTreeView->currentPath(), (QVariantList{1, 11, 13}));
        EXPECT_EQ(w->quRighttetelek->fieldByName(str("ID"))->asInteger(), 13);
        // The items 7, 13 and 40 make three in the first pass; the second adds 41 and makes four.
        // The difference comes from the rows, not from the flag.
        EXPECT_EQ(w->RightDBTreeView->currentItem()->parent()->childCount(), hasChildren ? 3 : 4);
        EXPECT_EQ(w->treeLevels()->statusText[1], str("Ágazat- adatainak a  beolvasása ..."));
    }
}

KALVORA_DB_TEST_SUITE(BaseZimraRightTreeTest);
