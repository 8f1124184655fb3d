/*
 * Builds a list window from a description in place of code written for each register. The
 * description must be applied first, since it declares the master list's fields that the edit
 * area, the new row's values and the duplicate check look up by name. The functions keep no state
 * of their own: everything goes into the form and its datasets.
 */
#include "common/ui/lists/Register.h"

#include "platform/ui/DBGrid.h"


void ApplyRegisterDescription(TfrmBaseZimra &form, const RegisterDescription &description)
{
    // A null name, and below a zero right or help context, leaves what the form already has.
    if (description.name)
        form.setObjectName(QString::fromLatin1(description.name));
    form.setWindowTitle(description.caption);
    if (description.right)
        form.SetTag(description.right);
    if (description.helpContext)
        form.setProperty("HelpContext", description.helpContext);
    // A picker may answer another field than the key; updates of the table still go by the key.
    form.SetTableIDName(description.pickerKey.isEmpty() ? description.key : description.pickerKey);
    Dataset *ds = form.quMaster;
    ds->setSql(description.listSql);
    ds->setUpdateTable(description.table, {description.key});
    for (const RegisterColumn &c : description.columns) {
        const QString name = QString::fromLatin1(c.name);
        // A computed column gets an empty origin. Any other takes its given origin or, without
        // one, its own name: a column "Nev" with no origin gets "Nev".
        Field &f = ds->addField(name, c.kind, c.size)
                       .setDisplayLabel(c.label)
                       .setOrigin(c.computed ? QString() : c.origin.isEmpty() ? name : c.origin)
                       .setVisible(c.visible)
                       .setReadOnly(c.readOnly)
                       .setRequired(c.required)
                       .setAutoIncrement(c.autoIncrement);
        if (!c.displayValues.isEmpty())
            f.setDisplayValues(c.displayValues);
        if (!c.displayFormat.isEmpty())
            f.setDisplayFormat(c.displayFormat);
        if (c.base)
            f.setBase(description.table, name);
        if (c.width)
            form.SetMasterColumnWidth(name, c.width);
    }
    form.quMasterDelete->setSql(description.deleteSql);
    if (description.rowColour)
        form.dbgMaster->setItemDelegate(new SorSzinRacsDelegate(form.dbgMaster, &form, description.rowColour));
}

QStringList BindRegisterEditArea(TfrmBaseZimra &form)
{
    QStringList unbound = BindDataFields(form.pageMaster, form.dsMaster);
    // Adds the controls whose "dataField" names no field of the list, unless the binding has
    // already reported them, so a name is not added twice.
    for (QWidget *w : form.pageMaster->findChildren<QWidget *>()) {
        const QVariant field = w->property("dataField");
        if (field.isValid() && !form.quMaster->findField(field.toString()) && !unbound.contains(w->objectName()))
            unbound << w->objectName();
    }
    form.plMasterClient->setVisible(true);
    return unbound;
}

void ApplyRegisterRules(TfrmBaseZimra &form, const RegisterDescription &description)
{
    form.SetColumnsAutoSort(description.autoSort);
    if (description.sortColumn)
        form.SetMasterSort(description.sortColumn);
    switch (description.deleting) {
    case RegisterDeleting::AsBase: break;
    case RegisterDeleting::Always: form.SetCanDelete(true); break;
    // The insert right is read once, at this call, so it has to be settled before; AsBase leaves
    // the form's own setting alone.
    case RegisterDeleting::WithInsert: form.SetCanDelete(form.CanInsert()); break;
    case RegisterDeleting::Never: form.SetCanDelete(false); break;
    }
    if (description.readOnly)
        form.SetMasterReadOnly();
}

void ApplyRegisterNewRow(TfrmBaseZimra &form, const RegisterDescription &description)
{
    // Writes into the current row of quMaster, so the new row must already be open for insert.
    for (const RegisterValue &v : description.newRow)
        form.quMaster->fieldByName(QString::fromLatin1(v.field))->setValue(v.value);
}

bool RegisterHasDuplicate(TfrmBaseZimra &form, const RegisterDescription &description)
{
    // No unique fields means no rule to break, so the answer is false without a lookup.
    if (description.unique.isEmpty())
        return false;
    QList<Field *> fields;
    for (const QString &name : description.unique)
        fields << form.quMaster->fieldByName(name);
    return form.HasDuplicateValue(description.table, fields, form.quMaster->fieldByName(description.key),
                                  description.uniqueAny);
}
