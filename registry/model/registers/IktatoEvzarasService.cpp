/*
 * Closes registry years and their books and writes the audit lines that go with them. Each write
 * runs through futtat, which keeps one prepared query per statement and drops the kept ones once
 * the connection has been opened again. EvLezarasa ties the year's row and its audit line to one
 * commit, or joins a transaction the caller already holds. KonyvekLezarasa does the like through
 * runInTransaction. The two closings do not check each other, so their order is up to the caller.
 * UtolsoLezartEv and LezarhatoEvek just read, without the kept queries.
 */
#include "registry/model/registers/IktatoEvzarasService.h"
#include "common/model/base/DatabaseErrorText.h"

#include "platform/data/ConnectionString.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>
#include <QSqlError>

IktatoEvzarasService::IktatoEvzarasService(QSqlDatabase db, int programType)
    : m_db(std::move(db)),
      m_programType(programType)
{
}

QString IktatoEvzarasService::GombSzoveg(const QString &ablak, const QString &ev, const QString &gomb)
{
    // The three texts go in with one arg call, so a "%2" inside a window name stays as it is and
    // is not taken for a place marker.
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
    const QVariant ev = runScalar(m_db, QStringLiteral("SELECT MAX(IktLezartEv) FROM IktEvzaras"));
    // MAX over an empty table still gives one row, holding NULL, so the null test is what tells
    // "no closed year" from a year.
    if (ev.isNull())
        return std::nullopt;
    return ev.toInt();
}

QList<int> IktatoEvzarasService::LezarhatoEvek() const
{
    // With books of 2022, 2023, 2023 and 2024 and a closing row for 2022, the result is 2024,
    // 2023.
    return runIntColumn(m_db,
                        QStringLiteral("SELECT DISTINCT K.IKEv FROM IktIktatoKonyv K WHERE K.IKEv IS NOT NULL "
                                       "AND NOT EXISTS (SELECT 1 FROM IktEvzaras Z WHERE Z.IktLezartEv = K.IKEv) "
                                       "ORDER BY K.IKEv DESC"));
}

int IktatoEvzarasService::futtat(Utasitas utasitas, const QVariantList &binds) const
{
    // The order must match the enum Utasitas, which indexes both this array and m_utasitasok. The
    // conflict clause turns a second closing of the same year into zero changed rows instead of an
    // error. The inner SELECT stores NULL as the user when the id has no AdmUser row.
    static const std::array<QString, UtasitasokSzama> sql{
        QStringLiteral("INSERT INTO IktEvzaras (IktLezartEv, RogzitoID, RogzitesDatuma) VALUES (?, ?, ?) "
                       "ON CONFLICT (IktLezartEv) DO NOTHING"),
        QStringLiteral("INSERT INTO AdmLog (UserID, EventTypeID, EventStr, ModulID) "
                       "VALUES ((SELECT UserID FROM AdmUser WHERE UserID = ?), ?, ?, ?)"),
        QStringLiteral("UPDATE IktIktatoKonyv SET Lezart = ? WHERE IKEv = ?")};
    suspendPendingReads(m_db.connectionName());
    const Dialect &d = Dialect::of(m_db);
    // A connection opened again is another session: what was prepared on the old one is gone
    // and is left alone (freeing it would run on the new session, inside its transaction).
    const std::pair<void *, qint64> kapcsolat{d.nativeHandle(m_db), connectionOpening(m_db)};
    // The first call lands here too, since the pair starts as null and 0; the slots are still
    // empty then.
    if (kapcsolat != m_kapcsolat) {
        for (auto &kept : m_utasitasok)
            (void)kept.release();
        m_kapcsolat = kapcsolat;
    }
    std::unique_ptr<QSqlQuery> &q = m_utasitasok[utasitas];
    if (!q) {
        // The new query enters its slot after prepare has succeeded, so a failed prepare leaves
        // the slot empty and the next call tries again.
        auto uj = std::make_unique<QSqlQuery>(m_db);
        uj->setForwardOnly(true);
        if (!uj->prepare(sql[utasitas]))
            throw DatabaseError(d, uj->lastError());
        q = std::move(uj);
    }
    // Values are bound by position and a kept query remembers its old ones, so a call must pass a
    // value for every question mark, in order.
    for (qsizetype i = 0; i < binds.size(); ++i)
        q->bindValue(int(i), binds[i]);
    if (!q->exec()) {
        // Prepared anew next time: a statement that failed may be what failed.
        const QSqlError error = q->lastError();
        q.reset();
        throw DatasetError(error.text(), d.errorCode(error));
    }
    // The count has to be read before finish: an inactive query reports -1. finish ends the run
    // but keeps the statement prepared.
    const int sorok = q->numRowsAffected();
    q->finish();
    return sorok;
}

void IktatoEvzarasService::Naplo(int user, const QString &szoveg) const
{
    futtat(NaploSor, {user, EsemenyTipus, szoveg, m_programType});
}

bool IktatoEvzarasService::EvLezarasa(int ev, int user, const QDate &datum, const QString &ablak) const
{
    QSqlDatabase db = m_db;
    const Dialect &d = Dialect::of(db);
    // In a transaction opened by the caller this method neither commits nor rolls back; both stay
    // with the caller.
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
        // 1 means the row was inserted, 0 that the year already had one. The audit line follows
        // only the first case, so a repeated closing leaves no second line.
        uj = futtat(EvSor, {ev, user, d.dateTimeToSql(QDateTime(datum, QTime(0, 0)))}) == 1;
        if (uj)
            Naplo(user, EvLezarvaSzoveg(ablak, ev));
        // The commit is also needed when nothing was inserted, because the transaction begun above
        // is still open.
        if (sajat) {
            suspendPendingReads(db.connectionName());
            if (!db.commit())
                throw DatabaseError(d, db.lastError());
        }
    } catch (const DatasetError &e) {
        if (sajat)
            db.rollback();
        // Another workstation's row of the same year came first.
        if (sajat && e.code() == DbError::UniqueKey)
            return false;
        // Inside the caller's transaction even a duplicate year is passed on as an error, as the
        // rollback is the caller's to do.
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
    // The audit line is written even when no book matches the year and the count is 0.
    runInTransaction(m_db, [&] {
        db = futtat(KonyvekSor, {1, ev});
        Naplo(user, KonyvekLezarvaSzoveg(ablak, ev));
    });
    return db;
}
