// "Környezetvizsgálat" and "Kifizetett előleg" of the welfare main window: the study list
// opens once; the advances list asks its period first and shows the message of an empty one.

#include "tests/common/administration/AdminTestSupport.h"

#include "common/ui/controls/InputDatum.h"
#include "welfare/ui/lists/KornyezetLista.h"
#include "programs/somarin/MainSomarin.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

using namespace admintest;

// Signs in as the administrator and drives two menu entries of one main window. The study list is
// an MDI child, so it is triggered twice, compared by pointer and closed before the second part.
// The advances list first shows a modal period dialog, so its answer is prepared before the entry
// is triggered.
class RiportEntryTest : public AdministratorDbTest {
protected:
    FormPtr<TfrmMainSomarin> create()
    {
        SetMainProgramArguments({str("somarin"), str("/U") + AdminName, str("/P") + AdminPassword});
        return FormPtr<TfrmMainSomarin>(CreateForm<TfrmMainSomarin>(nullptr, somarinActionTable()));
    }
};

TEST_P(RiportEntryTest, StudyListAndAdvancesOpenFromTheMenu)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *kornyezet = w->entry(str("A_KornyezetVizsga"));
    ASSERT_TRUE(kornyezet->isVisible());
    EXPECT_EQ(kornyezet->text(), str("Környezetvizsgálat"));
    kornyezet->trigger();
    auto *form = qobject_cast<Tfrm_KornyezetLista *>(w->ActiveMDIChild());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), str("Környezet vizsgálat listázása"));
    kornyezet->trigger();
    EXPECT_EQ(w->ActiveMDIChild(), form);
    EXPECT_EQ(w->MDIChildCount(), 1);
    form->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);

    QAction *eloleg = w->entry(str("A_eloleg"));
    ASSERT_TRUE(eloleg->isVisible());
    EXPECT_EQ(eloleg->text(), str("Kifizetett előleg"));
    // The recorder and the dialog handler both have to be in place before the trigger, which comes
    // back only after the period dialog has closed.
    ScriptedMessageBoxes boxes;
    QString caption;
    whenModalShown<TfrmDatumInput>([&](TfrmDatumInput &dlg) {
        caption = dlg.windowTitle();
        dlg.actOK->trigger();
    });
    eloleg->trigger();
    EXPECT_EQ(caption, str("Leválogatás dátuma"));
    // The size is asserted first, since at(0) on an empty list is not allowed.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text, str("Nincs adat ami megjeleníthető"));
}

KALVORA_WINDOW_TEST_SUITE(RiportEntryTest);
