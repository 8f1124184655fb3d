#pragma once
// The child-protection listing's grant and application criteria: the welfare list builder's
// pieces (FrameListaTamogatasService.h, FrameListaKerelemService.h) with the holiday-meal
// choice of both frames: a school year and a holiday period, and the condition the listing
// builds from them.

#include "welfare/model/lists/FrameListaTamogatasService.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

namespace FrameListaGYV {

// The school years offered: 2000/2001 to 3900/3901, keyed by their first year.
constexpr int ElsoTanev = 2000;
constexpr int UtolsoTanev = 3900;
QList<QPair<int, QString>> tanevek();
// The school year preset on a day: the one that has started (from September on).
int tanevElore(const QDate &ma);

// The holiday periods by name.
FrameListaTamogatas::Lista szunEtkIdoszakok(const QSqlDatabase &db);

// "Szünidei étkeztetés" with its school year (first year) and period; 0 for an empty choice.
struct SzunEtk {
    bool On = false;
    int Ev = 0;
    int IdoszakID = 0;
};

// The listing's condition for a ticked choice: the client "F.UgyfelID" has holiday meals in
// that school year and period, recorded on a grant or, for applications (kerelem), on an
// application; empty when the box is not ticked.
QString szunEtkWhereStr(const SzunEtk &s, bool kerelem);

} // namespace FrameListaGYV
