#pragma once
// Shared pieces of the login, start and window tests: a data module on a fresh database of
// the test's engine with a private settings folder (and the first administrator), and a
// driver that answers the windows the start shows, one after another.

#include "common/model/administration/AdministrationRoutines.h"
#include "common/ui/administration/ElsoRendszergazda.h"
#include "common/model/administration/Jelszo.h"
#include "common/model/administration/LoginThrottle.h"
#include "common/ui/administration/MainBase.h"
#include "common/ui/administration/ProgramStart.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/CommFunc.h"
#include "platform/data/Dialect.h"
#include "platform/ui/WindowHost.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace admintest {

// Tests hash many passwords: they use the library's lowest cost (JelszoTest holds the
// programs' own cost to what is stored).
inline const bool MinimumHashCostForTests = [] {
    SetPasswordHashCost(MinimumPasswordHashCost());
    return true;
}();

inline const QString AdminName = QStringLiteral("admin");
inline const QString AdminPassword = QStringLiteral("Titok-123");
inline const QString AdminFullName = QStringLiteral("Rendszer Gazda");

using ::shownTexts;

// The window of class T that runs modally now, or none.
template <class T>
T *activeModal()
{
    auto *frame = qobject_cast<ModalFrame *>(QApplication::activeModalWidget());
    return frame ? qobject_cast<T *>(frame->content()) : nullptr;
}

// Answers windows as they show: a handler per window class runs once for each window of that
// class. Top-level windows that are not modal (the main window) are found too. A window left
// open after the time limit fails the test and is closed.
class WindowDriver {
public:
    WindowDriver()
    {
        m_poll.setInterval(10);
        m_poll.callOnTimeout([this] { poll(); });
        m_poll.start();
        m_guard.setSingleShot(true);
        m_guard.callOnTimeout([this] {
            ADD_FAILURE() << "a window was left open";
            m_poll.stop();
            while (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                d->done(IDCANCEL);
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    w->close();
            QCoreApplication::quit();
        });
        m_guard.start(testwait::GuardMs);
    }

    template <class T>
    void on(std::function<void(T &)> handler)
    {
        m_handlers[T::staticMetaObject.className()] = [handler](QWidget *w) { handler(*qobject_cast<T *>(w)); };
    }

    // Class names of the windows handled, in order.
    QStringList seen;

private:
    void poll()
    {
        QWidget *window = nullptr;
        if (auto *frame = qobject_cast<ModalFrame *>(QApplication::activeModalWidget())) {
            // Keys and shortcuts reach a window only once it is active, as a user's do.
            if (!frame->isActiveWindow())
                return;
            window = frame->content();
        }
        if (!window)
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && !qobject_cast<ModalFrame *>(w)
                    && m_handlers.count(w->metaObject()->className())) {
                    window = w;
                    break;
                }
        if (!window || m_done.contains(window))
            return;
        const auto it = m_handlers.find(window->metaObject()->className());
        if (it == m_handlers.end())
            return;
        m_done << QPointer<QWidget>(window);
        seen << QString::fromLatin1(window->metaObject()->className());
        it->second(window);
    }

    QTimer m_poll;
    QTimer m_guard;
    std::map<QByteArray, std::function<void(QWidget *)>> m_handlers;
    QList<QPointer<QWidget>> m_done;
};

