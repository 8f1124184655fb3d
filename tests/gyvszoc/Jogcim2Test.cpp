// The kinds and titles window and its picker frame: the lists a user sees, the checks before a
// kind or a title is saved, the limit prompts, the expiry years, archiving and the
// school-holiday titles of the child-protection program.

#include "tests/gyvszoc/KatalogusTestSupport.h"
#include "tests/gyvszoc/tamfelv/TamFelvTestSupport.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestGrid.h"

#include "common/model/base/UserIds.h"
#include "welfare/ui/catalogue/EllFields.h"
#include "welfare/ui/catalogue/Jogcim2.h"
#include "welfare/model/catalogue/JogcimService.h"
#include "welfare/ui/catalogue/TamogatasOsszeg.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestWait.h"
#include "tests/support/TestCombo.h"

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <QVBoxLayout>

using namespace admintest;

// Adds the window's right to the catalogue fixture, and helpers that work the window much as a
// user would: open it, fire its actions, choose rows and fill fields. An edit goes in a fixed
// order: choose the row, trigger the edit action, enter the fields, then trigger the post or
// cancel action.
class Jogcim2Test : public KatalogusDbTest {
protected:
    void SetUp() override
    {
        KatalogusDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The NOT EXISTS guard keeps the insert from adding 12001 a second time when the row is
        // already there.
        exec(QStringLiteral("INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul) SELECT 12001, 'Támogatás / "
                            "jogcím', 13, 12288 WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 12001)"));
        grant(2, 12001);
        grant(2, 12001, 13);
    }

    void TearDown() override
    {
        // The prompt hook is static and outlives the window. A test's lambda captures that test's
        // locals by reference, so a hook left in place would point at dead variables in the next
        // test.
        TfrmJogcim2::SzazalekPrompt = nullptr;
        KatalogusDbTest::TearDown();
    }

    // A user of 0 stands for m_admin. Events are processed before returning, so work queued by
    // showing the window is done when the test reads its lists.
    FormPtr<TfrmJogcim2> open(QObject *owner = nullptr, int user = 0)
    {
        auto *w = CreateForm<TfrmJogcim2>(owner, user ? user : m_admin, 0, FormStyleMDIChild);
        w->Show();
        QApplication::processEvents();
        return FormPtr<TfrmJogcim2>(w);
    }

    // The first UpdateActions matters because a QAction that is still disabled from an earlier
    // state ignores trigger() without a sign. The second brings the enabled states up to date with
    // the result, so the checks that follow can read them.
    static void trigger(TfrmJogcim2 *w, QAction *action)
    {
        w->UpdateActions();
        action->trigger();
        QApplication::processEvents();
        w->UpdateActions();
    }

    // The kind's row and the title's row chosen in their lists by keys.
    static void chooseKind(TfrmJogcim2 *w, int kind)
    {
        // A failed ASSERT leaves only this helper and not the calling test, which goes on with the
        // wrong row. The first failure in the output is therefore the one to look at.
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("EllFormaID"), kind));
    }
    static void chooseTitle(TfrmJogcim2 *w, int title)
    {
        ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("JogcimID"), title));
    }
    // Gives a title's field its value by its control.
    static void enterTitle(TfrmJogcim2 *w, const char *name, const QVariant &v)
    {
        ASSERT_TRUE(enterField(w->quDetail, QString::fromLatin1(name), v)) << name;
    }

    // The tests compare this with a QVariantList, and that comparison depends on order, so they
    // check the sorting of the list as well as its content.
    static QVariantList kinds(TfrmJogcim2 *w) { return column(*w->quMaster, QStringLiteral("EllFormaID")); }
    static QStringList titles(TfrmJogcim2 *w)
    {
        QStringList out;
        for (const QVariant &v : column(*w->quDetail, QStringLiteral("Jogcim")))
            out << v.toString();
        return out;
    }
};

using Jogcim2OnBothEnginesTest = Jogcim2Test;

