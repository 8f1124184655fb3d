// Every window the payments program's entries open on a fresh database, and every dialog their
// keys open: nothing cut off and no list under three rows high, every look-up list drops down
// with its rows, no grid column captioned with its bare column name.

#include "tests/common/administration/AdminTestSupport.h"

#include "programs/drumont/DrumontStart.h"
#include "programs/drumont/MainDrumont.h"
#include "tests/programs/EntrySweep.h"
#include "tests/support/TestColumnCaptions.h"
#include "tests/support/TestSessionToken.h"
#include "tests/support/TestText.h"

using namespace admintest;

namespace {

// Entries that run a job or open something outside the program rather than a window of it.
const QSet<QString> NoWindow = {};

} // namespace

class DrumontWindowSweepTest : public AdministratorDbTest {
protected:
    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(str("drumont")));
        RegisterDrumontParts();
        m_token = std::make_unique<ProgramSessionToken>(conn());
        SetMainProgramArguments({str("drumont"), str("/U") + AdminName, str("/P") + AdminPassword});
    }

    void TearDown() override
    {
        m_token.reset();
        AdministratorDbTest::TearDown();
    }

    FormPtr<TfrmMainDrumont> create()
    {
        FormPtr<TfrmMainDrumont> w(CreateForm<TfrmMainDrumont>(nullptr, drumontActionTable()));
        w->resize(1280, 960);
        w->Show();
        return w;
    }

    // One row in each look-up table the program's windows read and no window of it makes.
    void lookupRows()
    {
        insertSharedLookupRows(conn());
        exec(str("INSERT INTO EllDologiJavak (NEV) VALUES ('tüzelő')"));
        exec(str("INSERT INTO EllVisszaFizME (NEV) VALUES ('mázsa')"));
    }

    std::unique_ptr<ProgramSessionToken> m_token;
};

TEST_P(DrumontWindowSweepTest, EveryEntrysWindowShowsWholeWithListsOfThreeRows)
{
    lookupRows();
    ScriptedMessageBoxes boxes;
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    LookupSweep sweep;
    sweepEntries(*w, drumontActionTable(), NoWindow, sweep);
    EXPECT_GE(sweep.windows.size(), 30) << sweep.windows.join(QLatin1Char(' ')).toStdString();
    // Windows of the program's own subsystem, and a dialog a key of one opens, among them.
    for (const char *window : {"TfrmPenzugy", "TfrmBasePugyUtalas", "TfrmBasePugySumUtalas", "TfrmVisszafizetendo",
                               "TfrmUjTartozas"})
        EXPECT_TRUE(sweep.windows.contains(str(window))) << window;
    expectNothingCutOff(sweep);
}

TEST_P(DrumontWindowSweepTest, EveryLookupListOfTheEntrysWindowsDropsDownWithItsRows)
{
    lookupRows();
    ScriptedMessageBoxes boxes;
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    LookupSweep sweep;
    sweepEntries(*w, drumontActionTable(), NoWindow, sweep);
    const std::string all = sweepReport(sweep);
    EXPECT_GE(sweep.windows.size(), 30) << sweep.windows.join(QLatin1Char(' ')).toStdString();
    // No list drops down empty while its look-up table holds rows.
    EXPECT_EQ(sweep.unshown, QStringList()) << all;
    EXPECT_EQ(sweep.empty(), QStringList()) << all;
    for (const QString &message : std::as_const(sweep.messages))
        EXPECT_FALSE(message.contains(str("adatbázis"))) << message.toStdString();
}

TEST_P(DrumontWindowSweepTest, NoGridColumnOfAnEntrysWindowIsCaptionedWithItsColumnName)
{
    // Questions are answered No, so no job runs.
    ScriptedMessageBoxes boxes(QList<int>(5000, IDNO));
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QStringList entries;
    for (const DrumontAction &row : drumontActionTable())
        if (!row.isSeparator() && !row.repeated && row.available() && !NoWindow.contains(row.name))
            entries << row.name;
    QStringList opened;
    const QStringList found = columnNameCaptionsOfEntries(*w, entries, opened);
    EXPECT_GE(opened.size(), 20) << opened.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(found, QStringList());
}

KALVORA_DB_TEST_SUITE(DrumontWindowSweepTest);
