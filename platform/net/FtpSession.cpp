/*
 * Runs one FTP login on a single libcurl handle, kept between calls so that commands and uploads
 * can reuse the control connection. connect() has to succeed first: it sets the lasting options
 * and logs in without a transfer. makeDirectory() and store() then change only the address and the
 * options of their own request, and run it through perform(), which blocks until libcurl is done.
 * During that time libcurl calls back with the Curl struct as user data, to read the file, report
 * progress and pass on protocol lines.
 */
#include "platform/net/FtpSession.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QUrl>
#include <curl/curl.h>
#include <mutex>

namespace {

// libcurl's global setup belongs to the process, not to a session; call_once makes sessions
// created in several threads at once wait for the first to finish it.
void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QByteArray utf8(const QString &s)
{
    return s.toUtf8();
}

} // namespace

// libcurl keeps this struct's address as callback data, so it must not move while the handle
// lives. upload and progress are borrowed from store() and are set only while it runs.
struct FtpSession::Curl {
    CURL *handle = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_slist *quote = nullptr;
    QFile *upload = nullptr;
    const Progress *progress = nullptr;
    bool aborted = false;
    Line protocol;
    bool lastCommandAuth = false;
    bool encrypted = false;

    Curl() { handle = curl_easy_init(); }
    ~Curl()
    {
        // The QUIT can still reach debugLine, which is why the handle goes first, while the other
        // members are alive.
        if (handle)
            curl_easy_cleanup(handle); // sends QUIT on an open connection
        curl_slist_free_all(quote);
    }
};

namespace {

// Receives everything libcurl logs and keeps only the commands and replies. One call may carry
// several lines, which are passed on one by one.
int debugLine(CURL *, curl_infotype type, char *data, size_t size, void *user)
{
    auto *c = static_cast<FtpSession::Curl *>(user);
    if (type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT)
        return 0;
    const QStringList lines = QString::fromUtf8(data, qsizetype(size))
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (type == CURLINFO_HEADER_OUT) {
            // Each command sent renews this flag, so a 234 reply counts as accepted encryption
            // only when AUTH was the last command. If "AUTH SSL" is refused and "AUTH TLS" then
            // gets 234, the session is marked encrypted.
            c->lastCommandAuth = line.startsWith(QStringLiteral("AUTH "), Qt::CaseInsensitive);
            // Masked before the callback sees the line; the fixed text does not even show the
            // password's length.
            if (line.startsWith(QStringLiteral("PASS"), Qt::CaseInsensitive))
                line = QStringLiteral("PASS ****");
        } else if (c->lastCommandAuth && line.startsWith(QStringLiteral("234"))) {
            c->encrypted = true;
        }
        if (c->protocol)
            c->protocol(line);
    }
    return 0;
}

size_t readUpload(char *buffer, size_t size, size_t count, void *user)
{
    auto *c = static_cast<FtpSession::Curl *>(user);
    const qint64 n = c->upload->read(buffer, qint64(size * count));
    // Returning 0 ends the upload normally, so a read error needs the abort code, or a shortened
    // file would pass for a complete one.
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

// A nonzero return makes libcurl stop the transfer. The flag lets store() tell a stop asked for by
// the caller from other failures.
int progressOf(void *user, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow)
{
    auto *c = static_cast<FtpSession::Curl *>(user);
    if (c->progress && *c->progress && !(*c->progress)(qint64(ulnow), qint64(ultotal))) {
        c->aborted = true;
        return 1;
    }
    return 0;
}

} // namespace

FtpSession::FtpSession(FtpEndpoint endpoint, Line protocol)
    : m_endpoint(std::move(endpoint)),
      m_protocol(std::move(protocol))
{
    initCurlOnce();
}

FtpSession::~FtpSession()
{
    close();
}

bool FtpSession::proxyKindSupported(int kind)
{
    return kind != 2 && kind != 3 && kind >= 0 && kind <= 6;
}

// path must already be percent-encoded, as it is appended unchanged; an empty one addresses the
// login folder.
QString FtpSession::url(const QString &path) const
{
    const FtpEndpoint &e = m_endpoint;
    QString host = e.host;
    int port = e.port;
    // For these two kinds the connection goes to the proxy, and the real host travels in the user
    // name built by connect(). A proxy port of 0 means 21.
    if (e.useProxy && (e.proxyKind == 1 || e.proxyKind == 4)) {
        host = e.proxyHost;
        port = e.proxyPort > 0 ? e.proxyPort : 21;
    }
    QUrl u;
    u.setScheme(QStringLiteral("ftp"));
    u.setHost(host);
    u.setPort(port);
    return u.toString(QUrl::FullyEncoded) + QLatin1Char('/') + path;
}

