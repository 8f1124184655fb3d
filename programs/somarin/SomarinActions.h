#pragma once
// The welfare main window's entries as one table (MainActions.h). A new window gets its
// entry's open function here and a test from the main window.

#include "common/ui/administration/MainActions.h"
#include "welfare/model/base/KonvertService.h"
#include "welfare/model/base/GyvKonverziok.h"

class TfrmMainSomarin;

using SomarinAction = MainAction<TfrmMainSomarin>;
using SomarinActionTable = QList<SomarinAction>;

// The program's table, with the open functions of the windows built so far.
SomarinActionTable somarinActionTable();

// Rights of the tools that had none (set-up and conversion tools that rewrite
// many rows); the seed rights list grants them to the administrators.
inline constexpr int JogKovFelulvizsgalat = 13042;
// The housing-support supplement settings (money-determining, on no menu) and the phase-out of
// the supplements from the running grants.
inline constexpr int JogLakTamKieg = 13046;
inline constexpr int JogLftKiegKivezetes = 13047;
// "Utca egyesítés": the street merge, a hidden set-up tool. Its entry asks no right (an entry
// with a right is shown to those who hold it); the window carries the right in its Tag.
inline constexpr int JogUtcaEgyesites = 12090;
// Rights of the hidden tools that had none (welfare and child protection).
inline constexpr int JogReszletesKereses = 12091;
