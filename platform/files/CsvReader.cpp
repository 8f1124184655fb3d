/*
 * Splits a CSV file into records of raw bytes and decodes them field by field. Opening scans the
 * whole file to choose between UTF-8 and code page 1250, then reads the header with the same
 * readRecord that next() uses for rows. Splitting can come before decoding because quotes and line
 * ends are the same single bytes in both encodings. The buffer, its position, the end flag and the
 * line number carry over from one record to the next; rowCount() counts through a file handle of
 * its own and leaves them alone.
 */
#include "platform/files/CsvReader.h"

#include "platform/files/CodePage.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr qint64 kChunk = 1 << 16;

// The next byte of the stream, refilling the buffer; -1 at the end.
inline int nextByte(QFile &file, QByteArray &buffer, qsizetype &pos)
{
    if (pos >= buffer.size()) {
        buffer = file.read(kChunk);
        pos = 0;
        if (buffer.isEmpty())
            return -1;
    }
    return static_cast<unsigned char>(buffer.at(pos++));
}

inline int peekByte(QFile &file, QByteArray &buffer, qsizetype &pos)
{
    const int c = nextByte(file, buffer, pos);
    // The step back is valid after a refill too, since nextByte has then just moved pos from 0 to
    // 1.
    if (c >= 0)
        --pos;
    return c;
}

} // namespace

CsvReader::CsvReader(char separator)
    : m_sep(separator)
{
}

namespace {

// Checks UTF-8 a byte at a time: the shortest forms only, no surrogates, nothing above U+10FFFF.
class Utf8Check {
public:
    // False when b cannot stand where it stands.
    bool feed(unsigned char b)
    {
        if (m_need > 0) {
            if (b < m_low || b > m_high)
                return false;
            // Only the byte right after the lead can have a narrowed range; any later one may be
            // 0x80 to 0xBF.
            m_low = 0x80;
            m_high = 0xBF;
            --m_need;
            return true;
        }
        if (b < 0x80)
            return true;
        // 0xC0 and 0xC1 could only begin a longer form of an ASCII character, so two-byte leads
        // start at 0xC2.
        if (b >= 0xC2 && b <= 0xDF)
            return lead(1);
        // A second byte below 0xA0 would spell a character that fits in two bytes.
        if (b == 0xE0)
            return lead(2, 0xA0);
        // A second byte from 0xA0 up would spell a surrogate, U+D800 to U+DFFF.
        if (b == 0xED)
            return lead(2, 0x80, 0x9F);
        if (b >= 0xE1 && b <= 0xEF)
            return lead(2);
        // A second byte below 0x90 would spell a character that fits in three bytes.
        if (b == 0xF0)
            return lead(3, 0x90);
        // 0xF4 0x90 would already be U+110000, past the last character.
        if (b == 0xF4)
            return lead(3, 0x80, 0x8F);
        if (b >= 0xF1 && b <= 0xF3)
            return lead(3);
        return false;
    }
    // A character is still open.
    bool open() const { return m_need > 0; }

private:
    bool lead(int need, unsigned char low = 0x80, unsigned char high = 0xBF)
    {
        m_need = need;
        m_low = low;
        m_high = high;
        return true;
    }
    int m_need = 0;
    unsigned char m_low = 0x80, m_high = 0xBF;
};

} // namespace

bool CsvReader::open(const QString &fileName)
{
    m_fileName = fileName;
    return reopen(true);
}

bool CsvReader::reopen(bool scan)
{
    clearError();
    m_file.close();
    m_file.setFileName(m_fileName);
    if (!m_file.open(QIODevice::ReadOnly)) {
        setError(m_file.errorString());
        return false;
    }
    m_buffer.clear();
    m_pos = 0;
    m_eof = false;
    m_line = 1;
    // Peeking leaves the bytes unread, so a file without the mark loses nothing; with it, the
    // three bytes are skipped below, or they would join the first column's name.
    const QByteArray head = m_file.peek(3);
    const bool byteOrderMark = head == QByteArray("\xEF\xBB\xBF", 3);
    // Without a scan the encoding found by open() stays in force, which is what rewind() relies
    // on.
    if (scan && !chooseEncoding(byteOrderMark)) {
        m_file.close();
        return false;
    }
    if (byteOrderMark)
        m_file.read(3);
    m_columns.clear();
    QList<QByteArray> header;
    // An empty file has no header record: it opens without error and with no columns.
    if (readRecord(m_file, m_buffer, m_pos, header, m_eof))
        for (const QByteArray &name : std::as_const(header))
            m_columns << decode(name).trimmed();
    return !failed();
}

