// Every window the welfare program's entries open on a fresh database, and every dialog on the
// way: no grid column is captioned with its column's bare name.

#include "tests/common/administration/AdminTestSupport.h"

#include "common/model/base/SessionToken.h"
#include "tests/support/TestSessionToken.h"
#include "programs/somarin/MainSomarin.h"
#include "welfare/model/base/GyvszocRoutines.h"
#include "tests/support/TestColumnCaptions.h"

using namespace admintest;

class SomarinColumnCaptionsTest : public AdministratorDbTest {};

TEST_P(SomarinColumnCaptionsTest, NoGridColumnOfAnEntrysWindowIsCaptionedWithItsColumnName)
{
    // The grant windows' means-test key needs the program's routines and its session token.
    registerGyvszocRoutines();
    ProgramSessionToken token(conn());
    // Questions are answered No, so no job runs.
    ScriptedMessageBoxes boxes(QList<int>(5000, IDNO));
    SetMainProgramArguments(
        {QStringLiteral("somarin"), QStringLiteral("/U") + AdminName, QStringLiteral("/P") + AdminPassword});
    FormPtr<TfrmMainSomarin> w(CreateForm<TfrmMainSomarin>(nullptr, somarinActionTable()));
    ASSERT_FALSE(w->Terminated());
    QStringList entries;
    for (const SomarinAction &row : somarinActionTable())
        if (!row.isSeparator() && row.available())
            entries << row.name;
    QStringList opened;
    const QStringList found = columnNameCaptionsOfEntries(*w, entries, opened);
    EXPECT_GE(opened.size(), 40) << opened.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(found, QStringList());
}

KALVORA_WINDOW_TEST_SUITE(SomarinColumnCaptionsTest);
