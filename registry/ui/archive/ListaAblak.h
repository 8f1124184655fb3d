#pragma once
// What the small registry list windows (case types, handling times, case-file locations,
// archive-transfer codes) share: their fields, the binding of their controls, the open
// function and the modal picker.

#include "common/ui/base/BaseForm.h"
#include "common/model/base/DBCommFunc.h"
#include "common/ui/lists/BaseZimra.h"
#include "platform/core/MessageBox.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"

#include <QString>
#include <QVariant>
#include <functional>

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

// The window's name, caption and right, its list over table with the hidden key ID, and the
// key a picker hands back.
inline void Alap(TfrmBaseZimra &form, const char *name, const QString &cim, int jog, const QString &sql,
                 const char *table, const QString &kulcs = QStringLiteral("ID"))
{
    const QString id = QStringLiteral("ID");
    form.setObjectName(QString::fromLatin1(name));
    form.setWindowTitle(cim);
    form.SetTag(jog);
    form.SetTableIDName(kulcs);
    form.quMaster->setSql(sql);
    form.quMaster->setUpdateTable(QString::fromLatin1(table), {id});
    form.quMaster->setKeyFields({id});
    Mezo(form.quMaster, "ID", FieldKind::Integer).setAutoIncrement(true).setVisible(false);
}

// Before a save: a non-empty value of field that another row already holds (foglalt answers,
// given the value and the edited row's ID, null while inserting) is refused with the warning
// "A megadott adat már rögzítve lett!" and the field focused.
inline void Egyedi(TfrmBaseZimra &form, Field *field, const std::function<bool(const QString &, const QVariant &)> &foglalt)
{
    if (field->asString().isEmpty())
        return;
    Dataset *ds = form.quMaster;
    const QVariant id = ds->state() == DatasetState::Insert ? QVariant() : ds->fieldByName(QStringLiteral("ID"))->value();
    bool van = false;
    try {
        van = foglalt(field->asString(), id);
    } catch (const DatasetError &e) {
        form.HandleDatabaseErrors(e.code(), e.message());
        Abort();
    }
    if (van) {
        ShowWarningMessage(QStringLiteral("A megadott adat már rögzítve lett!"));
        FocusField(field);
        Abort();
    }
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
