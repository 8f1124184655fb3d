// The client window's printed outputs: each action hands the installed report the current
// client or the list as the window shows it; without reports the actions stay hidden.

#include "UgyfelTestSupport.h"

#include "tests/support/TestText.h"

#include <QMenu>
#include <QProgressDialog>

using namespace admintest;
using namespace ugyfeltest;

// Each test opens the window under a chosen program type, sets its list and triggers its actions
// through run(). The callbacks from recorder() append what they are given to the lists below, and
// the tests compare those lists with the rows the window shows.
class UgyfelNyomtatasTest : public UgyfelTest {
protected:
    void TearDown() override
    {
        // The installed callbacks capture this fixture, while the setter is static and outlives
        // it. They are taken out before the fixture goes, so the next test also starts without
        // reports.
        UgyfelNyomtato::setNyomtatasok({});
        UgyfelTest::TearDown();
    }
    FormPtr<TfrmUgyfel> open(int type = 14)
    {
        programIdentity().ProgramType = type;
        return openForm(CreateForm<TfrmUgyfel>(nullptr, m_admin, 0, FormStyleMDIChild));
    }
    static void run(TfrmUgyfel *w, QAction *action)
    {
        // An action's enabled state depends on the current row and list, so it is brought up to
        // date before it is checked. A failed assertion leaves this helper alone; the calling test
        // goes on.
        w->UpdateActions();
        ASSERT_TRUE(action->isEnabled()) << action->objectName().toStdString();
        action->trigger();
    }
    UgyfelNyomtatasok recorder()
    {
        UgyfelNyomtatasok n;
        n.torzslap = [this](QObject *, int id, bool print) {
            sheets << id;
            printed << print;
            // The hook runs inside the report call, so a test can step in while a run over several
            // sheets is still under way.
            if (onSheet)
                onSheet();
            return true;
        };
        n.lista = [this](QObject *, int, Dataset *ds) { lists << ds->recordCount(); };
        n.cimLista = [this](QObject *, int, const QList<int> &ids) { addressLists << ids; };
        n.jovedelemOsszesito = [this](QObject *, int id) { incomes << id; };
        return n;
    }
    QList<int> sheets;
    QList<bool> printed;
    QList<int> lists;
    QList<QList<int>> addressLists;
    QList<int> incomes;
    std::function<void()> onSheet;
};

TEST_P(UgyfelNyomtatasTest, ActionsHandOverTheCurrentClientOrTheList)
{
    const int anna = addUgyfel(str("Kovács"), str("Anna"));
    const int bela = addUgyfel(str("Kovács"), str("Béla"));
    addUgyfel(str("Szabó"), str("Cili"));
    UgyfelNyomtato::setNyomtatasok(recorder());
    auto w = open();
    EXPECT_EQ(w->actElemNyomtat->text(), str("Törzslap nyomtatása"));
    EXPECT_TRUE(w->mNyomtat->menuAction()->isVisible());
    EXPECT_TRUE(w->Nyomtato()->aJovOsszesito->isVisible());
    // The list filtered to the Kovács family and sorted by given name backwards.
    ASSERT_TRUE(w->SetFilterFieldvalue(w->plMasterFilter, w->quMaster->fieldByName(str("vez_nev")), str("kovacs")));
    // Setting a filter value does not reread the list; this does. The unaccented "kovacs" has to
    // find both Kovács clients and leave out Szabó.
    w->RefreshMaster();
    ASSERT_EQ(w->quMaster->recordCount(), 2);
    QList<int> order;
    for (int r = 0; r < 2; ++r)
        order << w->quMaster->fieldByName(str("UgyfelID"))->valueAt(r).toInt();
    // Either order is accepted: the later checks compare with the order read from the window, not
    // with an assumed one.
    ASSERT_TRUE(order == (QList<int>{anna, bela}) || order == (QList<int>{bela, anna}));
    // The second row is made current, so an action that took the first row regardless would hand
    // over order[0] and fail.
    w->quMaster->moveTo(1);

    run(w.get(), w->actElemNyomtat);
    EXPECT_EQ(sheets, QList<int>{order.at(1)});
    EXPECT_EQ(printed, QList<bool>{false});
    run(w.get(), w->Nyomtato()->aCimLista);
    // One call carries all the listed keys, hence a single inner list holding both.
    EXPECT_EQ(addressLists, QList<QList<int>>{order});
    run(w.get(), w->actListaNyomtat);
    EXPECT_EQ(lists, QList<int>{2});
    run(w.get(), w->Nyomtato()->aJovOsszesito);
    EXPECT_EQ(incomes, QList<int>{order.at(1)});

    // Every listed client's sheet goes to the printer in list order; the current row stays.
    sheets.clear();
    // The recorder appends, so the false left by the single sheet would otherwise stand before the
    // two trues of the batch.
    printed.clear();
    run(w.get(), w->Nyomtato()->actOsszesTorzslap);
    EXPECT_EQ(sheets, order);
    EXPECT_EQ(printed, (QList<bool>{true, true}));
    EXPECT_EQ(w->quMaster->recNo(), 1);
    EXPECT_FALSE(w->quMaster->controlsDisabled());

    // Cancelling the progress stops the run.
    sheets.clear();
    // The dialog is found by name among the window's children. Two clients are listed and the
    // first sheet cancels, so one recorded sheet means the second was not handed over.
    onSheet = [&] {
        if (auto *p = w->findChild<QProgressDialog *>(str("OsszesTorzslapProgress")))
            p->cancel();
    };
    run(w.get(), w->Nyomtato()->actOsszesTorzslap);
    EXPECT_EQ(sheets.size(), 1);
}

TEST_P(UgyfelNyomtatasTest, WithoutReportsOrInPaymentsTheActionsHide)
{
    addUgyfel(str("Kovács"), str("Anna"));
    {
        // This scope closes the first window before any reports are installed, so the next one is
        // created with them in place.
        auto w = open();
        EXPECT_FALSE(w->mNyomtat->menuAction()->isVisible());
        EXPECT_FALSE(w->Nyomtato()->aCimLista->isVisible());
        EXPECT_FALSE(w->Nyomtato()->aJovOsszesito->isVisible());
    }
    UgyfelNyomtato::setNyomtatasok(recorder());
    auto w = open(15);
    // The address list being visible shows that the reports are installed, so the hidden income
    // summary comes from the program type.
    EXPECT_TRUE(w->Nyomtato()->aCimLista->isVisible());
    EXPECT_FALSE(w->Nyomtato()->aJovOsszesito->isVisible()) << "no income summary in the payments program";
}

KALVORA_WINDOW_TEST_SUITE(UgyfelNyomtatasTest);
