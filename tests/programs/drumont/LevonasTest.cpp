// The deductions register from the payments program's main window on both engines: a clerk
// records deductions of a grant by keys and clicks; the period checks stop a save with their
// message and keep the record as typed; the amount and the percentage close each other; a title
// brings its amount, percentage and legal person; a deduction paid on needs a target and the
// client picker clears the legal person; the transfer type of the last save starts the next
// deduction, also after a restart; the split rows of the unpaid months follow the save; the
// title picker stands on the group and title and writes only on OK.

#include "tests/programs/drumont/DrumontTestSupport.h"

#include "common/model/base/SessionToken.h"
#include "common/ui/clients/Ugyfel.h"
#include "common/ui/controls/DBYMDate.h"
#include "payments/model/deductions/LevonasService.h"
#include "payments/model/runs/PugyRun.h"
#include "payments/ui/deductions/Levonas.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "tests/payments/PugyFixture.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestLookup.h"
#include "tests/support/TestSettingsFolder.h"
#include "tests/support/TestText.h"
#include "welfare/ui/catalogue/LevonasJogcim.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

using namespace admintest;

// Each test builds the fixture grant, opens the register from the main window's menu and works it
// with keys and clicks, then compares the window, the scripted message boxes and the database
// tables. The helpers return or assert early, so a test has to check the register pointer before
// using it.
class LevonasTest : public DrumontDbTest, protected PugyFixture {
protected:
    // The base may skip the test or fail fatally; the fixture tables are built only when it did
    // neither.
    void SetUp() override
    {
        DrumontDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        buildPugyFixture(conn());
        // A grant date in the middle of a month lets the period test tell a comparison by month
        // from one by day.
        exec(QStringLiteral("UPDATE EllFelvetel SET FelvetelDatuma = ? WHERE FelvetelID = ?"),
             {when(2025, 3, 14), m_felv});
    }

    // The register opened from the main window's menu by clicks.
    TfrmLevonas *openRegister(TfrmMainDrumont &w)
    {
        // Gives nullptr when the menu entry can't be clicked or no register becomes the active
        // child, so callers assert on the result. On success the fixture's grant is the chosen
        // master row, and new deductions belong to it.
        if (!chooseByClicks(w.MainMenu1, {str("Levonás")}, str("Levonások")))
            return nullptr;
        KALVORA_EVENTUALLY(qobject_cast<TfrmLevonas *>(w.ActiveMDIChild()) != nullptr)
        {
        }
        auto *r = qobject_cast<TfrmLevonas *>(w.ActiveMDIChild());
        if (r)
            chooseRowByKeys(r->dbgMaster, r->quMaster, str("FelvetelID"), m_felv);
        return r;
    }

    // QAbstractButton::click() does nothing on a disabled button, so the actions are updated first
    // to give the button its current state. The second update, after the pending events, lets the
    // checks that follow read the enabled states as the click left them.
    static void click(TfrmLevonas *r, QAbstractButton *button)
    {
        r->UpdateActions();
        button->click();
        QApplication::processEvents();
        r->UpdateActions();
    }

    // A new deduction of the title from the month, with an amount.
    static void newDeduction(TfrmLevonas *r, int jogcim, int year, int month, const QString &osszeg)
    {
        // An ASSERT in this helper leaves only the helper, not the calling test. The title is
        // chosen before the amount is typed because a title can bring its own amount or
        // percentage.
        click(r, r->btnDetailAppend);
        ASSERT_EQ(r->quDetail->state(), DatasetState::Insert);
        ASSERT_TRUE(chooseKeyByKeys(r->luLevonasJogcim, jogcim));
        typeMonth(r->ymKezdete, year, month);
        if (!osszeg.isNull())
            retype(r->edOsszeg, osszeg);
    }

    // Gives the deduction an end month (the empty check box ticked first), or none.
    static void endMonth(TfrmLevonas *r, int year, int month)
    {
        // A ticked box means that an end month is present. Clicking it again would take the month
        // away, so it is clicked only while clear.
        if (!r->ymVege->NullCtrlChecked())
            QTest::mouseClick(r->ymVege->m_cbNull, Qt::LeftButton);
        typeMonth(r->ymVege, year, month);
    }

