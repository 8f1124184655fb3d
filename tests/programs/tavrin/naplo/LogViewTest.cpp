// The log viewer and the upload window: the log shown, the settings kept, the mail link handed
// to the desktop, and an upload from the viewer to a local FTP server.

#include "common/model/base/ErrorLog.h"
#include "common/model/base/ProgramIdentity.h"
#include "platform/core/MessageBox.h"
#include "platform/files/IniFile.h"
#include "platform/settings/SettingsKey.h"
#include "registry/ui/log/FtpUpload.h"
#include "registry/ui/log/LogView.h"
#include "registry/model/log/NaploFeltoltes.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestWait.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

// QDesktopServices passes a link to a registered handler by invoking a named slot on a QObject, so
// this class needs its own meta-object. It is declared in a .cpp, which is why LogViewTest.moc is
// included at the end of the file.
class LogViewUrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    // The slot is found by its name, so it has to stay in step with the string "open" given to
    // setUrlHandler. It stores the link and opens nothing, and the test reads the list afterwards.
    void open(const QUrl &url) { urls << url; }
};

namespace {

// The same text goes to the server, is returned by the password callback and is then searched for
// in the files of the run. It must therefore not occur there for another reason.
const QString FtpJelszo = QStringLiteral("Ablak-4410-jelszo");

QString fixtureFile(const char *name)
{
    return QDir(QStringLiteral(KALVORA_TEST_DATA_DIR "/fixtures")).filePath(QLatin1String(name));
}

// Points the data and settings folders into a temporary directory for the length of one test.
// GoogleTest builds a new fixture object for each test, so m_dir and m_env start empty and no log
// or setting carries over from an earlier test.
class LogViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp before a variable is changed and the test body is not
        // run. TearDown still runs, but m_env is then empty and there is nothing to restore.
        ASSERT_TRUE(m_dir.isValid());
        save("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")));
        save("KALVORA_SETTINGS_DIR", m_dir.filePath(QStringLiteral("settings")));
        // Comes after both variables are redirected, so a path derived from them lies in the
        // temporary directory. mkpath also creates missing parent folders.
        QDir().mkpath(NaploMappa());
    }
    void TearDown() override
    {
        // A null saved value stands for a variable that was not set before the test, so it is
        // removed again instead of being left as an empty one.
        for (auto it = m_env.cbegin(); it != m_env.cend(); ++it) {
            if (it.value().isNull())
                qunsetenv(it.key().constData());
            else
                qputenv(it.key().constData(), it.value());
        }
        // These hooks are static and outlive the test. Password callbacks set in the tests capture
        // local variables by reference, so they must be dropped before a later test could call
        // them.
        TfrmftpUpload::setJelszoKeres({});
        TfrmftpUpload::setCaFile(QString());
        TfrmftpUpload::setOnlineCheck({});
    }
    // Call it once per variable in a test: a second call would replace the saved original with the
    // redirected value, and TearDown would then restore the wrong one.
    void save(const char *name, const QString &value)
    {
        m_env.insert(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        qputenv(name, value.toUtf8());
    }
    static FormPtr<TfrmLogView> open()
    {
        auto *w = CreateForm<TfrmLogView>(nullptr, 1, 0, FormStyleMDIChild);
        w->Show();
        // Handles the events queued by Show, so that the caller gets a window that has already
        // processed them. FormPtr then owns the form and releases it at the end of the caller's
        // scope.
        QApplication::processEvents();
        return FormPtr<TfrmLogView>(w);
    }
    // Every file under the settings and data folders, read whole.
    QByteArray everyFile() const
    {
        // The contents are joined without separators and searched as raw bytes, so a search finds
        // text stored as plain UTF-8. Hidden files are included, and a file that cannot be opened
        // adds nothing.
        QByteArray all;
        QDirIterator it(m_dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                all += f.readAll();
        }
        return all;
    }

    QTemporaryDir m_dir;
    QMap<QByteArray, QByteArray> m_env;
};

