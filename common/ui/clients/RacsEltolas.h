#pragma once
// The "<" / ">" buttons above a client list: the grid leaves its panel's layout, shifted left
// by move with the filter row and twice as wide, and goes back.

class QAbstractButton;
class QWidget;

struct RacsEltolas {
    QWidget *panel; // holds the grid in its layout
    QWidget *grid;
    QWidget *filter; // the filter row, moved with the grid
    QAbstractButton *plus;
    QAbstractButton *minus;
};

void RacsKitolas(const RacsEltolas &r, int move);
void RacsVisszahuzas(const RacsEltolas &r, int move);