    // Lives as long as the test, so two main windows created one after the other in a test share
    // the same folder.
    TestSettingsFolder m_settings;
};

// Covers a grant without an end first, then the same grant after its termination. A refused save
// leaves the record in edit, so each correction is typed into that same record and posted again.
TEST_P(LevonasTest, ThePeriodChecksStopTheSaveWithTheFirstFailingMessage)
{
    ScriptedMessageBoxes boxes;
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    TfrmLevonas *r = openRegister(*w);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->windowTitle(), str("Levonások"));
    EXPECT_FALSE(r->CanInsert());
    EXPECT_FALSE(r->CanModify());
    EXPECT_TRUE(r->CanDeleteDetail());

    // Grant of 2025-03-14, open-ended: February is refused, March passes though it starts on
    // a day before the 14th.
    newDeduction(r, m_lakber, 2025, 2, str("5000"));
    click(r, r->btnDetailPost);
    EXPECT_EQ(shownTexts(boxes), QStringList{LevonasService::KezdeteKorabbi});
    // Still Insert with the typed amount kept: correcting the month alone is enough for the next
    // post to succeed.
    EXPECT_EQ(r->quDetail->state(), DatasetState::Insert);
    EXPECT_EQ(r->edOsszeg->text(), str("5000"));
    boxes.clear();
    typeMonth(r->ymKezdete, 2025, 3);
    click(r, r->btnDetailPost);
    EXPECT_TRUE(boxes.shown().isEmpty()) << shownTexts(boxes).join(u'|').toStdString();
    EXPECT_EQ(r->quDetail->state(), DatasetState::Browse);
    // The saved row has an amount only: the untouched percentage and end month are stored as NULL,
    // not as zero or a far date.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM PugyLevonas WHERE FelvetelID = ? AND Szazalek IS NULL AND "
                        "LevonasVege IS NULL"),
                    {m_felv})
                  .toInt(),
              1);

    // Terminated on 2025-08-20.
    exec(str("UPDATE EllFelvetel SET MegszunesDatuma = ?, Megszunt = 1 WHERE FelvetelID = ?"), {when(2025, 8, 20), m_felv});
    // The termination was written by SQL behind the window's back, so the master has to be
    // refreshed before the checks can see it. The row is then chosen again by its key.
    r->UpdateActions();
    r->actRefreshMaster->trigger();
    ASSERT_TRUE(chooseRowByKeys(r->dbgMaster, r->quMaster, str("FelvetelID"), m_felv));
    struct Case {
        int kezdet, veg; // months of 2025; 0: no end
        QString hiba;
    };
    // Measured against the termination in August 2025: an end in September is too late, a start in
    // September is too late, and an end in May lies before the June start. June to August passes,
    // since the month of the termination itself still counts. The passing case must stay last,
    // because it saves the record that the others keep in edit.
    const Case cases[] = {
        {6, 9, LevonasService::VegeKesobbi},
        {9, 0, LevonasService::KezdeteKesobbi},
        {6, 5, LevonasService::VegeKezdeteElott},
        {6, 8, QString()},
    };
    newDeduction(r, m_tartas, 2025, 6, str("1000"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kezdet * 100 + c.veg);
        boxes.clear();
        typeMonth(r->ymKezdete, 2025, c.kezdet);
        // The second case has no end, but the first left September ticked; unless it is cleared,
        // that end would itself lie after the termination.
        if (c.veg)
            endMonth(r, 2025, c.veg);
        else if (r->ymVege->NullCtrlChecked())
            QTest::mouseClick(r->ymVege->m_cbNull, Qt::LeftButton);
        click(r, r->btnDetailPost);
        EXPECT_EQ(shownTexts(boxes), c.hiba.isEmpty() ? QStringList() : QStringList{c.hiba});
        // A refused case must still be in edit, the accepted one no longer.
        EXPECT_EQ(r->quDetail->isEditing(), !c.hiba.isEmpty());
    }
    EXPECT_EQ(PugyFixture::d().dateFromSql(value(str("SELECT LevonasVege FROM PugyLevonas WHERE LevonasJogcimID = ?"), {m_tartas}))
                  .month(),
              8);
}

