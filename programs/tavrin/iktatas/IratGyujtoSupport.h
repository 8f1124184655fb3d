#pragma once
// What the two document collectors share: their read-only fields and the values of a list's
// current row, and the year box that takes typed years.

#include "platform/data/Dataset.h"
#include "programs/tavrin/lists/BaseMasterDetailZimraIkt.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>

namespace iratgyujto {

// A field of the list read from the column of the same name (origin: prefix + name).
inline Field &Mezo(Dataset *ds, const char *name, FieldKind kind, const QString &label = {},
                   const QString &prefix = {})
{
    return ds->addField(QString::fromLatin1(name), kind)
        .setDisplayLabel(label)
        .setOrigin(prefix + QString::fromLatin1(name));
}

inline Field &Rejtett(Dataset *ds, const char *name, FieldKind kind, const QString &prefix = {})
{
    return Mezo(ds, name, kind, {}, prefix).setVisible(false);
}

// The current row's integer (0 when Null or without rows) and text.
inline int Egesz(Dataset *ds, const char *name)
{
    if (!ds->isActive() || ds->isEmpty())
        return 0;
    const Field *f = ds->findField(QString::fromLatin1(name));
    return f && !f->isNull() ? int(f->asInteger()) : 0;
}

inline QString Szoveg(Dataset *ds, const char *name)
{
    if (!ds->isActive() || ds->isEmpty())
        return QString();
    const Field *f = ds->findField(QString::fromLatin1(name));
    return f ? f->asString() : QString();
}

// The base's year box made editable, its own year choice dropped; filter watches its keys.
inline void SzerkeszthetoEvDoboz(TfrmBaseMasterDetailZimraIkt &form, QObject *filter)
{
    QObject::disconnect(form.cbEv, &QComboBox::activated, &form, nullptr);
    form.cbEv->setEditable(true);
    form.cbEv->setInsertPolicy(QComboBox::NoInsert);
    form.cbEv->installEventFilter(filter);
    form.cbEv->lineEdit()->installEventFilter(filter);
}

inline bool EvDobozBillentyu(const TfrmBaseMasterDetailZimraIkt &form, QObject *watched, const QEvent *event)
{
    return event->type() == QEvent::KeyRelease && form.cbEv
           && (watched == form.cbEv || watched == form.cbEv->lineEdit());
}

} // namespace iratgyujto
