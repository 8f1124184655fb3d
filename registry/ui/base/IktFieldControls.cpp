/*
 * Matches form widgets to the dataset field they are bound to, and fills a combo box from a
 * field's lookup dataset. The caption routine reaches check boxes directly and other controls
 * through the label that names them as buddy, so a bound edit without such a label is left as it
 * was.
 */
#include "registry/ui/base/IktFieldControls.h"

#include "registry/model/base/IktFuncMezo.h"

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
    const auto *link = w->findChild<FieldDataLink *>(QString(), Qt::FindDirectChildrenOnly);
    return link ? link->dataField() : QString();
}

bool boundTo(const QWidget *w, const QString &fieldName)
{
    const QString bound = boundField(w);
    // An unbound widget yields an empty name, which must not match even an empty fieldName.
    return !bound.isEmpty() && bound.compare(fieldName, Qt::CaseInsensitive) == 0;
}

} // namespace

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
        // Of a list of key fields only the first counts: "A;B" gives "A".
        const QString key = lookupField->lookupKeyFields().section(QLatin1Char(';'), 0, 0).trimmed();
        const Field *keyField = list->fieldByName(key);
        const Field *textField = list->fieldByName(lookupField->lookupResultField());
        // The loop moves the list's own cursor, so a list that was already open stands at its end
        // afterwards.
        for (; !list->eof(); list->next())
            combo->addItem(textField->asString(), keyField->asInteger());
        if (!wasActive)
            list->close();
    }
    combo->setMaxVisibleItems(std::min(combo->count(), 10));
    // Index 0 exists even without a lookup dataset, because the blank item is added first.
    combo->setCurrentIndex(0);
}
