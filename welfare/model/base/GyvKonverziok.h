#pragma once
// The two tools of the "Speciális" menu that the welfare and the child-protection main windows
// share: their texts and their work, run through the conversion machinery (Konverzio.h).

#include "common/model/base/KonverzioService.h"

#include <QDate>
#include <functional>

// Rights of the two tools, which had none; the seed rights list grants them
// to the administrators of both programs.
inline constexpr int JogEloreMegszuntetettVisszavonas = 13040;
inline constexpr int JogEgyuttlakokAtirasa = 13041;

namespace GyvKonverzio {

// "Előre megszüntetett ellátások: megszűnés visszavonása" of the module (14 welfare, 13 child
// protection) under the entry's caption: the terminated regular grants whose end is at least two
// days after the day ma gives (read when the work runs) run again.
Konverzio EloreMegszuntetettVisszavonas(const QString &megnevezes, int modulID,
                                        std::function<QDate()> ma = &QDate::currentDate);

// "Együttlakók száma: Szociálpolitika --> Gyermekvéd. ": the welfare counts of every household
// copied into the child-protection columns.
Konverzio EgyuttlakokAtirasa();
inline const QString EgyuttlakokMegnevezes = QStringLiteral("Együttlakók száma: Szociálpolitika --> Gyermekvéd. ");

} // namespace GyvKonverzio