// Whichever of the two boxes holds a value disables the other, and emptying it opens the other
// again. The second half reaches the same state through a title instead of typing.
TEST_P(LevonasTest, AmountAndPercentageCloseEachOtherAndATitleBringsItsValues)
{
    ScriptedMessageBoxes boxes;
    // Set before the window is created, so the title already carries its 12 percent and its legal
    // person when the register reads it.
    exec(str("UPDATE LevonasJogcim SET Szazalek = 12, CelJogiSzemelyID = ? WHERE LevonasJogcimID = ?"),
         {m_vizmu, m_lakber});
    auto w = create();
    show(*w);
    TfrmLevonas *r = openRegister(*w);
    ASSERT_NE(r, nullptr);
    // The null amount leaves both boxes untouched, so the percentage starts enabled.
    newDeduction(r, m_tartas, 2025, 4, QString());
    EXPECT_TRUE(r->edSzazalek->isEnabled());
    retype(r->edOsszeg, str("5000"));
    EXPECT_FALSE(r->edSzazalek->isEnabled());
    EXPECT_TRUE(r->edSzazalek->text().isEmpty());
    retype(r->edOsszeg, QString());
    EXPECT_TRUE(r->edSzazalek->isEnabled());

    // Not a number: the base's words, nothing saved.
    retype(r->edOsszeg, str("ötezer"));
    click(r, r->btnDetailPost);
    EXPECT_EQ(shownTexts(boxes), QStringList{str("A(z) \"Mértéke\" mező tartalma érvénytelen!")});
    EXPECT_TRUE(r->quDetail->isEditing());
    retype(r->edOsszeg, QString());

    // The title with a legal person: its percentage and its legal person, the box left clear.
    ASSERT_TRUE(chooseKeyByKeys(r->luLevonasJogcim, m_lakber));
    // The percentage that came with the title closes the amount just as a typed one would.
    EXPECT_EQ(r->edSzazalek->text(), str("12"));
    EXPECT_FALSE(r->edOsszeg->isEnabled());
    EXPECT_FALSE(r->cbLevonasUtalasa->isChecked());
    EXPECT_FALSE(r->cbLevonasUtalasa->isEnabled());
    EXPECT_EQ(r->luCelJogiSzemely->currentText(), str("Vízmű Zrt."));
    EXPECT_TRUE(r->luCelJogiSzemely->isEnabled());
    boxes.clear();
    click(r, r->btnDetailPost);
    EXPECT_TRUE(boxes.shown().isEmpty()) << shownTexts(boxes).join(u'|').toStdString();
    // The closed amount is saved as NULL beside the 12 percent, and the legal person brought by
    // the title is saved with it.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM PugyLevonas WHERE Osszeg IS NULL AND Szazalek = 12 AND "
                        "CelJogiSzemelyID = ?"),
                    {m_vizmu})
                  .toInt(),
              1);
}