bool CsvReader::chooseEncoding(bool byteOrderMark)
{
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(file.errorString());
        return false;
    }
    if (byteOrderMark)
        file.read(3);
    Utf8Check utf8;
    bool utf8Valid = true, nonAscii = false;
    qint64 line = 1, badUtf8Line = 0, undefinedLine = 0;
    for (QByteArray chunk = file.read(kChunk); !chunk.isEmpty(); chunk = file.read(kChunk)) {
        for (const char ch : std::as_const(chunk)) {
            const auto b = static_cast<unsigned char>(ch);
            // Not fed again after the first bad byte, so badUtf8Line keeps the first line at
            // fault.
            if (utf8Valid && !utf8.feed(b)) {
                utf8Valid = false;
                badUtf8Line = line;
            }
            if (b >= 0x80) {
                nonAscii = true;
                // Noted before it is known whether the file is UTF-8. "Á" in UTF-8 is 0xC3 0x81,
                // and 0x81 is undefined in 1250; the line noted for it is ignored if the whole
                // file proves valid UTF-8.
                if (undefinedLine == 0 && codePageChar(b, CodePage::CP1250) == 0xFFFD)
                    undefinedLine = line;
            }
            if (b == '\n')
                ++line;
        }
    }
    if (file.error() != QFileDevice::NoError) {
        setError(file.errorString());
        return false;
    }
    // The file ended in the middle of a character, which feed() alone cannot notice.
    if (utf8Valid && utf8.open()) {
        utf8Valid = false;
        badUtf8Line = line;
    }
    if (byteOrderMark) {
        m_utf8 = true;
        if (!utf8Valid) {
            setError(QStringLiteral("A fájl %1. sora nem olvasható UTF-8 szövegként.").arg(badUtf8Line));
            return false;
        }
        return true;
    }
    // Pure ASCII counts as 1250 here; both decoders give the same text for it.
    m_utf8 = nonAscii && utf8Valid;
    if (!m_utf8 && undefinedLine > 0) {
        setError(QStringLiteral("A fájl %1. sora sem UTF-8, sem 1250-es kódlapú szövegként nem olvasható.")
                     .arg(undefinedLine));
        return false;
    }
    return true;
}

QString CsvReader::decode(const QByteArray &bytes) const
{
    return m_utf8 ? QString::fromUtf8(bytes) : decodeCodePage(bytes, CodePage::CP1250);
}

bool CsvReader::readRecord(QFile &file, QByteArray &buffer, qsizetype &pos, QList<QByteArray> &fields, bool &eof)
{
    fields.clear();
    if (eof)
        return false;
    for (;;) {
        // Passes over empty lines.
        int c = peekByte(file, buffer, pos);
        if (c < 0) {
            eof = true;
            return false;
        }
        if (c == '\r' || c == '\n') {
            nextByte(file, buffer, pos);
            // For "\r\n" the "\r" is not counted; the "\n" is, on the next turn.
            if (c == '\n' || peekByte(file, buffer, pos) != '\n')
                ++m_line;
            continue;
        }
        break;
    }
    // Runs of plain bytes are copied at once; the buffer is refilled where a run reaches its end.
    QByteArray field;
    bool inQuotes = false;
    bool atStart = true;
    qint64 quoteLine = 0;
    for (;;) {
        if (pos >= buffer.size()) {
            buffer = file.read(kChunk);
            pos = 0;
            if (buffer.isEmpty()) {
                eof = true;
                if (inQuotes) {
                    setError(QStringLiteral("A fájl %1. sorában kezdődő idézőjeles érték nincs lezárva.")
                                 .arg(quoteLine));
                    return false;
                }
                fields << field;
                return true;
            }
        }
        const char *data = buffer.constData();
        const qsizetype size = buffer.size();
        if (inQuotes) {
            const char *quote = static_cast<const char *>(memchr(data + pos, '"', size_t(size - pos)));
            if (!quote) {
                // Line breaks inside quotes belong to the value but still move the line number on,
                // so a later error names the right line.
                m_line += std::count(data + pos, data + size, '\n');
                field.append(data + pos, size - pos);
                pos = size;
                continue;
            }
            m_line += std::count(data + pos, quote, '\n');
            field.append(data + pos, quote - (data + pos));
            pos = quote - data + 1;
            // This peek may replace the buffer, so data must not be used after it; the loop's next
            // turn takes the pointer anew. A second quote means one quote in the value, anything
            // else closes the quotes.
            if (peekByte(file, buffer, pos) == '"') {
                nextByte(file, buffer, pos);
                field += '"';
            } else {
                inQuotes = false;
            }
            continue;
        }
        // A quote opens a quoted value only as its first byte; in a"b it is plain text. Bytes
        // after a closing quote are appended as they are, so "ab"c reads as abc.
        if (atStart && data[pos] == '"') {
            inQuotes = true;
            quoteLine = m_line;
            atStart = false;
            ++pos;
            continue;
        }
        qsizetype end = pos;
        while (end < size && data[end] != m_sep && data[end] != '\r' && data[end] != '\n')
            ++end;
        if (end > pos) {
            field.append(data + pos, end - pos);
            atStart = false;
        }
        pos = end;
        // The run reached the buffer's end, not the value's: field keeps the piece and the next
        // turn refills.
        if (end == size)
            continue;
        const char c = data[pos++];
        if (c == m_sep) {
            // A separator always starts another field, so the line "1;" has two, the second empty.
            fields << field;
            field.clear();
            atStart = true;
            continue;
        }
        if (c == '\r' && peekByte(file, buffer, pos) == '\n')
            nextByte(file, buffer, pos);
        ++m_line;
        fields << field;
        return true;
    }
}

