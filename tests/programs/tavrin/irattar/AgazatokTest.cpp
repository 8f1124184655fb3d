// Branch groups and branches: a new own branch numbered from the rows listed, the number
// limit, own rows alone modified or deleted, "Új a központiból" offering only unadopted central
// branches of the linked group, the "..." buttons copying one value, and the pickers returning
// only the node kind of their mode.

#include "tests/programs/tavrin/irattar/IrattarTestSupport.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestGrid.h"

#include "platform/ui/DBControls.h"
#include "registry/ui/base/LevelTree.h"
#include "registry/model/archive/AgazatService.h"
#include "registry/ui/archive/Agazatok.h"
#include "registry/ui/archive/Agazatoktree.h"

#include <QComboBox>
#include <QLabel>

using namespace irattartest;

// Exercises the branch group window, its numbering service and the tree pickers against a freshly
// seeded database. SetUp writes the central list and the office's own groups with the two insert
// helpers, and the tests then open a window, pick a group row, let the branch rows follow, and
// trigger actions. Results are checked both in the window's datasets and by reading the tables
// back. A dialog's handler has to be registered before the click or trigger that opens the dialog.
// The expected lists and numbers depend on the exact seed rows, so a row added in SetUp changes
// several tests.
class AgazatokTest : public IrattarTest {
protected:
    // Fills the tables every window test starts from. The order matters: a group must exist before
    // its branches, because the branch helper reads the letter and year back from the group's row.
    void SetUp() override
    {
        IrattarTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it must be
        // checked here before any SQL is run.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"));
        const qint64 szerv = lastID("SzervID", "IktSzervEgyseg");
        for (int ev : {2025, 2026})
            exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Könyv', ?, ?)"), {ev, szerv});
        // The central list of 2026: group 5 "K" with K1-K3, group 6 "L" with L1.
        exec(str("INSERT INTO IKTKozpontiAgazatCsoport (AgazatCsoportID, AcBetu, ACNev, Ev) VALUES "
                 "(5, 'K', 'Központi K', 2026), (6, 'L', 'Központi L', 2026)"));
        exec(str("INSERT INTO IKTKozpontiAgazatok (IktAgazatID, AgazatCsoportID, AgBetu, AGSzam, AGAgazat, AGnev) "
                 "VALUES (51, 5, 'K', 1, 'K1', 'Első'), (52, 5, 'K', 2, 'K2', 'Második'), "
                 "(53, 5, 'K', 3, 'K3', 'Harmadik'), (61, 6, 'L', 1, 'L1', 'Lé egy')"));
        // Central K2 is adopted by a branch of 2025.
        const qint64 regi = csoport("K", "Régi K", 2025, 5);
        // This row belongs to a 2025 group, yet it is enough to keep central K2 off the list
        // offered to the 2026 groups.
        agazat(regi, 2, "Második", false, true, 52);
        // Group k is linked to central group 5 and holds three own branches, the second inactive.
        // The inactive one still counts as a listed row, so the next new branch gets number 4.
        k = csoport("K", "Közigazgatás", 2026, 5);
        agazat(k, 1, "Egy", true, true);
        agazat(k, 2, "Kettő", true, false);
        agazat(k, 3, "Három", true, true);
        // Central group 0 means no link, which later makes the central picker offer groups K and L
        // alike.
        m = csoport("M", "Saját M", 2026, 0);
        csoport("T", "Törölt", 2026, 0, false);
    }

    // Inserts a group that is always marked own and returns its new ID. The ID is read straight
    // after the insert, so no other insert may come between the two.
    qint64 csoport(const char *betu, const char *nev, int ev, int kozponti, bool aktiv = true)
    {
        exec(str("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, ACSajat, Ev, Onkormanyzati, Aktiv, KozpontiCsoportID) "
                 "VALUES (?, ?, 1, ?, 1, ?, ?)"),
             {str(betu), str(nev), ev, int(aktiv), kozponti});
        return lastID("AgazatCsoportID", "IktAgazatCsoport");
    }

