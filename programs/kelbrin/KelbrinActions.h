#pragma once
// The child-protection main window's entries as one table (MainActions.h). A new window gets
// its entry's open function here and a test from the main window.

#include "childprotection/model/supplies/JegyzoiStatService.h"
#include "common/ui/administration/MainActions.h"
#include "welfare/model/base/KonvertService.h"
#include "welfare/model/base/GyvKonverziok.h"

class TfrmMainKelbrin;

using KelbrinAction = MainAction<TfrmMainKelbrin>;
using KelbrinActionTable = QList<KelbrinAction>;

// The program's table, with the open functions of the windows built so far.
KelbrinActionTable kelbrinActionTable();

// Rights of the program's data supplies, which hand children's personal data out and which the
// design left ungated; the seed rights list grants them to the administrators. The statistics'
// right also gates their cell definitions.
inline constexpr int JogGyamJegyzoiStat = JegyzoiStat::Jog;
inline constexpr int JogGyamhatosagAdatszolgaltatas = 12094;
inline constexpr int JogPTREletkezd = 12095;
inline constexpr int JogEUtalvany = 12096;
