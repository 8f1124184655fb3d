// The municipal legal persons window: the sites and accounts a legal person needs and their
// flags, the checks of a site and of an account, the tax and account numbers, cancelling,
// separate buffers per window, the transfer type applied to deductions, the list's seat and
// "Listázás", the program types' pages and the open and pick functions.

#include "JogiSzemelyTestSupport.h"

#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "platform/data/SqlRun.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestEvents.h"

#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

using namespace admintest;
using namespace jogitest;

using JogiSzemelyekOnkTest = JogiSzemelyTest;
using JogiSzemelyekOnkOnBothEnginesTest = JogiSzemelyTest;

// Follows one new legal person from a refused save without sites to a stored one with two,
// checking the flags in the buffer first and then in the table.
TEST_P(JogiSzemelyekOnkOnBothEnginesTest, ASiteIsNeededTheFirstIsSeatAndBillingAndASecondSeatTakesOver)
{
    auto w = open();
    ujJogiSzemely(w.get(), QStringLiteral("Alfa Kft."));
    {
        // The recorder lives for this save alone; the one after the block starts empty and must
        // stay so until the end of the test.
        ScriptedMessageBoxes boxes;
        save(w.get());
        EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("Hiba! Nem adott meg telephelyet a jogi személynek!")});
        // The refused save also turns to the page where the missing data belongs and leaves the
        // insert open, so the work can go on from there.
        EXPECT_EQ(w->pageMaster->currentWidget(), w->tsTelephely);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    }
    ScriptedMessageBoxes boxes;
    // Neither flag is asked for here; the window sets both on the first site by itself.
    ASSERT_TRUE(ujTelephely(w.get(), {QVariant(), QStringLiteral("1")}));
    EXPECT_EQ(w->TelephelyPuffer()->FlagCount(QStringLiteral("Elsodleges")), 1);
    EXPECT_EQ(w->TelephelyPuffer()->FlagCount(QStringLiteral("SzamlazasiCim")), 1);
    // "Székhely" ticked on the second site moves the seat; the billing address stays.
    ASSERT_TRUE(ujTelephely(w.get(), {QVariant(), QStringLiteral("2"), true}));
    EXPECT_EQ(w->TelephelyPuffer()->FlagCount(QStringLiteral("Elsodleges")), 1);
    // Moving the seat changes the flag of the first site and must not add or lose a row, neither
    // in the buffer nor in the dataset shown.
    EXPECT_EQ(w->TelephelyPuffer()->RowCount(), 2);
    EXPECT_EQ(w->quTelephely->recordCount(), 2);
    save(w.get());
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    // The key was given during the save, so the row is looked up by its name.
    const int id = value(QStringLiteral("SELECT JogiSzemelyID FROM JogiSzemely WHERE Nev = ?"),
                         {QStringLiteral("Alfa Kft.")})
                       .toInt();
    // The two flags end up on different sites: billing stayed on house number 1 and the seat is on
    // number 2.
    EXPECT_EQ(telephelyek(id), (QStringList{QStringLiteral("1|0|1|"), QStringLiteral("2|1|0|")}));
    // The list shows the seat's address; the buffer holds the stored keys.
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Hazszam"))->asString(), QStringLiteral("2"));
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("TelepulesNev"))->asString(), QStringLiteral("Nagyváros"));
    // A negative key left here would mean that the buffer was not loaded again after the save, and
    // the next save would then insert the same sites a second time.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TelephelyID < 0").arg(w->TelephelyPuffer()->tableName())),
        0);
}

