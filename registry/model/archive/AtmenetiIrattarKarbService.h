#pragma once
// The temporary archives (IktAtmenetiIrattar) apart from the window: the list with the name of
// each archive's organisational unit, the delete by key and the units of the lookup.

#include <QString>

namespace AtmenetiIrattarKarbService {

inline const QString Cim = QStringLiteral("Átmeneti irattárak karbantartása");

// IktAtmenetiIrattarID, Megnevezes, SzervID, TarolasiIdo and the unit's SzervNev (empty
// without a unit).
QString ListSql();
// Deletes the row of :IktAtmenetiIrattarID.
QString DeleteSql();
// The organisational units by name.
QString SzervSql();

} // namespace AtmenetiIrattarKarbService
