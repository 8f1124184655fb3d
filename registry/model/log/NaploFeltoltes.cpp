/*
 * Sends a list of files by FTP into a directory named after an institution, and reads and writes
 * the ini file that holds the list and the connection settings. FtpFeltoltes::run makes its
 * checks, opens the session, creates the directory and passes the entries one by one to feltoltes;
 * after a complete run it sends its own protocol last. Progress and results leave through signals,
 * and each return from run is preceded by vege, with true when the work was not completed.
 * m_megszakitas is the request to stop, while m_cancelled records that the run was broken off.
 */
#include "registry/model/log/NaploFeltoltes.h"

#include "platform/files/IniFile.h"
#include "platform/settings/SettingsKey.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkInterface>
#include <QStandardPaths>
#include <QTcpSocket>

namespace {

const QString FtpUpload = QStringLiteral("FTPUpload");
const QString FtpSetting = QStringLiteral("FTPSetting");
const QString ProtokollFajl = QStringLiteral("Ftpupload.log");

} // namespace

// An interface counts when it is up, running and not loopback. This only shows that the machine
// has a working network interface; whether the server answers is tested separately in elerheto.
bool HalozatElerheto()
{
    const auto all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &i : all) {
        const auto f = i.flags();
        if (f.testFlag(QNetworkInterface::IsUp) && f.testFlag(QNetworkInterface::IsRunning)
            && !f.testFlag(QNetworkInterface::IsLoopBack))
            return true;
    }
    return false;
}

QStringList ProxyTipusok()
{
    return {QStringLiteral("Nincs"),
            QStringLiteral("Parancs küldés USER user@hostname"),
            QStringLiteral("Parancs küldés SITE (belépéssel)"),
            QStringLiteral("Parancs küldés Nyitás"),
            QStringLiteral("USER user@firewalluser@hostname / PASS pass@firewallpass"),
            QStringLiteral("Átlátszó"),
            QStringLiteral("Http Proxy FTP támogatással")};
}

QString NaploMappa()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

// The changes are collected in the IniFile and written by save at the end. Erasing the list first
// matters when the new one is shorter, because higher-numbered names of the old list would
// otherwise remain.
bool WriteZimraIni(const QString &fileName, const QStringList &files, const FtpBeallitasok &b, QString *error)
{
    IniFile ini(fileName);
    // The old list goes whole, and so do the old settings (a password left by an old version
    // among them).
    ini.eraseSection(FtpUpload);
    ini.writeInteger(FtpUpload, QStringLiteral("FTPFileNumber"), int(files.size()));
    // Names are numbered from 1: two files give FTPFileNumber 2 with FTPFilename1 and
    // FTPFilename2, the keys ReadFtpFiles rebuilds from the count.
    for (qsizetype i = 0; i < files.size(); ++i)
        ini.writeString(FtpUpload, QStringLiteral("FTPFilename%1").arg(i + 1), files.at(i));
    ini.eraseSection(FtpSetting);
    ini.writeString(FtpSetting, QStringLiteral("ProxyHost"), b.proxyHost);
    ini.writeString(FtpSetting, QStringLiteral("ProxyUser"), b.proxyUser);
    ini.writeString(FtpSetting, QStringLiteral("ProxyPort"), b.proxyPort);
    ini.writeString(FtpSetting, QStringLiteral("FTPIntezmeny"), b.intezmeny);
    ini.writeInteger(FtpSetting, QStringLiteral("ProxyTipus"), b.proxyTipus);
    ini.writeBool(FtpSetting, QStringLiteral("ProxyCheck"), b.proxyCheck);
    // The key's spelling is part of the file format: ReadFtpSettings looks for exactly this text,
    // so the two must change together.
    ini.writeBool(FtpSetting, QStringLiteral("Passsivmode"), b.passivmode);
    // The folder is created first, and save is not tried if that fails. The file is saved with
    // read and write permission for its owner only, and error may be null when the caller needs no
    // text.
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath())
        || !ini.save(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (error)
            *error = QStringLiteral("A %1 fájl nem írható.").arg(fileName);
        return false;
    }
    return true;
}

// The stored count decides how many names are read. A missing, zero or negative count gives an
// empty list.
QStringList ReadFtpFiles(const IniFile &ini)
{
    QStringList files;
    const int n = ini.readInteger(FtpUpload, QStringLiteral("FTPFileNumber"), 0);
    for (int i = 1; i <= n; ++i)
        files << ini.readString(FtpUpload, QStringLiteral("FTPFilename%1").arg(i));
    return files;
}

