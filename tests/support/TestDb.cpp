/*
 * Makes a throwaway database for each test and clears it away afterwards. The schema is migrated
 * once into a template named by a fingerprint of the schema steps, and a test then gets a copy: a
 * file copy in a temporary folder for SQLite, CREATE DATABASE ... TEMPLATE for PostgreSQL. The
 * fixture creates the database in SetUp and releases it in TearDown, whose destructor closes the
 * connections opened through open() and queues a PostgreSQL database for background dropping. The
 * templates are shared between processes, so each engine has its own way of keeping two makers
 * apart.
 */
#include "tests/support/TestDb.h"
#include "tests/support/TestDbDrops.h"

#include "database/Schema.h"
#include "platform/data/ConnectionString.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <libpq-fe.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Numbers both the PostgreSQL test databases and the SQLite template's temporary files. Together
// with the process id it keeps names apart between processes running side by side.
std::atomic<int> g_counter{0};

// The schema steps' fingerprint: a template is used only by tests of the same steps.
QString schemaKey()
{
    // Worked out once per process. The key ends up in file and database names, so a change to any
    // step's series, version, name or SQL leads to a new template instead of reusing a stale one.
    static const QString key = [] {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const SchemaStep &step : Schema::builtInSteps()) {
            hash.addData(QStringLiteral("%1/%2/%3\n").arg(step.series).arg(step.version).arg(step.name).toUtf8());
            hash.addData(step.sql.toUtf8());
            // The zero byte marks where a step's SQL ends, so text moved from the end of one step
            // to the start of the next changes the hash.
            hash.addData(QByteArrayView("\0", 1));
        }
        return QString::fromLatin1(hash.result().toHex().left(16));
    }();
    return key;
}

