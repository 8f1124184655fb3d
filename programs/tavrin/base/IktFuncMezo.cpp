/*
 * Turns field metadata into what a window shows: Boolean texts, captions and visibility of bound
 * controls, and combo items from a lookup dataset; two small date checks stand beside them.
 * Controls are found through their data binding, not their object names, so a renamed widget keeps
 * working while a rebound one follows its new field.
 */
#include "programs/tavrin/base/IktFuncMezo.h"

#include "platform/ui/DataAwareControl.h"
#include "platform/ui/DBControls.h"

#include <QComboBox>
#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace {

// The field a data-aware control is bound to; empty for other widgets.
QString boundField(const QWidget *w)
{
    if (!w || !dataAwareControlOf(w))
        return QString();
    // Direct children only: a link found deeper would belong to a control nested inside this one.
    const auto *link = w->findChild<FieldDataLink *>(QString(), Qt::FindDirectChildrenOnly);
    return link ? link->dataField() : QString();
}

bool boundTo(const QWidget *w, const QString &fieldName)
{
    const QString bound = boundField(w);
    // An unbound control never matches, even when fieldName is empty too.
    return !bound.isEmpty() && bound.compare(fieldName, Qt::CaseInsensitive) == 0;
}

} // namespace

QString GetBoolFieldDisplayText(const Field *field, const QVariant &value)
{
    const bool on = value.isValid() && !value.isNull() && value.toBool();
    if (field && field->kind() == FieldKind::Boolean) {
        const QString values = field->displayValues();
        // With "Van;Nincs" the split is at 3: true gives the first 3 characters, "Van", and false
        // gives the text from 4 on, "Nincs". Without a semicolon the general texts below apply.
        const qsizetype split = values.indexOf(QLatin1Char(';'));
        if (split >= 0)
            return on ? values.left(split) : values.mid(split + 1);
    }
    return on ? QStringLiteral("Igen") : QStringLiteral("Nem");
}

QString VarToIgenNem(const QVariant &value)
{
    return value.isValid() && !value.isNull() && value.toBool() ? QStringLiteral("Igen") : QStringLiteral("Nem");
}

void SetFieldCaptionVisible(QWidget *form, const QString &fieldName, bool visible, const QString &caption)
{
    if (!form)
        return;
    for (DBCheckBox *box : form->findChildren<DBCheckBox *>()) {
        if (box->dataField().compare(fieldName, Qt::CaseInsensitive) != 0)
            continue;
        box->setText(caption);
        box->setVisible(visible);
    }
    for (QLabel *label : form->findChildren<QLabel *>()) {
        QWidget *buddy = label->buddy();
        if (!boundTo(buddy, fieldName))
            continue;
        label->setText(caption);
        label->setVisible(visible);
        buddy->setVisible(visible);
    }
}

void FillLookupCombo(QComboBox *combo, const Field *lookupField)
{
    if (!combo || !lookupField)
        return;
    combo->clear();
    combo->addItem(QStringLiteral(" "));
    Dataset *list = lookupField->lookupDataset();
    if (list) {
        const bool wasActive = list->isActive();
        if (!wasActive)
            list->open();
        // Of a compound key such as "ID;Ev" only the first field is used, since an item holds one
        // integer.
        const QString key = lookupField->lookupKeyFields().section(QLatin1Char(';'), 0, 0).trimmed();
        const Field *keyField = list->fieldByName(key);
        const Field *textField = list->fieldByName(lookupField->lookupResultField());
        for (; !list->eof(); list->next())
            combo->addItem(textField->asString(), keyField->asInteger());
        // A dataset that was already open stays open, standing at its end after the loop.
        if (!wasActive)
            list->close();
    }
    combo->setMaxVisibleItems(std::min(combo->count(), 10));
    combo->setCurrentIndex(0);
}

int SkipWeekend(int days, const QDate &start)
{
    // If start + 5 falls on a Saturday the result is 7, the Monday; on a Sunday it is 6, the same
    // Monday.
    switch (start.addDays(days).dayOfWeek()) {
    case Qt::Saturday: return days + 2;
    case Qt::Sunday: return days + 1;
    default: return days;
    }
}

bool IsValidMonthDay(int month, int day)
{
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested first, so the array index stays within 0 to 11.
    return month >= 1 && month <= 12 && day >= 1 && day <= lengths[month - 1];
}
