/*
 * Stores the rows of a dataset compactly: each cell is a 64-bit slot and a tag byte saying how to
 * read it, kept in blocks of rows. Numbers, dates and money fit the slot itself; texts lie as
 * UTF-8 in shared text blocks that the slot points into, and other values sit as variants in a
 * side list the slot indexes. Cells that go away must be released, which counts text as dead and
 * frees places in the side list. compactText rewrites the texts once enough are dead, so it may
 * run only when each live reference is in a cell.
 */
#include "platform/data/DatasetRows.h"

#include "platform/core/Currency.h"

#include <QDate>
#include <QStringEncoder>
#include <cstring>

namespace {

// A text slot holds block number, position and length. Lengths up to 131071 and positions up to
// 262143 fit, and 29 bits remain for the block; kMaxText and kTextBlock must stay within these
// limits.
constexpr int kTextLenBits = 17;
constexpr int kTextPosBits = 18;

// Example: block 2, position 5, length 3 gives 2 << 35 | 5 << 17 | 3. Nothing is masked, so a
// length too large would spill into the position.
std::uint64_t textRef(std::size_t block, qsizetype pos, qsizetype len)
{
    return (std::uint64_t(block) << (kTextPosBits + kTextLenBits)) | (std::uint64_t(pos) << kTextLenBits)
        | std::uint64_t(len);
}
std::size_t textBlock(std::uint64_t ref)
{
    return std::size_t(ref >> (kTextPosBits + kTextLenBits));
}
qsizetype textPos(std::uint64_t ref)
{
    return qsizetype((ref >> kTextLenBits) & ((std::uint64_t(1) << kTextPosBits) - 1));
}
qsizetype textLen(std::uint64_t ref)
{
    return qsizetype(ref & ((std::uint64_t(1) << kTextLenBits) - 1));
}

// Whether UTF-8 gives the text back as it is: no unpaired surrogate, and no byte-order mark
// in front (which a decoder may take for one).
bool keepsAsUtf8(const QString &s)
{
    const auto *p = s.utf16();
    const qsizetype n = s.size();
    if (n > 0 && p[0] == 0xFEFF)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = p[i];
        if (u < 0xD800 || u > 0xDFFF)
            continue;
        // A high surrogate must be followed by a low one, and both are then stepped over: D83D
        // DE00 passes, DE00 alone does not.
        if (u > 0xDBFF || i + 1 == n || p[i + 1] < 0xDC00 || p[i + 1] > 0xDFFF)
            return false;
        ++i;
    }
    return true;
}

} // namespace

DatasetRows::DatasetRows() = default;
DatasetRows::~DatasetRows() = default;

// A row or column out of range reads as an invalid variant, the same as a Null cell.
QVariant DatasetRows::value(int r, int c) const
{
    if (c < 0 || c >= m_width || r < 0 || r >= m_count)
        return {};
    const std::uint64_t slot = words(r)[c];
    switch (tags(r)[c]) {
    case Null: return {};
    case Int: return QVariant(int(std::uint32_t(slot)));
    case LongLong: return QVariant(qint64(slot));
    case Double: {
        double d;
        std::memcpy(&d, &slot, sizeof d);
        return QVariant(d);
    }
    case Bool: return QVariant(slot != 0);
    case Money: return QVariant::fromValue(Currency::fromRaw(qint64(slot)));
    case Date: return QVariant(QDate::fromJulianDay(qint64(slot)));
    case Text: {
        const qsizetype len = textLen(slot);
        // An empty text comes back as empty but not null, unlike NullText, which gives a null
        // string inside a valid variant.
        if (len == 0)
            return QVariant(QStringLiteral(""));
        return QVariant(QString::fromUtf8(m_text[textBlock(slot)].get() + textPos(slot), len));
    }
    case NullText: return QVariant(QString());
    default: return m_other[std::size_t(slot)];
    }
}

QList<QVariant> DatasetRows::copy(int r) const
{
    QList<QVariant> out;
    out.reserve(m_width);
    for (int c = 0; c < m_width; ++c)
        out.append(value(r, c));
    return out;
}

