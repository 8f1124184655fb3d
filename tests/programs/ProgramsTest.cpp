// The five executables start, show the connection chooser and wait there: nothing touches the
// database before a connection is chosen, and the "/P" password is gone from the command line.
// Run on Qt's VNC platform, each one is driven through its start by keys: the chooser opens the
// database, the "/U" "/P" switches log in, and the menu's "Kilépés" ends it; the database then
// holds the login and logout events with the computer's name.

#include "VncKeyboard.h"

#include "common/administration/ElsoRendszergazda.h"
#include "common/administration/ProgramStart.h"
#include "common/base/DataModule.h"
#include "common/base/ProgramIdentity.h"
#include "common/lib/CommFunc.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Executable
{
    const char *name;
    const char *path;
};

const Executable Executables[] = {
    {"somarin", KALVORA_EXE_SOMARIN}, {"tavrin", KALVORA_EXE_TAVRIN},   {"drumont", KALVORA_EXE_DRUMONT},
    {"billaro", KALVORA_EXE_BILLARO}, {"kelbrin", KALVORA_EXE_KELBRIN},
};

}  // namespace

TEST(ProgramsTest, EveryProgramWaitsAtTheChooserWithoutTouchingTheDatabase)
{
    for (const Executable &exe : Executables) {
        SCOPED_TRACE(exe.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString settings = dir.filePath(QStringLiteral("settings"));
        const QString database = dir.filePath(QStringLiteral("kalvora.db"));
        qputenv(SettingsFolderVariable, settings.toUtf8());
        writeSuiteConnectionStrings({QStringLiteral("Provider=SQLite;Data Source=") + database});
        qunsetenv(SettingsFolderVariable);

        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QString::fromLatin1(SettingsFolderVariable), settings);
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        process.setProcessEnvironment(env);
        process.start(QString::fromUtf8(exe.path), {QStringLiteral("/Uadmin"), QStringLiteral("/PTitok-123")});
        ASSERT_TRUE(process.waitForStarted(10000));

        // The chooser waits for the user.
        EXPECT_FALSE(process.waitForFinished(1500)) << process.readAllStandardError().toStdString();
        EXPECT_EQ(process.state(), QProcess::Running);
        EXPECT_FALSE(QFileInfo::exists(database));

        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(process.processId()));
        ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
        const QByteArray line = cmdline.readAll();
        EXPECT_TRUE(line.contains("/Uadmin"));
        EXPECT_FALSE(line.contains("Titok-123"));

        process.kill();
        process.waitForFinished(10000);
        EXPECT_FALSE(QFileInfo::exists(database));
    }
}

namespace {

// "EventTypeID|UserID|EventStr|ModulID" of the audit rows of login and logout, in order.
QStringList auditRows(const QString &database)
{
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("audit"));
        db.setDatabaseName(database);
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT EventTypeID, UserID, EventStr, ModulID FROM AdmLog "
                                  "WHERE EventTypeID IN (2, 3) ORDER BY LogID"));
            while (q.next())
                rows << QStringLiteral("%1|%2|%3|%4").arg(q.value(0).toString(), q.value(1).toString(),
                                                           q.value(2).toString(), q.value(3).toString());
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("audit"));
    return rows;
}

}  // namespace

TEST(ProgramsTest, EveryProgramLogsInWithTheSwitchesAndRecordsLoginAndLogout)
{
    const QString password = QStringLiteral("Titok-123");
    for (const Executable &exe : Executables) {
        SCOPED_TRACE(exe.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString settings = dir.filePath(QStringLiteral("settings"));
        const QString database = dir.filePath(QStringLiteral("kalvora.db"));
        const QString connection = QStringLiteral("Provider=SQLite;Data Source=") + database;

        // A fresh database with its first administrator, and the suite's connection list.
        qputenv(SettingsFolderVariable, settings.toUtf8());
        const ProgramConstants constants = *findProgramConstants(QString::fromLatin1(exe.name));
        fillProgramIdentity(constants);
        writeProgramConnection(connection);
        new TDataModule1(qApp);
        ASSERT_NO_THROW(DataModule1->Connect());
        const int admin = CreateFirstAdministrator(QStringLiteral("admin"), QStringLiteral("Rendszer Gazda"), password);
        delete DataModule1;
        ASSERT_GT(admin, 0);
        writeSuiteConnectionStrings({connection});
        // The main window at the top left corner of the screen, so its first menu is known.
        SettingsKey program = SettingsKey::program(constants.Title);
        const QString section = QStringLiteral("Classes\\TfrmMain") + constants.Deliverable.at(0).toUpper()
            + constants.Deliverable.mid(1);
        program.writeInteger(section, QStringLiteral("Bal"), 1);
        program.writeInteger(section, QStringLiteral("Fent"), 1);
        program.sync();
        qunsetenv(SettingsFolderVariable);

        const quint16 port = VncKeyboard::freePort();
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("vnc:port=%1").arg(port));
        env.insert(QString::fromLatin1(SettingsFolderVariable), settings);
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        process.setProcessEnvironment(env);
        process.start(QString::fromUtf8(exe.path), {QStringLiteral("/Uadmin"), QStringLiteral("/P") + password});
        ASSERT_TRUE(process.waitForStarted(10000));

        VncKeyboard keys;
        ASSERT_TRUE(keys.connectTo(port)) << process.readAllStandardError().toStdString();
        QTest::qWait(500);
        keys.press(VncKeyboard::Return);  // the chooser opens the database

        const QString login = QStringLiteral("2|%1|%2|%3").arg(admin).arg(LoginEventText()).arg(constants.ProgramType);
        QDeadlineTimer loggedIn(20000);
        while (!auditRows(database).contains(login) && !loggedIn.hasExpired())
            QTest::qWait(100);
        EXPECT_EQ(auditRows(database), QStringList({login}));

        // The menu is enabled at the first repair-pack run, two seconds after the window shows.
        QTest::qWait(3000);
        keys.click(20, 10);               // "Törzsadat"
        keys.press(VncKeyboard::Up);      // its last entry, "Kilépés"
        keys.press(VncKeyboard::Return);
        keys.press(VncKeyboard::Return);  // "Biztosan ki akar lépni?": "Igen"
        EXPECT_TRUE(process.state() == QProcess::NotRunning || process.waitForFinished(20000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
        EXPECT_EQ(auditRows(database),
                  QStringList({login, QStringLiteral("3|%1|%2|%3").arg(admin).arg(LogoutEventText()).arg(constants.ProgramType)}));
    }
}
