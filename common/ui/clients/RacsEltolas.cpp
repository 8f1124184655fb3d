/*
 * Moves a grid out of its panel's layout, so that it can be wider than the panel allows, and back
 * again. Whether the layout holds the grid is the state itself, so a repeated call in the same
 * direction does nothing.
 */
#include "common/ui/clients/RacsEltolas.h"

#include <QAbstractButton>
#include <QLayout>
#include <QWidget>

void RacsKitolas(const RacsEltolas &r, int move)
{
    QLayout *layout = r.panel->layout();
    if (!layout || layout->indexOf(r.grid) < 0)
        return;
    const QRect g = r.grid->geometry();
    layout->removeWidget(r.grid);
    // With move 200, a grid at x 200 and 300 wide goes to x 0 and becomes 600 wide.
    r.grid->setGeometry(g.x() - move, g.y(), g.width() * 2, g.height());
    r.filter->move(r.filter->x() - move, r.filter->y());
    r.plus->setEnabled(false);
    r.minus->setEnabled(true);
}

void RacsVisszahuzas(const RacsEltolas &r, int move)
{
    QLayout *layout = r.panel->layout();
    if (!layout || layout->indexOf(r.grid) >= 0)
        return;
    layout->addWidget(r.grid);
    // Applies the layout at once, so the grid has its normal place and size again on return.
    layout->activate();
    r.filter->move(r.filter->x() + move, r.filter->y());
    r.minus->setEnabled(false);
    r.plus->setEnabled(true);
}
