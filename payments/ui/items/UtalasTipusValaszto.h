#pragma once
// The transfer types register (TfrmUtalasTipus, "Utalás típusok") as a modal picker of the
// payment windows: Cancel changes nothing.

#include <QString>
#include <QVariant>

class Field;
class QObject;

// Stands on the row whose szKeyField holds Value (the first row when empty); on OK Value takes
// the chosen row's szKeyField. Returns the modal result.
int PickUtalasTipusForFrame(QObject *pOwner, int nUser, const QString &szKeyField, QVariant &Value);
// Stands on the field's value; on OK the field's record is put into edit unless it is being
// edited or inserted, and the field takes the chosen row's szKeyField. Returns the modal result.
int PickUtalasTipusForField(QObject *pOwner, int nUser, const QString &szKeyField, Field *field);
