// "Listák" of the welfare main window: shown by its right in "Listázás" and on the first tool
// bar, opens the list builder once.

#include "tests/common/administration/AdminTestSupport.h"

#include "welfare/ui/lists/Lista.h"
#include "welfare/ui/lists/ListaBeallitasFrame.h"
#include "programs/somarin/MainSomarin.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QToolBar>

using namespace admintest;

// The name and password reach the window as program arguments, so create() sets them before
// building it; another user means another window.
class ListaEntryTest : public AdministratorDbTest {
protected:
    FormPtr<TfrmMainSomarin> create(const QString &name, const QString &password)
    {
        SetMainProgramArguments({str("somarin"), str("/U") + name, str("/P") + password});
        return FormPtr<TfrmMainSomarin>(CreateForm<TfrmMainSomarin>(nullptr, somarinActionTable()));
    }
};

TEST_P(ListaEntryTest, OpensTheListBuilderByItsRight)
{
    // This user receives no grant, so the hidden entry below shows the effect of the missing right
    // 12016.
    addUser(str("kiss"), str("Jelszo-1"), str("Kiss Anna"), QDateTime::currentDateTime().addYears(1));
    {
        auto w = create(str("kiss"), str("Jelszo-1"));
        ASSERT_FALSE(w->Terminated());
        EXPECT_FALSE(w->entry(str("aListak"))->isVisible());
    }

    auto w = create(AdminName, AdminPassword);
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("aListak"));
    ASSERT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->text(), str("Listák"));
    EXPECT_TRUE(w->ToolBar1->actions().contains(entry));
    entry->trigger();
    auto *form = qobject_cast<TfrmLista *>(w->ActiveMDIChild());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), str("Listák"));
    // The window carries the entry's right as its tag: 12016 is also the right of "aListak" in the
    // action table.
    EXPECT_EQ(form->Tag(), 12016);
    EXPECT_EQ(form->frameListaBeallitas1->GetType(), -1);
    // The second trigger has to find the open window: the active child is the same object and the
    // count stays at 1.
    entry->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), form);
    EXPECT_EQ(w->MDIChildCount(), 1);
    form->Close();
    // Closing finishes in the event loop, so the count is polled until it reaches 0.
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
}

KALVORA_WINDOW_TEST_SUITE(ListaEntryTest);
