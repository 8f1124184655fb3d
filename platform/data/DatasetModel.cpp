/*
 * Turns a dataset's signals into the begin/end calls a Qt view needs. m_rows is the number of rows
 * the view has been told of, which may lag behind the rows the dataset holds, so it changes only
 * between a begin and its end. Reads asked for by the view go to the dataset, and the rows come
 * back through rowsFetched. The current record and the selection's row drive each other, with
 * m_syncing stopping the echo.
 */
#include "platform/data/DatasetModel.h"

DatasetModel::DatasetModel(Dataset *dataset, QObject *parent)
    : QAbstractTableModel(parent)
{
    setDataset(dataset);
}

void DatasetModel::setDataset(Dataset *dataset)
{
    beginResetModel();
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    rebuild();
    endResetModel();
    if (!dataset)
        return;
    // The reset opened here is closed by the reset signal's handler, so the two signals must come
    // in pairs. The selection is set only after endResetModel(), as a reset clears the view's
    // current index.
    connect(dataset, &Dataset::aboutToReset, this, [this] { beginResetModel(); });
    connect(dataset, &Dataset::reset, this, [this] {
        rebuild();
        endResetModel();
        syncSelection();
    });
    connect(dataset, &Dataset::rowsFetched, this, [this](int first, int last) {
        if (m_holdFetched)
            return;
        // Only rows that follow directly on the ones shown can be inserted. With m_rows 50, a
        // signal for 50 to 99 inserts them and makes it 100; one starting at 60 rebuilds the whole
        // model.
        if (first != m_rows) {
            beginResetModel();
            rebuild();
            endResetModel();
            return;
        }
        beginInsertRows({}, first, last);
        m_rows = last + 1;
        endInsertRows();
    });
    connect(dataset, &Dataset::rowInserted, this, [this](int row) {
        beginInsertRows({}, row, row);
        ++m_rows;
        endInsertRows();
    });
    // The removal is opened while the row still exists and closed by rowRemoved, with m_rows
    // lowered in between.
    connect(dataset, &Dataset::rowAboutToBeRemoved, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(dataset, &Dataset::rowRemoved, this, [this](int) {
        --m_rows;
        endRemoveRows();
    });
    connect(dataset, &Dataset::rowChanged, this, [this](int row) {
        if (row >= 0 && row < m_rows && !m_columns.isEmpty())
            Q_EMIT dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    });
    connect(dataset, &Dataset::fieldChanged, this, [this](Field *f) {
        const int c = columnOf(f);
        const int row = m_dataset ? m_dataset->recNo() : -1;
        // A hidden field has no column (-1), and a row not shown yet has nothing to repaint.
        if (c >= 0 && row >= 0 && row < m_rows)
            Q_EMIT dataChanged(index(row, c), index(row, c));
    });
    connect(dataset, &Dataset::scrolled, this, [this] { syncSelection(); });
    // By now only the QObject part of the dataset is left, so the handler touches nothing but the
    // model's own members and drops its field pointers.
    connect(dataset, &QObject::destroyed, this, [this] {
        beginResetModel();
        m_columns.clear();
        m_rows = 0;
        endResetModel();
    });
}

// Must run inside a model reset, since both the columns and the row count are replaced without
// telling the view.
void DatasetModel::rebuild()
{
    m_columns.clear();
    m_rows = 0;
    if (!m_dataset)
        return;
    for (Field *f : m_dataset->fields())
        if (f->isVisible())
            m_columns << f;
    m_rows = m_dataset->isActive() ? m_dataset->fetchedRowCount() : 0;
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    // The dataset may already hold fewer rows than m_rows until its signal arrives, so both counts
    // are checked.
    if (!m_dataset || !index.isValid() || index.row() >= m_rows || index.row() >= m_dataset->fetchedRowCount())
        return {};
    const Field *f = fieldAt(index.column());
    if (!f)
        return {};
    switch (role) {
    case Qt::DisplayRole: return f->displayTextAt(index.row());
    case Qt::EditRole:
    case ValueRole: return f->valueAt(index.row());
    case Qt::TextAlignmentRole:
        switch (f->kind()) {
        case FieldKind::Integer:
        case FieldKind::LargeInt:
        case FieldKind::Float:
        case FieldKind::Currency: return int(Qt::AlignRight | Qt::AlignVCenter);
        default: return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    default: return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (const Field *f = fieldAt(section))
            return f->displayLabel();
        return {};
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool DatasetModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_dataset && m_dataset->isActive() && !m_dataset->isAllFetched();
}

void DatasetModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // The view calls this from Qt's own code, through which an exception must not pass.
    try {
        m_dataset->fetchMore(m_dataset->fetchChunk());
    } catch (const std::exception &) {
        // A read error shows at the next navigation of the dataset itself.
    }
}

void DatasetModel::bindSelection(QItemSelectionModel *selection)
{
    if (m_selection)
        disconnect(m_selection, nullptr, this, nullptr);
    m_selection = selection;
    if (!selection)
        return;
    connect(selection, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { onCurrentRowChanged(current); });
    syncSelection();
}

bool DatasetModel::moveToLast()
{
    if (!m_dataset || !m_dataset->isActive())
        return false;
    // Whatever happens, the rows read so far are shown and the grid stands on the record.
    const auto show = [this] {
        // The order matters: the rows must be inserted before syncSelection(), which ignores a
        // record beyond m_rows.
        m_holdFetched = false;
        catchUpRows();
        syncSelection();
    };
    m_holdFetched = true;
    try {
        m_dataset->last();
    } catch (const DatasetError &e) {
        show();
        Q_EMIT navigationFailed(e.message());
        return false;
    } catch (const EAbort &) {
        // An abort is silent: false is returned without navigationFailed.
        show();
        return false;
    } catch (...) {
        show();
        throw;
    }
    show();
    return true;
}

void DatasetModel::catchUpRows()
{
    if (!m_dataset)
        return;
    const int held = m_dataset->isActive() ? m_dataset->fetchedRowCount() : 0;
    // With 100 rows shown and 350 held, rows 100 to 349 are inserted in one step. Fewer held than
    // shown means the rows were replaced, so the model is reset.
    if (held > m_rows) {
        beginInsertRows({}, m_rows, held - 1);
        m_rows = held;
        endInsertRows();
    } else if (held < m_rows) {
        beginResetModel();
        rebuild();
        endResetModel();
    }
}

void DatasetModel::syncSelection()
{
    if (!m_selection || !m_dataset || m_syncing)
        return;
    const int row = m_dataset->recNo();
    // While moveToLast() holds rows back the record can lie past m_rows; the call made by scrolled
    // ends here and is repeated once the rows are shown.
    if (row < 0 || row >= m_rows || m_columns.isEmpty())
        return;
    // The user's column is kept, cut to the last one in case fewer fields are visible now.
    const int column = m_selection->currentIndex().isValid() ? m_selection->currentIndex().column() : 0;
    m_syncing = true;
    m_selection->setCurrentIndex(index(row, std::min(column, int(m_columns.size()) - 1)),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_syncing = false;
}

void DatasetModel::onCurrentRowChanged(const QModelIndex &current)
{
    if (m_syncing || !m_dataset || !m_dataset->isActive() || !current.isValid())
        return;
    if (current.row() == m_dataset->recNo())
        return;
    try {
        m_dataset->moveTo(current.row());
    } catch (const DatasetError &e) {
        // The selection goes back to the dataset's record before the message is emitted, so the
        // grid is already right when the window reacts. After an abort, or when moveTo() returns
        // false, the call at the end does the same.
        syncSelection();
        Q_EMIT navigationFailed(e.message());
        return;
    } catch (const EAbort &) {
    }
    syncSelection();
}