// Entered through the window the flags are kept in order, so the broken states are put straight
// into its buffers. This tests the check at the save, which is the last one before the tables.
TEST_P(JogiSzemelyekOnkOnBothEnginesTest, BrokenFlagsOfTheBuffersStopTheSaveOnTheirPage)
{
    // The rows to place in the buffers and what the save should answer. The last member tells
    // which page must be in front after a refusal and is not used when the save succeeds.
    struct Case {
        const char *what;
        QList<std::pair<bool, bool>> telephelyek; // seat, billing
        QList<bool> szamlak; // primary
        const char *message; // nullptr: saved
        bool telephelyLap;
    };
    // Zero and two are both wrong for the seat, and for the primary account once there are
    // accounts. A missing billing address is accepted: the last case has none and is saved.
    const Case cases[] = {
        {"no seat", {{false, true}}, {}, "Nincs kiválasztva székhely a rögzített címek között!", true},
        {"accounts without a primary",
         {{true, true}},
         {false, false},
         "Nincs kiválasztva elsődleges bankszámla a rögzített bankszámlák közül!",
         false},
        {"two seats",
         {{true, true}, {true, false}},
         {},
         "Nem lehet egynél több székhely a rögzített címek között!",
         true},
        {"two primary accounts",
         {{true, true}},
         {true, true},
         "Hiba! Nem lehet egynél több elsődleges bankszámla a rögzített bankszámlák közül!",
         false},
        {"two billing addresses",
         {{true, true}, {false, true}},
         {},
         "Nem lehet egynél több cím beállítva számlázási címnek a rögzített címek között!",
         true},
        {"no accounts", {{true, true}}, {}, nullptr, true},
        {"one primary account", {{true, false}}, {true, false}, nullptr, true},
    };
    // One window serves the whole table, so each case also shows that a new legal person starts
    // with empty buffers after a refused or a finished one.
    auto w = open();
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString nev = QStringLiteral("Jogi %1").arg(++n);
        ujJogiSzemely(w.get(), nev);
        const QString tp = w->TelephelyPuffer()->tableName();
        const QString bp = w->BankszamlaPuffer()->tableName();
        // Counted downwards over sites and accounts together. A braced list is evaluated from left
        // to right, so --key runs before -key: the first site gets the key -1 and the house number
        // 1.
        int key = 0;
        for (const auto &[szekhely, szamlazasi] : c.telephelyek)
            runStatement(conn(),
                         QStringLiteral("INSERT INTO %1 (TelephelyID, TelephelyNev, TelepulesID, UtcaID, Hazszam, "
                                        "CimBeallitas, Elsodleges, SzamlazasiCim) VALUES (?, 'T', ?, ?, ?, 0, ?, ?)")
                             .arg(tp),
                         {--key, m_telepules, m_utca, QString::number(-key), szekhely ? 1 : 0, szamlazasi ? 1 : 0});
        // The account numbers are only short digits such as 2 and 3, yet the last case is saved:
        // the number is checked when an account is entered, not at this save.
        for (bool elsodleges : c.szamlak)
            runStatement(
                conn(),
                QStringLiteral("INSERT INTO %1 (SzamlaszamID, SzamlaSzam, Elsodleges) VALUES (?, ?, ?)").arg(bp),
                {--key, QString::number(-key), elsodleges ? 1 : 0});
        ScriptedMessageBoxes boxes;
        save(w.get());
        if (c.message) {
            // Exactly one message is expected, so the save stops at the first broken rule.
            EXPECT_EQ(texts(boxes), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
            EXPECT_EQ(w->pageMaster->currentWidget(), c.telephelyLap ? w->tsTelephely : w->tsBankszamla);
            // What was typed stays.
            EXPECT_EQ(w->TelephelyPuffer()->RowCount(), c.telephelyek.size());
            // Leaves the insert so that the next case can start its own; the refused name must not
            // be in the table.
            w->quMaster->cancel();
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JogiSzemely WHERE Nev = ?"), {nev}), 0);
        } else {
            EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
            // Both counts are compared with the rows put in, so the save has to carry over the
            // sites and the accounts alike.
            const int id = value(QStringLiteral("SELECT JogiSzemelyID FROM JogiSzemely WHERE Nev = ?"), {nev}).toInt();
            EXPECT_EQ(telephelyek(id).size(), c.telephelyek.size());
            EXPECT_EQ(szamlak(id).size(), c.szamlak.size());
        }
    }
}

