#pragma once
// What a refused save names as required ("A(z) "X" mező kitöltése kötelező!") must be in
// reach of the clerk: the field's control visible on the open page and enabled.

#include "platform/data/Dataset.h"
#include "platform/ui/DataAwareControl.h"

#include <QRegion>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

namespace tavrintest {

// The labels of the required fields named in messages.
inline QStringList requiredFieldsNamed(const QStringList &messages)
{
    static const QRegularExpression re(QStringLiteral("^A\\(z\\) \"(.*)\" mező kitöltése kötelező!$"));
    QStringList out;
    for (const QString &m : messages)
        if (const QRegularExpressionMatch hit = re.match(m); hit.hasMatch())
            out << hit.captured(1);
    return out;
}

// For each required field named in messages: "label: ok", or what keeps the clerk from it
// ("no field", "no control", "hidden", "disabled", "clipped": its panel leaves it no room).
inline QStringList requiredFieldsInReach(const QStringList &messages, const QList<Dataset *> &datasets)
{
    QStringList out;
    for (const QString &label : requiredFieldsNamed(messages)) {
        // The required field of the label (a shown name may carry the same label).
        const Field *field = nullptr;
        for (Dataset *ds : datasets)
            for (int i = 0; ds && i < ds->fieldCount(); ++i)
                if (ds->field(i)->displayLabel() == label && (!field || !field->isRequired()))
                    field = ds->field(i);
        const DataAwareControl *control = field ? controlOfField(field) : nullptr;
        const QWidget *w = control ? const_cast<DataAwareControl *>(control)->controlWidget() : nullptr;
        const char *state = !field ? "no field"
            : !w                   ? "no control"
            : !w->isVisibleTo(w->window()) ? "hidden"
            : !w->isEnabled()      ? "disabled"
            : w->window()->isVisible() && w->visibleRegion().isEmpty() ? "clipped"
                                   : "ok";
        out << label + QStringLiteral(": ") + QString::fromLatin1(state);
    }
    return out;
}

} // namespace tavrintest
