// The five executables start, show the connection chooser and wait there: nothing touches the
// database before a connection is chosen, and the "/P" password is gone from the command line.
// Run on Qt's VNC platform, each one is driven through its start by keys: the chooser opens the
// database, the "/U" "/P" switches log in, and the menu's "Kilépés" ends it; the database then
// holds the login and logout events with the computer's name. Every step waits for what the
// program shows on its screen.

#include "VncClient.h"

#include "common/ui/administration/ElsoRendszergazda.h"
#include "common/ui/administration/ProgramStart.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/CommFunc.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <optional>

namespace {

// A program's start and each step may take this long on a busy machine.
constexpr int StepTimeoutMs = 180000;

struct Executable {
    const char *name;
    const char *path;
    // The main window shows maximised, at the screen's corner.
    bool maximised = false;
};

const Executable Executables[] = {
    {"somarin", KALVORA_EXE_SOMARIN}, {"tavrin", KALVORA_EXE_TAVRIN, true}, {"drumont", KALVORA_EXE_DRUMONT},
    {"billaro", KALVORA_EXE_BILLARO}, {"kelbrin", KALVORA_EXE_KELBRIN},
};

// A private runtime folder of the run (the registry's single-copy lock lives there).
QString runtimeFolder(const QTemporaryDir &dir)
{
    const QString folder = dir.filePath(QStringLiteral("runtime"));
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

// What the programs show lies on the screen's black background.
bool isShown(QRgb pixel)
{
    return (pixel & 0xffffff) != 0;
}

// The smallest rectangle that holds everything shown; empty on an empty screen.
QRect shownArea(const QImage &screen)
{
    int left = screen.width(), top = screen.height(), right = -1, bottom = -1;
    for (int y = 0; y < screen.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x)
            if (isShown(line[x])) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The screen saved beside the test's files, for a failure message.
std::string saved(const QImage &screen, const QString &folder, const QString &name)
{
    const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
    screen.save(file);
    return "screen: " + file.toStdString();
}

} // namespace

TEST(ProgramsTest, EveryProgramWaitsAtTheChooserWithoutTouchingTheDatabase)
{
    for (const Executable &exe : Executables) {
        SCOPED_TRACE(exe.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        dir.setAutoRemove(false);
        const QString settings = dir.filePath(QStringLiteral("settings"));
        const QString database = dir.filePath(QStringLiteral("kalvora.db"));
        qputenv(SettingsFolderVariable, settings.toUtf8());
        writeSuiteConnectionStrings({QStringLiteral("Provider=SQLite;Data Source=") + database});
        qunsetenv(SettingsFolderVariable);

        const quint16 port = VncClient::freePort();
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("vnc:port=%1").arg(port));
        env.insert(QString::fromLatin1(SettingsFolderVariable), settings);
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder(dir));
        process.setProcessEnvironment(env);
        process.start(QString::fromUtf8(exe.path), {QStringLiteral("/Uadmin"), QStringLiteral("/PTitok-123")});
        ASSERT_TRUE(process.waitForStarted(30000));

        // The chooser on the screen: the program has come to wait for the user.
        VncClient vnc;
        ASSERT_TRUE(vnc.connectTo(port, StepTimeoutMs)) << process.readAllStandardError().toStdString();
        EXPECT_TRUE(vnc.waitForScreen([](const QImage &screen) { return !shownArea(screen).isEmpty(); }, StepTimeoutMs))
            << saved(vnc.screen(), dir.path(), QStringLiteral("chooser"));
        EXPECT_EQ(process.state(), QProcess::Running) << process.readAllStandardError().toStdString();
        EXPECT_FALSE(QFileInfo::exists(database));

        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(process.processId()));
        ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
        const QByteArray line = cmdline.readAll();
        EXPECT_TRUE(line.contains("/Uadmin"));
        EXPECT_FALSE(line.contains("Titok-123"));

        process.kill();
        process.waitForFinished(30000);
        EXPECT_FALSE(QFileInfo::exists(database));
        if (!::testing::Test::HasFailure())
            dir.remove();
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
                rows << QStringLiteral("%1|%2|%3|%4")
                            .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                 q.value(3).toString());
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("audit"));
    return rows;
}

