#pragma once
// Choosing a row of a list, or ticking a line of a check list, as a clerk does it: by the keyboard.

#include "platform/data/Dataset.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableView>
#include <QList>
#include <QListWidget>
#include <QTreeWidget>

#include <functional>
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

// The focus on the list, Ctrl+Home, then Down until found() holds for the current row (a row
// told by more than one field's text, or by a typed value such as a date). False when none does.
inline bool chooseRowWhereByKeys(QAbstractItemView *list, Dataset *rows, const std::function<bool()> &found)
{
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier);
    const auto here = [&] { return !rows->isEmpty() && found(); };
    for (int i = 0; i < rows->recordCount() && !here(); ++i)
        QTest::keyClick(list, Qt::Key_Down);
    return here();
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

// Makes the node at path (row indexes from the top level down) current as a clerk does: the focus
// on the tree, Home, then Down, and Right on a closed node of the path (opening it reads its
// children). False when the tree has no such node.
inline bool chooseNodeByKeys(QTreeWidget *tree, const QList<int> &path)
{
    const auto deepest = [&] {
        QTreeWidgetItem *item = path.isEmpty() ? nullptr : tree->topLevelItem(path.first());
        int depth = item ? 1 : 0;
        for (; item && depth < path.size(); ++depth) {
            QTreeWidgetItem *child = item->child(path.at(depth));
            if (!child)
                break;
            item = child;
        }
        return QPair<QTreeWidgetItem *, bool>(item, depth == path.size());
    };
    const auto onPath = [](QTreeWidgetItem *node, QTreeWidgetItem *reach) {
        for (QTreeWidgetItem *n = reach; n; n = n->parent())
            if (n == node)
                return true;
        return false;
    };
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Home);
    for (int step = 0; step < 1000; ++step) {
        const auto [reach, whole] = deepest();
        QTreeWidgetItem *current = tree->currentItem();
        if (!reach || !current)
            return false;
        if (current == reach && whole)
            return true;
        if (onPath(current, reach) && !current->isExpanded()) {
            QTest::keyClick(tree, Qt::Key_Right);
            if (!current->isExpanded())
                return false;
        } else if (current == reach) {
            return false; // open, and no such child
        } else {
            QTest::keyClick(tree, Qt::Key_Down);
            if (tree->currentItem() == current)
                return false;
        }
    }
    return false;
}

// Makes a node the tree already holds current by the keys (chooseNodeByKeys on its path).
inline bool chooseItemByKeys(QTreeWidget *tree, QTreeWidgetItem *node)
{
    QList<int> path;
    for (QTreeWidgetItem *n = node; n; n = n->parent())
        path.prepend(n->parent() ? n->parent()->indexOfChild(n) : tree->indexOfTopLevelItem(n));
    return node && chooseNodeByKeys(tree, path);
}

// Walks a tree by the keys, opening every closed node by Right on the way (Home, then Right and
// Down), until a node for which found() holds is current. False when none is.
inline bool findNodeByKeys(QTreeWidget *tree, const std::function<bool(const QTreeWidgetItem *)> &found)
{
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Home);
    for (int step = 0; step < 10000; ++step) {
        QTreeWidgetItem *current = tree->currentItem();
        if (!current)
            return false;
        if (found(current))
            return true;
        if (!current->isExpanded())
            QTest::keyClick(tree, Qt::Key_Right);
        if (tree->currentItem() != current)
            continue;
        QTest::keyClick(tree, Qt::Key_Down);
        if (tree->currentItem() == current)
            return false;
    }
    return false;
}
