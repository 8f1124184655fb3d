// The deduction groups and titles window: the percentage and amount closing each other, names
// unique per group, the creditor fixed for group 2, the two pushes onto recorded deductions
// with their messages, and the two modal openings (statistics lines, a split's picker).

#include "tests/gyvszoc/KeretTestSupport.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestFields.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestEvents.h"

#include "welfare/ui/catalogue/LevonasJogcim.h"
#include "platform/ui/DBControls.h"

#include <QLabel>
#include <QPushButton>

using namespace admintest;

// Drives the deduction titles window through its datasets, actions and buttons, and checks the
// control states, message boxes and stored rows that result. Each case adds its groups and titles
// first and opens the window afterwards. Where a title is later changed by SQL, the window is
// brought up to date with RefreshDetail before it is used again. Message boxes are answered by
// ScriptedMessageBoxes and the date question by the static DatumPrompt hook, which outlives a
// single case and is therefore cleared in TearDown.
class LevonasJogcimTest : public KeretWindowTest {
protected:
    void TearDown() override
    {
        // The push case installs a lambda that refers to its own local variables, so the hook must
        // not survive the end of that case.
        TfrmLevonasJogcim::DatumPrompt = nullptr;
        KeretWindowTest::TearDown();
    }
};

using LevonasJogcimOnBothEnginesTest = LevonasJogcimTest;

TEST_P(LevonasJogcimOnBothEnginesTest, NamesAreUniquePerGroupAndPercentageAndAmountCloseEachOther)
{
    ScriptedMessageBoxes boxes;
    const int viz = addCsoport(QStringLiteral("Közüzemi díjak"));
    const int lakber = addCsoport(QStringLiteral("Lakbér"));
    // The same name is entered below under the other group. If uniqueness were checked over all
    // groups, that first post would be refused.
    addLevonasJogcim(viz, QStringLiteral("Víz"), 10);
    auto w = open<TfrmLevonasJogcim>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Levonás jogcímek"));
    EXPECT_EQ(w->Tag(), 14000);
    EXPECT_FALSE(w->CanInsert());
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("LevonasCsoportID"), lakber));
    trigger(w.get(), w->aInsertDetailDS);
    ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
    EXPECT_TRUE(enterField(w->quDetail, QStringLiteral("LevonasJogcim"), QStringLiteral("Víz"))) << QStringLiteral("LevonasJogcim").toStdString();
    // An amount of 500 locks the percentage box. Setting the amount to null two steps later is
    // what unlocks it again.
    EXPECT_TRUE(enterField(w->quDetail, QStringLiteral("Osszeg"), 500)) << QStringLiteral("Osszeg").toStdString();
    EXPECT_FALSE(w->edSzazalek->isEnabled());
    // Typing a percentage empties and greys the amount; clearing it opens the amount again.
    EXPECT_TRUE(enterField(w->quDetail, QStringLiteral("Osszeg"), QVariant())) << QStringLiteral("Osszeg").toStdString();
    EXPECT_TRUE(w->edSzazalek->isEnabled());
    retype(w->edSzazalek, QStringLiteral("10"));
    EXPECT_FALSE(w->edOsszeg->isEnabled());
    EXPECT_TRUE(w->edOsszeg->text().isEmpty());
    EXPECT_TRUE(enterField(w->quDetail, QStringLiteral("Szazalek"), 10)) << QStringLiteral("Szazalek").toStdString();
    retype(w->edSzazalek, QString());
    EXPECT_TRUE(w->edOsszeg->isEnabled());
    // The percentage was emptied just above to see the amount box open, so it is typed again to
    // let the new title be posted with 10 percent.
    retype(w->edSzazalek, QStringLiteral("10"));
    trigger(w.get(), w->aPostDetailDS);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    // One row is the title added at the start, the other the one posted through the window, which
    // shows that the post reached the table and got database type 0.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LevonasJogcim WHERE LevonasJogcim = 'Víz' AND DBTipus = 0")),
              2);
    // In one group the name is refused.
    trigger(w.get(), w->aInsertDetailDS);
    EXPECT_TRUE(enterField(w->quDetail, QStringLiteral("LevonasJogcim"), QStringLiteral("Víz"))) << QStringLiteral("LevonasJogcim").toStdString();
    trigger(w.get(), w->aPostDetailDS);
    EXPECT_EQ(shownTexts(boxes), QStringList{QStringLiteral("A megadott adat már rögzítve lett!")});
    // A refused post leaves the record in editing, so it has to be cancelled before the list can
    // be refreshed.
    EXPECT_TRUE(w->quDetail->isEditing());
    trigger(w.get(), w->aCancelDetailDS);
    // Titles of another database type are not listed.
    exec(QStringLiteral("UPDATE LevonasJogcim SET DBTipus = 5 WHERE LevonasCsoportID = ?"), {lakber});
    w->RefreshDetail();
    // The second title in this group was cancelled, so the one moved to type 5 was the group's
    // only title and the list becomes empty.
    EXPECT_TRUE(w->quDetail->isEmpty());
}

