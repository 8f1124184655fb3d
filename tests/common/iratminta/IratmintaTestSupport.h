#pragma once
// A welfare data module on a fresh database with a private template folder, user data folder
// and stand-ins for the word processor and the template cutter that record their arguments;
// the desktop opener records what it was given.

#include "tests/common/administration/AdminTestSupport.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/ui/templates/IratmintaAblak.h"
#include "common/ui/templates/IratmintaIntezo.h"
#include "common/ui/lists/BaseZimra.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "platform/data/Dataset.h"
#include "platform/settings/SettingsKey.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>

class IratmintaDbTest : public admintest::AdministratorDbTest {
protected:
    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // checked here before anything relies on the database or folders.
        if (IsSkipped() || HasFatalFailure())
            return;
        saveEnv("XDG_DATA_HOME", path(QStringLiteral("data")));
        // m_folder carries the trailing slash with which the code under test reports the folder;
        // the setting below is stored without it.
        m_folder = path(QStringLiteral("sablonok")) + u'/';
        ASSERT_TRUE(QDir().mkpath(m_folder));
        setProgramValue(QStringLiteral("IratmintaPath"), path(QStringLiteral("sablonok")));
        static int counter = 0;
        m_pennard = standIn(QStringLiteral("bin/Pennard"), QStringLiteral("pennard.args"));
        m_kordeval = standIn(
            QStringLiteral("bin/Kordeval_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter),
            QStringLiteral("kordeval.args"));
        writeAll(path(QStringLiteral("bin/pennard.version")), "2.0.0.35");
        SettingsKey suite = SettingsKey::suite();
        suite.writeString(QStringLiteral("Settings"), QStringLiteral("PennardProgram"), m_pennard);
        suite.writeString(QStringLiteral("Settings"), QStringLiteral("KordevalProgram"), m_kordeval);
        // Written out now, so that code opening the settings through another key object finds the
        // paths.
        suite.sync();
        // Returning true reports success to the caller although nothing is opened.
        ShellOpenHook = [this](const QString &file) {
            m_opened << file;
            return true;
        };
    }

    void TearDown() override
    {
        // The hooks are globals and this one captures the fixture, so leaving it set would let a
        // later test call into a destroyed object.
        ShellOpenHook = nullptr;
        IratmintaFileChooser = nullptr;
        TfrmBaseZimra::SaveFileChooser = nullptr;
        for (auto it = m_env.cbegin(); it != m_env.cend(); ++it) {
            // A null value marks a variable that was not set before; an empty but non-null one is
            // put back as empty.
            if (it.value().isNull())
                qunsetenv(it.key().constData());
            else
                qputenv(it.key().constData(), it.value());
        }
        m_env.clear();
        AdministratorDbTest::TearDown();
    }

    void setProgramValue(const QString &name, const QVariant &value)
    {
        SettingsKey key = programSettings();
        // Only booleans keep their type; any other value, a number included, is stored as its
        // text.
        if (value.typeId() == QMetaType::Bool)
            key.writeBool(QStringLiteral("Settings"), name, value.toBool());
        else
            key.writeString(QStringLiteral("Settings"), name, value.toString());
        key.sync();
    }

    // A template row; its id.
    int addTemplate(const QString &name, const QString &file, const QVariant &kind, int modul = 14, bool aktiv = true,
                    const QVariant &dbTipus = QVariant(), const QVariant &owner = QVariant())
    {
        // An omitted dbTipus or owner is an invalid QVariant and is stored as NULL, which the
        // listing treats differently from a foreign database type.
        exec(QStringLiteral("INSERT INTO Iratminta (IratmintaNev, IratmintaFileName, EllatasID, ModulID, Aktiv, "
                            "DBTipus, OwnerID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {name, file, kind, modul, aktiv ? 1 : 0, dbTipus, owner});
        // Relies on a new row getting the highest id, so nothing else may insert templates in
        // between.
        return value(QStringLiteral("SELECT MAX(IratmintaID) FROM Iratminta")).toInt();
    }

    // The values of one column of a dataset's rows.
    static QStringList column(Dataset &ds, const QString &field)
    {
        QStringList out;
        const int rows = ds.recordCount();
        for (int r = 0; r < rows; ++r)
            out << ds.fieldByName(field)->valueAt(r).toString();
        return out;
    }

    // The arguments a stand-in was started with, once it has written them.
    QStringList recorded(const QString &name) const
    {
        const QString file = path(QStringLiteral("record/") + name);
        // The program runs on its own after being started, so its file may appear only later.
        testwait::until([&] { return QFile::exists(file); });
        QString text = QString::fromUtf8(readAll(file));
        // The script ends each argument with a line feed; without the chop, "a\nb\n" would split
        // into three entries.
        if (text.endsWith(u'\n'))
            text.chop(1);
        // The placeholder makes a comparison fail with a readable reason when the program never
        // started. A start without arguments gives one empty string instead.
        return QFile::exists(file) ? text.split(u'\n') : QStringList{QStringLiteral("<nem indult>")};
    }

    QString m_folder;
    QString m_pennard;
    QString m_kordeval;
    QStringList m_opened;

private:
    // Call it once per variable: a second call would store the test's own value as the one to
    // restore.
    void saveEnv(const char *name, const QString &value)
    {
        m_env.insert(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        qputenv(name, value.toUtf8());
    }
    // A script that writes its arguments, one a line, to record/<recordName>.
    QString standIn(const QString &name, const QString &recordName)
    {
        const QString file = path(name);
        QDir().mkpath(path(QStringLiteral("record")));
        const QString record = path(QStringLiteral("record/") + recordName);
        // The arguments go to a .tmp file that is then renamed, because recorded waits only for
        // the file to exist and must not read it half written. The single arg call fills every %1,
        // while the %s for printf is left alone.
        writeAll(file,
                 QStringLiteral("#!/bin/sh\n"
                                "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\n"
                                "mv '%1.tmp' '%1'\n")
                     .arg(record)
                     .toUtf8());
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return file;
    }

    QMap<QByteArray, QByteArray> m_env;
};

// The template manager's tests: the window opened as a child window, an action run as the idle
// update would.
class IratmintaIntezoDbTest : public IratmintaDbTest {
protected:
    FormPtr<TfrmIratmintaIntezo> open()
    {
        auto *w = CreateForm<TfrmIratmintaIntezo>(nullptr, m_admin, 0, FormStyleMDIChild);
        w->Show();
        // Lets the show and layout events run before a test looks at the window.
        QApplication::processEvents();
        return FormPtr<TfrmIratmintaIntezo>(w);
    }
    // A disabled QAction ignores trigger(), so the enabled states are refreshed first; the second
    // refresh lets the test check them as the action left them.
    static void trigger(TfrmIratmintaIntezo *w, QAction *action)
    {
        w->UpdateActions();
        action->trigger();
        QApplication::processEvents();
        w->UpdateActions();
    }
};