// A private settings folder, the welfare program's identity and, on a fresh database of the
// test's engine, a connected data module.
class AdminDbTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_dir->isValid());
        qputenv(SettingsFolderVariable, settingsFolderPath().toUtf8());
        m_savedIdentity = programIdentity();
        m_savedTitle = applicationTitle();
        fillProgramIdentity(*findProgramConstants(QStringLiteral("somarin")));
        LoginThrottle::instance().reset();
        LoginThrottle::instance().setClock(nullptr);
        // The program folder of the main window, with the installation's "config.ini".
        ASSERT_TRUE(QDir().mkpath(programFolder()));
        writeConfigIni("DB=1.61\r\nUPDATE=\r\n");
        SetMainProgramFolder(programFolder());
    }

    QString programFolder() const { return m_dir->filePath(QStringLiteral("program")); }
    void writeConfigIni(const QByteArray &content) const
    {
        QFile file(QDir(programFolder()).filePath(QStringLiteral("config.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    void TearDown() override
    {
        delete DataModule1;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LoginThrottle::instance().reset();
        LoginThrottle::instance().setClock(nullptr);
        if (m_dir) {
            SetMainProgramFolder(QString());
            qunsetenv(SettingsFolderVariable);
            programIdentity() = m_savedIdentity;
            setApplicationTitle(m_savedTitle);
        }
        DbTest::TearDown();
    }

    QString settingsFolderPath() const { return m_dir->filePath(QStringLiteral("settings")); }
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Connects a new data module to the test database (creating the schema).
    void connectDataModule()
    {
        writeProgramConnection(db->connectionString());
        new TDataModule1(qApp);
        ASSERT_NO_THROW(DataModule1->Connect());
        ASSERT_TRUE(DataModule1->Connected());
    }

    QSqlDatabase conn() const { return DataModule1->adbOmnira(); }

    // A user of group 3 with a hashed password; validity is the end of the account's validity.
    int addUser(const QString &name, const QString &password, const QString &fullName, const QDateTime &validity,
                bool visible = true)
    {
        QSqlDatabase c = conn();
        const Dialect &d = Dialect::of(c);
        QSqlQuery q(c);
        q.prepare(d.insertReturning(QStringLiteral("AdmUser"),
                                    {QStringLiteral("FelhNev"), QStringLiteral("Jelszo"), QStringLiteral("TeljesNev"),
                                     QStringLiteral("CsoportID"), QStringLiteral("Ervenyesseg"),
                                     QStringLiteral("Visible"), QStringLiteral("Jelszocsere")},
                                    QStringLiteral("UserID")));
        q.addBindValue(name);
        q.addBindValue(HashPassword(password));
        q.addBindValue(fullName);
        q.addBindValue(3);
        q.addBindValue(d.dateTimeToSql(validity));
        q.addBindValue(visible ? 1 : 0);
        q.addBindValue(1);
        if (!q.exec() || !q.next()) {
            ADD_FAILURE() << q.lastError().text().toStdString();
            return 0;
        }
        return q.value(0).toInt();
    }

    // The first value of a query with bound values.
    QVariant value(const QString &sql, const QVariantList &binds = {}) const
    {
        QSqlQuery q(conn());
        q.prepare(sql);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        if (!q.exec()) {
            ADD_FAILURE() << q.lastError().text().toStdString();
            return {};
        }
        return q.next() ? q.value(0) : QVariant();
    }

    // The audit rows of an event type: "UserID|EventStr|ModulID" in insert order.
    QStringList auditRows(int eventType) const
    {
        QSqlQuery q(conn());
        q.prepare(QStringLiteral("SELECT UserID, EventStr, ModulID FROM AdmLog WHERE EventTypeID=? ORDER BY LogID"));
        q.addBindValue(eventType);
        QStringList rows;
        if (!q.exec())
            ADD_FAILURE() << q.lastError().text().toStdString();
        while (q.next())
            rows << QStringLiteral("%1|%2|%3")
                        .arg(q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString(),
                             q.value(1).toString(), q.value(2).toString());
        return rows;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    ProgramIdentity m_savedIdentity;
    QString m_savedTitle;
};

// AdminDbTest with a connected data module and the first administrator (m_admin), and the
// statement and grant helpers of the window tests.
class AdministratorDbTest : public AdminDbTest {
protected:
    bool withSchema() const override { return true; }
    void SetUp() override
    {
        AdminDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        connectDataModule();
        registerAdministrationRoutines();
        m_admin = CreateFirstAdministrator(DataModule1->adbOmnira(), AdminName, AdminFullName, AdminPassword);
        ASSERT_GT(m_admin, 0);
    }

    // Runs a statement with bound values; one without values runs directly (PostgreSQL
    // prepares no DDL).
    void exec(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q(conn());
        bool ok = false;
        if (binds.isEmpty()) {
            ok = q.exec(sql);
        } else {
            ok = q.prepare(sql);
            for (const QVariant &b : binds)
                q.addBindValue(b);
            ok = ok && q.exec();
        }
        ASSERT_TRUE(ok) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }

    // Grants the right (again: a seeded grant is not doubled).
    void grant(int group, int right, int programType = 14)
    {
        exec(QStringLiteral("DELETE FROM AdmJogCsop WHERE CsoportID = ? AND JogID = ? AND TipusID = ?"),
             {group, right, programType});
        exec(QStringLiteral("INSERT INTO AdmJogCsop (CsoportID, JogID, TipusID) VALUES (?, ?, ?)"),
             {group, right, programType});
    }

    int m_admin = 0;
};

} // namespace admintest
