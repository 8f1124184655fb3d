// Shared main of every test executable: a headless QApplication, then GoogleTest.
#include <QApplication>
#include <QByteArray>
#include <gmock/gmock.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kalvora"));
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