// Two refusals at the save of a site. In both the site stays open for correction, and the legal
// person around it is not disturbed.
TEST_P(JogiSzemelyekOnkOnBothEnginesTest, TheSameSiteTwiceAndAWrongSecondEmailAreRefused)
{
    auto w = open();
    ujJogiSzemely(w.get(), QStringLiteral("Alfa Kft."));
    ASSERT_TRUE(ujTelephely(w.get(), {QVariant(), QStringLiteral("1")}));
    {
        ScriptedMessageBoxes boxes;
        // The helper enters no site name, so settlement, street and house number agree with the
        // first site and the name is empty in both.
        EXPECT_FALSE(ujTelephely(w.get(), {QVariant(), QStringLiteral("1")}));
        EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("A megadott adat már rögzítve lett!")});
        EXPECT_EQ(w->quTelephely->state(), DatasetState::Insert);
        // The refused site is still being inserted; it is thrown away so that the next one can be
        // started.
        w->TelephelyEldob();
    }
    {
        ScriptedMessageBoxes boxes;
        // Starts from another page, so that the later check of the current page proves that the
        // error turned to the sites.
        ASSERT_TRUE(chooseTab(w->pageMaster, w->tsAdatok));
        EXPECT_FALSE(
            ujTelephely(w.get(), {QVariant(), QStringLiteral("2")}, QStringLiteral("kiss@pelda.hu;nagy.pelda.hu")));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_TRUE(boxes.shown()[0].text.startsWith(QStringLiteral("A megadott e-mail cím hibás.")));
        EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("E-mail cím ellenőrzése:"));
        EXPECT_EQ(w->pageMaster->currentWidget(), w->tsTelephely);
        EXPECT_EQ(w->focusWidget(), w->edEMail);
        EXPECT_EQ(w->quTelephely->state(), DatasetState::Insert);
        // Corrects the same row and saves it again without starting over: after the refusal the
        // row still accepts input.
        retype(w->edEMail, QStringLiteral("kiss@pelda.hu;nagy@pelda.hu"));
        EXPECT_TRUE(w->TelephelyMent());
    }
    // The first site and the corrected one; the duplicate left no row behind.
    EXPECT_EQ(w->TelephelyPuffer()->RowCount(), 2);
    w->quMaster->cancel();
}

TEST_P(JogiSzemelyekOnkOnBothEnginesTest, AParcelNumberSiteStoresNoStreetAndTheListShowsItsParcelNumber)
{
    auto w = open();
    ujJogiSzemely(w.get(), QStringLiteral("Hrsz Kft."));
    // Both addresses are given with mode 1, so the helper types the street and house number 5
    // first and then switches. The 5 must not be stored.
    Telephely t{QVariant(), QStringLiteral("5"), true, true, QStringLiteral("123/4"), 1};
    ASSERT_TRUE(ujTelephely(w.get(), t));
    // Mode 1 shows the parcel number, not the street and house number.
    w->quTelephely->first();
    // Called by hand after moving to the row, so that the controls follow the mode of this site.
    w->CimMezokMegjelenites();
    // isVisibleTo asks whether the control would show if its page did, so the answer does not
    // depend on which page is in front.
    EXPECT_TRUE(w->edHrsz->isVisibleTo(w->tsTelephely));
    EXPECT_FALSE(w->lucbUtca->isVisibleTo(w->tsTelephely));
    EXPECT_FALSE(w->edHazszam->isVisibleTo(w->tsTelephely));
    save(w.get());
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    // The list has one column for both kinds of address and marks a parcel number with a prefix.
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Hazszam"))->asString(), QStringLiteral("hrsz.:123/4"));
    const int id = value(QStringLiteral("SELECT JogiSzemelyID FROM JogiSzemely WHERE Nev = ?"),
                         {QStringLiteral("Hrsz Kft.")})
                       .toInt();
    // The house number is empty, both flags are set and the parcel number is the last part.
    EXPECT_EQ(telephelyek(id), QStringList{QStringLiteral("|1|1|123/4")});
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM JSzTelephely WHERE JogiSzemelyID = ? AND UtcaID IS NULL"), {id}), 1);
    // Back to mode 0: the parcel number goes.
    press(w.get(), w->dbgMaster, Qt::Key_F3);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    ASSERT_TRUE(chooseTab(w->pageMaster, w->tsTelephely));
    w->TelephelyModositas();
    ASSERT_EQ(w->quTelephely->state(), DatasetState::Edit);
    // The parcel number is typed once more before the switch back to mode 0. Both flags are false
    // here, which leaves them as they were, so the stored row still shows 1|1.
    setTelephely(w.get(), {QVariant(), QStringLiteral("7"), false, false, QStringLiteral("123/4"), 0});
    ASSERT_TRUE(w->TelephelyMent());
    save(w.get());
    EXPECT_EQ(telephelyek(id), QStringList{QStringLiteral("7|1|1|")});
}

