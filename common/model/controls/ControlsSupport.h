#pragma once
// Helpers the controls of this folder share: date formats written with the windows' tokens,
// the fixed Hungarian month names and the empty-value sentinel of the pickers.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <stdexcept>

namespace controls_detail {

// value formatted with a format of the windows' tokens, never the machine's locale.
QString formatDateTime(const QDateTime &value, const QString &format);

// "január" ... "december" (month 1..12).
QString hungarianMonthName(int month);
// "Január" ... "December" (month 1..12).
QString hungarianMonthNameCapital(int month);

// The value a picker holds while it shows its empty mask (below every date it accepts).
QDateTime pickerNullDateTime();

// True when text holds only the characters of a date or time literal (digits, blank, "-",
// ":", ".", "/", "T"): what a formatted value may be before it goes between quotes in SQL.
bool isSafeDateLiteral(const QString &text);

} // namespace controls_detail
