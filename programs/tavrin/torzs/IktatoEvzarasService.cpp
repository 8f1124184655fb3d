/*
 * Closes filing years: IktEvzaras holds a row for a closed year, and Lezart marks that year's
 * books. EvLezarasa and KonyvekLezarasa do these two steps independently, so closing a year does
 * not touch its books unless the caller runs both. Each writes its AdmLog entry along with the
 * change, so the two are kept or undone together.
 */
#include "programs/tavrin/torzs/IktatoEvzarasService.h"

#include "common/base/ProgramIdentity.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>

IktatoEvzarasService::IktatoEvzarasService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QString IktatoEvzarasService::GombSzoveg(const QString &ablak, const QString &ev, const QString &gomb)
{
    return QStringLiteral("A(z) %1 nevű ablakon %2 évre a(z) %3 gomb leütésre került.").arg(ablak, ev, gomb);
}

QString IktatoEvzarasService::EvLezarvaSzoveg(const QString &ablak, int ev)
{
    return QStringLiteral("A(z) %1 nevű ablakon %2 év lezárásra került.").arg(ablak).arg(ev);
}

QString IktatoEvzarasService::KonyvekLezarvaSzoveg(const QString &ablak, int ev)
{
    return QStringLiteral("A(z) %1 nevű ablakon %2 év iktatókönyvei lezárásra került.").arg(ablak).arg(ev);
}

QString IktatoEvzarasService::ListSql()
{
    return QStringLiteral("SELECT IktEvzarID, IktLezartEv, RogzitoID, RogzitesDatuma FROM IktEvzaras");
}

QString IktatoEvzarasService::DeleteSql()
{
    return QStringLiteral("DELETE FROM IktEvzaras WHERE IktEvzarID = :IktEvzarID");
}

std::optional<int> IktatoEvzarasService::UtolsoLezartEv() const
{
    // MAX over an empty table still returns a row, holding NULL, which becomes "no year closed
    // yet" instead of year 0.
    const QVariant ev = runScalar(m_db, QStringLiteral("SELECT MAX(IktLezartEv) FROM IktEvzaras"));
    if (ev.isNull())
        return std::nullopt;
    return ev.toInt();
}

QList<int> IktatoEvzarasService::LezarhatoEvek() const
{
    QList<int> evek;
    // With books for 2022, 2023 and 2024 and a closing row for 2022, the result is 2024, 2023.
    const auto rows = runRows(m_db,
                              QStringLiteral("SELECT DISTINCT K.IKEv FROM IktIktatoKonyv K WHERE K.IKEv IS NOT NULL "
                                             "AND NOT EXISTS (SELECT 1 FROM IktEvzaras Z WHERE Z.IktLezartEv = K.IKEv) "
                                             "ORDER BY K.IKEv DESC"));
    for (const QVariantList &row : rows)
        evek << row.value(0).toInt();
    return evek;
}

void IktatoEvzarasService::Naplo(int user, const QString &szoveg) const
{
    // The subselect turns a user ID that AdmUser does not know into NULL, so no unknown ID gets
    // into the log.
    runStatement(m_db,
                 QStringLiteral("INSERT INTO AdmLog (UserID, EventTypeID, EventStr, ModulID) "
                                "VALUES ((SELECT UserID FROM AdmUser WHERE UserID = ?), ?, ?, ?)"),
                 {user, EsemenyTipus, szoveg, programIdentity().ProgramType});
}

bool IktatoEvzarasService::EvLezarasa(int ev, int user, const QDate &datum, const QString &ablak) const
{
    QSqlDatabase db = m_db;
    const Dialect &d = Dialect::of(db);
    // True if this call opens the transaction itself. Inside a caller's transaction, commit and
    // rollback are left to the caller.
    const bool sajat = !d.inTransaction(db);
    // The write lock first on SQLite, so a second workstation waits and then sees the row.
    if (sajat) {
        suspendPendingReads(db.connectionName());
        QSqlError error;
        if (!d.beginTransaction(db, true, &error))
            throw DatasetError(error.text(), d.errorCode(error));
    }
    bool uj = false;
    try {
        // The year is bound twice, as the new value and in the test. If it is already closed, no
        // row is inserted, uj stays false and nothing is logged.
        uj = runStatement(db,
                          QStringLiteral("INSERT INTO IktEvzaras (IktLezartEv, RogzitoID, RogzitesDatuma) "
                                         "SELECT ?, ?, ? WHERE NOT EXISTS "
                                         "(SELECT 1 FROM IktEvzaras WHERE IktLezartEv = ?)"),
                          {ev, user, d.dateTimeToSql(QDateTime(datum, QTime(0, 0))), ev})
                 .numRowsAffected()
            == 1;
        if (uj)
            Naplo(user, EvLezarvaSzoveg(ablak, ev));
        if (sajat) {
            suspendPendingReads(db.connectionName());
            if (!db.commit())
                throw DatasetError(db.lastError().text(), d.errorCode(db.lastError()));
        }
    } catch (const DatasetError &e) {
        // In a caller's transaction even a duplicate key is passed on, since only the caller can
        // roll back.
        if (sajat)
            db.rollback();
        // Another workstation's row of the same year came first.
        if (sajat && e.code() == DbError::UniqueKey)
            return false;
        throw;
    } catch (...) {
        if (sajat)
            db.rollback();
        throw;
    }
    return uj;
}

int IktatoEvzarasService::KonyvekLezarasa(int ev, int user, const QString &ablak) const
{
    int db = 0;
    runInTransaction(m_db, [&] {
        // Matches the books by year alone, so ones already closed are counted too. A year without
        // books gives 0 and is still logged.
        db = runStatement(m_db, QStringLiteral("UPDATE IktIktatoKonyv SET Lezart = ? WHERE IKEv = ?"), {1, ev})
                 .numRowsAffected();
        Naplo(user, KonyvekLezarvaSzoveg(ablak, ev));
    });
    return db;
}