// The two kinds of number are treated differently: a wrong tax number is only coloured, while a
// wrong account number is refused as long as the check is on.
TEST_P(JogiSzemelyekOnkOnBothEnginesTest, TaxAndAccountNumbersShowGroupedAndTheAccountCheckDecides)
{
    const int id = addJogiSzemely(QStringLiteral("Adó Kft."));
    addTelephely(id, {m_utca, QStringLiteral("1"), true, true});
    // Written by statement with a wrong check digit. The weights 9, 7, 3, 1, 9, 7, 3 over 1234567
    // add up to 144, so the eighth digit has to be 10 - 4 = 6: 12345678 is wrong and 12345676,
    // typed later, is right.
    exec(QStringLiteral("UPDATE JogiSzemely SET Adoszam = '12345678112' WHERE JogiSzemelyID = ?"), {id});
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("JogiSzemelyID"), id));
    EXPECT_EQ(w->edAdoszam->text(), QStringLiteral("12345678-1-12"));
    // The check digit of this number is wrong: red; a right one is not.
    EXPECT_EQ(w->edAdoszam->palette().color(QPalette::Text), QColor(Qt::red));
    press(w.get(), w->dbgMaster, Qt::Key_F3);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    w->edAdoszam->setFocus();
    w->edAdoszam->selectAll();
    QTest::keyClicks(w->edAdoszam, QStringLiteral("12345676112"));
    // The edit shows dashes, but the field behind it holds the digits alone.
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Adoszam"))->asString(), QStringLiteral("12345676112"));
    EXPECT_NE(w->edAdoszam->palette().color(QPalette::Text), QColor(Qt::red));

    // Accounts: with the check on only valid numbers; off, any digits.
    ASSERT_TRUE(chooseTab(w->pageMaster, w->tsBankszamla));
    ASSERT_TRUE(w->aCheckSzamlaszam->isChecked());
    {
        ScriptedMessageBoxes boxes;
        EXPECT_FALSE(ujSzamla(w.get(), QStringLiteral("1234567812345678")));
        // At least one box is required first, because the loop below would pass without checking
        // anything on an empty list.
        ASSERT_FALSE(boxes.shown().isEmpty());
        for (const MessageBoxRequest &r : boxes.shown())
            EXPECT_EQ(r.caption, QStringLiteral("Hibás számlaszám"));
        EXPECT_EQ(w->focusWidget(), w->edSzamlaSzam);
        EXPECT_EQ(w->quBankszamla->state(), DatasetState::Insert);
        w->BszlaEldob();
        // Empties the recorder, so the check after the good number does not see the boxes of the
        // refused one.
        boxes.clear();
        EXPECT_TRUE(ujSzamla(w.get(), JoSzamla24));
        EXPECT_TRUE(boxes.shown().isEmpty());
    }
    ASSERT_TRUE(w->aCheckSzamlaszam->isChecked());
    // Switches the check off; the very number refused above is now accepted.
    w->aCheckSzamlaszam->trigger();
    EXPECT_TRUE(ujSzamla(w.get(), QStringLiteral("1234567812345678")));
    w->quBankszamla->first();
    EXPECT_EQ(w->edSzamlaSzam->text(), QStringLiteral("11773009-00000000-00000000"));
    EXPECT_EQ(w->quBankszamla->fieldByName(QStringLiteral("SzamlaSzam"))->displayText(),
              QStringLiteral("11773009-00000000-00000000"));
    w->quBankszamla->last();
    EXPECT_EQ(w->quBankszamla->fieldByName(QStringLiteral("SzamlaSzam"))->displayText(),
              QStringLiteral("12345678-12345678"));
    // The same number twice.
    {
        ScriptedMessageBoxes boxes;
        // The check of the digits is off at this point, but the search for duplicates does not
        // depend on it.
        EXPECT_FALSE(ujSzamla(w.get(), JoSzamla24));
        EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("A megadott adat már rögzítve lett!")});
        w->BszlaEldob();
    }
    save(w.get());
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    // Neither account was asked to be primary: the first one entered became it by itself, the
    // second did not. The order is that of the keys, which here is the order of entry.
    EXPECT_EQ(szamlak(id), (QStringList{JoSzamla24 + QStringLiteral("|1"), QStringLiteral("1234567812345678|0")}));
    EXPECT_EQ(value(QStringLiteral("SELECT Adoszam FROM JogiSzemely WHERE JogiSzemelyID = ?"), {id}).toString(),
              QStringLiteral("12345676112"));
}

