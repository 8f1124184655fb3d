// The annual appropriations window: a new appropriation's defaults and program type, one per
// year and kind, the checks of an item in their order, the currency pushed to the items, the
// items' total and the own share stepped through the financed part.

#include "tests/gyvszoc/KeretTestSupport.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestGrid.h"

#include "welfare/ui/catalogue/Eloiranyzat.h"
#include "welfare/ui/catalogue/Jogcim2.h"
#include "platform/ui/DBControls.h"

#include <QLabel>
#include <QSpinBox>

using namespace admintest;

class EloiranyzatTest : public KeretWindowTest {
protected:
    // A saved appropriation of the year and kind with its amount.
    void newEloiranyzat(TfrmEloiranyzat *w, int ev, int forma, qint64 osszeg)
    {
        // The insert has to be open before the fields are entered, which the state check right
        // after it confirms.
        trigger(w, w->aInsertDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("Ev"), ev));
        ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("EllFormaID"), forma));
        ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("Osszeg"), osszeg));
        // The outcome is not checked here because some callers expect the save to be refused. They
        // look at the messages or the dataset state themselves.
        trigger(w, w->aPostDS);
    }
    // The appropriation has to be saved and current before this is called, as the item belongs to
    // it. Like the helper above, it leaves the outcome to the caller.
    void newTetel(TfrmEloiranyzat *w, int jogcim, qint64 osszeg)
    {
        trigger(w, w->aInsertDetailDS);
        ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
        ASSERT_TRUE(enterField(w->quDetail, QStringLiteral("JogcimID"), jogcim));
        ASSERT_TRUE(enterField(w->quDetail, QStringLiteral("Osszeg"), osszeg));
        trigger(w, w->aPostDetailDS);
    }
};

using EloiranyzatOnBothEnginesTest = EloiranyzatTest;

TEST_P(EloiranyzatOnBothEnginesTest, AppropriationsAreOnePerYearAndKindOfTheRunningProgram)
{
    ScriptedMessageBoxes boxes;
    auto w = open<TfrmEloiranyzat>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Éves keret rögzítése"));
    EXPECT_EQ(w->Tag(), 12004);
    // The kinds of the program type only.
    EXPECT_TRUE(column(*w->qEllForma, QStringLiteral("EllFormaID")).contains(2103));
    EXPECT_FALSE(column(*w->qEllForma, QStringLiteral("EllFormaID")).contains(1201));

    trigger(w.get(), w->aInsertDS);
    // The default year comes from the system clock, so the expected value does too.
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Ev"))->asInteger(), QDate::currentDate().year());
    // Own share and financed part add up to 100, so an own share of 100 goes with a financed part
    // of 0.
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("onresz"))->asFloat(), 100.0);
    EXPECT_EQ(w->udFinanszirozott->value(), 0);
    // The cancelled record must leave no row behind; the counts of 1 below rely on it.
    trigger(w.get(), w->aCancelDS);

    newEloiranyzat(w.get(), 2025, 2103, 1000000);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllEloiranyzat WHERE Ev = 2025 AND ModulID = 14")), 1);
    EXPECT_EQ(w->quMaster->recordCount(), 1);

    // The amount differs from the first one on purpose: year and kind alone make the duplicate.
    newEloiranyzat(w.get(), 2025, 2103, 5);
    EXPECT_EQ(shownTexts(boxes), QStringList{QStringLiteral("A megadott adat már rögzítve lett!")});
    // After the refusal the record is still open, so correcting the year is enough to save it.
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("Ev"), 2026));
    trigger(w.get(), w->aPostDS);
    EXPECT_FALSE(w->quMaster->isEditing());
    // 2103 now has one row for 2025 and one for 2026, so the same kind may return in another year.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllEloiranyzat WHERE EllFormaID = 2103")), 2);

    // Another program type's rows are not listed.
    exec(QStringLiteral("UPDATE EllEloiranyzat SET ModulID = 13 WHERE Ev = 2026"));
    // The row was changed by SQL behind the window's back, so the list has to be read again before
    // it is checked.
    w->RefreshMaster();
    EXPECT_EQ(column(*w->quMaster, QStringLiteral("Ev")), QVariantList{2025});
}

