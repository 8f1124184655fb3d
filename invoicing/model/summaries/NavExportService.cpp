/*
 * Prepares what the outside export program needs: the range of invoice numbers, the parameter
 * file's bytes, a private file to hold them, and the default paths. SzamlaTartomany supplies the
 * numbers that ParameterFajl encodes, and PrivatFajl writes such bytes and returns the path.
 * Database errors are thrown as DatabaseError, whereas a failed file write is reported by an empty
 * path.
 */
#include "invoicing/model/summaries/NavExportService.h"

#include "common/model/base/DatabaseErrorText.h"
#include "common/model/base/ProgramFolder.h"
#include "common/model/base/ProgramIdentity.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/files/CodePage.h"
#include "platform/settings/SettingsKey.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace NavExportService {

namespace {

// Sorts the period's invoices by day, serial and id in one direction and takes the top row, so
// utolso flips the three keys together. With serials 7 and 9 on the last day, DESC finds 9; the id
// settles equal serials.
QString szelsoSzam(const QSqlDatabase &db, const QDate &tol, const QDate &ig, bool utolso)
{
    const Dialect &d = Dialect::of(db);
    const QString irany = utolso ? QStringLiteral("DESC") : QStringLiteral("ASC");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString sql = d.limit(QStringLiteral("SELECT Szamlaszam FROM SzlaKimentSzamlaFej "
                                               "WHERE SzamlaKelte >= ? AND SzamlaKelte <= ? "
                                               "ORDER BY SzamlaKelte %1, SzamlaSorszam %1, SzamlaID %1")
                                    .arg(irany),
                                1);
    if (!q.prepare(sql))
        throw DatabaseError(d, q.lastError());
    q.addBindValue(d.dateToSql(tol));
    q.addBindValue(d.dateToSql(ig));
    if (!q.exec())
        throw DatabaseError(d, q.lastError());
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace

Tartomany SzamlaTartomany(const QSqlDatabase &db, const QDate &tol, const QDate &ig)
{
    return {szelsoSzam(db, tol, ig, false), szelsoSzam(db, tol, ig, true)};
}

QByteArray ParameterFajl(const QString &kapcsolat, const QDate &tol, const QDate &ig, const Tartomany &t,
                         const QString &xml)
{
    const QString nap = QStringLiteral("yyyy.MM.dd");
    QString szoveg;
    // An empty invoice number still gets its line, which keeps the XML path in sixth place.
    for (const QString &sor : {kapcsolat, tol.toString(nap), ig.toString(nap), t.kezdo, t.zaro, xml})
        szoveg += sor + QStringLiteral("\r\n");
    return encodeCodePage(szoveg, CodePage::CP1250);
}

QString PrivatFajl(const QByteArray &tartalom)
{
    QString mappa = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (mappa.isEmpty() || !QDir(mappa).exists())
        mappa = QDir::tempPath();
    // A temporary file is created new, for the user only.
    QTemporaryFile fajl(QDir(mappa).filePath(QStringLiteral("pars-XXXXXX.txt")));
    // The file must outlive this object, since another program reads it afterwards; removing it is
    // up to the caller.
    fajl.setAutoRemove(false);
    if (!fajl.open())
        return QString();
    fajl.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A short write or a failed flush deletes the file, so a returned path stands for the full
    // content.
    if (fajl.write(tartalom) != tartalom.size() || !fajl.flush()) {
        fajl.remove();
        return QString();
    }
    fajl.close();
    return fajl.fileName();
}

QString FinteskProgram()
{
    const QString program
        = SettingsKey::suite().readString(SuiteSettingsSection, QStringLiteral("FinteskProgram")).trimmed();
    return program.isEmpty() ? QDir(MainProgramFolder()).filePath(QStringLiteral("Fintesk")) : program;
}

QString AlapXmlFajl()
{
    QString mappa = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (mappa.isEmpty())
        mappa = QDir::homePath();
    return QDir(mappa).filePath(QStringLiteral("NGMExport.XML"));
}

} // namespace NavExportService