// The flags are read as numbers, where any nonzero value is true and a missing key is false.
FtpBeallitasok ReadFtpSettings(const IniFile &ini)
{
    FtpBeallitasok b;
    b.intezmeny = ini.readString(FtpSetting, QStringLiteral("FTPIntezmeny"));
    b.passivmode = ini.readInteger(FtpSetting, QStringLiteral("Passsivmode"), 0) != 0;
    b.proxyCheck = ini.readInteger(FtpSetting, QStringLiteral("ProxyCheck"), 0) != 0;
    b.proxyTipus = ini.readInteger(FtpSetting, QStringLiteral("ProxyTipus"), 0);
    b.proxyHost = ini.readString(FtpSetting, QStringLiteral("ProxyHost"));
    b.proxyUser = ini.readString(FtpSetting, QStringLiteral("ProxyUser"));
    b.proxyPort = ini.readString(FtpSetting, QStringLiteral("ProxyPort"));
    return b;
}

NaploFeltoltesHely ReadNaploFeltoltesHely()
{
    const SettingsKey suite = SettingsKey::suite();
    NaploFeltoltesHely h;
    h.host = suite.readString(QStringLiteral("Settings"), QStringLiteral("NaploFeltoltesKiszolgalo")).trimmed();
    // Port 21, the standard FTP control port, applies when none is configured.
    h.port = suite.readInteger(QStringLiteral("Settings"), QStringLiteral("NaploFeltoltesPort"), 21);
    h.user = suite.readString(QStringLiteral("Settings"), QStringLiteral("NaploFeltoltesFelhasznalo"));
    return h;
}

// An empty result means that the name can be used. It becomes a directory name on the server, so
// separators and anything containing ".." are refused: "A.B" passes, while "A..B", "A/B" and "."
// do not.
QString IntezmenyNevHiba(const QString &name)
{
    const QString n = name.trimmed();
    bool rossz = n.isEmpty() || n == QStringLiteral(".") || n.contains(QStringLiteral(".."))
        || n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\'));
    // FTP commands end at a line break, so a control character in the name could cut the command
    // short. The Unicode line and paragraph separators are refused along with them.
    for (const QChar c : n)
        rossz = rossz || c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator;
    return rossz ? QStringLiteral("Az intézmény neve nem használható mappanévként.") : QString();
}

// Resolves a list entry against the folder and returns its absolute path, or an empty string if
// the entry is blank or lies outside. With the folder /a/naplo, "x.csv" gives /a/naplo/x.csv,
// while "..\y.csv" resolves to /a/y.csv and is refused. An absolute entry is not moved under the
// folder, so it must already point into it.
QString FeltoltesFajl(const QString &entry, const QString &folder)
{
    if (entry.trimmed().isEmpty())
        return QString();
    const QDir dir(folder);
    const QString path = QDir::cleanPath(
        dir.absoluteFilePath(QString(entry).replace(QLatin1Char('\\'), QLatin1Char('/'))));
    const QString base = QDir::cleanPath(dir.absolutePath());
    // Links are followed: what counts is where the file really is.
    const QFileInfo info(path);
    // canonicalFilePath is empty for a file that does not exist, so the cleaned path is compared
    // then. This lets run tell a file that is not found from one that may not be sent.
    const QString real = info.exists() ? info.canonicalFilePath() : path;
    const QString realBase = QFileInfo(base).exists() ? QFileInfo(base).canonicalFilePath() : base;
    // The slash added to the folder matters: without it /a/naplo2/x.csv would pass as being inside
    // /a/naplo.
    if (!real.startsWith(realBase + QLatin1Char('/')))
        return QString();
    return path;
}

// Each part is percent-encoded on its own, so "a&b" in the subject becomes "a%26b" and does not
// start a new field. The "@" of the address is exempt and stays readable.
QUrl NaploLevelUrl(const QString &address, const QString &subject, const QString &body)
{
    const QByteArray text = "mailto:" + QUrl::toPercentEncoding(address, "@")
        + "?subject=" + QUrl::toPercentEncoding(subject) + "&body=" + QUrl::toPercentEncoding(body);
    return QUrl::fromEncoded(text, QUrl::StrictMode);
}