TEST_P(EloiranyzatOnBothEnginesTest, ItemsAreCheckedInOrderAndFollowTheAppropriation)
{
    ScriptedMessageBoxes boxes;
    // Three titles of one kind: the first two use up the frame, and the third is there to go over
    // it.
    const int a = addTitle(2103, QStringLiteral("A")), b = addTitle(2103, QStringLiteral("B")),
              c = addTitle(2103, QStringLiteral("C"));
    exec(QStringLiteral("INSERT INTO Penznem (PenzNemNev, RovidNev) VALUES ('Euró', 'EUR')"));
    const int eur = value(QStringLiteral("SELECT PenzNemID FROM Penznem WHERE RovidNev = 'EUR'")).toInt();
    auto w = open<TfrmEloiranyzat>();
    newEloiranyzat(w.get(), 2025, 2103, 1000000);
    EXPECT_EQ(w->lbOsszesen->text(), QStringLiteral("Jogcím összesen: 0"));
    // The title chooser lists the titles of the appropriation's kind in the order of their names.
    EXPECT_EQ(column(*w->qJogcim, QStringLiteral("JogcimID")), (QVariantList{a, b, c}));

    // A new item takes the appropriation's currency and own share.
    newTetel(w.get(), a, -1);
    // The negative amount is caught by the range check, and no other message comes with it.
    ASSERT_EQ(shownTexts(boxes),
              QStringList{QStringLiteral("A(z) \"Összeg\" mező tartalma érvénytelen!\r\rAz érték "
                                         "nem lehet kisebb, mint 0.")});
    EXPECT_EQ(boxes.shown().first().icon, MB_ICONHAND);
    EXPECT_EQ(w->quDetail->state(), DatasetState::Insert);
    // The focus goes to the faulty field, so the clerk can correct it right away.
    EXPECT_EQ(QApplication::focusWidget(), w->edTetelOsszeg);
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("PenznemID"))->asInteger(), 1);
    // The item's currency cannot be edited, since it always follows the appropriation's.
    EXPECT_FALSE(w->lucbTetelPenznem->isEnabled());
    // The refused item is still open, so only the amount is replaced: 600000 of the 1000000.
    ASSERT_TRUE(enterField(w->quDetail, QStringLiteral("Osszeg"), 600000));
    trigger(w.get(), w->aPostDetailDS);
    EXPECT_EQ(w->lbOsszesen->text(), QStringLiteral("Jogcím összesen: 600 000"));
    boxes.clear();

    newTetel(w.get(), a, 1);
    // 600001 would still fit into the frame, so the refusal comes from the repeated title alone.
    EXPECT_EQ(shownTexts(boxes), QStringList{QStringLiteral("A megadott adat már rögzítve lett!")});
    trigger(w.get(), w->aCancelDetailDS);
    boxes.clear();
    newTetel(w.get(), b, 400000);
    EXPECT_TRUE(boxes.shown().isEmpty());
    // 600000 and 400000 fill the frame exactly, and the save is accepted.
    EXPECT_EQ(w->lbOsszesen->text(), QStringLiteral("Jogcím összesen: 1 000 000"));
    // Equal to the frame is accepted, one forint more is not.
    newTetel(w.get(), c, 1);
    // 1000001 against 1000000 is refused with the message on the sum.
    EXPECT_EQ(shownTexts(boxes), QStringList{QStringLiteral("A jogcimek összege több mint, az ellátás összege!")});
    trigger(w.get(), w->aCancelDetailDS);
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("JogcimID"), b));
    // The item's stored amount must not be added to its edited one. Counting b twice would give
    // 1400000 and refuse an unchanged item.
    trigger(w.get(), w->aEditDetailDS);
    trigger(w.get(), w->aPostDetailDS);
    // The one message is the earlier refusal of c, as the list was not cleared in between.
    EXPECT_EQ(boxes.shown().size(), 1) << "re-saving an item unchanged";
    EXPECT_FALSE(w->quDetail->isEditing());

    // The appropriation's currency reaches its items on save.
    trigger(w.get(), w->aEditDS);
    ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("PenznemID"), eur));
    trigger(w.get(), w->aPostDS);
    // Both items, a and b, were saved in the first currency and have to move to the new one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllEloiranyzatTetel WHERE PenznemID = ?"), {eur}), 2);
    // ... and is remembered for the next new appropriation.
    trigger(w.get(), w->aInsertDS);
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("PenznemID"))->asInteger(), eur);
    trigger(w.get(), w->aCancelDS);

    // Deleting an item refreshes the total.
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("JogcimID"), b));
    // Deleting asks for confirmation, so the answer has to be queued before the action is
    // triggered.
    boxes.addAnswer(IDYES);
    trigger(w.get(), w->aDeleteDetailDS);
    // 1000000 less the 400000 of b.
    EXPECT_EQ(w->lbOsszesen->text(), QStringLiteral("Jogcím összesen: 600 000"));
}

