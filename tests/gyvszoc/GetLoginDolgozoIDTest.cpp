// The staff record of the logged-in account, on a fresh database of each engine.

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "welfare/model/base/SzocGyvCommon.h"
#include "platform/data/Dialect.h"
#include "tests/support/TestDb.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

// A private settings folder and a data module connected to the test's database.
class GetLoginDolgozoIDTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skipped or failed base set-up gives no database to connect to, so m_dm stays null.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_dir.isValid());
        m_savedIdentity = programIdentity();
        // The variable and the identity are global to the process and must be in place before the
        // data module is made, whose Connect takes no arguments.
        qputenv(SettingsFolderVariable, m_dir.filePath(QStringLiteral("settings")).toUtf8());
        programIdentity().ProgramType = 14;
        programIdentity().RegistryKeyName = QStringLiteral("Teszt program");
        writeProgramConnection(db->connectionString());
        m_dm = std::make_unique<TDataModule1>();
        ASSERT_NO_THROW(m_dm->Connect());
        ASSERT_TRUE(m_dm->Connected());
    }
    void TearDown() override
    {
        // The data module goes first, while the database of the base fixture still exists.
        m_dm.reset();
        if (m_dir.isValid()) {
            qunsetenv(SettingsFolderVariable);
            programIdentity() = m_savedIdentity;
        }
        DbTest::TearDown();
    }

    // Inserts a row and gives its identity key.
    int insert(const QString &table, const QStringList &columns, const QVariantList &values, const QString &key)
    {
        const QSqlDatabase c = m_dm->adbOmnira();
        QSqlQuery q(c);
        EXPECT_TRUE(q.prepare(Dialect::of(c).insertReturning(table, columns, key)));
        for (const QVariant &v : values)
            q.addBindValue(v);
        // insertReturning makes the new key come back as a row of the insert itself, so exec alone
        // is not enough and next must find that row. A failure is recorded and gives 0.
        if (!q.exec() || !q.next()) {
            ADD_FAILURE() << q.lastError().text().toStdString();
            return 0;
        }
        return q.value(0).toInt();
    }
    int addUser(const QString &name)
    {
        return insert(QStringLiteral("AdmUser"),
                      {QStringLiteral("FelhNev"), QStringLiteral("Jelszo"), QStringLiteral("TeljesNev"),
                       QStringLiteral("CsoportID"), QStringLiteral("Ervenyesseg")},
                      {name, QStringLiteral("-"), name, 3,
                       Dialect::of(m_dm->adbOmnira()).dateTimeToSql(QDateTime::currentDateTime().addDays(30))},
                      QStringLiteral("UserID"));
    }
    // userId is a QVariant so that a null one can be stored as SQL NULL, a record without an
    // account.
    int addStaff(const QString &name, const QVariant &userId)
    {
        return insert(QStringLiteral("Dolgozo"),
                      {QStringLiteral("DolgozoNev"), QStringLiteral("TipusID"), QStringLiteral("UserID")},
                      {name, 1, userId}, QStringLiteral("DolgozoID"));
    }

    std::unique_ptr<TDataModule1> m_dm;

private:
    QTemporaryDir m_dir;
    ProgramIdentity m_savedIdentity;
};

TEST_P(GetLoginDolgozoIDTest, TheAccountsOwnStaffRecordOrZero)
{
    const int kiss = addUser(QStringLiteral("kiss"));
    const int nagy = addUser(QStringLiteral("nagy"));
    const int toth = addUser(QStringLiteral("toth"));
    addStaff(QStringLiteral("Szabó Éva"), QVariant()); // no account
    // Nagy's record is made before Kiss's, opposite to their accounts, so a lookup that merely
    // followed the order of creation would give the wrong record.
    const int nagyStaff = addStaff(QStringLiteral("Nagy Béla"), nagy);
    const int kissStaff = addStaff(QStringLiteral("Kiss Anna"), kiss);
    ASSERT_GT(kissStaff, nagyStaff);

    // Besides the two matches come an account with no record, zero, a negative number and a key
    // above each of the three: keys 1, 2 and 3 would give 106.
    const std::pair<int, int> cases[] = {
        {kiss, kissStaff}, {nagy, nagyStaff}, {toth, 0}, {0, 0}, {-1000, 0}, {kiss + nagy + toth + 100, 0},
    };
    for (const auto &[user, staff] : cases)
        EXPECT_EQ(GetLoginDolgozoID(m_dm->adbOmnira(), user), staff) << user;

    // A closed connection gives 0 too, for the account that had a record a moment ago.
    m_dm->Close();
    EXPECT_EQ(GetLoginDolgozoID(m_dm->adbOmnira(), kiss), 0);
}

KALVORA_DB_TEST_SUITE(GetLoginDolgozoIDTest);
