#pragma once
// Event-loop aids of the window tests.

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QEvent>
#include <QLineEdit>
#include <QList>
#include <QPair>
#include <QString>
#include <QTest>
#include <QWidget>

// Deletes now the objects whose deleteLater() is pending.
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Types text as keys (a line break as Return); a letter beyond ASCII (ő, ű) comes as the text of
// a key without a code, as a keyboard layout gives it.
inline void typeText(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(field, Qt::Key_Return);
        else if (c.unicode() < 128)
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

// Turns to a page of a tab widget by a click on its tab; false when the page is not among its
// tabs or the window did not turn to it.
inline bool chooseTab(QTabWidget *tabs, QWidget *page)
{
    const int index = tabs->indexOf(page);
    if (index < 0)
        return false;
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    return tabs->currentWidget() == page;
}

// Brings forward the page that holds a control, as a clerk clicks its tab: every tab widget
// around it, the outermost first. False when a click did not turn to the page.
inline bool choosePageOf(QWidget *control)
{
    QList<QPair<QTabWidget *, QWidget *>> pages;
    for (QWidget *w = control; w && w->parentWidget(); w = w->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget()->parentWidget()); tabs && tabs->indexOf(w) >= 0)
            pages.prepend({tabs, w});
    for (const auto &[tabs, page] : pages)
        if (tabs->currentWidget() != page && !chooseTab(tabs, page))
            return false;
    return true;
}

// Types into a field of a record's page as a clerk: its page brought forward, the field focused,
// what it holds replaced. False when the page did not come forward.
inline bool retypeOnPage(QWidget *field, const QString &text)
{
    if (!choosePageOf(field))
        return false;
    field->setFocus();
    retype(field, text);
    return true;
}

// Types digits into a masked edit (a tax or account number) as a clerk who empties it first: its
// page brought forward, the text selected and deleted, Home, then the keys. False when the page
// did not come forward.
inline bool retypeMasked(QLineEdit *edit, const QString &digits)
{
    if (!choosePageOf(edit))
        return false;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_Home);
    typeText(edit, digits);
    return true;
}

// Types a moment into a date-and-time edit as typeDay types a day: every section of the edit's
// display format in its order.
inline bool typeMoment(QDateTimeEdit *edit, const QDateTime &moment)
{
    if (!choosePageOf(edit))
        return false;
    edit->window()->activateWindow();
    edit->clearFocus();
    edit->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([edit] { return edit->hasFocus(); }))
        return false;
    QString digits = edit->displayFormat();
    digits.removeIf([](QChar c) { return !c.isLetter(); });
    QTest::keyClicks(edit, moment.toString(digits));
    QTest::keyClick(edit, Qt::Key_Tab);
    return edit->dateTime() == moment;
}

// Types a day into a date edit as a clerk who tabs into it: its page brought forward, the
// focus arriving by Tab (the first section selected), then the digits of each section in the
// edit's order (a full section moves on to the next), then Tab.
inline bool typeDay(QDateTimeEdit *edit, const QDate &day)
{
    typeMoment(edit, QDateTime(day, edit->time()));
    return edit->date() == day;
}

// Moves a slider (a track bar) to value as a clerk does by the keyboard: its page brought forward,
// Home, then the arrow key step by step. False when the slider never shows the value.
inline bool slideTo(QAbstractSlider *slider, int value)
{
    if (!choosePageOf(slider))
        return false;
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Home);
    for (int i = slider->minimum(); i <= slider->maximum() && slider->value() < value; ++i)
        QTest::keyClick(slider, Qt::Key_Right);
    return slider->value() == value;
}