// Starts from a stored deduction that is flagged as paid on but has neither a client nor a legal
// person, and takes it through a refused save, a legal person and finally a client.
TEST_P(LevonasTest, APaidOnDeductionNeedsATargetAndTheClientPickerClearsTheLegalPerson)
{
    ScriptedMessageBoxes boxes;
    // Paid on to no one: the flag as the grant window leaves it (this window never changes it).
    const int l = levonas(m_felv, {m_lakber, QDate(2025, 4, 1), {}, {}, 1000, {}, {}, {}});
    exec(str("UPDATE PugyLevonas SET LevonasUtalasa = 1 WHERE LevonasID = ?"), {l});
    auto w = create();
    show(*w);
    TfrmLevonas *r = openRegister(*w);
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(chooseRowByKeys(r->dbgDetail, r->quDetail, str("LevonasID"), l));
    EXPECT_TRUE(r->cbLevonasUtalasa->isChecked());
    r->UpdateActions();
    EXPECT_FALSE(r->aCelUgyfel->isEnabled()) << "not while browsing";
    EXPECT_TRUE(droppedItems(r->luUtalasTipus).isEmpty()) << "no list drops down while browsing";
    EXPECT_EQ(r->quDetail->state(), DatasetState::Browse);
    click(r, r->btnDetailEdit);
    ASSERT_TRUE(r->quDetail->isEditing());
    // The same lookup that stayed shut in Browse offers both transfer types once the record is in
    // edit.
    EXPECT_EQ(droppedItems(r->luUtalasTipus), (QStringList{str("Banki"), str("Postai")}));
    EXPECT_TRUE(r->btnCelUgyfel->isEnabled());
    // With both targets empty the save stops at the legal person and the record stays in edit, so
    // the targets can be filled in without starting again.
    click(r, r->btnDetailPost);
    EXPECT_EQ(shownTexts(boxes), QStringList{str("A(z) \"Jogi személy\" mező kitöltése kötelező!")});
    ASSERT_TRUE(r->quDetail->isEditing());

    // The legal person through its lookup, then the client through the picker.
    ASSERT_TRUE(chooseKeyByKeys(r->luCelJogiSzemely, m_vizmu));
    // The address label follows the current target: number 10 belongs to the legal person, number
    // 3, checked further down, to the client.
    EXPECT_EQ(r->lbCim->text(), str("6720 Szeged, Kárász utca 10."));
    WindowDriver driver;
    // Registered before the click that opens the picker, so that the handler is there to choose
    // the client and press OK.
    driver.on<TfrmUgyfel>([this](TfrmUgyfel &picker) {
        ASSERT_TRUE(chooseRowByKeys(picker.dbgMaster, picker.quMaster, str("UgyfelID"), m_nagy));
        picker.UpdateActions();
        picker.btnOK->click();
    });
    click(r, r->btnCelUgyfel);
    EXPECT_EQ(driver.seen.size(), 1);
    // A deduction keeps one target: taking the client empties the legal person in the same record.
    EXPECT_EQ(r->quDetail->fieldByName(str("CelUgyfelID"))->asInteger(), m_nagy);
    EXPECT_TRUE(r->quDetail->fieldByName(str("CelJogiSzemelyID"))->isNull());
    EXPECT_EQ(r->lbCim->text(), str("6720 Szeged, Kárász utca 3."));
    boxes.clear();
    click(r, r->btnDetailPost);
    EXPECT_TRUE(boxes.shown().isEmpty()) << shownTexts(boxes).join(u'|').toStdString();
    EXPECT_EQ(value(str("SELECT CelUgyfelID FROM PugyLevonas WHERE LevonasID = ?"), {l}).toInt(), m_nagy);
}

// The inner block destroys the first main window before the second is created, which stands for
// the restart.
TEST_P(LevonasTest, TheLastTransferTypeStartsTheNextDeductionAlsoAfterARestart)
{
    ScriptedMessageBoxes boxes;
    {
        auto w = create();
        show(*w);
        TfrmLevonas *r = openRegister(*w);
        ASSERT_NE(r, nullptr);
        newDeduction(r, m_lakber, 2025, 4, str("1000"));
        // None remembered yet: the first of the list.
        EXPECT_EQ(r->luUtalasTipus->keyValue().toInt(), m_banki);
        ASSERT_TRUE(chooseKeyByKeys(r->luUtalasTipus, m_postai));
        click(r, r->btnDetailPost);
        EXPECT_TRUE(boxes.shown().isEmpty()) << shownTexts(boxes).join(u'|').toStdString();
        // The saved deduction used the postal type, so this new one must start with it instead of
        // the first in the list.
        click(r, r->btnDetailAppend);
        EXPECT_EQ(r->luUtalasTipus->keyValue().toInt(), m_postai);
        // The trial record is dropped, leaving the one saved deduction.
        click(r, r->btnDetailCancel);
    }
    auto w = create();
    show(*w);
    TfrmLevonas *r = openRegister(*w);
    ASSERT_NE(r, nullptr);
    click(r, r->btnDetailAppend);
    EXPECT_EQ(r->luUtalasTipus->keyValue().toInt(), m_postai);
    // A new deduction starts on today's date, not on the first of the month.
    EXPECT_EQ(r->quDetail->fieldByName(str("LevonasKezdete"))->asDateTime().date(), QDate::currentDate());
    click(r, r->btnDetailCancel);
}

