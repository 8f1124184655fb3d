#pragma once
// Choosing a row of a list as a clerk does it, by the keyboard.

#include "platform/data/Dataset.h"

#include <QAbstractItemView>
#include <QString>
#include <QTest>
#include <QVariant>

// The focus on the list, Ctrl+Home, then Down until the row whose field holds value is current.
// False when no row holds it.
inline bool chooseRowByKeys(QAbstractItemView *list, Dataset *rows, const QString &field, const QVariant &value)
{
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier);
    const auto found = [&] { return !rows->isEmpty() && rows->fieldByName(field)->asString() == value.toString(); };
    for (int i = 0; i < rows->recordCount() && !found(); ++i)
        QTest::keyClick(list, Qt::Key_Down);
    return found();
}
