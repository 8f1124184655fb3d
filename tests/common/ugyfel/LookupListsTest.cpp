// Every look-up list of the address windows and of the client's address page, on a database with
// a row in each look-up table, drops down with that row when the clerk opens it.

#include "UgyfelCimTestSupport.h"

#include "common/ui/addresses/CimLookups.h"
#include "common/ui/addresses/KozterJelleg.h"
#include "common/ui/addresses/Telepules.h"
#include "common/ui/addresses/Utca.h"
#include "common/ui/clients/Ugyfel.h"
#include "common/ui/clients/UgyfelCim.h"
#include "common/ui/clients/UgyfelCimOldal.h"
#include "platform/data/Dataset.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBGrid.h"
#include "tests/common/administration/LookupSweep.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"

#include <QApplication>

using namespace admintest;
using namespace ugyfelcimtest;

// Opens three address forms and the client window's address page one after another and lets a
// single LookupSweep gather what each look-up list did. The rows are inserted before any window
// opens, so the lists have something to show. The verdict comes at the end: no list may be empty
// or read-only, and nine boxes must be found by name, so a sweep that met no lists cannot pass.
class LookupListsTest : public UgyfelCimTest {};

TEST_P(LookupListsTest, EveryLookupListOfTheAddressWindowsDropsDownWithItsRow)
{
    addOrszag(QStringLiteral("Magyarország"), QStringLiteral("HU"));
    exec(QStringLiteral("INSERT INTO CimUtcaCsopNev (Csoportnev) VALUES ('Belváros')"));
    // One helper fills three different lists, with the type constant deciding whether a row is a
    // settlement, a postcode or a kind of public place.
    addPTell(QStringLiteral("Pécs"), PTellTelepulesTipus);
    addPTell(QStringLiteral("7600"), PTellIrszamTipus);
    addPTell(QStringLiteral("utca"), PTellKozterJellegTipus);
    // Child protection, welfare and payments pair and group: every list shows.
    programIdentity().ProgramType = 14;

    LookupSweep sweep;
    {
        // The inner block destroys each window before the next one opens, while the sweep outside
        // keeps its results.
        auto w = openForm(CreateForm<TfrmTelepules>(nullptr, m_admin, 0, FormStyleMDIChild));
        sweep.look(w.get());
    }
    {
        auto w = openForm(CreateForm<TfrmUtca>(nullptr, m_admin, 0, FormStyleMDIChild));
        sweep.look(w.get());
    }
    {
        auto w = openForm(CreateForm<TfrmKozterJelleg>(nullptr, m_admin, 0, FormStyleMDIChild));
        // F3 is the key that brings the client window below into Edit state, and here too it is
        // pressed before the sweep looks at the lists.
        press(w.get(), w->dbgMaster, Qt::Key_F3);
        sweep.look(w.get());
    }
    {
        // The client window's address page, a new address started with its "Új" button.
        const UgyfelCimOldalGyar saved = TfrmUgyfel::setCimOldalGyar({});
        {
            auto w = openForm(CreateForm<TfrmUgyfel>(nullptr, m_admin, 0, FormStyleMDIChild));
            // The cast gives null for a page of another type, so the check has to precede any use
            // of its members.
            auto *page = qobject_cast<TframeUgyfelCim *>(w->CimOldal()->widget());
            ASSERT_NE(page, nullptr);
            ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UgyfelID"), ugyfel));
            press(w.get(), w->dbgMaster, Qt::Key_F3);
            ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
            ASSERT_TRUE(chooseTab(w->pageMaster, w->tsCim));
            QTest::mouseClick(page->btnCimUj, Qt::LeftButton);
            ASSERT_EQ(page->qCim()->state(), DatasetState::Insert);
            sweep.look(page);
            // The new address is dropped before the edit of its client, so neither dataset has
            // unsaved changes when the window closes.
            page->qCim()->cancel();
            w->quMaster->cancel();
        }
        // The page factory is static and would carry over into later tests, so the earlier one is
        // put back once the window is gone.
        TfrmUgyfel::setCimOldalGyar(saved);
    }

    const QString all = sweep.dropped.join(QLatin1Char('\n'));
    EXPECT_EQ(sweep.empty(), QStringList()) << all.toStdString();
    EXPECT_EQ(sweep.readOnly, QStringList()) << all.toStdString();
    // The ": " after the name makes the match cover the whole box name, so a longer name with the
    // same beginning does not count.
    for (const char *box :
         {"TfrmTelepules.lucbOrszag", "TfrmTelepules.lucbPTellTelepules", "TfrmTelepules.lucbPTellIrszam",
          "TfrmUtca.lucbJelleg", "TfrmUtca.lucbCsoport", "TfrmKozterJelleg.lucbPTellKozterJelleg",
          "TframeUgyfelCim.lucbCimTipus", "TframeUgyfelCim.lucbTelepules", "TframeUgyfelCim.lucbUtca"})
        EXPECT_TRUE(all.contains(QString::fromLatin1(box) + QStringLiteral(": "))) << box << "\n" << all.toStdString();
}

KALVORA_WINDOW_TEST_SUITE(LookupListsTest);
