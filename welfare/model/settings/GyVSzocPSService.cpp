/*
 * Handles the settings around a Java interface service: parameters in DBParams, the archive of
 * grant types, the choice of local databases, the service's files and the commands sent to it. A
 * connection chosen by Adatbazisok is turned by SzolgaltatasAdatai into URL, login and catalogue,
 * ConfigSzoveg puts these into the template read by SablonOlvasas, and ConfigIras stores the
 * result. The scripts and the autostart entry refer to each other by file name within the
 * service's folder, so a renamed script must be changed in each place. Commands to the service go
 * through the table PTell_WSPARAMS.
 */
#include "welfare/model/settings/GyVSzocPSService.h"

#include "common/model/administration/DatabaseHost.h"
#include "common/model/base/ProgramFolder.h"
#include "common/model/base/DBCommFunc.h"
#include "common/model/base/ProgramIdentity.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"
#include "platform/process/Process.h"
#include "platform/settings/SettingsKey.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace GyVSzocPS {

namespace {

const QString GyvPSTelepulesSzotar = QStringLiteral("TELEPULESI_ONKORMANYZAT");
const QString GyvPSElesKatalogus = QStringLiteral("pentavo_eles");
const QString GyvPSKatalogusJel = QStringLiteral("pentavo");
// config.ini can hold a database password as plain text, so its owner alone may read it. The
// scripts hold only folder paths, and everyone may read and run them.
constexpr QFileDevice::Permissions GyvPSCsakTulajdonos = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions GyvPSSzkriptJog = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
    | QFileDevice::ExeOther;

// found tells a missing row from a stored empty text, which both come back as an empty string. It
// is written without a check, so it must not be null.
QString gyvPSParamStr(const QSqlDatabase &db, const QString &name, bool *found)
{
    QSqlQuery q = runStatement(db, QStringLiteral("SELECT ParamStr FROM DBParams WHERE ParamName = ?"), {name});
    *found = q.next();
    return *found ? q.value(0).toString() : QString();
}

// The upsert is keyed on ParamName, so a parameter is inserted the first time and overwritten
// afterwards. A null text is replaced before binding, because Qt binds a null QString as SQL NULL.
void gyvPSParamIras(const QSqlDatabase &db, const QString &name, const QString &value)
{
    const Dialect &d = Dialect::of(db);
    runStatement(db,
                 d.upsert(QStringLiteral("DBParams"), {QStringLiteral("ParamName")},
                          {QStringLiteral("ParamName"), QStringLiteral("ParamStr")}),
                 {name, value.isNull() ? QStringLiteral("") : value});
}

// Writes a file whole (a new one in place of the old only when everything was written), with
// the permissions set before any content reaches the disk.
bool gyvPSFajlIras(const QString &fileName, const QByteArray &content, QFileDevice::Permissions jog, QString *hiba)
{
    QSaveFile f(fileName);
    // The chain stops at the first failure, a short write included. QSaveFile then drops its
    // temporary file when it is destroyed, and the old file stays as it was.
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(jog) || f.write(content) != content.size() || !f.commit()) {
        if (hiba)
            *hiba = QStringLiteral("A fájl nem írható: ") + QDir::toNativeSeparators(fileName);
        return false;
    }
    // a file already there keeps its own permissions otherwise
    if (QFile::setPermissions(fileName, jog))
        return true;
    // The new content is already in place at this point; false reports that the permissions could
    // not be set.
    if (hiba)
        *hiba = QStringLiteral("A fájl nem írható: ") + QDir::toNativeSeparators(fileName);
    return false;
}

// Two layers of escaping are applied, and their order matters: the backslashes added by the
// quoting must themselves be doubled for the key file. So a$b becomes "a\$b" and then "a\\$b". A
// percent sign is doubled because a single one starts a field code in Exec.
QString gyvPSDesktopExec(const QString &arg)
{
    // A quoted argument of a desktop entry's Exec key, then escaped as a value of the key file.
    QString quoted;
    for (const QChar c : arg) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted = u'"' + quoted + u'"';
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    quoted.replace(u'%', QStringLiteral("%%"));
    return quoted;
}

} // namespace

// ---------------------------------------------------------------------------
// Parameters

