#pragma once
// A number given to a spin box as a clerk gives it: typed over what it shows.

#include <QAbstractSpinBox>
#include <QString>
#include <QTest>

// The focus on the box, Ctrl+A, the digits, then Enter: the box takes the number as typed.
inline void typeNumber(QAbstractSpinBox *spin, int value)
{
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, QString::number(value));
    QTest::keyClick(spin, Qt::Key_Return);
}
