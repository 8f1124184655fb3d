/*
 * Lets a dialog test work through a real TDataModule1 that connects as the program does, from
 * stored settings. SetUp saves the identity and the data folder variable, redirects the folders,
 * stores the connection string and then connects; TearDown releases the module before it puts
 * these back. The query helpers go through the module's connection, so they need dm and are usable
 * only between the two.
 */
#pragma once
// A connected data module on a fresh database of the test's engine, with a private settings
// and data folder (error log), for the field set-up dialogs.

#include "common/model/base/DataModule.h"
#include "common/model/base/ErrorLog.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/CommFunc.h"
#include "platform/ui/WindowHost.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestText.h"

#include <QApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace fielddialogtest {

// Runs handler on the first modal window of class T as soon as it shows.
template <class T>
void whenShown(std::function<void(T &)> handler)
{
    whenModalShown<T>(std::move(handler));
}

class FieldDialogDbTest : public DbTest {
protected:
    bool withSchema() const override { return true; }
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Checked before anything global is changed, because both redirected folders lie inside
        // this one.
        ASSERT_TRUE(m_dir.isValid());
        m_savedIdentity = programIdentity();
        m_savedData = qgetenv("XDG_DATA_HOME");
        qputenv(SettingsFolderVariable, m_dir.filePath(QStringLiteral("settings")).toUtf8());
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
        programIdentity().ProgramType = 14;
        programIdentity().RegistryKeyName = QStringLiteral("Teszt program");
        // Comes after the folder and the key name are set, since together they decide which
        // settings file is written. Connect() takes no argument and has to find the string there.
        writeProgramConnection(db->connectionString());
        dm = std::make_unique<TDataModule1>();
        ASSERT_NO_THROW(dm->Connect());
        ASSERT_TRUE(dm->Connected());
    }
    void TearDown() override
    {
        // The module goes first, while the database it is connected to still exists.
        dm.reset();
        if (m_dir.isValid()) {
            qunsetenv(SettingsFolderVariable);
            if (m_savedData.isEmpty())
                qunsetenv("XDG_DATA_HOME");
            else
                qputenv("XDG_DATA_HOME", m_savedData);
            programIdentity() = m_savedIdentity;
        }
        DbTest::TearDown();
    }

    QSqlQuery run(const QString &sql, const QVariantList &binds = {})
    {
        return runTestSql(dm->adbOmnira(), sql, binds);
    }
    QVariant one(const QString &sql, const QVariantList &binds = {})
    {
        // No row gives an invalid QVariant. isNull() is true for that as well as for a NULL value,
        // so use rows() where the difference matters.
        QSqlQuery q = run(sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }
    // Rows of a query, values joined by "|" (NULL written "NULL").
    QStringList rows(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q = run(sql, binds);
        QStringList result;
        while (q.next()) {
            QStringList values;
            // NULL is spelled out so that it differs from an empty text: a NULL and an empty value
            // give "NULL|".
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            result << values.join(QLatin1Char('|'));
        }
        return result;
    }
    static QString errorLog()
    {
        // A log that does not exist or cannot be opened reads as empty, the same as a log without
        // entries.
        QFile f(ErrorLogFileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    std::unique_ptr<TDataModule1> dm;

private:
    QTemporaryDir m_dir;
    ProgramIdentity m_savedIdentity;
    QByteArray m_savedData;
};

} // namespace fielddialogtest
