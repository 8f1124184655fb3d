// The event table of a connection on both engines: made only when missing and emptied, the
// title as the first event of kind 1 (an apostrophe kept), events through the routine cut to
// 255 characters, the drop that never fails, and the kind names.

#include "common/base/EventTable.h"
#include "database/Routines.h"
#include "platform/data/Dialect.h"
#include "tests/support/TestSchemaDb.h"

#include <gtest/gtest.h>

class EventTableTest : public SchemaDbTest {
protected:
    EventTableTest()
        : SchemaDbTest(QStringLiteral("eventTable"))
    {
    }
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        registerEventTableRoutines();
    }
    void TearDown() override
    {
        if (conn.isOpen())
            DropEventTable(conn);
        SchemaDbTest::TearDown();
    }
    // "kind:text" of every event in order.
    QStringList events()
    {
        QStringList out;
        QSqlQuery q = runTestSql(
            conn, QStringLiteral("SELECT nType, Esemeny FROM %1 ORDER BY Datum, ID").arg(EsemenyTablaNev()));
        while (q.next())
            out << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
        return out;
    }
};

TEST_P(EventTableTest, CreatedWhenMissingEmptiedOtherwiseWithTheTitleFirst)
{
    EXPECT_FALSE(EventTableExists(conn));
    CreateEventTable(conn);
    EXPECT_TRUE(EventTableExists(conn));
    EXPECT_TRUE(events().isEmpty()) << "no title, no event";
    InsertEventTable(conn, QStringLiteral("régi"), 3);

    // A table left from an earlier run is emptied, not made again.
    CreateEventTable(conn, QStringLiteral("Kovács O'Neil ügyfél alapján:"));
    InsertEventTable(conn, QStringLiteral("második"), 2);
    EXPECT_EQ(events(), (QStringList{QStringLiteral("1:Kovács O'Neil ügyfél alapján:"), QStringLiteral("2:második")}));

    const RoutineResult r = RoutineRegistry::instance().call(
        conn, QStringLiteral("dbo.InsertEventTable"),
        {{QStringLiteral("@Esemeny"), QString(300, QLatin1Char('x'))}, {QStringLiteral("@nType"), 3}});
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(events().last(), QStringLiteral("3:") + QString(255, QLatin1Char('x')));

    DropEventTable(conn);
    EXPECT_FALSE(EventTableExists(conn));
    DropEventTable(conn); // a second drop is no error
    const RoutineResult missing = RoutineRegistry::instance().call(conn, QStringLiteral("InsertEventTable"),
                                                                   {{QStringLiteral("@Esemeny"), QStringLiteral("x")}});
    EXPECT_FALSE(missing.ok()) << "an event needs the table";
}

TEST(EventTableKinds, NamesAndHiddenKinds)
{
    EXPECT_EQ(GETEsemenyNTYPEneve(1), QStringLiteral("Fejléc"));
    EXPECT_EQ(GETEsemenyNTYPEneve(2), QStringLiteral("Figyelmeztetés"));
    EXPECT_EQ(GETEsemenyNTYPEneve(3), QStringLiteral("Információ"));
    EXPECT_TRUE(GETEsemenyNTYPEneve(99).isEmpty());
    EXPECT_TRUE(RejtettEsemenyTipusok().isEmpty());
}

KALVORA_DB_TEST_SUITE(EventTableTest);