    // Inserts a branch whose letter and year are taken from its group, so the two can't disagree.
    // The code is letter plus number: group K with 2 gives "K2". A kozponti of 0 means the branch
    // is not adopted from the central list.
    qint64 agazat(qint64 csoportID, int szam, const char *nev, bool sajat, bool aktiv, int kozponti = 0)
    {
        const QString betu = value(str("SELECT ACBetu FROM IktAgazatCsoport WHERE AgazatCsoportID = ?"), {csoportID})
                                 .toString();
        // The group ID is bound twice, first as the column value and last for the subquery that
        // fetches the year.
        exec(str("INSERT INTO IktAgazatok (AgazatCsoportID, AGbetu, AGSzam, AGAgazat, AGNev, AGSajat, Aktiv, "
                 "KozpontiAgazatID, ev) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                 "(SELECT Ev FROM IktAgazatCsoport WHERE AgazatCsoportID = ?))"),
             {csoportID, betu, szam, betu + QString::number(szam), str(nev), int(sajat), int(aktiv), kozponti,
              csoportID});
        return lastID("IktAgazatID", "IktAgazatok");
    }

    FormPtr<TfrmAgazatok> open() { return openForm(ShowAgazatokFrm(nullptr, m_admin, 2026, true)); }

    // The tree's nodes, a branch level under each group.
    static QStringList csomopontok(LevelTree *tree)
    {
        // Flattens the tree into one list, with branches indented by two spaces so that a group
        // and a branch can be told apart in a comparison.
        QStringList out;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem *g = tree->topLevelItem(i);
            // Children are loaded explicitly before they are counted, so the list doesn't depend
            // on a group having been expanded.
            tree->loadChildren(g);
            out << g->text(0);
            for (int j = 0; j < g->childCount(); ++j)
                out << str("  ") + g->child(j)->text(0);
        }
        return out;
    }

    // IDs of the linked group K and the unlinked group M, set by SetUp and used by the tests to
    // choose rows.
    qint64 k = 0, m = 0;
};

using AgazatokOnBothEnginesTest = AgazatokTest;

// Checks the numbering rule without a window or database: three rows listed give number 3 + 1 = 4
// and code "K4".
TEST(AgazatService, ANewOwnBranchIsNumberedFromTheRowsListed)
{
    const AgazatService::UjAgazat u = AgazatService::UjSajatAgazat(str("K"), 3);
    EXPECT_EQ(u.betu, str("K"));
    EXPECT_EQ(u.szam, 4);
    EXPECT_EQ(u.agazat, str("K4"));
}

TEST_P(AgazatokOnBothEnginesTest, ANewOwnBranchGetsFourAndTenIsRefused)
{
    // Central branches numbered 10 and 4, whose numbers the "..." beside the number copies.
    exec(str("INSERT INTO IKTKozpontiAgazatok (IktAgazatID, AgazatCsoportID, AgBetu, AGSzam, AGAgazat, AGnev) "
             "VALUES (54, 5, 'K', 4, 'K4', 'Negyedik'), (60, 5, 'K', 10, 'K0', 'Tizedik')"));
    auto w = open();
    // Opens the picker with the button beside the number and chooses the central branch with the
    // given ID. The parent check skips group nodes, whose IDs come from another table and could
    // equal a branch ID.
    const auto szamKozpontibol = [&](qint64 kozponti) {
        whenModalShown<TfrmKozpontiAgazatoktree>([&](TfrmKozpontiAgazatoktree &f) {
            ASSERT_TRUE(findNodeByKeys(f.DBTreeView, [&](const QTreeWidgetItem *n) {
                return n->parent() && LevelTree::nodeKey(n).toLongLong() == kozponti;
            }));
            QTest::mouseClick(f.btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnAGSzam, Qt::LeftButton);
    };
    EXPECT_EQ(w->windowTitle(), str("Ágazatcsoportok és ágazatok"));
    EXPECT_EQ(w->cbEv->currentText(), str("2026"));
    // The inactive group T is listed in this window, although the pickers leave it out.
    EXPECT_EQ(column(w->quMaster, str("ACBetu")), (QStringList{str("K"), str("M"), str("T")}));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("AgazatCsoportID"), k));
    QApplication::processEvents();
    ASSERT_EQ(w->quDetail->recordCount(), 3);

    trigger(w.get(), w->aInsertDetailDS);
    ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
    // Three rows are listed, the inactive K2 among them, so the proposed number is 4.
    EXPECT_EQ(w->quDetail->fieldByName(str("AGSzam"))->asInteger(), 4);
    EXPECT_EQ(w->quDetail->fieldByName(str("AGAgazat"))->asString(), str("K4"));
    EXPECT_TRUE(w->DBEAGSzam->isReadOnly());
    retype(w->DBEAGNev, str("Négy"));
    // The number's edit is read-only: a tenth number copied from the central list.
    szamKozpontibol(60);
    {
        // Number 10 is over the limit of 9, so posting shows one message and the row stays in
        // Insert, where the number can still be replaced.
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDetailDS);
        EXPECT_EQ(texts(boxes), QStringList{str("Az szám nem lehet nagyobb mint 9 !")});
        EXPECT_EQ(w->quDetail->state(), DatasetState::Insert);
    }
    // Central branch 54 carries number 4, which is within the limit, so the same pending row can
    // now be posted.
    szamKozpontibol(54);
    trigger(w.get(), w->aPostDetailDS);
    EXPECT_EQ(w->quDetail->state(), DatasetState::Browse);
    // Reads the saved row back to check the values the test never entered: own, active and the
    // year 2026.
    EXPECT_EQ(value(str("SELECT AGAgazat || '|' || AGSajat || '|' || Aktiv || '|' || ev FROM IktAgazatok "
                        "WHERE AgazatCsoportID = ? AND AGSzam = 4"),
                    {k})
                  .toString(),
              str("K4|1|1|2026"));
}

