/*
 * Opens the transfer types register as a modal picker and hands the chosen row's key back, in a
 * variant or straight into a dataset field.
 */
#include "payments/ui/items/UtalasTipusValaszto.h"

#include "common/ui/lists/AktivValasztas.h"
#include "welfare/ui/catalogue/UtalasTipus.h"

int PickUtalasTipusForFrame(QObject *pOwner, int nUser, const QString &szKeyField, QVariant &Value)
{
    return pickFromRegister<TfrmUtalasTipus>(pOwner, nUser, Value, szKeyField);
}

int PickUtalasTipusForField(QObject *pOwner, int nUser, const QString &szKeyField, Field *field)
{
    return pickIntoField<TfrmUtalasTipus>(pOwner, nUser, szKeyField, field);
}
