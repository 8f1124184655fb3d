#pragma once
// What a run window lists and pays: the unpaid split rows due in a range that pass the payout
// selection, each with the money-order fee band of its payable amount, as the window's list
// statement with its conditions and bound values. The rows another run holds are left out; after
// the claim the run reads only its own rows, and the files are written from the same rows.
//
//   UtalasFeltetelek f{tol, ig, levalogatas};
//   const QList<qint64> sorok = UtalasSorok(db, f);           // what the list shows
//   const Foglalas fo = PugyRunClaim(db, runId, userId, sorok);

#include "common/model/lists/ListFilter.h"
#include "payments/model/runs/PugyLevalogatas.h"
#include "platform/data/Dataset.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace PugyRun {

struct UtalasFeltetelek {
    QDate tol, ig; // the due-date range, both days included
    UtalasLevalogatas levalogatas;
    bool nullasOsszegek = false; // rows with nothing payable listed too
    bool csakLevonasos = false; // only items with a deduction
    std::optional<int> levonasJogcim; // with csakLevonasos: only items with this deduction title
    qint64 runId = 0; // the window's run: rows it holds stay listed
    bool csakSajat = false; // only the rows the run holds (after the claim)
};

// The list statement of the single-item run: the columns of PugyTetelekView with the fee band
// (U.AlsoHatar, U.FelsoHatar, U.UtalvanyDij) and the normative part of the amount; a row in no
// fee band is not selected. Its WHERE line takes the window's conditions; it has no order.
QString EgyszeruUtalasSql();
// " ORDER BY ..." of the list: by benefit kind, then legal title when the lists are grouped by
// legal title, then payee and beneficiary, names in Hungarian order.
QString UtalasRendezes(const Dialect &d, bool jogcimenkent);
// The window's conditions: the selection's, with bound values, and the program's own.
ListFilter UtalasSzuro(const UtalasFeltetelek &f);
// The named values the statement and the conditions use besides the filter's: the range
// (:datumtol, :datumig), the run (:RunID) and the deduction title (:LevonasJogcimID).
QList<Param> UtalasParameterek(const UtalasFeltetelek &f, const Dialect &d);

// The split rows the single-item list shows, in its order.
QList<qint64> UtalasSorok(const QSqlDatabase &db, const UtalasFeltetelek &f, bool jogcimenkent = false);

// How far the summed run merges a payee's rows: per legal title and month, the titles of a
// month together ("Összevont"), or every month too (dated the latest month).
enum class OsszevonasMerteke { JogcimHonap = 0, Honap = 1, Minden = 2 };

// The summed run's list statement: one line per payee (with its address, account, transfer type
// and benefit kind) and, by the degree, legal title and month. Sums of the payable amounts, of
// the rounded ones (KifizetendoKerek) and of the base amounts; the notes and coins (C20000 ...
// C1) of the sum rounded for cash; the fee band (AlsoHatar, FelsoHatar, UtalvanyDij) of the
// unrounded sum, empty for a sum in no band; Tetelszam the rows behind the line, szama those of
// them with a client as payee. The remarks
// are the greatest of the rows' with kozlemeny, else empty. The rows are the unpaid ones due in
// the range: its WHERE line takes the window's conditions (UtalasSzuro, UtalasParameterek).
QString OsszevontUtalasSql(const Dialect &d, OsszevonasMerteke mertek, bool kozlemeny);
// " ORDER BY ..." of the summed list: benefit kind, payee, then the line's month and title.
QString OsszevontRendezes(const Dialect &d);
// The split rows behind the summed lines of the conditions: what a summed run claims.
QList<qint64> OsszevontSorok(const QSqlDatabase &db, const UtalasFeltetelek &f);
// The summed lines over the rows the run holds (one value by position: the run), in the list's
// order: what the files of a summed run are written from.
QString OsszevontSajatSql(const Dialect &d, OsszevonasMerteke mertek, bool kozlemeny);

// The postal summary of the summed lines: one row per line with the payee's id (CimzettUgyfelID),
// name, postcode (Irszam), settlement, street (Utcanev) and house number (cimzetthazszam), the
// rows of the payee's clients behind it (szama) and the sums (Kifizetendo, KifizetendoKerek). The
// conditions as the summed list's; its order the summed list's.
QString PostaiOsszesitoSql(const Dialect &d, OsszevonasMerteke mertek, bool kozlemeny);
QString PostaiOsszesitoRendezes(const Dialect &d);

// Whether any money-order fee band is recorded.
bool VanUtalvanyDijSav(const QSqlDatabase &db);
// The rows the list would show but for the fee bands: where (the list's conditions, as the
// list statement's WHERE line got them) over the same rows, with their values.
int SavonKivuliSorok(const QSqlDatabase &db, const QString &where, const QList<Param> &params);
inline const QString NincsSavUzenet = QStringLiteral("Nincs megadva utalványdíj sáv. Törzsadat / Utalványdíjak");
// The row count under the list: "11 tétel", and the rows left out for the fee bands after it
// ("11 tétel (1 tétel nem fér egyik utalványdíj sávba sem)").
QString TetelSzamSzoveg(int tetel, int savonKivul);

// The rows the run holds, with their fee (a row whose band went since stays, without a fee),
// in the list's order: what the lists and the files of a run read. One value by position: the
// run.
QString SajatSorokSql(const Dialect &d, bool jogcimenkent);

} // namespace PugyRun