void DatasetRows::reset(int width)
{
    clear();
    m_width = width;
}

// Rebuilds the blocks for a new number of columns. From 3 to 5, cells 0 to 2 are copied and 3 and
// 4 start as Null; going narrower, the cells cut off are released.
void DatasetRows::setWidth(int width)
{
    if (width == m_width)
        return;
    std::vector<RowBlock> blocks;
    const int keep = std::min(width, m_width);
    for (int r = 0; r < m_count; ++r) {
        if ((r & (kBlockRows - 1)) == 0) {
            blocks.emplace_back();
            const std::size_t rows = std::size_t(std::min(kBlockRows, m_count - r));
            blocks.back().words.assign(rows * std::size_t(width), 0);
            blocks.back().tags.assign(rows * std::size_t(width), Null);
        }
        RowBlock &b = blocks.back();
        const std::size_t at = std::size_t(r & (kBlockRows - 1)) * std::size_t(width);
        std::copy(words(r), words(r) + keep, b.words.begin() + std::ptrdiff_t(at));
        std::copy(tags(r), tags(r) + keep, b.tags.begin() + std::ptrdiff_t(at));
        // Tags from Text upwards are the ones that may refer to storage outside the slot.
        for (int c = keep; c < m_width; ++c)
            if (tags(r)[c] >= Text)
                release(tags(r)[c], words(r)[c]);
    }
    // Swapped in only now, because words and tags above still read the old blocks at the old
    // width; compactText then walks the new ones.
    m_blocks.swap(blocks);
    m_width = width;
    compactText();
}

void DatasetRows::clear()
{
    m_blocks.clear();
    m_text.clear();
    m_textUsed = m_textCap = m_textHeld = 0;
    m_textLive = m_textDead = 0;
    m_other.clear();
    m_otherFree.clear();
    m_count = 0;
}

// Adds a row of Null cells and returns its index, opening a new block when the last one is full.
int DatasetRows::append()
{
    const int r = m_count;
    if ((r & (kBlockRows - 1)) == 0)
        m_blocks.emplace_back();
    RowBlock &b = m_blocks.back();
    const std::size_t need = b.words.size() + std::size_t(m_width);
    if (need > b.words.capacity()) {
        // Doubling within a block, up to the block's rows: a block is never copied once full.
        const std::size_t full = std::size_t(kBlockRows) * std::size_t(m_width);
        // Example for 10 columns: the first row reserves 160 cells, that is 16 rows, and the 17th
        // needs 170 and gets 320.
        const std::size_t cap = std::min(full, std::max(need, std::max(b.words.capacity() * 2, std::size_t(m_width) * 16)));
        b.words.reserve(cap);
        b.tags.reserve(cap);
    }
    b.words.resize(need, 0);
    b.tags.resize(need, Null);
    ++m_count;
    return r;
}

// Also how the reader takes back a row whose key is already held. The cells are released while
// they can still be read, then cut off; a negative count drops all rows.
void DatasetRows::truncate(int rows)
{
    if (rows >= m_count)
        return;
    for (int r = std::max(rows, 0); r < m_count; ++r)
        releaseRow(r);
    dropTail(std::max(rows, 0));
    compactText();
}

void DatasetRows::insert(int pos)
{
    append();
    // Goes from the end so that no row is overwritten before it has moved. With 5 rows and pos 2:
    // 4 to 5, 3 to 4, 2 to 3.
    for (int r = m_count - 1; r > pos; --r)
        moveRow(r, r - 1);
    // Cleared without release: the texts and variants these slots pointed to now belong to the row
    // below.
    std::fill(tags(pos), tags(pos) + m_width, std::uint8_t(Null));
    std::fill(words(pos), words(pos) + m_width, 0);
}

// The range must lie within the rows held. Example: erasing 2 of 10 rows at 3 releases 3 and 4,
// moves 5 to 9 up to 3 to 7, and cuts to 8. The cut tail is not released, as its references have
// moved.
void DatasetRows::eraseRange(int pos, int rows)
{
    if (rows <= 0)
        return;
    for (int r = pos; r < pos + rows; ++r)
        releaseRow(r);
    for (int r = pos; r + rows < m_count; ++r)
        moveRow(r, r + rows);
    dropTail(m_count - rows);
    compactText();
}

