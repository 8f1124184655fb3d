/*
 * Looks on the configured update server for a repair pack and an information page. doRepair drives
 * the search: it compares the offered pack with the database's state, lets runPack verify, confirm
 * and run the script, then refreshes the local page. Downloads go through fetch, which applies the
 * same address, size and time limits to them. A failed download or pack stops the timer handed
 * over at construction, while a malformed control file raises EConvertError. The test switches and
 * the declined packs are shared by the whole process.
 */
#include "common/ui/administration/RepairPack.h"

#include "common/model/administration/RepairPackService.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/CommFunc.h"
#include "common/model/lib/Kodolas.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/files/CodePage.h"
#include "platform/settings/SettingsKey.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStandardPaths>

#include <sodium.h>

#include <array>
#include <cmath>

namespace {

// The suite's repair-pack signing key (Ed25519, public half). The secret half is kept by the
// suite's release managers, never in the sources.
constexpr std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> kBuiltInPublicKey = {
    0xcc, 0x7a, 0x44, 0xa8, 0x9f, 0x53, 0x48, 0x3b, 0xd3, 0x2f, 0xe9, 0xbb, 0x79, 0x0b, 0xea, 0xd5,
    0xc0, 0xb2, 0xe3, 0x76, 0x26, 0xe3, 0xfd, 0x6b, 0x92, 0x13, 0xc6, 0x3d, 0xd0, 0x8a, 0x4c, 0xa3,
};

// Largest file the search accepts.
constexpr qint64 kMaxBody = 16 * 1024 * 1024;
// A download is aborted when no data moves for this long, 5 seconds; a slow one that keeps flowing
// goes on.
constexpr int kTimeoutMs = 5000;

// Looked up by this exact text in the database, so it has to match the group's name there.
const QString AdministratorsGroup = QStringLiteral("Adminisztrátorok");

// While this is empty, publicKey() falls back to the built-in key.
QByteArray g_testPublicKey;
bool g_allowLoopbackHttp = false;
// Packs an administrator declined in this run: not offered again until the next start.
QSet<int> g_declined;

QByteArray publicKey()
{
    if (!g_testPublicKey.isEmpty())
        return g_testPublicKey;
    return QByteArray(reinterpret_cast<const char *>(kBuiltInPublicKey.data()), int(kBuiltInPublicKey.size()));
}

bool urlAllowed(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return true;
    return g_allowLoopbackHttp && scheme == u"http" && QHostAddress(url.host()) == QHostAddress::LocalHost;
}

bool verifySignature(const QByteArray &message, const QByteArray &signatureFile)
{
    // Repeated calls are fine: sodium_init returns 1 when already initialised and a negative value
    // only on failure.
    if (sodium_init() < 0)
        return false;
    // Strict decoding rejects foreign characters, so the file's trailing line break has to be
    // trimmed first.
    const auto decoded = QByteArray::fromBase64Encoding(signatureFile.trimmed(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray key = publicKey();
    // The verify call takes bare pointers and reads fixed lengths, 64 signature bytes and 32 key
    // bytes, so both sizes are checked before it.
    if (!decoded || decoded.decoded.size() != crypto_sign_BYTES || key.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(decoded.decoded.constData()),
                                       reinterpret_cast<const unsigned char *>(message.constData()),
                                       static_cast<unsigned long long>(message.size()),
                                       reinterpret_cast<const unsigned char *>(key.constData()))
        == 0;
}

// The lines of a control file (line breaks LF or CR LF).
QStringList controlLines(const QByteArray &body)
{
    // Latin-1 maps every byte to a character, so decoding cannot fail; the trimming below also
    // removes the CR of a CR LF break.
    QStringList lines = QString::fromLatin1(body).split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = line.trimmed();
    return lines;
}

int controlInteger(const QStringList &lines, int index, const QString &fileName)
{
    bool ok = false;
    const int value = lines.value(index).toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("Hibás a(z) %1 fájl %2. sora: \"%3\".")
                                .arg(fileName, QString::number(index + 1), lines.value(index)));
    return value;
}

} // namespace

QString InformationPageName()
{
    // A program file "Abc.exe" gives "reklamabc.html", used both as the name on the server and as
    // the local file name.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return (QStringLiteral("reklam") + program + QStringLiteral(".html")).toLower();
}

QString InformationPageFileName()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(InformationPageName());
}

