#pragma once
// The payment items of a grant while the grant window edits them (rows of the frame's temporary
// table, one per due month, stored by EllPenzugyMove), and what the frame reads beside them: the
// transactions that paid an item, the repayable amount of a paid item, the payee's address and
// account, and the client's payments printout. Months are bound as ranges of due dates.

#include "platform/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace PenzugyService {

// The deduction title of the client's own breakdown line.
constexpr int UgyfelJogcim = 12;

// The rows of the table due in the month of datum.
int HasDuplicateDate(const QSqlDatabase &db, const QString &table, const QDate &datum);
// The unpaid row of the month takes the amount and the supplement and loses its individual
// mark; paid and partly paid rows stay. The number of rows changed.
int UpdateRows(const QSqlDatabase &db, const QString &table, const QDate &datum, Currency osszeg,
               Currency kiegeszitesosszeg);
// The amount of the month's first row; 0 when there is none.
Currency GetOsszeg(const QSqlDatabase &db, const QString &table, const QDate &datum);
// Removes the unpaid rows due after the end. Raises DatasetError when the database refuses.
void DeleteMegszuntTamogatas(const QSqlDatabase &db, const QString &table, const QDateTime &megszunes);
// The due day of a new item: the first of the month for regular payment ('R'), else the day.
QDate EsedekesNap(const QDate &datum, const QString &folyositas);

// The repayable amount of a paid item: one obligation of type 'S' per item, of the item's due
// year and month; a second call changes its amount.
void Visszafizetendo(const QSqlDatabase &db, const QVariant &felvetelID, const QVariant &pugyID,
                     const QDate &esedekes, qint64 osszeg);

// One breakdown line of an item with the transaction that paid it.
struct TranzakcioSor {
    QString nev; // "Ügyfélnek" for the client's line, else the deduction title
    QVariant tranzakcioID; // null or 0: none
    QDateTime utalasDatum;
};
QList<TranzakcioSor> Tranzakciok(const QSqlDatabase &db, const QVariant &pugyID);
// The message of "Tranzakció szám lekérdezése".
QString TranzakcioUzenet(const QList<TranzakcioSor> &sorok);

// The statement of the transfer types of a grant's paid items (PugyID, Utalas_Tipus), the
// client's line first; parameter FELVETELID.
QString UtalasTipusSql(const QSqlDatabase &db);
// The transfer types that show the address rather than the account.
bool CimesUtalas(const QString &utalasTipus);
// The account as shown: a hyphen after the 8th character of 16, after the 8th and 16th of 24.
QString SzamlaSzam(const QString &szam);
// "1011. Budapest Fő utca 1"; empty without a settlement.
QString Cim(const QSqlDatabase &db, const QVariant &telepulesID, const QVariant &utcaID, const QString &hazszam);

// The payments printout: the title and the rows (Tamogatas, Osszeg as Currency, Jogcim) for a
// client and the due months from..to (both first days; to's whole month counts).
QString KifizetesekCim(const QSqlDatabase &db, const QVariant &ugyfelID);
struct KifizetesSor {
    QString tamogatas;
    Currency osszeg;
    QString jogcim;
};
QList<KifizetesSor> Kifizetesek(const QSqlDatabase &db, const QVariant &ugyfelID, const QDate &tol, const QDate &ig);

// Whether a row of the table carries an individually entered amount.
bool VanEgyediOsszeg(const QSqlDatabase &db, const QString &table);

} // namespace PenzugyService
