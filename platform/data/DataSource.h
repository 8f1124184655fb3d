#pragma once
// Links a dataset to data-aware controls, grids and detail datasets.

#include "platform/data/Dataset.h"

#include <QObject>
#include <QPointer>

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(Dataset *dataset = nullptr, QObject *parent = nullptr);

    Dataset *dataset() const { return m_dataset; }
    void setDataset(Dataset *dataset);
    // A control about to change a value puts a browsing dataset into edit state itself.
    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool on) { m_autoEdit = on; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on);

    DatasetState state() const;
    // Edit state for a control that is about to write: true when the dataset is (or, with
    // auto-edit, was put) in edit or insert state.
    bool edit();

    // The source a look-up list carries for the boxes that show it: the list's own child,
    // made at the first call.
    static DataSource *of(Dataset *list);

Q_SIGNALS:
    // field == nullptr: the whole record (another record, re-opened, reset).
    void dataChanged(Field *field);
    void stateChanged();
    void scrolled();

private:
    QPointer<Dataset> m_dataset;
    bool m_autoEdit = true;
    bool m_enabled = true;
};
