#pragma once
// A private world for the spreadsheet filler: user data and settings folders in a temporary
// folder, and a stand-in filler that records its arguments (one a line, as it got them) and
// copies the cell list, named by the suite setting "TabrinoProgram". While the test holds it
// (hold() until release()) the stand-in waits before it records, so a caller that did not wait
// for it finds no record yet, whatever the machine's load. Like the real
// filler, a reader of the copied list takes everything after a line's fourth "$" as the value.

#include "common/model/base/ProgramIdentity.h"
#include "platform/settings/SettingsKey.h"
#include "tests/support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>

class TabrinoEnvironment {
public:
    TabrinoEnvironment()
    {
        m_saved = programIdentity();
        saveEnv("XDG_DATA_HOME", path(QStringLiteral("data")));
        saveEnv(SettingsFolderVariable, path(QStringLiteral("settings")));
        programIdentity() = ProgramIdentity();
        programIdentity().ProgramType = 14;
        programIdentity().RegistryKeyName = QStringLiteral("Teszt Tabrino");
        QDir().mkpath(path(QStringLiteral("record")));
        // a folder with a blank, so the arguments show they came whole
        program = path(QStringLiteral("bin dir/Tabrino"));
        writeAll(program,
                 QStringLiteral("#!/bin/sh\n"
                                "n=0\n"
                                "while [ ! -e '%3' ] && [ $n -lt 1200 ]; do sleep 0.05; n=$((n+1)); done\n"
                                "cp \"$1\" '%1'\n"
                                "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%2.tmp'\n"
                                "mv '%2.tmp' '%2'\n")
                     .arg(record(QStringLiteral("lista")), record(QStringLiteral("args")), gate())
                     .toUtf8());
        release();
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        setProgram(program);
    }
    ~TabrinoEnvironment()
    {
        programIdentity() = m_saved;
        for (auto it = m_env.cbegin(); it != m_env.cend(); ++it) {
            if (it.value().isNull())
                qunsetenv(it.key().constData());
            else
                qputenv(it.key().constData(), it.value());
        }
    }
    TabrinoEnvironment(const TabrinoEnvironment &) = delete;
    TabrinoEnvironment &operator=(const TabrinoEnvironment &) = delete;

    void setProgram(const QString &path)
    {
        SettingsKey suite = SettingsKey::suite();
        suite.writeString(QStringLiteral("Settings"), QStringLiteral("TabrinoProgram"), path);
        suite.sync();
    }
    // The stand-in waits (at most a minute) while held.
    void hold() { QFile::remove(gate()); }
    void release() { writeAll(gate(), "x"); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString record(const QString &name) const { return path(QStringLiteral("record/") + name); }
    // The arguments the stand-in got; empty when it did not run (yet).
    QStringList args() const
    {
        const QString text = QString::fromUtf8(readAll(record(QStringLiteral("args"))));
        return text.isEmpty() ? QStringList() : text.chopped(1).split(u'\n');
    }
    QString userData() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + u'/';
    }

    QString program;

private:
    QString gate() const { return path(QStringLiteral("gate")); }
    void saveEnv(const char *name, const QString &value)
    {
        m_env.insert(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        qputenv(name, value.toUtf8());
    }

    QTemporaryDir m_dir;
    ProgramIdentity m_saved;
    QMap<QByteArray, QByteArray> m_env;
};