// A menu bar entry as the screen shows it.
struct MenuEntry {
    QRect text; // the pixels of its caption
    bool enabled; // drawn in the dark colour of an enabled entry
};

// The first entry of the menu bar of the window shown at the top left of the screen: the first
// caption below the window's top edge, read from the left.
std::optional<MenuEntry> firstMenuEntry(const QImage &screen)
{
    const QRect window = shownArea(screen);
    if (window.isEmpty())
        return std::nullopt;
    const QRgb background = screen.pixel(window.topLeft() + QPoint(1, 1));
    const auto isCaption = [&](int x, int y) {
        const QRgb p = screen.pixel(x, y);
        return isShown(p) && qAbs(qGray(p) - qGray(background)) > 40;
    };
    // The rows of the first caption band, within the bar's height of the top edge.
    const int scanRight = qMin(window.right(), window.left() + 150);
    int top = -1, bottom = -1;
    for (int y = window.top() + 1; y < qMin(window.bottom(), window.top() + 40); ++y) {
        bool any = false;
        for (int x = window.left() + 1; x <= scanRight && !any; ++x)
            any = isCaption(x, y);
        if (any && top < 0)
            top = y;
        if (any)
            bottom = y;
        else if (top >= 0)
            break;
    }
    if (top < 0)
        return std::nullopt;
    // Its first word: columns with caption pixels, up to a gap wider than a letter's.
    int left = -1, right = -1, gap = 0;
    bool dark = false;
    for (int x = window.left() + 1; x <= window.right() && gap <= 6; ++x) {
        bool any = false;
        for (int y = top; y <= bottom; ++y)
            if (isCaption(x, y)) {
                any = true;
                dark = dark || qGray(screen.pixel(x, y)) < 100;
            }
        if (any) {
            if (left < 0)
                left = x;
            right = x;
            gap = 0;
        } else if (left >= 0) {
            ++gap;
        }
    }
    if (left < 0)
        return std::nullopt;
    return MenuEntry{QRect(QPoint(left, top), QPoint(right, bottom)), dark};
}

} // namespace

