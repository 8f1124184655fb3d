#pragma once
// The integer Tag of actions, windows and other objects: a right number, or a free value of
// the caller. It is kept in the object's dynamic property "Tag", so any code can read it
// without knowing the object's class.

#include <QAction>
#include <QObject>

inline constexpr const char *TagPropertyName = "Tag";

void setObjectTag(QObject *object, int tag);
// 0 when the object is none, has no tag, or the property holds no whole number.
int objectTag(const QObject *object);

inline void setActionTag(QAction *action, int tag)
{
    setObjectTag(action, tag);
}
inline int actionTag(const QAction *action)
{
    return objectTag(action);
}
