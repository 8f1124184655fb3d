/*
 * Splits a connection text into named entries, picks the engine from the provider and opens a Qt
 * connection under a given name. The first tests need no database; the last one opens the
 * connection of the DbTest fixture and runs a query on it.
 */
#include "platform/data/ConnectionString.h"
#include "tests/support/TestDb.h"

#include <QSqlDatabase>
#include <QSqlQuery>

// The port is cut from the data source after the colon, and an entry ends its name at the first
// equals sign, so the password keeps its own: a=b.
TEST(ConnectionString, ReadsEntriesByNameWithoutRegardToCase)
{
    const auto c = ConnectionString::parse(
        QStringLiteral("provider=PostgreSQL;DATA SOURCE=db.local:5433;Initial Catalog=omnira;"
                       "User ID=anna;Password=a=b;"));
    EXPECT_EQ(c.engine, ConnectionString::Engine::PostgreSQL);
    EXPECT_EQ(c.host(), QStringLiteral("db.local"));
    EXPECT_EQ(c.port(), 5433);
    EXPECT_EQ(c.initialCatalog, QStringLiteral("omnira"));
    EXPECT_EQ(c.userId, QStringLiteral("anna"));
    EXPECT_EQ(c.password, QStringLiteral("a=b"));
}

// Parsing accepts an unknown provider; open() is what refuses it, with the provider's name in the
// message.
TEST(ConnectionString, PortDefaultsAndUnknownProviderIsRefused)
{
    EXPECT_EQ(ConnectionString::parse(QStringLiteral("Provider=PostgreSQL;Data Source=h")).port(), 5432);
    const auto c = ConnectionString::parse(QStringLiteral("Provider=SQLOLEDB.1;Data Source=x"));
    EXPECT_EQ(c.engine, ConnectionString::Engine::Unknown);
    QString error;
    EXPECT_FALSE(c.open(QStringLiteral("unknown_provider"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("SQLOLEDB.1")));
}

class ConnectionOpen : public DbTest { };

TEST_P(ConnectionOpen, OpensAndRunsAQuery)
{
    QString error;
    ASSERT_TRUE(db->open(QStringLiteral("conn_open"), &error)) << error.toStdString();
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("conn_open")));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT 1 + 1")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
}

KALVORA_DB_TEST_SUITE(ConnectionOpen);
