#pragma once
// The countries' postal relations (IktOrszag) apart from the window: the list with the
// country's name and code and the relation's name, the soft delete and the two lookups.

#include <QString>

namespace OrszagviszonylagService {

inline const QString Cim = QStringLiteral("Ország viszonylag kód beállítása");
constexpr int Jog = 11023;

// IKtOrszagID, OrszagID, Viszonylatkod, Aktiv, and OrszagNev, OrszagKod, ViszonylatNev looked up.
QString ListSql();
// Sets Aktiv to 0 on the row of :IKtOrszagID.
QString DeleteSql();
// The countries (OrszagID, OrszagNev) by name.
QString OrszagSql();
// The relation codes (KOD, Megnevezes) by name.
QString ViszonylatSql();

} // namespace OrszagviszonylagService