// Migrates the database of the connection string from nothing; false with the error.
bool migrate(const QString &connectionString, QString *error)
{
    // The connection name is fixed, so it is removed again below. The inner block ends the life of
    // the QSqlDatabase handle first, because Qt warns that a connection is still in use if
    // removeDatabase() finds a live copy.
    const QString name = QStringLiteral("kalvora_test_template");
    bool ok = false;
    {
        if (ConnectionString::parse(connectionString).open(name, error)) {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            ok = Schema::update(db, error);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Appends how long a test database took to make to the run's record (KALVORA_TEST_TIMINGS,
// a folder scripts/test reads for its summary).
void recordSetUp(TestDatabase::Engine engine, qint64 nanoseconds)
{
    const QString folder = qEnvironmentVariable("KALVORA_TEST_TIMINGS");
    if (folder.isEmpty())
        return;
    // One file per engine and process, for example "sqlite-setup-4711.txt", so parallel test
    // processes don't write into each other's lines. Each line is in milliseconds with one
    // decimal: 12345678 ns becomes "12.3".
    QFile file(QDir(folder).filePath(QStringLiteral("%1-setup-%2.txt")
                                         .arg(QString::fromLatin1(engineName(engine)).toLower())
                                         .arg(QCoreApplication::applicationPid())));
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(QByteArray::number(double(nanoseconds) / 1e6, 'f', 1) + '\n');
}

// Connection string of the administering user. When it is empty, PostgreSQL counts as unavailable
// and postgres() returns null without reporting a failure.
QString pgAdminString()
{
    return qEnvironmentVariable("KALVORA_TEST_PG");
}

// Runs a single statement on a connection opened just for it. Query and handles live in the inner
// block so that they are gone before the connection is removed.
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

// Drops the tests' PostgreSQL databases on threads of their own: a drop waits for a checkpoint
// of the server, which the next test need not wait for, and drops that run side by side share
// one. Its connections are libpq's own, so the process's list of connections stays as the tests
// left it. finish() returns once every database handed over is gone.
class Dropper {
public:
    // Built on first use and destroyed at process exit, where the destructor waits for drops still
    // outstanding.
    static Dropper &instance()
    {
        static Dropper dropper;
        return dropper;
    }

    void add(const QString &name)
    {
        {
            // The workers start with the first database handed over, and again with the first one
            // after a finish(). m_params is filled before any thread exists and left alone while
            // they run, which is why connect() can read it without the lock.
            std::lock_guard lock(m_mutex);
            if (m_workers.empty()) {
                const ConnectionString cs = ConnectionString::parse(pgAdminString());
                m_params = {
                    {"host", cs.host().toStdString()},
                    {"port", std::to_string(cs.port())},
                    {"dbname", cs.initialCatalog.isEmpty() ? std::string("postgres") : cs.initialCatalog.toStdString()},
                    {"user", cs.userId.toStdString()},
                    {"password", cs.password.toStdString()}};
                for (int i = 0; i < kWorkers; ++i)
                    m_workers.emplace_back([this] { work(); });
            }
            m_queue.push_back(name.toStdString());
            ++m_pending;
        }
        m_wake.notify_one();
    }

    // Waits for the count and not for an empty queue, since a worker may have taken the last name
    // and still be dropping it. The joins and the reset of m_stopping happen outside the lock, so
    // add() must not run at the same time. With nothing handed over it returns at once.
    void finish()
    {
        {
            std::unique_lock lock(m_mutex);
            m_done.wait(lock, [this] { return m_pending == 0; });
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread &t : m_workers)
            t.join();
        m_workers.clear();
        m_stopping = false;
    }

    // Destroying a std::thread that is still joinable ends the process, so the workers have to be
    // joined first.
    ~Dropper() { finish(); }

private:
    static constexpr int kWorkers = 2;

    PGconn *connect() const
    {
        std::vector<const char *> keys, values;
        // Bound by reference because the pointers collected here must point into m_params itself;
        // copies would be gone before libpq reads them. Empty values are left out, which lets
        // libpq use its own defaults.
        for (const auto &[key, value] : m_params) {
            if (value.empty())
                continue;
            keys.push_back(key.c_str());
            values.push_back(value.c_str());
        }
        keys.push_back(nullptr);
        values.push_back(nullptr);
        return PQconnectdbParams(keys.data(), values.data(), 0);
    }

    void work()
    {
        PGconn *conn = nullptr;
        for (;;) {
            std::string name;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
                // Tests the queue, not m_stopping, so a stopping worker still takes whatever is
                // queued before it leaves.
                if (m_queue.empty())
                    break;
                name = std::move(m_queue.front());
                m_queue.pop_front();
            }
            // Each worker keeps its connection from one drop to the next and connects anew only if
            // it has none or it has broken. PQfinish accepts null, which covers the first round.
            if (!conn || PQstatus(conn) != CONNECTION_OK) {
                PQfinish(conn);
                conn = connect();
            }
            // The name goes in unquoted, which works because postgres() builds it from lower-case
            // letters, digits and underscores. FORCE ends sessions still connected, which would
            // otherwise make the server refuse the drop.
            const std::string sql = "DROP DATABASE IF EXISTS " + name + " WITH (FORCE)";
            PQclear(PQexec(conn, sql.c_str()));
            {
                // Counted down whatever the outcome of the drop, so that one failed statement
                // can't leave finish() waiting forever.
                std::lock_guard lock(m_mutex);
                --m_pending;
            }
            m_done.notify_all();
        }
        PQfinish(conn);
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<std::string> m_queue;
    std::vector<std::pair<std::string, std::string>> m_params;
    std::vector<std::thread> m_workers;
    // Names in the queue plus those a worker is busy with; guarded by m_mutex.
    int m_pending = 0;
    bool m_stopping = false;
};

// The run's migrated SQLite file, made once by the first process that needs it: built under a
// name of its own and renamed into place, so a process never sees a half-made file.
QString sqliteTemplate(QString *error)
{
    // Only a success is remembered, so a later call tries again after a failure.
    static QString ready;
    if (!ready.isEmpty())
        return ready;
    QString folder = qEnvironmentVariable("KALVORA_TEST_TEMPLATES");
    if (folder.isEmpty())
        folder = QDir::tempPath();
    const QString file = QDir(folder).filePath(QStringLiteral("kalvora-template-%1.db").arg(schemaKey()));
    if (!QFileInfo::exists(file)) {
        const QString building = file + QStringLiteral(".%1-%2.part")
                                            .arg(QCoreApplication::applicationPid())
                                            .arg(g_counter.fetch_add(1));
        // QFile::rename() doesn't overwrite an existing file. If it fails but the target exists,
        // another process was first and its file is used; the remove() below then deletes our
        // spare copy.
        const bool made = migrate(QStringLiteral("Provider=SQLite;Data Source=%1").arg(building), error);
        // Another process may have put its copy in place meanwhile: the same schema either way.
        if (!made || (!QFile::rename(building, file) && !QFileInfo::exists(file))) {
            QFile::remove(building);
            return {};
        }
        QFile::remove(building);
    }
    ready = file;
    return ready;
}

// The run's migrated PostgreSQL template, made once on the server by the first process that
// needs it, under an advisory lock that the others wait for. A template is ready once it is
// marked as one; a half-made one (its maker died) is made again. Answers what follows
// TEMPLATE in a CREATE DATABASE.
QString pgTemplate(QString *error)
{
    static QString ready;
    if (!ready.isEmpty())
        return ready;
    QString name = QStringLiteral("kalvora_tpl_%1").arg(schemaKey());
    // 15 hex digits are 60 bits and always fit a signed 64-bit number. All 16 could exceed it, and
    // toLongLong() would then return 0 for different schemas.
    const qint64 lock = schemaKey().left(15).toLongLong(nullptr, 16);
    const QString admin = QStringLiteral("kalvora_test_template_admin");
    bool ok = false;
    {
        QSqlDatabase db;
        if (ConnectionString::parse(pgAdminString()).open(admin, error))
            db = QSqlDatabase::database(admin, false);
        QSqlQuery q(db);
        const auto run = [&](const QString &sql) {
            if (q.exec(sql))
                return true;
            if (error)
                *error = q.lastError().text();
            return false;
        };
        // The lock belongs to the session, so the server frees it if the holder dies and the
        // waiting processes can go on.
        if (db.isOpen() && run(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(lock))) {
            // Three outcomes: no row means create, a row with false means drop and create again, a
            // row with true means use it as it is.
            ok = run(QStringLiteral("SELECT datistemplate FROM pg_database WHERE datname = '%1'").arg(name));
            const bool exists = ok && q.next();
            if (ok && !(exists && q.value(0).toBool())) {
                ConnectionString cs = ConnectionString::parse(pgAdminString());
                cs.initialCatalog = name;
                // Marking the template comes last, so the mark proves that the migration finished.
                // Barring connections matters too, since PostgreSQL refuses to copy a database
                // that others are connected to.
                ok = (!exists || run(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name)))
                    && run(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(name))
                    && migrate(cs.toString(), error)
                    && run(QStringLiteral("ALTER DATABASE %1 WITH IS_TEMPLATE true ALLOW_CONNECTIONS false").arg(name));
            }
            q.exec(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(lock));
            // A copy of the files is quicker than one written through the log (PostgreSQL 15 on).
            if (ok && q.exec(QStringLiteral("SHOW server_version_num")) && q.next() && q.value(0).toInt() >= 150000)
                name += QStringLiteral(" STRATEGY FILE_COPY");
        }
        // The query has to let go of the connection before it is closed and removed.
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(admin);
    if (ok)
        ready = name;
    return ready;
}

} // namespace

// These names also become test name suffixes through dbTestName(), and GoogleTest accepts only
// letters, digits and underscores there.
const char *engineName(TestDatabase::Engine engine)
{
    switch (engine) {
    case TestDatabase::Engine::SQLite: return "SQLite";
    case TestDatabase::Engine::PostgreSQL: return "PostgreSQL";
    case TestDatabase::Engine::PostgreSQLStringsOff: return "PostgreSQLStringsOff";
    }
    return "?";
}

bool TestDatabase::postgresAvailable()
{
    return !pgAdminString().isEmpty();
}

std::unique_ptr<TestDatabase> TestDatabase::sqlite(Contents contents)
{
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<TestDatabase> t(new TestDatabase);
    t->m_engine = Engine::SQLite;
    t->m_dir = std::make_unique<QTemporaryDir>();
    const QString file = t->m_dir->filePath(QStringLiteral("kalvora.db"));
    if (contents == Contents::Schema) {
        QString error;
        const QString source = sqliteTemplate(&error);
        // A copied file takes over the template's permissions, so write access is set explicitly
        // for the test. With Contents::Empty no file is copied and the path names one that doesn't
        // exist yet.
        if (source.isEmpty() || !QFile::copy(source, file)
            || !QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            ADD_FAILURE() << "cannot copy the migrated template: " << error.toStdString();
            return nullptr;
        }
    }
    t->m_connectionString = QStringLiteral("Provider=SQLite;Data Source=%1").arg(file);
    recordSetUp(Engine::SQLite, timer.nsecsElapsed());
    return t;
}

std::unique_ptr<TestDatabase> TestDatabase::postgres(Contents contents)
{
    if (!postgresAvailable())
        return nullptr;
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<TestDatabase> t(new TestDatabase);
    t->m_engine = Engine::PostgreSQL;
    // Gives names such as "kalvora_t_4711_3". It is set before the database exists, so after a
    // failed creation the destructor queues it all the same, which IF EXISTS in the drop allows
    // for.
    t->m_pgName = QStringLiteral("kalvora_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(g_counter.fetch_add(1));
    QString error;
    QString source = QStringLiteral("template0 ENCODING 'UTF8'");
    if (contents == Contents::Schema) {
        source = pgTemplate(&error);
        if (source.isEmpty()) {
            ADD_FAILURE() << "cannot make the migrated template: " << error.toStdString();
            return nullptr;
        }
    }
    if (!pgAdminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(t->m_pgName, source), &error)) {
        ADD_FAILURE() << "cannot create test database: " << error.toStdString();
        return nullptr;
    }
    ConnectionString cs = ConnectionString::parse(pgAdminString());
    cs.initialCatalog = t->m_pgName;
    t->m_connectionString = cs.toString();
    recordSetUp(Engine::PostgreSQL, timer.nsecsElapsed());
    return t;
}

std::unique_ptr<TestDatabase> TestDatabase::create(Engine engine, Contents contents)
{
    if (engine == Engine::SQLite)
        return sqlite(contents);
    std::unique_ptr<TestDatabase> t = postgres(contents);
    if (t && engine == Engine::PostgreSQLStringsOff) {
        // The database's own default, as an older server or its owner may have left it.
        QString error;
        // A database-level setting applies only to sessions started afterwards, so it is made
        // here, before a test can call open(). m_engine stays PostgreSQL, and the destructor drops
        // this database like the others.
        if (!pgAdminExec(QStringLiteral("ALTER DATABASE %1 SET standard_conforming_strings = off").arg(t->m_pgName),
                         &error)) {
            ADD_FAILURE() << "cannot set the database's default: " << error.toStdString();
            return nullptr;
        }
    }
    return t;
}

bool TestDatabase::open(const QString &connectionName, QString *error)
{
    // Noted before the attempt, so the destructor also removes a connection that failed to open. A
    // name opened twice is listed once.
    if (!m_connections.contains(connectionName))
        m_connections << connectionName;
    return ConnectionString::parse(m_connectionString).open(connectionName, error);
}

// Connections are closed before the database goes: the SQLite folder is removed with m_dir after
// this body, and the PostgreSQL drop is only queued here, not awaited.
TestDatabase::~TestDatabase()
{
    for (const QString &name : std::as_const(m_connections)) {
        if (QSqlDatabase::contains(name)) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
    if (m_engine == Engine::PostgreSQL && !m_pgName.isEmpty())
        Dropper::instance().add(m_pgName);
}

void finishTestDatabaseDrops()
{
    Dropper::instance().finish();
}

void DbTest::SetUp()
{
    // The skip returns from SetUp and the test body doesn't run, but TearDown still does, with db
    // null.
    if (GetParam() != TestDatabase::Engine::SQLite && !TestDatabase::postgresAvailable())
        GTEST_SKIP() << "KALVORA_TEST_PG is not set";
    db = TestDatabase::create(GetParam(), withSchema() ? TestDatabase::Contents::Schema : TestDatabase::Contents::Empty);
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

// Binds are positional and taken in list order; without any, the statement runs unprepared. A
// failure is reported with EXPECT, so the test carries on and the caller receives the failed
// query.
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
