/*
 * Passes a dataset's signals on to whatever listens to the source, but only while the source is
 * enabled. setDataset() makes the links, and setEnabled(true) makes up for the signals held back.
 * Controls call edit() before they write, which may put the dataset into edit state.
 */
#include "platform/data/DataSource.h"

DataSource::DataSource(Dataset *dataset, QObject *parent)
    : QObject(parent)
{
    setDataset(dataset);
}

DataSource *DataSource::of(Dataset *list)
{
    if (!list)
        return nullptr;
    const QList<DataSource *> own = list->findChildren<DataSource *>(QString(), Qt::FindDirectChildrenOnly);
    // A direct child may serve another dataset, so each is checked for what it links to. A new one
    // gets the list as its parent and is deleted with it.
    for (DataSource *source : own)
        if (source->dataset() == list)
            return source;
    return new DataSource(list, list);
}

void DataSource::setDataset(Dataset *dataset)
{
    // Without this the earlier dataset would go on sending its changes through this source.
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    if (!dataset)
        return;
    connect(dataset, &Dataset::reset, this, [this] {
        if (m_enabled)
            Q_EMIT dataChanged(nullptr);
    });
    connect(dataset, &Dataset::scrolled, this, [this] {
        if (m_enabled) {
            Q_EMIT scrolled();
            Q_EMIT dataChanged(nullptr);
        }
    });
    connect(dataset, &Dataset::fieldChanged, this, [this](Field *f) {
        if (m_enabled)
            Q_EMIT dataChanged(f);
    });
    connect(dataset, &Dataset::stateChanged, this, [this] {
        if (m_enabled)
            Q_EMIT stateChanged();
    });
    connect(dataset, &QObject::destroyed, this, [this] { m_dataset = nullptr; });
}

void DataSource::setEnabled(bool on)
{
    if (m_enabled == on)
        return;
    m_enabled = on;
    // Signals were dropped while disabled, not stored, so listeners are told to read the state and
    // the whole record afresh.
    if (on) {
        Q_EMIT stateChanged();
        Q_EMIT dataChanged(nullptr);
    }
}

DatasetState DataSource::state() const
{
    return m_dataset ? m_dataset->state() : DatasetState::Inactive;
}

bool DataSource::edit()
{
    if (!m_dataset || !m_dataset->isActive())
        return false;
    if (m_dataset->isEditing())
        return true;
    if (!m_autoEdit)
        return false;
    m_dataset->edit();
    // Asks for the state again instead of assuming that edit() succeeded.
    return m_dataset->isEditing();
}
