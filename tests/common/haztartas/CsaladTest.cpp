// The families register: writing upper rows (a new family each time, the composition spread),
// lower rows (the end date rule and the lives-with box, the duplicate check), the deletes, the
// role list by program type, the take-over button and the open and pick functions.

#include "CsaladTestSupport.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestFields.h"
#include "platform/ui/DBGrid.h"

#include "common/ui/households/Csalad.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestModal.h"

#include <QPushButton>

using namespace csaladtest;
using admintest::shownTexts;

namespace {

// The trailing space belongs to the message. The tests compare whole texts, so removing it here
// would make them fail.
const QString MarTag = QStringLiteral("Ez az ügyfél már tagja a családnak. ");
const QString VegeKotelezo = QStringLiteral("A(z) \"Családtagság vége\" mező kitöltése kötelező!");

} // namespace

// Runs the register as program type 14, where the role list is filled and the take-over button is
// hidden. A test that needs another type sets it before opening the window.
class CsaladWindowTest : public CsaladTest {
protected:
    void SetUp() override
    {
        CsaladTest::SetUp();
        // The base SetUp may have skipped or failed the test, and its return does not stop this
        // function.
        if (IsSkipped() || HasFatalFailure())
            return;
        programIdentity().ProgramType = 14;
    }

    // Opens the register without blocking, so the test can go on working with it. Pending events
    // are processed first, and the returned pointer owns the window. Rows a test wants to see
    // listed are inserted before this call.
    FormPtr<TfrmCsalad> open()
    {
        TfrmCsalad *w = ShowCsaladFrm(nullptr, m_admin, false);
        QApplication::processEvents();
        return FormPtr<TfrmCsalad>(w);
    }
    // A disabled QAction ignores trigger(), and the enabled state here follows the datasets. The
    // refresh beforehand keeps a step from being silently lost, and the one afterwards brings the
    // controls in line with the new state.
    static void trigger(TfrmCsalad *w, QAction *action)
    {
        w->UpdateActions();
        action->trigger();
        QApplication::processEvents();
        w->UpdateActions();
    }
    // Takes the dataset as a parameter because the upper and the lower list are edited through
    // separate ones.
    static void set(Dataset *ds, const char *field, const QVariant &v)
    {
        EXPECT_TRUE(enterField(ds, QString::fromLatin1(field), v)) << field;
    }
    int csaladok() { return count(QStringLiteral("SELECT COUNT(*) FROM SzeCsalad")); }
};

using CsaladWindowOnBothEnginesTest = CsaladWindowTest;

