// The add-on catalogue windows: the read-only kinds list, the assignment of kinds to benefit kinds
// (new rows, the duplicate check, the delete warning removing every grant's value), the list-kind
// picker and the code values window of one kind.

#include "tests/gyvszoc/KeretTestSupport.h"

#include "common/model/base/ProgramIdentity.h"
#include "welfare/ui/catalogue/AddTorzs.h"
#include "welfare/ui/catalogue/EllKieg.h"
#include "welfare/ui/catalogue/KiegAdat.h"
#include "welfare/ui/catalogue/KiegAdatSel.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "tests/common/administration/AdminTestSupport.h"
#include "tests/gyvszoc/tamfelv/AddonsTestSupport.h"
#include "tests/support/TestModal.h"

#include <QPushButton>

// Opens the catalogue windows on a test database, triggers their actions and checks the result in
// three places: the window's dataset, the message boxes shown and the stored rows. The fixture
// runs each test with ProgramType 14 and puts the former value back afterwards, because that
// setting is shared by the whole process. The rows the windows show are written by inherited
// helpers such as torzs and mov, mostly before a window opens. The two aliases name the same
// fixture, so the tests can be registered as two suites at the end.
class AddonsKatalogusTest : public AddonsRows<KeretWindowTest> {
protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base set-up only returns from that call, so it has to be
        // tested here before going on.
        KeretWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Saved before it is overwritten; the other way round TearDown would put back 14.
        m_program = programIdentity().ProgramType;
        programIdentity().ProgramType = 14;
    }
    void TearDown() override
    {
        // Still -1 when SetUp returned early, and then there is nothing to put back.
        if (m_program >= 0)
            programIdentity().ProgramType = m_program;
        KeretWindowTest::TearDown();
    }
    // Turns a column into text so that a whole list can be compared with a QStringList literal,
    // order and row count included.
    static QStringList oszlop(Dataset &ds, const QString &name)
    {
        QStringList out;
        for (const QVariant &v : column(ds, name))
            out << v.toString();
        return out;
    }
    int m_program = -1;
};

using AddonsKatalogusWindowTest = AddonsKatalogusTest;
using AddonsKatalogusOnBothEnginesTest = AddonsKatalogusTest;

TEST_P(AddonsKatalogusWindowTest, KindsListIsReadOnlyWithTheControlKindsText)
{
    auto w = open<TfrmAddTorzs>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kiegészítő adat fajták"));
    EXPECT_EQ(w->Tag(), 13001);
    EXPECT_FALSE(w->CanInsert());
    EXPECT_FALSE(w->CanModify());
    EXPECT_FALSE(w->CanDelete());
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("AddTorzsID"), 9));
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("ControlNev"))->asString(), QStringLiteral("ExtInt"));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("AddTorzsID"), 39));
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("ControlNev"))->asString(), QStringLiteral("Datetime"));
    // The flags above only report that editing is off; triggering the edit action itself shows
    // that the dataset really stays in Browse.
    trigger(w.get(), w->aEditDS);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
}

