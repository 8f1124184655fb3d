#pragma once
// One FTP account on a server, reached over libcurl: log in, make a folder, store files.
// Explicit TLS is used whenever the server offers it, with the certificate checked against the
// system's authorities (or caFile); a certificate that cannot be trusted fails the connection,
// it never falls back to plain FTP. Each command and reply goes to the protocol callback, the
// password replaced by "****". Calls block: run a session in a worker thread.

#include <QString>
#include <atomic>
#include <functional>
#include <memory>

struct FtpEndpoint {
    QString host;
    int port = 21;
    QString user;
    QString password;
    bool passive = false;
    // Authorities to trust instead of the system's (tests); empty for the system's.
    QString caFile;

    // The proxy kinds of the settings, by index: 0 none, 1 "USER user@hostname", 2 SITE,
    // 3 OPEN, 4 "USER user@firewalluser@hostname / PASS pass@firewallpass", 5 transparent,
    // 6 HTTP proxy tunnel. Used only when useProxy is set.
    bool useProxy = false;
    int proxyKind = 0;
    QString proxyHost;
    int proxyPort = 0;
    QString proxyUser;
    QString proxyPassword;
};

class FtpSession {
public:
    using Line = std::function<void(const QString &)>;
    // Bytes done and the total of a transfer; false aborts it.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    FtpSession(FtpEndpoint endpoint, Line protocol);
    ~FtpSession();
    FtpSession(const FtpSession &) = delete;
    FtpSession &operator=(const FtpSession &) = delete;

    // Whether the proxy kind can be used (2 and 3 cannot).
    static bool proxyKindSupported(int kind);

    // Logs in. False with the reason in *error.
    bool connect(QString *error);
    bool isConnected() const { return m_connected; }
    // Whether the control connection is encrypted (known after connect).
    bool encrypted() const { return m_encrypted; }
    // MKD name in the login folder. False when the server refuses it (the folder exists).
    bool makeDirectory(const QString &name, QString *error);
    // Stores localFile as folder/remoteName (replacing a file of that name). *aborted tells
    // whether progress stopped it.
    bool store(const QString &folder, const QString &localFile, const QString &remoteName, const Progress &progress,
               QString *error, bool *aborted = nullptr);
    // Closes the connection (QUIT); harmless when none is open.
    void close();

    // libcurl's handle with the state its callbacks use.
    struct Curl;

private:
    bool perform(QString *error);
    QString url(const QString &path) const;

    FtpEndpoint m_endpoint;
    Line m_protocol;
    std::unique_ptr<Curl> m_curl;
    bool m_connected = false;
    bool m_encrypted = false;
};
