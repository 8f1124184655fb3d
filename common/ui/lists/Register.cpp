#include "common/ui/lists/Register.h"

#include "platform/ui/DBGrid.h"


void ApplyRegisterDescription(TfrmBaseZimra &form, const RegisterDescription &description)
{
    if (description.name)
        form.setObjectName(QString::fromLatin1(description.name));
    form.setWindowTitle(description.caption);
    if (description.right)
        form.SetTag(description.right);
    if (description.helpContext)
        form.setProperty("HelpContext", description.helpContext);
    form.SetTableIDName(description.pickerKey.isEmpty() ? description.key : description.pickerKey);
    Dataset *ds = form.quMaster;
    ds->setSql(description.listSql);
    ds->setUpdateTable(description.table, {description.key});
    for (const RegisterColumn &c : description.columns) {
        const QString name = QString::fromLatin1(c.name);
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
    for (QWidget *w : form.pageMaster->findChildren<QWidget *>()) {
        const QVariant field = w->property("dataField");
        if (field.isValid() && !form.quMaster->findField(field.toString()) && !unbound.contains(w->objectName()))
            unbound << w->objectName();
    }
    form.plMasterClient->setVisible(true);
    return unbound;
}

void ApplyRegisterSorting(TfrmBaseZimra &form, const RegisterDescription &description)
{
    form.SetColumnsAutoSort(description.autoSort);
    if (description.sortColumn)
        form.SetMasterSort(description.sortColumn);
}
