#pragma once
// The payment items between runs: the statements of the items browser ("Pénzügy"), the advances
// window and the per-decision window; the paid state as the windows show it; the due-month
// filter as a bound date range; correcting an unpaid item with its grant's transfer type;
// undoing the payout of an item; filling a transfer remark of many items at once.
//
// Every routine runs in one transaction on the connection, or inside the caller's when one is
// open, and raises DatasetError on an engine error.

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace PugyPenzugyService {

// --- paid state ---
// 'N', 'R', 'F' as "Nics fizetve", "Részben fizetve", "Fizetve"; anything else: empty.
QString AllapotSzoveg(const QVariant &fizetve);
// The letter of one of the three texts; null for any other text.
QVariant AllapotBetu(const QString &szoveg);
// The narrowing of the top line: 0 every state, 1 paid, 2 not paid, 3 partly paid.
enum Szukites { Mind = 0, Fizetve = 1, NincsFizetve = 2, ReszbenFizetve = 3 };
// The condition of a narrowing on the column (none for Mind): "<oszlop>='F'" and the like.
QString AllapotFeltetel(int szukites, const QString &oszlop = QStringLiteral("P.Fizetve"));

// --- the due month ---
// The month of the day as the range [its first day, the next month's first day).
struct HonapTartomany {
    QDate tol;
    QDate ig; // exclusive
};
HonapTartomany Honap(const QDate &nap);
inline const QString EsedekesTolParam = QStringLiteral("EsedekesTol");
inline const QString EsedekesIgParam = QStringLiteral("EsedekesIg");
// "<oszlop> >= :EsedekesTol AND <oszlop> < :EsedekesIg".
QString HonapFeltetel(const QString &oszlop = QStringLiteral("P.EsedekesDatum"));

// --- statements ---
// The items browser: the items with what is payable to their own payee and the place of stay.
QString PenzugyListaSql();
// The item being corrected (:PugyID) and its grant (:PugyID).
QString TetelSql();
QString FelvetelSql();
QString UtalasTipusSql();
// The advances window: payable split lines, and the advances of one line (:PugyBontasID).
QString ReszletListaSql();
QString ElolegSql();
// The per-decision window: the decisions, and the items of one (:FelvetelID).
QString EllatasokSql();
QString EllatasTetelekSql();

// --- correcting an item ---
// True while the item is unpaid ('N') and none of its split rows is claimed by a run, paid,
// partly paid or advanced.
bool Modosithato(const QSqlDatabase &db, qint64 pugyID);

struct TetelModositas {
    qint64 pugyID = 0;
    QVariant utalasOsszeg; // Currency
    QDate esedekes; // the month's first day is stored
    bool egyediOsszeg = false;
    QVariant kozlemeny1, kozlemeny2, kozlemeny3;
    QVariant utalasTipusID; // the grant's transfer type
};
struct Eredmeny {
    QString uzenet; // empty: saved
    bool ok() const { return uzenet.isEmpty(); }
};
// What stops the save before it starts (the amount missing or negative); empty when none.
QString TetelHiba(const TetelModositas &m);
// Stores the grant's transfer type and the item, tested again inside the transaction; the split
// rule then rebuilds the item's rows. A blocked item changes nothing and says why.
Eredmeny TetelMentes(const QSqlDatabase &db, const TetelModositas &m);
inline const QString NemModosithato =
    QStringLiteral("A tétel nem módosítható: időközben kifizetésre került, vagy egy utalás már lefoglalta.");

// --- undoing a payout ---
// The item's title-12 row back to unpaid (date, transaction, paid amount cleared), deduction rows
// untouched, the item by the paid-state rule, the transaction removed when no row of it stays
// paid, an audit row of event 4 naming the window's caption and the item. 0, or 1 when there is
// no such item (nothing changes).
int PugyVisszavonas(const QSqlDatabase &db, qint64 pugyID, int userID, int programType, const QString &caption);
QString VisszavonasNaplo(const QString &caption, qint64 pugyID);

// --- transfer remarks of many items ---
enum class Kozlemeny { Hatarozatszam, Fogyasztoiszam, RovidNev };
// "RSZS,   2025/10": the benefit's short name, a comma, three blanks, the due year and month.
QString RovidNevSzoveg(const QString &rovidNev, const QDate &esedekes);
// Writes remark szam (1-3) of the items and of their title-12 rows: the grant's decision number,
// its consumer number (add-on kind 6) or the short name with the due month. One transaction;
// returns the items written.
int KozlemenyKitoltes(const QSqlDatabase &db, const QList<qint64> &pugyIDs, int szam, Kozlemeny fajta);

// --- advances ---
// The largest advance a line takes: its payable amount, plus the advance's own amount as it was
// when an existing advance is edited.
Currency ElolegMaximum(Currency kifizetendo, const QVariant &regiEloleg);

} // namespace PugyPenzugyService