// Leaves the caller's list empty. Columns beyond the list become Null, and values beyond the width
// are ignored.
void DatasetRows::assign(int r, QList<QVariant> &values)
{
    const int n = std::min(m_width, int(values.size()));
    for (int i = 0; i < n; ++i)
        set(r, i, values[i]);
    for (int i = n; i < m_width; ++i)
        put(r, i, Null, 0);
    values.clear();
    compactText();
}

// Picks the most compact form that gives the value back unchanged. Invalid dates, texts too long
// and texts UTF-8 would alter leave the switch by break and are kept as variants.
void DatasetRows::set(int r, int c, const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType: put(r, c, Null, 0); return;
    // The cast through 32 bits keeps the sign out of the upper half: -1 is stored as FFFFFFFF and
    // value turns it back into -1.
    case QMetaType::Int: put(r, c, Int, std::uint64_t(std::uint32_t(*static_cast<const int *>(v.constData())))); return;
    case QMetaType::LongLong: put(r, c, LongLong, std::uint64_t(*static_cast<const qlonglong *>(v.constData()))); return;
    case QMetaType::Double: {
        std::uint64_t slot;
        std::memcpy(&slot, v.constData(), sizeof slot);
        put(r, c, Double, slot);
        return;
    }
    case QMetaType::Bool: put(r, c, Bool, *static_cast<const bool *>(v.constData()) ? 1 : 0); return;
    case QMetaType::QDate: {
        const QDate d = *static_cast<const QDate *>(v.constData());
        if (d.isValid()) {
            put(r, c, Date, std::uint64_t(d.toJulianDay()));
            return;
        }
        break;
    }
    case QMetaType::QString: {
        const QString &s = *static_cast<const QString *>(v.constData());
        if (s.isNull()) {
            put(r, c, NullText, 0);
            return;
        }
        if (s.size() * 3 <= kMaxText && keepsAsUtf8(s)) {
            // Encoded straight into the text block: at most three bytes a UTF-16 unit.
            const std::uint64_t ref = storeText(nullptr, s.size() * 3);
            char *at = m_text[textBlock(ref)].get() + textPos(ref);
            QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
            const qsizetype len = utf8.appendToBuffer(at, s) - at;
            // The room reserved beyond the text is given back.
            m_textUsed -= textLen(ref) - len;
            m_textLive -= textLen(ref) - len;
            put(r, c, Text, textRef(textBlock(ref), textPos(ref), len));
            // Only after put: a reference not yet in a cell would be left pointing into blocks
            // that compaction has dropped.
            compactText();
            return;
        }
        break;
    }
    default:
        if (v.metaType() == QMetaType::fromType<Currency>()) {
            put(r, c, Money, std::uint64_t(static_cast<const Currency *>(v.constData())->raw()));
            return;
        }
        break;
    }
    put(r, c, Other, storeOther(v));
    compactText();
}

// Takes the bytes as they are, without decoding. Size 0 gives an empty text, not a null one; a
// text over kMaxText is decoded and left to set.
void DatasetRows::setUtf8(int r, int c, const char *utf8, qsizetype size)
{
    if (size > kMaxText) {
        set(r, c, QVariant(QString::fromUtf8(utf8, size)));
        return;
    }
    put(r, c, Text, storeText(utf8, size));
    compactText();
}

// Returns the slot for a text copied to the end of the last block; with a null pointer it only
// reserves the room. A text lies within one block, so size must not exceed kTextBlock. When it
// does not fit, the rest of the old block stays unused.
std::uint64_t DatasetRows::storeText(const char *utf8, qsizetype size)
{
    if (m_text.empty() || m_textUsed + size > m_textCap) {
        // A short list takes a small block; blocks grow to their full size as texts come.
        m_textCap = std::min(kTextBlock, std::max({m_textCap * 2, qsizetype(4096), size}));
        m_text.emplace_back(new char[std::size_t(m_textCap)]);
        m_textHeld += m_textCap;
        m_textUsed = 0;
    }
    const std::size_t block = m_text.size() - 1;
    const qsizetype pos = m_textUsed;
    if (utf8 && size > 0)
        std::memcpy(m_text[block].get() + pos, utf8, std::size_t(size));
    m_textUsed += size;
    m_textLive += size;
    return textRef(block, pos, size);
}