QByteArray RepairPackSignedMessage(const QByteArray &versionFile, const QByteArray &scriptFile)
{
    // The length marks where the version file ends. Without it "AB" + "C" and "A" + "BC" would
    // give the same message; with it they start with 2 and 1. Whoever signs a pack must build
    // exactly these bytes.
    return QByteArrayLiteral("KALVORA-JAVITOCSOMAG-1\n") + QByteArray::number(versionFile.size()) + '\n' + versionFile
        + scriptFile;
}

// ---------------------------------------------------------------------------

TfRepairPack::TfRepairPack(QObject *sender, QTimer *timer, int userId)
    : QWidget(qobject_cast<QWidget *>(sender)),
      tm(timer),
      nUser(userId)
{
    setObjectName(QStringLiteral("fRepairPack"));
    setWindowTitle(QStringLiteral("Javítócsomag keresése"));
    hide();
    // A user id of 0 is replaced by the sender's "UserID" property, which TfrmMainBase declares. A
    // sender without it leaves 0, which isAdministrator refuses.
    if (this->nUser == 0 && sender)
        this->nUser = sender->property("UserID").toInt();
}

TfRepairPack *TfRepairPack::createX(QObject *sender, QTimer *tm, int nUser)
{
    // A sender that is a QWidget becomes the parent and frees the object; with another sender the
    // caller has to delete it.
    return new TfRepairPack(sender, tm, nUser);
}

void TfRepairPack::SetPublicKeyForTests(const QByteArray &key)
{
    g_testPublicKey = key;
}

void TfRepairPack::AllowLoopbackHttpForTests(bool allow)
{
    g_allowLoopbackHttp = allow;
}

void TfRepairPack::ResetDeclinedForTests()
{
    g_declined.clear();
}

QUrl TfRepairPack::UpdateFolderUrl()
{
    const QString text = SettingsKey::suite().readString(SuiteSettingsSection, UpdateServerValue).trimmed();
    if (text.isEmpty())
        return {};
    QUrl url(text, QUrl::StrictMode);
    if (!urlAllowed(url)) {
        TDataModule1::ErrorSaveLog(QStringLiteral("A frissítési szerver címe nem https cím: %1").arg(text));
        return {};
    }
    // Only the server part of the setting is kept; its path, query and fragment are replaced. An
    // empty result means there is no usable server.
    url.setPath(UpdateFolderPath);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

void TfRepairPack::stopTimer()
{
    if (tm)
        tm->stop();
}

bool TfRepairPack::fetch(const QString &fileName, QByteArray &body) const
{
    body.clear();
    const QUrl folder = UpdateFolderUrl();
    if (folder.isEmpty() || !QCoreApplication::instance())
        return false;
    // Checked again after resolving, since an absolute address in fileName would replace the
    // folder's host.
    const QUrl url = folder.resolved(QUrl(fileName));
    if (!urlAllowed(url))
        return false;

    QNetworkAccessManager manager;
    // Under this policy a redirect waits for redirectAllowed, which the handler below emits only
    // after checking the target, resolved against the current address.
    manager.setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkRequest request(url);
    request.setMaximumRedirectsAllowed(1);
    request.setTransferTimeout(kTimeoutMs);
    request.setRawHeader("Accept", "text/html, */*");
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Mozilla/3.0 (compatible; Kalvora)"));
    // A cached answer could hide a newly offered pack.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);

    QNetworkReply *reply = manager.get(request);
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl &target) {
        if (urlAllowed(reply->url().resolved(target)))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
    // Stops an oversized transfer while it runs; the size test at the end covers what was read in
    // full.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxBody)
            reply->abort();
    });
    const bool ok = AwaitReply(reply);
    if (ok)
        body = reply->readAll();
    delete reply;
    return ok && body.size() <= kMaxBody;
}

bool TfRepairPack::isAdministrator() const
{
    if (nUser <= 0 || !DataModule1 || !DataModule1->Connected())
        return false;
    try {
        // A group id of 0 is treated as no group, and an error while asking counts as not being an
        // administrator, so the pack waits.
        const int group = DataModule1->GetAdminID(AdministratorsGroup);
        return group != 0 && DataModule1->IsAdmin(nUser, group);
    } catch (const std::exception &) {
        return false;
    }
}

