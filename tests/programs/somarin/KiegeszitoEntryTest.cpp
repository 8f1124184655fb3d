// The add-on catalogue and the suspension reasons from the welfare main window: an administrator
// opens the kinds, assigns a kind to a benefit kind in the assignment window, and a grant of that
// benefit kind shows the field on its "Kiegészítő adatok" page; "Szünetelés oka" opens the
// suspension reasons once, by right 12002.

#include "tests/gyvszoc/tamfelv/TamFelvTestSupport.h"

#include "welfare/ui/catalogue/AddTorzs.h"
#include "welfare/ui/catalogue/DontesJogcim.h"
#include "welfare/ui/catalogue/EllKieg.h"
#include "welfare/ui/grants/AddonsFrame.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "programs/somarin/MainSomarin.h"
#include "tests/common/administration/AdminTestSupport.h"
#include "tests/gyvszoc/tamfelv/AddonsTestSupport.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace admintest;

// Follows an add-on kind through the windows a clerk would use, with real key presses and mouse
// clicks instead of direct calls. Rows for the kind and the grant are made first, the kind is then
// assigned in the assignment window, and the grant window must pick up the saved assignment. The
// ids returned by the row helpers link these steps. Both tests keep a ScriptedMessageBoxes alive
// throughout and require at the end that no message was shown.
class KiegeszitoEntryTest : public AddonsRows<TamFelvTest> {
protected:
    FormPtr<TfrmMainSomarin> create(const QString &name, const QString &password)
    {
        SetMainProgramArguments({str("somarin"), str("/U") + name, str("/P") + password});
        return FormPtr<TfrmMainSomarin>(CreateForm<TfrmMainSomarin>(nullptr, somarinActionTable()));
    }
    // Moves the grid's current row with the arrow keys until the field holds the value.
    static bool lepes(DBGrid *grid, Dataset &ds, const QString &field, const QVariant &value)
    {
        // Focus goes to the grid and Ctrl+Home to its first row, so the search does not depend on
        // where the grid stood before.
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        // The row is checked before each Down, and the bound allows one pass more than there are
        // rows. With three rows, passes 0 to 2 check rows one to three, and a fourth check follows
        // the Down on the last row before the result is false.
        for (int i = 0; i <= ds.recordCount(); ++i) {
            if (ds.fieldByName(field)->asVariant() == value)
                return true;
            QTest::keyClick(grid, Qt::Key_Down);
        }
        return false;
    }
    // Relies on each MDI child being a TfrmBase, as the cast result is used directly. Callers wait
    // for the count to reach zero afterwards.
    static void closeAll(TfrmMainSomarin &w)
    {
        for (QWidget *child : w.MDIChildren())
            qobject_cast<TfrmBase *>(child)->Close();
    }
};