TEST_P(EloiranyzatTest, TheFinancedPartStepsTheOwnShare)
{
    ScriptedMessageBoxes boxes;
    const int a = addTitle(2103, QStringLiteral("A"));
    auto w = open<TfrmEloiranyzat>();
    // Without a record in edit the stepper is locked; it opens with the edit below and locks again
    // after the save.
    EXPECT_FALSE(w->udFinanszirozott->isEnabled());
    newEloiranyzat(w.get(), 2025, 2103, 1000);
    trigger(w.get(), w->aEditDS);
    EXPECT_TRUE(w->udFinanszirozott->isEnabled());
    // Read-only: stepped up from 0 by its arrow.
    for (int i = 0; i < 45; ++i)
        QTest::keyClick(w->udFinanszirozott, Qt::Key_Up);
    // 45 steps up from 0 leave 100 - 45 = 55 as the own share.
    EXPECT_DOUBLE_EQ(w->quMaster->fieldByName(QStringLiteral("onresz"))->asFloat(), 55.0);
    retype(w->edOnresz, QStringLiteral("70"));
    // The link works in the other direction too: typing an own share of 70 sets the financed part
    // to 30.
    EXPECT_EQ(w->udFinanszirozott->value(), 30);
    trigger(w.get(), w->aPostDS);
    EXPECT_FALSE(w->udFinanszirozott->isEnabled());
    EXPECT_EQ(w->udFinanszirozott->value(), 30);
    // The item starts with the appropriation's own share; its own arrows step it.
    trigger(w.get(), w->aInsertDetailDS);
    EXPECT_EQ(w->udTetelFinanszirozott->value(), 30);
    for (int i = 0; i < 15; ++i)
        QTest::keyClick(w->udTetelFinanszirozott, Qt::Key_Up);
    // The item starts at 30, and 15 steps bring it to 45, so its own share is 55 while the
    // appropriation keeps 70.
    EXPECT_DOUBLE_EQ(w->quDetail->fieldByName(QStringLiteral("OnREsz"))->asFloat(), 55.0);
    ASSERT_TRUE(enterField(w->quDetail, QStringLiteral("JogcimID"), a));
    ASSERT_TRUE(enterField(w->quDetail, QStringLiteral("Osszeg"), 10));
    trigger(w.get(), w->aPostDetailDS);
    // The query needs no condition because this is the only item in the table.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT OnREsz FROM EllEloiranyzatTetel")).toDouble(), 55.0);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_P(EloiranyzatTest, TheTitleButtonTakesTheChosenTitleOnly)
{
    ScriptedMessageBoxes boxes;
    // With two kinds linked to the user, the dialog's kind is a real check: it has to be the one
    // of the appropriation, 2103.
    link(m_admin, 2103);
    link(m_admin, 2104);
    addTitle(2103, QStringLiteral("A"));
    const int b = addTitle(2103, QStringLiteral("B"));
    auto w = open<TfrmEloiranyzat>();
    newEloiranyzat(w.get(), 2025, 2103, 1000);
    trigger(w.get(), w->aInsertDetailDS);
    EXPECT_TRUE(w->aJogcim->isEnabled());
    // The handler must be registered before JogcimExecute opens the dialog, since it is what picks
    // the title and closes it.
    WindowDriver driver;
    driver.on<TfrmJogcim2>([&](TfrmJogcim2 &dlg) {
        EXPECT_EQ(dlg.quMaster->fieldByName(QStringLiteral("EllFormaID"))->asInteger(), 2103);
        ASSERT_TRUE(chooseRowByKeys(dlg.dbgDetail, dlg.quDetail, QStringLiteral("JogcimID"), b));
        // The OK action has to be brought up to date with the chosen row first, because triggering
        // a disabled action does nothing.
        dlg.UpdateActions();
        dlg.actOK->trigger();
    });
    w->JogcimExecute();
    EXPECT_EQ(driver.seen, QStringList{QStringLiteral("TfrmJogcim2")});
    // Title b is the second one, so a chooser that simply took the first title would fail here.
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("JogcimID"))->asInteger(), b);
    trigger(w.get(), w->aCancelDetailDS);
    // The button works only while an item is being edited.
    EXPECT_FALSE(w->aJogcim->isEnabled());
}

KALVORA_WINDOW_TEST_SUITE(EloiranyzatTest);
KALVORA_DB_TEST_SUITE(EloiranyzatOnBothEnginesTest);
