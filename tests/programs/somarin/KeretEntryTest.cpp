// "Éves keret" and "Statisztikai besorolás" of the welfare main window: shown by their rights,
// each opens its window once.

#include "tests/common/administration/AdminTestSupport.h"

#include "welfare/ui/catalogue/Besorolas.h"
#include "welfare/ui/catalogue/Eloiranyzat.h"
#include "programs/somarin/MainSomarin.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

using namespace admintest;

// Takes two catalogue entries through one shared set of checks. After a user given no right has
// found both hidden, the administrator's main window runs a table of cases holding the expected
// caption, title, tag and class of each. The windows are handled through their common base
// TfrmBaseZimra, so the class name is what tells them apart.
class KeretEntryTest : public AdministratorDbTest {
protected:
    FormPtr<TfrmMainSomarin> create(const QString &name, const QString &password)
    {
        SetMainProgramArguments({str("somarin"), str("/U") + name, str("/P") + password});
        return FormPtr<TfrmMainSomarin>(CreateForm<TfrmMainSomarin>(nullptr, somarinActionTable()));
    }
};

TEST_P(KeretEntryTest, OpensTheAppropriationsAndTheClassificationByTheirRights)
{
    addUser(str("kiss"), str("Jelszo-1"), str("Kiss Anna"), QDateTime::currentDateTime().addYears(1));
    {
        auto w = create(str("kiss"), str("Jelszo-1"));
        ASSERT_FALSE(w->Terminated());
        EXPECT_FALSE(w->entry(str("aEloiranyzat"))->isVisible());
        EXPECT_FALSE(w->entry(str("aBesorolas"))->isVisible());
    }

    auto w = create(AdminName, AdminPassword);
    ASSERT_FALSE(w->Terminated());
    struct Case {
        const char *entry;
        const char *caption;
        const char *title;
        int right;
        const char *className;
    };
    // The class names come from the static meta-objects, whose strings live as long as the
    // program, so the cases can keep plain pointers to them.
    for (const Case &c : {Case{"aEloiranyzat", "Éves keret", "Éves keret rögzítése", 12004,
                               TfrmEloiranyzat::staticMetaObject.className()},
                          Case{"aBesorolas", "Statisztikai besorolás", "Statisztikai besorolás", 12018,
                               TfrmBesorolas::staticMetaObject.className()}}) {
        SCOPED_TRACE(c.entry);
        QAction *entry = w->entry(str(c.entry));
        ASSERT_TRUE(entry->isVisible());
        EXPECT_EQ(entry->text(), str(c.caption));
        entry->trigger();
        auto *form = qobject_cast<TfrmBaseZimra *>(w->ActiveMDIChild());
        ASSERT_NE(form, nullptr);
        // The cast to the base accepts either window. metaObject() is virtual and yields the
        // actual class, so opening the wrong one of the two fails here.
        EXPECT_STREQ(form->metaObject()->className(), c.className);
        EXPECT_EQ(form->windowTitle(), str(c.title));
        EXPECT_EQ(form->Tag(), c.right);
        entry->trigger();
        EXPECT_EQ(w->ActiveMDIChild(), form);
        EXPECT_EQ(w->MDIChildCount(), 1);
        form->Close();
        // The next case expects exactly one child, so this one has to be gone first.
        ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
    }
}

KALVORA_WINDOW_TEST_SUITE(KeretEntryTest);
