#pragma once
// The suppliers (SzlaSzallito): the list of the supplier window (active suppliers with their
// settlement and street), its look-ups, a new supplier's defaults and the address mode's rules.

#include <QString>
#include <QVariant>

namespace SzlaSzallitoService {

// Address modes (CimBeallitas).
enum CimMod { Kozterulettel = 0, HelyrajziSzammal = 1 };

// A new supplier's defaults: payment term, copies, payment mode, print type.
constexpr int AlapFizetesiHatarido = 8;
constexpr int AlapPeldanyszam = 2;
constexpr int AlapFizetesiModID = 1;
constexpr int AlapSzamlaTipus = 1;

// The list: the active suppliers, with the settlement's postal code and name and the street's
// name.
QString ListSql();
// Settlements shown as postal code and name ("Nev"), ordered by name and postal code.
QString TelepulesSql();
// The active streets, ordered by name.
QString UtcaSql();

// The fields a mode requires: street and house number (0), lot number (1).
struct CimMezok {
    bool utca = false;
    bool hazszam = false;
    bool hrsz = false;
};
CimMezok KotelezoMezok(const QVariant &cimBeallitas);

} // namespace SzlaSzallitoService