// Three monthly items of 50,000: September is paid out before the register opens, October and
// November are not. The save and the deletion may change only the split rows of the unpaid two.
TEST_P(LevonasTest, ASavedDeductionReachesTheUnpaidItemsOfItsGrant)
{
    ScriptedMessageBoxes boxes;
    const int user = value(str("SELECT UserID FROM AdmUser WHERE FelhNev = ?"), {AdminName}).toInt();
    const int szept = tetel(QDate(2025, 9, 1), 50000);
    const int okt = tetel(QDate(2025, 10, 1), 50000);
    const int nov = tetel(QDate(2025, 11, 1), 50000);
    const qint64 fizetett = 11 * SessionToken::WindowFactor + 1;
    // The run claims September's split row first, and the transaction recorded next under the same
    // token pays it. Both results are asserted, as the later September checks rest on them.
    ASSERT_EQ(PugyRun::PugyRunClaim(conn(), fizetett, user, {qint64(value(str("SELECT PugyBontasID FROM "
                                                                              "PugyPenzugyBontas WHERE PugyID = ?"),
                                                                          {szept})
                                                                        .toLongLong())})
                  .sajat.size(),
              1);
    ASSERT_EQ(PugyRun::PugyInsertTranzakcio(conn(), user, str("OTP fiók"), fizetett, str("2025.09.05"), 0, 15,
                                            str("napló")),
              0);
    auto w = create();
    show(*w);
    TfrmLevonas *r = openRegister(*w);
    ASSERT_NE(r, nullptr);
    newDeduction(r, m_lakber, 2025, 10, QString());
    retype(r->edSzazalek, str("12"));
    click(r, r->btnDetailPost);
    EXPECT_TRUE(boxes.shown().isEmpty()) << shownTexts(boxes).join(u'|').toStdString();
    // Lists an item's split rows in the order of their keys as "title amount", the amount without
    // decimals.
    const auto rows = [this](int pugy) {
        QStringList out;
        QSqlQuery q = runTestSql(conn(),
                                 str("SELECT BontasJogcimID, Osszeg FROM PugyPenzugyBontas WHERE PugyID = ? "
                                     "ORDER BY PugyBontasID"),
                                 {pugy});
        while (q.next())
            out << q.value(0).toString() + u' ' + PugyFixture::d().currencyFromSql(q.value(1)).toPlainString(0, u'.');
        return out;
    };
    const QString l = QString::number(m_lakber);
    // 12 percent of 50,000 is 6,000 under the deduction's title, and 44,000 remains. The leading
    // 12 in the second row is the title's key, not the percentage. September keeps its single row.
    EXPECT_EQ(rows(okt), (QStringList{l + str(" 6000"), str("12 44000")}));
    EXPECT_EQ(rows(nov), (QStringList{l + str(" 6000"), str("12 44000")}));
    EXPECT_EQ(rows(szept), QStringList{str("12 50000")});

    // Deleting it gives the unpaid months their whole amount back.
    boxes.addAnswer(IDYES);
    // The deletion asks for confirmation, so the Yes is queued before the action is triggered.
    r->UpdateActions();
    r->aDeleteDetailDS->trigger();
    EXPECT_EQ(rows(okt), QStringList{str("12 50000")});
    EXPECT_EQ(rows(szept), QStringList{str("12 50000")});
}

