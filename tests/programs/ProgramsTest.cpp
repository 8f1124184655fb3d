// The five executables start, show the connection chooser and wait there: nothing touches the
// database before a connection is chosen, and the "/P" password is gone from the command line.

#include "common/base/ProgramIdentity.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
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
