/*
 * Converts an Rgb to a QColor; invalid input stays invalid.
 */
#pragma once

#include "platform/core/Rgb.h"

#include <QColor>

inline QColor toQColor(const Rgb &c)
{
    return c.isValid() ? QColor(c.red, c.green, c.blue) : QColor();
}