TEST_P(AddonsKatalogusOnBothEnginesTest, AssignmentsAreUniqueAndDeletingOneRemovesEveryGrantsValue)
{
    const int szoveg = torzs(QStringLiteral("Szöveges adat"), 1);
    const int regi = mov(2223, szoveg);
    const int jogcim = addTitle(2223, QStringLiteral("Rendszeres"), QStringLiteral("R"));
    const int a = addFelvetel(2223, jogcim, QDate(2025, 1, 1));
    const int b = addFelvetel(2223, jogcim, QDate(2025, 2, 1));
    // Two grants hold a value for the same assignment, so the delete further down has to reach
    // beyond a single grant.
    for (int felv : {a, b})
        exec(QStringLiteral("INSERT INTO EllAddons (FelvetelID, AddonsMovID, Field1) VALUES (?, ?, 'x')"), {felv, regi});
    // Switched off before the window opens, so that the list loaded below has to leave 2102 out.
    exec(QStringLiteral("UPDATE EllForma SET Aktiv = 0 WHERE EllFormaID = 2102"));
    auto w = open<TfrmEllKieg>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kiegészítő adatok hozzárendelése támogatásokhoz"));
    EXPECT_EQ(w->Tag(), 13003);
    EXPECT_FALSE(w->CanInsert());
    EXPECT_FALSE(w->CanModify());
    QList<int> formak;
    for (const QVariant &v : column(*w->quMaster, QStringLiteral("EllFormaID")))
        formak << v.toInt();
    EXPECT_TRUE(formak.contains(2223));
    EXPECT_FALSE(formak.contains(2102));
    EXPECT_FALSE(formak.contains(4001));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("EllFormaID"), 2223));
    // Refreshed explicitly, so the next check reads the assignments of 2223 without relying on
    // when the window would do it by itself.
    w->RefreshDetail();
    EXPECT_EQ(oszlop(*w->quDetail, QStringLiteral("TorzsNev")), QStringList{QStringLiteral("Szöveges adat")});
    // Loaded rows keep their kind; a new row may choose one.
    EXPECT_FALSE(w->luAddTorzs->isEnabled());
    trigger(w.get(), w->aInsertDetailDS);
    ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
    EXPECT_TRUE(w->luAddTorzs->isEnabled());
    EXPECT_TRUE(w->quDetail->fieldByName(QStringLiteral("Deleted"))->asBoolean());
    // This kind is already assigned to 2223 by regi, so posting must run into the duplicate check.
    EXPECT_TRUE(enterField(w->quDetail, QStringLiteral("AddTorzsID"), szoveg)) << QStringLiteral("AddTorzsID").toStdString();
    {
        // No answer is scripted, as the box only informs. The refused row stays in Insert, which
        // lets the next step correct it instead of starting a new one.
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDetailDS);
        EXPECT_EQ(admintest::shownTexts(boxes), QStringList{QStringLiteral("A megadott adat már rögzítve lett!")});
        EXPECT_EQ(w->quDetail->state(), DatasetState::Insert);
    }
    EXPECT_TRUE(enterField(w->quDetail, QStringLiteral("AddTorzsID"), 39)) << QStringLiteral("AddTorzsID").toStdString();
    trigger(w.get(), w->aPostDetailDS);
    ASSERT_EQ(w->quDetail->state(), DatasetState::Browse);
    // Reads the table and not the window, which also proves that the Deleted default seen on the
    // new row was stored.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllAddonsMov WHERE EllFormaID = 2223 AND AddTorzsID = 39"
                                   " AND Deleted = 1")),
              1);

    // Goes back to the first assignment: it is the one with two stored values, and its kind name
    // appears in the question.
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("AddonsMovID"), regi));
    const QString kerdes = QStringLiteral("Ha törli a kiegészítő adatot, akkor az összes segélynél rögzített Szöveges adat"
                                          " törlődni fog!\r\nBiztosan folytatja?");
    {
        // Answering no must keep both values and the assignment, so the same action can ask again
        // in the next block.
        ScriptedMessageBoxes boxes({IDNO});
        trigger(w.get(), w->aDeleteDetailDS);
        EXPECT_EQ(admintest::shownTexts(boxes), QStringList{kerdes});
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllAddons WHERE AddonsMovID = ?"), {regi}), 2);
    }
    {
        ScriptedMessageBoxes boxes({IDYES});
        trigger(w.get(), w->aDeleteDetailDS);
        EXPECT_EQ(admintest::shownTexts(boxes), QStringList{kerdes});
    }
    // The values go first, then the assignment row, and the window's own list must have dropped it
    // as well.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllAddons WHERE AddonsMovID = ?"), {regi}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllAddonsMov WHERE AddonsMovID = ?"), {regi}), 0);
    EXPECT_FALSE(column(*w->quDetail, QStringLiteral("AddonsMovID")).contains(QVariant(regi)));
}