qint64 CsvReader::rowCount()
{
    if (m_rowCount >= 0)
        return m_rowCount;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(file.errorString());
        return 0;
    }
    // The records as readRecord finds them, counted without collecting their fields.
    qint64 count = -1; // the header
    // These flags outlive a chunk, so a record or a doubled quote may lie across two chunks.
    // Traced for "a;b", "1;2", an empty line and "3;4": count goes from -1 to 0 at the header,
    // then 1, is untouched by the empty line, and ends at 2.
    bool inRecord = false, inQuotes = false, quoteSeen = false, atStart = true;
    for (QByteArray chunk = file.read(kChunk); !chunk.isEmpty(); chunk = file.read(kChunk)) {
        for (const char c : std::as_const(chunk)) {
            if (inQuotes) {
                if (quoteSeen) {
                    quoteSeen = false;
                    if (c == '"')
                        continue; // a doubled quote inside quotes
                    // No continue here: the byte that showed the quotes were closed, often a
                    // separator or line end, still has to be handled below.
                    inQuotes = false;
                } else {
                    quoteSeen = c == '"';
                    continue;
                }
            }
            if (!inRecord) {
                if (c == '\r' || c == '\n')
                    continue;
                inRecord = true;
                atStart = true;
            }
            if (c == m_sep) {
                atStart = true;
            } else if (c == '\r' || c == '\n') {
                ++count;
                inRecord = false;
            } else if (c == '"' && atStart) {
                inQuotes = true;
                atStart = false;
            } else {
                atStart = false;
            }
        }
    }
    // The last record may end with the file instead of a line break.
    if (inRecord)
        ++count;
    // An empty file has no header to make up for the starting -1.
    m_rowCount = count < 0 ? 0 : count;
    return m_rowCount;
}

bool CsvReader::next(QVariantList &row)
{
    row.clear();
    if (failed() || !m_file.isOpen() || !readRecord(m_file, m_buffer, m_pos, m_fields, m_eof)) {
        // A failed read looks like the end of the file to readRecord, so the file's own error
        // tells them apart.
        if (m_file.error() != QFileDevice::NoError)
            setError(m_file.errorString());
        return false;
    }
    row.reserve(m_columns.size());
    // The row has one value for each column: missing fields become NULL and surplus ones are
    // dropped. With columns a;b;c the line "1;;3;4" gives "1", NULL, "3".
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (i < m_fields.size() && !m_fields.at(i).isEmpty())
            row << QVariant(decode(m_fields.at(i)));
        else
            row << QVariant();
    }
    return true;
}

bool CsvReader::rewind()
{
    const qint64 count = m_rowCount;
    const bool ok = reopen(false);
    m_rowCount = count;
    return ok;
}