TEST_P(CsaladWindowOnBothEnginesTest, UpperRowsMakeAFamilyEachTimeAndSpreadTheComposition)
{
    // Lives through the whole test, so the last check can tell that neither save brought up a
    // message.
    ScriptedMessageBoxes boxes;
    const int anna = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    const int bela = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Béla"));
    const int anya = szerepkor(QStringLiteral("anya"));
    const int egyedul = osszetetel(QStringLiteral("egyedül élő"));
    const int egyeb = osszetetel(QStringLiteral("egyéb"));
    const int csalad = addCsalad();
    addCsaladTag(csalad, anna, anya, {}, {}, true, egyedul);
    addCsaladTag(csalad, bela, szerepkor(QStringLiteral("Gyermek")), {}, {}, true, egyedul);
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Család"));
    EXPECT_FALSE(w->btnGenCsaladHaztartasbolUgyfelenkent->isVisible());
    EXPECT_EQ(w->qRokoniAg->recordCount(), 11);
    // Browsing shows the composition only.
    EXPECT_FALSE(w->lucbUgyfel->isVisibleTo(w.get()));

    // Anna again in a new upper row: a second family.
    const int elotte = csaladok();
    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_TRUE(w->lucbUgyfel->isVisibleTo(w.get()));
    // A new row starts with the lives-with box ticked, which is why it can be saved without an end
    // date.
    EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("CsaladdalEgyuttEl"))->asBoolean());
    set(w->quMaster, "UgyfelID", anna);
    set(w->quMaster, "RokoniAgID", anya);
    set(w->quMaster, "CsaladiOsszetetelID", egyeb);
    trigger(w.get(), w->aPostDS);
    // The collected messages are printed on failure, since a refused save shows its reason in a
    // message box.
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(csaladok(), elotte + 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeCsaladTag WHERE UgyfelID = ?"), {anna}), 2);
    // The family ID was not entered by the test. It is assigned during the save and must be
    // present in the row afterwards.
    const int uj = w->quMaster->fieldByName(QStringLiteral("CsaladID"))->asInteger();
    EXPECT_NE(uj, csalad);

    // The composition changed on Béla's row reaches Anna's row of that family only.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UgyfelID"), bela));
    trigger(w.get(), w->aEditDS);
    set(w->quMaster, "CsaladiOsszetetelID", egyeb);
    trigger(w.get(), w->aPostDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    // Only Béla's row was edited, yet Anna's shows the new composition as well. The roles differ
    // from each other and stay as they were, so the spread touches the composition alone.
    EXPECT_EQ(tagok(csalad),
              (QStringList{QStringLiteral("%1:%2:%3").arg(anna).arg(anya).arg(egyeb),
                           QStringLiteral("%1:%2:%3").arg(bela).arg(szerepkor(QStringLiteral("Gyermek"))).arg(egyeb)}));
    EXPECT_TRUE(shownTexts(boxes).isEmpty()) << shownTexts(boxes).join(QLatin1Char('|')).toStdString();
}

TEST_P(CsaladWindowOnBothEnginesTest, LowerRowsFollowTheEndDateRuleAndTheDuplicateCheck)
{
    const int anna = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    const int bela = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Béla"));
    const int egyedul = osszetetel(QStringLiteral("egyedül élő"));
    const int csalad = addCsalad();
    addCsaladTag(csalad, anna, szerepkor(QStringLiteral("anya")), {}, {}, true, egyedul);
    auto w = open();
    // The lower list follows the selected upper row, so the family has to be chosen before a lower
    // row is inserted.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UgyfelID"), anna));
    const int gyermek = szerepkor(QStringLiteral("Gyermek"));

    // Not living with the family and no end date: refused, nothing written.
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aInsertDetailDS);
        ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
        // The new lower row takes its family from the upper one; the user does not enter it.
        EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("CsaladID"))->asInteger(), csalad);
        set(w->quDetail, "UgyfelID", bela);
        set(w->quDetail, "RokoniAgID", gyermek);
        // The box starts ticked, so one click clears it. This goes through the control itself,
        // unlike the later changes made on the dataset.
        w->cbCsaladdalEgyuttEl->click();
        EXPECT_FALSE(w->quDetail->fieldByName(QStringLiteral("CsaladdalEgyuttEl"))->asBoolean());
        trigger(w.get(), w->aPostDetailDS);
        EXPECT_EQ(shownTexts(boxes), QStringList{VegeKotelezo});
        // A refused save leaves the row in edit state with its values, and the steps below go on
        // with this same row.
        EXPECT_TRUE(w->quDetail->isEditing());
        EXPECT_EQ(tagok(csalad).size(), 1);
    }
    // Ticking the box clears an end date; entering an end date unticks it.
    set(w->quDetail, "TagsagVege", QDateTime(QDate(2024, 6, 30), QTime(0, 0)));
    EXPECT_FALSE(w->quDetail->fieldByName(QStringLiteral("CsaladdalEgyuttEl"))->asBoolean());
    set(w->quDetail, "CsaladdalEgyuttEl", true);
    EXPECT_TRUE(w->quDetail->fieldByName(QStringLiteral("TagsagVege"))->isNull());
    set(w->quDetail, "TagsagVege", QDateTime(QDate(2024, 6, 30), QTime(0, 0)));
    // The box had already been cleared by the click when the date was first entered. Here it was
    // ticked again in between, so this check shows that the date itself clears it.
    EXPECT_FALSE(w->quDetail->fieldByName(QStringLiteral("CsaladdalEgyuttEl"))->asBoolean());
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDetailDS);
        EXPECT_TRUE(shownTexts(boxes).isEmpty()) << shownTexts(boxes).join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(w->quDetail->isEditing());
    }
    // Béla's composition was never entered: the lower row receives the one Anna already has in the
    // family.
    EXPECT_EQ(tagok(csalad),
              (QStringList{QStringLiteral("%1:%2:%3").arg(anna).arg(szerepkor(QStringLiteral("anya"))).arg(egyedul),
                           QStringLiteral("%1:%2:%3").arg(bela).arg(gyermek).arg(egyedul)}));
    // Béla a second time in the family: refused, nothing written.
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aInsertDetailDS);
        set(w->quDetail, "UgyfelID", bela);
        set(w->quDetail, "RokoniAgID", gyermek);
        trigger(w.get(), w->aPostDetailDS);
        // The lives-with box is ticked by default here, so the end date rule is met and the
        // duplicate check is what stops the save.
        EXPECT_EQ(shownTexts(boxes), QStringList{MarTag});
        EXPECT_EQ(tagok(csalad).size(), 2);
        // The refused row is still being inserted and is dropped here, so the window does not
        // close with an unsaved row.
        trigger(w.get(), w->aCancelDetailDS);
    }
}

