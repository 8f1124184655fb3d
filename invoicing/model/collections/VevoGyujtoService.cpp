/*
 * Changes the buyer rows of a collection, which hang on their master row by GyujtoMasterID. Two
 * operations delete rows outright, one thins out equal buyers, and one has SzlaGetVevoCim add a
 * fresh row for each buyer before the old one is deleted. The operations of several statements run
 * in a transaction, so a failure part way does not leave a half-changed collection.
 */
#include "invoicing/model/collections/VevoGyujtoService.h"

#include "database/Routines.h"
#include "invoicing/model/engine/SzlaRoutines.h"
#include "platform/data/Dataset.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

namespace VevoGyujtoService {

namespace {

// A key of 0 or null is no key.
QVariant kulcs(const QVariant &v)
{
    return v.isNull() || v.toInt() == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(v.toInt());
}

// In SQL null = null is not true, so two missing values are matched explicitly; otherwise buyers
// lacking, say, a house number would never count as equal.
QString egyenlo(const char *oszlop)
{
    return QStringLiteral("(K.%1 = SzlaVevoGyujto.%1 OR (K.%1 IS NULL AND SzlaVevoGyujto.%1 IS NULL))")
        .arg(QLatin1String(oszlop));
}

} // namespace

void TartalomTorles(const QSqlDatabase &db, int gyujtoMasterID)
{
    runStatement(db, QStringLiteral("DELETE FROM SzlaVevoGyujto WHERE GyujtoMasterID = ?"), {gyujtoMasterID});
}

void GyujtoTorles(const QSqlDatabase &db, int gyujtoMasterID)
{
    runInTransaction(db, [&] {
        runStatement(db, QStringLiteral("DELETE FROM SzlaVevoGyujto WHERE GyujtoMasterID = ?"), {gyujtoMasterID});
        runStatement(db, QStringLiteral("DELETE FROM SzlaVevoGyujtoMaster WHERE GyujtoMasterID = ?"), {gyujtoMasterID});
    });
}

// A row goes when an equal one with a lower GyujtoID exists. With equal rows 4, 7 and 9, both 7
// and 9 find 4 and are deleted, while 4 finds none and stays.
int AzonosNevekKiszurese(const QSqlDatabase &db, int gyujtoMasterID)
{
    QStringList feltetelek;
    for (const char *oszlop : {"UgyfelID", "JogiszemelyID", "DolgozoID", "VevoNev", "VevoIrsz", "VevoTelepules",
                               "VevoUtca", "VevoHazszam"})
        feltetelek << egyenlo(oszlop);
    int n = 0;
    runInTransaction(db, [&] {
        QSqlQuery q = runStatement(
            db,
            QStringLiteral("DELETE FROM SzlaVevoGyujto\nWHERE GyujtoMasterID = ? AND EXISTS (SELECT 1 FROM SzlaVevoGyujto K\n"
                           "WHERE K.GyujtoMasterID = SzlaVevoGyujto.GyujtoMasterID AND K.GyujtoID < SzlaVevoGyujto.GyujtoID\n"
                           "AND %1)")
                .arg(feltetelek.join(QStringLiteral("\nAND "))),
            {gyujtoMasterID});
        n = q.numRowsAffected();
    });
    return n;
}

int Mindenkit(const QSqlDatabase &db, int gyujtoMasterID)
{
    int n = 0;
    runInTransaction(db, [&] {
        // The rows are read into a list before the loop, so the fresh rows added meanwhile are not
        // visited themselves.
        const QList<QVariantList> sorok =
            runRows(db,
                    QStringLiteral("SELECT GyujtoID, UgyfelID, DolgozoID, JogiszemelyID FROM SzlaVevoGyujto\n"
                                   "WHERE GyujtoMasterID = ? ORDER BY GyujtoID"),
                    {gyujtoMasterID});
        const QString szam = QStringLiteral("SELECT COUNT(*) FROM SzlaVevoGyujto WHERE GyujtoMasterID = ?");
        // Counting once is enough: each renewal adds one row and deletes one. With 5 rows the
        // count rises to 6 and returns to 5 before the next buyer.
        const int elotte = runScalar(db, szam, {gyujtoMasterID}).toInt();
        for (const QVariantList &s : sorok) {
            const QVariant ugyfel = kulcs(s.at(1)), dolgozo = kulcs(s.at(2)), jogi = kulcs(s.at(3));
            if (ugyfel.isNull() && dolgozo.isNull() && jogi.isNull())
                continue;
            const RoutineResult r = Szla::SzlaGetVevoCim(db, ugyfel, dolgozo, jogi, gyujtoMasterID, true);
            r.throwIfFailed();
            // A buyer no longer among the customers gets no fresh row: its old row stays.
            if (runScalar(db, szam, {gyujtoMasterID}).toInt() == elotte)
                continue;
            // Deleted only after the fresh row is known to exist, so the buyer is not lost.
            runStatement(db, QStringLiteral("DELETE FROM SzlaVevoGyujto WHERE GyujtoID = ?"), {s.at(0)});
            ++n;
        }
    });
    return n;
}

} // namespace VevoGyujtoService
