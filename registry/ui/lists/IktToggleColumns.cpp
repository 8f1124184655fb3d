/*
 * Draws Boolean columns as check boxes and inverts them in the current row, with a predicate over
 * the field deciding in both jobs which columns count. The delegate lets the shared drawing run
 * and then paints over it; ToggleIktColumns walks the grid's columns and changes the dataset
 * through the pane's post, one column at a time. Drawing and toggling agree only if both are given
 * the same predicate.
 */
#include "registry/ui/lists/IktToggleColumns.h"

#include "common/ui/lists/BaseZimra.h"
#include "platform/data/DatasetModel.h"
#include "platform/data/DatasetUtils.h"
#include "platform/ui/DBGrid.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

bool IsIktToggleField(const Field *field)
{
    return field && field->kind() == FieldKind::Boolean && FindFieldtag(field, 2, false);
}

bool IsIktToggleFieldOnly(const Field *field)
{
    return field && field->kind() == FieldKind::Boolean && field->tag() == -2;
}

void PaintIktToggleCell(QPainter *painter, const QStyleOptionViewItem &option, bool checked)
{
    const QRect r = option.rect;
    QBrush brush = option.palette.brush(QPalette::Base);
    // Selection wins over the cell's own background, which wins over the palette's base colour.
    if (option.state & QStyle::State_Selected)
        brush = option.palette.brush(QPalette::Highlight);
    else if (option.backgroundBrush.style() != Qt::NoBrush)
        brush = option.backgroundBrush;
    painter->save();
    painter->fillRect(r, brush);
    // With left 10 and width 21, x is 41 / 2 = 20, and the box spans 13 to 26.
    const int x = (r.left() + r.left() + r.width()) / 2;
    const int y = (r.top() + r.top() + r.height()) / 2;
    QStyleOptionButton box;
    box.rect = QRect(x - 7, y - 7, 14, 14);
    // The style's box is drawn unchecked even for a true value, because the tick is drawn by hand
    // afterwards.
    box.state = QStyle::State_Enabled | QStyle::State_Off;
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
    if (checked) {
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(Qt::black, 2));
        const QPoint tick[] = {QPoint(x - 3, y), QPoint(x - 1, y + 3), QPoint(x + 3, y - 3)};
        painter->drawPolyline(tick, 3);
    }
    painter->restore();
}

IktToggleDelegate::IktToggleDelegate(DBGrid *grid, TfrmBaseZimra *form, bool boldRows,
                                     std::function<bool(const Field *)> isToggle)
    : ZimraGridDelegate(grid, form, boldRows),
      m_grid(grid),
      m_isToggle(std::move(isToggle))
{
}

void IktToggleDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    ZimraGridDelegate::paint(painter, option, index);
    const Field *field = m_grid->columnField(index.column());
    if (!field || !m_isToggle(field))
        return;
    const QVariant value = index.data(DatasetModel::ValueRole);
    // A null keeps the shared drawing and gets no box, so it does not pass for false.
    if (!value.isValid() || value.isNull())
        return;
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    PaintIktToggleCell(painter, opt, value.toBool());
}

int ToggleIktColumns(TfrmBaseZimra &form, ListPane &pane, bool canModify)
{
    return ToggleIktColumns(form, pane, canModify, IsIktToggleField);
}

int ToggleIktColumns(TfrmBaseZimra &form, ListPane &pane, bool canModify,
                     const std::function<bool(const Field *)> &isToggle)
{
    Dataset &ds = *pane.query;
    if (!canModify || !ds.isActive() || ds.isEmpty())
        return 0;
    int saves = 0;
    const int columns = pane.grid->datasetModel()->columnCount();
    for (int c = 0; c < columns; ++c) {
        Field *field = pane.grid->columnField(c);
        // isToggle gets the field untested, so a predicate has to cope with null, as the two here
        // do. The state test stops further edits once a post has left the row in edit state.
        if (!isToggle(field) || ds.state() != DatasetState::Browse)
            continue;
        ds.edit();
        field->setValue(!(field->isNull() ? false : field->asBoolean()));
        pane.post.post(form, ds);
        ++saves;
    }
    return saves;
}
