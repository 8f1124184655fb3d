#pragma once
// The word processor's stand-in: a script in <folder>/bin that appends a line of its arguments
// to <folder>/pennard.log at each start, its version file beside it, named in the suite setting
// the programs start the word processor from.

#include "platform/settings/SettingsKey.h"

#include <QDir>
#include <QFile>
#include <QString>

struct StandInPennard {
    QString program;
    QString log;

    // Installs the stand-in; false when a file could not be written.
    bool install(const QString &folder)
    {
        const QDir dir(folder);
        if (!dir.mkpath(QStringLiteral("bin")))
            return false;
        program = dir.filePath(QStringLiteral("bin/Pennard"));
        log = dir.filePath(QStringLiteral("pennard.log"));
        QFile script(program);
        if (!script.open(QIODevice::WriteOnly))
            return false;
        script.write(QStringLiteral("#!/bin/sh\necho \"$*\" >> '%1'\n").arg(log).toUtf8());
        script.close();
        if (!script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
        QFile version(dir.filePath(QStringLiteral("bin/pennard.version")));
        if (!version.open(QIODevice::WriteOnly) || version.write("2.0.0.35") != 8)
            return false;
        version.close();
        SettingsKey suite = SettingsKey::suite();
        suite.writeString(QStringLiteral("Settings"), QStringLiteral("PennardProgram"), program);
        suite.sync();
        return true;
    }

    // The starts so far: the log's lines.
    int starts() const
    {
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        return int(f.readAll().count('\n'));
    }
};
