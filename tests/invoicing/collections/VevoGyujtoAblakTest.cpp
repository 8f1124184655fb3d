// The buyer collections from the invoicing main window, worked by keys and clicks on both
// engines: the entries by right, the collections register through the editor's chooser (a
// name only once), the buyers chosen and filled from the customers, emptying, removing,
// keeping equal buyers once, renewing them from the customers and the printed list.

#include "tests/common/administration/RegisterTestSupport.h"

#include "invoicing/ui/collections/VevoGyujto.h"
#include "invoicing/ui/collections/VevoGyujtoMaster.h"
#include "invoicing/ui/customers/JogiSzemelyekSzla.h"
#include "platform/data/SqlRows.h"
#include "platform/report/BandReport.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "programs/billaro/MainBillaro.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QTest>
#include <QToolButton>

using namespace admintest;

// Seeds rows with plain SQL, drives the collection editor inside a real main window, then compares
// what the tables hold with the expected text. SetUp() stores the sign-in arguments that main()
// starts from, and open() triggers a menu entry and hands back the editor as the active MDI child.
// gyujto() and vevo() write collections and buyers past the editor, so they normally run before
// open(). vevok() flattens a collection's rows into sorted strings, the form in which the tests
// check the outcome.
class VevoGyujtoAblakTest : public RegisterTest {
protected:
    void SetUp() override
    {
        // The base fixture may skip or fail fatally; the inserts below need its connection, so
        // nothing more runs in that case.
        RegisterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(str("billaro")));
        // These arguments have to be in place before main() creates the window. A test that wants
        // another user replaces them and calls main() again.
        SetMainProgramArguments({str("billaro"), str("/U") + AdminName, str("/P") + AdminPassword});
        // The fixed ids let the tests name this town and these streets in site and address rows.
        // "Fő utca" is also the text vevo() writes, while "Vár utca" can come into a buyer row
        // only from the customer tables, which makes a renewal visible.
        exec(str("INSERT INTO CimTelepules (TelepulesID, IrSzam, TelepulesNev) VALUES (901, '3300', 'Eger')"));
        exec(str("INSERT INTO CimUtca (UtcaID, TelepulesID, KozteruletNev, UtcaNev) VALUES (902, 901, 'Fő', 'Fő utca')"));
        exec(str("INSERT INTO CimUtca (UtcaID, TelepulesID, KozteruletNev, UtcaNev) VALUES (905, 901, 'Vár', 'Vár utca')"));
    }

    FormPtr<TfrmMainBillaro> main()
    {
        auto w = FormPtr<TfrmMainBillaro>(CreateForm<TfrmMainBillaro>(nullptr));
        // A main window that ended during its creation is reported here, but the expectation is
        // not fatal and the window is returned all the same.
        EXPECT_FALSE(w->Terminated());
        return w;
    }
    TfrmVevoGyujto *open(TfrmMainBillaro &w, const char *entry = "aVevoGyujto")
    {
        // Shown and active, so that the editor's keys reach it.
        w.ShowMainWindow();
        QApplication::setActiveWindow(&w);
        EXPECT_EVENTUALLY_TRUE(w.isActiveWindow());
        // The entry is looked up by its action name, so one helper serves both menu entries.
        QAction *a = w.entry(str(entry));
        EXPECT_TRUE(a->isVisible());
        a->trigger();
        QApplication::processEvents();
        // The cast gives null when the active child is another kind of window or there is none, so
        // callers assert the pointer before using it.
        return qobject_cast<TfrmVevoGyujto *>(w.ActiveMDIChild());
    }
    int gyujto(const QString &nev)
    {
        exec(str("INSERT INTO SzlaVevoGyujtoMaster (GyujtoMasterNev) VALUES (?)"), {nev});
        // The id is read back by name, so each collection within a test needs a name of its own.
        return value(str("SELECT GyujtoMasterID FROM SzlaVevoGyujtoMaster WHERE GyujtoMasterNev = ?"), {nev}).toInt();
    }
    // A buyer row as the register's "Gyűjtőbe" leaves it.
    void vevo(int master, const QVariant &ugyfel, const QString &nev, const QString &hazszam)
    {
        // JogiSzemelyID is left out and stays null. A missing UgyfelID is bound as a null that
        // still carries the int type, so the parameter keeps its type on either engine.
        exec(str("INSERT INTO SzlaVevoGyujto (UgyfelID, VevoNev, VevoIrsz, VevoTelepules, VevoUtca, VevoHazszam, "
                 "GyujtoMasterID) VALUES (?, ?, '3300', 'Eger', 'Fő utca', ?, ?)"),
             {ugyfel.isNull() ? QVariant(QMetaType::fromType<int>()) : ugyfel, nev, hazszam, master});
    }
    QStringList vevok(int master)
    {
        // Each row becomes name, house number, client id and entity id, parted by single spaces. A
        // client's row reads "Kovács Anna 3 801 " with a space at its end, and an entity's row
        // "Egri Kft. 12/A  903" with two spaces where the client id is null. Equal rows appear as
        // often as they are stored.
        QStringList r;
        for (const QVariantList &s :
             runRows(conn(), str("SELECT VevoNev, VevoHazszam, UgyfelID, JogiszemelyID FROM SzlaVevoGyujto WHERE GyujtoMasterID = ? "
                      "ORDER BY VevoNev, VevoHazszam"),
                  {master}))
            r << QStringLiteral("%1 %2 %3 %4").arg(s.at(0).toString(), s.at(1).toString(), kulcs(s.at(2)), kulcs(s.at(3)));
        return r;
    }
    // A null key turns into empty text, so the spacing of the joined row shows which of the two
    // ids is missing.
    static QString kulcs(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }
    // A key of the editor pressed on its list.
    static void billentyu(TfrmVevoGyujto *e, int key)
    {
        // Key presses depend on the active window and on focus, and either may have moved since
        // the last step, so both are set again before each key.
        QApplication::setActiveWindow(e->window());
        EXPECT_EVENTUALLY_TRUE(e->window()->isActiveWindow());
        e->dbgMaster->setFocus();
        press(e, e->dbgMaster, key);
    }
};

