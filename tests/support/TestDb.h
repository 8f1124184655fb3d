#pragma once
// Throwaway databases for tests: a SQLite file in a temporary folder, and, when
// KALVORA_TEST_PG holds a connection string, a fresh PostgreSQL database. Either starts empty
// or with the whole schema: a copy of a template migrated once per run (per set of schema
// steps), a file in KALVORA_TEST_TEMPLATES (the temporary folder by default) or a template
// database on the server. Tests of the migrations themselves start empty.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TestDatabase {
public:
    // PostgreSQLStringsOff: a PostgreSQL database whose own default is
    // standard_conforming_strings = off (text suites, KALVORA_TEXT_TEST_SUITE).
    enum class Engine { SQLite, PostgreSQL, PostgreSQLStringsOff };
    enum class Contents { Empty, Schema };

    // A new SQLite database file.
    static std::unique_ptr<TestDatabase> sqlite(Contents contents = Contents::Empty);
    // A new PostgreSQL database; nullptr when KALVORA_TEST_PG is not set.
    static std::unique_ptr<TestDatabase> postgres(Contents contents = Contents::Empty);
    static std::unique_ptr<TestDatabase> create(Engine engine, Contents contents = Contents::Empty);
    static bool postgresAvailable();

    ~TestDatabase();

    // SQLite or PostgreSQL (also for a database whose strings default is off).
    Engine engine() const { return m_engine; }
    // Connection string of the program's own form for this database.
    QString connectionString() const { return m_connectionString; }
    // Opens a QSqlDatabase connection of this name on it (closed and removed with the object).
    bool open(const QString &connectionName, QString *error = nullptr);

private:
    TestDatabase() = default;
    Engine m_engine = Engine::SQLite;
    QString m_connectionString;
    QString m_pgName;
    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_connections;
};

const char *engineName(TestDatabase::Engine engine);

// Test names and failure messages show the engine by name.
inline void PrintTo(TestDatabase::Engine engine, std::ostream *os)
{
    *os << engineName(engine);
}

// Base of database tests that run once per engine:
//   class MyTest : public DbTest {};
//   TEST_P(MyTest, Something) { ... db->connectionString() ... }
//   KALVORA_DB_TEST_SUITE(MyTest);
class DbTest : public ::testing::TestWithParam<TestDatabase::Engine> {
protected:
    // Whether the database starts with the whole schema instead of empty (fixtures that
    // would migrate it anyway).
    virtual bool withSchema() const { return false; }
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<TestDatabase> db;
};

std::string dbTestName(const ::testing::TestParamInfo<TestDatabase::Engine> &info);

// Runs sql on db, with bound values when there are any (PostgreSQL cannot prepare DDL);
// a failure fails the test with the statement and the engine's message.
QSqlQuery runTestSql(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {});

#define KALVORA_DB_TEST_SUITE(Suite)                                                                                   \
    INSTANTIATE_TEST_SUITE_P(                                                                                          \
        Engines, Suite, ::testing::Values(TestDatabase::Engine::SQLite, TestDatabase::Engine::PostgreSQL), dbTestName)

// Tests of text that travels to the database and back: both engines, and PostgreSQL once more
// on a database whose default is standard_conforming_strings = off.
#define KALVORA_TEXT_TEST_SUITE(Suite)                                                                                 \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                                           \
                             ::testing::Values(TestDatabase::Engine::SQLite, TestDatabase::Engine::PostgreSQL,         \
                                               TestDatabase::Engine::PostgreSQLStringsOff),                            \
                             dbTestName)

// Tests of a window that does not branch on the engine: SQLite only. Each window family keeps
// a smoke suite on both engines (KALVORA_DB_TEST_SUITE); the data layer, the routines and the
// schema are tested on both.
#define KALVORA_WINDOW_TEST_SUITE(Suite)                                                                               \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::Values(TestDatabase::Engine::SQLite), dbTestName)

// A test folder whose connections need a subsystem's SQL functions fills the registry once,
// before the first test opens a connection, as the programs do at start:
//   KALVORA_TEST_SQL_FUNCTIONS(registerIktatoSqlFunctions);
class SqlFunctionsSetUp : public ::testing::Environment {
public:
    explicit SqlFunctionsSetUp(void (*registerFunctions)())
        : m_register(registerFunctions)
    {
    }
    void SetUp() override { m_register(); }

private:
    void (*m_register)();
};

#define KALVORA_TEST_SQL_FUNCTIONS(registerFunctions)                                                                  \
    [[maybe_unused]] static ::testing::Environment *const kalvoraSqlFunctions##registerFunctions                       \
        = ::testing::AddGlobalTestEnvironment(new SqlFunctionsSetUp(&registerFunctions))
