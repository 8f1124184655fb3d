#pragma once
// What the control tests share: a shown, active window to put controls in (so their
// changes count as the user's), and a driver for modal windows.

#include "platform/ui/WindowHost.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace controlstest {

// The day the date controls are set to.
inline const QDate Day(2024, 3, 5);

// A top-level window holding the controls under test, shown and active.
class Host {
public:
    Host() { new QVBoxLayout(&window); }
    template <class T>
    T *add(T *control)
    {
        window.layout()->addWidget(control);
        return control;
    }
    void activate()
    {
        window.show();
        QApplication::setActiveWindow(&window);
    }
    QWidget window;
};

// Runs fn once on the modal window of class T (the content of a modal frame, or the
// dialog itself) as soon as it shows. A window still open after
// testwait::GuardMs fails the test.
template <class T>
void whenModal(std::function<void(T &)> fn)
{
    auto *poll = new QTimer;
    auto *guard = new QTimer;
    guard->setSingleShot(true);
    QObject::connect(guard, &QTimer::timeout, [poll, guard] {
        ADD_FAILURE() << "the modal window was left open";
        poll->stop();
        while (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            d->done(0);
        poll->deleteLater();
        guard->deleteLater();
    });
    QObject::connect(poll, &QTimer::timeout, [poll, guard, fn] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *frame = qobject_cast<ModalFrame *>(modal))
            modal = frame->content();
        if (auto *w = qobject_cast<T *>(modal)) {
            poll->stop();
            guard->stop();
            poll->deleteLater();
            guard->deleteLater();
            fn(*w);
        }
    });
    poll->start(10);
    guard->start(testwait::GuardMs);
}

} // namespace controlstest
