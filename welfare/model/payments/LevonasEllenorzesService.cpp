/*
 * Finds deduction rows that name both a client and a legal person as the target, and writes them
 * to a semicolon-separated file. lekerdezes only prepares the dataset; the caller opens it before
 * csvMentes, which reads the rows by field name. csvFajl supplies a path that can be handed to
 * csvMentes.
 */
#include "welfare/model/payments/LevonasEllenorzesService.h"

#include "common/model/lib/CommFunc.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/files/CsvWriter.h"

#include <QDir>
#include <QStandardPaths>

namespace LevonasEllenorzes {

void lekerdezes(Dataset &q, const QDate &datum, int ellFormaID)
{
    // The targets are left-joined, so a row whose target record is not found is still listed, with
    // an empty CelU or CelJ.
    const Dialect &d = q.dialect();
    q.close();
    // The date lies on or after the first day of the start's month exactly when the start lies
    // before the first day of the month after the date's.
    q.setSql(QStringLiteral("SELECT U.UgyfelNev, U.szulido AS SzulIdo, F.FelvUgyiratszam, L.LevonasKezdete,"
                            " CU.UgyfelNev AS CelU, J.Nev AS CelJ"
                            " FROM PugyLevonas L"
                            " JOIN EllFelvetel F ON F.FelvetelID = L.FelvetelID"
                            " JOIN SzeUgyfel U ON U.UgyfelID = F.UgyfelID"
                            " LEFT JOIN SzeUgyfel CU ON CU.UgyfelID = L.CelUgyfelID"
                            " LEFT JOIN JogiSzemely J ON J.JogiSzemelyID = L.CelJogiSzemelyID"
                            " WHERE L.LevonasKezdete < :kovhonap"
                            " AND (L.LevonasVege IS NULL OR L.LevonasVege >= :datum)"
                            " AND (0 = :ef1 OR F.EllFormaID = :ef2)"
                            " AND L.CelUgyfelID IS NOT NULL AND L.CelJogiSzemelyID IS NOT NULL"
                            " ORDER BY %1, U.szulido, L.LevonasID")
                 .arg(d.collateHu(QStringLiteral("U.UgyfelNev"))));
    // For datum 2024-03-05 kovhonap is 2024-04-01, so a deduction starting on 2024-03-20 is
    // already listed. The end is compared with the day itself: one that ended on 2024-03-04 is
    // not.
    const QDate first(datum.year(), datum.month(), 1);
    q.setParam(QStringLiteral("kovhonap"), d.dateTimeToSql(QDateTime(first.addMonths(1), QTime(0, 0))));
    q.setParam(QStringLiteral("datum"), d.dateTimeToSql(QDateTime(datum, QTime(0, 0))));
    // One value under two names: with 0 the first comparison is true for every row and the kind no
    // longer matters.
    q.setParam(QStringLiteral("ef1"), ellFormaID);
    q.setParam(QStringLiteral("ef2"), ellFormaID);
}

QString csvFajl()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // The folder may not exist yet, and opening a file in it would then fail; mkpath leaves an
    // existing folder as it is.
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("HibasBontasok.csv"));
}

void csvMentes(Dataset &q, const QString &fileName)
{
    // Only builds the error; the places that use it throw it, so opening and closing fail with the
    // same wording.
    const auto failed = [&](const QString &reason) {
        return DatasetError(QStringLiteral("A(z) \"%1\" fájl nem írható: %2").arg(fileName, reason));
    };
    CsvWriter csv;
    QString error;
    if (!csv.open(fileName, QLatin1Char(';'), CodePage::CP1250, &error))
        throw failed(error);
    csv.writeRow({QStringLiteral("Határozatszám"), QStringLiteral(" Ügyfél neve"), QStringLiteral(" Szül.idő")});
    // The fields are looked up once, then read by row number, so the loop does not step the
    // dataset.
    const Field *szam = q.fieldByName(QStringLiteral("FelvUgyiratszam"));
    const Field *nev = q.fieldByName(QStringLiteral("UgyfelNev"));
    const Field *szul = q.fieldByName(QStringLiteral("SzulIdo"));
    const int rows = q.recordCount();
    for (int r = 0; r < rows; ++r) {
        const QVariant szulido = szul->valueAt(r);
        // The file number gets an apostrophe on both sides, the birth date only one in front:
        // 12/2024 is written as '12/2024'. An empty birth date leaves a lone apostrophe.
        csv.writeRow({u'\'' + szam->valueAt(r).toString() + u'\'', nev->valueAt(r).toString(),
                      u'\'' + (szulido.isNull() ? QString() : shortDateForm(normalizeToDate(szulido).toDate()))});
    }
    // The results of writeRow are not looked at, so the file counts as written only once close has
    // succeeded.
    if (!csv.close(&error))
        throw failed(error);
}

} // namespace LevonasEllenorzes
