// The new-household wizard: the steps and their buttons, the first member that stays, adding
// a client twice or from another household, the "other" role's wording, finishing (the
// household's counts, the members moved, the recount by program type) and cancelling, which
// changes no membership.

#include "HaztartasTestSupport.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestSpin.h"

#include "common/ui/households/HaztartasWizard.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestModal.h"

#include <QAction>
#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>

using namespace admintest;
using namespace haztartastest;

// Every test starts from the same people: Anna without a household, and Béla with Ödön in the
// household regi. The wizard's client picker is replaced by a hook that answers with valasztott,
// so a test opens the window with wizard(), adds people with hozzaad() and reads the list back
// with nevek(). Stored memberships and counts are then read through the base fixture, which shows
// whether a step touched only the wizard's list or the database too.
class HaztartasWizardTest : public HaztartasTest {
protected:
    void SetUp() override
    {
        HaztartasTest::SetUp();
        // A skip or a fatal failure in the base SetUp ends only that function, so it has to be
        // asked for here before anything is inserted.
        if (IsSkipped() || HasFatalFailure())
            return;
        anna = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Anna"), QDate(1980, 5, 6), QStringLiteral("Tóth Éva"));
        bela = addUgyfel(QStringLiteral("Kiss"), QStringLiteral("Béla"));
        regi = addHaztartas();
        addTag(regi, bela);
        // Ödön keeps regi from being emptied when Béla moves out, so a recount there gives 1 and
        // can be told from an untouched household.
        addTag(regi, addUgyfel(QStringLiteral("Nagy"), QStringLiteral("Ödön")));
        // The hook is static and captures this fixture. A null valasztott plays the user closing
        // the picker without a choice.
        TfrmHaztartasWizard::UgyfelValaszto = [this](TfrmHaztartasWizard &, QVariant &value) {
            if (valasztott.isNull())
                return IDCANCEL;
            value = valasztott;
            return IDOK;
        };
    }
    void TearDown() override
    {
        // Cleared because the lambda points at this fixture, which is gone after the test, while
        // the static hook would live on.
        TfrmHaztartasWizard::UgyfelValaszto = nullptr;
        HaztartasTest::TearDown();
    }
    FormPtr<TfrmHaztartasWizard> wizard(int programType = 14, const QVariant &elsoTag = QVariant())
    {
        auto w = openForm(CreateForm<TfrmHaztartasWizard>(nullptr, m_admin, programType, elsoTag));
        // The action states are refreshed by hand, here and in hozzaad(), so the expectations
        // don't depend on when the window would do it.
        w->UpdateActions();
        return w;
    }
    // "Hozzáad" picking the client.
    void hozzaad(TfrmHaztartasWizard &w, int ugyfel)
    {
        // Set before the trigger, since the hook reads it while the action runs. It keeps its
        // value afterwards.
        valasztott = ugyfel;
        w.aHozzaad->trigger();
        w.UpdateActions();
    }
    QStringList nevek(TfrmHaztartasWizard &w) { return column(w.quMaster, QStringLiteral("UgyfelNev")); }
    int haztartasokSzama() { return value(QStringLiteral("SELECT COUNT(*) FROM SzeHaztartas")).toInt(); }

    int anna = 0, bela = 0, regi = 0;
    QVariant valasztott;
};