TEST_P(KiegeszitoEntryTest, AnAdministratorAssignsAKindAndTheGrantShowsItsField)
{
    ScriptedMessageBoxes boxes;
    // Both ids are needed later: fajta to find and assign the kind, felv to find the grant again
    // in its own window.
    const int fajta = torzs(str("Elhelyezés napja"), 1);
    const int felv = felvetel({});
    auto w = create(AdminName, AdminPassword);
    ASSERT_FALSE(w->Terminated());
    ASSERT_EQ(w->UserID(), m_admin);
    EXPECT_TRUE(w->mKiegeszitoAdatok->menuAction()->isVisible());
    for (const char *name : {"aEllKieg", "aKiegAdat", "aKiegTorzs"})
        EXPECT_TRUE(w->entry(str(name))->isVisible()) << name;

    // The kinds: read only, the new kind listed.
    w->entry(str("aKiegTorzs"))->trigger();
    auto *fajtak = qobject_cast<TfrmAddTorzs *>(w->ActiveMDIChild());
    ASSERT_NE(fajtak, nullptr);
    EXPECT_GE(fajtak->quMaster->findRow(str("AddTorzsID"), fajta), 0);

    // The assignment: the benefit kind of the grant, a new row, the kind chosen, saved.
    w->entry(str("aEllKieg"))->trigger();
    auto *kieg = qobject_cast<TfrmEllKieg *>(w->ActiveMDIChild());
    ASSERT_NE(kieg, nullptr);
    ASSERT_TRUE(lepes(kieg->dbgMaster, *kieg->quMaster, str("EllFormaID"), 2223));
    // Pending events run and the actions are brought up to date before the append button is
    // tested, since a click on a disabled button would do nothing.
    QApplication::processEvents();
    kieg->UpdateActions();
    ASSERT_TRUE(kieg->btnDetailAppend->isEnabled());
    QTest::mouseClick(kieg->btnDetailAppend, Qt::LeftButton);
    // The new detail row must be open before a kind is chosen, so that the choice goes into that
    // row.
    ASSERT_EQ(kieg->quDetail->state(), DatasetState::Insert);
    ASSERT_TRUE(kieg->luAddTorzs->isEnabled());
    kieg->luAddTorzs->setFocus();
    QTest::keyClick(kieg->luAddTorzs, Qt::Key_Home);
    // The key is compared before each press, so no Down is sent if the first kind is already the
    // right one. The limit of 200 turns a missing kind into a failed assertion below instead of an
    // endless loop.
    for (int i = 0; i < 200 && kieg->luAddTorzs->keyValue().toInt() != fajta; ++i)
        QTest::keyClick(kieg->luAddTorzs, Qt::Key_Down);
    ASSERT_EQ(kieg->luAddTorzs->keyValue().toInt(), fajta);
    kieg->UpdateActions();
    QTest::mouseClick(kieg->btnDetailPost, Qt::LeftButton);
    // Back in Browse the row has been posted. If a message box got in the way, its text appears in
    // the failure.
    ASSERT_EQ(kieg->quDetail->state(), DatasetState::Browse) << shownTexts(boxes).join(u'|').toStdString();
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM EllAddonsMov WHERE EllFormaID = 2223 AND AddTorzsID = ?"), {fajta})
                  .toInt(),
              1);
    // The kinds and assignment windows are both closed before the grant is opened.
    closeAll(*w);
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);

    // The grant of that benefit kind: its add-on page holds the field.
    w->entry(str("aTamogatasFelv"))->trigger();
    auto *tam = qobject_cast<TfrmTamFelvSz *>(w->ActiveMDIChild());
    ASSERT_NE(tam, nullptr);
    ASSERT_TRUE(lepes(tam->dbgMaster, *tam->quMaster, str("FelvetelID"), felv));
    const int lap = tam->pageMaster->indexOf(tam->tsKiegAdatok);
    // indexOf() gives -1 for a page that is not in the tab widget, and there would then be no tab
    // to click.
    ASSERT_GE(lap, 0);
    QTabBar *fulek = tam->pageMaster->tabBar();
    QTest::mouseClick(fulek, Qt::LeftButton, {}, fulek->tabRect(lap).center());
    ASSERT_EQ(tam->pageMaster->currentWidget(), tam->tsKiegAdatok);
    QStringList cimkek;
    for (const auto &v : tam->frAddons->Vezerlok())
        if (v.label)
            cimkek << v.label->text();
    // The whole list is compared, so a missing field and an additional labelled one both fail.
    EXPECT_EQ(cimkek, QStringList{str("Elhelyezés napja")});
    closeAll(*w);
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
    // value(0) yields a default element for an empty list, so the message can be built without an
    // index check.
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
}

TEST_P(KiegeszitoEntryTest, SuspensionReasonsOpenOnceByTheirRight)
{
    ScriptedMessageBoxes boxes;
    const int user = addUser(str("kiss"), str("Jelszo-1"), str("Kiss Anna"), QDateTime::currentDateTime().addYears(1));
    {
        auto w = create(str("kiss"), str("Jelszo-1"));
        ASSERT_FALSE(w->Terminated());
        // Confirms that the login is the account just added, so the hidden entry below is really
        // judged for that user.
        ASSERT_EQ(w->UserID(), user);
        EXPECT_FALSE(w->entry(str("aSzunetOka"))->isVisible());
    }

    auto w = create(AdminName, AdminPassword);
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("aSzunetOka"));
    ASSERT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->text(), str("Szünetelés oka"));
    // In "Törzsadat", beside the other reasons.
    const QList<QAction *> torzs = w->mTorzsadat->actions();
    const qsizetype hely = torzs.indexOf(entry);
    // Zero is refused as well as -1, because the next check reads the action before this one. At
    // position 4, for example, action 3 must be Aelutasitasoka.
    ASSERT_GT(hely, 0);
    EXPECT_EQ(torzs[hely - 1]->objectName(), str("Aelutasitasoka"));
    entry->trigger();
    auto *okok = qobject_cast<TfrmDontesJogcim *>(w->ActiveMDIChild());
    ASSERT_NE(okok, nullptr);
    EXPECT_EQ(okok->windowTitle(), str("Szüneteltetés okai"));
    EXPECT_EQ(okok->Tag(), 12002);
    // Fixes the value the entry opens this window with, which title and tag do not show.
    EXPECT_EQ(okok->DontesID, 3);
    entry->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), okok);
    EXPECT_EQ(w->MDIChildCount(), 1);
    closeAll(*w);
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
}

KALVORA_DB_TEST_SUITE(KiegeszitoEntryTest);