// Two windows and a picker show the same legal person while one of them is being edited. Unsaved
// rows have to stay in the window where they were typed.
TEST_P(JogiSzemelyekOnkOnBothEnginesTest, CancellingDiscardsSitesAndAccountsAndWindowsKeepTheirOwnBuffers)
{
    const int id = addJogiSzemely(QStringLiteral("Alfa Kft."));
    addTelephely(id, {m_utca, QStringLiteral("1"), true, true});
    addSzamla(id, JoSzamla16, true);
    auto w = open();
    auto w2 = open();
    EXPECT_NE(w->TelephelyPuffer()->tableName(), w2->TelephelyPuffer()->tableName());
    EXPECT_NE(w->BankszamlaPuffer()->tableName(), w2->BankszamlaPuffer()->tableName());
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("JogiSzemelyID"), id));
    ASSERT_TRUE(chooseRowByKeys(w2->dbgMaster, w2->quMaster, QStringLiteral("JogiSzemelyID"), id));
    ASSERT_TRUE(chooseTab(w2->pageMaster, w2->tsTelephely));
    ASSERT_EQ(w2->TelephelyPuffer()->RowCount(), 1);

    w->quMaster->edit();
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    ASSERT_TRUE(ujTelephely(w.get(), {QVariant(), QStringLiteral("2")}));
    ASSERT_TRUE(ujSzamla(w.get(), JoSzamla24));
    EXPECT_EQ(w->TelephelyPuffer()->RowCount(), 2);
    // The second window still sees the one stored site, though the first has two in its buffer.
    EXPECT_EQ(w2->TelephelyPuffer()->RowCount(), 1);
    // A picker beside them has buffers of its own too.
    int pickerSites = -1;
    // The picker is modal, so the call that opens it does not return until it closes. Its steps
    // are therefore handed to the driver beforehand and run while it is open.
    WindowDriver driver;
    driver.on<TfrmJogiSzemelyekOnk>([&](TfrmJogiSzemelyekOnk &picker) {
        picker.SetSelectedFieldValue(id);
        ASSERT_TRUE(chooseTab(picker.pageMaster, picker.tsTelephely));
        pickerSites = picker.TelephelyPuffer()->RowCount();
        picker.btnMegsem->click();
    });
    QVariant chosen = id;
    EXPECT_EQ(ShowJogiSzemelyekDlg(nullptr, m_admin, chosen), IDCANCEL);
    // The picker loaded the stored site and not the unsaved one of the first window. The -1 it
    // started from would show that the steps did not run.
    EXPECT_EQ(pickerSites, 1);
    EXPECT_EQ(w->TelephelyPuffer()->RowCount(), 2);

    w->quMaster->cancel();
    // Cancelling brings the buffers back to the stored rows and does not just empty them.
    EXPECT_EQ(w->TelephelyPuffer()->RowCount(), 1);
    EXPECT_EQ(w->BankszamlaPuffer()->RowCount(), 1);
    EXPECT_EQ(telephelyek(id), QStringList{QStringLiteral("1|1|1|")});
    EXPECT_EQ(szamlak(id), QStringList{JoSzamla16 + QStringLiteral("|1")});
}