// One handler serves both openings of the picker: it records where the picker stands, moves to the
// other title, then leaves by Cancel or OK as the flag says.
TEST_P(LevonasTest, TheTitlePickerStandsOnTheGroupAndTitleAndWritesOnlyOnOK)
{
    ScriptedMessageBoxes boxes;
    // Both new titles sit in a group of their own, so the picker has to find the group as well as
    // the title.
    const int masikCsoport = add("LevonasCsoport", "LevonasCsoportID", "LevonasCsoport", "'Közüzem'");
    const int viz = add("LevonasJogcim", "LevonasJogcimID", "LevonasCsoportID, LevonasJogcim, DBTipus",
                        "?, 'Víz', 0", {masikCsoport});
    const int gaz = add("LevonasJogcim", "LevonasJogcimID", "LevonasCsoportID, LevonasJogcim, DBTipus",
                        "?, 'Gáz', 0", {masikCsoport});
    auto w = create();
    show(*w);
    TfrmLevonas *r = openRegister(*w);
    ASSERT_NE(r, nullptr);
    newDeduction(r, viz, 2025, 4, str("1000"));
    WindowDriver driver;
    QVariant csoport, jogcim;
    // Captured by reference: false for the first opening, set to true before the second, without
    // registering the handler again.
    bool ok = false;
    driver.on<TfrmLevonasJogcim>([&](TfrmLevonasJogcim &picker) {
        // Read before the row is changed, so these are the positions the picker opened with.
        csoport = picker.quMaster->fieldByName(str("LevonasCsoportID"))->value();
        jogcim = picker.quDetail->fieldByName(str("LevonasJogcimID"))->value();
        ASSERT_TRUE(chooseRowByKeys(picker.dbgDetail, picker.quDetail, str("LevonasJogcimID"), gaz));
        picker.UpdateActions();
        if (ok)
            picker.actOK->trigger();
        else
            picker.btnMegsem->click();
    });
    click(r, r->btnLevonasJogcim);
    EXPECT_EQ(csoport.toInt(), masikCsoport);
    EXPECT_EQ(jogcim.toInt(), viz);
    // The other title was chosen in the picker, but Cancel left the deduction's own title in
    // place.
    EXPECT_EQ(r->quDetail->fieldByName(str("LevonasJogcimID"))->asInteger(), viz);
    ok = true;
    click(r, r->btnLevonasJogcim);
    // Two openings in all; the second, closed by OK, changes both the field and the text of the
    // lookup.
    EXPECT_EQ(driver.seen.size(), 2);
    EXPECT_EQ(r->quDetail->fieldByName(str("LevonasJogcimID"))->asInteger(), gaz);
    EXPECT_EQ(r->luLevonasJogcim->currentText(), str("Gáz"));
    click(r, r->btnDetailCancel);
}

// Each part creates a new main window, because the rights are changed between them and the entry's
// visibility is checked afresh.
TEST_P(LevonasTest, TheToolBarButtonOpensTheRegisterAndRight14001ShowsIt)
{
    {
        auto w = create();
        show(*w);
        QAction *bontas = w->entry(str("aBontas"));
        ASSERT_NE(bontas, nullptr);
        // The tool bar makes the button for its action itself, so it is looked up through the
        // action.
        auto *button = qobject_cast<QToolButton *>(w->ToolBar1->widgetForAction(bontas));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        KALVORA_EVENTUALLY(qobject_cast<TfrmLevonas *>(w->ActiveMDIChild()) != nullptr)
        {
        }
        auto *r = qobject_cast<TfrmLevonas *>(w->ActiveMDIChild());
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->quMaster->recordCount(), 1);
        // A second click with the register already open must not add another child window.
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(w->MDIChildCount(), 1);
    }
    // A clerk without the right does not see it; with it, does.
    userWithRights({14000});
    {
        auto w = create();
        show(*w);
        EXPECT_FALSE(w->entry(str("aBontas"))->isVisible());
    }
    // Only the right differs from the block above, so the visible entry is due to 14001.
    userWithRights({14001});
    auto w = create();
    show(*w);
    EXPECT_TRUE(w->entry(str("aBontas"))->isVisible());
}

// TEST_P bodies run only once their suite is instantiated, so this line has to stay for the tests
// above to run.
KALVORA_DB_TEST_SUITE(LevonasTest);
