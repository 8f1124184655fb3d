// The log upload against a real FTP server on loopback (pyftpdlib, with and without explicit
// TLS under a fixture authority), the settings file it reads, the mail link, and the two windows.

#include "platform/files/IniFile.h"
#include "platform/settings/SettingsKey.h"
#include "registry/ui/log/FtpUpload.h"
#include "registry/ui/log/LogView.h"
#include "registry/model/log/NaploFeltoltes.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestWait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// The server account is created with this password and adatok() sends it by default. The text is
// distinctive, so finding it in a message or protocol line means a leak and not a chance match.
const QString Jelszo = QStringLiteral("Titok-7391-jelszo");
const QString ProxyJelszo = QStringLiteral("Proxy-5527-titok");
// Also the name of the remote folder, so its spaces and accented letters have to survive the FTP
// commands as well as the messages.
const QString Intezmeny = QStringLiteral("Polgármesteri Hivatal Település");

QString fixture(const char *name)
{
    return QDir(QStringLiteral(KALVORA_TEST_DATA_DIR "/fixtures")).filePath(QLatin1String(name));
}

// Tries the imports in the same interpreter that FtpServer starts, so a machine without them skips
// the server tests instead of failing them. The exit code counts only after a normal exit, hence
// both checks.
bool ftpServerAvailable()
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import pyftpdlib, OpenSSL")});
    return p.waitForFinished(testwait::ProgramTimeoutMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A local FTP server with one account; stopped when the object goes.
class FtpServer {
public:
    enum class Tls { None, Trusted, Untrusted };
    // Blocks until the script has printed its port. If it never does, the port stays 0, which is
    // why tests assert port() > 0 before relying on the server.
    FtpServer(Tls tls = Tls::Trusted, int limit = 0)
    {
        QStringList args{
            fixture("ftpserver.py"),   QStringLiteral("--root"),     m_root.path(), QStringLiteral("--user"),
            QStringLiteral("kalvora"), QStringLiteral("--password"), Jelszo};
        if (tls != Tls::None) {
            // The client is given ca.pem in adatok(); the untrusted pair is there to fail the
            // check against it.
            const char *cert = tls == Tls::Trusted ? "server.pem" : "untrusted.pem";
            const char *key = tls == Tls::Trusted ? "server.key" : "untrusted.key";
            args << QStringLiteral("--cert") << fixture(cert) << QStringLiteral("--key") << fixture(key);
        }
        if (limit)
            args << QStringLiteral("--limit") << QString::number(limit);
        // Keeps what the script writes to stderr out of the stream from which the port is read.
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QStringLiteral("/usr/bin/python3"), args);
        // Data may arrive before its line is complete, so the loop waits again until a whole line
        // can be read. A line that is no number gives 0 and the wait goes on; a timeout or the
        // script's exit ends it.
        while (m_port == 0 && m_process.waitForReadyRead(testwait::ProgramTimeoutMs)) {
            if (m_process.canReadLine())
                m_port = m_process.readLine().trimmed().toInt();
        }
    }
    // Waits after the kill so that the process is gone before its root folder is removed.
    ~FtpServer()
    {
        m_process.kill();
        m_process.waitForFinished(testwait::ProgramTimeoutMs);
    }
    int port() const { return m_port; }
    QString root() const { return m_root.path(); }
    // A missing file gives a null array, which the tests use to show that nothing was uploaded.
    QByteArray file(const QString &relative) const
    {
        QFile f(QDir(m_root.path()).filePath(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    // Declared before the process, hence destroyed after it.
    QTemporaryDir m_root;
    QProcess m_process;
    int m_port = 0;
};

// What one run said, in order.
struct Futas {
    QStringList uzenetek;
    QStringList protokoll;
    // Texts only; the number that comes with each box is dropped in run().
    QStringList dobozok;
    bool vege = false;
    // The argument of the closing signal. It is true after a failed connection or a refusal too,
    // not just after an abort.
    bool cancelled = false;
};

// Gives each test its own data and settings folders through environment variables. A test writes
// logs with naplo(), describes the upload with adatok() and gets everything it reported back from
// run() as a Futas.
class LogUploadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Both variables are set before NaploMappa() is called below, so that a path taken from
        // them lies in the temporary folder.
        save("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")));
        save("KALVORA_SETTINGS_DIR", m_dir.filePath(QStringLiteral("settings")));
        QDir().mkpath(NaploMappa());
    }
    void TearDown() override
    {
        // A null value marks a variable that was not set before the test; it is removed again
        // rather than left empty.
        for (auto it = m_env.cbegin(); it != m_env.cend(); ++it) {
            if (it.value().isNull())
                qunsetenv(it.key().constData());
            else
                qputenv(it.key().constData(), it.value());
        }
        // These setters are static, so anything they hold would carry over into the next test.
        TfrmftpUpload::setJelszoKeres({});
        TfrmftpUpload::setCaFile(QString());
        TfrmftpUpload::setOnlineCheck({});
    }
    // Call it once per variable in a test: a second call would record the test's own value as the
    // one to restore.
    void save(const char *name, const QString &value)
    {
        m_env.insert(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        qputenv(name, value.toUtf8());
    }

    // Replaces the content of an existing file, which the second upload of the first test relies
    // on. Uploads list the bare name, not the returned path.
    QString naplo(const QString &name, const QByteArray &content)
    {
        const QString path = QDir(NaploMappa()).filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }

    // Describes an upload that should succeed: loopback, passive mode, the fixture authority.
    // Tests change single fields afterwards to provoke a failure.
    FtpFeltoltes::Adatok adatok(const FtpServer &server, const QStringList &files, const QString &password = Jelszo)
    {
        FtpFeltoltes::Adatok a;
        a.endpoint.host = QStringLiteral("127.0.0.1");
        a.endpoint.port = server.port();
        a.endpoint.user = QStringLiteral("kalvora");
        a.endpoint.password = password;
        a.endpoint.passive = true;
        a.endpoint.caFile = fixture("ca.pem");
        a.intezmeny = Intezmeny;
        a.files = files;
        a.folder = NaploMappa();
        // Answers for the network check, so the tests run on a machine without Internet access.
        a.online = [] { return true; };
        return a;
    }

    // Calls run() directly in the test's thread. The lambdas are connected without a receiver and
    // so execute as each signal is emitted, which keeps the lines in order and lets them refer to
    // locals safely until the return.
    Futas run(FtpFeltoltes::Adatok a, bool megszakit = false)
    {
        Futas f;
        FtpFeltoltes feltoltes(std::move(a));
        QObject::connect(&feltoltes, &FtpFeltoltes::uzenet, [&](const QString &s) { f.uzenetek << s; });
        QObject::connect(&feltoltes, &FtpFeltoltes::protokoll, [&](const QString &s) { f.protokoll << s; });
        QObject::connect(&feltoltes, &FtpFeltoltes::doboz, [&](int, const QString &s) { f.dobozok << s; });
        QObject::connect(&feltoltes, &FtpFeltoltes::haladas, [&](qint64 done, qint64) {
            // Waits for the first bytes to be counted, so the abort hits a transfer under way and
            // not the connecting or the login.
            if (megszakit && done > 0)
                feltoltes.megszakit();
        });
        QObject::connect(&feltoltes, &FtpFeltoltes::vege, [&](bool c) {
            f.vege = true;
            f.cancelled = c;
        });
        feltoltes.run();
        return f;
    }

    QTemporaryDir m_dir;
    QMap<QByteArray, QByteArray> m_env;
};