// With 512,000 of 1,536,000 bytes sent in 10 seconds the speed is 512000 / 1024 / 10 = 50 KB/s,
// and the other 1,024,000 bytes need 20 seconds, shown as " 0: 0:20". Without elapsed time the
// text is empty; with nothing sent yet the speed is 0 and the estimate is left out, which also
// avoids dividing by zero.
QString SebessegSzoveg(qint64 done, qint64 total, double seconds)
{
    if (seconds <= 0)
        return QString();
    const double speed = double(done) / 1024.0 / seconds;
    QString remaining;
    if (speed > 0) {
        const int s = int(double(total - done) / 1024.0 / speed);
        remaining = QStringLiteral("Visszamaradó idő ")
            + QString::asprintf("%2d:%2d:%2d", s / 3600, s / 60 % 60, s % 60);
    }
    const QLocale hu(QLocale::Hungarian, QLocale::Hungary);
    return hu.toString(speed, 'f', 2) + QStringLiteral(" KB/s; ") + remaining;
}

FtpFeltoltes::FtpFeltoltes(Adatok adatok, QObject *parent)
    : QObject(parent),
      m_adatok(std::move(adatok))
{
    // A caller may supply its own online test; filling the gap here means that run can call it
    // without checking.
    if (!m_adatok.online)
        m_adatok.online = HalozatElerheto;
}

// Lines are kept as well as announced, because run later writes the collected ones to the protocol
// file.
void FtpFeltoltes::sor(const QString &line)
{
    m_protokoll << line;
    emit protokoll(line);
}

// Tries a plain TCP connection before any FTP traffic and blocks for up to reachTimeoutMs. The
// socket serves only this test and is dropped at once; the session makes its own connection.
bool FtpFeltoltes::elerheto()
{
    const FtpEndpoint &e = m_adatok.endpoint;
    QString host = e.host;
    int port = e.port;
    // For these three proxy kinds the proxy's address is tested instead of the server's; with any
    // other kind the server itself is tried.
    if (e.useProxy && (e.proxyKind == 1 || e.proxyKind == 4 || e.proxyKind == 6)) {
        host = e.proxyHost;
        port = e.proxyPort;
    }
    QElapsedTimer t;
    t.start();
    QTcpSocket socket;
    socket.connectToHost(host, quint16(port));
    if (!socket.waitForConnected(m_adatok.reachTimeoutMs))
        return false;
    sor(QStringLiteral("%1:%2 elérhető (%3 ms)").arg(host).arg(port).arg(t.elapsed()));
    socket.abort();
    return true;
}

// Sends one file and returns true only if store succeeded and no stop was requested meanwhile. Any
// other outcome sets m_cancelled, which keeps run from sending the remaining files and the
// protocol. The start and end signals are emitted around the transfer whatever its result.
bool FtpFeltoltes::feltoltes(FtpSession &session, const QString &fajl, const QString &nev)
{
    emit atvitelKezdete(QFileInfo(fajl).size());
    QString error;
    bool aborted = false;
    const bool ok = session.store(
        m_adatok.intezmeny, fajl, nev,
        [this](qint64 done, qint64 total) {
            // Once a stop is requested the callback answers false and reports no more progress.
            if (m_megszakitas)
                return false;
            emit haladas(done, total);
            return true;
        },
        &error, &aborted);
    emit atvitelVege();
    if (ok && !m_megszakitas)
        return true;
    m_cancelled = true;
    if (!aborted)
        emit doboz(Hiba, QStringLiteral("Hiba történt az FTP feltöltés során!"));
    emit uzenet(QStringLiteral("A %1 nevü file-t nem sikerült elküldeni. A hiba a következő:").arg(nev));
    emit uzenet(aborted || m_megszakitas ? QStringLiteral("Folyamat megszakítva.") : error);
    return false;
}

