#pragma once
// Event-loop aids of the window tests.

#include <QCoreApplication>
#include <QAbstractButton>
#include <QEvent>
#include <QString>
#include <QTest>
#include <QWidget>

// Deletes now the objects whose deleteLater() is pending.
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Types text into an edit field as a user replacing what it holds: Ctrl+A, then the keys
// (Delete for an empty text).
inline void retype(QWidget *field, const QString &text)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

// Ticks (on) or unticks a check box, or chooses a radio button, by a click as a user does;
// nothing when it already shows that state.
inline void tick(QAbstractButton *button, bool on)
{
    if (button->isChecked() != on)
        QTest::mouseClick(button, Qt::LeftButton);
}
