// The supplier window driven by keys and clicks as the main window's entry opens it: a new
// supplier's defaults and masks, the address mode emptying the other mode's fields, the red
// checks that never stop a save, the further accounts refused against the primary one and saved
// with the supplier, a failing account move keeping nothing, inactive suppliers left out of the
// chooser.

#include "tests/common/cim/CimTestSupport.h"

#include "invoicing/model/catalogue/SzallitoSzamlaszamok.h"
#include "invoicing/ui/catalogue/Frameszamlaszamok.h"
#include "invoicing/ui/catalogue/SzlaSzallito.h"
#include "platform/data/SqlRun.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestText.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

using namespace admintest;

namespace {

// The window tests compare the collected box texts with a one-element list of this text, so
// wording, accents and number of boxes must all match. A second box, or a reworded message, fails
// them.
const QString Elsodleges = QStringLiteral("Ez a számlaszám már szerepel, mint elsődleges számlaszám!");
const QString Tablazatban = QStringLiteral("Ez a számlaszám már szerepel a táblázatban!");

// Takes the list by value, so the caller's copy stays as it was. Sorting both ways of listing into
// one order lets the chooser test check which names are present without depending on the grid's
// order.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// Reads the Text role, which edits use to draw their content. A label draws with WindowText, so
// the label check in the lot number test reads the palette directly instead of calling this.
bool piros(const QWidget *w)
{
    return w->palette().color(QPalette::Text) == QColor(Qt::red);
}

} // namespace

// Each test seeds suppliers with SQL, hands its steps to dialog(), and afterwards reads the tables
// again with SQL, so what the window shows and what the database holds are checked separately. The
// steps run while the modal call is blocking; they drive the window through click, typeInto and
// tovabbiSzamla and must look at quMaster's state themselves, because those helpers do not report
// a refused save.
class SzallitoAblakTest : public cimtest::CimTest {
protected:
    void SetUp() override
    {
        CimTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone. Without this
        // check the inserts below would still run on a fixture that was not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(str("billaro")));
        pecs = addTelepules(str("Pécs"), str("7600"), QVariant());
        fo = addUtca(str("Fő"), addJelleg(str("utca")), str("utca"));
    }

    // Suppliers differ just in name, primary account and active flag; address and tax number are
    // shared. Street and house number '1' are filled on purpose, since the lot number test expects
    // to find them emptied.
    int addSzallito(const QString &nev, const QString &szamla, bool aktiv = true)
    {
        exec(str("INSERT INTO SzlaSzallito (SzallitoNev, SzallitoTelepulesID, SzallitoUtcaID, SzallitoHazszam, "
                 "SzallitoAdoszam, SzallitoSzamlaszam, Aktiv) VALUES (?, ?, ?, '1', '15720082-2-02', ?, ?)"),
             {nev, pecs, fo, szamla, aktiv ? 1 : 0});
        // Takes the highest id as that of the row just inserted. This holds because ids grow and
        // the test inserts its suppliers one after the other.
        return value(str("SELECT MAX(SzallitoID) FROM SzlaSzallito")).toInt();
    }
    // Returns the saved accounts as "bank|account" in id order, for example
    // "OTP|11773016-33333333-00000001", so a single list comparison covers content, count and
    // order.
    QStringList szamlak(int szallito)
    {
        QStringList out;
        QSqlQuery q = runStatement(conn(),
                                   str("SELECT SzallitoBank, Szamlaszam FROM SzlaSzallitoSzamlaszami "
                                       "WHERE SzallitoID = ? ORDER BY SzallitoSzamlaszamiID"),
                                   {szallito});
        while (q.next())
            out << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
        return out;
    }

