#pragma once
// What the two represented-persons dialogs share: the list and its grid, Boolean cells drawn as a
// flat 14 by 14 check box centred in the cell.

#include "platform/data/Dataset.h"
#include "platform/data/DatasetModel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

#include <functional>

class DataSource;
class DBGrid;
class QSqlDatabase;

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

// The represented persons of the dialog's table tabla (key, name, birth and mother, then
// tobbiOszlop), by name, on the main connection; the four shared columns are declared, the
// dialog declares the rest.
Dataset *KepviseltekLista(QObject *parent, const QSqlDatabase &db, const QString &tabla, const QString &tobbiOszlop);
// grid shows list read only with its Boolean cells as check boxes; a click on a cell calls
// kattintas with its row and column. Answers the list's data source.
DataSource *KepviseltekRacs(QObject *parent, DBGrid *grid, Dataset *list,
                            const std::function<void(int row, int column)> &kattintas);