TEST_P(Jogcim2OnBothEnginesTest, UserSeesHisKindsAndTitlesWithTheAmountValidToday)
{
    ScriptedMessageBoxes boxes;
    // 4001 is linked on purpose: its absence from the list below then comes from the window's own
    // filter and not from a missing link.
    for (int kind : {4001, 2103, 5001, 5013})
        link(m_admin, kind);
    const int title = addTitle(2103, QStringLiteral("Havi"), QStringLiteral("R"));
    addAmount(title, QDate::currentDate().addYears(-1), 9000);
    addAmount(title, QDate::currentDate(), 12000);
    addAmount(title, QDate::currentDate().addDays(3), 15000);
    addTitle(2103, QStringLiteral("Egyszeri segély"));
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Támogatás / jogcím"));
    EXPECT_EQ(w->Tag(), 12001);
    // 4001 never, 5013 belongs to the other program.
    EXPECT_EQ(kinds(w.get()), (QVariantList{2103, 5001}));
    chooseKind(w.get(), 2103);
    chooseTitle(w.get(), title);
    // Last year's 9000 has been replaced and the 15000 starts only in three days, so the row
    // starting today wins. This also shows that the start day itself counts as valid.
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("AktualisOsszeg"))->asString(), QStringLiteral("12 000 HUF"));
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("FolyositasText"))->asString(), QStringLiteral("Rendszeres"));
    EXPECT_TRUE(boxes.shown().isEmpty());

    // The service user sees every kind of the program; the box shows the inactive ones too.
    exec(QStringLiteral("UPDATE EllForma SET Aktiv = 0 WHERE EllFormaID = 2104"));
    // This test links no kinds to the service user, yet 5036 is listed, so links do not limit this
    // user. 4001 stays hidden even here, and the inactive 2104 appears only after the box is
    // ticked.
    auto service = open(nullptr, ServiceUserID);
    EXPECT_FALSE(kinds(service.get()).contains(4001));
    EXPECT_TRUE(kinds(service.get()).contains(5036));
    EXPECT_FALSE(kinds(service.get()).contains(2104));
    tick(service->cbInaktiv, true);
    EXPECT_TRUE(kinds(service.get()).contains(2104));
}

// Two separate rules can refuse the formula (SzamolasTip 1): the income per head on a kind that
// may use the formula, and a kind that may not use it at all. A refused save leaves the record in
// edit with its values, so the user can correct one field and post again.
TEST_P(Jogcim2Test, KindChecksAbortTheSave)
{
    ScriptedMessageBoxes boxes;
    for (int kind : {2103, 5001})
        link(m_admin, kind);
    // 2103's income method is not offered in the window (its box is disabled): stored beforehand.
    exec(QStringLiteral("UPDATE EllForma SET JovSzamolas = 1 WHERE EllFormaID = 2103"));
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("EllFormaID"), 5001));
    EXPECT_TRUE(w->lucbJovSzamolas->isEnabled());
    trigger(w.get(), w->aEditDS);
    ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("JovSzamolas"), 0));
    ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("SzamolasTip"), 1));
    trigger(w.get(), w->aPostDS);
    ASSERT_EQ(shownTexts(boxes),
              QStringList{QStringLiteral("Képletes számolás nem adható meg egy főre eső jövedelem esetén!")});
    EXPECT_TRUE(w->quMaster->isEditing());
    // With the income per consumption unit the formula is allowed on 5001.
    ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("JovSzamolas"), 1));
    trigger(w.get(), w->aPostDS);
    EXPECT_FALSE(w->quMaster->isEditing());
    EXPECT_EQ(value(QStringLiteral("SELECT SzamolasTip FROM EllForma WHERE EllFormaID = 5001")).toInt(), 1);
    // On another kind the formula is refused with the list of the kinds that may have it.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("EllFormaID"), 2103));
    EXPECT_FALSE(w->lucbJovSzamolas->isEnabled());
    trigger(w.get(), w->aEditDS);
    // JovSzamolas was stored as 1 for this kind at the start, so the income rule cannot be what
    // refuses here. The kind alone decides.
    ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("SzamolasTip"), 1));
    trigger(w.get(), w->aPostDS);
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_TRUE(boxes.shown().last().text.startsWith(
        QStringLiteral("Képletes számolást csak az alábbi támogatástípusokhoz adhat meg:\r\n")));
    EXPECT_TRUE(w->quMaster->isEditing());
    // The refused post left the record in edit, so the edit is given up before the window closes.
    trigger(w.get(), w->aCancelDS);
    // The formula exists in the welfare program's list.
    EXPECT_EQ(w->qAlapOsszegMod->recordCount(), 3);
}

