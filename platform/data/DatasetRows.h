#pragma once
// The rows a dataset holds, packed: a row is its fields side by side, each an 8-byte slot and a
// one-byte tag telling what the slot holds (a whole number, a double, money, a day, a flag, or
// a text kept as UTF-8 in the text blocks). Values of other types (date-times, bytes, texts too
// long for a block) are kept as QVariants beside, the slot holding their place. Rows live in
// blocks of a fixed number of rows, so a list growing to a million rows never copies what it
// holds and holds little more than its values take. Reading a cell makes the same QVariant
// (type and value) that was put in. Part of Dataset; not for use elsewhere.

#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

class DatasetRows;

// A row's values, read-only: a row held (rows, row) or a row of values (cells[0 .. size-1],
// the record being edited); a value past the end reads as NULL.
struct DatasetRowView {
    const QVariant *cells = nullptr;
    int size = 0;
    const DatasetRows *rows = nullptr;
    int row = -1;

    bool isNull() const { return cells == nullptr && rows == nullptr; }
    inline QVariant at(int i) const;
    static DatasetRowView of(const QList<QVariant> &row) { return {row.constData(), int(row.size())}; }
    static DatasetRowView of(const QVariant *cells, int size) { return {cells, size}; }
};

class DatasetRows {
public:
    DatasetRows();
    ~DatasetRows();
    DatasetRows(const DatasetRows &) = delete;
    DatasetRows &operator=(const DatasetRows &) = delete;

    int width() const { return m_width; }
    int size() const { return m_count; }
    bool empty() const { return m_count == 0; }

    DatasetRowView view(int r) const { return {nullptr, 0, this, r}; }
    // The value of row r's column c, as it was put in; NULL past the row's end.
    QVariant value(int r, int c) const;
    QList<QVariant> copy(int r) const;

    // Drops every row; rows then have width values.
    void reset(int width);
    // Keeps the rows, each now of width values (NULL where it had none).
    void setWidth(int width);
    void clear();
    // Room for rows rows in all (kept for the callers; blocks are made as rows come).
    void reserve(int rows) { Q_UNUSED(rows); }
    // A new row of NULLs at the end; its number.
    int append();
    // Drops the rows from row on.
    void truncate(int rows);
    // A row of NULLs before row pos.
    void insert(int pos);
    void erase(int pos) { eraseRange(pos, 1); }
    void eraseFront(int rows) { eraseRange(0, rows); }
    // Row r takes values's first width values (values is left empty).
    void assign(int r, QList<QVariant> &values);

    // Row r's column c takes a value.
    void set(int r, int c, const QVariant &v);
    void setInt(int r, int c, int v) { put(r, c, Int, std::uint64_t(std::uint32_t(v))); }
    void setLargeInt(int r, int c, qint64 v) { put(r, c, LongLong, std::uint64_t(v)); }
    void setCurrencyRaw(int r, int c, qint64 raw) { put(r, c, Money, std::uint64_t(raw)); }
    // Text given as well-formed UTF-8 (what QString::toUtf8 makes of the text).
    void setUtf8(int r, int c, const char *utf8, qsizetype size);

    // Bytes held: words, tags, text blocks and the values kept beside.
    qint64 bytesHeld() const;

private:
    enum Tag : std::uint8_t { Null, Int, LongLong, Double, Bool, Money, Date, Text, NullText, Other };
    static constexpr int kBlockRowsShift = 12;
    static constexpr int kBlockRows = 1 << kBlockRowsShift;
    // Text blocks: a text up to kMaxText bytes is kept in one block; a longer one as a value.
    static constexpr int kTextBlockShift = 18;
    static constexpr qsizetype kTextBlock = qsizetype(1) << kTextBlockShift;
    static constexpr qsizetype kMaxText = 1 << 16;

    struct RowBlock {
        std::vector<std::uint64_t> words;
        std::vector<std::uint8_t> tags;
    };

    std::uint64_t *words(int r)
    {
        return m_blocks[std::size_t(r >> kBlockRowsShift)].words.data()
            + std::size_t(r & (kBlockRows - 1)) * std::size_t(m_width);
    }
    const std::uint64_t *words(int r) const { return const_cast<DatasetRows *>(this)->words(r); }
    std::uint8_t *tags(int r)
    {
        return m_blocks[std::size_t(r >> kBlockRowsShift)].tags.data()
            + std::size_t(r & (kBlockRows - 1)) * std::size_t(m_width);
    }
    const std::uint8_t *tags(int r) const { return const_cast<DatasetRows *>(this)->tags(r); }

    void put(int r, int c, Tag tag, std::uint64_t slot)
    {
        std::uint8_t &t = tags(r)[c];
        if (t >= Text)
            release(t, words(r)[c]);
        t = tag;
        words(r)[c] = slot;
    }
    // Frees what a cell keeps outside its slot.
    void release(std::uint8_t tag, std::uint64_t slot);
    void releaseRow(int r);
    // Row to takes row from's cells (row from is left to be overwritten or dropped).
    void moveRow(int to, int from);
    // Drops rows from rows on without freeing what they keep (moved elsewhere).
    void dropTail(int rows);
    void eraseRange(int pos, int rows);
    std::uint64_t storeText(const char *utf8, qsizetype size);
    std::uint64_t storeOther(const QVariant &v);
    void compactText();

    int m_width = 0;
    int m_count = 0;
    std::vector<RowBlock> m_blocks;
    // UTF-8 of the texts, in blocks of up to kTextBlock bytes; m_textUsed of the last one in use.
    std::vector<std::unique_ptr<char[]>> m_text;
    qsizetype m_textUsed = 0;
    qsizetype m_textCap = 0; // size of the last block
    qint64 m_textHeld = 0; // bytes of all blocks
    qint64 m_textLive = 0; // bytes of texts still held
    qint64 m_textDead = 0; // bytes of texts overwritten or dropped
    std::vector<QVariant> m_other;
    std::vector<std::uint32_t> m_otherFree;
};

QVariant DatasetRowView::at(int i) const
{
    if (cells)
        return i >= 0 && i < size ? cells[i] : QVariant();
    return rows ? rows->value(row, i) : QVariant();
}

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
