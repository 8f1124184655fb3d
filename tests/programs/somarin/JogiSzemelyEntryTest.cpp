// "Jogi személy" of the welfare main window: shown by right 4010, opens the legal persons
// register, once.

#include "tests/common/administration/AdminTestSupport.h"

#include "common/model/legalpersons/JogiSzemelyRoutines.h"
#include "common/ui/legalpersons/JogiSzemelyekOnk.h"
#include "programs/somarin/MainSomarin.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

using namespace admintest;

// Opens the legal persons register through the main window of a user without the right and of the
// administrator in turn, each login being set by create() through the program arguments. The
// routines of the register are registered first, then the first user's window is made and dropped,
// and the administrator's window carries the remaining checks.
class JogiSzemelyEntryTest : public AdministratorDbTest {
protected:
    FormPtr<TfrmMainSomarin> create(const QString &name, const QString &password)
    {
        SetMainProgramArguments({str("somarin"), str("/U") + name, str("/P") + password});
        return FormPtr<TfrmMainSomarin>(CreateForm<TfrmMainSomarin>(nullptr, somarinActionTable()));
    }
};

TEST_P(JogiSzemelyEntryTest, OpensTheLegalPersonsRegisterByItsRight)
{
    // Comes before either main window is made, so the routines are in place when the
    // administrator's entry opens the register.
    registerJogiSzemelyRoutines();
    addUser(str("kiss"), str("Jelszo-1"), str("Kiss Anna"), QDateTime::currentDateTime().addYears(1));
    {
        auto w = create(str("kiss"), str("Jelszo-1"));
        ASSERT_FALSE(w->Terminated());
        EXPECT_FALSE(w->entry(str("aJogiSzemelyek"))->isVisible());
    }

    auto w = create(AdminName, AdminPassword);
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("aJogiSzemelyek"));
    ASSERT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->text(), str("Jogi személy"));
    entry->trigger();
    auto *form = qobject_cast<TfrmJogiSzemelyekOnk *>(w->ActiveMDIChild());
    // The cast gives null both when no child is active and when the active one is of another
    // class, so this stops the test before the pointer is used.
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), str("Jogi személyek"));
    EXPECT_EQ(form->Tag(), 4010);
    entry->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), form);
    EXPECT_EQ(w->MDIChildCount(), 1);
    form->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
}

KALVORA_WINDOW_TEST_SUITE(JogiSzemelyEntryTest);