// Covers two checks that run when a title is posted. The first looks for a title of the same name
// and rhythm, the second holds the title's amount against MinOsszeg and MaxOsszeg. Each refusal
// adds one message box, so the number of boxes shown tells which posts went through.
TEST_P(Jogcim2OnBothEnginesTest, TitleDuplicatesAndLimitsAbortTheSave)
{
    ScriptedMessageBoxes boxes;
    link(m_admin, 2103);
    const int havi = addTitle(2103, QStringLiteral("Havi"), QStringLiteral("R"));
    // The two amounts are chosen to tell the rules apart. With limits of 10000 to 20000 the old
    // 5000 would fail and the latest 15000 passes; a minimum of 16000 then refuses the 15000.
    addAmount(havi, QDate(2023, 1, 1), 5000);
    addAmount(havi, QDate(2024, 1, 1), 15000);
    auto w = open();
    chooseKind(w.get(), 2103);

    // A new title of the same name and rhythm is a duplicate; the other rhythm is allowed.
    trigger(w.get(), w->aInsertDetailDS);
    ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
    EXPECT_TRUE(w->cbFolyositas->isEnabled());
    EXPECT_TRUE(w->quDetail->fieldByName(QStringLiteral("SajatJogcim"))->asBoolean());
    enterTitle(w.get(), "Jogcim", QStringLiteral("Havi"));
    enterTitle(w.get(), "Folyositas", QStringLiteral("R"));
    ASSERT_TRUE(enterField(w->quDetail, QStringLiteral("SzamolasModID"), m_mod));
    trigger(w.get(), w->aPostDetailDS);
    ASSERT_EQ(shownTexts(boxes), QStringList{QStringLiteral("A megadott adat már rögzítve lett!")});
    // The refused title is still being inserted, so changing the rhythm from R to E is enough to
    // post the same record again.
    EXPECT_EQ(w->quDetail->state(), DatasetState::Insert);
    enterTitle(w.get(), "Folyositas", QStringLiteral("E"));
    trigger(w.get(), w->aPostDetailDS);
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllJogcim WHERE Jogcim = 'Havi' AND EllFormaID = 2103")), 2);
    // A count of 2 takes in both the title stored by addTitle and the one made in the window, so
    // the window fills these flags with the same values.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllJogcim WHERE Jogcim = 'Havi' AND SajatJogcim = 1 AND "
                                   "Aktiv = 1 AND Ellkeres = 0 AND GenOsszeg12 = 0")),
              2);

    // Only the latest amount row counts against the limits.
    chooseTitle(w.get(), havi);
    trigger(w.get(), w->aEditDetailDS);
    // The rhythm could be chosen while the title was being inserted, but it is locked once the
    // title is stored.
    EXPECT_FALSE(w->cbFolyositas->isEnabled());
    enterTitle(w.get(), "MinOsszeg", 10000);
    enterTitle(w.get(), "MaxOsszeg", 20000);
    trigger(w.get(), w->aPostDetailDS);
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_FALSE(w->quDetail->isEditing());
    // Chosen again after the save, so the second edit does not depend on where the list stands
    // after posting.
    chooseTitle(w.get(), havi);
    trigger(w.get(), w->aEditDetailDS);
    enterTitle(w.get(), "MinOsszeg", 16000);
    trigger(w.get(), w->aPostDetailDS);
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_TRUE(boxes.shown().last().text.startsWith(
        QStringLiteral("A beírt összegnek az alábbi beállított értékhatár közé kell esnie:\r")));
    EXPECT_TRUE(w->quDetail->isEditing());
    trigger(w.get(), w->aCancelDetailDS);
}

