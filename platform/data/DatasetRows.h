#pragma once
// The rows a dataset holds: one contiguous block of values, each row its fields side by side
// (row-major), so reading a record allocates no row object and a row is freed with the block.
// Part of Dataset; not for use elsewhere.

#include <QList>
#include <QSet>
#include <QVariant>
#include <algorithm>
#include <vector>

// A row's values, read-only: cells[0 .. size-1]; a value past the end reads as NULL.
struct DatasetRowView {
    const QVariant *cells = nullptr;
    int size = 0;

    bool isNull() const { return cells == nullptr; }
    const QVariant &at(int i) const
    {
        static const QVariant none;
        return i >= 0 && i < size ? cells[i] : none;
    }
    static DatasetRowView of(const QList<QVariant> &row) { return {row.constData(), int(row.size())}; }
};

class DatasetRows {
public:
    int width() const { return m_width; }
    int size() const { return m_count; }
    bool empty() const { return m_count == 0; }

    QVariant *row(int r) { return m_cells.data() + std::size_t(r) * std::size_t(m_width); }
    const QVariant *row(int r) const { return m_cells.data() + std::size_t(r) * std::size_t(m_width); }
    DatasetRowView view(int r) const { return {row(r), m_width}; }
    QList<QVariant> copy(int r) const { return QList<QVariant>(row(r), row(r) + m_width); }

    // Drops every row; rows then have width values.
    void reset(int width)
    {
        clear();
        m_width = width;
    }
    // Keeps the rows, each now of width values (NULL where it had none).
    void setWidth(int width)
    {
        if (width == m_width)
            return;
        std::vector<QVariant> cells(std::size_t(m_count) * std::size_t(width));
        const int keep = std::min(width, m_width);
        for (int r = 0; r < m_count; ++r)
            std::move(row(r), row(r) + keep, cells.begin() + std::ptrdiff_t(r) * width);
        m_cells.swap(cells);
        m_width = width;
    }
    void clear()
    {
        m_cells.clear();
        m_count = 0;
    }
    // Room for rows rows in all (growing by doubling, so reading chunk by chunk stays linear).
    void reserve(int rows)
    {
        const std::size_t need = std::size_t(rows) * std::size_t(m_width);
        if (need > m_cells.capacity())
            m_cells.reserve(std::max(need, m_cells.capacity() * 2));
    }
    // A new row of NULLs at the end (pointers into the block may move).
    QVariant *append()
    {
        m_cells.resize(m_cells.size() + std::size_t(m_width));
        return row(m_count++);
    }
    // Drops the rows from row on.
    void truncate(int rows)
    {
        if (rows >= m_count)
            return;
        m_cells.erase(m_cells.begin() + std::ptrdiff_t(rows) * m_width, m_cells.end());
        m_count = rows;
    }
    // A row of NULLs before row pos.
    void insert(int pos)
    {
        m_cells.insert(m_cells.begin() + std::ptrdiff_t(pos) * m_width, std::size_t(m_width), QVariant());
        ++m_count;
    }
    void erase(int pos) { eraseRange(pos, 1); }
    void eraseFront(int rows) { eraseRange(0, rows); }
    // Row r takes values's first width values (values is left empty).
    void assign(int r, QList<QVariant> &values)
    {
        QVariant *cells = row(r);
        const int n = std::min(m_width, int(values.size()));
        for (int i = 0; i < n; ++i)
            cells[i] = std::move(values[i]);
        for (int i = n; i < m_width; ++i)
            cells[i] = QVariant();
        values.clear();
    }

private:
    void eraseRange(int pos, int rows)
    {
        m_cells.erase(m_cells.begin() + std::ptrdiff_t(pos) * m_width,
                      m_cells.begin() + std::ptrdiff_t(pos + rows) * m_width);
        m_count -= rows;
    }

    int m_width = 0;
    int m_count = 0;
    std::vector<QVariant> m_cells;
};

// Whole-number keys of the rows held. Lists mostly come in key order: keys rising are kept in
// a sorted run (appended, found by binary search), only the others in a hash.
class DatasetHeldNumbers {
public:
    // false when n was held already.
    bool insert(qint64 n)
    {
        if (m_run.empty() || n > m_run.back()) {
            if (!m_rest.isEmpty() && m_rest.contains(n))
                return false;
            m_run.push_back(n);
            return true;
        }
        if (std::binary_search(m_run.cbegin(), m_run.cend(), n) || m_rest.contains(n))
            return false;
        m_rest.insert(n);
        return true;
    }
    void remove(qint64 n)
    {
        const auto it = std::lower_bound(m_run.begin(), m_run.end(), n);
        if (it != m_run.end() && *it == n)
            m_run.erase(it);
        else
            m_rest.remove(n);
    }
    void clear()
    {
        m_run.clear();
        m_rest.clear();
    }

private:
    std::vector<qint64> m_run;
    QSet<qint64> m_rest;
};
