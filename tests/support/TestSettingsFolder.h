#pragma once
// The settings store in a folder of one test: KALVORA_SETTINGS_DIR points at it while the
// object lives, and is put back afterwards.

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

class TestSettingsFolder {
public:
    TestSettingsFolder()
        : m_had(qEnvironmentVariableIsSet("KALVORA_SETTINGS_DIR")),
          m_old(qgetenv("KALVORA_SETTINGS_DIR"))
    {
        qputenv("KALVORA_SETTINGS_DIR", m_dir.path().toUtf8());
    }
    ~TestSettingsFolder()
    {
        if (m_had)
            qputenv("KALVORA_SETTINGS_DIR", m_old);
        else
            qunsetenv("KALVORA_SETTINGS_DIR");
    }
    TestSettingsFolder(const TestSettingsFolder &) = delete;
    TestSettingsFolder &operator=(const TestSettingsFolder &) = delete;

private:
    QTemporaryDir m_dir;
    bool m_had;
    QByteArray m_old;
};
