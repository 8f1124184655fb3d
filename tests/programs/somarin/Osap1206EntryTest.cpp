// "KSH 1206 Statisztika 2016" of the welfare main window: every user sees it; it opens the
// statistics window once, with all ten tables checked.

#include "tests/common/administration/AdminTestSupport.h"

#include "welfare/ui/statistics/Osap1206.h"
#include "programs/somarin/MainSomarin.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QListWidget>

using namespace admintest;

// Signs in an ordinary user through the program arguments and triggers the statistics entry twice.
// The user is added before the main window is created, because the login data is already in the
// arguments by then. The second trigger has to bring back the same MDI child, so both the pointer
// and the child count are compared.
class Osap1206EntryTest : public AdministratorDbTest {};

TEST_P(Osap1206EntryTest, EntryOpensTheStatisticsWindowOnce)
{
    addUser(str("kiss"), str("Jelszo-1"), str("Kiss Anna"), QDateTime::currentDateTime().addYears(1));
    SetMainProgramArguments({str("somarin"), str("/Ukiss"), str("/PJelszo-1")});
    FormPtr<TfrmMainSomarin> w(CreateForm<TfrmMainSomarin>(nullptr, somarinActionTable()));
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("aOSAP1206"));
    ASSERT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->text(), str("KSH 1206 Statisztika 2016"));
    entry->trigger();
    auto *form = qobject_cast<TfrmOsap1206 *>(w->ActiveMDIChild());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), str("KSH 1206/2016 statisztika"));
    EXPECT_EQ(form->clbTablak->count(), 10);
    EXPECT_EQ(form->Tablak().size(), 10);
    entry->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), form);
    EXPECT_EQ(w->MDIChildCount(), 1);
    form->btnBezar->click();
    // The count is awaited, not read at once, so a window that goes away only after further events
    // still passes.
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
}

KALVORA_WINDOW_TEST_SUITE(Osap1206EntryTest);
