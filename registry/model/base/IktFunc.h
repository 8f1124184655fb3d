#pragma once
// The registry's one-line look-ups on the connection given: registration numbers, deadlines and
// days left from the database's registry functions, closed years, defaults and small names.
// Every value is bound; a missing row, a NULL argument or a closed connection gives the
// routine's empty value (false, "", 0, or the current date and time for a deadline). Errors of
// the database raise DatasetError.

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// Whether the year's registry is a local government's (IktEvek.Onkormanyzati); false for none.
bool IktIsOnkormanyzat(const QSqlDatabase &db, const QVariant &ev);
// Whether the year is closed: it is in IktEvek and IktEvzaras holds it.
bool IsLezartEv(const QSqlDatabase &db, const QVariant &ev);
// The registration number of a document (IktAlszamID), "88-3/2026".
QString GetIktatoszam(const QSqlDatabase &db, const QVariant &iktAlszamID);
// The registration number of a case (IktFoszamID), "88/2026.ÉP.".
QString GetFoszamIktatoszam(const QSqlDatabase &db, const QVariant &iktFoszamID);
// The deadline of a processing time (IktElintezesiIdo.ID) counted from the start day; the
// current date and time without a processing time or without a deadline (individual one).
QDateTime GetHatarido(const QSqlDatabase &db, const QVariant &elintIdoID, const QDate &kezdet);
// Days left until the deadline (or the one counted from the arrival) from the processing date.
int GetHatralevoNap(const QSqlDatabase &db, const QVariant &elintIdoID, const QDate &erkezes, const QDate &hatarido,
                    const QDate &iktatasDatuma);
// The id of the table's default row (Alapertelmezett = 1), else of its first row, else 0. Only
// a registry table ("Ikt...") that has both the id column and Alapertelmezett is read.
int GetAlapertelmezettID(const QSqlDatabase &db, const QString &idColumn, const QString &table);
// The year of an archive item; 0 when none.
int GetIrattariJelEv(const QSqlDatabase &db, const QVariant &irattariJelID);
// The name of a case type; empty when none.
QString GetUgytipusMegnevezes(const QSqlDatabase &db, const QVariant &ugytipusID);
// The case type linked to the local-tax kind of that code (NULL counts as "0"), compared
// exactly; 0 when either is missing.
int GetUgytipusByAdonem(const QSqlDatabase &db, const QVariant &anKod);
// The caption of the data-sheet row whose field name holds fieldName (letters without regard to
// case, taken literally) in that year, else in the earliest year that has one; empty when none.
QString GetAdatlapSorMegnevezes(const QSqlDatabase &db, const QString &fieldName, int ev);
// Name and full address of a party by its common id (IktCimView); empty when none.
QString GetKozosNevTeljesCim(const QSqlDatabase &db, const QVariant &kozosID);
