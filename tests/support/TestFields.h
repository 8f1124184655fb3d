#pragma once
// A field of a window's record given a value as a clerk gives it: through the control that
// edits the field, its page brought forward by its tab, by keys and clicks.

#include "platform/data/Dataset.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataAwareControl.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVariant>

// The control that edits the field, its page in front and the focus on it; null when the
// window has none.
inline QWidget *reachField(Dataset *ds, const QString &name)
{
    DataAwareControl *c = controlOfField(ds->findField(name));
    QWidget *w = c ? c->controlWidget() : nullptr;
    if (!w || !choosePageOf(w))
        return nullptr;
    w->window()->activateWindow();
    w->setFocus(Qt::OtherFocusReason);
    const bool focused = QTest::qWaitFor(
        [w] { return QApplication::focusWidget() == w || w->isAncestorOf(QApplication::focusWidget()); });
    return focused ? w : nullptr;
}

// Gives the field the value by its control: a text, number or date ("yyyy.MM.dd") typed over
// an edit; a date typed into a date picker from the year on; a key or a value chosen in a
// list by the keyboard; a check box ticked; Delete (an emptied edit) for no value. False when
// no control edits the field or the control could not take the value.
inline bool enterField(Dataset *ds, const QString &name, const QVariant &value)
{
    QWidget *w = reachField(ds, name);
    if (!w)
        return false;
    const bool empty = value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
    if (auto *picker = qobject_cast<DBDateTimePicker *>(w)) {
        QTest::keyClick(picker, Qt::Key_Delete);
        if (!empty) {
            const QDate day = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
            QTest::keyClicks(picker, day.toString(QStringLiteral("yyyyMMdd")));
        }
        QTest::keyClick(picker, Qt::Key_Tab);
        return true;
    }
    if (auto *lookup = qobject_cast<DBLookupComboBox *>(w)) {
        if (empty) {
            QTest::keyClick(lookup, Qt::Key_Delete);
            return true;
        }
        return chooseKeyByKeys(lookup, value);
    }
    if (auto *list = qobject_cast<DBComboBox *>(w))
        return chooseByKeys(list, [list, value] {
            return list->currentIndex() >= 0 && list->valueAt(list->currentIndex()).toString() == value.toString();
        });
    if (auto *box = qobject_cast<QAbstractButton *>(w)) {
        tick(box, value.toBool());
        return box->isChecked() == value.toBool();
    }
    if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)) {
        const bool day = value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
        const QDate d = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
        retype(w, empty ? QString() : day ? d.toString(QStringLiteral("yyyy.MM.dd")) : value.toString());
        return true;
    }
    return false;
}
