// "Ellátás besorolás" and "Részletes keresés..." of the welfare main window: shown by their
// rights (the classification only while central kinds wait), enabled without child windows,
// the classification opening by itself once the window is shown, the search fields on no menu.

#include "tests/common/administration/AdminTestSupport.h"

#include "common/ui/lists/SearchFieldsBrowse.h"
#include "welfare/ui/base/Konvert.h"
#include "programs/somarin/MainSomarin.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QMenu>

using namespace admintest;

// The main window logs itself in from the /U and /P program arguments, so create() has to set them
// before CreateForm() runs. Both cases compare a user who was given no rights with the
// administrator.
class KonvertEntryTest : public AdministratorDbTest {
protected:
    FormPtr<TfrmMainSomarin> create(const QString &name, const QString &password)
    {
        SetMainProgramArguments({str("somarin"), str("/U") + name, str("/P") + password});
        return FormPtr<TfrmMainSomarin>(CreateForm<TfrmMainSomarin>(nullptr, somarinActionTable()));
    }
    void addCentralKind()
    {
        // This row makes the classification entry appear: before it is inserted the
        // administrator's window hides the entry, and afterwards a newly created window shows it.
        exec(str("INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (9101, 'Központi', 'P', -14)"));
    }
};

TEST_P(KonvertEntryTest, ClassificationShowsWhileCentralKindsWaitAndOpensAtStart)
{
    {
        // Nothing to classify: hidden even for the administrators.
        auto w = create(AdminName, AdminPassword);
        ASSERT_FALSE(w->Terminated());
        EXPECT_FALSE(w->entry(str("aEllBesorolas"))->isVisible());
    }
    addCentralKind();
    addUser(str("kiss"), str("Jelszo-1"), str("Kiss Anna"), QDateTime::currentDateTime().addYears(1));
    {
        // "kiss" has been granted nothing, so the entry stays hidden although a central kind now
        // waits. The row and the right are both needed.
        auto w = create(str("kiss"), str("Jelszo-1"));
        ASSERT_FALSE(w->Terminated());
        EXPECT_FALSE(w->entry(str("aEllBesorolas"))->isVisible());
    }

    auto w = create(AdminName, AdminPassword);
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("aEllBesorolas"));
    ASSERT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->text(), str("Ellátás besorolás"));
    EXPECT_TRUE(w->mSzocialpolitika->actions().contains(entry));
    // Shown, the window opens the classification by itself, once.
    w->Show();
    // The window opens from the event loop after Show() has returned, so the count is polled
    // instead of being read once.
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 1);
    auto *form = qobject_cast<TfrmKonvert *>(w->ActiveMDIChild());
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->IsKonvert());
    // Disabled while a child window is open.
    w->UpdateActions();
    // The enabled state is worked out in UpdateActions(), which is why the test calls it after the
    // number of child windows changes; otherwise it would read the earlier state.
    EXPECT_FALSE(entry->isEnabled());
    form->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
    w->UpdateActions();
    EXPECT_TRUE(entry->isEnabled());
    entry->trigger();
    auto *again = qobject_cast<TfrmKonvert *>(w->ActiveMDIChild());
    ASSERT_NE(again, nullptr);
    again->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
}

TEST_P(KonvertEntryTest, SearchFieldsOnNoMenuByTheirRight)
{
    addUser(str("kiss"), str("Jelszo-1"), str("Kiss Anna"), QDateTime::currentDateTime().addYears(1));
    {
        auto w = create(str("kiss"), str("Jelszo-1"));
        ASSERT_FALSE(w->Terminated());
        EXPECT_FALSE(w->entry(str("aSearchFieldsBrowse"))->isVisible());
    }
    auto w = create(AdminName, AdminPassword);
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("aSearchFieldsBrowse"));
    ASSERT_TRUE(entry->isVisible());
    // The search covers the submenus too, because findChildren() descends through the whole
    // window.
    for (const QMenu *m : w->findChildren<QMenu *>())
        EXPECT_FALSE(m->actions().contains(entry)) << m->title().toStdString();
    entry->trigger();
    auto *form = qobject_cast<TfrmSearchFieldsBrowse *>(w->ActiveMDIChild());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->FormClassFilter().isEmpty());
    // The blank at the end belongs to the title.
    EXPECT_EQ(form->windowTitle(), str("Keresési mezők megadása "));
    entry->trigger();
    // The second trigger reuses the open window, so the count stays at 1.
    EXPECT_EQ(w->MDIChildCount(), 1);
    form->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
}

KALVORA_WINDOW_TEST_SUITE(KonvertEntryTest);
