// "Pénz felhasználás" of the welfare main window: shown by its right, opens the budget usage
// window once.

#include "tests/common/administration/AdminTestSupport.h"

#include "welfare/ui/lists/Felhasznalas.h"
#include "programs/somarin/MainSomarin.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

using namespace admintest;

// Checks the budget usage entry from both sides: hidden from a user who was given no right,
// working for the administrator. create() sets the program arguments and then builds the main
// window, so the order of the calls decides who is logged in. What the entry opened is read back
// through the active MDI child, including its starting values.
class FelhasznalasEntryTest : public AdministratorDbTest {
protected:
    FormPtr<TfrmMainSomarin> create(const QString &name, const QString &password)
    {
        SetMainProgramArguments({str("somarin"), str("/U") + name, str("/P") + password});
        return FormPtr<TfrmMainSomarin>(CreateForm<TfrmMainSomarin>(nullptr, somarinActionTable()));
    }
};

TEST_P(FelhasznalasEntryTest, OpensTheBudgetUsageByItsRight)
{
    addUser(str("kiss"), str("Jelszo-1"), str("Kiss Anna"), QDateTime::currentDateTime().addYears(1));
    {
        // The block ends the first user's window before the administrator's credentials replace
        // the program arguments.
        auto w = create(str("kiss"), str("Jelszo-1"));
        ASSERT_FALSE(w->Terminated());
        EXPECT_FALSE(w->entry(str("aFelhasznalas"))->isVisible());
    }

    auto w = create(AdminName, AdminPassword);
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("aFelhasznalas"));
    ASSERT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->text(), str("Pénz felhasználás"));
    entry->trigger();
    auto *form = qobject_cast<TfrmFelhasznalas *>(w->ActiveMDIChild());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), str("Felhasznált és felhasználható pénzösszegek"));
    EXPECT_EQ(form->Tag(), 12020);
    EXPECT_EQ(form->m_nModulID, 14);
    // The expected year comes from the clock, so the check holds whatever year the test runs in.
    EXPECT_EQ(form->edEv->value(), QDate::currentDate().year());
    entry->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), form);
    EXPECT_EQ(w->MDIChildCount(), 1);
    form->Close();
    // The count is awaited, as the closed child may leave the main window only after further
    // events have run.
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
}

KALVORA_WINDOW_TEST_SUITE(FelhasznalasEntryTest);