// An empty list must tell the user where kinds are linked, instead of just showing nothing. The
// label goes away once there is a kind to list.
TEST_P(Jogcim2OnBothEnginesTest, WithoutLinkedKindsTheEmptyListNamesTheLinkWindow)
{
    ScriptedMessageBoxes boxes;
    auto w = open();
    EXPECT_TRUE(w->quMaster->isEmpty());
    EXPECT_TRUE(w->plemptyMaster->isVisible());
    EXPECT_TRUE(w->plemptyMaster->text().contains(QStringLiteral("Felhasználó / Támogatás ablakban")))
        << w->plemptyMaster->text().toStdString();
    // The first window is closed before the link is added, so the second one reads the links
    // afresh when it opens.
    w.reset();
    link(m_admin, 2103);
    w = open();
    EXPECT_FALSE(w->plemptyMaster->isVisible());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// The modes are read while a new title is being inserted, the moment at which a user picks one.
// The insert is cancelled at the end, so no title is stored.
TEST_P(Jogcim2OnBothEnginesTest, ANewTitleOffersTheShippedCalculationModes)
{
    link(m_admin, 2103);
    auto w = open();
    chooseKind(w.get(), 2103);
    trigger(w.get(), w->aInsertDetailDS);
    ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
    QStringList modok;
    for (int i = 0; i < w->lucbSzamolasMod->count(); ++i)
        modok << w->lucbSzamolasMod->itemText(i);
    // Each mode is looked up by its text and the total is not compared, so further modes in the
    // list do not fail the test.
    for (const QString &mod : {QStringLiteral("Kézzel beírt fix összeg"), QStringLiteral("Lakásfenntartási képlet"),
                               QStringLiteral("Jövedelem sávok, egy főre eső jövedelem"),
                               QStringLiteral("Jövedelem sávok, fogy. egységre jutó jövedelem")})
        EXPECT_TRUE(modok.contains(mod)) << mod.toStdString();
    trigger(w.get(), w->aCancelDetailDS);
}

// Saving a row in the amount frame only ends the editing of that row. It reaches EllJogcimOsszeg
// when the title itself is posted, and cancelling the title throws it away. The frame and the
// title's edit therefore have to be tested together, with the title in edit before a row is added.
TEST_P(Jogcim2OnBothEnginesTest, AmountRowsReachTheTitleWhenItIsSavedAndCancelDropsThem)
{
    ScriptedMessageBoxes boxes;
    link(m_admin, 2103);
    link(m_admin, 5037);
    const int havi = addTitle(2103, QStringLiteral("Havi"), QStringLiteral("R"));
    addAmount(havi, QDate(2024, 1, 1), 15000);
    auto w = open();
    chooseKind(w.get(), 2103);
    chooseTitle(w.get(), havi);
    Dataset *rows = w->frameTamogatasOsszeg->tbFrTable;
    ASSERT_EQ(rows->recordCount(), 1);
    // isHidden() asks whether the widget itself was hidden. isVisible() would also be false for a
    // button on a tab page that is not in front, so it could not tell the two modes apart.
    EXPECT_FALSE(w->frameTamogatasOsszeg->btnOnymSzamol->isHidden());
    // A row added by the frame's "Új" button, its start and amount typed, saved by its button.
    TframeTamogatasOsszeg *frame = w->frameTamogatasOsszeg;
    // The lambda returns nothing because the ASSERT macros leave by a plain return. A failure ends
    // only this call, not the test.
    const auto addRow = [&](const QDate &start, qint64 amount) {
        ASSERT_TRUE(choosePageOf(frame->btnNew1));
        QTest::mouseClick(frame->btnNew1, Qt::LeftButton);
        ASSERT_EQ(rows->state(), DatasetState::Insert);
        ASSERT_TRUE(typeDay(frame->dtKezdete, start));
        ASSERT_TRUE(retypeOnPage(frame->edOsszeg, QString::number(amount)));
        QTest::mouseClick(frame->btnPost1, Qt::LeftButton);
        ASSERT_FALSE(rows->isEditing());
    };

    // Cancelling the title's edit drops the new row; saving the title writes it.
    trigger(w.get(), w->aEditDetailDS);
    addRow(QDate(2025, 1, 1), 16000);
    EXPECT_EQ(rows->recordCount(), 2);
    trigger(w.get(), w->aCancelDetailDS);
    EXPECT_EQ(rows->recordCount(), 1);
    trigger(w.get(), w->aEditDetailDS);
    // The same start day is entered again. It is accepted without a message, which shows that the
    // cancelled row left nothing behind.
    addRow(QDate(2025, 1, 1), 16000);
    trigger(w.get(), w->aPostDetailDS);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM EllJogcimOsszeg WHERE JogcimID = ? AND PenznemID = 1"), {havi}), 2);
    // The limits are checked against the frame's latest row.
    chooseTitle(w.get(), havi);
    trigger(w.get(), w->aEditDetailDS);
    // The limit lies between the two amounts: the new 16000 is above 15500 while the older 15000
    // would pass. The refusal thus proves that the row added through the frame is the one checked.
    enterTitle(w.get(), "MaxOsszeg", 15500);
    trigger(w.get(), w->aPostDetailDS);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().value(0).text.startsWith(
        QStringLiteral("A beírt összegnek az alábbi beállított értékhatár közé kell esnie:\r")));
    trigger(w.get(), w->aCancelDetailDS);

    // The meal kinds' frame (child protection) works in fee mode.
    programIdentity().ProgramType = 13;
    addTitle(5037, QStringLiteral("Iskolai étkeztetés"));
    auto meals = open();
    chooseKind(meals.get(), 5037);
    ASSERT_FALSE(meals->quDetail->isEmpty());
    EXPECT_TRUE(meals->frameTamogatasOsszeg->btnOnymSzamol->isHidden());
    EXPECT_FALSE(meals->frameTamogatasOsszeg->btnTerDijSzamol->isHidden());
}

