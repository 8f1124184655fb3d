#pragma once
// What registers with an active flag share: the active/inactive choice above the list
// (parameter "A": 1 for the first item, 0 for the second) and the picker bound to a caller's
// field.

#include "common/ui/lists/BaseZimra.h"
#include "common/ui/lists/ListWindowSupport.h"

#include <QComboBox>
#include <QStringList>

// Puts the choice caption/items (label "lbListazas", box "cbListazas") at the head of the
// list's top panel; changing it refreshes the list; it is disabled while a record is edited.
QComboBox *addListazas(TfrmBaseZimra &form, const QString &caption, const QStringList &items);
// Sets "A" from the choice.
void setAktivParam(TfrmBaseZimra &form, const QComboBox *choice);

// The register T as a modal picker standing on field's value (in keyField); on OK the field's
// record is put into edit and the field takes the chosen row's keyField. Returns the modal result.
template <class T>
int pickIntoField(QObject *pOwner, int nUser, const QString &keyField, Field *field, int nType = 0)
{
    QVariant value = field ? field->value() : QVariant();
    const int result = pickFromRegister<T>(pOwner, nUser, value, keyField, nType);
    if (result == IDOK && field) {
        if (Dataset *ds = field->dataset(); ds && !ds->isEditing())
            ds->edit();
        field->setValue(value);
    }
    return result;
}