// The legal person's row and its sites are stored together or not at all. The failure is caused in
// the sites, after the name has been changed too, so a half-done save would show in the name.
TEST_P(JogiSzemelyekOnkOnBothEnginesTest, ASaveThatFailsWritesNeitherTheRowNorItsSites)
{
    const int id = addJogiSzemely(QStringLiteral("Alfa Kft."));
    addTelephely(id, {m_utca, QStringLiteral("1"), true, true});
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("JogiSzemelyID"), id));
    press(w.get(), w->dbgMaster, Qt::Key_F3);
    retype(w->edNev, QStringLiteral("Alfa Zrt."));
    ASSERT_TRUE(ujTelephely(w.get(), {QVariant(), QStringLiteral("2")}));
    // A settlement that is gone by the time of the save: the sites' write back fails.
    const int elment = addTelepules(QStringLiteral("Eltűnt"), QStringLiteral("9999"), QVariant());
    // Only the buffer's row is pointed at the settlement, by its house number, as its provisional
    // key is not at hand here.
    runStatement(
        conn(),
        QStringLiteral("UPDATE %1 SET TelepulesID = ? WHERE Hazszam = '2'").arg(w->TelephelyPuffer()->tableName()),
        {elment});
    // The settlement can be deleted although the buffer still names it; the trouble comes only
    // when the row is written to the stored sites.
    exec(QStringLiteral("DELETE FROM CimTelepules WHERE TelepulesID = ?"), {elment});
    ScriptedMessageBoxes boxes;
    save(w.get());
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
    // The new name, Alfa Zrt., must not be found: the change of the row is undone when the sites
    // fail.
    EXPECT_EQ(value(QStringLiteral("SELECT Nev FROM JogiSzemely WHERE JogiSzemelyID = ?"), {id}).toString(),
              QStringLiteral("Alfa Kft."));
    EXPECT_EQ(telephelyek(id), QStringList{QStringLiteral("1|1|1|")});
    // The typed sites stay for another try.
    EXPECT_EQ(w->TelephelyPuffer()->RowCount(), 2);
    w->quMaster->cancel();
}

TEST_P(JogiSzemelyekOnkOnBothEnginesTest, TheTransferTypeIsAppliedToTheCreditorsDeductionsOnlyWhenSet)
{
    const int tipus = addUtalasTipus(QStringLiteral("Átutalás"));
    // One legal person has a default transfer type and the other has none; the command works from
    // the row chosen in the list.
    const int van = addJogiSzemely(QStringLiteral("Van Kft."), true, tipus);
    const int nincs = addJogiSzemely(QStringLiteral("Nincs Kft."));
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("JogiSzemelyID"), nincs));
    {
        ScriptedMessageBoxes boxes;
        // Without a default there is nothing to apply, so the command ends with an error box.
        w->aUtalasTipusAlkalmaz->trigger();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Nincs beállítva alapértelmezett utalás típus"));
        EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Hiba"));
        EXPECT_EQ(boxes.shown()[0].icon, MB_ICONHAND);
    }
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("JogiSzemelyID"), van));
    ScriptedMessageBoxes boxes;
    w->aUtalasTipusAlkalmaz->trigger();
    // No deduction was added in this test, and the message still comes: it confirms the run and
    // not the number of rows changed.
    EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("A beállítás alkalmazásra került")});
}

TEST_P(JogiSzemelyekOnkOnBothEnginesTest, ListazasShowsTheActiveOrTheInactiveLegalPersons)
{
    addJogiSzemely(QStringLiteral("Aktív Kft."));
    addJogiSzemely(QStringLiteral("Inaktív Kft."), false);
    auto w = open();
    // The window opens with the active ones listed, before anything is chosen in the combo.
    EXPECT_EQ(column(w->quMaster, QStringLiteral("Nev")), QStringList{QStringLiteral("Aktív Kft.")});
    ASSERT_TRUE(chooseIndexByKeys(w->cbListazas, 1));
    EXPECT_EQ(column(w->quMaster, QStringLiteral("Nev")), QStringList{QStringLiteral("Inaktív Kft.")});
    // The same filter set from code, which has to take the list back from the inactive ones.
    w->SetListazasAktiv(true);
    EXPECT_EQ(column(w->quMaster, QStringLiteral("Nev")), QStringList{QStringLiteral("Aktív Kft.")});
}