TEST(ProgramsTest, EveryProgramLogsInWithTheSwitchesAndRecordsLoginAndLogout)
{
    const QString password = QStringLiteral("Titok-123");
    for (const Executable &exe : Executables) {
        SCOPED_TRACE(exe.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        dir.setAutoRemove(false);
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
        const int admin = CreateFirstAdministrator(DataModule1->adbOmnira(), QStringLiteral("admin"), QStringLiteral("Rendszer Gazda"), password);
        delete DataModule1;
        ASSERT_GT(admin, 0);
        writeSuiteConnectionStrings({connection});
        // The main window at the top left corner of the screen, where its menu bar is looked for.
        SettingsKey program = SettingsKey::program(constants.Title);
        const QString section = QStringLiteral("Classes\\TfrmMain") + constants.Deliverable.at(0).toUpper()
            + constants.Deliverable.mid(1);
        program.writeInteger(section, QStringLiteral("Bal"), 1);
        program.writeInteger(section, QStringLiteral("Fent"), 1);
        // The registry asks before it ends only when set to.
        program.writeBool(ProgramSettingsSection, QStringLiteral("KilepesMegerosit"), true);
        program.sync();
        qunsetenv(SettingsFolderVariable);

        const quint16 port = VncClient::freePort();
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("vnc:port=%1").arg(port));
        env.insert(QString::fromLatin1(SettingsFolderVariable), settings);
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder(dir));
        process.setProcessEnvironment(env);
        process.start(QString::fromUtf8(exe.path), {QStringLiteral("/Uadmin"), QStringLiteral("/P") + password});
        ASSERT_TRUE(process.waitForStarted(30000));
        const auto stderrText = [&] { return process.readAllStandardError().toStdString(); };

        // The chooser shows; Enter opens the database, and the switches log in.
        VncClient vnc;
        ASSERT_TRUE(vnc.connectTo(port, StepTimeoutMs)) << stderrText();
        ASSERT_TRUE(vnc.waitForScreen([](const QImage &screen) { return !shownArea(screen).isEmpty(); }, StepTimeoutMs))
            << saved(vnc.screen(), dir.path(), QStringLiteral("chooser")) << stderrText();
        const QImage chooser = vnc.screen();
        vnc.press(VncClient::Return);
        const QString login = QStringLiteral("2|%1|%2|%3").arg(admin).arg(LoginEventText()).arg(constants.ProgramType);
        testwait::until([&] { return auditRows(database).contains(login); }, StepTimeoutMs);
        EXPECT_EQ(auditRows(database), QStringList({login}));

        // The main window's menu is enabled at the first repair-pack run after the window shows.
        std::optional<MenuEntry> torzsadat;
        ASSERT_TRUE(vnc.waitForScreen(
            [&](const QImage &screen) {
                const QPoint corner = exe.maximised ? QPoint(0, 0) : QPoint(1, 1);
                torzsadat = screen == chooser || shownArea(screen).topLeft() != corner ? std::nullopt
                                                                                       : firstMenuEntry(screen);
                return torzsadat && torzsadat->enabled;
            },
            StepTimeoutMs))
            << saved(vnc.screen(), dir.path(), QStringLiteral("menu")) << stderrText();

        // "Törzsadat", its last entry "Kilépés", and "Igen" to "Biztosan ki akar lépni?".
        const QImage bar = vnc.screen();
        // The menu opens below its caption, over the tool bar and the empty client area.
        const QRect below(torzsadat->text.left(), torzsadat->text.bottom() + 60, torzsadat->text.width(), 30);
        vnc.click(torzsadat->text.center());
        ASSERT_TRUE(vnc.waitForScreen([&](const QImage &screen) { return screen.copy(below) != bar.copy(below); },
                                      StepTimeoutMs))
            << saved(vnc.screen(), dir.path(), QStringLiteral("popup")) << stderrText();
        const QImage popup = vnc.screen();
        vnc.press(VncClient::Up);
        vnc.press(VncClient::Return);
        const QRect middle(shownArea(bar).center() - QPoint(40, 20), QSize(80, 40));
        ASSERT_TRUE(vnc.waitForScreen([&](const QImage &screen) { return screen.copy(middle) != popup.copy(middle); },
                                      StepTimeoutMs))
            << saved(vnc.screen(), dir.path(), QStringLiteral("question")) << stderrText();
        vnc.press(VncClient::Return);

        EXPECT_TRUE(process.state() == QProcess::NotRunning || process.waitForFinished(StepTimeoutMs));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << stderrText();
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(30000);
        }
        EXPECT_EQ(
            auditRows(database),
            QStringList(
                {login, QStringLiteral("3|%1|%2|%3").arg(admin).arg(LogoutEventText()).arg(constants.ProgramType)}));
        if (!::testing::Test::HasFailure())
            dir.remove();
    }
}

