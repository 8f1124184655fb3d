// "Új háztartás" of the welfare main window: shown by right 28, runs the new-household wizard
// modally.

#include "tests/common/administration/AdminTestSupport.h"

#include "common/ui/households/HaztartasWizard.h"
#include "programs/somarin/MainSomarin.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestText.h"

using namespace admintest;

// Runs the household wizard from its menu entry and leaves it at once, checking that nothing stays
// behind. The login order matters here too: create() replaces the program arguments each time,
// first for a user given no right, then for the administrator.
class HaztartasWizardEntryTest : public AdministratorDbTest {
protected:
    FormPtr<TfrmMainSomarin> create(const QString &name, const QString &password)
    {
        SetMainProgramArguments({str("somarin"), str("/U") + name, str("/P") + password});
        return FormPtr<TfrmMainSomarin>(CreateForm<TfrmMainSomarin>(nullptr, somarinActionTable()));
    }
};

TEST_P(HaztartasWizardEntryTest, RunsTheWizardByItsRight)
{
    addUser(str("kiss"), str("Jelszo-1"), str("Kiss Anna"), QDateTime::currentDateTime().addYears(1));
    {
        auto w = create(str("kiss"), str("Jelszo-1"));
        ASSERT_FALSE(w->Terminated());
        EXPECT_FALSE(w->entry(str("aHaztartasWizard"))->isVisible());
    }

    auto w = create(AdminName, AdminPassword);
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("aHaztartasWizard"));
    ASSERT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->text(), str("Új háztartás"));
    QString title;
    // Set up before the trigger, since the modal wizard holds that call until it is closed.
    // Triggering aBezaras closes it; the title is kept in a local for the check afterwards.
    whenModalShown<TfrmHaztartasWizard>([&](TfrmHaztartasWizard &wizard) {
        title = wizard.windowTitle();
        wizard.aBezaras->trigger();
    });
    entry->trigger();
    EXPECT_EQ(title, str("Új háztartás összeállítása"));
    // Leaving the wizard must not have written a household row.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM SzeHaztartas")).toInt(), 0);
    // A modal wizard does not count among the MDI children, so the main window still has none.
    EXPECT_EQ(w->MDIChildCount(), 0);
}

KALVORA_WINDOW_TEST_SUITE(HaztartasWizardEntryTest);