TEST_P(JogiSzemelyekOnkTest, TheProgramTypesDecideThePagesAndControls)
{
    // The expected look for one program type; ptell covers the two lookup controls and the list's
    // column together.
    struct Case {
        int tipus;
        bool ptell, browse, szamlak;
    };
    for (const Case &c : {Case{12, false, true, false}, Case{13, true, false, true}, Case{14, true, false, true},
                          Case{15, true, false, true}, Case{6, false, false, true}}) {
        SCOPED_TRACE(c.tipus);
        // Set before the window is opened, as the window is arranged for the type it finds then.
        // Each round gets a window of its own, and SetUp puts 14 back for the next test.
        programIdentity().ProgramType = c.tipus;
        auto w = open();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Jogi személyek"));
        EXPECT_EQ(w->Tag(), 4010);
        EXPECT_EQ(w->lucbPTell->isVisibleTo(w->tsAdatok), c.ptell);
        EXPECT_EQ(w->lucbUtalasTipus->isVisibleTo(w->tsAdatok), c.ptell);
        EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("CHPTellKodID"))->isVisible(), c.ptell);
        EXPECT_EQ(w->btnTarsasagiForma->isVisibleTo(w->tsAdatok), c.browse);
        // The tab itself is asked, not the page: a hidden tab cannot be chosen. Of the types
        // listed only 12 goes without accounts.
        EXPECT_EQ(w->pageMaster->isTabVisible(w->pageMaster->indexOf(w->tsBankszamla)), c.szamlak);
        EXPECT_EQ(w->pageMaster->currentWidget(), w->tsAdatok);
    }
}

TEST_P(JogiSzemelyekOnkTest, AccountCheckIsRememberedAndANewLegalPersonIsActiveWithTheSendersName)
{
    {
        // This window is closed at the end of the block, so the second one can know the
        // switched-off check only from what was kept outside the window.
        auto w = open();
        EXPECT_TRUE(w->aCheckSzamlaszam->isChecked());
        w->aCheckSzamlaszam->trigger();
    }
    auto w = open();
    EXPECT_FALSE(w->aCheckSzamlaszam->isChecked());

    const int posta = addJogiSzemely(QStringLiteral("Posta Bt."));
    exec(QStringLiteral("INSERT INTO IktPostazo (PostazoID, PEv, PDatum, PLeiras, KozosID, PJogiszemelyID) "
                        "VALUES (3, 2026, ?, 'Kérelem', ?, ?)"),
         {QDateTime(QDate(2026, 3, 2), QTime(9, 0)), -posta, posta});
    // The consignment has to be set before F2, because the name is filled in when the new row
    // starts.
    w->SetPostazoID(3);
    press(w.get(), w->dbgMaster, Qt::Key_F2);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Nev"))->asString(), QStringLiteral("Posta Bt."));
    EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("Aktiv"))->asBoolean());
    // The name comes from a legal person already stored, but its sites are not brought along: the
    // new one starts without any.
    EXPECT_EQ(w->TelephelyPuffer()->RowCount(), 0);
    w->quMaster->cancel();
}