// The percentage is taken of the amount stored by addKedvOsszeg: 45 percent of 30000 gives 13500
// and 50 percent gives 15000. The amount is dated a year back so that it is already in force
// today.
TEST_P(Jogcim2Test, PercentPromptsComputeTheLimitsFromThePensionMinimum)
{
    ScriptedMessageBoxes boxes;
    link(m_admin, 2103);
    addKedvOsszeg(QDate::currentDate().addYears(-1), 30000);
    const int havi = addTitle(2103, QStringLiteral("Havi"), QStringLiteral("R"));
    auto w = open();
    chooseKind(w.get(), 2103);
    chooseTitle(w.get(), havi);
    QString answer;
    QStringList prompts;
    // Stands in for the input dialog, which would wait for a user. It notes the value the window
    // offers before overwriting it with the current answer, and returning true plays an accepted
    // prompt. Set the answer before each press.
    TfrmJogcim2::SzazalekPrompt = [&](QWidget *, const QString &title, const QString &label, QString &value) {
        prompts << title + QLatin1Char('|') + label + QLatin1Char('|') + value;
        value = answer;
        return true;
    };
    // The percent buttons beside the limits, clicked on their page.
    const auto pressPercent = [](QToolButton *button) {
        ASSERT_TRUE(choosePageOf(button));
        QTest::mouseClick(button, Qt::LeftButton);
    };
    trigger(w.get(), w->aEditDetailDS);
    answer = QStringLiteral("45");
    pressPercent(w->btnMinSzazalek);
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("MinOsszeg"))->asCurrency(), Currency::fromInt(13500));
    EXPECT_DOUBLE_EQ(w->quDetail->fieldByName(QStringLiteral("MinSzazalek"))->value().toDouble(), 45.0);
    // Text that is not a number brings one message and leaves the earlier 13500 in place.
    answer = QStringLiteral("szöveg");
    pressPercent(w->btnMinSzazalek);
    EXPECT_EQ(shownTexts(boxes), QStringList{QStringLiteral("Kérem adjon meg számértéket.")});
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("MinOsszeg"))->asCurrency(), Currency::fromInt(13500));
    // An empty answer is not an error: it clears the limit together with its percentage, so the
    // two never disagree.
    answer = QString();
    pressPercent(w->btnMinSzazalek);
    EXPECT_TRUE(w->quDetail->fieldByName(QStringLiteral("MinOsszeg"))->isNull());
    EXPECT_TRUE(w->quDetail->fieldByName(QStringLiteral("MinSzazalek"))->isNull());
    answer = QStringLiteral("50");
    pressPercent(w->btnMaxSzazalek);
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("MaxOsszeg"))->asCurrency(), Currency::fromInt(15000));
    EXPECT_EQ(prompts.value(0), QStringLiteral("Minimum százelék megadása|Önym. százaléka:|"));
    // The second prompt offers the 45 stored by the first press. The fourth is the first one for
    // the maximum and starts empty, so the minimum's percentage does not carry over.
    EXPECT_EQ(prompts.value(1), QStringLiteral("Minimum százelék megadása|Önym. százaléka:|45"));
    EXPECT_EQ(prompts.value(3), QStringLiteral("Maximum százelék megadása|Önym. százaléka:|"));
    trigger(w.get(), w->aPostDetailDS);
    EXPECT_EQ(value(QStringLiteral("SELECT MaxSzazalek FROM EllJogcim WHERE JogcimID = ?"), {havi}).toDouble(), 50.0);
}

// The limit is checked while typing, not at the save. 100 itself is still allowed.
TEST_P(Jogcim2Test, ExpiryYearsAboveHundredAreCutAndWarned)
{
    ScriptedMessageBoxes boxes;
    link(m_admin, 2103);
    const int havi = addTitle(2103, QStringLiteral("Havi"), QStringLiteral("R"));
    auto w = open();
    chooseKind(w.get(), 2103);
    chooseTitle(w.get(), havi);
    trigger(w.get(), w->aEditDetailDS);
    w->edFutamidoEv->setFocus();
    // The third key would make 101, which is over 100, so the last digit is taken back and 10
    // remains. Typing 0 after it gives 100, which is accepted without a second message.
    QTest::keyClicks(w->edFutamidoEv, QStringLiteral("101"));
    EXPECT_EQ(w->edFutamidoEv->text(), QStringLiteral("10"));
    EXPECT_EQ(shownTexts(boxes),
              QStringList{QStringLiteral("A \"Lejárat: év hozzáadása\" mező értéke nem lehet nagyobb 100-nál!")});
    QTest::keyClick(w->edFutamidoEv, Qt::Key_0);
    EXPECT_EQ(w->edFutamidoEv->text(), QStringLiteral("100"));
    EXPECT_EQ(boxes.shown().size(), 1);
    trigger(w.get(), w->aPostDetailDS);
    EXPECT_EQ(value(QStringLiteral("SELECT Futamido_ev FROM EllJogcim WHERE JogcimID = ?"), {havi}).toInt(), 100);
}

