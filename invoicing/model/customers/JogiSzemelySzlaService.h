#pragma once
// The invoicing program's legal-entity customers over the shared legal-person tables: the list
// with the registry number, company registration and statistical numbers and the legal form's
// short name, the duplicate tax number among active entities, a new entity's registry number,
// and the empty legal form a new entity takes.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace JogiSzemelySzlaService {

// The rows the list reads.
inline constexpr int ListaSorok = 1000;

// The list: the legal persons of :AKTIV (1 active, 0 inactive or unflagged) with their seat.
QString ListSql(const QSqlDatabase &db);

// Active legal entities other than exceptId (Null: none left out) with the tax number.
int AzonosAdoszamSzama(const QSqlDatabase &db, const QString &adoszam, const QVariant &exceptId);

// A new entity's registry number: "2" and the office's town code, at most seven characters.
QString UjTorzsszam(const QString &telepulesKod);

// The legal form with an empty name, made (inactive) when there is none; its key.
QVariant UresTarsasagiForma(const QSqlDatabase &db);

} // namespace JogiSzemelySzlaService