TEST_P(HaztartasWizardTest, TheStepsFollowTheListAndTheirButtons)
{
    auto w = wizard();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Új háztartás összeállítása"));
    EXPECT_EQ(w->Lepes(), 0);
    EXPECT_FALSE(w->aTovabb->isEnabled());
    EXPECT_FALSE(w->aVissza->isEnabled());
    EXPECT_FALSE(w->aTorol->isEnabled());
    EXPECT_EQ(w->aTovabb->text(), QStringLiteral("&Tovább - F12"));
    // With an empty list the step must stay 0 even when the action is triggered directly.
    w->aTovabb->trigger();
    EXPECT_EQ(w->Lepes(), 0);

    // One answer is enough for two additions: Anna has no household, so only Béla raises the
    // question about moving.
    ScriptedMessageBoxes boxes({IDYES});
    hozzaad(*w, anna);
    hozzaad(*w, bela);
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(w->aTovabb->isEnabled());
    press(w.get(), w->dbgMaster, Qt::Key_F12);
    EXPECT_EQ(w->Lepes(), 1);
    EXPECT_EQ(w->aTovabb->text(), QStringLiteral("B&efejezés - F12"));
    EXPECT_FALSE(w->aHozzaad->isVisible());
    EXPECT_FALSE(w->aTorol->isVisible());
    EXPECT_TRUE(w->aVissza->isEnabled());
    // The number living together is offered from the list, two members giving 2, while the
    // children start at 0.
    EXPECT_EQ(w->seEgyuttlakok->value(), 2);
    EXPECT_EQ(w->seGyermekekSzama->value(), 0);

    w->aVissza->trigger();
    w->UpdateActions();
    EXPECT_EQ(w->Lepes(), 0);
    EXPECT_EQ(w->aTovabb->text(), QStringLiteral("&Tovább - F12"));
    EXPECT_TRUE(w->aHozzaad->isVisible());
    EXPECT_TRUE(w->aTorol->isVisible());
    // Stepping back neither closes the window nor writes anything: regi is still the one
    // household.
    EXPECT_EQ(w->ModalResult(), 0);
    EXPECT_EQ(haztartasokSzama(), 1);
}

TEST_P(HaztartasWizardTest, TheFirstMemberStaysAndOthersCanBeRemoved)
{
    // The first member handed to the wizard is listed at once, without the picker.
    auto w = wizard(14, anna);
    EXPECT_EQ(nevek(*w), QStringList{QStringLiteral("Kiss Anna")});
    EXPECT_FALSE(w->aTorol->isVisible());
    ScriptedMessageBoxes boxes({IDYES, IDYES, IDYES});
    // Called directly because the button is hidden: the first member has to be kept by Torol()
    // itself. Three answers are ready, but the texts checked below show just two questions, so
    // this call asks nothing.
    w->Torol();
    EXPECT_EQ(nevek(*w), QStringList{QStringLiteral("Kiss Anna")});

    hozzaad(*w, bela);
    // Removal works on the current row. The test stops here if the cursor is not on Béla, as F8
    // would otherwise be tried on Anna.
    ASSERT_EQ(w->quMaster->fieldByName(QStringLiteral("UgyfelID"))->asInteger(), bela);
    EXPECT_TRUE(w->aTorol->isVisible());
    press(w.get(), w->dbgMaster, Qt::Key_F8);
    EXPECT_EQ(nevek(*w), QStringList{QStringLiteral("Kiss Anna")});
    EXPECT_EQ(texts(boxes),
              (QStringList{QStringLiteral("A(z) ügyfél már tagja egy háztartásnak.\r Szeretné, hogy mostantól ennek a "
                                          "háztartásnak legyen a tagja?"),
                           QStringLiteral("Valóban el akarja távolítani a(z) ügyfél a háztartásból?")}));
    EXPECT_FALSE(w->aTorol->isVisible());
    // The move out of the old household waits for the end.
    EXPECT_EQ(haztartasa(bela), regi);
}

TEST_P(HaztartasWizardTest, AClientListedTwiceIsWarnedOfAndKeptOnce)
{
    auto w = wizard();
    hozzaad(*w, anna);
    // No answer is scripted, because the box expected here only warns. Anna has no household, so
    // the warning comes from the wizard's own list and not from a stored membership.
    ScriptedMessageBoxes boxes;
    hozzaad(*w, anna);
    EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("A(z) ügyfél már szerepel a háztartásban!")});
    EXPECT_EQ(boxes.shown().value(0).icon, MB_ICONEXCLAMATION);
    EXPECT_EQ(nevek(*w), QStringList{QStringLiteral("Kiss Anna")});
}

TEST_P(HaztartasWizardTest, DecliningTheMoveAddsNobody)
{
    auto w = wizard();
    ScriptedMessageBoxes boxes({IDNO});
    // The picker does return Béla, and it is the No to the question that keeps him off the list.
    // The list stays empty, so the next step stays disabled.
    hozzaad(*w, bela);
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(nevek(*w).isEmpty());
    EXPECT_FALSE(w->aTovabb->isEnabled());
    EXPECT_EQ(haztartasa(bela), regi);
}

