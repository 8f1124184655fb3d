#pragma once
// The payments program's main-window entries as one table (MainActions.h). The payout entries
// come from the channel table: a single-item and a summed entry per transfer kind, each to open
// its run window with the kind and the one-window flag once the run windows exist. A new window
// gets its entry's open function here and a test from the main window.

#include "common/ui/administration/MainActions.h"

#include <QList>

class TfrmMainDrumont;

using DrumontAction = MainAction<TfrmMainDrumont>;
using DrumontActionTable = QList<DrumontAction>;

// A payout channel: its transfer kind, right, the object names and captions of its single-item
// and summed entries, and the texts of their menu items.
struct PugyCsatorna {
    int tipus;
    int jog;
    const char *egyszeru;
    const char *osszevont;
    const char *felirat;
    const char *osszevontFelirat;
    const char *menuFelirat;
    const char *osszevontMenuFelirat;
    // In the tool bar's two pop-ups too (the Raiffeisen postal channel is reached only from the
    // main menu).
    bool felugroban;
};

// The channels in the order of the "Egyszerű utalás" and "Összevont utalás" menus.
const QList<PugyCsatorna> &pugyCsatornak();

// The program's table, with the open functions of the windows built so far.
DrumontActionTable drumontActionTable();

// Rights of the tools the old program left ungated, from the free part of the thousand
// 14000-14999; the seed rights list grants them to the groups that pay out (right 14009).
inline constexpr int JogVolksbankUtalas = 14014;
inline constexpr int JogRaiffeisenPostaiUtalas = 14015;
inline constexpr int JogCsoportosMegbizasJogcimei = 14016;
inline constexpr int JogOsszegekCsoportosFelvitele = 14017;
inline constexpr int JogVisszateritesreKotelezett = 14018;
inline constexpr int JogCompuTrendExport = 14019;
