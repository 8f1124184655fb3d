// "Öregségi nyugdíjminimum" of the welfare main window: shown by right 1041, opens the
// statutory amounts for the pension minimum, once.

#include "tests/common/administration/AdminTestSupport.h"

#include "welfare/ui/catalogue/KedvOsszeg.h"
#include "programs/somarin/MainSomarin.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

using namespace admintest;

// Checks which statutory amounts the pension minimum entry brings up, and for whom. A user given
// no right must find the entry hidden; the administrator, logged in by a second create() with new
// program arguments, opens the window, and its tag and two ids are compared with fixed values.
class KedvOsszegEntryTest : public AdministratorDbTest {
protected:
    FormPtr<TfrmMainSomarin> create(const QString &name, const QString &password)
    {
        SetMainProgramArguments({str("somarin"), str("/U") + name, str("/P") + password});
        return FormPtr<TfrmMainSomarin>(CreateForm<TfrmMainSomarin>(nullptr, somarinActionTable()));
    }
};

TEST_P(KedvOsszegEntryTest, OpensThePensionMinimumByItsRight)
{
    addUser(str("kiss"), str("Jelszo-1"), str("Kiss Anna"), QDateTime::currentDateTime().addYears(1));
    {
        auto w = create(str("kiss"), str("Jelszo-1"));
        // A terminated main window would make the entry checks meaningless, so the test stops here
        // instead.
        ASSERT_FALSE(w->Terminated());
        EXPECT_FALSE(w->entry(str("aOregsegi"))->isVisible());
    }

    auto w = create(AdminName, AdminPassword);
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("aOregsegi"));
    ASSERT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->text(), str("Öregségi nyugdíjminimum"));
    entry->trigger();
    auto *form = qobject_cast<TfrmKedvOsszeg *>(w->ActiveMDIChild());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), str("Öregségi nyugdíjminimum"));
    EXPECT_EQ(form->Tag(), 1041);
    // Title and tag do not tell which amounts the window works on; the ids 0 and 1 pin that down.
    EXPECT_EQ(form->KedvezmenyID(), 0);
    EXPECT_EQ(form->ValtozoID(), 1);
    entry->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), form);
    EXPECT_EQ(w->MDIChildCount(), 1);
    form->Close();
    // Waits for the closed window to leave the main window, so the test does not end with a child
    // still open.
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
}

KALVORA_WINDOW_TEST_SUITE(KedvOsszegEntryTest);
