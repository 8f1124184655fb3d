#pragma once
// Returned payments: the reasons a transfer came back and the measures taken after it (two code
// tables of one layout, each name unique within its table), and the returned amounts with the
// names of their reason, measure and benefit kind. The returned amounts are recorded outside
// the program; here they are classified, corrected or deleted.

#include <QString>

namespace PugyVisszaerkezes {

inline const QString OkaTabla = QStringLiteral("PugyVisszaErkezesOka");
inline const QString IntezkedeseTabla = QStringLiteral("PugyVisszaErkezesIntezkedese");
inline const QString VisszaerkezoTabla = QStringLiteral("PugyVisszaErkezo");

// Rights of the three windows, which the old program left ungated (hidden tools); from the free
// part of the thousand 14000-14999.
inline constexpr int JogVisszaerkezesOkai = 14030;
inline constexpr int JogVisszaerkezesIntezkedesei = 14031;
inline constexpr int JogVisszaerkezoOsszegek = 14032;

// A code table (OkaTabla or IntezkedeseTabla): its list (ID, Megnevezes, Ours, MainId, RogzitoID,
// RogzitesDatuma, Rogzito), its delete by :ID, and its names for a drop-down (ID, Megnevezes, by
// name).
QString KodListaSql(const QString &tabla);
QString KodTorlesSql(const QString &tabla);
QString KodValasztekSql(const QString &tabla);

// The returned amounts: every column of PugyVisszaErkezo with OKA (the reason's name), INT (the
// measure's) and ELF (the benefit kind's); the delete by :VisszaErkezoID.
QString VisszaerkezoListaSql();
QString VisszaerkezoTorlesSql();

} // namespace PugyVisszaerkezes