// Opens the window three times: the first one sets the controls, the second must find them again
// from the stored settings together with a log written in between, and the third must remove a
// password planted in the settings.
TEST_F(LogViewTest, ShowsTheLogAndKeepsTheSettings)
{
    {
        auto w = open();
        EXPECT_TRUE(w->Memo1->toPlainText().isEmpty()); // no log yet
        EXPECT_TRUE(w->gbProxy->isHidden());
        tick(w->cbProxy, true);
        EXPECT_FALSE(w->gbProxy->isHidden());
        tick(w->cbPassziv, true);
        retype(w->edProxyHost, QStringLiteral("proxy.hivatal.hu"));
        retype(w->edProxyPort, QStringLiteral("8080"));
        // Typed like the other proxy fields, but expected back empty at the next opening and
        // absent from the files on disk.
        retype(w->edProxyJelszo, QStringLiteral("nem-marad"));
        EXPECT_TRUE(chooseIndexByKeys(w->cbProxyTipus, 6));
        w->Close();
    }
    QFile log(ErrorLogFileName());
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    // The quotes and the two-byte letter show that the log is decoded as UTF-8 and displayed
    // unchanged, including its closing line break.
    log.write("2026.12.14 10:00:00 'Hiba' ő\n");
    log.close();
    {
        auto w = open();
        EXPECT_EQ(w->Memo1->toPlainText(), QStringLiteral("2026.12.14 10:00:00 'Hiba' ő\n"));
        EXPECT_TRUE(w->cbProxy->isChecked());
        EXPECT_FALSE(w->gbProxy->isHidden());
        EXPECT_TRUE(w->cbPassziv->isChecked());
        EXPECT_EQ(w->edProxyHost->text(), QStringLiteral("proxy.hivatal.hu"));
        EXPECT_EQ(w->cbProxyTipus->currentIndex(), 6);
        EXPECT_EQ(w->cbProxyTipus->currentText(), QStringLiteral("Http Proxy FTP támogatással"));
        EXPECT_TRUE(w->edProxyJelszo->text().isEmpty()); // no keyring in the tests: not kept
        w->aSzavakTordelese->trigger();
        EXPECT_EQ(w->Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        w->Close();
    }
    // Searched after both windows are closed, so whatever they write on closing is covered as
    // well.
    EXPECT_FALSE(everyFile().contains("nem-marad"));

    // An old stored proxy password leaves the settings at the first opening.
    SettingsKey key = programSettings();
    key.writeString(QStringLiteral("Settings"), QStringLiteral("ProxyPsswd"), QStringLiteral("regi-jelszo"));
    key.sync();
    {
        auto w = open();
        w->Close();
    }
    // Asks a newly opened settings object instead of the key that wrote the value. The byte search
    // after it also covers copies left elsewhere under the folder.
    EXPECT_FALSE(programSettings().valueExists(QStringLiteral("Settings"), QStringLiteral("ProxyPsswd")));
    EXPECT_FALSE(everyFile().contains("regi-jelszo"));
}

TEST_F(LogViewTest, MailsTheLogThroughTheDesktop)
{
    QFile log(ErrorLogFileName());
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    // The characters &, ? and # have a meaning inside a link. Left unescaped, the "&" would split
    // the body into a further query item and the "#" would cut off the rest as a fragment.
    const QByteArray text = "a & b ? c # ő\nmásodik sor\n";
    log.write(text);
    log.close();
    LogViewUrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &recorder, "open");
    {
        auto w = open();
        w->btnLevel->click();
        w->Close();
    }
    // The registration is process-wide and refers to a local object, so it is taken back before
    // the recorder goes out of scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    ASSERT_EQ(recorder.urls.size(), 1);
    const QUrlQuery q(recorder.urls.first());
    const auto items = q.queryItems(QUrl::FullyDecoded);
    // Two items, the subject and the body. The count fails if a character of the log text has
    // broken the link apart, and it also guards the two at() calls below.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(0).second, QFileInfo(ErrorLogFileName()).fileName());
    EXPECT_EQ(items.at(1).second, QString::fromUtf8(text));
}

