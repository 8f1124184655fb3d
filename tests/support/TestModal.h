#pragma once
// Answering a modal window from a test: the handler runs once the window shows; the texts of
// the message boxes a test answered.

#include "platform/core/MessageBox.h"
#include "platform/ui/WindowHost.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <functional>

// Runs handler once on the first modal window of class T (a window carried by a modal frame
// counts as itself) as soon as it shows. Each call has a timer of its own, so a handler may open
// a further modal window that another call answers.
template <class T>
void whenModalShown(std::function<void(T &)> handler)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, handler] {
        QWidget *modal = QApplication::activeModalWidget();
        T *window = qobject_cast<T *>(modal);
        if (auto *frame = qobject_cast<ModalFrame *>(modal))
            window = qobject_cast<T *>(frame->content());
        if (!window)
            return;
        timer->stop();
        timer->deleteLater();
        handler(*window);
    });
    timer->start();
}

// The texts of the message boxes shown, in order.
inline QStringList shownTexts(const ScriptedMessageBoxes &boxes)
{
    QStringList result;
    for (const MessageBoxRequest &r : boxes.shown())
        result << r.text;
    return result;
}
