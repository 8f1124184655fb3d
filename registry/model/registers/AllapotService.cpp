#include "registry/model/registers/AllapotService.h"

#include "platform/data/Dataset.h"
#include "platform/data/Savepoint.h"
#include "platform/data/SqlRun.h"

namespace AllapotService {

QString TablaNev(Tabla tabla)
{
    return tabla == Tabla::Foszam ? QStringLiteral("IKTFoszamallapot") : QStringLiteral("IktAlszamallapot");
}

QString KulcsOszlop(Tabla tabla)
{
    return tabla == Tabla::Foszam ? QStringLiteral("IktAllapotID") : QStringLiteral("IktAlszamAllapotID");
}

QString ListSql(Tabla tabla)
{
    if (tabla == Tabla::Foszam)
        return QStringLiteral("SELECT IktAllapotID, Megnevezes, CanModify, CanDelete, CanClose, CanLookUp, "
                              "CanModifyDetail, CanOpen, CanRent, CanIratminta, CanRentDetail FROM IKTFoszamallapot");
    return QStringLiteral("SELECT IktAlszamAllapotID, Megnevezes, CanModify, CanDelete, Color FROM IktAlszamallapot");
}

QString DeleteSql(Tabla tabla)
{
    return tabla == Tabla::Foszam ? QStringLiteral("DELETE FROM IKTFoszamallapot WHERE IktAllapotID=:IktAllapotID")
                                  : QStringLiteral("DELETE FROM IktAlszamallapot WHERE "
                                                   "IktAlszamAllapotID=:IktAlszamAllapotID");
}

qint64 UjKulcs(const QSqlDatabase &db, Tabla tabla)
{
    const QString nev = TablaNev(tabla);
    const QString oszlop = KulcsOszlop(tabla);
    // The lock first (on SQLite it takes the write lock), the largest key afterwards, read
    // by a statement of its own so it sees what a save that held the lock before committed.
    const QString zar = QStringLiteral(
        "UPDATE IktTablaKulcs SET UtolsoID = UtolsoID WHERE TablaNev = ? AND IDOszlop = ?");
    if (runStatement(db, zar, {nev, oszlop}).numRowsAffected() <= 0)
        runStatement(db, QStringLiteral("INSERT INTO IktTablaKulcs (TablaNev, IDOszlop, UtolsoID) VALUES (?, ?, 0)"),
                     {nev, oszlop});
    qint64 kulcs = runScalar(db, QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(oszlop, nev))
                       .toLongLong();
    // A key another writer took without the lock (its row not yet seen) is tried under a
    // savepoint; a collision moves on to the next key instead of failing the save.
    RepeatedSavepoint probe(db, QStringLiteral("allapotkulcs"));
    for (;;) {
        if (!probe.set())
            throw DatasetError(probe.lastError(), DbError::Other);
        try {
            runStatement(db, QStringLiteral("INSERT INTO %1 (%2, Megnevezes) VALUES (?, '')").arg(nev, oszlop),
                         {kulcs});
            runStatement(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(nev, oszlop), {kulcs});
            probe.release();
            break;
        } catch (const DatasetError &e) {
            if (e.code() != DbError::UniqueKey)
                throw;
            probe.rollback();
            probe.release();
            ++kulcs;
        }
    }
    return kulcs;
}

} // namespace AllapotService