TEST_F(LogUploadTest, FirstAndSecondUploadOfAnOffice)
{
    if (!ftpServerAvailable())
        GTEST_SKIP() << "pyftpdlib is not installed";
    FtpServer server;
    ASSERT_GT(server.port(), 0);
    naplo(QStringLiteral("Tavrin.log"), "2026.12.14 hiba: 'x' & ő\n");

    const Futas first = run(adatok(server, {QStringLiteral("Tavrin.log")}));
    EXPECT_TRUE(first.vege);
    EXPECT_FALSE(first.cancelled);
    // Compares the whole list, so an extra, missing or reordered message fails too. The space
    // before the full stop in the success line belongs to the expected text.
    EXPECT_EQ(
        first.uzenetek,
        (QStringList{QStringLiteral("A Polgármesteri Hivatal Település nevü intézmény adatainak az előkészítése."),
                     QStringLiteral("A Tavrin.log nevü file elküldésre vár."),
                     QStringLiteral("A Tavrin.log nevü file küldés alatt."),
                     QStringLiteral("A Tavrin.log nevü file küldése sikeres ."),
                     QStringLiteral("Adatok elküldése kész!")}));
    EXPECT_EQ(first.dobozok, QStringList{QStringLiteral("Adatok elküldése kész!")});
    // The bytes must arrive unchanged, with the line feed and the two-byte ő intact.
    EXPECT_EQ(server.file(Intezmeny + QStringLiteral("/Tavrin.log")), QByteArray("2026.12.14 hiba: 'x' & ő\n"));
    // Fetched before the second run, so the checks below concern the first run's protocol. AUTH is
    // the FTP command that asks for TLS.
    const QByteArray protokoll = server.file(Intezmeny + QStringLiteral("/Ftpupload.log"));
    EXPECT_TRUE(protokoll.contains("AUTH")) << protokoll.constData();
    EXPECT_TRUE(protokoll.contains("elérhető")) << protokoll.constData();
    EXPECT_FALSE(first.protokoll.contains(QStringLiteral("A kapcsolat nem titkosított.")));

    // Shorter than the first content, so a leftover tail would show if the upload did not replace
    // the file.
    naplo(QStringLiteral("Tavrin.log"), "második\n");
    const Futas second = run(adatok(server, {QStringLiteral("Tavrin.log")}));
    EXPECT_TRUE(second.uzenetek.contains(
        QStringLiteral("A Polgármesteri Hivatal Település nevü intézmény már küldött be adatokat!")));
    EXPECT_TRUE(second.uzenetek.contains(QStringLiteral("Adatok elküldése kész!")));
    EXPECT_EQ(server.file(Intezmeny + QStringLiteral("/Tavrin.log")), QByteArray("második\n"));

    // The password went nowhere.
    for (const Futas *f : {&first, &second})
        for (const QString &line : f->protokoll + f->uzenetek)
            EXPECT_FALSE(line.contains(Jelszo)) << line.toStdString();
    // The loop above covers what the signals reported; this covers the protocol file left on the
    // server.
    EXPECT_FALSE(protokoll.contains(Jelszo.toUtf8()));
}

