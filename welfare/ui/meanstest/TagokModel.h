#pragma once
// The members table of a household dialog: one row a member (a Tag), the columns the
// descendant's. A member edited in place tells the view with tagValtozott.

#include <QAbstractTableModel>
#include <QList>

template <class Tag>
class TagokModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setTagok(const QList<Tag> &tagok)
    {
        beginResetModel();
        m_tagok = tagok;
        endResetModel();
    }
    const QList<Tag> &tagok() const { return m_tagok; }
    Tag &tag(int row) { return m_tagok[row]; }
    void tagValtozott(int row) { Q_EMIT this->dataChanged(this->index(row, 0), this->index(row, columnCount() - 1)); }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_tagok.size()); }
    int columnCount(const QModelIndex &parent = {}) const override = 0;

protected:
    QList<Tag> m_tagok;
};
