/*
 * Moves rows of PugyPenzugyBontas between free, claimed and paid. The state sits in the row
 * itself: ProcessID marks a claim, while UtalasDatum and TranzakcioID mark a payment. PugyRunClaim
 * must come first, because PugyInsertTranzakcio pays only the rows that already carry the same
 * runId. Confirming clears ProcessID and ties the rows to a new PugyTranzakcio row; the undo
 * routines clear that tie, so the rows can be claimed again. Each change of state is made inside
 * runInTransaction, together with its audit row where one is written.
 */
#include "payments/model/runs/PugyRun.h"

#include "common/model/base/DataModuleOn.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/base/SessionToken.h"
#include "payments/model/splits/PugyBontas.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlParams.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "platform/settings/SettingsKey.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantList>
#include <algorithm>

namespace PugyRun {

namespace {

// Rows named in one statement; the rest follow in further statements of the same transaction.
constexpr int Adag = 500;

// A row counts as unpaid only while both columns are empty. Claim, release and confirm all add
// this condition, so a paid row is never touched through its ProcessID.
const QString Unpaid = QStringLiteral("UtalasDatum IS NULL AND TranzakcioID IS NULL");

// Recomputes the items one by one. Column 0 of each row passed in must be the PugyID.
void allapotFrissit(const QSqlDatabase &db, const QList<QVariantList> &tetelek)
{
    for (const QVariantList &t : tetelek)
        PugyBontas::PugyAllapotFrissit(db, t.at(0).toLongLong());
}

} // namespace

// An unknown code still keeps its number in kod; it gets no name, is not cash, and so uses the
// exact amount field.
UtalasTipus UtalasTipus::of(int kod)
{
    // The position in this table is the code, so the order must not change and the range check
    // below must match its length.
    static const char *const nevek[] = {
        "Készpénz kifizetés",
        "OTP terminál",
        "OTP fiók",
        "Postai Elszámoló központ / Electra",
        "Erste Bank, Raiffeisen Bank, Takarékszövetkezet",
        "Raiffeisen Bank",
        "Volksbank",
        "Raiffeisen Postai utalás",
    };
    UtalasTipus t;
    t.kod = kod;
    if (kod >= 0 && kod < 8)
        t.nev = QString::fromUtf8(nevek[kod]);
    // Only code 0 pays cash: 0 gives KerekitettMezo, while 5 gives "Raiffeisen Bank" with
    // PontosMezo.
    t.kp = kod == 0;
    t.osszegMezo = t.kp ? KerekitettMezo : PontosMezo;
    return t;
}

// The text has the "yyyy.MM.dd" form that PugyInsertTranzakcio parses. A field name other than
// PontosMezo, even an empty one, gives today.
QString kerekitesDatum(const QString &osszegMezo, const QDate &today)
{
    if (osszegMezo == PontosMezo)
        return QStringLiteral("2007.03.01");
    return today.toString(QStringLiteral("yyyy.MM.dd"));
}

QString kifizetesNaplo(const QString &caption, const QDate &tol, const QDate &ig)
{
    const QString idoszak = tol.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" - ")
        + ig.toString(QStringLiteral("yyyy.MM.dd"));
    // Both texts go in through one arg call, so a percent sign with a digit inside the caption is
    // not taken for a place marker.
    return QStringLiteral("A(z)  %1 nevű ablakon %2 kifizetés időszak kifizetésre került.").arg(caption, idoszak);
}

