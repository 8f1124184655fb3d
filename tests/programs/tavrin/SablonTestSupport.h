#pragma once
// The registry's merge writer registered for one window test, with a template of the registry
// in a folder of its own, the variable file in a data folder of its own, and the merged copy
// handed to the desktop (recorded, nothing opens): the "KulsoSzovegszerkeszto" setting is on.
// Everything is put back when the object goes.

#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/CommFunc.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "platform/files/IniFile.h"
#include "platform/settings/SettingsKey.h"
#include "registry/ui/letters/SzovegSzerkIktDM.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

class SablonKornyezet {
public:
    explicit SablonKornyezet(const QSqlDatabase &db)
        : m_xdg(qgetenv("XDG_DATA_HOME")),
          m_voltXdg(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
    {
        const QString sablonok = m_dir.filePath(QStringLiteral("sablonok"));
        QDir().mkpath(sablonok);
        QDir().mkpath(m_dir.filePath(QStringLiteral("data")));
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
        QFile f(sablonok + QStringLiteral("/minta.rtf"));
        if (f.open(QIODevice::WriteOnly))
            f.write("{\\rtf1 Minta}");
        f.close();
        QSqlQuery q(db);
        q.exec(QStringLiteral("INSERT INTO Iratminta (IratmintaNev, IratmintaFileName, ModulID) "
                              "VALUES ('Minta', 'minta.rtf', 12)"));
        q.exec(QStringLiteral("SELECT MAX(IratmintaID) FROM Iratminta"));
        if (q.next())
            minta = q.value(0).toInt();
        SettingsKey p = SettingsKey::program(programRegistryKeyName());
        p.writeString(QStringLiteral("Settings"), QStringLiteral("IratmintaPath"), sablonok);
        p.writeBool(QStringLiteral("Settings"), QStringLiteral("KulsoSzovegszerkeszto"), true);
        p.sync();
        ShellOpenHook = [this](const QString &fajl) {
            megnyitva << fajl;
            return true;
        };
        RegisterSzovegSzerkIkt();
    }
    ~SablonKornyezet()
    {
        RegisterSzovegSzerkIkt(false);
        ShellOpenHook = nullptr;
        if (m_voltXdg)
            qputenv("XDG_DATA_HOME", m_xdg);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    SablonKornyezet(const SablonKornyezet &) = delete;
    SablonKornyezet &operator=(const SablonKornyezet &) = delete;

    IniFile valtozok() const { return IniFile(PennardVarIniFileName()); }

    int minta = 0;
    QStringList megnyitva;

private:
    QTemporaryDir m_dir;
    QByteArray m_xdg;
    bool m_voltXdg = false;
};
