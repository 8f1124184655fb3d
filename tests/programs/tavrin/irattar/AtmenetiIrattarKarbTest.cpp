// The temporary archives: the list with the unit's name (empty without a unit), a new row saved
// with storage time 0 and the chosen unit, and deleting removing the chosen row only.

#include "tests/programs/tavrin/irattar/ListaAblakTestSupport.h"

#include "platform/ui/DBControls.h"
#include "registry/ui/archive/AtmenetiIrattarKarb.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestGrid.h"

#include <QTabWidget>

using namespace listaablaktest;

// Drives the window through its own actions and checks both what it lists and what reaches the
// table. The tests start from the two rows written here, Alagsor with a unit and Padlás without
// one, and open their window over them. The rows must exist before open() runs, and the keys kept
// in szerv and padlas are what the tests choose by.
class AtmenetiIrattarKarbTest : public ListaAblakTest<> {
protected:
    void SetUp() override
    {
        ListaAblakTest<>::SetUp();
        // A skip or fatal failure in the base set-up only marks the test and returns here; without
        // this check the inserts would still run on an incomplete fixture.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Titkárság')"));
        szerv = lastID("SzervID", "IktSzervEgyseg");
        exec(str("INSERT INTO IktAtmenetiIrattar (Megnevezes, SzervID, TarolasiIdo) VALUES ('Alagsor', ?, 5)"), {szerv});
        exec(str("INSERT INTO IktAtmenetiIrattar (Megnevezes, TarolasiIdo) VALUES ('Padlás', 2)"));
        padlas = lastID("IktAtmenetiIrattarID", "IktAtmenetiIrattar");
    }

    FormPtr<TFrmAtmenetiIrattarKarb> open() { return openForm(ShowAtmenetiIrattarKarbFrm(nullptr, m_admin, true)); }

    qint64 szerv = 0, padlas = 0;
};

TEST_P(AtmenetiIrattarKarbTest, TheListShowsTheUnitNameEmptyWithoutAUnit)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), str("Átmeneti irattárak karbantartása"));
    EXPECT_EQ(w->pageMaster->tabText(w->pageMaster->currentIndex()), str("Alapadatok"));
    EXPECT_EQ(column(w->quMaster, str("Megnevezes")), (QStringList{str("Alagsor"), str("Padlás")}));
    // The row without a unit must stay in the list, at the same place as its name above; QString()
    // also equals an empty text.
    EXPECT_EQ(column(w->quMaster, str("SzervNev")), (QStringList{str("Titkárság"), QString()}));
}

TEST_P(AtmenetiIrattarKarbTest, ANewRowIsSavedWithStorageTimeZeroAndItsUnit)
{
    auto w = open();
    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_TRUE(chooseKeyByKeys(w->dblcSzervID, szerv));
    EXPECT_EQ(ment(*w, {{w->DBEMegnevezes, "Pince"}}), QStringList());
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(value(str("SELECT TarolasiIdo FROM IktAtmenetiIrattar WHERE Megnevezes = 'Pince'")).toInt(), 0);
    EXPECT_EQ(value(str("SELECT SzervID FROM IktAtmenetiIrattar WHERE Megnevezes = 'Pince'")).toLongLong(), szerv);
    // An empty name is refused and nothing is written.
    trigger(w.get(), w->aInsertDS);
    EXPECT_NE(ment(*w, {{w->DBEMegnevezes, ""}}), QStringList());
    // Alagsor, Padlás and Pince make 3; a saved nameless row would make 4.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktAtmenetiIrattar")).toInt(), 3);
}

TEST_P(AtmenetiIrattarKarbTest, DeletingRemovesTheChosenRowOnly)
{
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktAtmenetiIrattarID"), padlas));
    // Must stand before the action, so that the question raised by the deletion finds its Yes.
    ScriptedMessageBoxes boxes({IDYES});
    trigger(w.get(), w->aDeleteDS);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktAtmenetiIrattar WHERE IktAtmenetiIrattarID = ?"), {padlas}).toInt(), 0);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktAtmenetiIrattar")).toInt(), 1);
    EXPECT_EQ(column(w->quMaster, str("Megnevezes")), QStringList{str("Alagsor")});
}

KALVORA_DB_TEST_SUITE(AtmenetiIrattarKarbTest);
