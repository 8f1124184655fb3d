#pragma once
// Choosing a row of a list, or ticking a line of a check list, as a clerk does it: by the keyboard.

#include "platform/data/Dataset.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableView>
#include <QListWidget>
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

// Ticks (on) or unticks the check of a list's line as a clerk does: the focus on the list, Home,
// Down to the line, Space when it shows the other state.
inline void tickLine(QListWidget *list, int row, bool on)
{
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int r = 0; r < row; ++r)
        QTest::keyClick(list, Qt::Key_Down);
    if (QListWidgetItem *item = list->item(row); item && (item->checkState() == Qt::Checked) != on)
        QTest::keyClick(list, Qt::Key_Space);
}

// Ticks or unticks a check list's line given by its item.
inline void tickItem(QListWidgetItem *item, bool on)
{
    tickLine(item->listWidget(), item->listWidget()->row(item), on);
}

// Makes a list's line current as a clerk does: the focus on the list, Home, Down to the line.
inline bool chooseLine(QListWidget *list, int row)
{
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int r = 0; r < row; ++r)
        QTest::keyClick(list, Qt::Key_Down);
    return list->currentRow() == row;
}

// Clicks the middle of a grid's column header.
inline void clickHeader(QHeaderView *header, int section)
{
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                    header->viewport()->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// Double-clicks a row of a list's grid, on its first shown column.
inline void doubleClickRow(QTableView *grid, int row)
{
    int column = 0;
    while (column < grid->model()->columnCount() && grid->isColumnHidden(column))
        ++column;
    const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
    // A double click as the system sends it: a click, then the double click and its release.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
}
