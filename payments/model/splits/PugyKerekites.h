#pragma once
// The payments program's roundings: the amount paid in cash on a day (pugykerekit5), and the
// message of an advance above what its split row allows.

#include "platform/core/Currency.h"

#include <QDate>
#include <QString>

namespace PugyKerekites {

// From this day on cash amounts end in 0 or 5.
inline const QDate OtosKerekitesKezdete = QDate(2008, 3, 1);

// Whole forints half away from zero; from OtosKerekitesKezdete on, endings 1-2 down to 0, 3-7
// to 5 and 8-9 up to 10 (negative amounts alike, away from zero by their size).
Currency pugyKerekit5(Currency osszeg, const QDate &nap);

// The text of an amount in the messages: whole forints without decimals, else two decimals
// after a comma ("30000", "10000,01").
QString osszegSzoveg(Currency osszeg);

// "A(z) "Előleg" mező tartalma érvénytelen!\r\rAz érték nem lehet nagyobb, mint <maximum>."
QString elolegHiba(Currency maximum);

} // namespace PugyKerekites
