#pragma once
// Event-loop aids of the window tests.

#include <QCoreApplication>
#include <QEvent>

// Deletes now the objects whose deleteLater() is pending.
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
