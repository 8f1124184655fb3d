/*
 * Paints list rows in the colour stored in one of their own columns and shows a party hint in the
 * case list. Both methods read the values of the painted or hovered row straight from the grid's
 * dataset, without moving its current record. Whatever they do not handle goes to the toggle
 * delegate they extend.
 */
#include "registry/ui/registration/FoszamSzinDelegate.h"

#include "common/model/lib/CommFunc.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WindowHost.h"

#include <QHelpEvent>
#include <QToolTip>

namespace {

// A TColor value, which holds blue in the highest of its three bytes: 0x80 blue, no green, no red.
constexpr int FoszamosNavy = 0x800000;

} // namespace

// The case list and the other list differ in the test that picks their toggle columns; m_master
// also limits the party hint to the case list.
FoszamSzinDelegate::FoszamSzinDelegate(DBGrid *grid, TfrmBaseZimra *form, bool master, QString colorField)
    : IktToggleDelegate(grid, form, master, master ? IsIktToggleFieldOnly : IsIktToggleField),
      m_grid(grid),
      m_master(master),
      m_colorField(std::move(colorField))
{
}

void FoszamSzinDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    const Dataset *ds = m_grid->dataSource() ? m_grid->dataSource()->dataset() : nullptr;
    const Field *f = ds && ds->isActive() ? ds->findField(m_colorField) : nullptr;
    // A closed list, a missing column and an empty value all give 0, and 0 keeps the normal
    // palette. Black is 0 as a TColor too, so it counts as no colour.
    const int szin = f ? f->valueAt(index.row()).toInt() : 0;
    if (szin != 0) {
        // Only the copied option is changed, so the colour does not carry over to other cells.
        const QColor c = colorFromTColor(szin);
        opt.palette.setColor(QPalette::Text, c);
        opt.palette.setColor(QPalette::Highlight, c);
        opt.palette.setColor(QPalette::HighlightedText, colorFromTColor(InvertColor(szin, FoszamosNavy)));
    }
    IktToggleDelegate::paint(painter, opt, index);
}

bool FoszamSzinDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
               const QModelIndex &index)
{
    const Dataset *ds = m_grid->dataSource() ? m_grid->dataSource()->dataset() : nullptr;
    const Field *col = ds ? ds->findField(QStringLiteral("Neve")) : nullptr;
    // The column is recognised by comparing its header text with the label of Neve, not by a fixed
    // position, so the two texts have to stay the same.
    if (m_master && ds && ds->isActive() && col && index.isValid()
        && m_grid->model()->headerData(index.column(), Qt::Horizontal).toString() == col->displayLabel()) {
        const auto at = [&](const char *n) {
            const Field *x = ds->findField(QString::fromLatin1(n));
            return x ? x->valueAt(index.row()).toString() : QString();
        };
        QToolTip::showText(event->globalPos(), at("UgyfelNev") + at("szulido") + QStringLiteral(" , ")
                                                   + at("NevTeljesCim"),
                           view);
        return true;
    }
    return IktToggleDelegate::helpEvent(event, view, option, index);
}
