// The statutory amounts window: the latest start year only, no change, import for
// administrators, caption and right by what it was opened for.

#include "welfare/ui/catalogue/KedvOsszeg.h"
#include "tests/common/administration/RegisterTestSupport.h"
#include "tests/support/TestText.h"

#include "platform/core/Currency.h"

// Opens the statutory amounts window for different purposes and checks what it lists, what it
// allows and how it presents itself. Rows are inserted before the window is opened, and open
// passes the two purpose numbers to the constructor, which decide the caption and the right. The
// table stays empty unless a test fills it.
class KedvOsszegTest : public admintest::RegisterTest {
protected:
    void addKedvOsszeg(const QDate &start, qint64 forint, int valtozo)
    {
        const Dialect &d = Dialect::of(conn());
        exec(str("INSERT INTO KedvOsszeg (Kezdete, Osszeg, PenznemID, KedvValtozoID) VALUES (?, ?, 1, ?)"),
             {d.dateTimeToSql(QDateTime(start, QTime(0, 0))), d.currencyToSql(Currency::fromInt(forint)), valtozo});
    }
    FormPtr<TfrmKedvOsszeg> open(int user, int kedvezmeny, int valtozo)
    {
        return openForm(CreateForm<TfrmKedvOsszeg>(nullptr, user, 0, FormStyleMDIChild, kedvezmeny, valtozo));
    }
};

TEST_P(KedvOsszegTest, ListsOnlyTheLatestStartYearAndAllowsNoChange)
{
    addKedvOsszeg(QDate(2024, 1, 1), 28500, 1);
    addKedvOsszeg(QDate(2025, 1, 1), 30000, 1);
    // This row belongs to variable 2 while the window is opened for 1, and it is still expected in
    // the list: the rows are limited by start year, not by variable.
    addKedvOsszeg(QDate(2025, 7, 1), 12, 2);
    auto w = open(m_admin, 0, 1);
    ASSERT_TRUE(w->quMaster->isActive());
    QStringList starts = column(w->quMaster, str("Kezdete"));
    // Sorted because the order of the list is not under test.
    std::sort(starts.begin(), starts.end());
    // Must be an ASSERT, since the next lines index both elements.
    ASSERT_EQ(starts.size(), 2);
    EXPECT_TRUE(starts[0].startsWith(str("2025"))) << starts[0].toStdString();
    EXPECT_TRUE(starts[1].startsWith(str("2025"))) << starts[1].toStdString();
    EXPECT_FALSE(w->CanInsert());
    EXPECT_FALSE(w->CanModify());
    EXPECT_FALSE(w->CanDelete());
    // The rows hold only currency ID 1; the short name shown has to come from the currency it
    // refers to.
    EXPECT_EQ(w->quMaster->fieldByName(str("RovidNev"))->asString(), str("HUF"));
}

TEST_P(KedvOsszegTest, AnEmptyTableListsNothing)
{
    auto w = open(m_admin, 0, 1);
    // Checked first so that an empty result means no rows and not a dataset that never opened.
    ASSERT_TRUE(w->quMaster->isActive());
    EXPECT_TRUE(w->quMaster->isEmpty());
}

TEST_P(KedvOsszegTest, CaptionAndRightFollowWhatItWasOpenedFor)
{
    struct Case {
        int kedvezmeny;
        int valtozo;
        const char *caption;
        int right;
    };
    // Only the pair 0 and 1 gives the pension minimum caption and right 1041. Changing either
    // number alone is enough to switch to the general caption and 1044, as the second and third
    // rows show.
    const Case cases[] = {
        {0, 1, "Öregségi nyugdíjminimum", 1041},
        {3, 1, "Kedvezmény összegek karbantartása", 1044},
        {0, 2, "Kedvezmény összegek karbantartása", 1044},
    };
    for (const Case &c : cases) {
        auto w = open(m_admin, c.kedvezmeny, c.valtozo);
        EXPECT_EQ(w->windowTitle(), str(c.caption)) << c.kedvezmeny << "/" << c.valtozo;
        EXPECT_EQ(w->Tag(), c.right);
    }
}

TEST_P(KedvOsszegTest, OnlyAdministratorsMayImport)
{
    const int user = addPlainUser(str("kiss"));
    // 1041 is the right the window carries when opened with 0 and 1. It is granted so that the
    // missing import comes from the user not being an administrator and not from a missing right
    // to the window.
    grant(3, 1041);
    EXPECT_TRUE(open(m_admin, 0, 1)->CanVisibleFileMasterImport());
    EXPECT_FALSE(open(user, 0, 1)->CanVisibleFileMasterImport());
}

TEST_P(KedvOsszegTest, TheAmountsPageBindsEachControlToItsField)
{
    EXPECT_EQ(open(m_admin, 0, 1)->UnboundControls(), QStringList());
}

KALVORA_DB_TEST_SUITE(KedvOsszegTest);
