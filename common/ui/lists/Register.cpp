#include "common/ui/lists/Register.h"

#include "platform/ui/DBGrid.h"

#include <QTabWidget>

void ApplyRegisterSpec(TfrmBaseZimra &form, const RegisterSpec &spec)
{
    if (spec.name)
        form.setObjectName(QString::fromLatin1(spec.name));
    form.setWindowTitle(spec.caption);
    if (spec.right)
        form.SetTag(spec.right);
    if (spec.helpContext)
        form.setProperty("HelpContext", spec.helpContext);
    form.SetTableIDName(spec.pickerKey.isEmpty() ? spec.key : spec.pickerKey);
    Dataset *ds = form.quMaster;
    ds->setSql(spec.listSql);
    ds->setUpdateTable(spec.table, {spec.key});
    for (const RegisterColumn &c : spec.columns) {
        const QString name = QString::fromLatin1(c.name);
        Field &f = ds->addField(name, c.kind, c.size)
                       .setDisplayLabel(c.label)
                       .setOrigin(c.origin.isEmpty() ? name : c.origin)
                       .setVisible(c.visible)
                       .setReadOnly(c.readOnly)
                       .setRequired(c.required)
                       .setAutoIncrement(c.autoIncrement);
        if (!c.displayValues.isEmpty())
            f.setDisplayValues(c.displayValues);
    }
    form.quMasterDelete->setSql(spec.deleteSql);
    if (spec.rowColour)
        form.dbgMaster->setItemDelegate(new SorSzinRacsDelegate(form.dbgMaster, &form, spec.rowColour));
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

void ApplyRegisterSorting(TfrmBaseZimra &form, const RegisterSpec &spec)
{
    form.SetColumnsAutoSort(spec.autoSort);
    if (spec.sortColumn)
        form.SetMasterSort(spec.sortColumn);
}

TfrmRegister::TfrmRegister(QObject *AOwner, int nUser, int nType, int nFormStyle, const RegisterSpec &spec)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle),
      m_spec(spec)
{
    ApplyRegisterSpec(*this, m_spec);
}

void TfrmRegister::addPage(QWidget *page, const QString &title)
{
    pageMaster->addTab(page, title);
    m_unbound = BindRegisterEditArea(*this);
}

void TfrmRegister::SetDialogForm()
{
    TfrmBaseZimra::SetDialogForm();
    if (m_spec.toolPicker && GetFormStyle() == FormStyleModal)
        SetBorderStyle(bsSizeToolWin);
}

void TfrmRegister::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    ApplyRegisterSorting(*this, m_spec);
    RegisterCreate();
    RefreshMaster();
}
