/*
 * Stores an integer in a dynamic property and reads it back, with 0 as the fallback.
 */
#include "platform/ui/ObjectTag.h"

#include <QVariant>

void setObjectTag(QObject *object, int tag)
{
    if (object)
        object->setProperty(TagPropertyName, tag);
}

int objectTag(const QObject *object)
{
    if (!object)
        return 0;
    const QVariant v = object->property(TagPropertyName);
    if (!v.isValid())
        return 0;
    bool ok = false;
    // A text "12" reads as 12, "abc" as 0.
    const int tag = v.toInt(&ok);
    return ok ? tag : 0;
}
