#pragma once
// Choosing in a drop-down list as a clerk does it, by the keyboard.

#include "platform/ui/DBControls.h"

#include <QComboBox>
#include <QString>
#include <QTest>

#include <functional>

// The focus on the box, Home, then Down until found() holds for the current item (each key
// activates its item, as the user's would). False when no item satisfies it.
inline bool chooseByKeys(QComboBox *box, const std::function<bool()> &found)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < box->count() && !found(); ++i)
        QTest::keyClick(box, Qt::Key_Down);
    return box->currentIndex() >= 0 && found();
}

// The item shown as text.
inline bool chooseByKeys(QComboBox *box, const QString &text)
{
    return chooseByKeys(box, [box, text] { return box->currentIndex() >= 0 && box->currentText() == text; });
}

// The record of the key in a look-up list.
inline bool chooseKeyByKeys(DBLookupComboBox *box, const QVariant &key)
{
    return chooseByKeys(box, [box, key] {
        return box->currentIndex() >= 0 && !box->keyValue().isNull() && box->keyValue().toString() == key.toString();
    });
}

// The item at index.
inline bool chooseIndexByKeys(QComboBox *box, int index)
{
    return chooseByKeys(box, [box, index] { return box->currentIndex() == index; });
}
