#pragma once
// The kind and title choosers of the generation dialog and the payment items window: a combo
// box over a lookup list (GeneralasService), the key as the item's data.

#include "welfare/model/payments/GeneralasService.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace Generalas {

// Fills the box without signals and chooses the first row.
inline void ComboFeltolt(QComboBox *combo, const QList<Elem> &elemek)
{
    const QSignalBlocker block(combo);
    combo->clear();
    for (const Elem &e : elemek)
        combo->addItem(e.Szoveg, e.ID);
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

// The chosen key; 0 without a choice.
inline int ComboErtek(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

// Chooses the row of the key, the first row when there is none.
inline void ComboValaszt(QComboBox *combo, int id)
{
    const int i = combo->findData(id);
    combo->setCurrentIndex(i >= 0 ? i : 0);
}

} // namespace Generalas
