#pragma once
// What the two represented-persons dialogs share: Boolean cells drawn as a flat 14 by 14 check
// box centred in the cell.

#include "platform/data/Dataset.h"
#include "platform/data/DatasetModel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

class KepviseltekPipaDelegate : public QStyledItemDelegate {
public:
    KepviseltekPipaDelegate(DatasetModel *model, QObject *parent)
        : QStyledItemDelegate(parent),
          m_model(model)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const Field *f = m_model->fieldAt(index.column());
        if (!f || f->kind() != FieldKind::Boolean) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        cell.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &cell, painter);
        QStyleOptionButton box;
        box.rect = QRect(option.rect.center().x() - 7, option.rect.center().y() - 7, 14, 14);
        box.state = QStyle::State_Enabled
            | (f->valueAt(index.row()).toInt() != 0 ? QStyle::State_On : QStyle::State_Off);
        box.features = QStyleOptionButton::Flat;
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter);
    }

private:
    DatasetModel *m_model;
};
