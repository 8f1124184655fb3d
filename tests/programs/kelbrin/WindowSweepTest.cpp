// Every window the child-protection program's entries open on a fresh database, and every dialog
// their keys open: nothing cut off and no list under three rows high, every look-up list drops
// down with its rows, no grid column captioned with its bare column name.

#include "tests/common/administration/AdminTestSupport.h"

#include "programs/kelbrin/KelbrinStart.h"
#include "programs/kelbrin/MainKelbrin.h"
#include "tests/programs/EntrySweep.h"
#include "tests/support/TestColumnCaptions.h"
#include "tests/support/TestSessionToken.h"
#include "tests/support/TestText.h"

using namespace admintest;

namespace {

// Entries that run a job or open something outside the program rather than a window of it.
const QSet<QString> NoWindow = {
    QStringLiteral("Elremegszntetett1"), // asks, then runs the revocation
    QStringLiteral("Egyttlakkszma1"),    // asks, then copies the household counts
    QStringLiteral("aIfaceDoc"),         // the documentation in the desktop's viewer
    QStringLiteral("Interfszverzi1"),    // a message only
    QStringLiteral("aPTREletkezdXLS"),   // the save dialog of the platform, then the export
    QStringLiteral("aPTREletkezdXLSX"),
    QStringLiteral("mKincstarNyomtatott"), // asks the year, then prints
};

} // namespace

class KelbrinWindowSweepTest : public AdministratorDbTest {
protected:
    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(str("kelbrin")));
        RegisterKelbrinParts();
        m_token = std::make_unique<ProgramSessionToken>(conn());
        SetMainProgramArguments({str("kelbrin"), str("/U") + AdminName, str("/P") + AdminPassword});
    }

    void TearDown() override
    {
        m_token.reset();
        AdministratorDbTest::TearDown();
    }

    FormPtr<TfrmMainKelbrin> create()
    {
        FormPtr<TfrmMainKelbrin> w(CreateForm<TfrmMainKelbrin>(nullptr, kelbrinActionTable()));
        w->resize(1280, 960);
        w->Show();
        return w;
    }

    // One row in each look-up table the program's windows read and no window of it makes.
    void lookupRows()
    {
        insertSharedLookupRows(conn());
        exec(str("INSERT INTO EllIntezkedes (EgyebIntezkedes) VALUES ('Családsegítés')"));
    }

    std::unique_ptr<ProgramSessionToken> m_token;
};

TEST_P(KelbrinWindowSweepTest, EveryEntrysWindowShowsWholeWithListsOfThreeRows)
{
    lookupRows();
    ScriptedMessageBoxes boxes;
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    LookupSweep sweep;
    sweepEntries(*w, kelbrinActionTable(), NoWindow, sweep);
    EXPECT_GE(sweep.windows.size(), 35) << sweep.windows.join(QLatin1Char(' ')).toStdString();
    // The windows the sweep mended and the program's own among them.
    for (const char *window : {"TfrmListaGYV", "TfrmTamFelv", "TfJovedelemSavok", "TfrmJogcim2"})
        EXPECT_TRUE(sweep.windows.contains(str(window))) << window;
    expectNothingCutOff(sweep);
}

TEST_P(KelbrinWindowSweepTest, EveryLookupListOfTheEntrysWindowsDropsDownWithItsRows)
{
    lookupRows();
    ScriptedMessageBoxes boxes;
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    LookupSweep sweep;
    sweepEntries(*w, kelbrinActionTable(), NoWindow, sweep);
    const std::string all = sweepReport(sweep);
    EXPECT_GE(sweep.windows.size(), 35) << sweep.windows.join(QLatin1Char(' ')).toStdString();
    // No list drops down empty while its look-up table holds rows.
    EXPECT_EQ(sweep.unshown, QStringList()) << all;
    // With a row in each look-up table only the lists of what a clerk makes stay empty: the kinds
    // paired with the user and their legal titles.
    EXPECT_EQ(sweep.empty(), (QStringList{str("TfrmKerelem.luEllForma"), str("TfrmKerelem.luJogcim")})) << all;
    for (const char *box : {"TfrmTelepules.lucbOrszag", "TfrmUtca.lucbJelleg", "TfrmUtca.lucbCsoport"})
        EXPECT_TRUE(sweep.dropped.contains(str(box) + str(": 1"))) << box << "\n" << all;
    for (const QString &message : std::as_const(sweep.messages))
        EXPECT_FALSE(message.contains(str("adatbázis"))) << message.toStdString();
}

TEST_P(KelbrinWindowSweepTest, NoGridColumnOfAnEntrysWindowIsCaptionedWithItsColumnName)
{
    // Questions are answered No, so no job runs.
    ScriptedMessageBoxes boxes(QList<int>(5000, IDNO));
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QStringList entries;
    for (const KelbrinAction &row : kelbrinActionTable())
        if (!row.isSeparator() && row.available() && !NoWindow.contains(row.name))
            entries << row.name;
    QStringList opened;
    const QStringList found = columnNameCaptionsOfEntries(*w, entries, opened);
    EXPECT_GE(opened.size(), 25) << opened.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(found, QStringList());
}

KALVORA_DB_TEST_SUITE(KelbrinWindowSweepTest);