    // The chooser as the main window's entry opens it (no value); steps run in it, then
    // "Bezárás" unless the steps closed it. The modal result.
    int dialog(const std::function<void(TfrmSzlaSzallito &)> &steps, QVariant value = QVariant())
    {
        // The steps have to be registered before the window opens, because the call that shows it
        // does not return until the window is closed.
        whenModalShown<TfrmSzlaSzallito>([steps](TfrmSzlaSzallito &w) {
            steps(w);
            // Steps may end with the supplier still being edited, as after a save that failed. The
            // edit is cancelled first, so that closing does not meet unsaved changes.
            if (w.isVisible() && w.quMaster->isEditing())
                click(w, w.aCancelDS);
            if (w.isVisible())
                QTest::mouseClick(w.btnMegsem, Qt::LeftButton);
        });
        // The window writes its choice into this function's own copy of value, so callers see the
        // modal result alone. A test that needs the chosen id calls ShowSzlaSzallitoDlg itself.
        return ShowSzlaSzallitoDlg(nullptr, m_admin, str("SzallitoID"), value);
    }
    // A button of the window's bar, as the clerk clicks it.
    static void click(TfrmSzlaSzallito &w, QAction *action)
    {
        // The enabled state is brought up to date by hand before it is checked, and again after
        // the trigger, so the next step does not see the state from before the click. A disabled
        // action fails the test, but the assertion leaves just this helper and the caller's steps
        // go on.
        w.UpdateActions();
        ASSERT_TRUE(action->isEnabled()) << action->objectName().toStdString();
        action->trigger();
        w.UpdateActions();
    }
    // Returning from here does not mean the row was saved. A refused save leaves quMaster in Edit,
    // which is why callers check the state next.
    static void save(TfrmSzlaSzallito &w) { click(w, w.aPostDS); }
    // ASSERT macros need a function returning void; wrapping the call here lets tests and the
    // value-returning tovabbiSzamla use it.
    static void typeInto(QWidget *edit, const QString &text) { ASSERT_TRUE(retypeOnPage(edit, text)); }
    // A further account typed on its page and saved with the frame's "Ment"; the messages.
    static QStringList tovabbiSzamla(TfrmSzlaSzallito &w, const QString &bank, const QString &szam)
    {
        Tframeszamlaszamok *f = w.frameszamlaszamok;
        // EXPECT is used in place of ASSERT because this function returns a list. A failure here
        // is recorded and the steps below still run.
        EXPECT_TRUE(chooseTab(w.pageMaster, w.tsTovabbi));
        f->FrDSInsertUpdate();
        EXPECT_TRUE(f->FrDSInsert->isEnabled());
        QTest::mouseClick(f->btnNew1, Qt::LeftButton);
        typeInto(f->edBank, bank);
        f->edSzamlaSzam->setFocus();
        // Home puts the cursor at the start of the masked edit, so the typed digits fill the mask
        // from its first position.
        QTest::keyClick(f->edSzamlaSzam, Qt::Key_Home);
        type(f->edSzamlaSzam, szam);
        // Created just before the post, so the returned texts come from saving the account and not
        // from earlier steps. After a refusal the row stays in Insert, and the caller has to
        // correct or cancel it.
        ScriptedMessageBoxes boxes;
        QTest::mouseClick(f->btnPost1, Qt::LeftButton);
        return texts(boxes);
    }

    int pecs = 0, fo = 0;
};

using SzallitoAblakOnBothEnginesTest = SzallitoAblakTest;