TEST_P(HaztartasWizardTest, TheOtherRoleNeedsItsWording)
{
    auto w = wizard(14, anna);
    const int egyeb = szerepkor(QStringLiteral("Egyéb"));
    ASSERT_GT(egyeb, 0);
    EXPECT_FALSE(w->edSzerepkorEgyeb->isEnabled());
    // Choosing the role leaves the row in editing, and the wording's field is enabled from the
    // unsaved value.
    ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("RokoniAgID"), egyeb));
    EXPECT_TRUE(w->edSzerepkorEgyeb->isEnabled());
    EXPECT_TRUE(w->lblSzerepkorEgyeb->isEnabled());
    ScriptedMessageBoxes boxes;
    w->aTovabb->trigger();
    EXPECT_EQ(
        texts(boxes),
        QStringList{QStringLiteral("\"Egyéb\" szerepkör választása esetén az \"Egyéb\" mező megadása kötelező.")});
    EXPECT_EQ(w->Lepes(), 0);
    // The refusal must not post or cancel the row, so that the user can go on and type the missing
    // wording.
    EXPECT_TRUE(w->quMaster->isEditing());

    retype(w->edSzerepkorEgyeb, QStringLiteral("Albérlő"));
    w->aTovabb->trigger();
    EXPECT_EQ(w->Lepes(), 1);
    // The wizard's list is a table that the test's own connection can read, so this shows that
    // stepping forward saved the edited row.
    EXPECT_EQ(
        value(QStringLiteral("SELECT SzerepkorEgyeb FROM %1 WHERE UgyfelID = ?").arg(HaztartasUgyfelTabla), {anna})
            .toString(),
        QStringLiteral("Albérlő"));
}

using HaztartasWizardOnBothEnginesTest = HaztartasWizardTest;

TEST_P(HaztartasWizardOnBothEnginesTest, FinishingCreatesTheHouseholdWithItsMembersAndCounts)
{
    // The welfare program recounts the children from the roles, and the household Béla leaves
    // (Ödön stays there); the others keep the wizard's 0 and leave the old household alone.
    struct Case {
        int programType;
        const char *szamok;
        const char *regiSzamok;
    };
    // The figures are Egyuttlakok|GyermekekSzama. For 14, Anna as a child and Béla without a role
    // give 2|1, and Ödön alone in regi gives 1|0. For 13 and 15 the children stay at the wizard's
    // 0, and regi keeps the NULLs set below.
    const Case cases[] = {{14, "2|1", "1|0"}, {13, "2|0", "NULL|NULL"}, {15, "2|0", "NULL|NULL"}};
    const int gyermek = szerepkor(QStringLiteral("Gyermek"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.programType);
        // The previous round moved both clients into its new household, so their memberships are
        // dropped and Béla is put back into regi. Setting the counts to NULL makes a recount
        // visible.
        exec(QStringLiteral("DELETE FROM SzeTag WHERE TagID = ?"), {anna});
        exec(QStringLiteral("DELETE FROM SzeTag WHERE TagID = ?"), {bela});
        addTag(regi, bela);
        exec(QStringLiteral("UPDATE SzeHaztartas SET Egyuttlakok = NULL, GyermekekSzama = NULL WHERE HaztartasID = ?"),
             {regi});
        auto w = wizard(c.programType, anna);
        ScriptedMessageBoxes boxes({IDYES});
        hozzaad(*w, bela);
        // Anna has no primary address: listed with empty address columns.
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UgyfelID"), anna));
        EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("TelepulesNev"))->isNull());
        EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("anyjaneve"))->asString(), QStringLiteral("Tóth Éva"));
        ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("RokoniAgID"), gyermek));
        w->aTovabb->trigger();
        typeNumber(w->seAlapterulet, 72);
        typeNumber(w->seSzobaszam, 3);
        w->aTovabb->trigger();
        // The second trigger, on the last step, is what finishes. HaztartasID() is the new
        // household's key only after that, so a failure stops the test here.
        ASSERT_EQ(w->ModalResult(), IDOK);
        const int uj = w->HaztartasID();
        ASSERT_GT(uj, 0);
        EXPECT_EQ(haztartasa(anna), uj);
        EXPECT_EQ(haztartasa(bela), uj);
        EXPECT_EQ(value(QStringLiteral("SELECT RokoniAgID FROM SzeTag WHERE TagID = ?"), {anna}).toInt(), gyermek);
        EXPECT_EQ(szamok(uj), QString::fromLatin1(c.szamok));
        EXPECT_EQ(szamok(regi), QString::fromLatin1(c.regiSzamok));
        QSqlQuery q = runTestSql(
            conn(),
            QStringLiteral("SELECT JovSzamAlap, JAGyermekekSzama, JovPerFo, Alapterulet, Szobaszam,"
                           " RogzitoID FROM SzeHaztartas WHERE HaztartasID = ?"),
            {uj});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 2);
        // This count of children stays 0 for program type 14 as well, although GyermekekSzama is
        // recounted to 1 there.
        EXPECT_EQ(q.value(1).toInt(), 0);
        EXPECT_EQ(Dialect::of(conn()).currencyFromSql(q.value(2)), Currency());
        EXPECT_EQ(q.value(3).toInt(), 72);
        EXPECT_EQ(q.value(4).toInt(), 3);
        EXPECT_EQ(q.value(5).toInt(), m_admin);
    }
}

