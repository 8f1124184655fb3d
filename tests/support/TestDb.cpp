#include "tests/support/TestDb.h"

#include "platform/data/ConnectionString.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace {

std::atomic<int> g_counter{0};

QString pgAdminString()
{
    return qEnvironmentVariable("KALVORA_TEST_PG");
}

bool pgAdminExec(const QString &sql, QString *error)
{
    const QString name = QStringLiteral("kalvora_test_admin");
    bool ok = false;
    {
        const ConnectionString cs = ConnectionString::parse(pgAdminString());
        if (!cs.open(name, error))
            return false;
        QSqlQuery q(QSqlDatabase::database(name, false));
        ok = q.exec(sql);
        if (!ok && error)
            *error = q.lastError().text();
        QSqlDatabase::database(name, false).close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

const char *engineName(TestDatabase::Engine engine)
{
    return engine == TestDatabase::Engine::SQLite ? "SQLite" : "PostgreSQL";
}

bool TestDatabase::postgresAvailable()
{
    return !pgAdminString().isEmpty();
}

std::unique_ptr<TestDatabase> TestDatabase::sqlite()
{
    std::unique_ptr<TestDatabase> t(new TestDatabase);
    t->m_engine = Engine::SQLite;
    t->m_dir = std::make_unique<QTemporaryDir>();
    t->m_connectionString = QStringLiteral("Provider=SQLite;Data Source=%1")
                                .arg(t->m_dir->filePath(QStringLiteral("kalvora.db")));
    return t;
}

std::unique_ptr<TestDatabase> TestDatabase::postgres()
{
    if (!postgresAvailable())
        return nullptr;
    std::unique_ptr<TestDatabase> t(new TestDatabase);
    t->m_engine = Engine::PostgreSQL;
    t->m_pgName = QStringLiteral("kalvora_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(g_counter.fetch_add(1));
    QString error;
    if (!pgAdminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(t->m_pgName),
                     &error)) {
        ADD_FAILURE() << "cannot create test database: " << error.toStdString();
        return nullptr;
    }
    ConnectionString cs = ConnectionString::parse(pgAdminString());
    cs.initialCatalog = t->m_pgName;
    t->m_connectionString = cs.toString();
    return t;
}

std::unique_ptr<TestDatabase> TestDatabase::create(Engine engine)
{
    return engine == Engine::SQLite ? sqlite() : postgres();
}

bool TestDatabase::open(const QString &connectionName, QString *error)
{
    if (!m_connections.contains(connectionName))
        m_connections << connectionName;
    return ConnectionString::parse(m_connectionString).open(connectionName, error);
}

TestDatabase::~TestDatabase()
{
    for (const QString &name : std::as_const(m_connections)) {
        if (QSqlDatabase::contains(name)) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
    if (m_engine == Engine::PostgreSQL && !m_pgName.isEmpty())
        pgAdminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgName), nullptr);
}

void DbTest::SetUp()
{
    if (GetParam() == TestDatabase::Engine::PostgreSQL && !TestDatabase::postgresAvailable())
        GTEST_SKIP() << "KALVORA_TEST_PG is not set";
    db = TestDatabase::create(GetParam());
    ASSERT_TRUE(db);
}

void DbTest::TearDown()
{
    db.reset();
}

std::string dbTestName(const ::testing::TestParamInfo<TestDatabase::Engine> &info)
{
    return engineName(info.param);
}

QSqlQuery runTestSql(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    QSqlQuery q(db);
    bool ok = binds.isEmpty() ? q.exec(sql) : q.prepare(sql);
    if (ok && !binds.isEmpty()) {
        for (const QVariant &v : binds)
            q.addBindValue(v);
        ok = q.exec();
    }
    EXPECT_TRUE(ok) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return q;
}
