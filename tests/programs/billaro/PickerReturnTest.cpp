// A picker returned inside the invoicing program's main window: the window that opened it is
// active again at once, with its control in focus, and its shortcut acts on the very next key.

#include "tests/common/administration/AdminTestSupport.h"

#include "invoicing/model/customers/UgyfelSzamlazoService.h"
#include "invoicing/model/engine/SzlaRoutines.h"
#include "invoicing/ui/catalogue/MennyisegiEgyseg.h"
#include "invoicing/ui/catalogue/SzlaArucikk.h"
#include "platform/ui/DBControls.h"
#include "programs/billaro/MainBillaro.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestLookup.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>

using namespace admintest;

// Drives the goods window of the invoicing program with simulated mouse clicks and key strokes, to
// prove that a unit picker hands activation and focus back when it closes. The fixture prepares
// the program's identity, registered routines and login arguments before the test body creates the
// main window. The test then fills a new goods record, picks a unit, and sends F7 to whatever
// control has the focus. The stored row, read back by SQL, shows that the chosen unit was saved.
class BillaroPickerReturnTest : public AdministratorDbTest {
protected:
    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        // A skip or fatal failure in the base SetUp ends just that function, so it has to be
        // checked here before the setup goes on.
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(str("billaro")));
        registerSzlaRoutines();
        UgyfelSzamlazoService::registerRoutines();
        SetMainProgramArguments({str("billaro"), str("/U") + AdminName, str("/P") + AdminPassword});
    }
};

TEST_P(BillaroPickerReturnTest, F7SavesTheGoodsRightAfterTheUnitPickerReturns)
{
    exec(str("INSERT INTO MennyisegiEgyseg (MEgysegNev, MEgyseg) VALUES ('darab', 'db')"));
    exec(str("INSERT INTO MennyisegiEgyseg (MEgysegNev, MEgyseg) VALUES ('óra', 'ó')"));
    FormPtr<TfrmMainBillaro> main(CreateForm<TfrmMainBillaro>(nullptr));
    ASSERT_FALSE(main->Terminated());
    main->resize(1280, 960);
    main->ShowMainWindow();
    QApplication::setActiveWindow(main.get());
    ASSERT_EVENTUALLY_TRUE(main->isActiveWindow());

    main->entry(str("aArucikk"))->trigger();
    auto *w = qobject_cast<TfrmSzlaArucikk *>(main->ActiveMDIChild());
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->dbgMaster->viewport(), Qt::LeftButton);
    QTest::keyClick(w->dbgMaster, Qt::Key_F2);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    QTest::mouseClick(w->edAruCikkNev, Qt::LeftButton);
    typeText(w->edAruCikkNev, str("Terembérlet"));
    QTest::mouseClick(w->edSZJ, Qt::LeftButton);
    typeText(w->edSZJ, str("6820"));
    QTest::mouseClick(w->edEgysegar, Qt::LeftButton);
    typeText(w->edEgysegar, str("4000"));
    // Takes the last entry of the list, so the test depends on no particular text there.
    ASSERT_TRUE(pickItem(w->lucbAfa, w->lucbAfa->itemText(w->lucbAfa->count() - 1)));

    // The unit by its picker, its row chosen with the arrow keys.
    WindowDriver driver;
    // Registered before the click below, because driver.seen is checked directly after that click
    // returns.
    driver.on<TfrmMennyisegiEgyseg>([](TfrmMennyisegiEgyseg &picker) {
        ASSERT_TRUE(chooseRowByKeys(picker.dbgMaster, picker.quMaster, str("MEgyseg"), str("ó")));
        picker.UpdateActions();
        QTest::mouseClick(picker.btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(w->btnMEgyseg, Qt::LeftButton);
    ASSERT_EQ(driver.seen, QStringList{str("TfrmMennyisegiEgyseg")});
    EXPECT_EQ(w->lucbMEgyseg->currentText(), str("óra"));

    // The goods window is the active one again, a control of it in focus: F7 saves at once.
    ASSERT_TRUE(testwait::until([&] {
        QWidget *focus = QApplication::focusWidget();
        return QApplication::activeWindow() == main.get() && main->ActiveMDIChild() == w && focus
            && w->isAncestorOf(focus);
    }));
    ScriptedMessageBoxes boxes;
    // Sent to the focused widget rather than to the goods window, so the shortcut is tested from
    // where the picker really left the user.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    EXPECT_EQ(shownTexts(boxes), QStringList());
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    // The join goes through the stored MEgysegID, so 'ó' proves that the picked row's key was
    // saved and not that of 'db'.
    EXPECT_EQ(value(str("SELECT E.MEgyseg FROM SzlaArucikk A JOIN MennyisegiEgyseg E ON E.MEgysegID = A.MEgysegID "
                        "WHERE A.AruCikkNev = ?"),
                    {str("Terembérlet")})
                  .toString(),
              str("ó"));
}

KALVORA_DB_TEST_SUITE(BillaroPickerReturnTest);
