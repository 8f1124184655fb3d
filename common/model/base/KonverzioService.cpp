/*
 * Runs a conversion's statements and records the run in AdmLog, both in one transaction.
 * RunKonverzioTransaction calls the given work, which can use KonverzioExec for its statements and
 * returns the row count that KonverzioEventText puts into the audit row.
 */
#include "common/model/base/KonverzioService.h"

#include "platform/data/SqlRun.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

QString KonverzioEventText(const QString &szMegnevezes, int nRows)
{
    return QStringLiteral("%1: lefutott, %2 sor módosult.").arg(szMegnevezes.trimmed()).arg(nRows);
}

int KonverzioExec(QSqlDatabase &db, const QString &szSQL, const QVariantList &binds)
{
    // A driver reports -1 when it does not know the count; that must not reduce a sum of rows.
    return qMax(0, runStatement(db, szSQL, binds).numRowsAffected());
}

int RunKonverzioTransaction(QSqlDatabase db, int programType, int nUser, const QString &szMegnevezes,
                            const std::function<int(QSqlDatabase &)> &work)
{
    // A conversion is never part of another save.
    if (Dialect::of(db).inTransaction(db))
        throw DatasetError(QStringLiteral("Egy másik művelet még nem fejeződött be."));
    int rows = 0;
    runInTransaction(db, [&] {
        // The work goes first because the audit text needs its count; if either step raises,
        // neither is kept.
        rows = work(db);
        // Maintainers' ids are no accounts: their row carries no user.
        runStatement(db,
                     QStringLiteral("INSERT INTO AdmLog (UserID, EventTypeID, EventStr, ModulID) VALUES (?, ?, ?, ?)"),
                     {nUser > 0 ? QVariant(nUser) : QVariant(), KonverzioEventType,
                      KonverzioEventText(szMegnevezes, rows), programType});
    });
    return rows;
}