TEST_P(SzallitoAblakOnBothEnginesTest, ANewSupplierTakesItsDefaultsAndAWrongAccountStaysRedButSaves)
{
    ScriptedMessageBoxes boxes;
    dialog([&](TfrmSzlaSzallito &w) {
        EXPECT_EQ(w.windowTitle(), str("Szállító"));
        EXPECT_EQ(w.btnMegsem->text(), str("Bezárás"));
        EXPECT_FALSE(w.btnOK->isVisible());
        // 350 high, or as high as its controls need to show whole.
        EXPECT_EQ(w.height(), std::max(350, w.minimumSizeHint().height()));
        click(w, w.aInsertDS);
        ASSERT_EQ(w.quMaster->state(), DatasetState::Insert);
        EXPECT_EQ(w.cbCimBeallitas->currentText(), str("Közterülettel"));
        EXPECT_TRUE(w.edHazszam->isVisible());
        EXPECT_FALSE(w.edHrsz->isVisible());
        typeInto(w.edSzallitoNev, str("Polgármesteri Hivatal"));
        ASSERT_TRUE(chooseKeyByKeys(w.lucbTelepules, pecs));
        EXPECT_EQ(w.lucbTelepules->currentText(), str("7600 Pécs"));
        ASSERT_TRUE(chooseKeyByKeys(w.lucbUtca, fo));
        typeInto(w.edHazszam, str("12"));
        ASSERT_TRUE(choosePageOf(w.edAdoszam));
        w.edAdoszam->setFocus();
        QTest::keyClick(w.edAdoszam, Qt::Key_Home);
        // Eleven digits go in without separators and the mask groups them 8-1-2: 15720089202
        // becomes 15720089-2-02.
        type(w.edAdoszam, str("15720089202"));
        EXPECT_EQ(w.edAdoszam->text(), str("15720089-2-02"));
        EXPECT_FALSE(piros(w.edAdoszam)) << "a right company tax number";
        ASSERT_TRUE(choosePageOf(w.edSzamlaszam));
        w.edSzamlaszam->setFocus();
        QTest::keyClick(w.edSzamlaszam, Qt::Key_Home);
        // Sixteen digits become 11773016-11111112. It differs in one digit from
        // 11773016-11111111-00000000 without its last group, whose account is expected not to be
        // red in a later test.
        type(w.edSzamlaszam, str("1177301611111112"));
        EXPECT_TRUE(piros(w.edSzamlaszam));
        save(w);
        EXPECT_EQ(w.quMaster->state(), DatasetState::Browse) << texts(boxes).join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(piros(w.edSzamlaszam)) << "still red once saved";
    });
    // The red account is a hint and nothing more: neither typing it nor saving it may bring up a
    // message.
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    QSqlQuery q = runStatement(conn(),
                               str("SELECT SzallitoNev, SzallitoAdoszam, SzallitoSzamlaszam, FizetesiHatarido, "
                                   "Peldanyszam, FizetesiModID, SzamlaTipus, CimBeallitas, Aktiv, "
                                   "SzallitoHazszam FROM SzlaSzallito"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), str("Polgármesteri Hivatal"));
    EXPECT_EQ(q.value(1).toString(), str("15720089-2-02"));
    EXPECT_EQ(q.value(2).toString(), str("11773016-11111112"));
    // The steps never entered the deadline, copies, payment mode, invoice type or address mode, so
    // the values from here to the address mode are the new row's defaults as they reached the
    // database.
    EXPECT_EQ(q.value(3).toInt(), 8);
    EXPECT_EQ(q.value(4).toInt(), 2);
    EXPECT_EQ(q.value(5).toInt(), 1);
    EXPECT_EQ(q.value(6).toInt(), 1);
    // 0 is stored for "Közterülettel", the mode shown after the insert; the lot number test finds
    // 1 for "Helyrajzi számmal".
    EXPECT_EQ(q.value(7).toInt(), 0);
    EXPECT_TRUE(q.value(8).toBool());
    EXPECT_EQ(q.value(9).toString(), str("12"));
    // A second row would mean that the save inserted the supplier twice.
    EXPECT_FALSE(q.next());
}

TEST_P(SzallitoAblakOnBothEnginesTest, LotModeNeedsTheLotNumberAndEmptiesStreetAndHouseNumberOnSave)
{
    const int id = addSzallito(str("Hivatal"), str("11773016-11111111-00000000"));
    ScriptedMessageBoxes boxes;
    dialog([&](TfrmSzlaSzallito &w) {
        ASSERT_EQ(w.quMaster->recordCount(), 1);
        EXPECT_TRUE(w.lucbUtca->isVisible());
        click(w, w.aEditDS);
        // Choosing the mode switches the visible fields at once, while the stored street and house
        // number are still there; they are checked as emptied after the save.
        ASSERT_TRUE(chooseByKeys(w.cbCimBeallitas, str("Helyrajzi számmal")));
        ASSERT_EQ(w.quMaster->state(), DatasetState::Edit);
        EXPECT_FALSE(w.lucbUtca->isVisible());
        EXPECT_FALSE(w.edHazszam->isVisible());
        EXPECT_TRUE(w.edHrsz->isVisible());
        // Pointing at "Kötelező mezők" reddens the lot number's label.
        QEvent enter(QEvent::Enter);
        // The event is sent straight to the label, so the test does not depend on where the real
        // mouse pointer is.
        QApplication::sendEvent(w.lbMasterKotelezo, &enter);
        EXPECT_EQ(w.lHrsz->palette().color(QPalette::WindowText), QColor(Qt::red));
        // Without the lot number the save is refused.
        save(w);
        EXPECT_EQ(w.quMaster->state(), DatasetState::Edit);
        // One box for the refused save. The list is not cleared afterwards, so the count is taken
        // before the second save.
        EXPECT_EQ(boxes.shown().size(), 1);
        typeInto(w.edHrsz, str("1234/5"));
        save(w);
        EXPECT_EQ(w.quMaster->state(), DatasetState::Browse);
    });
    QSqlQuery q = runStatement(conn(),
                               str("SELECT SzallitoUtcaID, SzallitoHazszam, Hrsz, CimBeallitas FROM "
                                   "SzlaSzallito WHERE SzallitoID = ?"),
                               {id});
    ASSERT_TRUE(q.next());
    // The columns must be NULL, not empty text or 0, although the seeded row had a street and
    // house number '1'.
    EXPECT_TRUE(q.value(0).isNull());
    EXPECT_TRUE(q.value(1).isNull());
    EXPECT_EQ(q.value(2).toString(), str("1234/5"));
    EXPECT_EQ(q.value(3).toInt(), 1);
}

