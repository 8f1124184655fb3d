#pragma once

#include "registry/model/archive/IrattarijelService.h"

#include <QColor>

namespace UgyiratHelyeService {

// The text colour of a selected row on the background colour: red, green and blue inverted,
// then the highest bit of blue flipped.
inline QColor KontrasztSzin(const QColor &hatter)
{
    return QColor::fromRgb(IrattarijelService::KontrasztSzin(hatter.rgb()));
}

} // namespace UgyiratHelyeService
