#pragma once
// The payout protocol: what every run window, transfer-file writer and undo obeys.
//
// A run is named by a run token (a window key of the program's session token); ProcessID of a
// split row holds the token of the run that claimed it. A run claims its rows before anything is
// printed or written (PugyRunClaim): only unpaid rows that no other run holds. Writers write only
// rows the run holds (PugyRunClaims). Confirming records the run (PugyInsertTranzakcio); refusing
// releases the run's claims on unpaid rows (PugyRunRelease). PugyTranzakcioDelete undoes a
// recorded run. Claims of a program that is gone are released at the next start
// (PugyReleaseGoneClaims), with one audit row per run.
//
// Every routine runs in one transaction on the connection, or inside the caller's when one is
// open, and raises DatasetError on an engine error.

#include <QDate>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

class SettingsKey;

namespace PugyRun {

// The amount fields of an item: the payable rounded for cash, and the payable exact.
inline const QString KerekitettMezo = QStringLiteral("KifizetendoKerek");
inline const QString PontosMezo = QStringLiteral("Kifizetendo");
// The audit event of a payout.
inline constexpr int KifizetesEsemeny = 34;
// The audit event of an undone transaction.
inline constexpr int TorlesEsemeny = 4;

// A transfer kind: code 0-7, its name, whether it pays cash, and the item field of its amount.
struct UtalasTipus {
    int kod = 0;
    QString nev;
    bool kp = false;
    QString osszegMezo;

    // The kind of code (0-7); an unknown code gives an empty name.
    static UtalasTipus of(int kod);
};

// The date text a run records: today as "yyyy.MM.dd", or the fixed "2007.03.01" (whole
// amounts, no cash rounding) when the amount field is the exact one.
QString kerekitesDatum(const QString &osszegMezo, const QDate &today);

// The audit text of a confirmed run: the window caption and the due-date range.
QString kifizetesNaplo(const QString &caption, const QDate &tol, const QDate &ig);

// The date as eight digits, yyyyMMdd.
QString DateToYYYYMMDD(const QDate &date);
// The day of the year (1-366) of date, of today for an invalid date, without padding.
QString DayOfYearText(const QDate &date);
QDate MonthFirstDay(const QDate &date);
QDate MonthLastDay(const QDate &date);

// What stops a writer before any file when an identifier of the finance settings is empty
// (the technical id of the OTP files, the customer id at the postal clearing centre); empty
// when the identifier is there.
QString TechnikaiAzonositoHiba(const QString &azonosito);
QString UgyfelAzonositoHiba(const QString &azonosito);

struct Foglalas {
    QList<qint64> sajat; // the rows the run holds now, ascending
    int kimaradt = 0; // asked for, but held by another run or paid
    // "%d tétel másik utalásban van vagy már kifizették; kimaradnak." when any was left out.
    QString uzenet() const;
};

// Claims for the run, in one transaction, the rows of ids still unpaid whose ProcessID is empty
// or the run's own; UserID becomes userId. Another workstation's claim is waited for and the
// row tested again (PostgreSQL), or the file is locked for the statement (SQLite).
Foglalas PugyRunClaim(const QSqlDatabase &db, qint64 runId, int userId, const QList<qint64> &ids);

// The unpaid rows the run holds.
QSet<qint64> PugyRunClaims(const QSqlDatabase &db, qint64 runId);

// Refusal: the run's claims on unpaid rows are released; returns their number.
int PugyRunRelease(const QSqlDatabase &db, qint64 runId);

// Records the run: one PugyTranzakcio row (kind name, run, number of rows, their sum); the
// unpaid rows still held by the run become paid (today, the transaction, 'F', the amount less
// advances rounded by pugykerekit5 on the date of datumSzoveg, "yyyy.MM.dd") and their claims
// are cleared; their items follow; the audit row of event 34 with naploSzoveg for userId in
// programType. Returns 0; with no row to pay, or an unreadable date, nothing is written,
// uzenet (when given) says why and the result is 1.
int PugyInsertTranzakcio(const QSqlDatabase &db, int userId, const QString &utalasTipus, qint64 runId,
                         const QString &datumSzoveg, int reserved, int programType, const QString &naploSzoveg,
                         QString *uzenet = nullptr);

// Undoes a transaction: its rows back to unpaid (date, transaction and paid amount cleared),
// their items recomputed, the transaction removed and an audit row of event 4 naming the
// caption. Returns 0, or 1 when there is no such transaction (nothing changes).
int PugyTranzakcioDelete(const QSqlDatabase &db, qint64 trId, int userId, int programType, const QString &caption);

// Takes one paid split row out of its transaction, in one transaction: the row back to unpaid
// (date, transaction and paid amount cleared; 'R' when it has advances, else 'N'), its item
// recomputed, an audit row of event 4 naming the caption, the transaction and the recipient, and
// the transaction removed when no row is left in it. Returns 0, or 1 when the row is in no
// transaction (nothing changes). transactionGone (when given) tells whether the transaction went.
int PugyTranzakcioSorTorles(const QSqlDatabase &db, qint64 bontasId, int userId, int programType,
                            const QString &caption, bool *transactionGone = nullptr);

// Releases the claims on unpaid rows of runs whose program has no session any more, one audit
// row per run naming it and its number of rows. Returns the rows released.
int PugyReleaseGoneClaims(const QSqlDatabase &db, int programType);
// Makes the start's clean-up of gone sessions (cleanUpGoneSessions) run PugyReleaseGoneClaims
// for the running program's type; called once before the start sequence.
void registerGoneClaimsRelease();

// The settings key the payments windows share ("\Software\Kalvora\PugyCommon"), as its path and
// as the key below the suite key.
QString GetPugyCommonRegKey();
SettingsKey PugyCommonKey();

} // namespace PugyRun
