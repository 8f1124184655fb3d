// "Csoportos megállapítás" of the welfare main window: hidden without its right (12012); with it
// the entry opens the group determination window once.

#include "tests/common/administration/AdminTestSupport.h"

#include "welfare/ui/grants/CsopTamFelv.h"
#include "programs/somarin/MainSomarin.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

using namespace admintest;

// Logs into the welfare main window twice over one database, first as a newly added user and then
// as the administrator, and compares what each is offered. create() stores the credentials in the
// program arguments before it builds the window, so each login uses the arguments of the latest
// call. The administrator's entry is then triggered, and the active MDI child and the child count
// tell what it opened.
class CsopTamFelvEntryTest : public AdministratorDbTest {
protected:
    FormPtr<TfrmMainSomarin> create(const QString &name, const QString &password)
    {
        SetMainProgramArguments({str("somarin"), str("/U") + name, str("/P") + password});
        return FormPtr<TfrmMainSomarin>(CreateForm<TfrmMainSomarin>(nullptr, somarinActionTable()));
    }
};

TEST_P(CsopTamFelvEntryTest, TheEntryOpensTheWindowByItsRight)
{
    // This test gives the account no right after adding it, which is why its entry is expected
    // hidden.
    addUser(str("kiss"), str("Jelszo-1"), str("Kiss Anna"), QDateTime::currentDateTime().addYears(1));
    {
        auto w = create(str("kiss"), str("Jelszo-1"));
        ASSERT_FALSE(w->Terminated());
        EXPECT_FALSE(w->entry(str("aCsopTamFelv"))->isVisible());
    }

    auto w = create(AdminName, AdminPassword);
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("aCsopTamFelv"));
    ASSERT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->text(), str("Csoportos megállapítás"));
    entry->trigger();
    auto *form = qobject_cast<TfrmCsopTamFelv *>(w->ActiveMDIChild());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), str("Csoportos megállapítás"));
    EXPECT_EQ(form->Tag(), 12012);
    // Triggering again must return to the open window: the same pointer and a count of one rule
    // out a second copy.
    entry->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), form);
    EXPECT_EQ(w->MDIChildCount(), 1);
    form->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
}

KALVORA_DB_TEST_SUITE(CsopTamFelvEntryTest);
