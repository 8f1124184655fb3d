// The event table of a connection on both engines: made only when missing and emptied, the
// title as the first event of type 1 (an apostrophe kept), events through the routine cut to
// 255 characters, the drop that never fails, the type names and the types never shown.

#include "common/model/base/EventTable.h"
#include "database/Routines.h"
#include "platform/data/Dialect.h"
#include "tests/support/TestSchemaDb.h"

#include <QSqlQuery>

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

TEST_P(EventTableTest, TypeNamesFromTheTableOnBothEngines)
{
    struct Case {
        int kind;
        const char *name;
    } cases[] = {{0, "Információ"}, {1, "Fejléc"}, {2, "Figyelmeztetés"}, {3, "Hiba"}, {4, "Ügyfél hiányos adat"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(GETEsemenyNTYPEneve(conn, c.kind), QString::fromUtf8(c.name));
        EXPECT_EQ(one(QStringLiteral("SELECT Nev FROM EllEsemenyTipus WHERE nType = ?"), {c.kind}).toString(),
                  QString::fromUtf8(c.name));
    }
    EXPECT_TRUE(GETEsemenyNTYPEneve(conn, 99).isEmpty());
    EXPECT_TRUE(one(QStringLiteral("SELECT GETEsemenyNTYPEneve(99)")).isNull());

    // The condition keeps out only the types whose name holds "ügyfél hiányos" (any case).
    runTestSql(conn, QStringLiteral("INSERT INTO EllEsemenyTipus (nType, Nev) VALUES (7, 'Régi ÜGYFÉL HIÁNYOS sor')"));
    CreateEventTable(conn);
    for (int kind : {0, 1, 2, 3, 4, 7, 99})
        InsertEventTable(conn, QString::number(kind), kind);
    QStringList shown;
    QSqlQuery q = runTestSql(conn,
                             QStringLiteral("SELECT nType FROM %1 WHERE %2 ORDER BY nType")
                                 .arg(EsemenyTablaNev(), LathatoEsemenyFeltetel(conn)));
    while (q.next())
        shown << q.value(0).toString();
    EXPECT_EQ(shown, (QStringList{"0", "1", "2", "3", "99"}));
}

KALVORA_DB_TEST_SUITE(EventTableTest);