// The two entries show only with right 5010 and open the editor on collection 1, or on the
// first collection when there is no collection 1.
TEST_P(VevoGyujtoAblakTest, TheEntriesOpenTheEditorOnCollectionOneOrTheFirstAndNeedTheirRight)
{
    // The collection that comes later by name is inserted first, so the rule of id 1 and the rule
    // of the first name point at different rows. The expected value follows the id really given:
    // "Zöld utca" when it got 1, otherwise "Alma utca".
    const int zold = gyujto(str("Zöld utca"));
    const int alma = gyujto(str("Alma utca"));
    auto w = main();
    for (const char *entry : {"aVevoGyujto", "aVevoGyujtoTorzs"}) {
        SCOPED_TRACE(entry);
        TfrmVevoGyujto *e = open(*w, entry);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->windowTitle(), str("Kigyűjtött vevők"));
        EXPECT_EQ(e->GyujtoMasterID(), zold == 1 ? zold : alma) << "collection 1, else the first by name";
        EXPECT_EQ(e->cbGyujto->count(), 2);
        e->Close();
        // The next round takes the active MDI child as its editor, so the closed one must be gone
        // before the loop goes on.
        ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
    }

    const int user = addPlainUser(str("vevogyujto"));
    // The arguments are changed after the first window was made, so w keeps its user and only the
    // window created next starts as the new one.
    SetMainProgramArguments({str("billaro"), str("/Uvevogyujto"), str("/PJelszo-123")});
    Q_UNUSED(user);
    auto g = main();
    EXPECT_FALSE(g->entry(str("aVevoGyujto"))->isVisible());
    EXPECT_FALSE(g->entry(str("aVevoGyujtoTorzs"))->isVisible());
}

