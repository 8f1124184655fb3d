#include "registry/ui/registration/FoszamUjModok.h"

#include "registry/ui/registration/FoszamosIktatas.h"

#include <QCursor>
#include <QMenu>

void foszamUjModokBekotese(TfrmFoszamosIktatas &w, const FoszamUjModok &m)
{
    w.Bekot(m.uj, [m] {
        if (*m.kozvetlenBeallitas)
            m.ujFv();
        else
            m.menu->popup(QCursor::pos());
    });
    w.Bekot(m.kozvetlen, m.ujFv);
    w.Bekot(m.sablonbol, m.sablonFv);
    // The post picker and the group wizard come with their own work; until then their entries
    // stay hidden.
    if (TfrmFoszamosIktatas::BejottValaszto)
        w.Bekot(m.bejott, m.bejottFv);
    if (TfrmFoszamosIktatas::KotegeltIktatas)
        w.Bekot(m.kotegelt, m.kotegeltFv);
}
