#pragma once

#include <QString>

class Field;
class QComboBox;
class QWidget;

// Every data-aware check box bound to the field (name without regard to case) takes the caption
// and the visibility; so does every label whose buddy is a data-aware control bound to it, and
// that control takes the visibility.
void SetFieldCaptionVisible(QWidget *form, const QString &fieldName, bool visible, const QString &caption);

// The combo's items: " " without a key, then one per record of the field's lookup dataset from
// its current record on (text: the lookup result field, data: the lookup key as an integer).
// A closed lookup dataset is opened for this and closed again. At most 10 items drop down; the
// first item is chosen.
void FillLookupCombo(QComboBox *combo, const Field *lookupField);
