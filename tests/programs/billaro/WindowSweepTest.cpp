// Every window the invoicing program's entries open on a fresh database, and every dialog their
// keys open: nothing cut off and no list under three rows high, every look-up list drops down
// with its rows, no grid column captioned with its bare column name.

#include "tests/common/administration/AdminTestSupport.h"

#include "invoicing/model/customers/UgyfelSzamlazoService.h"
#include "invoicing/model/engine/SzlaRoutines.h"
#include "invoicing/ui/prints/QRSzamla.h"
#include "programs/billaro/MainBillaro.h"
#include "tests/programs/EntrySweep.h"
#include "tests/support/TestColumnCaptions.h"
#include "tests/support/TestSessionToken.h"
#include "tests/support/TestText.h"

using namespace admintest;

namespace {

// Entries that run a job or open something outside the program rather than a window of it.
const QSet<QString> NoWindow = {
    QStringLiteral("aFelhasznaloiDokumentacio"), // the documentation in the desktop's viewer
    QStringLiteral("aCsakNormalSzamlak"),        // a tick the summaries read
};

} // namespace

class BillaroWindowSweepTest : public AdministratorDbTest {
protected:
    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(str("billaro")));
        // As the program's start: the invoice engine's routines and prints.
        registerSzlaRoutines();
        registerSzlaRiportok();
        UgyfelSzamlazoService::registerRoutines();
        m_token = std::make_unique<ProgramSessionToken>(conn());
        SetMainProgramArguments({str("billaro"), str("/U") + AdminName, str("/P") + AdminPassword});
    }

    void TearDown() override
    {
        m_token.reset();
        AdministratorDbTest::TearDown();
    }

    FormPtr<TfrmMainBillaro> create()
    {
        FormPtr<TfrmMainBillaro> w(CreateForm<TfrmMainBillaro>(nullptr, billaroActionTable()));
        w->resize(1280, 960);
        w->Show();
        return w;
    }

    std::unique_ptr<ProgramSessionToken> m_token;
};

TEST_P(BillaroWindowSweepTest, EveryEntrysWindowShowsWholeWithListsOfThreeRows)
{
    insertSharedLookupRows(conn());
    ScriptedMessageBoxes boxes;
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    LookupSweep sweep;
    sweepEntries(*w, billaroActionTable(), NoWindow, sweep);
    EXPECT_GE(sweep.windows.size(), 15) << sweep.windows.join(QLatin1Char(' ')).toStdString();
    // Windows of the program's own subsystem among them.
    for (const char *window : {"TfrmSzamlak", "TfrmSzlaArucikk", "TfrmSzlaSzallito", "TfrmSzlaPropertySheet"})
        EXPECT_TRUE(sweep.windows.contains(str(window))) << window;
    expectNothingCutOff(sweep);
}

TEST_P(BillaroWindowSweepTest, EveryLookupListOfTheEntrysWindowsDropsDownWithItsRows)
{
    insertSharedLookupRows(conn());
    ScriptedMessageBoxes boxes;
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    LookupSweep sweep;
    sweepEntries(*w, billaroActionTable(), NoWindow, sweep);
    const std::string all = sweepReport(sweep);
    EXPECT_GE(sweep.windows.size(), 15) << sweep.windows.join(QLatin1Char(' ')).toStdString();
    // No list drops down empty while its look-up table holds rows.
    EXPECT_EQ(sweep.unshown, QStringList()) << all;
    // With a row in each look-up table only the units stay empty: the program's own window makes them.
    EXPECT_EQ(sweep.empty(), QStringList{str("TfrmSzlaArucikk.lucbMEgyseg")}) << all;
    for (const char *box : {"TfrmUgyfelSzamlazo.lucbTitulus", "TfrmSzlaArucikk.lucbPenzNem"})
        EXPECT_TRUE(sweep.dropped.contains(str(box) + str(": 1"))) << box << "\n" << all;
    for (const QString &message : std::as_const(sweep.messages))
        EXPECT_FALSE(message.contains(str("adatbázis"))) << message.toStdString();
}

TEST_P(BillaroWindowSweepTest, NoGridColumnOfAnEntrysWindowIsCaptionedWithItsColumnName)
{
    // Questions are answered No, so no job runs.
    ScriptedMessageBoxes boxes(QList<int>(5000, IDNO));
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QStringList entries;
    for (const BillaroAction &row : billaroActionTable())
        if (!row.isSeparator() && !row.repeated && row.available() && !NoWindow.contains(row.name))
            entries << row.name;
    QStringList opened;
    const QStringList found = columnNameCaptionsOfEntries(*w, entries, opened);
    EXPECT_GE(opened.size(), 10) << opened.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(found, QStringList());
}

KALVORA_DB_TEST_SUITE(BillaroWindowSweepTest);