TEST_P(LevonasJogcimTest, TheCreditorIsFixedInGroupTwo)
{
    ScriptedMessageBoxes boxes;
    const int elso = addCsoport(QStringLiteral("Első"));
    const int masodik = addCsoport(QStringLiteral("Második"));
    // The case is about id 2 itself. With any other id the checks below would say nothing about
    // that group, so it stops here.
    ASSERT_EQ(masodik, 2);
    auto w = open<TfrmLevonasJogcim>();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("LevonasCsoportID"), masodik));
    EXPECT_FALSE(w->lucbCelJogiSzemely->isEnabled());
    // Going back to the first group shows that the lock follows the chosen row and does not stay
    // on once it was set.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("LevonasCsoportID"), elso));
    EXPECT_TRUE(w->lucbCelJogiSzemely->isEnabled());
}

TEST_P(LevonasJogcimTest, PushesAskConfirmAndReport)
{
    ScriptedMessageBoxes boxes;
    const int csoport = addCsoport(QStringLiteral("Közüzemi"));
    const int jogcim = addTitle(2103, QStringLiteral("Havi"));
    const int fut = addFelvetel(2103, jogcim, QDate(2024, 1, 1));
    // This creditor has a transfer type and the next one has none, which is the difference the
    // creditor push looks at.
    const int uj = addJogiSzemely(QStringLiteral("Vízmű Zrt."), m_postai);
    const int utalatlan = addJogiSzemely(QStringLiteral("Utalatlan Bt."));
    const int osszeges = addLevonasJogcim(csoport, QStringLiteral("Lakbér"), {}, 5000, uj);
    // The title stands at 15 percent while the deduction recorded under it still reads 10, so a
    // push shows as 10 turning into 15.
    const int szazalekos = addLevonasJogcim(csoport, QStringLiteral("Víz"), 15);
    const int levonas = addLevonas(fut, szazalekos, QDate(2024, 1, 1));
    // A deduction of the title with a fixed amount keeps it.
    const int fix = addLevonas(fut, szazalekos, QDate(2024, 1, 1));
    exec(QStringLiteral("UPDATE PugyLevonas SET Szazalek = NULL, Osszeg = ? WHERE LevonasID = ?"),
         {d().currencyToSql(Currency::fromInt(3000)), fix});
    auto w = open<TfrmLevonasJogcim>();
    QStringList prompts;
    QDate datum;
    // Stands in for the date dialog. It notes the date offered and hands back datum, and while
    // datum is still unset it returns false, which counts as cancelling. Inside the lambda, d is
    // the date and hides the d() helper.
    TfrmLevonasJogcim::DatumPrompt = [&](QObject *, int, QDate &d) {
        prompts << d.toString(Qt::ISODate);
        d = datum;
        return datum.isValid();
    };

    // The percentage push: only for a percentage, after a question and a date.
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("LevonasJogcimID"), osszeges));
    trigger(w.get(), w->aSzazalekAlkalmaz);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("A csak százalékos levonásra alkalmazható!"));
    EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Pénzügy"));
    EXPECT_TRUE(prompts.isEmpty());
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("LevonasJogcimID"), szazalekos));
    boxes.clear();
    // The answer is queued before the trigger because the question opens and is answered while the
    // trigger is still running.
    boxes.addAnswer(IDYES);
    trigger(w.get(), w->aSzazalekAlkalmaz); // the date dialog is cancelled
    const QDate ma = QDate::currentDate();
    // The date offered is the first day of the current month, so a run on 17 May 2024 would be
    // offered 2024-05-01.
    EXPECT_EQ(prompts, QStringList{QDate(ma.year(), ma.month(), 1).toString(Qt::ISODate)});
    EXPECT_EQ(shownTexts(boxes),
              QStringList{QStringLiteral("Valóban alkalmazni akarja a levonási szabályt a meglévő levonásokra?")});
    // The question was answered with yes, but cancelling the date still leaves the deduction at
    // its old percentage.
    EXPECT_DOUBLE_EQ(
        value(QStringLiteral("SELECT Szazalek FROM PugyLevonas WHERE LevonasID = ?"), {levonas}).toDouble(), 10.0);
    datum = QDate(2024, 6, 1);
    boxes.clear();
    boxes.addAnswer(IDYES);
    trigger(w.get(), w->aSzazalekAlkalmaz);
    EXPECT_EQ(shownTexts(boxes).last(), QStringLiteral("A frissítés megtörtént"));
    EXPECT_DOUBLE_EQ(
        value(QStringLiteral("SELECT Szazalek FROM PugyLevonas WHERE LevonasID = ?"), {levonas}).toDouble(), 15.0);
    EXPECT_TRUE(value(QStringLiteral("SELECT Szazalek FROM PugyLevonas WHERE LevonasID = ?"), {fix}).isNull());
    EXPECT_EQ(d().currencyFromSql(value(QStringLiteral("SELECT Osszeg FROM PugyLevonas WHERE LevonasID = ?"), {fix})),
              Currency::fromInt(3000));

    // The creditor push: a title without creditor, a creditor without transfer type, then done.
    const auto push = [&](int answer) {
        boxes.clear();
        boxes.addAnswer(answer);
        trigger(w.get(), w->aJogiSzemelyAlkalmaz);
        return shownTexts(boxes);
    };
    EXPECT_TRUE(w->btnAlkalmaz->isEnabled());
    EXPECT_EQ(push(IDNO).size(), 1);
    // The title was added without a creditor, which is the first thing missing once the question
    // is answered with yes.
    EXPECT_EQ(push(IDYES).last(), QStringLiteral("Nincs beállítva alapértelmezett jogiszemély"));
    EXPECT_EQ(boxes.shown().last().caption, QStringLiteral("Figyelmeztetés"));
    exec(QStringLiteral("UPDATE LevonasJogcim SET CelJogiSzemelyID = ? WHERE LevonasJogcimID = ?"),
         {utalatlan, szazalekos});
    w->RefreshDetail();
    // The row is chosen again after the refresh, so that the push surely works on this title.
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("LevonasJogcimID"), szazalekos));
    EXPECT_EQ(push(IDYES).last(),
              QStringLiteral("Nincs beállítva Alapértelmezett Utalás típus a kiválasztott Jogiszemélynél"));
    exec(QStringLiteral("UPDATE LevonasJogcim SET CelJogiSzemelyID = ? WHERE LevonasJogcimID = ?"), {uj, szazalekos});
    w->RefreshDetail();
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("LevonasJogcimID"), szazalekos));
    const QStringList done = push(IDYES);
    EXPECT_EQ(done.first(),
              QStringLiteral("Figyelem! Mindenhol megváltozik a jogi személy, \r\nahol az aktuálisan "
                             "kiválasztott levonás jogcím szerepel.\r\nBiztosan folytatja?"));
    EXPECT_EQ(done.last(),
              QStringLiteral("A beállítás alkalmazása sikeresen lefutott.\r\nA változások érvényesítéséhez "
                             "futtassa újra az összegek csoportos felvitelét."));
    EXPECT_EQ(boxes.shown().last().caption, QStringLiteral("Információ"));
    EXPECT_EQ(value(QStringLiteral("SELECT CelJogiSzemelyID FROM PugyLevonas WHERE LevonasID = ?"), {levonas}).toInt(),
              uj);
    // Not while a title is edited.
    trigger(w.get(), w->aEditDetailDS);
    EXPECT_FALSE(w->btnAlkalmaz->isEnabled());
    trigger(w.get(), w->aCancelDetailDS);
}

