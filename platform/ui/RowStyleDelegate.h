#pragma once
// A view's cells as Qt draws them after a function adjusts their options by the index (a row's
// colour, a font, a background): the one delegate for a grid whose rows look as their records say.

#include <QStyledItemDelegate>

#include <functional>
#include <utility>

class RowStyleDelegate : public QStyledItemDelegate {
public:
    using StyleFn = std::function<void(QStyleOptionViewItem *option, const QModelIndex &index)>;

    RowStyleDelegate(QObject *parent, StyleFn style)
        : QStyledItemDelegate(parent),
          m_style(std::move(style))
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        m_style(option, index);
    }

private:
    StyleFn m_style;
};