// The checks run from cheap to costly: name and proxy kind need no network, then come the
// interface test and the timed connection. The files are handled only after the session stands.
void FtpFeltoltes::run()
{
    // Shared ending for the exits before a session is connected, so it does not close one. It
    // emits vege(true) itself, which is why each caller returns straight after it.
    const auto nemSikerult = [this] {
        emit doboz(Informacio, QStringLiteral("Az adatok küldése nem sikerült!"));
        emit uzenet(QStringLiteral("Az adatok küldése nem sikerült!"));
        emit vege(true);
    };
    const QString nevHiba = IntezmenyNevHiba(m_adatok.intezmeny);
    if (!nevHiba.isEmpty()) {
        emit doboz(Hiba, nevHiba);
        emit uzenet(nevHiba);
        return nemSikerult();
    }
    const FtpEndpoint &e = m_adatok.endpoint;
    if (e.useProxy && !FtpSession::proxyKindSupported(e.proxyKind)) {
        const QString text = QStringLiteral("Ez a proxy típus nem támogatott.");
        emit doboz(Hiba, text);
        emit uzenet(text);
        return nemSikerult();
    }
    if (!m_adatok.online()) {
        emit doboz(Informacio, QStringLiteral("Nincs Internet kapcsolat !"));
        emit uzenet(QStringLiteral("Nincs Internet kapcsolat !"));
        return nemSikerult();
    }
    if (!elerheto()) {
        emit doboz(Hiba, QStringLiteral("Nem találom az FTP szervert !"));
        return nemSikerult();
    }
    // The connection test may have blocked for a while, so a stop requested during it is honoured
    // here, before the session is opened.
    if (m_megszakitas)
        return nemSikerult();

    // Each line the session reports goes into the protocol through sor and is also shown as the
    // current state.
    FtpSession session(e, [this](const QString &line) {
        sor(line);
        emit allapot(line);
    });
    QString error;
    if (!session.connect(&error)) {
        m_cancelled = true;
        emit doboz(Hiba, QStringLiteral("Nem sikerült kapcsolódni az FTP szerverhez!"));
        emit allapot(QStringLiteral("Nincs kapcsolat."));
        return nemSikerult();
    }
    if (!session.encrypted())
        sor(QStringLiteral("A kapcsolat nem titkosított."));

    const QString intezmeny = m_adatok.intezmeny;
    emit uzenet(QStringLiteral("A %1 nevü intézmény adatainak az előkészítése.").arg(intezmeny));
    // A failure here does not end the run: it is taken to mean that the directory is there from an
    // earlier upload, and the files are sent into it.
    if (!session.makeDirectory(intezmeny, &error))
        emit uzenet(QStringLiteral("A %1 nevü intézmény már küldött be adatokat!").arg(intezmeny));

    // An entry that may not be sent or is not found is reported and skipped without setting
    // m_cancelled, whereas a failed transfer ends the loop.
    for (const QString &entry : std::as_const(m_adatok.files)) {
        if (m_megszakitas) {
            m_cancelled = true;
            break;
        }
        // Only the last part of the path is used as the name on the server. Backslashes are turned
        // first, because they separate folders only on Windows: "logs\a.csv" gives "a.csv" on
        // every platform.
        const QString nev = QFileInfo(QString(entry).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
        emit uzenet(QStringLiteral("A %1 nevü file elküldésre vár.").arg(nev));
        const QString fajl = FeltoltesFajl(entry, m_adatok.folder);
        if (fajl.isEmpty()) {
            emit uzenet(QStringLiteral("A %1 nevü file nem küldhető.").arg(nev));
            continue;
        }
        if (!QFileInfo::exists(fajl)) {
            emit uzenet(QStringLiteral("A %1 nevü file nem található.").arg(nev));
            continue;
        }
        emit uzenet(QStringLiteral("A %1 nevü file küldés alatt.").arg(nev));
        if (!feltoltes(session, fajl, nev))
            break;
        emit uzenet(QStringLiteral("A %1 nevü file küldése sikeres .").arg(nev));
    }

    // The protocol is written and sent only when the loop was not broken off. If its file cannot
    // be opened, that step is passed over and the result stays as it was.
    if (!m_cancelled) {
        emit doboz(Informacio, QStringLiteral("Adatok elküldése kész!"));
        emit uzenet(QStringLiteral("Adatok elküldése kész!"));
        const QString protokollFajl = QDir(m_adatok.folder).filePath(ProtokollFajl);
        QFile f(protokollFajl);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            // The content is fixed at this point, so lines added while the protocol itself is
            // being sent do not get into it. The file is closed before the transfer so that store
            // reads it in full.
            f.write(m_protokoll.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
            f.close();
            // The protocol goes through feltoltes like any other file, so a failure here also sets
            // m_cancelled and shows in the final vege.
            feltoltes(session, protokollFajl, ProtokollFajl);
        }
    }
    session.close();
    emit allapot(QStringLiteral("Nincs kapcsolat."));
    emit vege(m_cancelled);
}