// The collections register, reached by the editor's "---": a second "Lakók 2026" is refused, the
// same collection saved unchanged is not; the chosen one comes back to the editor.
TEST_P(VevoGyujtoAblakTest, ACollectionNameIsTakenOnceAndTheChooserHandsBackTheChosenOne)
{
    auto w = main();
    TfrmVevoGyujto *e = open(*w);
    ASSERT_NE(e, nullptr);
    // With no collection stored the editor reports id 0, and the delete action is then disabled.
    EXPECT_EQ(e->GyujtoMasterID(), 0);
    e->UpdateActions();
    EXPECT_FALSE(e->aGyujtoTorles->isEnabled());

    QStringList uzenetek;
    QString cim;
    bool torolhet = true;
    // The handler is set before the click that opens the dialog, because that click does not
    // return until the dialog closes. What it learns goes into the outer variables and is compared
    // afterwards.
    whenModalShown<TfrmVevoGyujtoMaster>([&](TfrmVevoGyujtoMaster &d) {
        cim = d.windowTitle();
        QApplication::setActiveWindow(&d);
        EXPECT_EVENTUALLY_TRUE(d.isActiveWindow());
        ScriptedMessageBoxes boxes;
        // The first round saves "Lakók 2026" and the second types the same name again. One message
        // from two rounds therefore means that the first was accepted and the second refused.
        for (int i = 0; i < 2; ++i) {
            d.dbgMaster->setFocus();
            press(&d, d.dbgMaster, Qt::Key_F2);
            EXPECT_EQ(d.quMaster->state(), DatasetState::Insert) << i;
            // If F2 did not start a new record, the typing is skipped, since there would be no
            // insert for the name to go into.
            if (d.quMaster->state() != DatasetState::Insert)
                break;
            type(d.edGyujtoMasterNev, str("Lakók 2026"));
            press(&d, d.edGyujtoMasterNev, Qt::Key_F7);
        }
        // The texts are collected right after the two rounds, so the single expected message
        // belongs to them and not to the unchanged save further down.
        uzenetek = texts(boxes);
        EXPECT_EQ(d.quMaster->state(), DatasetState::Insert);
        // The refused record is still in insert state. Escape drops it, so that F3 can open the
        // collection saved in the first round.
        press(&d, d.edGyujtoMasterNev, Qt::Key_Escape);
        // Saved unchanged: accepted.
        press(&d, d.dbgMaster, Qt::Key_F3);
        // F7 is pressed only if editing began. The Browse check below holds after an accepted
        // save, while a save refused for clashing with its own name would leave the record in
        // Edit.
        if (d.quMaster->state() == DatasetState::Edit)
            press(&d, d.edGyujtoMasterNev, Qt::Key_F7);
        EXPECT_EQ(d.quMaster->state(), DatasetState::Browse);
        torolhet = d.CanDelete();
        // The button states are brought up to date before the click, because a disabled OK would
        // ignore it and leave the dialog open.
        d.UpdateActions();
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(e->btnGyujto, Qt::LeftButton);
    EXPECT_EQ(cim, str("Vevő gyűjtők"));
    EXPECT_EQ(uzenetek, QStringList{str("A megadott adat már rögzítve lett!")});
    EXPECT_FALSE(torolhet) << "no delete in the list";
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM SzlaVevoGyujtoMaster")).toInt(), 1);
    // The test never enters a recording date, so a value here was filled in by the save.
    EXPECT_FALSE(value(str("SELECT RogzitesDatuma FROM SzlaVevoGyujtoMaster")).isNull());
    const int id = value(str("SELECT GyujtoMasterID FROM SzlaVevoGyujtoMaster")).toInt();
    EXPECT_EQ(e->GyujtoMasterID(), id);
    // The two spaces after the name show that the combo's text goes on past it; what follows is
    // left open.
    EXPECT_TRUE(e->cbGyujto->currentText().startsWith(str("Lakók 2026  ")));
}

// Without a collection a new buyer is refused; with one, the buyer button's legal entity fills
// the row with its primary site, and the collection's combo is locked meanwhile.
TEST_P(VevoGyujtoAblakTest, ABuyerNeedsACollectionAndALegalEntityComesWithItsPrimarySite)
{
    // The site that is not primary is inserted first. Taking simply the first row would give "Vár
    // utca 9", so the expected "Fő utca" and "12/A" prove that Elsodleges decides.
    exec(str("INSERT INTO JogiSzemely (JogiSzemelyID, Nev) VALUES (903, 'Egri Kft.')"));
    exec(str("INSERT INTO JSzTelephely (JogiSzemelyID, TelephelyNev, TelepulesID, UtcaID, Hazszam, Elsodleges) "
             "VALUES (903, 'Telep', 901, 905, '9', 0)"));
    exec(str("INSERT INTO JSzTelephely (JogiSzemelyID, TelephelyNev, TelepulesID, UtcaID, Hazszam, Elsodleges) "
             "VALUES (903, 'Központ', 901, 902, '12/A', 1)"));
    auto w = main();
    TfrmVevoGyujto *e = open(*w);
    ASSERT_NE(e, nullptr);
    {
        ScriptedMessageBoxes boxes;
        billentyu(e, Qt::Key_F2);
        EXPECT_EQ(texts(boxes), QStringList{str("Válasszon ki gyűjtőt!")});
    }
    // The refusal leaves neither an open insert nor a stored row behind.
    EXPECT_EQ(e->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM SzlaVevoGyujto")).toInt(), 0);
    e->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);

    // The collection is added while the editor is closed, so the window opened next finds it from
    // the start.
    const int id = gyujto(str("Bérlők"));
    e = open(*w);
    ASSERT_NE(e, nullptr);
    // The buyer button is off while browsing and comes on with the insert; the combo and the
    // collection button go the other way, which keeps the collection fixed while a row is open.
    EXPECT_FALSE(e->btnVevo->isEnabled());
    billentyu(e, Qt::Key_F2);
    ASSERT_EQ(e->quMaster->state(), DatasetState::Insert);
    EXPECT_FALSE(e->cbGyujto->isEnabled());
    EXPECT_FALSE(e->btnGyujto->isEnabled());
    ASSERT_TRUE(e->btnVevo->isEnabled());
    // The comparison covers the order of the menu entries as well as which ones are there.
    EXPECT_EQ(e->mVevo->actions(), (QList<QAction *>{e->aUgyfel, e->aDolgozo, e->aJogiSzemely}));
    // There is just one legal entity, so OK takes it without any move in the list.
    whenModalShown<TfrmJogiSzemelyekSzla>([](TfrmJogiSzemelyekSzla &d) {
        d.UpdateActions();
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
    });
    e->aJogiSzemely->trigger();
    EXPECT_EQ(e->edVevoNev->text(), str("Egri Kft."));
    // The chooser closed leaves no window active.
    QApplication::setActiveWindow(e->window());
    EXPECT_EVENTUALLY_TRUE(e->window()->isActiveWindow());
    press(e, e->edVevoNev, Qt::Key_F7);
    EXPECT_EQ(e->quMaster->state(), DatasetState::Browse);
    EXPECT_TRUE(e->cbGyujto->isEnabled());
    // The double space stands for the empty client id: choosing a legal entity fills only the
    // entity's key.
    EXPECT_EQ(vevok(id), QStringList{str("Egri Kft. 12/A  903")});
    EXPECT_EQ(value(str("SELECT VevoUtca FROM SzlaVevoGyujto")).toString(), str("Fő utca"));
}

// "Azonos nevek kiszűrése" keeps one of two equal rows and both of two differing in the house
// number; "Mindenkit" renews the client's row after an address change and leaves rows without
// keys as they are; the list prints; "Gyűjtő tartalmának törlése" empties, "Gyűjtő törlése"
// removes the collection with its buyers.
TEST_P(VevoGyujtoAblakTest, EqualBuyersStayOnceRenewalFollowsTheCustomersAndTheCollectionGoesWithItsBuyers)
{
    // The client's stored address is Vár utca 7, while the buyer rows made below say Fő utca 3, so
    // a renewal has something to change. The address type is picked with MIN(ID), so no particular
    // id is assumed.
    exec(str("INSERT INTO SzeUgyfel (UgyfelID, UgyfelNev) VALUES (801, 'Kovács Anna')"));
    exec(str("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, TelepulesID, UtcaID, Hazszam) "
             "SELECT 801, MIN(ID), 1, 901, 905, '7' FROM CimTipus"));
    const int id = gyujto(str("Lakók 2026"));
    const int masik = gyujto(str("Zöld utca"));
    // Two rows are equal, two share the name but not the house number, and one in the other
    // collection equals "Nagy Béla 1". That last one shows whether the filter keeps to the open
    // collection.
    vevo(id, 801, str("Kovács Anna"), str("3"));
    vevo(id, 801, str("Kovács Anna"), str("3"));
    vevo(id, {}, str("Nagy Béla"), str("1"));
    vevo(id, {}, str("Nagy Béla"), str("2"));
    vevo(masik, {}, str("Nagy Béla"), str("1"));
    auto w = main();
    TfrmVevoGyujto *e = open(*w);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->GyujtoMasterID(), id);
    EXPECT_EQ(e->quMaster->recordCount(), 4);

    {
        // The scripted Yes must be waiting before the action runs, because the question is asked
        // during trigger().
        ScriptedMessageBoxes boxes({IDYES});
        e->aAzonosNevek->trigger();
        EXPECT_EQ(texts(boxes), QStringList{str("Ez a funkció az azonos nevű, és azonos címen levő vevők közül csak "
                                                "eggyet hagy benne a listában. Folytatja?")});
    }
    // Of four rows three remain: one "Kovács Anna 3" went, and both "Nagy Béla" rows stayed
    // because their house numbers differ.
    EXPECT_EQ(vevok(id), (QStringList{str("Kovács Anna 3 801 "), str("Nagy Béla 1  "), str("Nagy Béla 2  ")}));
    EXPECT_EQ(vevok(masik).size(), 1);
    EXPECT_EQ(e->quMaster->recordCount(), 3);

    // Renewal: the client's current address; the rows without keys keep their ids.
    const QVariant kulcsNelkul = value(str("SELECT MIN(GyujtoID) FROM SzlaVevoGyujto WHERE GyujtoMasterID = ? "
                                           "AND UgyfelID IS NULL"),
                                       {id});
    e->aMindenkit->trigger();
    // The house number goes from 3 to 7 for the row with key 801, and the rows without keys read
    // as before. Their lowest id, compared further down, would change if they were deleted and
    // inserted again.
    EXPECT_EQ(vevok(id), (QStringList{str("Kovács Anna 7 801 "), str("Nagy Béla 1  "), str("Nagy Béla 2  ")}));
    EXPECT_EQ(value(str("SELECT VevoUtca FROM SzlaVevoGyujto WHERE UgyfelID = 801")).toString(), str("Vár utca"));
    EXPECT_EQ(value(str("SELECT MIN(GyujtoID) FROM SzlaVevoGyujto WHERE GyujtoMasterID = ? AND UgyfelID IS NULL"),
                    {id}),
              kulcsNelkul);
    EXPECT_EQ(e->quMaster->recordCount(), 3);

    // The printed list.
    QDir().mkpath(path(str("pdf")));
    // The presenter must exist before printing is triggered, and the folder it is given is created
    // just above.
    testpdf::PdfPresenter pdf(path(str("pdf")));
    e->aListaNyomtatas->trigger();
    const QString lista = pdf.text();
    for (const QString &s : {str("Lakók 2026"), str("Kovács Anna"), str("Nagy Béla"), str("Vár utca")})
        EXPECT_TRUE(lista.contains(s)) << s.toStdString() << "\n" << lista.simplified().toStdString();

    {
        ScriptedMessageBoxes boxes({IDYES});
        e->aTartalomTorles->trigger();
        EXPECT_EQ(texts(boxes), QStringList{str("Biztosan törli a Lakók 2026 gyűjtő teljes tartalmát?")});
    }
    EXPECT_TRUE(vevok(id).isEmpty());
    EXPECT_EQ(e->quMaster->recordCount(), 0);
    // Emptying left nothing, so a buyer is put back straight into the table; otherwise the count
    // after the collection's removal would be zero in any case.
    vevo(id, {}, str("Nagy Béla"), str("1"));
    {
        ScriptedMessageBoxes boxes({IDYES});
        e->aGyujtoTorles->trigger();
        EXPECT_EQ(texts(boxes), QStringList{str("Biztosan törli a Lakók 2026 gyűjtőt?")});
    }
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM SzlaVevoGyujtoMaster WHERE GyujtoMasterID = ?"), {id}).toInt(), 0);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM SzlaVevoGyujto WHERE GyujtoMasterID = ?"), {id}).toInt(), 0);
    // After the removal the editor moves to the remaining collection and shows the one buyer that
    // neither the filter nor the emptying touched.
    EXPECT_EQ(e->GyujtoMasterID(), masik);
    EXPECT_EQ(e->quMaster->recordCount(), 1);
}

// TEST_P cases run only for a suite that is instantiated, so the fixture is named here after its
// tests.
KALVORA_DB_TEST_SUITE(VevoGyujtoAblakTest);