std::uint64_t DatasetRows::storeOther(const QVariant &v)
{
    if (!m_otherFree.empty()) {
        // Places freed by release are used again first, so indexes in other cells need not change.
        const std::uint32_t i = m_otherFree.back();
        m_otherFree.pop_back();
        m_other[i] = v;
        return i;
    }
    m_other.push_back(v);
    return m_other.size() - 1;
}

// Leaves the cell's tag and slot as they are, so the caller must overwrite or drop the cell:
// released twice, a variant's index would be on the free list twice. Text bytes stay in place
// until compactText.
void DatasetRows::release(std::uint8_t tag, std::uint64_t slot)
{
    if (tag == Text) {
        m_textLive -= textLen(slot);
        m_textDead += textLen(slot);
    } else if (tag == Other) {
        m_other[std::size_t(slot)] = QVariant();
        m_otherFree.push_back(std::uint32_t(slot));
    }
}

void DatasetRows::releaseRow(int r)
{
    std::uint8_t *t = tags(r);
    const std::uint64_t *s = words(r);
    for (int c = 0; c < m_width; ++c)
        if (t[c] >= Text)
            release(t[c], s[c]);
}

// Copies the slots only, so for a moment both rows refer to the same texts and variants; the
// caller has to overwrite or drop the source without releasing it.
void DatasetRows::moveRow(int to, int from)
{
    std::copy(words(from), words(from) + m_width, words(to));
    std::copy(tags(from), tags(from) + m_width, tags(to));
}

void DatasetRows::dropTail(int rows)
{
    m_count = rows;
    // Rounded up: if a block held 4 rows, 10 rows would need 3 blocks, with 2 rows in the last.
    const std::size_t blocks = std::size_t((rows + kBlockRows - 1) >> kBlockRowsShift);
    m_blocks.resize(blocks);
    if (blocks > 0) {
        const std::size_t inLast = std::size_t(rows - int(blocks - 1) * kBlockRows) * std::size_t(m_width);
        m_blocks.back().words.resize(inLast);
        m_blocks.back().tags.resize(inLast);
    }
    // With no rows left nothing refers to the texts and variants, so they all go at once.
    if (rows == 0) {
        m_text.clear();
        m_textUsed = m_textCap = m_textHeld = 0;
        m_textLive = m_textDead = 0;
        m_other.clear();
        m_otherFree.clear();
    }
}

void DatasetRows::compactText()
{
    // Texts overwritten or dropped are given back once they outweigh the texts held.
    if (m_textDead < 4 * kTextBlock || m_textDead < m_textLive)
        return;
    std::vector<std::unique_ptr<char[]>> old;
    // The old blocks live on until the loop has copied from them; storeText counts the live bytes
    // anew from zero.
    old.swap(m_text);
    m_textUsed = m_textCap = m_textHeld = 0;
    m_textLive = m_textDead = 0;
    for (int r = 0; r < m_count; ++r) {
        std::uint8_t *t = tags(r);
        std::uint64_t *s = words(r);
        for (int c = 0; c < m_width; ++c)
            if (t[c] == Text)
                s[c] = storeText(old[textBlock(s[c])].get() + textPos(s[c]), textLen(s[c]));
    }
}

// Counts what is allocated rather than what is used; memory that a variant holds outside itself is
// not included.
qint64 DatasetRows::bytesHeld() const
{
    qint64 bytes = 0;
    for (const RowBlock &b : m_blocks)
        bytes += qint64(b.words.capacity() * sizeof(std::uint64_t) + b.tags.capacity());
    bytes += m_textHeld;
    bytes += qint64(m_other.capacity() * sizeof(QVariant));
    return bytes;
}