TEST_F(LogUploadTest, AnEmptyListSendsTheProtocolOnlyAndEntriesOutsideTheFolderAreNotSent)
{
    if (!ftpServerAvailable())
        GTEST_SKIP() << "pyftpdlib is not installed";
    FtpServer server;
    ASSERT_GT(server.port(), 0);
    // Even with no log to send, the office's folder is created and the protocol put into it.
    const Futas empty = run(adatok(server, {}));
    EXPECT_FALSE(empty.cancelled);
    const QStringList sent = QDir(QDir(server.root()).filePath(Intezmeny)).entryList(QDir::Files);
    EXPECT_EQ(sent, QStringList{QStringLiteral("Ftpupload.log")});

    // Outside the data folder, through "..", and absolute: refused, the upload goes on.
    const QString outside = m_dir.filePath(QStringLiteral("titkos.txt"));
    // Opening for writing creates the file. It has to exist, or the absolute path could be turned
    // down merely for being missing.
    QFile(outside).open(QIODevice::WriteOnly);
    naplo(QStringLiteral("Tavrin.log"), "ok\n");
    const Futas f = run(adatok(server, {QStringLiteral("../titkos.txt"), outside, QStringLiteral("Tavrin.log")}));
    // The message shows just the last part of the path, so both refused entries read the same; the
    // count of two below tells that each was reported.
    EXPECT_TRUE(f.uzenetek.contains(QStringLiteral("A titkos.txt nevü file nem küldhető.")));
    EXPECT_EQ(f.uzenetek.filter(QStringLiteral("nem küldhető")).size(), 2);
    EXPECT_TRUE(f.uzenetek.contains(QStringLiteral("A Tavrin.log nevü file küldése sikeres .")));
    EXPECT_TRUE(server.file(Intezmeny + QStringLiteral("/titkos.txt")).isNull());
}