TEST_P(CsaladWindowOnBothEnginesTest, DeletesAskAndTheFamilyRowStays)
{
    const int anna = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    const int bela = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Béla"));
    const int csalad = addCsalad();
    addCsaladTag(csalad, anna);
    addCsaladTag(csalad, bela);
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UgyfelID"), anna));
    // Comes after the choice in the upper grid, because changing the upper row changes what the
    // lower one lists.
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("UgyfelID"), bela));
    {
        // The scripted answers are given to the boxes in the order they open. A No must leave both
        // memberships in place.
        ScriptedMessageBoxes boxes({IDNO});
        trigger(w.get(), w->aDeleteDetailDS);
        EXPECT_EQ(shownTexts(boxes), QStringList{QStringLiteral("Biztosan törli a család tagot?")});
        EXPECT_EQ(tagok(csalad).size(), 2);
    }
    {
        ScriptedMessageBoxes boxes({IDYES});
        trigger(w.get(), w->aDeleteDetailDS);
        EXPECT_EQ(tagok(csalad).size(), 1);
    }
    {
        ScriptedMessageBoxes boxes({IDYES});
        // Anna's upper row is chosen again before the family delete, which works on whichever
        // upper row is current.
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UgyfelID"), anna));
        trigger(w.get(), w->aDeleteDS);
        EXPECT_EQ(shownTexts(boxes), QStringList{QStringLiteral("Biztosan törli az egész családot?")});
    }
    // The upper delete removes the memberships of the whole family, while its own row in SzeCsalad
    // remains, as the next check shows.
    EXPECT_TRUE(tagok(csalad).isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeCsalad WHERE ID = ?"), {csalad}), 1);
}

TEST_P(CsaladWindowTest, InThePaymentsProgramNoRoleAndTheTakeOverIsOffered)
{
    // Replaces the 14 set by the fixture. It has to happen before open(), since the role list and
    // the take-over button are checked right after the window appears.
    programIdentity().ProgramType = 15;
    const int anna = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    const int bela = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Béla"));
    const int h = addHaztartas();
    addTag(h, anna);
    addTag(h, bela);
    const int csalad = addCsalad();
    addCsaladTag(csalad, anna);
    auto w = open();
    EXPECT_EQ(w->qRokoniAg->recordCount(), 0);
    EXPECT_TRUE(w->btnGenCsaladHaztartasbolUgyfelenkent->isVisibleTo(w.get()));
    // No role can be chosen: the row is refused.
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aInsertDS);
        set(w->quMaster, "UgyfelID", bela);
        set(w->quMaster, "CsaladiOsszetetelID", osszetetel(QStringLiteral("egyéb")));
        trigger(w.get(), w->aPostDS);
        // The role stays mandatory even though the list has nothing to offer, so in this program
        // type a row cannot be added by hand and the take-over is the way to bring in members.
        EXPECT_EQ(shownTexts(boxes), QStringList{QStringLiteral("A(z) \"Rokoni ág\" mező kitöltése kötelező!")});
        // Leaves the insert state so that Anna's row can be chosen for the take-over.
        trigger(w.get(), w->aCancelDS);
    }
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UgyfelID"), anna));
    {
        ScriptedMessageBoxes boxes({IDNO});
        // click() does nothing on a disabled button, so the enabled state is refreshed for the
        // newly chosen row first.
        w->UpdateActions();
        w->btnGenCsaladHaztartasbolUgyfelenkent->click();
        EXPECT_EQ(tagok(csalad).size(), 1);
    }
    {
        // Two answers are needed: Yes to the question, then OK to the report that follows a
        // successful take-over.
        ScriptedMessageBoxes boxes({IDYES, IDOK});
        w->UpdateActions();
        w->btnGenCsaladHaztartasbolUgyfelenkent->click();
        EXPECT_EQ(
            shownTexts(boxes),
            (QStringList{QStringLiteral("Biztosan átveszi az Ügyfélhez kapcsolódó összes család tagot a háztartásból?"),
                         QStringLiteral("Az átvitel sikeresen megtörtént")}));
        // Béla has joined Anna from their common household; Anna is not added a second time.
        EXPECT_EQ(tagok(csalad).size(), 2);
    }
}

TEST_P(CsaladWindowTest, TheDialogStandsOnTheClientsMembershipAndOffersClosingOnly)
{
    const int anna = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"));
    const int bela = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Béla"));
    const int elso = addCsalad();
    addCsaladTag(elso, anna);
    const int masodik = addCsalad();
    addCsaladTag(masodik, anna);
    // Keeps the ID of Béla's membership row. Anna is in two families, so family and client
    // together are needed to name a single row.
    const int sor = addCsaladTag(masodik, bela);
    // Registered before the dialog opens, because ShowCsaladDlg returns only after it has been
    // closed.
    whenModalShown<TfrmCsalad>([&](TfrmCsalad &dlg) {
        EXPECT_EQ(dlg.quMaster->fieldByName(QStringLiteral("ID"))->asInteger(), sor);
        // Visibility is asked relative to the dialog, so the answer does not depend on whether the
        // dialog itself is on screen.
        EXPECT_FALSE(dlg.btnOK->isVisibleTo(&dlg));
        EXPECT_EQ(dlg.btnMegsem->text(), QStringLiteral("Bezárás"));
        dlg.btnMegsem->click();
    });
    // The family and the client select the row to stand on. Closing is the one way out offered, so
    // the result is IDCANCEL.
    EXPECT_EQ(ShowCsaladDlg(nullptr, m_admin, masodik, bela), IDCANCEL);
}

// The alias gives one fixture two suite names, so its tests can be registered in two different
// ways: those named for both engines here, the rest as window tests below.
KALVORA_DB_TEST_SUITE(CsaladWindowOnBothEnginesTest);
KALVORA_WINDOW_TEST_SUITE(CsaladWindowTest);
