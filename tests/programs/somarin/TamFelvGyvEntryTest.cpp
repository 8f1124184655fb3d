// The welfare main window has no entry for the child-protection grant window: its "Támogatás"
// entry (the same right) opens the welfare grant window and no child-protection one.

#include "tests/common/administration/AdminTestSupport.h"

#include "welfare/ui/grants/TamFelv.h"
#include "welfare/ui/grants/TamFelvSz.h"
#include "programs/somarin/MainSomarin.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

using namespace admintest;

class TamFelvGyvEntryTest : public AdministratorDbTest {};

TEST_P(TamFelvGyvEntryTest, TheWelfareGrantEntryOpensTheWelfareWindowOnly)
{
    SetMainProgramArguments({str("somarin"), str("/U") + AdminName, str("/P") + AdminPassword});
    FormPtr<TfrmMainSomarin> w(CreateForm<TfrmMainSomarin>(nullptr, somarinActionTable()));
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("aTamogatasFelv"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), str("Támogatás"));
    entry->trigger();
    QWidget *form = w->ActiveMDIChild();
    EXPECT_NE(qobject_cast<TfrmTamFelvSz *>(form), nullptr);
    EXPECT_EQ(qobject_cast<TfrmTamFelv *>(form), nullptr);
    EXPECT_EQ(FindMDIChild<TfrmTamFelv>(), nullptr);
    if (auto *sz = qobject_cast<TfrmTamFelvSz *>(form))
        sz->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
}

KALVORA_DB_TEST_SUITE(TamFelvGyvEntryTest);
