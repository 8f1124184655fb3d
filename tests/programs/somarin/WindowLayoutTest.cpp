// Every window of the welfare main window's entries, opened once as the administrator opens it:
// nothing cut off, no list under three rows high.

#include "tests/common/administration/AdminTestSupport.h"

#include "common/ui/addresses/Telepules.h"
#include "common/ui/addresses/Utca.h"
#include "programs/somarin/MainSomarin.h"
#include "tests/support/TestLayout.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QSet>

using namespace admintest;

namespace {

// Entries that run a job or open something outside the program rather than a window of it.
const QSet<QString> NoWindow = {
    QStringLiteral("Elremegszntetett1"), QStringLiteral("Egyttlakkszma1"), QStringLiteral("a_felulvizsgathoz"),
    QStringLiteral("aIfaceDoc"),         QStringLiteral("Interfszverzi1"),
};

// Windows still cut off: their forms have no layout of their own yet.
const QSet<QString> KnownCutOff = {};

} // namespace

// Adds nothing to AdministratorDbTest; it gives the tests here a suite name of their own, which
// TEST_P and the macro at the end refer to.
class SomarinWindowLayoutTest : public AdministratorDbTest {};

// Faults are gathered per window class over the whole run and judged only at the end, so one bad
// window does not hide those behind the later entries.
TEST_P(SomarinWindowLayoutTest, EveryEntrysWindowShowsWholeWithListsOfThreeRows)
{
    ScriptedMessageBoxes boxes;
    SetMainProgramArguments({str("somarin"), str("/U") + AdminName, str("/P") + AdminPassword});
    FormPtr<TfrmMainSomarin> w(CreateForm<TfrmMainSomarin>(nullptr, somarinActionTable()));
    ASSERT_FALSE(w->Terminated());
    w->resize(1280, 960);
    w->Show();

    // Modal windows are not among the MDI children, so this inspector records their names and
    // faults on its own; both are merged into the lists after the loop.
    ModalLayoutInspector modals;
    QMap<QString, QStringList> faults;
    QStringList opened;
    auto lookAtChildren = [&] {
        for (QWidget *child : mdiChildren(mainMdiArea())) {
            const QString name = QString::fromLatin1(child->metaObject()->className());
            opened << name;
            // The lookup creates the key even for a faultless window, and a class opened by two
            // entries collects both results under one name.
            faults[name] << layoutFaults(child);
            if (auto *form = qobject_cast<TfrmBase *>(child))
                form->Close();
        }
        // Each entry has to start from an empty MDI area, otherwise the previous window would be
        // examined and counted again. Closing may need the event loop, hence the wait.
        EXPECT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
    };
    lookAtChildren(); // what opens at start
    for (const SomarinAction &row : somarinActionTable()) {
        if (row.isSeparator() || !row.available() || NoWindow.contains(row.name))
            continue;
        QAction *entry = w->entry(row.name);
        // Refreshes the entries' state first, because the check below decides by visibility and
        // enabling whether the entry is opened at all.
        w->UpdateActions();
        if (!entry || !entry->isVisible() || !entry->isEnabled())
            continue;
        SCOPED_TRACE(row.name.toStdString());
        entry->trigger();
        lookAtChildren();
    }
    opened << modals.seen;
    for (auto it = modals.faults.cbegin(); it != modals.faults.cend(); ++it)
        faults[it.key()] << it.value();

    // Skipped entries raise no failure, so without this lower bound a menu with everything
    // disabled would pass with nothing examined. A class opened twice counts twice.
    EXPECT_GE(opened.size(), 40) << opened.join(QLatin1Char(' ')).toStdString();
    for (auto it = faults.cbegin(); it != faults.cend(); ++it)
        if (!KnownCutOff.contains(it.key())) {
            EXPECT_TRUE(it.value().isEmpty()) << it.key().toStdString() << ":\n"
                                              << it.value().join(QLatin1Char('\n')).toStdString();
        }
}

// The pickers a caller opens with its own parameters.
TEST_P(SomarinWindowLayoutTest, ThePickersShowWhole)
{
    ScriptedMessageBoxes boxes;
    SetMainProgramArguments({str("somarin"), str("/U") + AdminName, str("/P") + AdminPassword});
    FormPtr<TfrmMainSomarin> w(CreateForm<TfrmMainSomarin>(nullptr, somarinActionTable()));
    ASSERT_FALSE(w->Terminated());
    w->resize(1280, 960);
    w->Show();
    ModalLayoutInspector modals;
    QVariant value;
    ShowTelepulesDlg(w.get(), w->UserID(), str("TelepulesID"), value);
    ShowUtcaDlg(w.get(), w->UserID(), str("UtcaID"), value);
    // Compares the whole list, so a picker that did not open, an additional window or a changed
    // order fails here before the faults are looked at.
    EXPECT_EQ(modals.seen, (QStringList{str("TfrmTelepules"), str("TfrmUtca")}));
    for (auto it = modals.faults.cbegin(); it != modals.faults.cend(); ++it)
        EXPECT_TRUE(it.value().isEmpty()) << it.key().toStdString() << ":\n"
                                          << it.value().join(QLatin1Char('\n')).toStdString();
}

KALVORA_WINDOW_TEST_SUITE(SomarinWindowLayoutTest);