TEST_P(HaztartasWizardOnBothEnginesTest, AFailedFinishWritesNothingAndKeepsTheWizardOpen)
{
    const int elotte = haztartasokSzama();
    auto w = wizard(14, bela);
    const int eltunt = addUgyfel(QStringLiteral("Tóth"), QStringLiteral("Ede"));
    hozzaad(*w, eltunt);
    // The client goes while listed: the member row of the new household cannot be written.
    exec(QStringLiteral("DELETE FROM SzeUgyfel WHERE UgyfelID = ?"), {eltunt});
    ScriptedMessageBoxes boxes;
    w->aTovabb->trigger();
    w->aTovabb->trigger();
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().value(0).icon, MB_ICONHAND);
    EXPECT_EQ(w->ModalResult(), 0);
    // The new household and Béla's move must be undone together: no key is reported, the number of
    // households is as before, and regi has neither lost a member nor been recounted.
    EXPECT_EQ(w->HaztartasID(), 0);
    EXPECT_EQ(w->Lepes(), 1);
    EXPECT_EQ(haztartasokSzama(), elotte);
    EXPECT_EQ(haztartasa(bela), regi);
    EXPECT_EQ(szamok(regi), QStringLiteral("NULL|NULL"));
}

TEST_P(HaztartasWizardOnBothEnginesTest, CancellingCreatesNothingAndChangesNoMembership)
{
    const int elotte = haztartasokSzama();
    // Set up before the dialog is opened, because the open function returns only once the window
    // is closed.
    whenModalShown<TfrmHaztartasWizard>([&](TfrmHaztartasWizard &w) {
        ScriptedMessageBoxes boxes({IDYES});
        hozzaad(w, bela);
        EXPECT_EQ(nevek(w), (QStringList{QStringLiteral("Kiss Anna"), QStringLiteral("Kiss Béla")}));
        w.aTovabb->trigger();
        w.aBezaras->trigger();
    });
    // Starts at -1 so that the 0 expected after cancelling has to be written by the open function.
    int haztartasID = -1;
    EXPECT_EQ(ShowHaztartasWizardDlg(nullptr, m_admin, haztartasID, 14, anna), IDCANCEL);
    EXPECT_EQ(haztartasID, 0);
    EXPECT_EQ(haztartasokSzama(), elotte);
    EXPECT_EQ(haztartasa(bela), regi);
    EXPECT_EQ(haztartasa(anna), 0);
    QSqlQuery q(conn());
    // The query is meant to fail: the table behind the wizard's list must be gone once the window
    // is closed.
    EXPECT_FALSE(q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + HaztartasUgyfelTabla));

    // The open function returns the new household after finishing.
    whenModalShown<TfrmHaztartasWizard>([&](TfrmHaztartasWizard &w) {
        // Anna alone is enough to finish, and as Béla was not added this time, he stays in regi.
        w.aTovabb->trigger();
        w.aTovabb->trigger();
    });
    EXPECT_EQ(ShowHaztartasWizardDlg(nullptr, m_admin, haztartasID, 14, anna), IDOK);
    EXPECT_GT(haztartasID, 0);
    EXPECT_EQ(haztartasa(anna), haztartasID);
    EXPECT_EQ(haztartasa(bela), regi);
}

KALVORA_WINDOW_TEST_SUITE(HaztartasWizardTest);
// The alias gives the same fixture a second suite name, so these tests get their own set of
// parameters apart from the window tests above.
KALVORA_DB_TEST_SUITE(HaztartasWizardOnBothEnginesTest);