void TfRepairPack::doRepair()
{
    if (!programIdentity().UpdateWatching || UpdateFolderUrl().isEmpty()) {
        stopTimer();
        return;
    }

    // 1. The pack on offer.
    const QString versionName = QStringLiteral("forced_version.txt");
    QByteArray versionFile;
    if (!fetch(versionName, versionFile)) {
        stopTimer();
        return;
    }
    const QStringList lines = controlLines(versionFile);
    // NaN marks unreadable text, because 0 would look like a real version.
    const double ver = MyStrToFloat(lines.value(0), std::nan(""));
    if (std::isnan(ver))
        throw EConvertError(QStringLiteral("Hibás a(z) %1 fájl 1. sora.").arg(versionName));
    const int subver = controlInteger(lines, 1, versionName);
    const int pakver = controlInteger(lines, 2, versionName);

    // 2.-3. The database's state, and the pack when it is due.
    if (DataModule1 && DataModule1->Connected()) {
        // With an offer of 1.61, 4, 7, a database at version 1.61, DBPos 5, pak 6 gets the pack;
        // DBPos 3 or pak 7 would not. runPack stands last in the condition, so it runs only for a
        // pack that is due.
        const double dbver = DataModule1->GetFloatDBParam(QStringLiteral("Version"), 0);
        // Rounded because DBPos is read as a float: 4.9999 has to count as 5, not 4.
        const int dbsubver = int(std::nearbyint(DataModule1->GetFloatDBParam(QStringLiteral("DBPos"), 0)));
        const int dbpak = DataModule1->GetIntDBParam(QStringLiteral("pak"), 0);
        if (SameDatabaseVersion(ver, dbver) && subver <= dbsubver && pakver > dbpak
            && !runPack(versionFile, ver, pakver)) {
            stopTimer();
            return;
        }
    }

    // 4.-6. The information page.
    const QString reklamName = QStringLiteral("forced_reklam.txt");
    QByteArray reklam;
    if (!fetch(reklamName, reklam)) {
        stopTimer();
        return;
    }
    const int offered = controlInteger(controlLines(reklam), 1, reklamName);
    // The old copy goes first, so a page no longer offered disappears and a failed download leaves
    // none behind.
    const QString pageFile = InformationPageFileName();
    if (QFile::exists(pageFile))
        QFile::remove(pageFile);
    if (offered == 1) {
        QByteArray page;
        bool saved = fetch(InformationPageName(), page) && QDir().mkpath(QFileInfo(pageFile).absolutePath());
        if (saved) {
            // QSaveFile writes to a temporary file and replaces the target on commit, so an
            // interrupted write leaves no partial page.
            QSaveFile file(pageFile);
            saved = file.open(QIODevice::WriteOnly) && file.write(page) == page.size() && file.commit();
        }
        if (!saved)
            stopTimer();
    }
}

// True lets the search go on to the information page, also when the pack was put off or declined;
// false makes doRepair stop the timer and return.
bool TfRepairPack::runPack(const QByteArray &versionFile, double ver, int pakver)
{
    // Only an administrator runs a pack; for anybody else it waits for an administrator.
    if (!isAdministrator() || g_declined.contains(pakver))
        return true;

    QByteArray scriptFile;
    if (!fetch(QStringLiteral("forced_update.txt"), scriptFile))
        return false;
    QByteArray signature;
    // The signature covers the downloaded bytes, so it is checked before decodetxt and the code
    // page conversion change them.
    if (!fetch(QStringLiteral("forced_update.sig"), signature)
        || !verifySignature(RepairPackSignedMessage(versionFile, scriptFile), signature)) {
        ShowErrorMessage(
            QStringLiteral("A javítócsomagot nem futtattuk le, mert az aláírása hiányzik vagy nem érvényes."));
        return false;
    }

    const QString script = decodeCodePage(decodetxt(scriptFile), CodePage::CP1250);
    const QString question = QStringLiteral(
                                 "Javítócsomag érkezett az adatbázishoz (%1. csomag, adatbázis verzió: %2).\r"
                                 "Lefuttatja most?")
                                 .arg(QString::number(pakver), DatabaseVersionText(ver));
    if (ShowConfirmationMessage(question) != IDYES) {
        g_declined.insert(pakver);
        return true;
    }

    QString error;
    const int result = RunRepairScript(DataModule1 && DataModule1->Connected() ? DataModule1->adbOmnira() : QSqlDatabase(),
                                       programIdentity().ProgramType, script, ver, pakver, nUser, error);
    // Negative is a failure and positive a completed run; 0 passes without a message and counts as
    // success for the caller.
    if (result < 0) {
        ShowErrorMessage(QStringLiteral("A javítócsomag futtatása nem sikerült, az adatbázis nem változott.\r")
                         + error);
        return false;
    }
    if (result > 0)
        ShowInformationMessage(QStringLiteral("A(z) %1. javítócsomag sikeresen lefutott.").arg(pakver));
    return true;
}
