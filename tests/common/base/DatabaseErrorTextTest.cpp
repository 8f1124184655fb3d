#include "common/model/base/DatabaseErrorText.h"
#include "common/model/base/ErrorLog.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestText.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// The error log in a folder of the test's own.
class PrivateErrorLog {
public:
    PrivateErrorLog()
        : m_saved(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", m_dir.path().toUtf8());
    }
    ~PrivateErrorLog()
    {
        if (m_saved.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_saved);
    }
    QString text() const
    {
        QFile f(ErrorLogFileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
};

} // namespace

class DatabaseErrorDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db->open(QStringLiteral("database_error")));
        conn = QSqlDatabase::database(QStringLiteral("database_error"));
        runTestSql(conn, QStringLiteral("CREATE TABLE Kodok (ID INTEGER PRIMARY KEY, Nev VARCHAR(20) NOT NULL)"));
        runTestSql(conn, QStringLiteral("INSERT INTO Kodok (ID, Nev) VALUES (1, 'egy')"));
    }
    void TearDown() override
    {
        conn = QSqlDatabase();
        DbTest::TearDown();
    }
    // The error of sql as the engine reports it.
    QSqlError failure(const QString &sql)
    {
        QSqlQuery q(conn);
        EXPECT_FALSE(q.exec(sql)) << sql.toStdString();
        return q.lastError();
    }
    QSqlDatabase conn;
};

// A refusal of the engine reads as the program's sentence with the engine's words below it,
// and keeps the engine's code for the caller to decide by.
TEST_P(DatabaseErrorDb, EngineRefusalsReadAsTheProgramsSentenceWithTheEnginesWordsBelow)
{
    PrivateErrorLog log;
    const struct {
        const char *sql;
        int code;
    } cases[] = {
        {"INSERT INTO Kodok (ID, Nev) VALUES (1, 'megint')", DbError::UniqueKey},
        {"INSERT INTO Kodok (ID, Nev) VALUES (2, NULL)", DbError::NotNull},
        {"SELECT Nincs FROM Kodok", DbError::Other},
        {"SELECT * FROM NincsIlyenTabla", DbError::Other},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        const QSqlError error = failure(QString::fromUtf8(c.sql));
        const DatasetError e = DatabaseError(conn, error);
        EXPECT_EQ(e.code(), c.code);
        ASSERT_FALSE(error.databaseText().trimmed().isEmpty());
        EXPECT_EQ(e.message(), str("Hibás adatbázis művelet.\n") + error.databaseText().trimmed());
        EXPECT_EQ(DatabaseErrorMessage(conn, error), e.message());
        // Shown again through the common text it stays as it is.
        EXPECT_EQ(DatabaseErrorText(e.code(), e.message()), e.message());
    }
    // The words are in the message; the log is written where the message is.
    EXPECT_TRUE(log.text().isEmpty()) << log.text().toStdString();
}

// A write in a transaction that may only read says so in the data layer's words.
TEST_P(DatabaseErrorDb, AWriteToAReadOnlyTransactionSaysSo)
{
    const Dialect &d = Dialect::of(conn);
    QSqlError begin;
    ASSERT_TRUE(d.beginReadOnlyTransaction(conn, &begin)) << begin.text().toStdString();
    const QSqlError error = failure(QStringLiteral("UPDATE Kodok SET Nev = 'ketto'"));
    d.endReadOnlyTransaction(conn);
    const DatasetError e = DatabaseError(d, error);
    EXPECT_EQ(e.code(), DbError::ReadOnly);
    EXPECT_TRUE(e.message().startsWith(str("Az adatbázis csak olvasható, a módosítás nem menthető.\n")))
        << e.message().toStdString();
}

KALVORA_DB_TEST_SUITE(DatabaseErrorDb);

// A busy database reads as the program's sentence alone; the engine's words go to the log.
TEST(DatabaseError, ABusyDatabaseLogsTheEnginesWords)
{
    PrivateErrorLog log;
    const QSqlError busy(QStringLiteral("Unable to fetch row"), QStringLiteral("database is locked"),
                         QSqlError::StatementError, QStringLiteral("5"));
    const DatasetError e = DatabaseError(Dialect::sqlite(), busy);
    EXPECT_EQ(e.code(), DbError::Timeout);
    EXPECT_EQ(e.message(), DatabaseBusyText());
    EXPECT_TRUE(log.text().contains(QStringLiteral("database is locked"))) << log.text().toStdString();
}
