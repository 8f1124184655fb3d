// Every look-up list of the windows the welfare program's entries open, dropped down by a click:
// none shows empty while its look-up list holds rows, and the rows put into the address tables
// show.

#include "tests/common/administration/AdminTestSupport.h"
#include "tests/common/administration/LookupSweep.h"

#include "programs/somarin/MainSomarin.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QSet>

using namespace admintest;

class SomarinLookupListsTest : public AdministratorDbTest {};

TEST_P(SomarinLookupListsTest, EveryLookupListOfTheEntrysWindowsDropsDownWithItsRows)
{
    for (const char *sql : {
             "INSERT INTO CimOrszag (OrszagNev, OrszagKod) VALUES ('Kalvorai Köztársaság', 'KK')",
             "INSERT INTO CimKozterJellege (Megnevezes) VALUES ('utca')",
             "INSERT INTO CimUtcaCsopNev (Csoportnev) VALUES ('Belváros')",
             "INSERT INTO CimTelepules (TelepulesNev, IrSzam) VALUES ('Pécs', '7600')",
         })
        exec(str(sql));
    // Entries that run a job or open something outside the program rather than a window of it.
    const QSet<QString> noWindow = {str("Elremegszntetett1"), str("Egyttlakkszma1"), str("a_felulvizsgathoz"),
                                    str("aIfaceDoc"), str("Interfszverzi1")};
    ScriptedMessageBoxes boxes;
    SetMainProgramArguments({str("somarin"), str("/U") + AdminName, str("/P") + AdminPassword});
    FormPtr<TfrmMainSomarin> w(CreateForm<TfrmMainSomarin>(nullptr, somarinActionTable()));
    ASSERT_FALSE(w->Terminated());
    w->resize(1280, 960);
    w->Show();

    LookupSweep sweep;
    auto closeChildren = [&] {
        for (QWidget *child : mdiChildren(mainMdiArea()))
            if (auto *form = qobject_cast<TfrmBase *>(child))
                form->Close();
        EXPECT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    closeChildren(); // what opens at start
    for (const SomarinAction &row : somarinActionTable()) {
        if (row.isSeparator() || !row.available() || noWindow.contains(row.name))
            continue;
        QAction *entry = w->entry(row.name);
        w->UpdateActions();
        if (!entry || !entry->isVisible() || !entry->isEnabled())
            continue;
        SCOPED_TRACE(row.name.toStdString());
        sweep.run(entry);
        closeChildren();
    }
    const std::string all = sweep.dropped.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(sweep.windows.size(), 20) << sweep.windows.join(QLatin1Char(' ')).toStdString();
    // No list drops down empty while its look-up table holds rows.
    EXPECT_EQ(sweep.unshown, QStringList()) << all;
    for (const char *box : {"TfrmTelepules.lucbOrszag", "TfrmUtca.lucbJelleg", "TfrmUtca.lucbCsoport"})
        EXPECT_TRUE(sweep.dropped.contains(str(box) + str(": 1"))) << box << "\n" << all;
}

KALVORA_WINDOW_TEST_SUITE(SomarinLookupListsTest);