TEST_F(LogViewTest, UploadsFromTheViewer)
{
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"), QStringLiteral("import pyftpdlib, OpenSSL")});
    // waitForFinished is also false when python3 cannot be started, so a machine without the
    // interpreter or without one of the two modules skips the test instead of failing it.
    if (!probe.waitForFinished(testwait::ProgramTimeoutMs) || probe.exitCode() != 0)
        GTEST_SKIP() << "pyftpdlib is not installed";
    // Declared before the server, so on an early return the process is destroyed first and its
    // root folder is removed after that.
    QTemporaryDir root;
    QProcess server;
    server.start(QStringLiteral("/usr/bin/python3"),
                 {fixtureFile("ftpserver.py"), QStringLiteral("--root"), root.path(), QStringLiteral("--user"),
                  QStringLiteral("naplo"), QStringLiteral("--password"), FtpJelszo, QStringLiteral("--cert"),
                  fixtureFile("server.pem"), QStringLiteral("--key"), fixtureFile("server.key")});
    int port = 0;
    // The server reports its port on standard output. toInt gives 0 for a line that is not a
    // number, so the loop reads on until a real port arrives. It ends with port 0 if nothing comes
    // within the timeout or the server exits.
    while (port == 0 && server.waitForReadyRead(testwait::ProgramTimeoutMs))
        if (server.canReadLine())
            port = server.readLine().trimmed().toInt();
    ASSERT_GT(port, 0);

    QFile log(ErrorLogFileName());
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("hiba\n");
    log.close();
    SettingsKey suite = SettingsKey::suite();
    suite.writeString(QStringLiteral("Settings"), QStringLiteral("NaploFeltoltesKiszolgalo"),
                      QStringLiteral("127.0.0.1"));
    suite.writeInteger(QStringLiteral("Settings"), QStringLiteral("NaploFeltoltesPort"), port);
    suite.writeString(QStringLiteral("Settings"), QStringLiteral("NaploFeltoltesFelhasznalo"), QStringLiteral("naplo"));
    suite.sync();
    int asked = 0;
    TfrmftpUpload::setJelszoKeres([&](const QString &) -> std::optional<QString> {
        ++asked;
        return FtpJelszo;
    });
    TfrmftpUpload::setCaFile(fixtureFile("ca.pem"));
    // Replaces the check for a network connection, so the result does not depend on the machine
    // being online.
    TfrmftpUpload::setOnlineCheck([] { return true; });

    int result = -1;
    QStringList uzenetek;
    {
        ScriptedMessageBoxes boxes;
        auto w = open();
        retype(w->edIntezmeny, QStringLiteral("Hivatal Teszt"));
        tick(w->cbPassziv, true);
        // The proxy is filled but not ticked: it is not used.
        retype(w->edProxyHost, QStringLiteral("nincs.ilyen.proxy"));
        retype(w->edProxyPort, QStringLiteral("3128"));
        EXPECT_TRUE(chooseIndexByKeys(w->cbProxyTipus, 6));
        // Registered before the click on btnBekuldes, because that click brings up the modal
        // window and the handler has to work inside it.
        whenModalShown<TfrmftpUpload>([&](TfrmftpUpload &u) {
            EXPECT_EQ(u.lbUzenetek->item(0)->text(), QStringLiteral("A összesen  1 db file kerül elküldésre."));
            EXPECT_TRUE(u.btnKuldes->isEnabled());
            u.btnKuldes->click();
            // The upload goes on after the click returns. The messages are collected once it has
            // ended and before btnBezar closes the window that holds them.
            EXPECT_TRUE(testwait::until([&] { return !u.Fut(); }));
            for (int i = 0; i < u.lbUzenetek->count(); ++i)
                uzenetek << u.lbUzenetek->item(i)->text();
            u.btnBezar->click();
        });
        w->btnBekuldes->click();
        result = w->ModalResult();
        w->Close();
        QStringList shown;
        for (const MessageBoxRequest &r : boxes.shown())
            shown << r.text;
        EXPECT_EQ(shown, QStringList{QStringLiteral("Adatok elküldése kész!")});
    }
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(uzenetek.contains(
        QStringLiteral("A %1 nevü file küldése sikeres .").arg(QFileInfo(ErrorLogFileName()).fileName())))
        << uzenetek.join(QLatin1Char('\n')).toStdString();
    // The institution typed in the viewer becomes the folder on the server, so the log is expected
    // under "Hivatal Teszt/" with its own file name.
    QFile stored(
        QDir(root.path()).filePath(QStringLiteral("Hivatal Teszt/") + QFileInfo(ErrorLogFileName()).fileName()));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), QByteArray("hiba\n"));
    const IniFile zimra(ZimraIniFileName());
    EXPECT_EQ(zimra.readString(QStringLiteral("FTPSetting"), QStringLiteral("FTPIntezmeny")),
              QStringLiteral("Hivatal Teszt"));
    // The password is in no file of the run: settings, zimra.ini, the protocol, the error log.
    EXPECT_FALSE(everyFile().contains(FtpJelszo.toUtf8()));
    Q_UNUSED(result);
    // The process is ended and waited for before the temporary root folder is removed.
    server.kill();
    server.waitForFinished(testwait::ProgramTimeoutMs);
}

// With an institution stored but no server configured, sending must stop at a single message. The
// online check says yes, so the missing upload place is the reason, and the password must not have
// been asked for.
TEST_F(LogViewTest, WithoutAnUploadPlaceNothingIsSent)
{
    FtpBeallitasok b;
    b.intezmeny = QStringLiteral("Hivatal");
    ASSERT_TRUE(WriteZimraIni(ZimraIniFileName(), {}, b));
    TfrmftpUpload::setOnlineCheck([] { return true; });
    bool asked = false;
    TfrmftpUpload::setJelszoKeres([&](const QString &) -> std::optional<QString> {
        asked = true;
        return QString();
    });
    ScriptedMessageBoxes boxes;
    auto *u = CreateForm<TfrmftpUpload>(nullptr, 1, 0, FormStyleMDIChild);
    FormPtr<TfrmftpUpload> guard(u);
    u->btnKuldes->click();
    EXPECT_FALSE(u->Fut());
    EXPECT_FALSE(asked);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().text, QStringLiteral("Nincs beállítva a naplók feltöltési helye."));

    // "Bezár" answers Cancel once the user stopped the run, OK otherwise.
    u->Bezar();
    EXPECT_EQ(u->ModalResult(), IDOK);
    u->Megszakitas();
    u->Bezar();
    EXPECT_EQ(u->ModalResult(), IDCANCEL);
}

} // namespace

#include "LogViewTest.moc"
