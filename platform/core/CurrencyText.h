#pragma once
// An amount as a short text, beside Currency::format().

#include "platform/core/Currency.h"

#include <QString>

// "#,##0.##": thousands grouped by a blank, decimal comma, at most two decimals rounded half away
// from zero, no trailing zeros ("1 234,5", "12", "-0,5").
QString formatShort(Currency value);
