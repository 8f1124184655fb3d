#pragma once
// The welfare main window's entries as one table (MainActions.h). An issue that builds a window
// gives its entry the open function here and tests it from the main window.

#include "common/ui/administration/MainActions.h"
#include "welfare/model/base/KonvertService.h"
#include "welfare/model/base/GyvKonverziok.h"

class TfrmMainSomarin;

using SomarinAction = MainAction<TfrmMainSomarin>;
using SomarinActionTable = QList<SomarinAction>;

// The program's table, with the open functions of the windows built so far.
SomarinActionTable somarinActionTable();

// Rights of the tools the design left without one (set-up and conversion tools that rewrite
// many rows); the seed rights list grants them to the administrators.
inline constexpr int JogKovFelulvizsgalat = 13042;
// The housing-support supplement settings (money-determining, on no menu) and the phase-out of
// the supplements from the running grants.
inline constexpr int JogLakTamKieg = 13046;
inline constexpr int JogLftKiegKivezetes = 13047;
// "Utca egyesítés": the street merge, a hidden set-up tool. Its entry asks no right (an entry
// with a right is shown to those who hold it); the window carries the right in its Tag.
inline constexpr int JogUtcaEgyesites = 12090;
// Rights of the tools the design left hidden and ungated (welfare and child protection).
inline constexpr int JogReszletesKereses = 12091;
