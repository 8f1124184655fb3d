// The user and benefit-kind links on both engines: adding every kind twice, removing the
// program's links only, the duplicate check and isEllformaJog.

#include "tests/gyvszoc/KatalogusTestSupport.h"

#include "welfare/model/catalogue/EllformaUserKapcsService.h"

using namespace admintest;

// The checks read the link table with SQL of their own, so a wrong return value of the service and
// a wrong write show up separately.
class EllformaUserKapcsServiceTest : public KatalogusDbTest {
protected:
    // A program type of 0 means no filter. Otherwise the type comes from the kind, hence the join
    // to EllForma.
    int links(int user, int programType = 0) const
    {
        if (programType == 0)
            return count(QStringLiteral("SELECT COUNT(*) FROM EllFormaUserKapcs WHERE UserID = ?"), {user});
        return count(QStringLiteral("SELECT COUNT(*) FROM EllFormaUserKapcs K JOIN EllForma F ON F.EllFormaID = "
                                    "K.EllformaID WHERE K.UserID = ? AND F.ModulID = ?"),
                     {user, programType});
    }
    int kindsOf(int programType) const
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM EllForma WHERE ModulID = ?"), {programType});
    }
};

TEST_P(EllformaUserKapcsServiceTest, AddAllTwiceAddsNothingTheSecondTime)
{
    const int user = addUser(QStringLiteral("kiss"), QStringLiteral("Jelszo-1"), QStringLiteral("Kiss Anna"),
                             QDateTime::currentDateTime().addDays(30));
    link(user, 5001);
    const EllformaUserKapcsService service(conn());
    // The return value counts the links added, and kind 5001 was linked beforehand, so one fewer
    // than the program's kinds is expected.
    EXPECT_EQ(service.AddAll(user, 14), kindsOf(14) - 1);
    EXPECT_EQ(links(user, 14), kindsOf(14));
    EXPECT_EQ(links(user, 13), 0);
    EXPECT_EQ(service.AddAll(user, 14), 0);
    // The count without a filter equals that of program 14, so the second run left neither doubles
    // nor links to other programs.
    EXPECT_EQ(links(user), kindsOf(14));
    // Another user's links are his own.
    EXPECT_EQ(links(m_admin), 0);
}

TEST_P(EllformaUserKapcsServiceTest, DeleteAllKeepsTheOtherProgramsLinks)
{
    const int user = addUser(QStringLiteral("kiss"), QStringLiteral("Jelszo-1"), QStringLiteral("Kiss Anna"),
                             QDateTime::currentDateTime().addDays(30));
    // 5001 and 2103 belong to program 14, 5013 and 1201 to program 13, which gives the two counts
    // of 2 below.
    for (int kind : {5001, 2103, 5013, 1201})
        link(user, kind);
    // The administrator shares kind 2103 with the user, so a delete that forgot the user would
    // take this link too.
    link(m_admin, 2103);
    const EllformaUserKapcsService service(conn());
    EXPECT_EQ(service.DeleteAll(user, 14), 2);
    EXPECT_EQ(links(user, 14), 0);
    EXPECT_EQ(links(user, 13), 2);
    EXPECT_EQ(links(m_admin), 1);
}

TEST_P(EllformaUserKapcsServiceTest, SingleLinksDuplicatesAndTheRightsTest)
{
    const int user = addUser(QStringLiteral("kiss"), QStringLiteral("Jelszo-1"), QStringLiteral("Kiss Anna"),
                             QDateTime::currentDateTime().addDays(30));
    const EllformaUserKapcsService service(conn());
    EXPECT_FALSE(isEllformaJog(conn(), user, 5001));
    link(user, 5001);
    // The user has a single link at this point, so the user alone identifies the row.
    const int id = value(QStringLiteral("SELECT EllFormaUserKapcsID FROM EllFormaUserKapcs WHERE UserID = ?"), {user})
                       .toInt();
    EXPECT_TRUE(isEllformaJog(conn(), user, 5001));
    EXPECT_FALSE(isEllformaJog(conn(), user, 5002));
    EXPECT_FALSE(isEllformaJog(conn(), m_admin, 5001));
    // A new link to the same kind is a duplicate; the link itself is not.
    EXPECT_TRUE(service.Exists({}, user, 5001));
    // Passing the link's own id leaves that row out of the search, so an unchanged link can be
    // saved again.
    EXPECT_FALSE(service.Exists(id, user, 5001));
    EXPECT_FALSE(service.Exists({}, user, 5002));
    EXPECT_EQ(service.DeleteOne(id), 1);
    EXPECT_FALSE(isEllformaJog(conn(), user, 5001));
    // Deleting an id that is already gone reports 0 rows.
    EXPECT_EQ(service.DeleteOne(id), 0);
}

KALVORA_DB_TEST_SUITE(EllformaUserKapcsServiceTest);