// Archiving is offered for 2103 but not for 5001, and it asks first. A No changes nothing; a Yes
// takes the kind off the list.
TEST_P(Jogcim2OnBothEnginesTest, ArchivingAsksAndTheKindVanishes)
{
    for (int kind : {2103, 5001})
        link(m_admin, kind);
    // 2103's income method is not offered in the window (its box is disabled): stored beforehand.
    exec(QStringLiteral("UPDATE EllForma SET JovSzamolas = 1 WHERE EllFormaID = 2103"));
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("EllFormaID"), 5001));
    // The enabled state is read here without going through trigger(), so the actions have to be
    // refreshed by hand after each change of row.
    w->UpdateActions();
    EXPECT_FALSE(w->aArchival->isEnabled());
    chooseKind(w.get(), 2103);
    w->UpdateActions();
    ASSERT_TRUE(w->aArchival->isEnabled());
    {
        ScriptedMessageBoxes boxes({IDNO});
        trigger(w.get(), w->aArchival);
        EXPECT_EQ(shownTexts(boxes),
                  QStringList{QStringLiteral("Biztos hogy szeretné archívumba tenni az adott ellátástípust?")});
        EXPECT_EQ(kinds(w.get()), (QVariantList{2103, 5001}));
    }
    ScriptedMessageBoxes boxes({IDYES});
    trigger(w.get(), w->aArchival);
    EXPECT_EQ(kinds(w.get()), QVariantList{5001});
    // The kind is not deleted: its row stays in EllForma and only its ModulID moves to 2, so
    // titles that refer to it keep their kind.
    EXPECT_EQ(value(QStringLiteral("SELECT ModulID FROM EllForma WHERE EllFormaID = 2103")).toInt(), 2);
}

// The tick is kept in two places: a row in EllSzunEtkJogcim and a token in the GyermekSzunEtk
// property of the window's owner. Both must change together when the title is saved, in either
// direction.
TEST_P(Jogcim2OnBothEnginesTest, SchoolHolidayTitlesKeepTableAndTokensInStep)
{
    ScriptedMessageBoxes boxes;
    programIdentity().ProgramType = 13;
    link(m_admin, 5013);
    const int ovoda = addTitle(5013, QStringLiteral("Óvodai szünidei étkeztetés"));
    // Declared before the window, so the window's holder is destroyed first, while the owner is
    // still alive.
    QObject main;
    // The token [7] belongs to another title. It has to survive both the adding and the removal of
    // this title's token.
    main.setProperty("GyermekSzunEtk", QStringLiteral("[7]"));
    auto w = open(&main);
    chooseKind(w.get(), 5013);
    chooseTitle(w.get(), ovoda);
    EXPECT_FALSE(w->cbSzunEtk->isHidden());
    EXPECT_FALSE(w->cbSzunEtk->isChecked());
    // The box shows its state while browsing but can only be changed once the title is in edit.
    EXPECT_FALSE(w->cbSzunEtk->isEnabled());
    // The child-protection program offers no formula; kindergarten meals have the education page.
    EXPECT_EQ(w->qAlapOsszegMod->recordCount(), 2);
    EXPECT_TRUE(w->pageDetail->isTabVisible(w->pageDetail->indexOf(w->TSOktatas)));
    EXPECT_FALSE(w->edMaxHonap->isHidden());
    EXPECT_TRUE(w->cbDEC31IG->isHidden());
    EXPECT_TRUE(w->edMinOsszeg->isHidden());

    trigger(w.get(), w->aEditDetailDS);
    EXPECT_TRUE(w->cbSzunEtk->isEnabled());
    tick(w->cbSzunEtk, true);
    trigger(w.get(), w->aPostDetailDS);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllSzunEtkJogcim WHERE JogcimID = ?"), {ovoda}), 1);
    EXPECT_EQ(main.property("GyermekSzunEtk").toString(), QStringLiteral("[7]") + JogcimService::Token(ovoda));

    // Choosing the title again checks that the tick is shown for the stored title, and not merely
    // left over from the click.
    chooseTitle(w.get(), ovoda);
    EXPECT_TRUE(w->cbSzunEtk->isChecked());
    trigger(w.get(), w->aEditDetailDS);
    tick(w->cbSzunEtk, false);
    trigger(w.get(), w->aPostDetailDS);
    // The whole table is counted here, not just this title, so a row written under a wrong key
    // would be noticed too.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllSzunEtkJogcim")), 0);
    EXPECT_EQ(main.property("GyermekSzunEtk").toString(), QStringLiteral("[7]"));
}