// 1 March 2024 gives "20240301"; an invalid date gives an empty text.
QString DateToYYYYMMDD(const QDate &date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

// 1 March 2024 gives "61" (31 + 29 + 1).
QString DayOfYearText(const QDate &date)
{
    return QString::number((date.isValid() ? date : QDate::currentDate()).dayOfYear());
}

// An invalid date has year and month 0, so the result is invalid too.
QDate MonthFirstDay(const QDate &date)
{
    return QDate(date.year(), date.month(), 1);
}

// Leap years follow from daysInMonth: a day in February 2024 gives the 29th, one in February 2023
// the 28th.
QDate MonthLastDay(const QDate &date)
{
    return QDate(date.year(), date.month(), date.daysInMonth());
}

// An identifier of spaces alone counts as missing.
QString TechnikaiAzonositoHiba(const QString &azonosito)
{
    if (!azonosito.trimmed().isEmpty())
        return {};
    return QStringLiteral(
        "Nincs megadva a technikai azonosító! Utalás előtt állítsa be a Törzsadat\\Tulajdonságok menüben!");
}

QString UgyfelAzonositoHiba(const QString &azonosito)
{
    if (!azonosito.trimmed().isEmpty())
        return {};
    return QStringLiteral(
        "Nincs megadva az ügyfél azonosító! Utalás előtt állítsa be a Törzsadat\\Tulajdonságok menüben!");
}

QString Foglalas::uzenet() const
{
    if (kimaradt == 0)
        return {};
    return QStringLiteral("%1 tétel másik utalásban van vagy már kifizették; kimaradnak.").arg(kimaradt);
}

// Works in batches of Adag keys: lock the rows, mark the free ones, then read back which ones the
// run holds. With 1200 distinct ids the batches are 500, 500 and 200. An empty list claims nothing
// and reports nothing left out.
Foglalas PugyRunClaim(const QSqlDatabase &db, qint64 runId, int userId, const QList<qint64> &ids)
{
    // Sorted and without duplicates, so that locks are taken in ascending order across batches
    // too, and an id asked for twice is not counted as left out.
    QList<qint64> kert = ids;
    std::sort(kert.begin(), kert.end());
    kert.erase(std::unique(kert.begin(), kert.end()), kert.end());
    const Dialect &d = Dialect::of(db);
    Foglalas f;
    runInTransaction(db, [&] {
        // The list is filled inside the transaction body, so the body starts by emptying it.
        f.sajat.clear();
        for (qsizetype i = 0; i < kert.size(); i += Adag) {
            const QList<qint64> adag = kert.mid(i, Adag);
            QVariantList kulcsok;
            for (qint64 id : adag)
                kulcsok << id;
            const QString in = bindMarks(adag.size());
            // The rows are locked in key order, so two runs over the same rows never wait on
            // each other in a circle; a row another run holds is waited for and read again.
            runRows(db,
                    QStringLiteral("SELECT PugyBontasID FROM PugyPenzugyBontas WHERE PugyBontasID IN (%1) "
                                   "ORDER BY PugyBontasID%2")
                        .arg(in, d.forUpdate()),
                    kulcsok);
            // The conditions are tested again here, after the lock. Accepting the run's own
            // ProcessID makes a repeated claim by the same run harmless. The values follow the
            // order of the marks: run, user, the keys, run.
            runStatement(
                db,
                QStringLiteral("UPDATE PugyPenzugyBontas SET ProcessID = ?, UserID = ? WHERE PugyBontasID IN (%1) "
                               "AND %2 AND (ProcessID IS NULL OR ProcessID = ?)")
                    .arg(in, Unpaid),
                QVariantList{runId, userId} + kulcsok + QVariantList{runId});
            // The claim is judged by what the table now says, not by the number of updated rows,
            // because the caller needs the ids themselves.
            const auto rows = runRows(db,
                                      QStringLiteral("SELECT PugyBontasID FROM PugyPenzugyBontas WHERE PugyBontasID IN "
                                                     "(%1) AND %2 AND ProcessID = ? ORDER BY PugyBontasID")
                                          .arg(in, Unpaid),
                                      kulcsok + QVariantList{runId});
            for (const QVariantList &r : rows)
                f.sajat << r.at(0).toLongLong();
        }
    });
    // If 1200 distinct rows were asked for and 1190 are held, 10 are left out. An id that has no
    // row counts here as well.
    f.kimaradt = int(kert.size() - f.sajat.size());
    return f;
}

// Paid rows drop out because confirming clears their ProcessID, and the unpaid condition excludes
// them as well.
QSet<qint64> PugyRunClaims(const QSqlDatabase &db, qint64 runId)
{
    QSet<qint64> out;
    const auto rows = runRows(
        db, QStringLiteral("SELECT PugyBontasID FROM PugyPenzugyBontas WHERE ProcessID = ? AND %1").arg(Unpaid),
        {runId});
    for (const QVariantList &r : rows)
        out.insert(r.at(0).toLongLong());
    return out;
}

// A second call for the same run finds no claims and returns 0. UserID keeps the value the claim
// gave it.
int PugyRunRelease(const QSqlDatabase &db, qint64 runId)
{
    int n = 0;
    runInTransaction(db, [&] {
        n = runStatement(
                db,
                QStringLiteral("UPDATE PugyPenzugyBontas SET ProcessID = NULL WHERE ProcessID = ? AND %1").arg(Unpaid),
                {runId})
                .numRowsAffected();
    });
    return n;
}

// Locks the claimed rows, creates the transaction to get its key, marks the rows paid with that
// key, and only then sums them. datumSzoveg steers the rounding alone; the payment date stored is
// today's.
int PugyInsertTranzakcio(const QSqlDatabase &db, int userId, const QString &utalasTipus, qint64 runId,
                         const QString &datumSzoveg, int /*reserved*/, int programType, const QString &naploSzoveg,
                         QString *uzenet)
{
    // Checked before the transaction opens, so an unreadable date leaves the database untouched.
    const QDate nap = QDate::fromString(datumSzoveg, QStringLiteral("yyyy.MM.dd"));
    if (!nap.isValid()) {
        if (uzenet)
            *uzenet = QStringLiteral("A kerekítés dátuma érvénytelen: %1").arg(datumSzoveg);
        return 1;
    }
    const Dialect &d = Dialect::of(db);
    int result = 0;
    runInTransaction(db, [&] {
        // Locks the rows that will be paid, so that the count stored in Tetelszam matches the rows
        // updated below. Returning from the body when there are none leaves nothing written.
        const auto sorok = runRows(
            db,
            QStringLiteral("SELECT PugyBontasID FROM PugyPenzugyBontas WHERE ProcessID = ? AND %1 "
                           "ORDER BY PugyBontasID%2")
                .arg(Unpaid, d.forUpdate()),
            {runId});
        if (sorok.isEmpty()) {
            result = 1;
            return;
        }
        const qint64 trId = runScalar(db,
                                      d.insertReturning(QStringLiteral("PugyTranzakcio"),
                                                        {QStringLiteral("RogzitesDatuma"), QStringLiteral("RogzitoID"),
                                                         QStringLiteral("Utalas_Tipus"), QStringLiteral("RunID"),
                                                         QStringLiteral("Tetelszam")},
                                                        QStringLiteral("TranzakcioID")),
                                      {d.dateTimeToSql(QDateTime::currentDateTime()), userId, utalasTipus, runId,
                                       int(sorok.size())})
                                .toLongLong();
        // Advances are taken off before rounding: 10000 with advances of 3000 hands 7000 to
        // pugykerekit5. COALESCE is needed because SUM over no advances is NULL and would make the
        // paid amount NULL. Setting ProcessID to NULL ends the claim in the same statement that
        // pays the row.
        runStatement(
            db,
            QStringLiteral("UPDATE PugyPenzugyBontas SET UtalasDatum = ?, TranzakcioID = ?, Fizetve = 'F', "
                           "KifizetettOsszeg = pugykerekit5(Osszeg - COALESCE((SELECT SUM(E.Eloleg) FROM "
                           "PugyPenzugyEloleg E WHERE E.PugyBontasID = PugyPenzugyBontas.PugyBontasID), 0), %1), "
                           "ProcessID = NULL WHERE ProcessID = ? AND %2")
                .arg(d.dateLiteral(nap), Unpaid),
            {d.dateTimeToSql(QDateTime(QDate::currentDate(), QTime(0, 0))), trId, runId});
        // Runs after the rows are updated, since it adds up the KifizetettOsszeg values just
        // written.
        runStatement(
            db,
            QStringLiteral("UPDATE PugyTranzakcio SET Osszeg = (SELECT SUM(KifizetettOsszeg) FROM PugyPenzugyBontas "
                           "WHERE TranzakcioID = ?) WHERE TranzakcioID = ?"),
            {trId, trId});
        // The items' state in one statement: the routine runs per item inside the engine.
        runStatement(db,
                     QStringLiteral("INSERT INTO PugyAllapotFrissit (PugyID) SELECT DISTINCT PugyID FROM "
                                    "PugyPenzugyBontas WHERE TranzakcioID = ?"),
                     {trId});
        // Written inside the transaction, so the payment and its audit row are kept or lost
        // together.
        SaveLogOn(db, programType, userId, KifizetesEsemeny, naploSzoveg);
    });
    if (result != 0 && uzenet)
        *uzenet = QStringLiteral(
            "Nincs kifizethető tétel: az utalás tételei másik utalásban vannak vagy már kifizették őket.");
    return result;
}

// The transaction row is locked first, and a missing one ends the call with 1 before anything
// changes.
int PugyTranzakcioDelete(const QSqlDatabase &db, qint64 trId, int userId, int programType, const QString &caption)
{
    const Dialect &d = Dialect::of(db);
    int result = 0;
    runInTransaction(db, [&] {
        if (runRows(
                db,
                QStringLiteral("SELECT TranzakcioID FROM PugyTranzakcio WHERE TranzakcioID = ?%1").arg(d.forUpdate()),
                {trId})
                .isEmpty()) {
            result = 1;
            return;
        }
        // The items must be collected before the update, which clears the TranzakcioID they are
        // found by.
        const auto tetelek = runRows(
            db, QStringLiteral("SELECT DISTINCT PugyID FROM PugyPenzugyBontas WHERE TranzakcioID = ?"), {trId});
        runStatement(
            db,
            QStringLiteral("UPDATE PugyPenzugyBontas SET UtalasDatum = NULL, TranzakcioID = NULL, Fizetve = 'N', "
                           "KifizetettOsszeg = NULL WHERE TranzakcioID = ?"),
            {trId});
        // Comes after the reset so that the items are recomputed from rows that are already
        // unpaid.
        allapotFrissit(db, tetelek);
        runStatement(db, QStringLiteral("DELETE FROM PugyTranzakcio WHERE TranzakcioID = ?"), {trId});
        SaveLogOn(db, programType, userId, TorlesEsemeny,
                  QStringLiteral("A(z)  %1 nevű ablakon %2  Tranzakció törlésre került.").arg(caption).arg(trId));
    });
    return result;
}

// Resets a single row, then either removes its transaction or brings the count and sum up to date.
// transactionGone is also set, to false, when the result is 1.
int PugyTranzakcioSorTorles(const QSqlDatabase &db, qint64 bontasId, int userId, int programType,
                            const QString &caption, bool *transactionGone)
{
    const Dialect &d = Dialect::of(db);
    int result = 0;
    bool gone = false;
    runInTransaction(db, [&] {
        // The TranzakcioID condition makes an unpaid row and an unknown id look alike: both give
        // no row and the result 1.
        const auto sor = runRows(db,
                                 QStringLiteral("SELECT TranzakcioID, PugyID FROM PugyPenzugyBontas WHERE PugyBontasID = ? "
                                                "AND TranzakcioID IS NOT NULL%1")
                                     .arg(d.forUpdate()),
                                 {bontasId});
        if (sor.isEmpty()) {
            result = 1;
            return;
        }
        const qint64 trId = sor.first().at(0).toLongLong();
        const qint64 pugyId = sor.first().at(1).toLongLong();
        const QString cimzett =
            runScalar(db, QStringLiteral("SELECT CimzettNev FROM PugyBontasView WHERE PugyBontasID = ?"), {bontasId})
                .toString();
        runStatement(db,
                     QStringLiteral("UPDATE PugyPenzugyBontas SET UtalasDatum = NULL, TranzakcioID = NULL, Fizetve = 'N', "
                                    "KifizetettOsszeg = NULL WHERE PugyBontasID = ?"),
                     {bontasId});
        PugyBontas::PugyAllapotFrissit(db, pugyId);
        // Counted after the row has left, so 0 means it was the last one. From a transaction of
        // three rows, taking one out leaves 2 and the transaction stays.
        gone = runScalar(db, QStringLiteral("SELECT COUNT(*) FROM PugyPenzugyBontas WHERE TranzakcioID = ?"), {trId})
                   .toInt()
            == 0;
        if (gone)
            runStatement(db, QStringLiteral("DELETE FROM PugyTranzakcio WHERE TranzakcioID = ?"), {trId});
        else
            runStatement(db,
                         QStringLiteral("UPDATE PugyTranzakcio SET Tetelszam = (SELECT COUNT(*) FROM PugyPenzugyBontas "
                                        "WHERE TranzakcioID = ?), Osszeg = (SELECT SUM(KifizetettOsszeg) FROM "
                                        "PugyPenzugyBontas WHERE TranzakcioID = ?) WHERE TranzakcioID = ?"),
                         {trId, trId, trId});
        SaveLogOn(db, programType, userId, TorlesEsemeny,
                  QStringLiteral("A(z)  %1 nevű ablakon %2 Tranzakcióból %3 személy törlésre került.")
                      .arg(caption)
                      .arg(trId)
                      .arg(cimzett));
    });
    if (transactionGone)
        *transactionGone = gone;
    return result;
}

// A claim is left behind when its program ends without confirming or refusing; until it is
// released, no other run can take those rows.
int PugyReleaseGoneClaims(const QSqlDatabase &db, int programType)
{
    int released = 0;
    runInTransaction(db, [&] {
        // Dividing ProcessID by WindowFactor gives the session token the run key was made from; a
        // run is gone when SessionToken has no such token.
        const auto runs = runRows(
            db,
            QStringLiteral("SELECT ProcessID, COUNT(*) FROM PugyPenzugyBontas WHERE ProcessID IS NOT NULL "
                           "AND %1 AND NOT EXISTS (SELECT 1 FROM SessionToken S WHERE S.Token = "
                           "PugyPenzugyBontas.ProcessID / %2) GROUP BY ProcessID ORDER BY ProcessID")
                .arg(Unpaid)
                .arg(SessionToken::WindowFactor));
        for (const QVariantList &r : runs) {
            const qint64 run = r.at(0).toLongLong();
            // The number written to the audit row is that of the rows actually released by this
            // update, not the count from the query above.
            const int n = runStatement(
                              db,
                              QStringLiteral("UPDATE PugyPenzugyBontas SET ProcessID = NULL WHERE ProcessID = ? AND %1")
                                  .arg(Unpaid),
                              {run})
                              .numRowsAffected();
            released += n;
            // The user is left empty because the clean-up acts for no particular user.
            SaveLogOn(
                db, programType, QVariant(), KifizetesEsemeny,
                QStringLiteral("A(z) %1 utalás %2 tételének foglalása feloldva: a program nem fejezte be az utalást. "
                               "Újbóli kifizetés előtt ellenőrizze az elküldött állományt!")
                    .arg(run)
                    .arg(n));
        }
    });
    return released;
}

void registerGoneClaimsRelease()
{
    // The program type is read when the step runs, not when it is registered.
    registerSessionCleanUpStep(QStringLiteral("PugyPenzugyBontas"), [](QSqlDatabase &db) {
        return PugyReleaseGoneClaims(db, programIdentity().ProgramType);
    });
}

QString GetPugyCommonRegKey()
{
    return QStringLiteral("\\Software\\Kalvora\\PugyCommon");
}

SettingsKey PugyCommonKey()
{
    return SettingsKey::open(QStringLiteral("PugyCommon"));
}

} // namespace PugyRun