QString HatarozatszamMask(const QSqlDatabase &db)
{
    // A missing row and a blank mask are treated alike: both give AlapMask. Any other mask is
    // returned untrimmed.
    bool found = false;
    const QString mask = gyvPSParamStr(db, MaskParameter, &found);
    return mask.trimmed().isEmpty() ? AlapMask : mask;
}

QString OnkSzervezet(const QSqlDatabase &db)
{
    bool found = false;
    return gyvPSParamStr(db, OnkSzervezetParameter, &found);
}

void ParameterekIrasa(const QSqlDatabase &db, const QString &mask, bool writeOnk, const QString &onk)
{
    // Both parameters are saved together or not at all. With writeOnk false the stored
    // organisation is left as it is.
    runInTransaction(db, [&] {
        gyvPSParamIras(db, MaskParameter, mask);
        if (writeOnk)
            gyvPSParamIras(db, OnkSzervezetParameter, onk);
    });
}

QList<Telepules> Telepulesek(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    // ID breaks ties between settlements of equal name, so the order stays the same from one call
    // to the next.
    QSqlQuery q = runStatement(db,
                               QStringLiteral("SELECT Kod, Ertek FROM PTell_Kodtabla WHERE SzotarTipus = ? "
                                              "ORDER BY %1, ID")
                                   .arg(d.collateHu(QStringLiteral("Ertek"))),
                               {GyvPSTelepulesSzotar});
    QList<Telepules> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

// ---------------------------------------------------------------------------
// Archive

int ArchivModul(int programTipus)
{
    // An archived grant type stays in EllForma and is marked by its ModulID alone: 2 for a social
    // policy program, 3 for the others.
    return ProgramIdentity::ofType(programTipus).IsSocialPolicy() ? 2 : 3;
}

QList<ArchivTamogatas> ArchivTamogatasok(const QSqlDatabase &db, int programTipus)
{
    const Dialect &d = Dialect::of(db);
    QSqlQuery q = runStatement(db,
                               QStringLiteral("SELECT EllFormaID, EllFormaTeljesNev FROM EllForma WHERE ModulID = ? "
                                              "ORDER BY %1, EllFormaID")
                                   .arg(d.collateHu(QStringLiteral("EllFormaTeljesNev"))),
                               {ArchivModul(programTipus)});
    QList<ArchivTamogatas> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

// Takes a grant type out of the archive by giving it the program's own type as ModulID. The old
// ModulID is part of the condition, so a type that has left the archive is not touched: a second
// call changes no row and returns false.
bool Visszaallitas(const QSqlDatabase &db, int ellFormaID, int programTipus)
{
    int rows = 0;
    runInTransaction(db, [&] {
        QSqlQuery q = runStatement(
            db, QStringLiteral("UPDATE EllForma SET ModulID = ? WHERE EllFormaID = ? AND ModulID = ?"),
            {programTipus, ellFormaID, ArchivModul(programTipus)});
        rows = q.numRowsAffected();
    });
    return rows > 0;
}

// ---------------------------------------------------------------------------
// The register's databases

QString Katalogus(const QString &connection)
{
    // For SQLite the file name with its extension stands in for the catalogue, so /adat/pentavo.db
    // gives pentavo.db. SzolgaltatasAdatai puts the matching folder in the URL.
    const ConnectionString cs = ConnectionString::parse(connection);
    if (cs.engine == ConnectionString::Engine::SQLite)
        return QFileInfo(cs.dataSource.trimmed()).fileName();
    return cs.initialCatalog.trimmed();
}

bool HelyiKapcsolat(const QString &connection)
{
    return DatabaseIsOnThisComputer(connection);
}

// Keeps the offices whose connection index is valid, whose connection text is not blank and points
// to this computer, and whose catalogue name contains the marker in any letter case. Two offices
// sharing a connection give two entries.
AdatbazisLista Adatbazisok(const QList<OfficeEntry> &offices, const QStringList &connections,
                           const QString &sajatKatalogus)
{
    AdatbazisLista lista;
    for (const OfficeEntry &o : offices) {
        if (o.ConnectionIndex < 0 || o.ConnectionIndex >= connections.size())
            continue;
        const QString kapcsolat = connections[o.ConnectionIndex];
        if (kapcsolat.trimmed().isEmpty() || !HelyiKapcsolat(kapcsolat))
            continue;
        const QString katalogus = Katalogus(kapcsolat);
        if (!katalogus.contains(GyvPSKatalogusJel, Qt::CaseInsensitive))
            continue;
        // The limit is tested only after an entry has passed the filters. Exactly MaxAdatbazis
        // matches therefore leave levagva false; it takes one more match to set it.
        if (lista.elemek.size() >= MaxAdatbazis) {
            lista.levagva = true;
            break;
        }
        Adatbazis a;
        a.nev = o.DisplayName + QStringLiteral(" (") + katalogus + u')';
        a.katalogus = katalogus;
        a.adatforras = ConnectionString::value(kapcsolat, QStringLiteral("Data Source")).trimmed();
        a.kapcsolat = kapcsolat;
        // An empty own catalogue matches no entry, so none is marked as the program's own.
        a.sajat = !sajatKatalogus.isEmpty() && katalogus.compare(sajatKatalogus, Qt::CaseInsensitive) == 0;
        lista.elemek.append(a);
    }
    return lista;
}

QString AdatbazisInfo(const Adatbazis &a)
{
    return QStringLiteral("kiszolgálónév:") + a.adatforras.toLower() + QStringLiteral("  adatbázis: ")
        + a.katalogus.toLower();
}

// ---------------------------------------------------------------------------
// Set-up

Szolgaltatas SzolgaltatasAdatai(const QString &connection)
{
    const ConnectionString cs = ConnectionString::parse(connection);
    Szolgaltatas sz;
    sz.katalogus = Katalogus(connection);
    if (cs.engine == ConnectionString::Engine::SQLite) {
        sz.url = QStringLiteral("jdbc:sqlite:") + QFileInfo(cs.dataSource.trimmed()).absolutePath()
            + QStringLiteral("/{0}");
    } else {
        QString host = cs.host().trimmed();
        // a socket folder or the local server's old name: the service reaches it by name
        if (host.isEmpty() || host.startsWith(u'/') || host.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0)
            host = QStringLiteral("localhost");
        sz.url = QStringLiteral("jdbc:postgresql://") + host + u':' + QString::number(cs.port())
            + QStringLiteral("/{0}");
    }
    // The password alone decides: a user name given without one is not passed on either.
    if (cs.password.isEmpty()) {
        // peer or trust authentication: no login of its own
        sz.login = QStringLiteral("0");
        sz.jelszo = QStringLiteral("0");
    } else {
        sz.login = cs.userId;
        sz.jelszo = cs.password;
    }
    return sz;
}

// Replaces the markers $1$ to $4$ with URL, login, password and catalogue; the order of the array
// sets the numbers. With the login iroda, user=$2$ becomes user=iroda, since '2' - '1' is index 1.
// Anything else, such as $5$ or a lone dollar sign, is copied unchanged.
QString ConfigSzoveg(QString sablon, const Szolgaltatas &sz)
{
    // one pass, so a value holding "$n$" is not replaced again
    const QString ertekek[] = {sz.url, sz.login, sz.jelszo, sz.katalogus};
    QString out;
    out.reserve(sablon.size());
    for (qsizetype i = 0; i < sablon.size(); ++i) {
        if (sablon[i] == u'$' && i + 2 < sablon.size() && sablon[i + 2] == u'$' && sablon[i + 1] >= u'1'
            && sablon[i + 1] <= u'4') {
            out += ertekek[sablon[i + 1].unicode() - u'1'];
            // Together with the loop's own step this passes the three characters of the marker.
            i += 2;
            continue;
        }
        out += sablon[i];
    }
    return out;
}

QString PtellMappa()
{
    const QString mappa
        = SettingsKey::suite().readString(SuiteSettingsSection, QStringLiteral("PTellFolder")).trimmed();
    return mappa.isEmpty() ? QDir(MainProgramFolder()).filePath(QStringLiteral("ptell")) : mappa;
}

// Inside single quotes the shell expands nothing, so only the single quote itself needs care: the
// string is closed, an escaped quote added and the string opened again. it's becomes 'it'\''s'.
QString ShellIdezes(const QString &text)
{
    QString t = text;
    t.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + t + u'\'';
}

QString JavaProgram(const QString &jreMappa)
{
    // Without a folder the shell looks java up on the PATH. Otherwise jreMappa must be the folder
    // that holds the java program itself, as no bin is appended.
    return jreMappa.trimmed().isEmpty() ? QStringLiteral("java") : QDir(jreMappa).filePath(QStringLiteral("java"));
}

// Builds the loop that runs Ptell.jar and looks for restart.log each time it exits. The file is
// removed before the next round, as otherwise a single request would restart the service without
// end. The paths go in through one arg() call, so a folder name containing %1 is not substituted
// again.
QString RunptellSzoveg(const QString &mappa, const QString &jreMappa)
{
    const QDir dir(mappa);
    const QString restart = ShellIdezes(dir.filePath(QStringLiteral("restart.log")));
    return QStringLiteral("#!/bin/sh\n"
                          "# The national register's interface service; started again while it leaves restart.log.\n"
                          "cd %1 || exit 1\n"
                          "while :\n"
                          "do\n"
                          "    %2 -jar %3\n"
                          "    if [ ! -f %4 ]; then\n"
                          "        break\n"
                          "    fi\n"
                          "    rm -f %4\n"
                          "done\n")
        .arg(ShellIdezes(mappa), ShellIdezes(JavaProgram(jreMappa)),
             ShellIdezes(dir.filePath(QStringLiteral("Ptell.jar"))), restart);
}

// The loop script runs in the background under nohup with its output discarded, so this script
// returns at once and the service outlives the session's hang-up signal.
QString StartSzoveg(const QString &mappa)
{
    return QStringLiteral("#!/bin/sh\n"
                          "nohup /bin/sh %1 >/dev/null 2>&1 &\n")
        .arg(ShellIdezes(QDir(mappa).filePath(QStringLiteral("runptell.sh"))));
}

QString AutostartSzoveg(const QString &mappa)
{
    // The Exec line is read by the desktop and not by a shell, so the path is escaped with
    // gyvPSDesktopExec instead of ShellIdezes.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=PTellInterface\n"
                          "Exec=/bin/sh %1\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(gyvPSDesktopExec(QDir(mappa).filePath(QStringLiteral("StartPtellService.sh"))));
}

QString AutostartFajl()
{
    // The entry lies in the current user's configuration folder, so it takes effect at that user's
    // login only.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("autostart/PTellInterface.desktop"));
}

// On failure sablon keeps its earlier value. hiba may be null, sablon may not.
bool SablonOlvasas(const QString &mappa, QString *sablon, QString *hiba)
{
    const QString fajl = QDir(mappa).filePath(QStringLiteral("config_temp.ini"));
    QFile f(fajl);
    if (!f.open(QIODevice::ReadOnly)) {
        if (hiba)
            *hiba = QStringLiteral("Nem található: ") + QDir::toNativeSeparators(fajl);
        return false;
    }
    *sablon = QString::fromUtf8(f.readAll());
    return true;
}

void SoapRequestIras(const QSqlDatabase &db, const QString &sajatKatalogus, const QStringList &katalogusok)
{
    // When the program's own catalogue is the one named in GyvPSElesKatalogus, the table is left
    // untouched.
    if (sajatKatalogus.compare(GyvPSElesKatalogus, Qt::CaseInsensitive) == 0)
        return;
    // Deleting and refilling share a transaction, so an error leaves the old list in place. Names
    // are trimmed and repeats skipped, as offices may share a database: " a", "a" and "" give one
    // row, a. The comparison is case-sensitive.
    runInTransaction(db, [&] {
        runStatement(db, QStringLiteral("DELETE FROM PTell_SoapRequest"));
        QStringList megvan;
        for (const QString &k : katalogusok) {
            const QString nev = k.trimmed();
            if (nev.isEmpty() || megvan.contains(nev))
                continue;
            megvan << nev;
            runStatement(db, QStringLiteral("INSERT INTO PTell_SoapRequest (DBName, Elesbe) VALUES (?, 1)"), {nev});
        }
    });
}

bool ConfigIras(const QString &mappa, const QString &tartalom, QString *hiba)
{
    return gyvPSFajlIras(QDir(mappa).filePath(QStringLiteral("config.ini")), tartalom.toUtf8(), GyvPSCsakTulajdonos,
                         hiba);
}

bool SzkriptekIrasa(const QString &mappa, const QString &jreMappa, QString *hiba)
{
    const QDir dir(mappa);
    // If the first script cannot be written, the second is not tried. If only the second fails,
    // the first stays on disk and hiba tells which file it was.
    return gyvPSFajlIras(dir.filePath(QStringLiteral("runptell.sh")), RunptellSzoveg(mappa, jreMappa).toUtf8(),
                         GyvPSSzkriptJog, hiba)
        && gyvPSFajlIras(dir.filePath(QStringLiteral("StartPtellService.sh")), StartSzoveg(mappa).toUtf8(),
                         GyvPSSzkriptJog, hiba);
}

bool AutostartIras(const QString &mappa, QString *hiba)
{
    const QString fajl = AutostartFajl();
    // QSaveFile creates no folders, and the autostart folder may not exist yet. mkpath also
    // succeeds when it is already there.
    if (!QDir().mkpath(QFileInfo(fajl).absolutePath())) {
        if (hiba)
            *hiba = QStringLiteral("A mappa nem hozható létre: ") + QFileInfo(fajl).absolutePath();
        return false;
    }
    return gyvPSFajlIras(fajl, AutostartSzoveg(mappa).toUtf8(), GyvPSCsakTulajdonos, hiba);
}

bool Inditas(const QString &mappa)
{
    // runptell.sh is started directly, since startDetached takes the place of the nohup and & in
    // StartPtellService.sh. The script launches java later, so the result does not tell whether
    // the service came up.
    return startDetached(QStringLiteral("/bin/sh"), {QDir(mappa).filePath(QStringLiteral("runptell.sh"))}, mappa);
}

// ---------------------------------------------------------------------------
// Commands

QStringList JobIras(const QList<Adatbazis> &adatbazisok, int job)
{
    static int sorszam = 0;
    QStringList hibak;
    for (const Adatbazis &a : adatbazisok) {
        const ConnectionString cs = ConnectionString::parse(ReadStoredConnectionText(a.kapcsolat));
        // a missing file is not made
        if (cs.engine == ConnectionString::Engine::SQLite && !QFileInfo(cs.dataSource.trimmed()).isFile()) {
            hibak << a.nev;
            continue;
        }
        // The counter lives as long as the program, so no two connections opened here share a
        // name, not even across calls.
        const QString nev = QStringLiteral("GyVSzocPSJob%1").arg(++sorszam);
        bool ok = false;
        {
            // This block ends the life of db before removeDatabase is called; Qt requires that no
            // QSqlDatabase object still refers to a connection being removed.
            QString error;
            if (cs.open(nev, &error)) {
                // cs.open has already opened the connection, so false keeps Qt from trying to open
                // it again.
                QSqlDatabase db = QSqlDatabase::database(nev, false);
                try {
                    // The statement has no condition and sets every row of PTell_WSPARAMS. A table
                    // without rows counts as success.
                    runInTransaction(
                        db, [&] { runStatement(db, QStringLiteral("UPDATE PTell_WSPARAMS SET JOB = ?"), {job}); });
                    ok = true;
                } catch (const DatasetError &) {
                    ok = false;
                }
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(nev);
        if (!ok)
            hibak << a.nev;
    }
    return hibak;
}

// Clearing ping discards the previous answer, so PingValasz finds none until a new one is written.
// A question still pending, with ask at 1, is not asked again, and its ping is left alone.
void PingKerdes(const QSqlDatabase &db)
{
    runStatement(db, QStringLiteral("UPDATE PTell_WSPARAMS SET ask = 1, ping = NULL WHERE ask = 0"));
}

QDateTime PingValasz(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    // The row with the lowest ID is the one read. A null ping gives an invalid QDateTime, which
    // the caller can take as no answer yet.
    const QVariant v = runScalar(db, d.limit(QStringLiteral("SELECT ping FROM PTell_WSPARAMS ORDER BY ID"), 1));
    if (v.isNull())
        return {};
    return d.dateTimeFromSql(v);
}

} // namespace GyVSzocPS
