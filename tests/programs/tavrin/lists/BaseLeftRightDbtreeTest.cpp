// The two-tree pairing base over a fixture pair of two-level classifications: left "Adó" /
// "Építés", right "adóügyek" / "építésügy", each with branches. Typing in one tree moves the
// other to the entry of the same level that begins with the current node's text; the refresh
// stands on the first entries; dialog mode offers "Mégse" and F12 closes with OK.

#include "tests/common/administration/AdminTestSupport.h"

#include "platform/ui/ActionButton.h"
#include "platform/ui/WindowHost.h"
#include "registry/ui/base/LevelTree.h"
#include "registry/ui/lists/BaseLeftRightDbtree.h"
#include "tests/support/TestText.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace admintest;

namespace {

// Pairs two small trees and checks how a key press in one moves the other. The trial form supplies
// what the base leaves open, namely the queries, key fields and display fields of both sides, and
// fills the trees on creation. The fixture's texts differ between the sides in case and ending, so
// a pair is found only by a case-blind comparison of beginnings. The tests place the current nodes
// themselves, send a key and read where the opposite tree stands; the dialog test works from a
// timer because ShowModal blocks.
class TfrmParositasProba : public TfrmBaseLeftRightDbtree {
public:
    TfrmParositasProba(QObject *owner, int user, int type, int style)
        : TfrmBaseLeftRightDbtree(owner, user, type, style)
    {
        setWindowTitle(str("Párosítás próba"));
        // Both sides read the same two tables and differ only in Oldal, 1 for left and 2 for
        // right. The branch query takes :CsopID from the group whose branches are wanted.
        for (auto [root, branch, oldal] :
             {std::tuple{quLeftTreeroot, quLeftTreechiel, 1}, std::tuple{quRightTreeroot, quRightTreechiel, 2}}) {
            root->setSql(str("SELECT CsopID, Nev FROM LrCsoport WHERE Oldal = %1 ORDER BY CsopID").arg(oldal));
            branch->setSql(str("SELECT AgID, CsopID, Nev FROM LrAg WHERE CsopID = :CsopID ORDER BY AgID"));
        }
        // One entry per level: groups are identified by CsopID and branches by AgID, while both
        // levels show Nev.
        LeftKeyFields = RightKeyFields = {str("CsopID"), str("AgID")};
        LeftDBTreeView->DisplayFields = RightDBTreeView->DisplayFields = {str("Nev"), str("Nev")};
    }

protected:
    void FormCreate(QObject *Sender) override
    {
        TfrmBaseLeftRightDbtree::FormCreate(Sender);
        // The trees are read from the queries set in the constructor, so this comes after it and
        // after the base's own creation step.
        RefreshTrees();
    }
};

} // namespace

class BaseLeftRightDbtreeTest : public AdministratorDbTest {
protected:
    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("CREATE TABLE LrCsoport (CsopID INTEGER PRIMARY KEY, Oldal INTEGER, Nev VARCHAR(40))"));
        exec(str("CREATE TABLE LrAg (AgID INTEGER PRIMARY KEY, CsopID INTEGER, Nev VARCHAR(40))"));
        exec(str("INSERT INTO LrCsoport VALUES (1, 1, 'Adó'), (2, 1, 'Építés'), (3, 2, 'adóügyek'), "
                 "(4, 2, 'építésügy')"));
        // The first digit of AgID is the group. 'bontás' has no left partner, and 'Gépjármű' is
        // shorter than 'Gépjárműadó', so that pair is found from right to left but not the other
        // way.
        exec(str("INSERT INTO LrAg VALUES (11, 1, 'Helyi adó'), (12, 1, 'Gépjárműadó'), (21, 2, 'Engedély'), "
                 "(31, 3, 'helyi adók'), (32, 3, 'Gépjármű'), (41, 4, 'engedélyezés'), (42, 4, 'bontás')"));
    }

    FormPtr<TfrmParositasProba> open(bool dialog = false)
    {
        auto *w = CreateForm<TfrmParositasProba>(nullptr, m_admin, 1, dialog ? FormStyleModal : FormStyleMDIChild);
        // Dialog mode is set before the form is handed out, so ShowModal already finds the buttons
        // arranged for it.
        if (dialog)
            w->SetDialogMode();
        return FormPtr<TfrmParositasProba>(w);
    }
    static QString current(LevelTree *tree) { return tree->currentItem() ? tree->currentItem()->text(0) : QString(); }
    // Exact, case-sensitive search, each root before its own branches; null if the text is
    // nowhere.
    static QTreeWidgetItem *find(LevelTree *tree, const QString &text)
    {
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem *root = tree->topLevelItem(i);
            if (root->text(0) == text)
                return root;
            // Branches are loaded on demand; without this call a root not yet opened could report
            // no children and its branches would be missed.
            tree->loadChildren(root);
            for (int j = 0; j < root->childCount(); ++j)
                if (root->child(j)->text(0) == text)
                    return root->child(j);
        }
        return nullptr;
    }
};