TEST_P(LevonasJogcimTest, ModalOpeningsStandOnTheirGroupAndHandBackTheChosenTitle)
{
    ScriptedMessageBoxes boxes;
    const int lakber = addCsoport(QStringLiteral("Lakbér"));
    // The group is added second and in lower case, so neither staying on the first row nor an
    // exact match on "Közüzemi" would find it.
    const int kozuzemi = addCsoport(QStringLiteral("közüzemi díjak"));
    const int viz = addLevonasJogcim(kozuzemi, QStringLiteral("Víz"), 10);
    const int gaz = addLevonasJogcim(kozuzemi, QStringLiteral("Gáz"), 10);
    addLevonasJogcim(lakber, QStringLiteral("Albérlet"), {}, 1000);
    WindowDriver driver;
    // One handler serves both openings and tells them apart by the bold label, which only the
    // statistics opening is expected to show.
    driver.on<TfrmLevonasJogcim>([&](TfrmLevonasJogcim &w) {
        EXPECT_EQ(w.quMaster->fieldByName(QStringLiteral("LevonasCsoportID"))->asInteger(), kozuzemi);
        if (w.lbKshStat->font().bold()) {
            w.Close();
            return;
        }
        EXPECT_EQ(w.quDetail->fieldByName(QStringLiteral("LevonasJogcimID"))->asInteger(), viz);
        ASSERT_TRUE(chooseRowByKeys(w.dbgDetail, w.quDetail, QStringLiteral("LevonasJogcimID"), gaz));
        // The actions are brought up to date for the newly chosen row before OK is triggered.
        w.UpdateActions();
        w.actOK->trigger();
    });
    // The statistics windows' opening: the line's label in bold, on the "Közüzemi" group.
    ShowLevonasJogcimDlg(nullptr, m_admin);
    // A split's picker (a host with the title only): the group is looked up from the title.
    QVariant csoport, jogcim = viz;
    // The group goes in empty and the title as viz. Both are filled through the references, so
    // getting gaz back proves that the choice made in the window was returned.
    EXPECT_EQ(ShowLevonasJogcimDlg(nullptr, m_admin, csoport, jogcim), IDOK);
    // The checks inside the handler count only if it ran, so the number of windows seen is checked
    // too.
    EXPECT_EQ(driver.seen.size(), 2);
    EXPECT_EQ(csoport.toInt(), kozuzemi);
    EXPECT_EQ(jogcim.toInt(), gaz);
}

KALVORA_WINDOW_TEST_SUITE(LevonasJogcimTest);
// The alias is the same fixture class under a second name. TEST_P files its cases under the name
// as written, so this name needs its own registration.
KALVORA_DB_TEST_SUITE(LevonasJogcimOnBothEnginesTest);