TEST_P(AgazatokTest, OwnRowsAloneAreModifiedOrDeletedAndDeletionDeactivates)
{
    // Both changes are made before the window opens, so its first load already sees M as not own
    // and a fourth, adopted branch in K.
    exec(str("UPDATE IktAgazatCsoport SET ACSajat = 0 WHERE AgazatCsoportID = ?"), {m});
    const qint64 atvett = agazat(k, 4, "Átvett", false, true, 51);
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("AgazatCsoportID"), m));
    // The action states are refreshed by a direct call after each row change, so the checks below
    // see the state for the row just chosen.
    w->UpdateActions();
    EXPECT_FALSE(w->CanModify());
    EXPECT_FALSE(w->CanDelete());
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("AgazatCsoportID"), k));
    w->UpdateActions();
    EXPECT_TRUE(w->CanModify());
    EXPECT_TRUE(w->CanDelete());
    EXPECT_FALSE(w->DBCBACBetu->isEnabled());

    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, str("IktAgazatID"), atvett));
    w->UpdateActions();
    EXPECT_FALSE(w->CanModifyDetail());
    EXPECT_FALSE(w->CanDeleteDetail());
    EXPECT_FALSE(w->ActAGSzam->isEnabled());
    EXPECT_FALSE(w->ActAGNev->isEnabled());
    EXPECT_TRUE(w->ActUjKozpontibol->isVisible());

    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, str("AGSzam"), 3));
    w->UpdateActions();
    EXPECT_TRUE(w->CanModifyDetail());
    // An own branch may be modified, but the button that copies a name stays disabled until the
    // row is actually in Edit.
    EXPECT_FALSE(w->ActAGNev->isEnabled());
    trigger(w.get(), w->aEditDetailDS);
    ASSERT_EQ(w->quDetail->state(), DatasetState::Edit);
    EXPECT_TRUE(w->ActAGSzam->isEnabled());
    EXPECT_TRUE(w->ActAGNev->isEnabled());
    trigger(w.get(), w->aCancelDetailDS);

    // Answers the confirmation with Yes. Deletion only sets Aktiv to 0, so the count stays at
    // four: the three seeded branches and the adopted one.
    ScriptedMessageBoxes boxes({IDYES});
    trigger(w.get(), w->aDeleteDetailDS);
    EXPECT_EQ(value(str("SELECT Aktiv FROM IktAgazatok WHERE AgazatCsoportID = ? AND AGSzam = 3"), {k}).toInt(), 0);
    EXPECT_EQ(w->quDetail->recordCount(), 4);
}

