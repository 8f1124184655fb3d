#pragma once
// Field and date helpers of the registry's windows: display texts of Boolean fields, the
// captions of a field's controls, lookup combo boxes filled from a lookup field, and the
// weekend and month-day checks of the deadline dialogs.

#include "platform/data/Dataset.h"

#include <QDate>
#include <QString>
#include <QVariant>

class QComboBox;
class QWidget;

// "Igen" for true, "Nem" for false or Null; a Boolean field with display values
// ("true text;false text") shows the part before ";" for true and the part after it for false.
QString GetBoolFieldDisplayText(const Field *field, const QVariant &value);
// "Igen" when the value is not Null and true, otherwise "Nem".
QString VarToIgenNem(const QVariant &value);
// Every data-aware check box bound to the field (name without regard to case) takes the caption
// and the visibility; so does every label whose buddy is a data-aware control bound to it, and
// that control takes the visibility.
void SetFieldCaptionVisible(QWidget *form, const QString &fieldName, bool visible, const QString &caption);
// The combo's items: " " without a key, then one per record of the field's lookup dataset from
// its current record on (text: the lookup result field, data: the lookup key as an integer).
// A closed lookup dataset is opened for this and closed again. At most 10 items drop down; the
// first item is chosen.
void FillLookupCombo(QComboBox *combo, const Field *lookupField);

// The days moved off the weekend: start + days on a Saturday gives days + 2, on a Sunday
// days + 1, otherwise days.
int SkipWeekend(int days, const QDate &start);
// Whether the day (from 1) lies within the month (1-12; February has 28 days).
bool IsValidMonthDay(int month, int day);