// error must not be null: the checks before perform() write to it directly.
bool FtpSession::connect(QString *error)
{
    const FtpEndpoint &e = m_endpoint;
    if (e.useProxy && !proxyKindSupported(e.proxyKind)) {
        *error = QStringLiteral("Ez a proxy típus nem támogatott.");
        return false;
    }
    m_curl = std::make_unique<Curl>();
    m_curl->protocol = m_protocol;
    CURL *h = m_curl->handle;
    if (!h) {
        *error = QStringLiteral("libcurl");
        return false;
    }
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, m_curl->errorBuffer);
    // Keeps libcurl from using signals for its timeouts, which would not suit a session in a
    // worker thread.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Without verbose mode debugLine is not called, and both the protocol lines and the detection
    // of encryption would be lost.
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, debugLine);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, m_curl.get());
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 30L);
    // TRY carries on unencrypted when the server does not offer TLS, and encrypted() tells which
    // it was. Once TLS starts, a certificate that fails the two checks below ends the connection.
    curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // Passing a temporary is fine here and below: libcurl copies string options.
    if (!e.caFile.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, utf8(e.caFile).constData());
    // Active mode: the server connects back to us, and "-" lets libcurl choose the local address.
    if (!e.passive)
        curl_easy_setopt(h, CURLOPT_FTPPORT, "-");

    QString user = e.user;
    QString password = e.password;
    if (e.useProxy) {
        switch (e.proxyKind) {
        // User "u" on "host" logs in as "u@host". Kind 4 puts the proxy's user "f" between them,
        // "u@f@host", and joins the two passwords in the same way.
        case 1: user = e.user + QLatin1Char('@') + e.host; break;
        case 4:
            user = e.user + QLatin1Char('@') + e.proxyUser + QLatin1Char('@') + e.host;
            password = e.password + QLatin1Char('@') + e.proxyPassword;
            break;
        case 6:
            // Here the address keeps the real server. The tunnel option is needed because libcurl
            // would otherwise send an ftp address to an HTTP proxy as an HTTP request.
            curl_easy_setopt(h, CURLOPT_PROXY,
                             utf8(QStringLiteral("http://%1:%2").arg(e.proxyHost).arg(e.proxyPort)).constData());
            curl_easy_setopt(h, CURLOPT_HTTPPROXYTUNNEL, 1L);
            if (!e.proxyUser.isEmpty()) {
                curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, utf8(e.proxyUser).constData());
                curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, utf8(e.proxyPassword).constData());
            }
            break;
        // Kinds 0 and 5 reach the server directly with the plain login.
        default: break;
        }
    }
    curl_easy_setopt(h, CURLOPT_USERNAME, utf8(user).constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, utf8(password).constData());

    curl_easy_setopt(h, CURLOPT_URL, utf8(url(QString())).constData());
    // No body means that libcurl logs in without listing the folder.
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    if (!perform(error)) {
        m_curl.reset();
        return false;
    }
    m_connected = true;
    m_encrypted = m_curl->encrypted;
    return true;
}

bool FtpSession::perform(QString *error)
{
    // Cleared so that a message from an earlier request cannot be reported for this one; when
    // libcurl leaves it empty, the general text of the code is used.
    m_curl->errorBuffer[0] = 0;
    const CURLcode rc = curl_easy_perform(m_curl->handle);
    if (rc == CURLE_OK)
        return true;
    if (error) {
        const QString detail = QString::fromUtf8(m_curl->errorBuffer);
        *error = detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(rc)) : detail;
    }
    return false;
}

bool FtpSession::makeDirectory(const QString &name, QString *error)
{
    if (!m_connected) {
        *error = QStringLiteral("Nincs kapcsolat.");
        return false;
    }
    CURL *h = m_curl->handle;
    // libcurl does not copy the list, so it stays in the struct during the request; the one from
    // the previous call is released here.
    curl_slist_free_all(m_curl->quote);
    m_curl->quote = curl_slist_append(nullptr, utf8(QStringLiteral("MKD ") + name).constData());
    curl_easy_setopt(h, CURLOPT_URL, utf8(url(QString())).constData());
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(h, CURLOPT_QUOTE, m_curl->quote);
    const bool ok = perform(error);
    // Without this the next request on the handle would send the MKD again.
    curl_easy_setopt(h, CURLOPT_QUOTE, nullptr);
    return ok;
}

bool FtpSession::store(const QString &folder, const QString &localFile, const QString &remoteName,
                       const Progress &progress, QString *error, bool *aborted)
{
    // Set before the checks, so that it is defined on every return.
    if (aborted)
        *aborted = false;
    if (!m_connected) {
        *error = QStringLiteral("Nincs kapcsolat.");
        return false;
    }
    QFile file(localFile);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    CURL *h = m_curl->handle;
    // Folder and name are encoded separately, so that only the slash between them divides the
    // path: "out 1" and "x#.xml" give "out%201/x%23.xml". libcurl decodes the parts before sending
    // them.
    QString path;
    if (!folder.isEmpty())
        path = QString::fromLatin1(QUrl::toPercentEncoding(folder)) + QLatin1Char('/');
    path += QString::fromLatin1(QUrl::toPercentEncoding(remoteName));
    // Both pointers are valid only during this call, since file is a local and progress belongs to
    // the caller.
    m_curl->upload = &file;
    m_curl->progress = &progress;
    m_curl->aborted = false;
    curl_easy_setopt(h, CURLOPT_URL, utf8(url(path)).constData());
    curl_easy_setopt(h, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    // Announcing the size gives the progress callback its total.
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    curl_easy_setopt(h, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(h, CURLOPT_READDATA, m_curl.get());
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, progressOf);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, m_curl.get());
    const bool ok = perform(error);
    // Returns the handle to its state between requests and drops the pointers before the local
    // file goes out of scope.
    curl_easy_setopt(h, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 1L);
    m_curl->upload = nullptr;
    m_curl->progress = nullptr;
    if (aborted)
        *aborted = m_curl->aborted;
    return ok;
}

void FtpSession::close()
{
    // Destroying the struct ends the connection; another connect() builds a new handle.
    m_curl.reset();
    m_connected = false;
}
