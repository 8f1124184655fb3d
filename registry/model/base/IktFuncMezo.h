#pragma once
// Field and date helpers of the registry's windows: display texts of Boolean fields, the
// captions of a field's controls, lookup combo boxes filled from a lookup field, and the
// weekend and month-day checks of the deadline dialogs.

#include "platform/data/Dataset.h"

#include <QDate>
#include <QString>
#include <QVariant>


// "Igen" for true, "Nem" for false or Null; a Boolean field with display values
// ("true text;false text") shows the part before ";" for true and the part after it for false.
QString GetBoolFieldDisplayText(const Field *field, const QVariant &value);
// "Igen" when the value is not Null and true, otherwise "Nem".
QString VarToIgenNem(const QVariant &value);

// The days moved off the weekend: start + days on a Saturday gives days + 2, on a Sunday
// days + 1, otherwise days.
int SkipWeekend(int days, const QDate &start);
// Whether the day (from 1) lies within the month (1-12; February has 28 days).
bool IsValidMonthDay(int month, int day);
