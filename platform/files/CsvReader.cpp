#include "platform/files/CsvReader.h"

#include "platform/files/CodePage.h"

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
    if (c >= 0)
        --pos;
    return c;
}

} // namespace

CsvReader::CsvReader(char separator)
    : m_sep(separator)
{
}

bool CsvReader::open(const QString &fileName)
{
    clearError();
    m_fileName = fileName;
    m_file.close();
    m_file.setFileName(fileName);
    if (!m_file.open(QIODevice::ReadOnly)) {
        setError(m_file.errorString());
        return false;
    }
    m_buffer.clear();
    m_pos = 0;
    m_eof = false;
    const QByteArray head = m_file.peek(3);
    m_utf8 = head == QByteArray("\xEF\xBB\xBF", 3);
    if (m_utf8)
        m_file.read(3);
    m_columns.clear();
    QList<QByteArray> header;
    if (readRecord(m_file, m_buffer, m_pos, header, m_eof))
        for (const QByteArray &name : std::as_const(header))
            m_columns << decode(name).trimmed();
    return !failed();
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
            continue;
        }
        break;
    }
    // Runs of plain bytes are copied at once; the buffer is refilled where a run reaches its end.
    QByteArray field;
    bool inQuotes = false;
    bool atStart = true;
    for (;;) {
        if (pos >= buffer.size()) {
            buffer = file.read(kChunk);
            pos = 0;
            if (buffer.isEmpty()) {
                eof = true;
                fields << field;
                return true;
            }
        }
        const char *data = buffer.constData();
        const qsizetype size = buffer.size();
        if (inQuotes) {
            const char *quote = static_cast<const char *>(memchr(data + pos, '"', size_t(size - pos)));
            if (!quote) {
                field.append(data + pos, size - pos);
                pos = size;
                continue;
            }
            field.append(data + pos, quote - (data + pos));
            pos = quote - data + 1;
            if (peekByte(file, buffer, pos) == '"') {
                nextByte(file, buffer, pos);
                field += '"';
            } else {
                inQuotes = false;
            }
            continue;
        }
        if (atStart && data[pos] == '"') {
            inQuotes = true;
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
        if (end == size)
            continue;
        const char c = data[pos++];
        if (c == m_sep) {
            fields << field;
            field.clear();
            atStart = true;
            continue;
        }
        if (c == '\r' && peekByte(file, buffer, pos) == '\n')
            nextByte(file, buffer, pos);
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
    bool inRecord = false, inQuotes = false, quoteSeen = false, atStart = true;
    for (QByteArray chunk = file.read(kChunk); !chunk.isEmpty(); chunk = file.read(kChunk)) {
        for (const char c : std::as_const(chunk)) {
            if (inQuotes) {
                if (quoteSeen) {
                    quoteSeen = false;
                    if (c == '"')
                        continue; // a doubled quote inside quotes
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
    if (inRecord)
        ++count;
    m_rowCount = count < 0 ? 0 : count;
    return m_rowCount;
}

bool CsvReader::next(QVariantList &row)
{
    row.clear();
    if (!m_file.isOpen() || !readRecord(m_file, m_buffer, m_pos, m_fields, m_eof)) {
        if (m_file.error() != QFileDevice::NoError)
            setError(m_file.errorString());
        return false;
    }
    row.reserve(m_columns.size());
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
    const bool ok = open(m_fileName);
    m_rowCount = count;
    return ok;
}