TEST_P(BaseLeftRightDbtreeTest, TypingMovesTheOtherTreeOnTheSameLevel)
{
    auto w = open();
    EXPECT_EQ(current(w->LeftDBTreeView), str("Adó"));
    EXPECT_EQ(current(w->RightDBTreeView), str("adóügyek"));

    // "é" on the left: "Építés", and the right tree on "építésügy", expanded.
    QTest::sendKeyEvent(QTest::Click, w->LeftDBTreeView, Qt::Key_unknown, str("é"), Qt::NoModifier);
    EXPECT_EQ(current(w->LeftDBTreeView), str("Építés"));
    // "építésügy" begins with "Építés" once case is ignored.
    EXPECT_EQ(current(w->RightDBTreeView), str("építésügy"));
    EXPECT_TRUE(w->RightDBTreeView->currentItem()->isExpanded());
    EXPECT_EQ(w->Lbleftfoottext->text(), str("Építés"));
    EXPECT_EQ(w->LbRightfoottext->text(), str("építésügy"));

    // A branch: the other tree's branch of the same beginning under its current root.
    w->LeftDBTreeView->setCurrentItem(find(w->LeftDBTreeView, str("Engedély")));
    // Shift carries no text, so the left tree stays on its node and the key merely sets off the
    // pairing. The right root is still "építésügy" from the step above, and its branches are the
    // ones searched.
    QTest::keyClick(w->LeftDBTreeView, Qt::Key_Shift);
    EXPECT_EQ(current(w->RightDBTreeView), str("engedélyezés"));

    // The mirror way: from the right tree to the left.
    w->LeftDBTreeView->setCurrentItem(find(w->LeftDBTreeView, str("Helyi adó")));
    // The left tree was put under "Adó" first because the search stays under the current root;
    // under "Építés" there is no "Gépjárműadó".
    w->RightDBTreeView->setCurrentItem(find(w->RightDBTreeView, str("Gépjármű")));
    QTest::keyClick(w->RightDBTreeView, Qt::Key_Shift);
    EXPECT_EQ(current(w->LeftDBTreeView), str("Gépjárműadó"));
    EXPECT_EQ(w->Lbleftfoottext->text(), str("Gépjárműadó"));

    // A left node without a match leaves the right tree where it was.
    w->RightDBTreeView->setCurrentItem(find(w->RightDBTreeView, str("bontás")));
    // The left node is "Gépjárműadó" and the right root "építésügy", whose branches are
    // "engedélyezés" and "bontás": neither begins with it.
    QTest::keyClick(w->LeftDBTreeView, Qt::Key_Shift);
    EXPECT_EQ(current(w->RightDBTreeView), str("bontás"));
    w->LeftDBTreeView->setCurrentItem(find(w->LeftDBTreeView, str("Adó")));
    w->RightDBTreeView->setCurrentItem(find(w->RightDBTreeView, str("építésügy")));
    // No entry begins with "x", so the left tree stays on "Adó", yet the key still pairs the right
    // tree with that node.
    QTest::keyClicks(w->LeftDBTreeView, str("x"));
    EXPECT_EQ(current(w->RightDBTreeView), str("adóügyek"));
}

TEST_P(BaseLeftRightDbtreeTest, ARefreshStandsOnTheFirstEntries)
{
    auto w = open();
    w->LeftDBTreeView->setCurrentItem(find(w->LeftDBTreeView, str("Engedély")));
    w->RightDBTreeView->setCurrentItem(find(w->RightDBTreeView, str("bontás")));
    // CsopID 0 sorts before 1, so the new group becomes the first left entry. Both trees stand on
    // branches beforehand, which shows that the refresh does not keep the old position.
    exec(str("INSERT INTO LrCsoport VALUES (0, 1, 'Általános')"));
    w->Actleftrefresh->trigger();
    w->MenuItem1->trigger();
    EXPECT_EQ(current(w->LeftDBTreeView), str("Általános"));
    EXPECT_EQ(w->LeftDBTreeView->topLevelItemCount(), 3);
    EXPECT_EQ(current(w->RightDBTreeView), str("adóügyek"));
}

TEST_P(BaseLeftRightDbtreeTest, DialogModeOffersMegseAndF12ClosesWithOk)
{
    {
        auto w = open();
        EXPECT_TRUE(w->Actexit->isVisible());
        EXPECT_FALSE(w->actMegsem->isVisible());
        EXPECT_EQ(w->actOk->shortcut(), QKeySequence(Qt::Key_F12));
        EXPECT_EQ(w->actOk->text(), str("Ok"));
    }
    for (const bool f12 : {true, false}) {
        SCOPED_TRACE(f12);
        auto w = open(true);
        // bezar starts as true, so the check after the dialog passes only if the timer really read
        // the button.
        bool megse = true, bezar = true;
        // Once the dialog's frame is the active window (shortcuts need it).
        auto *timer = new QTimer;
        timer->setInterval(10);
        // ShowModal does not return until the dialog closes, so this runs from its event loop. The
        // pointer to the timer is captured by value, the flags by reference.
        QObject::connect(timer, &QTimer::timeout, [&, timer, form = w.get()] {
            auto *frame = qobject_cast<ModalFrame *>(QApplication::activeModalWidget());
            if (!frame || frame->content() != form)
                return;
            if (!frame->isActiveWindow()) {
                // Activation may take effect later, so the key waits for a following tick.
                frame->activateWindow();
                return;
            }
            // Stopped before the dialog is closed, so that no second tick sends another key or
            // click. deleteLater is needed because the timer's own slot is still running.
            timer->stop();
            timer->deleteLater();
            // Visibility is read while the dialog is up; once it closes, both buttons would count
            // as hidden.
            megse = form->btnMegsem->isVisible();
            bezar = form->btnExit->isVisible();
            if (f12)
                QTest::keyClick(form->LeftDBTreeView, Qt::Key_F12);
            else
                form->btnMegsem->click();
        });
        timer->start();
        EXPECT_EQ(w->ShowModal(), f12 ? IDOK : IDCANCEL);
        EXPECT_TRUE(megse);
        EXPECT_FALSE(bezar);
    }
}

KALVORA_DB_TEST_SUITE(BaseLeftRightDbtreeTest);