TEST_P(SzallitoAblakOnBothEnginesTest, FurtherAccountsAreCheckedAgainstThePrimaryAndSavedWithTheSupplier)
{
    const int id = addSzallito(str("Hivatal"), str("11773016-11111111-00000000"));
    // The second supplier has a further account of its own, which must neither appear in the first
    // supplier's table nor change when the first one is saved.
    const int masik = addSzallito(str("Intézmény"), str("10400000-44444444"));
    exec(str("INSERT INTO SzlaSzallitoSzamlaszami (SzallitoID, SzallitoBank, Szamlaszam) VALUES (?, 'K&H', "
             "'10400000-55555555')"),
         {masik});
    dialog([&](TfrmSzlaSzallito &w) {
        ASSERT_EQ(w.quMaster->fieldByName(str("SzallitoID"))->asInteger(), id);
        EXPECT_FALSE(piros(w.edSzamlaszam)) << "a right primary account";
        EXPECT_EQ(w.frameszamlaszamok->tbFrTable->recordCount(), 0) << "the other supplier's account is not shown";
        // The accounts change only while the supplier is edited.
        ASSERT_TRUE(chooseTab(w.pageMaster, w.tsTovabbi));
        w.frameszamlaszamok->FrDSInsertUpdate();
        EXPECT_FALSE(w.frameszamlaszamok->FrDSInsert->isEnabled());
        click(w, w.aEditDS);
        // Changing a field of the supplier as well lets the end of the test show that one save
        // stores both the supplier's row and its accounts.
        typeInto(w.edTelefon, str("72/123-456"));
        ASSERT_EQ(w.quMaster->state(), DatasetState::Edit);

        // Typed with spaces, this has the same digits as the primary account
        // 11773016-11111111-00000000, so it must be refused as a duplicate.
        EXPECT_EQ(tovabbiSzamla(w, str("OTP"), str("11773016 11111111 00000000")), QStringList{Elsodleges});
        EXPECT_EQ(w.frameszamlaszamok->tbFrTable->state(), DatasetState::Insert);
        w.frameszamlaszamok->edSzamlaSzam->setFocus();
        // The refused row is still in Insert, so it is corrected in place and posted again without
        // pressing the new button. The new number is red and is accepted all the same.
        retype(w.frameszamlaszamok->edSzamlaSzam, str("117730163333333300000001"));
        EXPECT_TRUE(piros(w.frameszamlaszamok->edSzamlaSzam));
        QTest::mouseClick(w.frameszamlaszamok->btnPost1, Qt::LeftButton);
        EXPECT_EQ(w.frameszamlaszamok->tbFrTable->state(), DatasetState::Browse);
        // This account was posted a moment ago and the supplier is not saved yet, so the duplicate
        // is found in the frame's own table and not among the saved accounts.
        EXPECT_EQ(tovabbiSzamla(w, str("MKB"), str("11773016-33333333-00000001")), QStringList{Tablazatban});
        // The refused row is dropped before the supplier is saved, which leaves the single OTP row
        // counted below.
        QTest::mouseClick(w.frameszamlaszamok->btnCancel1, Qt::LeftButton);
        save(w);
        EXPECT_EQ(w.quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(w.frameszamlaszamok->tbFrTable->recordCount(), 1);
    });
    EXPECT_EQ(szamlak(id), QStringList{str("OTP|11773016-33333333-00000001")});
    EXPECT_EQ(szamlak(masik), QStringList{str("K&H|10400000-55555555")});
    EXPECT_EQ(value(str("SELECT Telefon FROM SzlaSzallito WHERE SzallitoID = ?"), {id}).toString(), str("72/123-456"));
}

TEST_P(SzallitoAblakOnBothEnginesTest, AFailingAccountMoveKeepsNeitherTheSupplierNorItsAccounts)
{
    const int id = addSzallito(str("Hivatal"), str("11773016-11111111-00000000"));
    exec(str("INSERT INTO SzlaSzallitoSzamlaszami (SzallitoID, SzallitoBank, Szamlaszam) VALUES (?, 'OTP', "
             "'11773016-22222222')"),
         {id});
    // Writing the account 10300002-55555555 fails in the database.
    if (Dialect::of(conn()).kind() == Dialect::Kind::SQLite) {
        exec(str("CREATE TRIGGER szamla_hiba BEFORE INSERT ON SzlaSzallitoSzamlaszami "
                 "WHEN NEW.Szamlaszam = '10300002-55555555' BEGIN SELECT RAISE(ABORT, 'hiba'); END"));
    } else {
        exec(str("CREATE FUNCTION szamla_hiba() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'hiba'; END $$"
                 " LANGUAGE plpgsql"));
        exec(str("CREATE TRIGGER szamla_hiba BEFORE INSERT ON SzlaSzallitoSzamlaszami FOR EACH ROW "
                 "WHEN (NEW.szamlaszam = '10300002-55555555') EXECUTE FUNCTION szamla_hiba()"));
    }
    ScriptedMessageBoxes boxes;
    dialog([&](TfrmSzlaSzallito &w) {
        click(w, w.aEditDS);
        typeInto(w.edSzallitoNev, str("Új név"));
        ASSERT_EQ(w.quMaster->state(), DatasetState::Edit);
        EXPECT_EQ(w.frameszamlaszamok->tbFrTable->recordCount(), 1);
        // The mask turns the sixteen digits into 10300002-55555555, the number the trigger
        // refuses. Posting it in the frame still works without a message, because the trigger sits
        // on the saved accounts' table and fires when the supplier is saved.
        EXPECT_TRUE(tovabbiSzamla(w, str("MKB"), str("1030000255555555")).isEmpty());
        save(w);
        // The failed save leaves the clerk in Edit with the typed data; dialog() then cancels the
        // edit before closing.
        EXPECT_EQ(w.quMaster->state(), DatasetState::Edit);
    });
    EXPECT_TRUE(
        texts(boxes).join(QLatin1Char('|')).contains(str("Hibaszám: %1.").arg(SzallitoSzamlaszamok::AdatbazisHiba)))
        << texts(boxes).join(QLatin1Char('|')).toStdString();
    // The name typed in the window was "Új név", so finding the old one shows that the supplier's
    // change was undone together with the accounts.
    EXPECT_EQ(value(str("SELECT SzallitoNev FROM SzlaSzallito WHERE SzallitoID = ?"), {id}).toString(), str("Hivatal"));
    EXPECT_EQ(szamlak(id), QStringList{str("OTP|11773016-22222222")});
}

TEST_P(SzallitoAblakOnBothEnginesTest, TheChooserListsOnlyActiveSuppliersAndReturnsTheChosenOne)
{
    const int aktiv = addSzallito(str("Aktív hivatal"), str("11773016-11111111"));
    addSzallito(str("Megszűnt hivatal"), str("11773016-22222222"), false);
    const int masik = addSzallito(str("Intézmény"), str("10400000-44444444"));
    QVariant chosen;
    // Registered here and not through dialog(), because the test needs the id written back into
    // chosen. The steps run later, inside the call below, when chosen already holds aktiv.
    whenModalShown<TfrmSzlaSzallito>([&](TfrmSzlaSzallito &w) {
        EXPECT_EQ(sorted(column(w.quMaster, str("SzallitoNev"))),
                  (QStringList{str("Aktív hivatal"), str("Intézmény")}));
        EXPECT_EQ(w.quMaster->fieldByName(str("SzallitoID"))->asInteger(), aktiv) << "the given supplier is current";
        w.dbgMaster->setFocus();
        // One step down reaches masik, although the inactive supplier was inserted between the
        // two, since that one is not in the list.
        press(&w, w.dbgMaster, Qt::Key_Down);
        ASSERT_EQ(w.quMaster->fieldByName(str("SzallitoID"))->asInteger(), masik);
        // Return in the grid accepts the current row and closes the window, which gives IDOK and
        // the id of masik.
        press(&w, w.dbgMaster, Qt::Key_Return);
    });
    chosen = aktiv;
    EXPECT_EQ(ShowSzlaSzallitoDlg(nullptr, m_admin, str("SzallitoID"), chosen), IDOK);
    EXPECT_EQ(chosen.toInt(), masik);

    // "Bezárás" returns nothing.
    QVariant none;
    // With no steps, the helper goes straight to "Bezárás".
    EXPECT_EQ(dialog([](TfrmSzlaSzallito &) {}, none), IDCANCEL);
}

// TEST_P bodies run only once their suite is instantiated, so this must give the alias that the
// tests above are declared with.
KALVORA_DB_TEST_SUITE(SzallitoAblakOnBothEnginesTest);
