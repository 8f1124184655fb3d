#pragma once
// The invoicing program's natural-person customers over the shared client table: the tax
// identifier as typed and as stored, its duplicate among active clients, a new customer's
// registry number, the list order, and the address move routine SzeUgyfelCimSzla_MOVE
// (@UgyfelID, @NSTATE 1 load / 2 replace, @TablaNev, @ERROR) over the window's temporary table.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace UgyfelSzamlazoService {

inline const QString CimMoveName = QStringLiteral("SzeUgyfelCimSzla_MOVE");
// The rows the list reads.
inline constexpr int ListaSorok = 1000;

// The tax identifier to store: blanks and other white characters removed; an empty one is
// Null; nullopt when what remains is not exactly ten characters.
std::optional<QVariant> TaroltAdoszam(const QString &typed);

// Active clients other than exceptId (Null: none left out) with the tax identifier.
int AzonosAdoszamSzama(const QSqlDatabase &db, const QString &adoszam, const QVariant &exceptId);

// A new customer's registry number: "1" and the office's town code, at most seven characters.
QString UjTorzsszam(const QString &telepulesKod);
// The same with the kind's own first character ("1" natural person, "2" legal entity).
QString UjTorzsszam(const QString &elotag, const QString &telepulesKod);

// The list statement: the shared client list with the registry number.
QStringList ListSql();

// The list's order: family and given name in Hungarian order, then the key.
QString NevSzerintiRendezes(const QSqlDatabase &db);

// Registers SzeUgyfelCimSzla_MOVE; the program calls it once at start.
void registerRoutines();

} // namespace UgyfelSzamlazoService
