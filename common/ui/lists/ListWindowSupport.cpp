#include "common/ui/lists/ListWindowSupport.h"

#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/DBControls.h"

#include <QTabBar>
#include <QTabWidget>

void SerializeControlState(SettingsKey &ri, const QString &section, QWidget *control, bool bRead)
{
    const QString name = control->objectName();
    // Reading writes into the control's field while its record is being edited.
    auto writable = [](Field *f) { return f && f->dataset()->isEditing() && !f->isReadOnly(); };
    if (auto *lookup = qobject_cast<DBLookupComboBox *>(control)) {
        if (!bRead)
            ri.writeInteger(section, name, lookup->keyValue().toInt());
        else if (writable(lookup->field()))
            lookup->field()->setValue(ri.readInteger(section, name, 0));
    } else if (auto *edit = qobject_cast<DBEdit *>(control)) {
        if (!bRead)
            ri.writeString(section, name, edit->field() ? edit->field()->asString() : edit->text());
        else if (writable(edit->field()))
            edit->field()->setAsString(ri.readString(section, name, QString()));
    } else if (auto *check = qobject_cast<DBCheckBox *>(control)) {
        if (!bRead)
            ri.writeBool(section, name, check->field() ? check->field()->asBoolean() : check->isChecked());
        else if (writable(check->field()))
            check->field()->setValue(ri.readBool(section, name, false));
    } else if (auto *picker = qobject_cast<DBDateTimePicker *>(control)) {
        if (!bRead)
            ri.writeDate(section, name, picker->shownDateTime().date());
        else if (writable(picker->field()))
            picker->field()->setValue(ri.readDate(section, name, QDate::currentDate()));
    }
    if (!bRead)
        ri.sync();
}

void SzuresAktivra(Dataset &q, int mode)
{
    static const char *const Unfiltered = "kvSzuresAktivraSql";
    const QVariant kept = q.property(Unfiltered);
    if (q.isActive())
        q.close();
    if (mode == 2 || mode == 3) {
        if (!kept.isValid()) {
            q.setProperty(Unfiltered, q.sql());
            q.setSql(QStringLiteral("SELECT * FROM (\n") + q.sql()
                     + QStringLiteral("\n) kvAktiv WHERE kvAktiv.Aktiv = 1"));
        }
    } else if (kept.isValid()) {
        q.setSql(kept.toString());
        q.setProperty(Unfiltered, QVariant());
    }
    q.open();
}

QString BooleanFilterText(const Field *field, bool bValue)
{
    if (field && field->kind() == FieldKind::Boolean && !field->displayValues().isEmpty()) {
        const QString values = field->displayValues();
        const int semi = values.indexOf(QLatin1Char(';'));
        if (semi < 0)
            return bValue ? QString() : values;
        return bValue ? values.left(semi) : values.mid(semi + 1);
    }
    return bValue ? QStringLiteral("Igen") : QStringLiteral("Nem");
}

void FocusFirstControl(QWidget *control, const QWidget *window, bool firstPage)
{
    if (!control || !control->isVisible())
        return;
    if (auto *pages = qobject_cast<QTabWidget *>(control)) {
        if (firstPage && pages->count() > 0)
            pages->setCurrentIndex(0);
        control = pages->currentWidget();
        if (!control)
            return;
    }
    for (QWidget *w = control->nextInFocusChain(); w && w != control; w = w->nextInFocusChain()) {
        if (!control->isAncestorOf(w) || qobject_cast<QTabBar *>(w) || qobject_cast<QTabWidget *>(w))
            continue;
        if (w->isEnabled() && w->isVisibleTo(window) && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void CopyMasterLinkFields(Dataset &ds)
{
    Dataset *master = ds.masterSource() ? ds.masterSource()->dataset() : nullptr;
    if (!master || !master->isActive() || master->isEmpty())
        return;
    for (const QString &name : ds.paramNames()) {
        Field *own = ds.findField(name);
        Field *from = master->findField(name);
        if (own && from && own->isDataField() && !own->isReadOnly() && !own->isAutoIncrement() && own->isNull())
            own->setValue(from->value());
    }
}
