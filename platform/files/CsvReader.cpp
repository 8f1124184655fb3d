#include "platform/files/CsvReader.h"

#include "platform/files/CodePage.h"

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
    QByteArray field;
    bool inQuotes = false;
    bool atStart = true;
    for (;;) {
        const int c = nextByte(file, buffer, pos);
        if (c < 0) {
            eof = true;
            fields << field;
            return true;
        }
        if (inQuotes) {
            if (c == '"') {
                if (peekByte(file, buffer, pos) == '"') {
                    nextByte(file, buffer, pos);
                    field += '"';
                } else {
                    inQuotes = false;
                }
            } else {
                field += char(c);
            }
            continue;
        }
        if (c == m_sep) {
            fields << field;
            field.clear();
            atStart = true;
            continue;
        }
        if (c == '\r' || c == '\n') {
            if (c == '\r' && peekByte(file, buffer, pos) == '\n')
                nextByte(file, buffer, pos);
            fields << field;
            return true;
        }
        if (c == '"' && atStart) {
            inQuotes = true;
            atStart = false;
            continue;
        }
        atStart = false;
        field += char(c);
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
    QByteArray buffer;
    qsizetype pos = 0;
    bool eof = false;
    QList<QByteArray> fields;
    qint64 count = -1;  // the header
    while (readRecord(file, buffer, pos, fields, eof))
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
