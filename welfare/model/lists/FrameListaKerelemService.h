#pragma once
// The application criteria of the list builder: what the application frame holds and the
// condition on the application "F" it gives. Dates are compared by their day.

#include <QDate>
#include <QString>

class Dialect;

namespace FrameListaKerelem {

// States in list order: "Ellfogadva", "Elutasítva", "Folyamatban", "Átadva".
constexpr int NincsAllapot = -1;

struct Feltetel {
    bool Beadas = false;
    QDate BeadasTol;
    QDate BeadasIg;
    bool Dontes = false;
    QDate DontesTol;
    QDate DontesIg;
    bool Allapot = false;
    int AllapotIndex = NincsAllapot;
    int EljarasiCselekmenyID = 0; // 0: none chosen
};

// The ticked conditions joined by " AND "; empty when none. A ticked state box with no state
// gives "F.Allapot<>'M'".
QString whereStr(const Dialect &d, const Feltetel &f);

} // namespace FrameListaKerelem
