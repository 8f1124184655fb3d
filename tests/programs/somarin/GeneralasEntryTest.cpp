// "Összegek csoportos felvitele", "Kifizetés" and "Csoportos módosítás" of the welfare main
// window: hidden without their rights; the generation opens its dialog, the other two their
// payment items window in form type 1 and 2, each once.

#include "tests/common/administration/AdminTestSupport.h"

#include "welfare/ui/payments/Generalas.h"
#include "welfare/ui/payments/Kifizetes.h"
#include "programs/somarin/MainSomarin.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QPushButton>

using namespace admintest;

// Drives three payment entries of the welfare main window, whose windows behave in two ways. The
// generation dialog is modal, so a handler set up beforehand has to inspect and cancel it, while
// the other two entries open MDI children that are examined after the trigger. Those two share the
// class TfrmKifizetes and are told apart by form type, title and tag. Each test waits for the
// child count to fall to zero before it ends.
class GeneralasEntryTest : public AdministratorDbTest {
protected:
    FormPtr<TfrmMainSomarin> create(const QString &name, const QString &password)
    {
        SetMainProgramArguments({str("somarin"), str("/U") + name, str("/P") + password});
        return FormPtr<TfrmMainSomarin>(CreateForm<TfrmMainSomarin>(nullptr, somarinActionTable()));
    }
};

TEST_P(GeneralasEntryTest, EntriesOpenTheirWindowsByTheirRights)
{
    addUser(str("kiss"), str("Jelszo-1"), str("Kiss Anna"), QDateTime::currentDateTime().addYears(1));
    {
        auto w = create(str("kiss"), str("Jelszo-1"));
        ASSERT_FALSE(w->Terminated());
        for (const char *name : {"aGeneralas", "aKifizetes", "aCsoportosMod"})
            EXPECT_FALSE(w->entry(str(name))->isVisible()) << name;
    }

    auto w = create(AdminName, AdminPassword);
    ASSERT_FALSE(w->Terminated());
    QAction *generalas = w->entry(str("aGeneralas"));
    ASSERT_TRUE(generalas->isVisible());
    EXPECT_EQ(generalas->text(), str("Összegek csoportos felvitele"));
    QString caption;
    int tag = 0;
    // The handler has to be in place before the trigger, which does not return while the modal
    // dialog runs. It copies caption and tag into locals because the dialog is over when they are
    // compared, and Cancel ends it. If no such dialog appears, the caption stays empty and the tag
    // 0, so both checks fail.
    whenModalShown<TfrmGeneralas>([&](TfrmGeneralas &f) {
        caption = f.windowTitle();
        tag = f.Tag();
        f.btnCancel->click();
    });
    generalas->trigger();
    EXPECT_EQ(caption, str("Összegek csoportos felvitele"));
    EXPECT_EQ(tag, 12014);

    struct Case {
        const char *entry;
        const char *caption;
        const char *title;
        int right;
        int type;
    };
    // The cases share one main window, so each has to close its child and wait for zero; otherwise
    // the count of one expected in the second case would not hold.
    for (const Case &c : {Case{"aKifizetes", "Kifizetés", "Kifizetések listázása", 12017, 1},
                          Case{"aCsoportosMod", "Csoportos módosítás", "Ellátás összegének csoportos módosítása",
                               12019, 2}}) {
        SCOPED_TRACE(c.entry);
        QAction *entry = w->entry(str(c.entry));
        ASSERT_TRUE(entry->isVisible());
        EXPECT_EQ(entry->text(), str(c.caption));
        entry->trigger();
        auto *form = qobject_cast<TfrmKifizetes *>(w->ActiveMDIChild());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), str(c.title));
        EXPECT_EQ(form->Tag(), c.right);
        EXPECT_EQ(form->FormType(), c.type);
        // isVisibleTo() asks about the button relative to its form, whatever the state of the
        // windows around it. The form of type 1 must hide the button, the one of type 2 must show
        // it.
        EXPECT_EQ(form->btnUpdate->isVisibleTo(form), c.type == 2);
        entry->trigger();
        EXPECT_EQ(w->ActiveMDIChild(), form);
        EXPECT_EQ(w->MDIChildCount(), 1);
        form->Close();
        ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
    }
}

TEST_P(GeneralasEntryTest, TheListAndTheGroupChangeKeepAWindowEachSideBySide)
{
    auto w = create(AdminName, AdminPassword);
    ASSERT_FALSE(w->Terminated());
    QAction *lista = w->entry(str("aKifizetes"));
    QAction *modositas = w->entry(str("aCsoportosMod"));
    lista->trigger();
    auto *kifizetesek = qobject_cast<TfrmKifizetes *>(w->ActiveMDIChild());
    ASSERT_NE(kifizetesek, nullptr);
    modositas->trigger();
    auto *csoportos = qobject_cast<TfrmKifizetes *>(w->ActiveMDIChild());
    ASSERT_NE(csoportos, nullptr);
    // Both casts succeed for the same class, so the differing pointers are what prove that the
    // second entry did not reuse the list's window.
    EXPECT_NE(csoportos, kifizetesek);
    EXPECT_EQ(csoportos->FormType(), 2);
    // With both windows open, each entry must bring back its own: the list entry the first
    // pointer, the group change the second, and the count stays at two.
    lista->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), kifizetesek);
    modositas->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), csoportos);
    EXPECT_EQ(w->MDIChildCount(), 2);
    kifizetesek->Close();
    csoportos->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
}

KALVORA_WINDOW_TEST_SUITE(GeneralasEntryTest);