// Both variables serve as input and output: they place the picker at opening and hold the choice
// after OK.
TEST_P(Jogcim2Test, PickerStandsOnTheGivenKindAndTitleAndHandsBackTheChosenOnes)
{
    ScriptedMessageBoxes boxes;
    for (int kind : {2103, 2104})
        link(m_admin, kind);
    addTitle(2103, QStringLiteral("Első"));
    const int masodik = addTitle(2103, QStringLiteral("Második"));
    const int apolas = addTitle(2104, QStringLiteral("Ápolás"));
    // The second title is given on purpose. A picker that ignored the argument and stood on the
    // first one would fail the check inside.
    QVariant kind = 2103, title = masodik;
    WindowDriver driver;
    // The dialog call below does not return until the picker closes, so the checks and the OK are
    // handed over beforehand and run while it is open. Only the kind is changed; the title handed
    // back is the one title 2104 has here.
    driver.on<TfrmJogcim2>([&](TfrmJogcim2 &w) {
        EXPECT_EQ(w.quMaster->fieldByName(QStringLiteral("EllFormaID"))->asInteger(), 2103);
        EXPECT_EQ(w.quDetail->fieldByName(QStringLiteral("JogcimID"))->asInteger(), masodik);
        EXPECT_LE(w.width(), 1000);
        EXPECT_LE(w.height(), 700);
        ASSERT_TRUE(chooseRowByKeys(w.dbgMaster, w.quMaster, QStringLiteral("EllFormaID"), 2104));
        w.UpdateActions();
        ASSERT_TRUE(w.actOK->isEnabled());
        w.actOK->trigger();
    });
    EXPECT_EQ(ShowJogcim2Dlg(nullptr, m_admin, kind, title), IDOK);
    // If the picker had never opened, the checks in the handler would not have run and would be
    // missed without a word. This makes sure they did.
    EXPECT_EQ(driver.seen, QStringList{QStringLiteral("TfrmJogcim2")});
    EXPECT_EQ(kind.toInt(), 2104);
    EXPECT_EQ(title.toInt(), apolas);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// A host record with a kind and a title, and the frame over it.
class EllFieldsTest : public Jogcim2Test {
protected:
    void SetUp() override
    {
        Jogcim2Test::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The fields come first because createDataSet builds the record from them; the set can be
        // opened only after that.
        host.addField(QStringLiteral("ID"), FieldKind::Integer);
        host.addField(QStringLiteral("EllFormaID"), FieldKind::Integer);
        host.addField(QStringLiteral("JogcimID"), FieldKind::Integer);
        host.createDataSet();
        host.open();
    }

    // Must stay above hostSource, which takes its address; members are built in the order they are
    // declared and destroyed in reverse.
    Dataset host;
    DataSource hostSource{&host};
};

using EllFieldsOnBothEnginesTest = EllFieldsTest;

// The user is linked only to 2103 while the host record holds 2104. That mismatch separates the
// two lists: a stored record must stay readable even with a kind its viewer may not choose.
TEST_P(EllFieldsOnBothEnginesTest, BrowsingShowsEveryKindEditingTheUsersAndAnotherKindTakesItsFirstTitle)
{
    ScriptedMessageBoxes boxes;
    link(m_admin, 2103);
    const int a = addTitle(2103, QStringLiteral("Alap"));
    const int b1 = addTitle(2104, QStringLiteral("Ápolás B"));
    addTitle(2104, QStringLiteral("Ápolás C"));
    const int inaktiv = addTitle(2104, QStringLiteral("Ápolás A"));
    exec(QStringLiteral("UPDATE EllJogcim SET Aktiv = 0 WHERE JogcimID = ?"), {inaktiv});
    host.append();
    host.fieldByName(QStringLiteral("EllFormaID"))->setValue(2104);
    host.fieldByName(QStringLiteral("JogcimID"))->setValue(b1);
    host.post();

    TframeEllFields frame;
    frame.dbluEllatas->setDataSource(&hostSource);
    frame.dbluEllatas->setDataField(QStringLiteral("EllFormaID"));
    frame.dbluJogcim->setDataSource(&hostSource);
    frame.dbluJogcim->setDataField(QStringLiteral("JogcimID"));
    frame.Open(m_admin, &host);
    EXPECT_TRUE(frame.AutoResize);
    // The user's kinds only; a browsed record shows every stored kind.
    EXPECT_EQ(column(*frame.qEllatas, QStringLiteral("EllFormaID")), QVariantList{2103});
    // Mode 1 is the browsing list, which includes kinds the user has no link to, though still not
    // 4001. Mode 0, set again below, goes back to the user's own kinds.
    frame.setMind(1);
    EXPECT_TRUE(column(*frame.qEllatas, QStringLiteral("EllFormaID")).contains(2104));
    EXPECT_FALSE(column(*frame.qEllatas, QStringLiteral("EllFormaID")).contains(4001));
    EXPECT_EQ(frame.dbluEllatas->displayText(), QStringLiteral("Ápolási díj / Pénzben"));
    EXPECT_EQ(frame.dbluJogcim->displayText(), QStringLiteral("Ápolás B / Egyszeri"));
    EXPECT_TRUE(frame.IsEllatas());
    // Every title until only the active ones are asked for.
    EXPECT_EQ(frame.qJogcim->recordCount(), 3);
    frame.setCsakAktivKerelem(true);
    frame.RefreshJogcim();
    EXPECT_EQ(frame.qJogcim->recordCount(), 2);
    // The title button follows the state of the host record: off while it is browsed, on after
    // host.edit().
    EXPECT_FALSE(frame.aJogcim->isEnabled());

    // Editing: another kind replaces the title by the new kind's first title.
    frame.setMind(0);
    host.edit();
    EXPECT_TRUE(frame.aJogcim->isEnabled());
    // The old title belongs to 2104 and would not fit the new kind, so the frame writes 2103's
    // first title into the host record by itself.
    ASSERT_TRUE(chooseKeyByKeys(frame.dbluEllatas, 2103));
    EXPECT_EQ(host.fieldByName(QStringLiteral("EllFormaID"))->asInteger(), 2103);
    EXPECT_EQ(host.fieldByName(QStringLiteral("JogcimID"))->asInteger(), a);
    EXPECT_FALSE(frame.needLevonas());
    // The flag is changed in the table behind the open frame. needLevonas turns true without a
    // call of RefreshJogcim.
    exec(QStringLiteral("UPDATE EllJogcim SET Ellkeres = 1 WHERE JogcimID = ?"), {a});
    EXPECT_EQ(frame.GetJogcimID().toInt(), a);
    EXPECT_TRUE(frame.needLevonas());
    // Cancelling brings the record back to kind 2104, which is why the review period is set on
    // 2104 below and read from there.
    host.cancel();

    exec(QStringLiteral("UPDATE EllForma SET FelvizsgalatIdoszakeve = 2 WHERE EllFormaID = 2104"));
    EXPECT_EQ(frame.Felulvizsgalatidoszak(), 2);
    frame.Close();
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// The grant window puts the frame into a page's layout; it keeps its height there.
using EllFieldsInTheGrantWindowTest = TamFelvTest;

// The geometry is checked in the real window because the page's layout decides the frame's size
// there. The pickers and the button must fill the row without overlapping or leaving a gap at the
// right edge.
TEST_P(EllFieldsInTheGrantWindowTest, BothPickersShowUnderTheirCaptionsAndShareTheRow)
{
    felvetel({});
    auto w = open<TfrmTamFelvSz>();
    ASSERT_FALSE(w->quMaster->isEmpty());
    TframeEllFields *frame = w->frEllFields;
    // The window widened by its edge until the page gives the frame 1000 points.
    w->resize(w->width() + 1000 - frame->width(), w->height());
    ASSERT_EVENTUALLY_EQ(frame->width(), 1000);
    for (QWidget *c : std::initializer_list<QWidget *>{frame->lbEllatas, frame->dbluEllatas, frame->lbJogcim,
                                                       frame->dbluJogcim, frame->btnJogcim}) {
        SCOPED_TRACE(c->objectName().toStdString());
        EXPECT_TRUE(c->isVisible());
        // Shown is not enough: a control squeezed below its minimum hint would be visible but cut
        // off.
        EXPECT_GE(c->height(), c->minimumSizeHint().height());
    }
    // QRect::bottom() is the last row inside the rectangle, so one is added to get the height
    // needed.
    EXPECT_GE(frame->height(), frame->dbluEllatas->geometry().bottom() + 1);
    EXPECT_GE(frame->dbluEllatas->y(), frame->lbEllatas->y() + frame->lbEllatas->height());
    EXPECT_EQ(frame->lbEllatas->x(), frame->dbluEllatas->x());
    EXPECT_EQ(frame->lbJogcim->x(), frame->dbluJogcim->x());
    // The row is checked from left to right: a gap of 4 between the pickers, none before the
    // button, and the button ending at the frame's edge, at 1000.
    EXPECT_EQ(frame->dbluJogcim->x(), frame->dbluEllatas->x() + frame->dbluEllatas->width() + 4);
    EXPECT_EQ(frame->dbluJogcim->x() + frame->dbluJogcim->width(), frame->btnJogcim->x());
    EXPECT_EQ(frame->btnJogcim->x() + frame->btnJogcim->width(), frame->width());
    EXPECT_GT(frame->dbluJogcim->width(), 400);
    // This is the width of the drop-down list, not of the box, so long kind names can be read even
    // when the box is narrow.
    EXPECT_EQ(frame->dbluEllatas->view()->minimumWidth(), 400);
}

// TEST_P only defines tests; a suite must be instantiated to run. The aliases share a fixture
// class but give their suites names of their own, so each suite can be registered with the macro
// it needs. A new alias needs its own line here.
KALVORA_WINDOW_TEST_SUITE(Jogcim2Test);
KALVORA_DB_TEST_SUITE(Jogcim2OnBothEnginesTest);
KALVORA_DB_TEST_SUITE(EllFieldsInTheGrantWindowTest);
KALVORA_DB_TEST_SUITE(EllFieldsOnBothEnginesTest);
