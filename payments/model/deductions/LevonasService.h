#pragma once
// The deductions register (TfrmLevonas): the grants and their deductions, the lists of its
// lookups, and the rules of a deduction before its save: the target required when it is paid
// on, the period against the grant's dates, the amount and the percentage as one of them. The
// split rows of the grant's unpaid items follow a saved, changed or deleted deduction in the
// same transaction (the database's split rule). Testable without windows.

#include "platform/core/Rgb.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

class Dialect;

namespace LevonasService {

// --- list statements ---
// Every grant of the payments program (:DBTIP0 and :DBTIP1 bound as 0 list them all).
QString MasterSql();
// The deductions of :FelvetelID with their title's name.
QString DetailSql();
QString DeleteSql();
// Every deduction title, active or not.
QString JogcimekSql();
// Legal persons with their payout address (Cim), by name.
QString JogiSzemelySql(const Dialect &d);
// Active clients with their number and payout address (Cim), by name.
QString UgyfelSql(const Dialect &d);
// Active transfer types by name.
QString UtalasTipusSql();

// The text colour of a grant in the list: terminated with payment state "R" red; "E" black; "R"
// green while suspended, else navy; any other state navy.
Rgb FelvetelSzin(bool megszunt, bool szunetel, const QString &folyositas);

// --- the period of a deduction ---
struct Idoszak {
    QDate megallapitas; // the grant's date
    QDate megszunes; // the grant's termination; invalid: none
    QDate kezdete; // the stored start
    QDate vege; // the end month's day; invalid: open-ended
};
inline const QString KezdeteKorabbi = QStringLiteral("A levonás kezdete korábbi, mint a megállapítás dátuma!");
inline const QString KezdeteKesobbi = QStringLiteral("A levonás kezdete későbbi, mint a megszüntetés dátuma!");
inline const QString VegeKorabbi = QStringLiteral("A levonás vége korábbi, mint a megállapítás dátuma!");
inline const QString VegeKesobbi = QStringLiteral("A levonás vége későbbi, mint a megszüntetés dátuma!");
inline const QString VegeKezdeteElott = QStringLiteral("A levonás vége korábbi, mint a kezdete!");
// The message of the first failing period check; empty when the period fits the grant. The
// start counts from its month's first day against the termination and up to its month's last
// day against the grant's date; the end to its month's last day; an open end or termination
// is later than every date.
QString IdoszakHiba(const Idoszak &i);

// --- targets ---
// The two target fields are required while the deduction is paid on and neither is set.
bool CelKotelezo(bool levonasUtalasa, const QVariant &celJogiSzemelyID, const QVariant &celUgyfelID);
// The legal-person target's lookup is open: paid on, and a legal person set or no client.
bool JogiSzemelyNyitott(bool levonasUtalasa, const QVariant &celJogiSzemelyID, const QVariant &celUgyfelID);
// The client target's lookup is open: paid on, and neither target set.
bool UgyfelNyitott(bool levonasUtalasa, const QVariant &celJogiSzemelyID, const QVariant &celUgyfelID);

// --- amount and percentage (a typed value closes the other: LevonasJogcimService::Megadott) ---
// A typed text a number field takes: empty, or a number (a decimal comma or point).
bool Szam(const QString &text);
// The pair as stored: a zero beside a value of the other is none, and a deduction of neither
// keeps a zero amount, so one of the two is always empty (the split rule takes the amount when
// there is one). Both above 0: the base's message that only one may be filled, nothing changed.
QString OsszegVagySzazalek(QVariant &osszeg, QVariant &szazalek);

} // namespace LevonasService
