#pragma once
// A month given to a year-month control as a clerk gives it: the year and the month typed over
// what their boxes show, the empty check box ticked or unticked by a click.

#include "common/ui/controls/YMDate.h"

#include <QCheckBox>
#include <QDate>
#include <QSpinBox>
#include <QString>
#include <QTest>
#include <utility>

// Types a month into a year-month control: the year, then the month, each over what it shows.
inline void typeMonth(TYMDate *ym, int year, int month)
{
    for (auto [spin, value] : {std::pair{ym->m_seYear, year}, std::pair{ym->m_seMonth, month}}) {
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spin, QString::number(value));
    }
    QTest::keyClick(ym->m_seMonth, Qt::Key_Tab);
}

// Gives a control with the empty check box a month (the box ticked first) or none (an invalid
// day: the box unticked).
inline void typeMonthOrNone(TYMDate *ym, const QDate &day)
{
    if (ym->NullCtrlChecked() != day.isValid())
        QTest::mouseClick(ym->m_cbNull, Qt::LeftButton);
    if (day.isValid())
        typeMonth(ym, day.year(), day.month());
}
