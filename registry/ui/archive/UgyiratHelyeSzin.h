#pragma once

#include "common/ui/lists/ListPane.h"
#include "platform/ui/DBGrid.h"
#include "registry/model/archive/IrattarijelService.h"

#include <QColor>

#include <functional>
#include <utility>

namespace UgyiratHelyeService {

// The text colour of a selected row on the background colour: red, green and blue inverted,
// then the highest bit of blue flipped.
inline QColor KontrasztSzin(const QColor &hatter)
{
    return QColor::fromRgb(IrattarijelService::KontrasztSzin(hatter.rgb()));
}

} // namespace UgyiratHelyeService

// Rows given a colour (invalid: none) are written in it; a selected one on it with the
// contrasting text.
class KontrasztSorDelegate : public ZimraGridDelegate {
public:
    using Szin = std::function<QColor(const Dataset &ds, int row)>;

    KontrasztSorDelegate(DBGrid *grid, TfrmBaseZimra *form, Szin szin)
        : ZimraGridDelegate(grid, form, false),
          m_grid(grid),
          m_szin(std::move(szin))
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        const Dataset *ds = m_grid->datasetModel() ? m_grid->datasetModel()->dataset() : nullptr;
        if (const QColor szin = ds ? m_szin(*ds, index.row()) : QColor(); szin.isValid()) {
            opt.palette.setColor(QPalette::Text, szin);
            opt.palette.setColor(QPalette::Highlight, szin);
            opt.palette.setColor(QPalette::HighlightedText, UgyiratHelyeService::KontrasztSzin(szin));
        }
        ZimraGridDelegate::paint(painter, opt, index);
    }

private:
    DBGrid *m_grid;
    Szin m_szin;
};
