#pragma once
// Drop-down lists as a user meets them: dropped down by a click on the box, read from the list
// that shows, an item taken with the arrow keys and Enter.

#include <QAbstractItemView>
#include <QComboBox>
#include <QListView>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStringList>
#include <QTest>

namespace testlookup {

// The list of box while it is dropped down; null when none shows.
inline QAbstractItemView *shownList(QComboBox *box)
{
    QAbstractItemView *view = box->view();
    return view && view->isVisible() ? view : nullptr;
}

// The rows the dropped-down list shows, by text.
inline QStringList shownRows(QComboBox *box, QAbstractItemView *view)
{
    QStringList rows;
    const auto *list = qobject_cast<const QListView *>(view);
    const QModelIndex root = view->rootIndex();
    for (int r = 0; r < view->model()->rowCount(root); ++r)
        if (!list || !list->isRowHidden(r))
            rows << view->model()->index(r, box->modelColumn(), root).data(Qt::DisplayRole).toString();
    return rows;
}

// Drops the list of box down by a click as a user does: on the arrow of a box that takes typed
// text (a click on its text only places the cursor), anywhere on another.
inline void dropDown(QComboBox *box)
{
    QPoint at = box->rect().center();
    if (box->isEditable()) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = true;
        at = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box).center();
    }
    QTest::mouseClick(box, Qt::LeftButton, {}, at);
}

} // namespace testlookup

// The texts the box's list shows when the user clicks the box; the list is closed again with
// Escape. Empty when no list drops down (a read-only box, or one without items).
inline QStringList droppedItems(QComboBox *box)
{
    testlookup::dropDown(box);
    QAbstractItemView *view = testlookup::shownList(box);
    if (!view)
        return {};
    const QStringList rows = testlookup::shownRows(box, view);
    QTest::keyClick(view, Qt::Key_Escape);
    return rows;
}

// Picks the item shown as text as a user does: a click drops the list down, the arrow keys
// move to the item and Enter takes it. False (the list closed, nothing picked) when the list
// does not show it.
inline bool pickItem(QComboBox *box, const QString &text)
{
    testlookup::dropDown(box);
    QAbstractItemView *view = testlookup::shownList(box);
    if (!view)
        return false;
    const int row = testlookup::shownRows(box, view).indexOf(text);
    if (row < 0) {
        QTest::keyClick(view, Qt::Key_Escape);
        return false;
    }
    QTest::keyClick(view, Qt::Key_Home);
    for (int r = view->currentIndex().row(); r < row; ++r)
        QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    return box->currentText() == text;
}
