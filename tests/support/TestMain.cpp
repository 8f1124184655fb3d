// Shared main of every test executable: a headless QApplication, then GoogleTest. Built with
// KALVORA_TEST_CORE it is the main of the model-only executables: a QCoreApplication, no widgets.
// Tests of one executable run in one process and in any order, so a test must leave the
// process as it found it: a listener compares what it can see of the process-wide state before
// and after each test and fails the run, naming the test, when something was left behind.
#include "platform/core/LocalTime.h"
#include "tests/support/TestDbDrops.h"

#ifdef KALVORA_TEST_CORE
#include <QCoreApplication>
#else
#include <QApplication>
#include <QWidget>
#endif
#include <QByteArray>
#include <QDir>
#include <QLocale>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <clocale>
#include <iostream>

namespace {

// What tests may change but must put back.
QStringList processState()
{
    QStringList state;
    QStringList env = QProcessEnvironment::systemEnvironment().toStringList();
    env.sort();
    for (const QString &entry : std::as_const(env))
        state << QStringLiteral("environment: ") + entry;
    state << QStringLiteral("C locale: ") + QString::fromLocal8Bit(std::setlocale(LC_ALL, nullptr));
    state << QStringLiteral("Qt default locale: ") + QLocale().name();
    state << QStringLiteral("working folder: ") + QDir::currentPath();
    state << QStringLiteral("application: ") + QCoreApplication::organizationName() + QLatin1Char('/')
            + QCoreApplication::applicationName();
    QStringList connections = QSqlDatabase::connectionNames();
    connections.sort();
    for (const QString &name : std::as_const(connections))
        state << QStringLiteral("database connection: ") + name;
#ifndef KALVORA_TEST_CORE
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            state << QStringLiteral("open window: ") + QString::fromLatin1(w->metaObject()->className())
                    + QLatin1Char(' ') + w->objectName();
    if (QWidget *modal = QApplication::activeModalWidget())
        state << QStringLiteral("modal window: ") + QString::fromLatin1(modal->metaObject()->className());
#endif
    return state;
}

class StateCheck : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo &) override { m_before = processState(); }
    void OnTestEnd(const ::testing::TestInfo &info) override
    {
        const QStringList after = processState();
        if (after == m_before)
            return;
        const std::string name = std::string(info.test_suite_name()) + "." + info.name();
        for (const QString &s : std::as_const(m_before))
            if (!after.contains(s))
                std::cerr << "[ LEFT     ] " << name << " changed: " << s.toStdString() << "\n";
        for (const QString &s : after)
            if (!m_before.contains(s))
                std::cerr << "[ LEFT     ] " << name << " left: " << s.toStdString() << "\n";
        m_leaks << QString::fromStdString(name);
    }
    QStringList m_leaks;

private:
    QStringList m_before;
};

} // namespace

int main(int argc, char **argv)
{
    PinLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Database passwords the tests save go to a password file of the run, never to the user's
    // own file or keyring: no Secret Service is reachable.
    QTemporaryDir passwords;
    qputenv("PGPASSFILE", QDir(passwords.path()).filePath(QStringLiteral("pgpass")).toUtf8());
    qputenv(
        "DBUS_SESSION_BUS_ADDRESS",
        QDir(passwords.path()).filePath(QStringLiteral("nincs-busz")).prepend(QStringLiteral("unix:path=")).toUtf8());
#ifdef KALVORA_TEST_CORE
    QCoreApplication app(argc, argv);
#else
    QApplication app(argc, argv);
#endif
    QCoreApplication::setOrganizationName(QStringLiteral("Kalvora"));
    ::testing::InitGoogleMock(&argc, argv);
    auto *check = new StateCheck;
    ::testing::UnitTest::GetInstance()->listeners().Append(check);
    const int result = RUN_ALL_TESTS();
    finishTestDatabaseDrops();
    if (!check->m_leaks.isEmpty()) {
        std::cerr << "[  FAILED  ] tests that left the process changed: "
                  << check->m_leaks.join(QStringLiteral(", ")).toStdString() << "\n";
        return 1;
    }
    return result;
}
