#pragma once
// A grid of a data source's records: one column per visible field (header: the display
// label), one row per record read so far; the grid's current row and the dataset's current
// record follow each other. Read-only: records are edited through the data-aware controls.

#include "platform/data/DatasetModel.h"
#include "platform/ui/DataAwareControl.h"

#include <QPointer>
#include <QTableView>

class DBGrid : public QTableView, public DataAwareControl {
    Q_OBJECT
public:
    explicit DBGrid(QWidget *parent = nullptr);

    void setDataSource(DataSource *source);
    DataSource *dataSource() const { return m_source; }
    DatasetModel *datasetModel() const { return m_model; }
    // The field of a column; none for a column out of range.
    Field *columnField(int column) const { return m_model->fieldAt(column); }

    QWidget *controlWidget() override { return this; }
    DataSource *controlDataSource() const override { return m_source; }
    bool showsField(const Field *field) const override;
    bool isFieldControl() const override { return false; }
    // Makes the field's column current in the current record's row.
    void focusField(const Field *field) override;
    // Only the columns of these fields show (names without regard to case), also after the
    // dataset reopens; an empty list shows every visible field. Grids sharing a data source
    // show their parts of one record so.
    void setShownFields(const QStringList &names);

protected:
    // Ctrl+End goes to the list's last record, read to its end at once.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    void hideOtherColumns();

    DatasetModel *m_model;
    QStringList m_shownFields;
    QPointer<DataSource> m_source;
};