TEST_P(AgazatokTest, NewFromTheCentralListOffersOnlyUnadoptedBranchesOfTheLinkedGroup)
{
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("AgazatCsoportID"), k));
    QApplication::processEvents();
    w->UpdateActions();
    ASSERT_TRUE(w->ActUjKozpontibol->isEnabled());
    EXPECT_EQ(w->ActUjKozpontibol->toolTip(), str("Új rekord beszúrása a központiból"));

    // Cancel: nothing changes.
    QStringList lathato;
    // The nodes are copied out while the dialog is open, because its tree can't be relied on after
    // it closes.
    whenModalShown<TfrmKozpontiAgazatoktree>([&](TfrmKozpontiAgazatoktree &f) {
        lathato = csomopontok(f.DBTreeView);
        f.ActBezar->trigger();
    });
    w->ActUjKozpontibol->trigger();
    // K2 is missing because the 2025 branch adopted it, and group L is missing because k is linked
    // to central group 5 alone.
    EXPECT_EQ(lathato, (QStringList{str("K Központi K"), str("  K1 Első"), str("  K3 Harmadik")}));
    EXPECT_EQ(w->quDetail->state(), DatasetState::Browse);
    EXPECT_EQ(w->quDetail->recordCount(), 3);

    // Choosing K3: a new adopted branch with its number and name, the code as an own branch's.
    whenModalShown<TfrmKozpontiAgazatoktree>([&](TfrmKozpontiAgazatoktree &f) {
        // The path is made of keys from the top down: central group 5, then its branch 53.
        ASSERT_TRUE(f.DBTreeView->selectPath({5, 53}));
        EXPECT_TRUE(f.ActOk->isEnabled());
        f.ActOk->trigger();
    });
    w->ActUjKozpontibol->trigger();
    ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
    trigger(w.get(), w->aPostDetailDS);
    // Number and name come from central K3, but the code is "K4", from the three rows listed
    // before the insert. The row is marked not own and keeps both central IDs, which is what takes
    // K3 off later lists.
    EXPECT_EQ(value(str("SELECT AGSzam || '|' || AGNev || '|' || AGAgazat || '|' || AGSajat || '|' || "
                        "KozpontiAgazatID || '|' || KozpontiCsoportID FROM IktAgazatok WHERE KozpontiAgazatID = 53"))
                  .toString(),
              str("3|Harmadik|K4|0|53|5"));

    // The "..." beside the name copies the name alone, and offers adopted branches too.
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, str("AGNev"), str("Egy")));
    trigger(w.get(), w->aEditDetailDS);
    ASSERT_EQ(w->quDetail->state(), DatasetState::Edit);
    whenModalShown<TfrmKozpontiAgazatoktree>([&](TfrmKozpontiAgazatoktree &f) {
        lathato = csomopontok(f.DBTreeView);
        ASSERT_TRUE(f.DBTreeView->selectPath({5, 52}));
        f.ActOk->trigger();
    });
    w->ActAGNev->trigger();
    // Four nodes are the group K and its branches K1, K2 and K3, so adopted ones are included when
    // only a value is copied.
    EXPECT_EQ(lathato.size(), 4);
    EXPECT_EQ(w->quDetail->fieldByName(str("AGNev"))->asString(), str("Második"));
    // The number is still 1 although K2's node was chosen, which shows that only the name was
    // taken.
    EXPECT_EQ(w->quDetail->fieldByName(str("AGSzam"))->asInteger(), 1);
    trigger(w.get(), w->aCancelDetailDS);

    // A group without a central link offers every central group of the year.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("AgazatCsoportID"), m));
    QApplication::processEvents();
    w->UpdateActions();
    whenModalShown<TfrmKozpontiAgazatoktree>([&](TfrmKozpontiAgazatoktree &f) {
        lathato = csomopontok(f.DBTreeView);
        f.ActBezar->trigger();
    });
    w->ActUjKozpontibol->trigger();
    // K3 is adopted by now.
    EXPECT_EQ(lathato, (QStringList{str("K Központi K"), str("  K1 Első"), str("L Központi L"), str("  L1 Lé egy")}));
}

TEST_P(AgazatokTest, TheNumbersDotsCopiesTheNumberAloneAndCancelKeepsIt)
{
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("AgazatCsoportID"), k));
    QApplication::processEvents();
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, str("AGNev"), str("Egy")));
    trigger(w.get(), w->aEditDetailDS);
    ASSERT_EQ(w->quDetail->state(), DatasetState::Edit);
    ASSERT_TRUE(w->ActAGSzam->isEnabled());

    // Closing the picker without a choice must leave the edited number at 1.
    whenModalShown<TfrmKozpontiAgazatoktree>([&](TfrmKozpontiAgazatoktree &f) { f.ActBezar->trigger(); });
    w->ActAGSzam->trigger();
    EXPECT_EQ(w->quDetail->fieldByName(str("AGSzam"))->asInteger(), 1);

    whenModalShown<TfrmKozpontiAgazatoktree>([&](TfrmKozpontiAgazatoktree &f) {
        ASSERT_TRUE(f.DBTreeView->selectPath({5, 52}));
        f.ActOk->trigger();
    });
    w->ActAGSzam->trigger();
    // The number becomes K2's 2 while the name stays "Egy". The edit is then cancelled, so the
    // duplicate number never reaches the table.
    EXPECT_EQ(w->quDetail->fieldByName(str("AGSzam"))->asInteger(), 2);
    EXPECT_EQ(w->quDetail->fieldByName(str("AGNev"))->asString(), str("Egy"));
    trigger(w.get(), w->aCancelDetailDS);
}

