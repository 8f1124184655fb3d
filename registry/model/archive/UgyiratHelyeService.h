#pragma once
// The case-file locations (IktUgyiratHelye) apart from the window: the list (locations of
// local-government offices hidden in institutional mode), the exact places and the colours.
// Color keeps the stored Windows colour integer (red in the low byte, 0 for none); it becomes a
// QColor only for painting (UgyiratHelyeSzin.h).

#include <QString>

namespace UgyiratHelyeService {

inline constexpr int Jog = 11005;
inline const QString Cim = QStringLiteral("Ügyirat helye");

// ID, Megnevezes, Color, OwnerID; :onk 1 leaves out the rows whose Onk is 1.
QString ListSql();
// The exact places of IKTIrathelyeView by their order.
QString HelySql();

} // namespace UgyiratHelyeService
