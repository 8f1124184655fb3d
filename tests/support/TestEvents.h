#pragma once
// Event-loop aids of the window tests.

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QEvent>
#include <QString>
#include <QTest>
#include <QWidget>

// Deletes now the objects whose deleteLater() is pending.
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Types text as keys; a letter beyond ASCII (ő, ű) comes as the text of a key without a code,
// as a keyboard layout gives it.
inline void typeText(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(field, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Types text into an edit field as a user replacing what it holds: Ctrl+A, then the keys
// (Delete for an empty text).
inline void retype(QWidget *field, const QString &text)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        typeText(field, text);
}

// Replaces what a field holds by a paste, as a user brings in what no key types (a NUL, a
// control character): the text on the clipboard, Ctrl+A, then Ctrl+V.
inline void pasteText(QWidget *field, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// Ticks (on) or unticks a check box, or chooses a radio button, by a click as a user does;
// nothing when it already shows that state.
// A box is clicked on its indicator: a box stretched by its layout takes no click beyond its
// caption.
inline void tick(QAbstractButton *button, bool on)
{
    if (button->isChecked() == on)
        return;
    QPoint at = button->rect().center();
    QStyleOptionButton option;
    option.initFrom(button);
    if (qobject_cast<QCheckBox *>(button))
        at = button->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, button).center();
    else if (qobject_cast<QRadioButton *>(button))
        at = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button).center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}
