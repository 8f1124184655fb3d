/*
 * Runs a mass rewrite of rows as one transaction with its audit row. RunKonverzio handles the
 * user's side and passes the work to RunKonverzioTransaction, which calls it, writes the AdmLog
 * row through KonverzioExec and commits. Errors travel as exceptions: the transaction rolls back
 * and rethrows, and RunKonverzio turns them into a log entry and a message.
 */
#include "programs/somarin/Konverzio.h"

#include "common/base/DataModule.h"
#include "common/base/ProgramIdentity.h"
#include "common/base/Wait.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "programs/somarin/IgenKerdes.h"

#include <QSqlError>
#include <QSqlQuery>

QString KonverzioEventText(const QString &szMegnevezes, int nRows)
{
    // "FHT" with 12 rows gives "FHT: lefutott, 12 sor módosult."
    return QStringLiteral("%1: lefutott, %2 sor módosult.").arg(szMegnevezes.trimmed()).arg(nRows);
}

int KonverzioExec(QSqlDatabase &db, const QString &szSQL, const QVariantList &binds)
{
    const Dialect &d = Dialect::of(db);
    QSqlQuery q(db);
    // A failed prepare skips exec, so lastError() below still holds the error of the prepare.
    bool ok = q.prepare(szSQL);
    for (const QVariant &b : binds)
        q.addBindValue(b);
    ok = ok && q.exec();
    if (!ok)
        throw DatasetError(q.lastError().text(), d.errorCode(q.lastError()));
    // Qt reports -1 when the count is unknown; it becomes 0, so sums over several statements are
    // not lowered.
    return qMax(0, q.numRowsAffected());
}

int RunKonverzioTransaction(QSqlDatabase db, int nUser, const QString &szMegnevezes,
                            const std::function<int(QSqlDatabase &)> &work)
{
    const Dialect &d = Dialect::of(db);
    // The commit or rollback below would also end a transaction begun elsewhere on this
    // connection, so an open one is refused before any work.
    if (d.inTransaction(db))
        throw DatasetError(QStringLiteral("Egy másik művelet még nem fejeződött be."));
    suspendPendingReads(db.connectionName());
    QSqlError error;
    if (!d.beginTransaction(db, false, &error))
        throw DatasetError(error.text(), d.errorCode(error));
    try {
        const int rows = work(db);
        // Maintainers' ids are no accounts: their row carries no user.
        KonverzioExec(db,
                      QStringLiteral("INSERT INTO AdmLog (UserID, EventTypeID, EventStr, ModulID) VALUES (?, ?, ?, ?)"),
                      {nUser > 0 ? QVariant(nUser) : QVariant(), KonverzioEventType,
                       KonverzioEventText(szMegnevezes, rows), programIdentity().ProgramType});
        suspendPendingReads(db.connectionName());
        // A failed commit throws inside the try block and so reaches the rollback too.
        if (!db.commit())
            throw DatasetError(db.lastError().text(), d.errorCode(db.lastError()));
        return rows;
    } catch (...) {
        db.rollback();
        throw;
    }
}

bool RunKonverzio(QObject *pOwner, int nUser, const SomarinKonverzio &k)
{
    if (SoundMessageDlg2(k.Kerdes, mkInformation, MB_YESNO) != IDYES)
        return false;
    if (ShowIgenKerdesDlg(pOwner, k.Megnevezes) != IDOK)
        return false;
    if (!DataModule1 || !DataModule1->Connected()) {
        ShowErrorMessage(QStringLiteral("Nincs érvényes adatbázis kapcsolat!"));
        return false;
    }
    // From here on the normal path and both handlers call StopWaiting before they show a message.
    ShowWaitFrm(pOwner, k.VarakozoSzoveg, QStringLiteral("MS Sans Serif"));
    try {
        RunKonverzioTransaction(DataModule1->adbOmnira(), nUser, k.Megnevezes, k.Munka);
    } catch (const DatasetError &e) {
        StopWaiting();
        TDataModule1::ErrorSaveLog(e.message());
        ShowErrorMessage(e.message());
        return false;
    } catch (const std::exception &e) {
        StopWaiting();
        TDataModule1::ErrorSaveLog(QString::fromUtf8(e.what()));
        ShowErrorMessage(QString::fromUtf8(e.what()));
        return false;
    }
    StopWaiting();
    SoundMessageDlg2(k.KeszSzoveg, k.KeszTipus, MB_OK);
    return true;
}