TEST_P(AddonsKatalogusWindowTest, PickerListsListKindsAndEachKindHasItsOwnWindow)
{
    // Control kind 258 is what makes a kind show up in the picker; only one of the two names
    // expected there is added by this test.
    const int elso = torzs(QStringLiteral("A lista"), 258);
    exec(QStringLiteral("INSERT INTO EllAddTetel (Megnevezes, AddTorzsID, Aktiv) VALUES ('Meglévő', ?, 1)"), {elso});
    {
        // Starts at -1, which is neither a chosen kind nor the 0 of a cancelled dialog, so an
        // unwritten result would be noticed.
        int kind = -1;
        // Has to be set up before the call, because ShowKiegAdatSelDlg does not return until the
        // dialog is closed, and the click in here closes it.
        whenModalShown<TfrmKiegAdatSel>([](TfrmKiegAdatSel &dlg) {
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Kiegészítő kódtábla kiválasztása:"));
            QStringList nevek;
            for (const QVariant &v : column(*dlg.qKiegAdat, QStringLiteral("TorzsNev")))
                nevek << v.toString();
            EXPECT_EQ(nevek, (QStringList{QStringLiteral("A lista"), QStringLiteral("Gyermek intézmény")}));
            // The first row is chosen.
            EXPECT_EQ(dlg.AddTorzsID(), dlg.qKiegAdat->fieldByName(QStringLiteral("AddTorzsID"))->asInteger());
            dlg.btnOK->click();
        });
        EXPECT_EQ(ShowKiegAdatSelDlg(nullptr, m_admin, kind), IDOK);
        EXPECT_EQ(kind, elso);
        whenModalShown<TfrmKiegAdatSel>([](TfrmKiegAdatSel &dlg) { dlg.btnMegse->click(); });
        EXPECT_EQ(ShowKiegAdatSelDlg(nullptr, m_admin, kind), IDCANCEL);
        // Cancelling overwrites the earlier choice with 0, so a caller cannot go on with the old
        // kind by mistake.
        EXPECT_EQ(kind, 0);
    }
    auto *w = ShowKiegeszitoAdatFrm(nullptr, m_admin, elso, true);
    FormPtr<TfrmKiegAdat> guard(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kiegészítő kódtába - A lista"));
    EXPECT_EQ(w->Tag(), 13002);
    // Opened while the first window still exists: a second kind must get its own window, and
    // neither may show the other's values.
    auto *masik = ShowKiegeszitoAdatFrm(nullptr, m_admin, 9, true);
    FormPtr<TfrmKiegAdat> guard2(masik);
    EXPECT_NE(masik, w);
    EXPECT_EQ(oszlop(*w->quMaster, QStringLiteral("Megnevezes")), QStringList{QStringLiteral("Meglévő")});
    EXPECT_TRUE(oszlop(*masik->quMaster, QStringLiteral("Megnevezes")).isEmpty());
    // New values are active and of the window's kind; a name is unique within the kind.
    trigger(w, w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("Aktiv"))->asBoolean());
    EXPECT_TRUE(enterField(w->quMaster, QStringLiteral("Megnevezes"), QStringLiteral("Meglévő"))) << QStringLiteral("Megnevezes").toStdString();
    {
        ScriptedMessageBoxes boxes;
        trigger(w, w->aPostDS);
        EXPECT_EQ(admintest::shownTexts(boxes), QStringList{QStringLiteral("A megadott adat már rögzítve lett!")});
    }
    // The refused row is still being inserted, so changing the name is enough for the second post
    // to succeed.
    EXPECT_TRUE(enterField(w->quMaster, QStringLiteral("Megnevezes"), QStringLiteral("Új"))) << QStringLiteral("Megnevezes").toStdString();
    trigger(w, w->aPostDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    // The test never enters AddTorzsID; finding the row under elso shows that the window filled it
    // in.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllAddTetel WHERE AddTorzsID = ? AND Megnevezes = 'Új'"
                                   " AND Aktiv = 1"),
                    {elso}),
              1);
}

KALVORA_WINDOW_TEST_SUITE(AddonsKatalogusWindowTest);
KALVORA_DB_TEST_SUITE(AddonsKatalogusOnBothEnginesTest);
