#pragma once
// A dataset as a table model for grids: one column per visible field (header: the
// display label), one row per record read so far. More rows are read through
// canFetchMore/fetchMore as the grid scrolls; the grid's current row and the dataset's
// current record follow each other once bindSelection() is called.

#include "platform/data/Dataset.h"

#include <QAbstractTableModel>
#include <QItemSelectionModel>
#include <QPointer>

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The value of the cell in the field's own type (Currency, QDate ...).
    static constexpr int ValueRole = Qt::UserRole + 1;

    explicit DatasetModel(Dataset *dataset = nullptr, QObject *parent = nullptr);

    void setDataset(Dataset *dataset);
    Dataset *dataset() const { return m_dataset; }
    Field *fieldAt(int column) const { return column >= 0 && column < m_columns.size() ? m_columns[column] : nullptr; }
    int columnOf(const Field *field) const { return int(m_columns.indexOf(const_cast<Field *>(field))); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // Keeps the selection's current row and the dataset's current record together.
    void bindSelection(QItemSelectionModel *selection);

    // Moves the dataset to its last record and shows the rows read on the way as one block,
    // not chunk by chunk; false when the move failed (navigationFailed has said why).
    bool moveToLast();

Q_SIGNALS:
    // Moving to the row the grid chose failed (the record being edited could not be
    // saved); the grid stays on the dataset's record and the window shows the message.
    void navigationFailed(const QString &message);

private:
    void rebuild();
    void syncSelection();
    void onCurrentRowChanged(const QModelIndex &current);

    QPointer<Dataset> m_dataset;
    QList<Field *> m_columns;
    int m_rows = 0;
    void catchUpRows();

    QPointer<QItemSelectionModel> m_selection;
    bool m_syncing = false;
    bool m_holdFetched = false; // rows read now are shown by catchUpRows()
};
