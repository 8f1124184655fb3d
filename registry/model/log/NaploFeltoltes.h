#pragma once
// The log upload apart from its windows: the upload list and settings of zimra.ini (in the
// user's data folder), the upload place of the installation, the office-name and file checks,
// the mail link of a log, the speed line, and the upload run itself (FtpFeltoltes), which runs
// in a worker thread and reports every line, box and progress step through its signals.

#include "common/model/base/ZimraIni.h"
#include "platform/net/FtpSession.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <atomic>
#include <functional>

class IniFile;

// zimra.ini's section FTPSetting (never a password).
struct FtpBeallitasok {
    QString intezmeny;
    bool passivmode = false;
    bool proxyCheck = false;
    int proxyTipus = 0;
    QString proxyHost;
    QString proxyUser;
    QString proxyPort;
};

// The keyring keeps the upload account's and the proxy's passwords under these in place of a
// database name.
inline const QString FtpJelszoFiok = QStringLiteral("<FTP>");
inline const QString FtpProxyJelszoFiok = QStringLiteral("<FTP proxy>");

// The proxy kinds of the settings page, by index.
QStringList ProxyTipusok();

// The user's data folder (where the error log and zimra.ini live).
QString NaploMappa();
// Writes the upload list and the settings into zimra.ini (mode 0600): the old FTPFilename keys
// are removed, FTPFileNumber and FTPFilename1.. written. False with the reason.
bool WriteZimraIni(const QString &fileName, const QStringList &files, const FtpBeallitasok &beallitasok,
                   QString *error = nullptr);
QStringList ReadFtpFiles(const IniFile &ini);
FtpBeallitasok ReadFtpSettings(const IniFile &ini);

// The upload place: the suite settings Settings/NaploFeltoltesKiszolgalo, ...Port (21),
// ...Felhasznalo. The password is never a setting.
struct NaploFeltoltesHely {
    QString host;
    int port = 21;
    QString user;
    bool isSet() const { return !host.trimmed().isEmpty(); }
};
NaploFeltoltesHely ReadNaploFeltoltesHely();

// Whether a network interface besides loopback is up.
bool HalozatElerheto();
// Empty when name can be the office's folder on the server, else the message.
QString IntezmenyNevHiba(const QString &name);
// The file of an upload list entry, resolved against folder; empty when it lies outside it.
QString FeltoltesFajl(const QString &entry, const QString &folder);
// "mailto:" + address with the subject and body percent-encoded.
QUrl NaploLevelUrl(const QString &address, const QString &subject, const QString &body);
// The speed and remaining time of a transfer: "12,34 KB/s; Visszamaradó idő  0: 1:05".
QString SebessegSzoveg(qint64 done, qint64 total, double seconds);

// One upload run: checks, connection, the office folder, the files, the protocol file.
class FtpFeltoltes : public QObject {
    Q_OBJECT
public:
    struct Adatok {
        FtpEndpoint endpoint; // server, account, passive mode and proxy
        QString intezmeny;
        QStringList files; // the upload list's entries
        QString folder; // the user's data folder: where the entries must lie, where the protocol goes
        int reachTimeoutMs = 1000;
        // Whether a network interface besides loopback is up (replaceable in tests).
        std::function<bool()> online;
    };

    explicit FtpFeltoltes(Adatok adatok, QObject *parent = nullptr);

    // Message boxes the run asks for.
    enum Doboz { Informacio, Hiba };

    // Runs the whole upload (blocking; call it in a worker thread). Emits vege at the end.
    void run();
    // Thread-safe: stops the transfer at its next progress report, or the run before its next step.
    void megszakit() { m_megszakitas = true; }

signals:
    void uzenet(const QString &line); // "Küldendő adatok:"
    void protokoll(const QString &line); // "Küldés állapota:"
    void allapot(const QString &text); // the status bar's text panel
    void doboz(int kind, const QString &text);
    void atvitelKezdete(qint64 total);
    void haladas(qint64 done, qint64 total);
    void atvitelVege();
    void vege(bool cancelled);

private:
    bool elerheto();
    void sor(const QString &line);
    bool feltoltes(FtpSession &session, const QString &fajl, const QString &nev);

    Adatok m_adatok;
    QStringList m_protokoll;
    std::atomic<bool> m_megszakitas{false};
    bool m_cancelled = false;
};