TEST_F(LogUploadTest, ConnectionFailures)
{
    if (!ftpServerAvailable())
        GTEST_SKIP() << "pyftpdlib is not installed";
    const QString kapcsolodas = QStringLiteral("Nem sikerült kapcsolódni az FTP szerverhez!");
    const QString nemSikerult = QStringLiteral("Az adatok küldése nem sikerült!");
    {
        FtpServer server;
        // A wrong password gives two boxes, the cause and then the general failure, and the run
        // counts as cancelled though nobody aborted it.
        const Futas f = run(adatok(server, {}, QStringLiteral("rossz")));
        EXPECT_EQ(f.dobozok, (QStringList{kapcsolodas, nemSikerult}));
        EXPECT_TRUE(f.cancelled);
    }
    {
        FtpServer server(FtpServer::Tls::Untrusted);
        const Futas f = run(adatok(server, {}));
        EXPECT_EQ(f.dobozok, (QStringList{kapcsolodas, nemSikerult}));
        // Without an accepted certificate not even the protocol reaches the server.
        EXPECT_TRUE(server.file(Intezmeny + QStringLiteral("/Ftpupload.log")).isNull());
    }
    {
        // Plain FTP, in active mode.
        FtpServer server(FtpServer::Tls::None);
        naplo(QStringLiteral("Tavrin.log"), "sima\n");
        FtpFeltoltes::Adatok a = adatok(server, {QStringLiteral("Tavrin.log")});
        // In active mode the server opens the data connection back to the client. The run
        // completes without TLS, and the protocol has to say so.
        a.endpoint.passive = false;
        const Futas f = run(a);
        EXPECT_FALSE(f.cancelled);
        EXPECT_TRUE(f.protokoll.contains(QStringLiteral("A kapcsolat nem titkosított.")));
        EXPECT_EQ(server.file(Intezmeny + QStringLiteral("/Tavrin.log")), QByteArray("sima\n"));
    }
    {
        // A port nobody listens on.
        QTcpServer probe;
        // With no port given the system picks a free one; closing the probe leaves a number on
        // which a connection is refused.
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        const int port = probe.serverPort();
        probe.close();
        FtpServer server;
        FtpFeltoltes::Adatok a = adatok(server, {});
        a.endpoint.port = port;
        const Futas f = run(a);
        EXPECT_EQ(f.dobozok, (QStringList{QStringLiteral("Nem találom az FTP szervert !"), nemSikerult}));
        // The preparation message that opens a successful run is absent: an unreachable server is
        // noticed before it.
        EXPECT_EQ(f.uzenetek, QStringList{nemSikerult});
    }
}

TEST_F(LogUploadTest, RefusedBeforeConnecting)
{
    // No server is needed: nothing connects.
    const QString nemSikerult = QStringLiteral("Az adatok küldése nem sikerült!");
    // The office name becomes a remote folder, so a separator, a parent reference and a line break
    // are refused; the break would otherwise let "MKD x" through as an FTP command of its own. The
    // other rows have a usable name and fail on the proxy kind or the network check.
    const struct {
        const char *intezmeny;
        int proxyKind;
        bool online;
        QString box;
    } cases[] = {
        {"a/b", 0, true, QStringLiteral("Az intézmény neve nem használható mappanévként.")},
        {"..", 0, true, QStringLiteral("Az intézmény neve nem használható mappanévként.")},
        {"Hivatal\nMKD x", 0, true, QStringLiteral("Az intézmény neve nem használható mappanévként.")},
        {"Hivatal", 2, true, QStringLiteral("Ez a proxy típus nem támogatott.")},
        {"Hivatal", 3, true, QStringLiteral("Ez a proxy típus nem támogatott.")},
        {"Hivatal", 0, false, QStringLiteral("Nincs Internet kapcsolat !")},
    };
    for (const auto &c : cases) {
        FtpFeltoltes::Adatok a;
        a.endpoint.host = QStringLiteral("127.0.0.1");
        a.endpoint.port = 1;
        // Kind 0 stands for no proxy in this table.
        a.endpoint.useProxy = c.proxyKind != 0;
        a.endpoint.proxyKind = c.proxyKind;
        a.intezmeny = QString::fromUtf8(c.intezmeny);
        a.folder = NaploMappa();
        const bool online = c.online;
        a.online = [online] { return online; };
        const Futas f = run(a);
        // The specific reason comes first, then the general failure. A case that slipped past its
        // check would show a different first box.
        EXPECT_EQ(f.dobozok, (QStringList{c.box, nemSikerult})) << c.intezmeny;
        EXPECT_TRUE(f.cancelled);
    }
}

TEST_F(LogUploadTest, AbortingAThrottledTransfer)
{
    if (!ftpServerAvailable())
        GTEST_SKIP() << "pyftpdlib is not installed";
    FtpServer server(FtpServer::Tls::None, 16384);
    // 1 << 20 is 1048576 bytes, 64 times the limit of 16384, so much of the file is still unsent
    // when the first progress signal triggers the abort.
    naplo(QStringLiteral("Nagy.log"), QByteArray(1 << 20, 'x'));
    const Futas f = run(adatok(server, {QStringLiteral("Nagy.log")}), true);
    EXPECT_TRUE(f.cancelled);
    // "sikeres" occurs in the success line but not in "nem sikerült", so the failure message does
    // not trip this check.
    EXPECT_TRUE(f.uzenetek.filter(QStringLiteral("sikeres")).isEmpty());
    EXPECT_FALSE(f.uzenetek.contains(QStringLiteral("Adatok elküldése kész!")));
    EXPECT_TRUE(
        f.uzenetek.contains(QStringLiteral("A Nagy.log nevü file-t nem sikerült elküldeni. A hiba a következő:")));
}