// One registry per log-on: a second copy, once logged in, calls the first forward, says so once
// and ends with exit code 0 without its window; the first goes on. A copy started after the first
// was killed takes over its lock and runs.
TEST(ProgramsTest, TheRegistryRunsOnceInALogOn)
{
    const QString password = QStringLiteral("Titok-123");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    dir.setAutoRemove(false);
    const QString settings = dir.filePath(QStringLiteral("settings"));
    const QString database = dir.filePath(QStringLiteral("kalvora.db"));
    const QString connection = QStringLiteral("Provider=SQLite;Data Source=") + database;
    qputenv(SettingsFolderVariable, settings.toUtf8());
    const ProgramConstants constants = *findProgramConstants(QStringLiteral("tavrin"));
    fillProgramIdentity(constants);
    writeProgramConnection(connection);
    new TDataModule1(qApp);
    ASSERT_NO_THROW(DataModule1->Connect());
    const int admin = CreateFirstAdministrator(DataModule1->adbOmnira(), QStringLiteral("admin"), QStringLiteral("Rendszer Gazda"), password);
    delete DataModule1;
    ASSERT_GT(admin, 0);
    writeSuiteConnectionStrings({connection});
    qunsetenv(SettingsFolderVariable);
    const QString runtime = runtimeFolder(dir);
    const QString login = QStringLiteral("2|%1|%2|%3").arg(admin).arg(LoginEventText()).arg(constants.ProgramType);
    const auto logins = [&] { return auditRows(database).count(login); };

    struct Copy {
        QProcess process;
        VncClient vnc;
        QImage chooser;
    };
    // Starts a copy and opens the database in its chooser; the switches log it in.
    const auto start = [&](Copy &copy) {
        const quint16 port = VncClient::freePort();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("vnc:port=%1").arg(port));
        env.insert(QString::fromLatin1(SettingsFolderVariable), settings);
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        copy.process.setProcessEnvironment(env);
        copy.process.start(QString::fromUtf8(KALVORA_EXE_TAVRIN),
                           {QStringLiteral("/Uadmin"), QStringLiteral("/P") + password});
        ASSERT_TRUE(copy.process.waitForStarted(30000));
        ASSERT_TRUE(copy.vnc.connectTo(port, StepTimeoutMs));
        ASSERT_TRUE(
            copy.vnc.waitForScreen([](const QImage &screen) { return !shownArea(screen).isEmpty(); }, StepTimeoutMs))
            << saved(copy.vnc.screen(), dir.path(), QStringLiteral("chooser"));
        copy.chooser = copy.vnc.screen();
        copy.vnc.press(VncClient::Return);
    };
    // The main window shows, maximised, with its menu enabled.
    const auto mainWindowShown = [&](Copy &copy) {
        return copy.vnc.waitForScreen(
            [&](const QImage &screen) {
                const std::optional<MenuEntry> entry = screen == copy.chooser || shownArea(screen).topLeft() != QPoint()
                    ? std::nullopt
                    : firstMenuEntry(screen);
                return entry && entry->enabled;
            },
            StepTimeoutMs);
    };
    const auto stop = [](Copy &copy) {
        if (copy.process.state() != QProcess::NotRunning) {
            copy.process.kill();
            copy.process.waitForFinished(30000);
        }
    };

    Copy first;
    start(first);
    testwait::until([&] { return logins() == 1; }, StepTimeoutMs);
    ASSERT_TRUE(mainWindowShown(first)) << saved(first.vnc.screen(), dir.path(), QStringLiteral("first"));

    // The second copy logs in, says that one runs, and ends on OK.
    Copy second;
    start(second);
    testwait::until([&] { return logins() == 2; }, StepTimeoutMs);
    ASSERT_EQ(logins(), 2);
    ASSERT_TRUE(second.vnc.waitForScreen(
        [&](const QImage &screen) { return screen != second.chooser && !shownArea(screen).isEmpty(); }, StepTimeoutMs))
        << saved(second.vnc.screen(), dir.path(), QStringLiteral("message"));
    const QRect message = shownArea(second.vnc.screen());
    EXPECT_LT(message.width(), 700) << saved(second.vnc.screen(), dir.path(), QStringLiteral("message"));
    second.vnc.press(VncClient::Return);
    EXPECT_TRUE(second.process.waitForFinished(StepTimeoutMs));
    EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process.exitCode(), 0) << second.process.readAllStandardError().toStdString();
    EXPECT_EQ(first.process.state(), QProcess::Running);
    stop(second);

    // Killed, the first leaves its lock behind: the next copy takes it over and runs.
    stop(first);
    Copy third;
    start(third);
    testwait::until([&] { return logins() == 3; }, StepTimeoutMs);
    EXPECT_TRUE(mainWindowShown(third)) << saved(third.vnc.screen(), dir.path(), QStringLiteral("third"));
    EXPECT_EQ(third.process.state(), QProcess::Running);
    stop(third);
    if (!::testing::Test::HasFailure())
        dir.remove();
}
