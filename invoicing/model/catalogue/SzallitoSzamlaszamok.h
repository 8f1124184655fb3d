#pragma once
// A supplier's further bank accounts (SzlaSzallitoSzamlaszami) as the supplier window edits
// them: a connection-private working table named with the window's token, filled from the
// stored accounts, checked row by row and written back in the supplier's save transaction.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace SzallitoSzamlaszamok {

// The states of SzlaSzallitoSzamlaszamaiMove.
enum Allapot { Betolt = 1, Ment = 2, Befejez = 3 };

// Results of SzlaSzallitoSzamlaszamaiMove besides 0 (success).
constexpr int HibasTablaNev = 1;
constexpr int HibasAllapot = 2;
constexpr int NincsSzallito = 3;
constexpr int AdatbazisHiba = 4;

// The working table of the window whose token is token ("temp_szlaszallitoszamlaszamaitmp_<token>").
QString TablaNev(qint64 token);
bool IsTablaNev(const QString &name);
// Creates the working table (key SzamlaszamID, SzallitoBank, SzamlaSzam) on db; leaves one that
// exists. Raises DatasetError.
void Letrehoz(const QSqlDatabase &db, const QString &table);
// The working table's rows in their order.
QString ListSql(const QString &table);

// 1 replaces the working table's rows with the supplier's accounts (none for a null or new
// supplier), 2 makes the supplier's stored accounts equal to the working table's rows (inside
// the caller's transaction when one is open), 3 drops the working table. 0 on success,
// otherwise one of the numbers above; nothing is changed on a failure.
int SzlaSzallitoSzamlaszamaiMove(const QSqlDatabase &db, const QString &sztable, const QVariant &nSzallitoID,
                                 int nState);

// The account number without hyphens and white characters.
QString Tisztitott(const QString &szamlaszam);

// Why an extra account may not be saved: empty when it may.
// The primary account (cleaned alike) gives "Ez a számlaszám már szerepel, mint elsődleges
// számlaszám!", a number already in the working table (rows compared cleaned, the row being
// modified, kihagyottID, left out) "Ez a számlaszám már szerepel a táblázatban!".
QString TovabbiSzamlaHiba(const QSqlDatabase &db, const QString &table, const QString &szamlaszam,
                          const QString &elsodleges, const QVariant &kihagyottID);

} // namespace SzallitoSzamlaszamok