TEST_F(LogUploadTest, ZimraIniHoldsTheListAndSettingsButNoPassword)
{
    const QString file = ZimraIniFileName();
    {
        // Prepares an older file with three list entries and a stored proxy password, so the write
        // below has something to clean up.
        IniFile old(file);
        old.writeInteger(QStringLiteral("FTPUpload"), QStringLiteral("FTPFileNumber"), 3);
        for (int i = 1; i <= 3; ++i)
            old.writeString(QStringLiteral("FTPUpload"), QStringLiteral("FTPFilename%1").arg(i), QStringLiteral("x"));
        old.writeString(QStringLiteral("FTPSetting"), QStringLiteral("ProxyPsswd"), ProxyJelszo);
        ASSERT_TRUE(old.save());
    }
    FtpBeallitasok b;
    b.intezmeny = Intezmeny;
    b.passivmode = true;
    b.proxyCheck = true;
    b.proxyTipus = 6;
    b.proxyHost = QStringLiteral("proxy.hivatal.hu");
    b.proxyUser = QStringLiteral("tuzfal");
    b.proxyPort = QStringLiteral("8080");
    ASSERT_TRUE(WriteZimraIni(file, {QStringLiteral("Tavrin.log")}, b));
    // Masks out the other bits: neither the group nor others may read the file.
    EXPECT_EQ(QFileInfo(file).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    const IniFile ini(file);
    EXPECT_EQ(ReadFtpFiles(ini), QStringList{QStringLiteral("Tavrin.log")});
    // The list shrank from three entries to one, and the surplus keys must go as well.
    EXPECT_FALSE(ini.valueExists(QStringLiteral("FTPUpload"), QStringLiteral("FTPFilename2")));
    const FtpBeallitasok r = ReadFtpSettings(ini);
    EXPECT_EQ(r.intezmeny, Intezmeny);
    EXPECT_TRUE(r.passivmode);
    EXPECT_TRUE(r.proxyCheck);
    EXPECT_EQ(r.proxyTipus, 6);
    EXPECT_EQ(r.proxyPort, QStringLiteral("8080"));
    // Searches the raw bytes for the key and for the value, so a password kept under another key
    // or section would be found too.
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_FALSE(bytes.contains("ProxyPsswd"));
    EXPECT_FALSE(bytes.contains(ProxyJelszo.toUtf8()));
}

TEST_F(LogUploadTest, MailLinkAndSpeedLine)
{
    // Holds the characters that structure a link (&, ?, #, =) and a line that looks like a mail
    // header. Unless they are encoded, the body would be cut short or gain extra fields; exactly
    // two items must come back.
    const QString body = QStringLiteral("első sor & második?\r\n#3 ő=1\r\nbcc: x@y");
    const QUrl url = NaploLevelUrl(QStringLiteral("support@hivatal.hu"), QStringLiteral("Tavrin.log"), body);
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(), QStringLiteral("support@hivatal.hu"));
    const QUrlQuery query(url);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(0).first, QStringLiteral("subject"));
    EXPECT_EQ(items.at(0).second, QStringLiteral("Tavrin.log"));
    EXPECT_EQ(items.at(1).first, QStringLiteral("body"));
    EXPECT_EQ(items.at(1).second, body);

    // 12636 bytes in one second are 12636 / 1024 = 12.34 KB/s. The remaining 66560 bytes need 5.27
    // seconds, shown as 5.
    EXPECT_EQ(SebessegSzoveg(12636, 12636 + 1024 * 65, 1.0), QStringLiteral("12,34 KB/s; Visszamaradó idő  0: 0: 5"));
    // At 1 KB/s the remaining 3725 KB take 3725 seconds: 3600 + 2 * 60 + 5, so 1 hour, 2 minutes
    // and 5 seconds.
    EXPECT_EQ(SebessegSzoveg(1024, 1024 + 3725 * 1024, 1.0), QStringLiteral("1,00 KB/s; Visszamaradó idő  1: 2: 5"));
    // With no time elapsed there is no speed to divide by, and the text stays empty.
    EXPECT_TRUE(SebessegSzoveg(100, 200, 0).isEmpty());
}

} // namespace
