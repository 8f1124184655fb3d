#pragma once
// What the small registry list windows (case types, handling times, case-file locations,
// archive-transfer codes) share: their fields, the binding of their controls, the open
// function and the modal picker.

#include "common/base/BaseForm.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"

#include <QString>
#include <QVariant>

namespace listaablak {

// A field of the list read from the column of the same name.
inline Field &Mezo(Dataset *ds, const char *name, FieldKind kind, int size = 0, const QString &label = {})
{
    return ds->addField(QString::fromLatin1(name), kind, size)
        .setDisplayLabel(label)
        .setOrigin(QString::fromLatin1(name));
}

inline Field &Mezo(Dataset *ds, const char *name, FieldKind kind, int size, const char *label)
{
    return Mezo(ds, name, kind, size, QString::fromUtf8(label));
}

template <class C>
void Kot(C *control, DataSource *source, const char *field)
{
    control->setDataSource(source);
    control->setDataField(QString::fromLatin1(field));
}

// The window as a child of the main window; with bOneFrm an open one comes to the front.
template <class T>
T *MegnyitFrm(QObject *pOwner, int nUser, bool bOneFrm, int nType = 0)
{
    if (bOneFrm) {
        if (auto *open = FindMDIChild<T>()) {
            open->BringToFront();
            return open;
        }
    }
    auto *form = CreateForm<T>(pOwner, nUser, nType, FormStyleMDIChild);
    form->Show();
    return form;
}

// The window as a modal picker standing on the row whose key holds value; on OK value takes
// the chosen row's key. Returns the modal result.
template <class T, class... Args>
int ValasztDlg(QObject *pOwner, int nUser, int nType, QVariant &value, Args &&...args)
{
    FormPtr<T> form(CreateForm<T>(pOwner, nUser, nType, FormStyleModal, std::forward<Args>(args)...));
    form->SetSelectedFieldValue(value);
    const int result = form->ShowModal();
    if (result == IDOK)
        value = form->GetSelectedFieldValue();
    return result;
}

} // namespace listaablak