// Goes through the three ways of calling the picker: with a value, with a value and a flag for
// changes, and with a field of the caller's dataset.
TEST_P(JogiSzemelyekOnkTest, EveryPickerReturnsTheChosenLegalPerson)
{
    addJogiSzemely(QStringLiteral("Alfa Kft."));
    const int beta = addJogiSzemely(QStringLiteral("Béta Bt."));
    const auto choose = [&](TfrmJogiSzemelyekOnk &picker) {
        ASSERT_TRUE(chooseRowByKeys(picker.dbgMaster, picker.quMaster, QStringLiteral("JogiSzemelyID"), beta));
        // Brings the buttons up to date with the chosen row before the click, as Qt ignores
        // click() on a disabled button.
        picker.UpdateActions();
        picker.btnOK->click();
    };
    {
        WindowDriver driver;
        driver.on<TfrmJogiSzemelyekOnk>(choose);
        QVariant value;
        EXPECT_EQ(ShowJogiSzemelyekDlg(nullptr, m_admin, value), IDOK);
        EXPECT_EQ(value.toInt(), beta);
    }
    {
        WindowDriver driver;
        driver.on<TfrmJogiSzemelyekOnk>(choose);
        QVariant value;
        // Starts as true, so the false below proves that the function wrote it: choosing a row is
        // not a change.
        bool changed = true;
        EXPECT_EQ(ShowJogiSzemelyekDlg(nullptr, m_admin, value, changed), IDOK);
        EXPECT_EQ(value.toInt(), beta);
        EXPECT_FALSE(changed);
    }
    // The picker returns IDOK both times, but the field is filled only while the caller's dataset
    // is being edited.
    for (bool editing : {true, false}) {
        SCOPED_TRACE(editing);
        Dataset caller;
        caller.addField(QStringLiteral("JogiSzemelyID"), FieldKind::Integer);
        caller.createDataSet();
        // Append and post give the dataset one row with an empty key and leave it in browse state;
        // edit() then makes the difference between the two rounds.
        caller.append();
        caller.post();
        if (editing)
            caller.edit();
        WindowDriver driver;
        driver.on<TfrmJogiSzemelyekOnk>(choose);
        EXPECT_EQ(ShowJogiSzemelyekDlg(nullptr, m_admin, caller.fieldByName(QStringLiteral("JogiSzemelyID")), 0), IDOK);
        EXPECT_EQ(caller.fieldByName(QStringLiteral("JogiSzemelyID"))->value().toInt(), editing ? beta : 0);
    }
}

TEST_P(JogiSzemelyekOnkTest, TheOpenFunctionOpensOneWindowWithTheRightsOfRight4010)
{
    QMainWindow main;
    auto *area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(1000, 700);
    main.show(); // no control: the program shows its main window at start
    // The open function gets no area as a parameter, so the place for the window is set here
    // beforehand.
    setMainMdiArea(area);
    ShowJogiSzemelyFrm(nullptr, m_admin, true);
    QApplication::processEvents();
    // Takes over the window found, so that it can be closed below while the area still exists.
    FormPtr<TfrmJogiSzemelyekOnk> w(FindMDIChild<TfrmJogiSzemelyekOnk>());
    ASSERT_TRUE(w);
    ShowJogiSzemelyFrm(nullptr, m_admin, true);
    // The second call must bring back the same window: the pointer is equal and the area still has
    // one subwindow.
    EXPECT_EQ(FindMDIChild<TfrmJogiSzemelyekOnk>(), w.get());
    EXPECT_EQ(area->subWindowList().size(), 1);
    EXPECT_TRUE(w->CanInsert());
    EXPECT_TRUE(w->CanModify());
    EXPECT_TRUE(w->CanDelete());
    // Without right 4010 the register is read only.
    const int user = addPlainUser(QStringLiteral("kovacs"));
    auto other = openForm(CreateForm<TfrmJogiSzemelyekOnk>(nullptr, user, 0, FormStyleMDIChild));
    EXPECT_FALSE(other->CanInsert());
    EXPECT_FALSE(other->CanModify());
    EXPECT_FALSE(other->CanDelete());
    // The window goes first and the pointer to the area after it. The area is deleted with the
    // main window at the end of the test, and a pointer left set would lead later tests to a dead
    // object.
    w.reset();
    setMainMdiArea(nullptr);
}

// Both aliases stand for the same fixture class; the suites are told apart by the name given to
// TEST_P, so each of them needs a line here.
KALVORA_WINDOW_TEST_SUITE(JogiSzemelyekOnkTest);
KALVORA_DB_TEST_SUITE(JogiSzemelyekOnkOnBothEnginesTest);
