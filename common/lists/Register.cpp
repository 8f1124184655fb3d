/*
 * Turns a RegisterSpec into a working list window. The constructor copies the spec and sets up the
 * master query's SQL, fields and delete statement from it, the derived class then adds its edit
 * controls, and FormCreate sets the sorting and reads the list. Controls find their field by name,
 * so the fields must be declared before bindEditArea runs; base construction coming before the
 * derived constructor's body ensures that.
 */
#include "common/lists/Register.h"

#include "platform/ui/DBGrid.h"

#include <QTabWidget>

TfrmRegister::TfrmRegister(QObject *AOwner, int nUser, int nType, int nFormStyle, const RegisterSpec &spec)
    : TfrmBaseZimra(AOwner, nUser, nType, nFormStyle),
      m_spec(spec)
{
    if (m_spec.name)
        setObjectName(QString::fromLatin1(m_spec.name));
    setWindowTitle(m_spec.caption);
    if (m_spec.right)
        SetTag(m_spec.right);
    if (m_spec.helpContext)
        setProperty("HelpContext", m_spec.helpContext);
    // A register without a picker key of its own is identified by its table key.
    SetTableIDName(m_spec.pickerKey.isEmpty() ? m_spec.key : m_spec.pickerKey);
    quMaster->setSql(m_spec.listSql);
    quMaster->setUpdateTable(m_spec.table, {m_spec.key});
    for (const RegisterColumn &c : m_spec.columns) {
        const QString name = QString::fromLatin1(c.name);
        quMaster->addField(name, c.kind, c.size)
            .setDisplayLabel(c.label)
            .setOrigin(c.origin.isEmpty() ? name : c.origin)
            .setVisible(c.visible)
            .setReadOnly(c.readOnly)
            .setRequired(c.required)
            .setAutoIncrement(c.autoIncrement);
        if (!c.displayValues.isEmpty())
            quMaster->fieldByName(name)->setDisplayValues(c.displayValues);
    }
    quMasterDelete->setSql(m_spec.deleteSql);
    if (m_spec.toolPicker && nFormStyle == FormStyleModal)
        SetBorderStyle(bsSizeToolWin);
    if (m_spec.rowColour)
        dbgMaster->setItemDelegate(new SorSzinRacsDelegate(dbgMaster, this, m_spec.rowColour));
}

void TfrmRegister::addPage(QWidget *page, const QString &title)
{
    pageMaster->addTab(page, title);
    bindEditArea();
}

void TfrmRegister::bindEditArea()
{
    // Each added page binds the whole area again, so the list of unbound controls is rebuilt, not
    // extended. The loop then adds controls whose field the query lacks, unless BindDataFields has
    // already named them.
    m_unbound = BindDataFields(pageMaster, dsMaster);
    for (QWidget *w : pageMaster->findChildren<QWidget *>()) {
        const QVariant field = w->property("dataField");
        if (field.isValid() && !quMaster->findField(field.toString()) && !m_unbound.contains(w->objectName()))
            m_unbound << w->objectName();
    }
    plMasterClient->setVisible(true);
}

void TfrmRegister::FormCreate(QObject *Sender)
{
    TfrmBaseZimra::FormCreate(Sender);
    SetColumnsAutoSort(m_spec.autoSort);
    if (m_spec.sortColumn)
        SetMasterSort(m_spec.sortColumn);
    RegisterCreate();
    RefreshMaster();
}
