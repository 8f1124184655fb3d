#pragma once
// The invoicing main window's entries as one table (MainActions.h): caption, hint, right, menu
// place, tool bar and the window each opens. A new window gets its entry's open function here
// and a test from the main window.

#include "common/ui/administration/MainActions.h"

class TfrmMainBillaro;

using BillaroAction = MainAction<TfrmMainBillaro>;
using BillaroActionTable = QList<BillaroAction>;

// The program's table, with the open functions of the windows built so far.
BillaroActionTable billaroActionTable();

// The page mask of the settings sheet that "Beállítások" opens: the general page and the
// invoicing pages.
inline constexpr int BillaroBeallitasokMaszk = 5;

// Rights of the invoicing tools that had no right of their own or were hidden; the seed rights
// list grants them to the administrators.
inline constexpr int JogKintlevosegek = 5007;
inline constexpr int JogKesedelmiPotlek = 5008;
inline constexpr int JogCsoportosFelvitel = 5009;
inline constexpr int JogVevoGyujto = 5010;
inline constexpr int JogErtesitesek = 5011;
inline constexpr int JogTelepitettJavitasok = 5012;
inline constexpr int JogHatralekosLista = 5013;
inline constexpr int JogNGMExport = 5014;
