#pragma once
// The repair-pack search the main window runs two seconds after it shows and then every twelve
// minutes. It reads small control files from the suite's update web folder, runs a signed repair
// script against the database when the database is at the pack's version and below its number,
// and renews the information page of the main window.
//
// Safety: nothing is fetched unless the suite setting Settings/FrissitesiSzerver holds the update
// server's address ("https://host[:port]"); only https is spoken (redirects included). A repair
// script runs only when
//   - its detached Ed25519 signature ("forced_update.sig", Base64 of the 64 bytes) verifies with
//     the public key built into the program over RepairPackSignedMessage(version file, script
//     file) as they were fetched,
//   - the logged-in user is an administrator (a member of "Adminisztrátorok") and confirms it,
// and then in one transaction together with the new "pak" value and its audit row (event 10).
// An unsigned or mis-signed script is refused with a message and nothing runs.
//
// Files of the update web folder (<server>/tvrk/downloads/kalvora/):
//   forced_version.txt  line 1 the database version of the pack ("1.61" or "1,61"), line 2 the
//                       lowest DBPos it applies to, line 3 the pack's number
//   forced_update.txt   the repair script, scrambled (decodetxt), code page 1250; statements end
//                       with ";" and may use the schema steps' markers and engine blocks
//   forced_update.sig   the signature above
//   forced_reklam.txt   line 2: 1 when an information page is offered
//   reklam<program>.html the information page, saved in the user's data folder

#include "common/model/administration/RepairPackService.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWidget>

// Suite settings (section "Settings"): the update server's address; empty means off.
inline const QString UpdateServerValue = QStringLiteral("FrissitesiSzerver");
// The update web folder's path on that server.
inline const QString UpdateFolderPath = QStringLiteral("/tvrk/downloads/kalvora/");

// "reklam" + the program's file name + ".html", in lower case.
QString InformationPageName();
// The information page in the user's data folder.
QString InformationPageFileName();

// What the signature of a repair pack covers: a tag line, the version file's length in bytes
// and a line break, the version file, then the script file, all as fetched.
QByteArray RepairPackSignedMessage(const QByteArray &versionFile, const QByteArray &scriptFile);

class TfRepairPack : public QWidget {
    Q_OBJECT
public:
    // A search owned by sender that stops timer when a download fails. The user is userId, or,
    // when that is 0, the sender's property "UserID".
    TfRepairPack(QObject *sender, QTimer *timer, int userId = 0);
    static TfRepairPack *createX(QObject *sender, QTimer *tm, int nUser = 0);

    // One search. Stops tm itself when a download fails, a pack is refused or its script
    // fails; a malformed control file raises EConvertError to the caller.
    void doRepair();

    // The update web folder's address; empty when not configured or not https.
    static QUrl UpdateFolderUrl();

    // Test hooks: another public key (an empty one restores the built-in key); plain http to
    // 127.0.0.1 allowed besides https; packs declined in this run forgotten.
    static void SetPublicKeyForTests(const QByteArray &publicKey);
    static void AllowLoopbackHttpForTests(bool allow);
    static void ResetDeclinedForTests();

    QPointer<QTimer> tm;
    int nUser = 0;

private:
    void stopTimer();
    // The body of a file of the update web folder; false on any failure.
    bool fetch(const QString &fileName, QByteArray &body) const;
    // Step of the script: false when the search must stop.
    bool runPack(const QByteArray &versionFile, double ver, int pakver);
    bool isAdministrator() const;
};
