// Session tokens: values of the database sequence, window keys of an instance, and the start's
// clean-up of what gone programs left in the registered tables.

#include "common/model/base/SessionToken.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "tests/support/TestSchemaDb.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSysInfo>

// Adds a small registered table to the schema database. Its Handle column holds window keys, and
// RecordID tells a row bound to a record from a pending one, where it is null.
class SessionTokenTest : public SchemaDbTest {
protected:
    SessionTokenTest()
        : SchemaDbTest(QStringLiteral("sessiontoken"))
    {
    }
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or failure in the base class only returns from its own function, so it must be
        // tested here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        runTestSql(conn, QStringLiteral("CREATE TABLE TokenProba (Handle BIGINT, RecordID INTEGER)"));
        registerSessionTokenTable(
            {QStringLiteral("TokenProba"), QStringLiteral("Handle"), {QStringLiteral("RecordID")}});
    }
    // Opens a further connection to the same database, which plays the part of another program
    // with its own session and locks. The false keeps the lookup from opening the connection, as
    // db->open has done that.
    QSqlDatabase second(const QString &name)
    {
        QString error;
        EXPECT_TRUE(db->open(name, &error)) << error.toStdString();
        return QSqlDatabase::database(name, false);
    }
    // The default is a null of type int, so a row made without a record is a pending one.
    void row(qint64 handle, const QVariant &record = QVariant(QMetaType::fromType<int>()))
    {
        runTestSql(conn, QStringLiteral("INSERT INTO TokenProba (Handle, RecordID) VALUES (?, ?)"), {handle, record});
    }
    int rows(qint64 handle)
    {
        return one(QStringLiteral("SELECT COUNT(*) FROM TokenProba WHERE Handle = ?"), {handle}).toInt();
    }
    // The id of a process that ran and ended.
    static qint64 deadPid()
    {
        QProcess p;
        p.start(QStringLiteral("true"), {});
        p.waitForFinished();
        return p.processId() > 0 ? p.processId() : 999999999;
    }
};

TEST_P(SessionTokenTest, TokensComeFromTheSequenceAndWindowsCountUnderThem)
{
    SessionToken a = SessionToken::take(conn);
    QSqlDatabase other = second(QStringLiteral("sessiontoken2"));
    // Computer and process id are given here; without them the token is recorded under this
    // process, as the ProcessID check below shows.
    SessionToken b = SessionToken::take(other, QStringLiteral("masik-gep"), 77);
    EXPECT_GT(a.token(), 0);
    EXPECT_GT(b.token(), a.token());
    // A window key is the token times WindowFactor plus a running number. With token 5 the
    // instance is 5 * WindowFactor and its first two windows are that plus 1 and plus 2;
    // instanceOf turns such a key back into 5.
    EXPECT_EQ(a.instanceHandle(), a.token() * SessionToken::WindowFactor);
    const qint64 w1 = a.newWindowHandle();
    const qint64 w2 = a.newWindowHandle();
    EXPECT_EQ(w1, a.instanceHandle() + 1);
    EXPECT_EQ(w2, a.instanceHandle() + 2);
    EXPECT_EQ(SessionToken::instanceOf(w2), a.token());
    EXPECT_EQ(one(QStringLiteral("SELECT Szamitogep FROM SessionToken WHERE Token = ?"), {b.token()}).toString(),
              QStringLiteral("masik-gep"));
    EXPECT_EQ(one(QStringLiteral("SELECT ProcessID FROM SessionToken WHERE Token = ?"), {a.token()}).toLongLong(),
              QCoreApplication::applicationPid());

    qint64 value = 0;
    QString error;
    // A sequence name that is not a plain identifier must be refused with an error text, not
    // passed on as SQL.
    EXPECT_FALSE(
        Dialect::of(conn).nextSequenceValue(conn, QStringLiteral("SessionTokenSeq; DROP TABLE x"), &value, &error));
    EXPECT_FALSE(error.isEmpty());
    // A default-constructed object holds no token, so it has nothing to count windows under.
    EXPECT_THROW(SessionToken().newWindowHandle(), DatasetError);

    // Releasing removes the token and its pending rows, not its bound ones.
    row(a.instanceHandle() + 3);
    row(a.instanceHandle(), 5);
    // The pending row carries number 3 although only windows 1 and 2 were handed out, so the
    // release covers the instance's key range and not just the issued keys.
    a.release(conn);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM SessionToken WHERE Token = ?"), {a.token()}).toInt(), 0);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM TokenProba")).toInt(), 1);
    b.release(other);
}

TEST_P(SessionTokenTest, StartRemovesWhatGoneProgramsLeftWithoutARecordKey)
{
    // This is a reference to the program's shared token, so the assignment below changes what the
    // clean-up and startSession see.
    SessionToken &own = currentSessionToken();
    own = SessionToken::take(conn);
    QSqlDatabase goneConn = second(QStringLiteral("sessiontoken_gone"));
    // The live token needs a connection of its own that stays open, because its session lock is
    // held there.
    QSqlDatabase liveConn = second(QStringLiteral("sessiontoken_live"));
    // Gone: on this computer a process that ended; its lock given back.
    SessionToken gone = SessionToken::take(goneConn, QSysInfo::machineHostName(), deadPid());
    Dialect::of(goneConn).releaseSessionLock(goneConn, SessionToken::lockKey(gone.token()));
    // Running: another workstation, its lock held.
    SessionToken live = SessionToken::take(liveConn, QStringLiteral("masik-gep"), 4242);

    row(own.instanceHandle());
    row(gone.instanceHandle());
    row(gone.instanceHandle() + 7);
    row(gone.instanceHandle() + 8, 12); // bound to its record
    row(live.instanceHandle() + 1);
    row(555555LL * SessionToken::WindowFactor); // a token without a row
    row(0);

    // The three are the gone instance's own row, its row 7 and the row of the token without an
    // entry. The bound row, the rows of the own and live tokens and the row with handle 0 stay.
    EXPECT_EQ(cleanUpGoneSessions(conn), 3);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM SessionToken WHERE Token = ?"), {gone.token()}).toInt(), 0);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM SessionToken WHERE Token = ?"), {live.token()}).toInt(), 1);
    EXPECT_EQ(rows(own.instanceHandle()), 1);
    EXPECT_EQ(rows(gone.instanceHandle()), 0);
    EXPECT_EQ(rows(gone.instanceHandle() + 8), 1);
    EXPECT_EQ(rows(live.instanceHandle() + 1), 1);
    EXPECT_EQ(rows(0), 1);

    // The start takes no second token and runs the clean-up again.
    const qint64 token = own.token();
    startSession(conn);
    EXPECT_EQ(own.token(), token);
    // Released through the connection it was taken on.
    live.release(liveConn);
    own.release(conn);
    // Empties the shared token, so that a later test does not meet a released one.
    own = SessionToken();
}

KALVORA_DB_TEST_SUITE(SessionTokenTest);
