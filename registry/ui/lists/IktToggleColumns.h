#pragma once
// Toggle columns of the registry's lists: a Boolean field whose Tag carries flag 2
// (FindFieldtag) is drawn as a check box with a drawn tick over the shared cell drawing, and a
// double-click on the list inverts every toggle column of the current row.

#include "common/ui/lists/ListPane.h"

#include <functional>

class DBGrid;
class Field;
class QPainter;
class TfrmBaseZimra;

// A Boolean field whose Tag carries flag 2.
bool IsIktToggleField(const Field *field);
// A Boolean field whose Tag is exactly -2 (the master grid of the master-detail window).
bool IsIktToggleFieldOnly(const Field *field);

// The cell over the shared drawing: filled with its background, a 14-pixel check-box frame
// round the centre and, when checked, a black tick of pen width 2.
void PaintIktToggleCell(QPainter *painter, const QStyleOptionViewItem &option, bool checked);

// The shared cell drawing, then the toggle cell of every non-null field isToggle accepts.
class IktToggleDelegate : public ZimraGridDelegate {
public:
    IktToggleDelegate(DBGrid *grid, TfrmBaseZimra *form, bool boldRows, std::function<bool(const Field *)> isToggle);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    DBGrid *m_grid;
    std::function<bool(const Field *)> m_isToggle;
};

// With canModify, inverts each toggle column of the pane's current row (Null counts as false)
// while the list is browsed, one save of the pane per column; a save that fails leaves the row
// being edited and the rest untouched. Returns the number of saves made.
int ToggleIktColumns(TfrmBaseZimra &form, ListPane &pane, bool canModify);
// The same over the columns isToggle accepts.
int ToggleIktColumns(TfrmBaseZimra &form, ListPane &pane, bool canModify,
                     const std::function<bool(const Field *)> &isToggle);
