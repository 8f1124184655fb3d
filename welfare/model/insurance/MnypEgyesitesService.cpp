/*
 * Merges one pension fund record into another and documents the merge as text. Egyesites gathers
 * the log lines as it goes: the heading and the column list, then in one transaction the funds and
 * clients as they stand, followed by the update and the delete. It only returns the lines;
 * appending them to the file is a separate call of LogIras, which the caller makes.
 */
#include "welfare/model/insurance/MnypEgyesitesService.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "platform/files/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QStandardPaths>

namespace {

const QString MnypTabla = QStringLiteral("SzeMaganNyugdijP");

QString mnypIsm(QChar c, int n)
{
    return QString(n, c);
}

// A null value prints as the given substitute; the fund list uses this to show a missing pt_kod as
// "Null" rather than as nothing.
QString mnypSzoveg(const QVariant &v, const QString &nullSzoveg = QString())
{
    return v.isNull() ? nullSzoveg : v.toString();
}

} // namespace

MnypEgyesitesService::MnypEgyesitesService(const QSqlDatabase &db)
    : m_db(db)
{
}

QString MnypEgyesitesService::listaSql()
{
    return QStringLiteral("SELECT id, megnevezes, pt_kod FROM SzeMaganNyugdijP WHERE besorolt = :besorolt"
                          " ORDER BY megnevezes, id");
}

int MnypEgyesitesService::Besorolatlan() const
{
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM SzeMaganNyugdijP WHERE besorolt = 0")).toInt();
}

QStringList MnypEgyesitesService::Egyesites(int u, int o, const QDateTime &most) const
{
    const QString csillag = mnypIsm(u'*', 38);
    QStringList sorok{csillag, QStringLiteral("Besorolás dátuma: ") + most.toString(QStringLiteral("yyyy.MM.dd hh:mm:ss")),
                      csillag, QString()};

    // The field list from the engine's own catalogue, in table order.
    sorok << QStringLiteral("Mezőlista (SzeMaganNyugdijP):") << mnypIsm(u'-', 29);
    QList<CatalogColumn> oszlopok;
    // The copy is a handle to the same connection, not a new one.
    QSqlDatabase db = m_db;
    QSqlError hiba;
    // The catalogue is read before the transaction, so a failure here ends the merge before any
    // row is touched.
    if (!Dialect::of(db).tableColumns(db, MnypTabla, &oszlopok, &hiba))
        throw DatasetError(hiba.text());
    for (const CatalogColumn &c : std::as_const(oszlopok))
        sorok << c.name;
    sorok << QString();

    runInTransaction(m_db, [&] {
        sorok << QStringLiteral("Magánnyugdíjpénztárak (besorolás előtt):") << mnypIsm(u'-', 40);
        for (const QVariantList &r :
             runRows(m_db, QStringLiteral("SELECT id, megnevezes, pt_kod, besorolt FROM SzeMaganNyugdijP ORDER BY id")))
            sorok << mnypSzoveg(r.value(0)) + QStringLiteral(" - ") + mnypSzoveg(r.value(1)) + QStringLiteral(" - ")
                    + mnypSzoveg(r.value(2), QStringLiteral("Null")) + QStringLiteral(" - ")
                    + QString::number(r.value(3).toInt());
        sorok << QString();

        sorok << QStringLiteral("Frissítésre kiválasztott ügyfelek (ID, UgyfelNev, MaganNyugdijPID):") << mnypIsm(u'-', 70);
        // Must run before the update: afterwards no client refers to fund u and the list would be
        // empty.
        for (const QVariantList &r :
             runRows(m_db,
                     QStringLiteral("SELECT UgyfelID, UgyfelNev, MaganNyugdijPID FROM SzeUgyfel WHERE MaganNyugdijPID = ?"
                                    " ORDER BY UgyfelID"),
                     {u}))
            sorok << mnypSzoveg(r.value(0)) + QStringLiteral(" - ") + mnypSzoveg(r.value(1)) + QStringLiteral(" - ")
                    + mnypSzoveg(r.value(2));

        // The log shows the statement with its values filled in, while the one that runs binds
        // them; a change to one must be repeated in the other.
        sorok << QStringLiteral("update SzeUgyfel set MaganNyugdijPID=%1 where MaganNyugdijPID=%2").arg(o).arg(u);
        runStatement(m_db, QStringLiteral("UPDATE SzeUgyfel SET MaganNyugdijPID = ? WHERE MaganNyugdijPID = ?"), {o, u});
        sorok << QStringLiteral("delete from SzeMaganNyugdijP where id=%1").arg(u);
        // The delete follows the update, so no client is left pointing at a deleted fund. The
        // condition on besorolt keeps a fund of the official list from being deleted.
        runStatement(m_db, QStringLiteral("DELETE FROM SzeMaganNyugdijP WHERE id = ? AND besorolt = 0"), {u});
    });
    return sorok;
}

QString MnypEgyesitesService::LogFileName()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("MnypEgyesites.log"));
}

bool MnypEgyesitesService::LogIras(const QString &fileName, const QStringList &blokk)
{
    QStringList sorok;
    QFile regi(fileName);
    if (regi.exists()) {
        if (!regi.open(QIODevice::ReadOnly))
            return false;
        QString s = decodeCodePage(regi.readAll(), CodePage::CP1250);
        regi.close();
        s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // Without this the split would add an empty last line: "a", "b" with line ends must give
        // two lines, not three.
        if (s.endsWith(u'\n'))
            s.chop(1);
        // Splitting an empty text still gives one empty line, so a file of zero bytes is left out,
        // while a file holding just a line end counts as one empty line.
        if (!s.isEmpty() || QFileInfo(fileName).size() > 0)
            sorok = s.split(u'\n');
        sorok << QString();
    }
    sorok << blokk;
    QString ki;
    for (const QString &sor : std::as_const(sorok))
        ki += sor + QStringLiteral("\r\n");
    // The folder is created first, since QSaveFile does not create it.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    // The whole log is written anew and replaces the old one only on commit, so a failed write
    // does not lose earlier blocks.
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(encodeCodePage(ki, CodePage::CP1250));
    return f.commit();
}
