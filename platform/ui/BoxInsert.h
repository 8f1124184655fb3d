#pragma once
// Puts a widget into another's box layout at index (-1: at its end); a holder without a box
// layout leaves it as it is.

#include <QBoxLayout>
#include <QWidget>

inline void insertIntoBox(QWidget *holder, int index, QWidget *widget)
{
    if (auto *box = qobject_cast<QBoxLayout *>(holder->layout()))
        box->insertWidget(index, widget);
}
