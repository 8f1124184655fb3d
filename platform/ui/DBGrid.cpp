#include "platform/ui/DBGrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

DBGrid::DBGrid(QWidget *parent)
    : QTableView(parent),
      m_model(new DatasetModel(nullptr, this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Never lower than its header, three rows and a horizontal scroll bar, so no layout or
    // splitter squeezes the list out of sight.
    const int header = std::max(horizontalHeader()->sizeHint().height(),
                                fontMetrics().height() + 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 4);
    setMinimumHeight(2 * frameWidth() + header + 3 * verticalHeader()->defaultSectionSize()
                     + horizontalScrollBar()->sizeHint().height());
    m_model->bindSelection(selectionModel());
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { hideOtherColumns(); });
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] { hideOtherColumns(); });
    connect(m_model, &QAbstractItemModel::columnsInserted, this, [this] { hideOtherColumns(); });
    connect(m_model, &DatasetModel::navigationFailed, this, [](const QString &message) { reportDataError(message); });
}

void DBGrid::setDataSource(DataSource *source)
{
    m_source = source;
    m_model->setDataset(source ? source->dataset() : nullptr);
    m_model->bindSelection(selectionModel());
}

void DBGrid::setShownFields(const QStringList &names)
{
    m_shownFields.clear();
    for (const QString &n : names)
        m_shownFields << n.toLower();
    hideOtherColumns();
}

void DBGrid::hideOtherColumns()
{
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const Field *f = m_model->fieldAt(c);
        setColumnHidden(c, !m_shownFields.isEmpty() && (!f || !m_shownFields.contains(f->fieldName().toLower())));
    }
}

bool DBGrid::showsField(const Field *field) const
{
    return field && m_source && field->dataset() == m_source->dataset() && m_model->columnOf(field) >= 0
        && !isColumnHidden(m_model->columnOf(field));
}

void DBGrid::focusField(const Field *field)
{
    DataAwareControl::focusField(field);
    const int column = m_model->columnOf(field);
    const int row = field && field->dataset() ? field->dataset()->recNo() : -1;
    if (column >= 0 && row >= 0 && row < m_model->rowCount())
        selectionModel()->setCurrentIndex(m_model->index(row, column),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QModelIndex DBGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    if (cursorAction != MoveEnd || !(modifiers & Qt::ControlModifier) || !m_model->dataset())
        return QTableView::moveCursor(cursorAction, modifiers);
    // The dataset's own move: its rows reach the grid in one block and only the rows on
    // screen are drawn; the view alone would walk to the end one chunk at a time.
    if (!m_model->moveToLast())
        return currentIndex();
    // The rows are all in the grid now: the view's own move picks the last row and column.
    return QTableView::moveCursor(cursorAction, modifiers);
}