TEST_P(AgazatokTest, ThePickersReturnOnlyTheirModesKind)
{
    // Runs the same checks in both modes: OK is enabled on a group only in CsoportMod and on a
    // branch only in AgazatMod.
    for (const auto mod : {TfrmAgazatoktree::AgazatMod, TfrmAgazatoktree::CsoportMod}) {
        SCOPED_TRACE(int(mod));
        FormPtr<TfrmAgazatoktree> f(CreateForm<TfrmAgazatoktree>(nullptr, m_admin, 2026, mod));
        f->Megnyitas();
        // Inactive groups are not offered.
        const QStringList nodes = csomopontok(f->DBTreeView);
        EXPECT_FALSE(nodes.contains(str("T Törölt")));
        EXPECT_TRUE(nodes.contains(str("K Közigazgatás")));
        ASSERT_TRUE(f->DBTreeView->selectPath({k}));
        EXPECT_EQ(f->ActOk->isEnabled(), mod == TfrmAgazatoktree::CsoportMod);
        EXPECT_EQ(f->lbMegjegyzes->palette().color(QPalette::WindowText), QColor(Qt::blue));
        const qint64 kettes = value(str("SELECT IktAgazatID FROM IktAgazatok WHERE AgazatCsoportID = ? AND AGSzam = 2"),
                                    {k})
                                  .toLongLong();
        // Branch 2 of k is inactive, yet it can be selected: inactive groups are hidden here, but
        // this inactive branch is not.
        ASSERT_TRUE(f->DBTreeView->selectPath({k, kettes}));
        EXPECT_EQ(f->ActOk->isEnabled(), mod == TfrmAgazatoktree::AgazatMod);
    }

    const qint64 egyes = value(str("SELECT IktAgazatID FROM IktAgazatok WHERE AgazatCsoportID = ? AND AGSzam = 1"), {k})
                             .toLongLong();
    // Starts from -1, a value no result below equals, so each check proves that the call wrote the
    // variable.
    qint64 agazatID = -1;
    whenModalShown<TfrmAgazatoktree>([&](TfrmAgazatoktree &f) {
        ASSERT_TRUE(f.DBTreeView->selectPath({k, egyes}));
        f.ActOk->trigger();
    });
    EXPECT_EQ(ShowAgazatFaDlg(nullptr, m_admin, 2026, agazatID), IDOK);
    EXPECT_EQ(agazatID, egyes);
    whenModalShown<TfrmAgazatoktree>([&](TfrmAgazatoktree &f) { f.ActBezar->trigger(); });
    // The variable still holds the ID chosen before, so the 0 below shows that cancelling clears
    // it and does not keep the old choice.
    EXPECT_EQ(ShowAgazatFaDlg(nullptr, m_admin, 2026, agazatID), IDCANCEL);
    EXPECT_EQ(agazatID, 0);

    QVariant csoportID;
    whenModalShown<TfrmAgazatoktree>([&](TfrmAgazatoktree &f) {
        ASSERT_TRUE(f.DBTreeView->selectPath({m}));
        f.ActOk->trigger();
    });
    EXPECT_EQ(ShowAgazatCsoportFaDlg(nullptr, m_admin, 2026, csoportID), IDOK);
    EXPECT_EQ(csoportID.toLongLong(), m);
    whenModalShown<TfrmAgazatoktree>([&](TfrmAgazatoktree &f) { f.ActBezar->trigger(); });
    // The group picker reports a cancel differently from the branch picker: it leaves a null
    // QVariant, not 0.
    EXPECT_EQ(ShowAgazatCsoportFaDlg(nullptr, m_admin, 2026, csoportID), IDCANCEL);
    EXPECT_TRUE(csoportID.isNull());
}

// Parameterized tests run only when their suite is instantiated, so both names used with TEST_P
// above need a line here. The second is an alias of the same fixture, which lets its test be
// registered separately.
KALVORA_WINDOW_TEST_SUITE(AgazatokTest);
KALVORA_DB_TEST_SUITE(AgazatokOnBothEnginesTest);
