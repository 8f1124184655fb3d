/*
 * Builds a dBase file front to back: open() settles the columns and writes the header,
 * appendRecord() turns values into fixed-width bytes in m_buffer, and close() adds the end mark
 * and goes back to fill in the record count. Until close() runs, the count in the header is 0; the
 * destructor calls it too, but without handing on an error. A failed flush sets m_failed, which
 * stays set until the next open().
 */
#include "platform/files/DbfWriter.h"
#include "platform/files/WriteBuffer.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QtEndian>

namespace {

void putLE32(QByteArray &b, int at, quint32 v)
{
    // b must already hold the bytes from at on; nothing here makes it grow.
    qToLittleEndian<quint32>(v, b.data() + at);
}

void putLE16(QByteArray &b, int at, quint16 v)
{
    qToLittleEndian<quint16>(v, b.data() + at);
}

} // namespace

DbfWriter::~DbfWriter()
{
    close();
}

unsigned char DbfWriter::languageDriver(CodePage codePage)
{
    switch (codePage) {
    case CodePage::CP852: return 0x64;
    case CodePage::CP1250: return 0xC8;
    case CodePage::ISO8859_2: return 0x00;
    }
    return 0x00;
}

bool DbfWriter::open(const QString &fileName, const QList<DbfColumn> &columns, CodePage codePage, QString *error,
                     int languageByte)
{
    close();
    m_codePage = codePage;
    m_failed = false;
    m_count = 0;
    m_loss = CodePageLoss();
    m_columns.clear();
    m_buffer.clear();
    QSet<QByteArray> used;
    m_recordSize = 1;
    for (DbfColumn c : columns) {
        // Ten bytes at most leave a zero byte at the end of the 11-byte name slot in the
        // descriptor.
        QByteArray name = encodeCodePage(c.name, codePage).left(10);
        // Names are compared in upper case. Two columns called ABCDEFGHIJK become ABCDEFGHIJ and
        // ABCDEFGHI1; the base is cut further as the suffix grows, so the name stays within ten
        // bytes.
        for (int n = 1; used.contains(name.toUpper()); ++n) {
            const QByteArray suffix = QByteArray::number(n);
            name = encodeCodePage(c.name, codePage).left(10 - suffix.size()) + suffix;
        }
        used.insert(name.toUpper());
        c.name = decodeCodePage(name, codePage);
        switch (c.type) {
        case 'D':
            c.width = 8;
            c.decimals = 0;
            break;
        case 'N':
        case 'F':
            c.width = std::clamp(c.width, 1, 20);
            // Two places are kept for a digit and the point: width 5 allows 3 decimals, as in
            // 0.123.
            c.decimals = std::clamp(c.decimals, 0, std::max(0, c.width - 2));
            break;
        default:
            c.type = 'C';
            c.width = std::clamp(c.width, 1, 254);
            c.decimals = 0;
            break;
        }
        m_recordSize += c.width;
        m_columns << c;
    }
    m_file.setFileName(fileName);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = m_file.errorString();
        return false;
    }
    // The fixed part, 32 bytes per column and the closing 0x0D: three columns give 32 + 96 + 1 =
    // 129.
    const int headerSize = 32 + 32 * int(m_columns.size()) + 1;
    QByteArray header(32, '\0');
    header[0] = char(0x03);
    const QDate today = QDate::currentDate();
    // Stored as years since 1900, so 2024 is 124.
    header[1] = char(today.year() - 1900);
    header[2] = char(today.month());
    header[3] = char(today.day());
    putLE32(header, 4, 0);
    putLE16(header, 8, quint16(headerSize));
    putLE16(header, 10, quint16(m_recordSize));
    header[29] = char(languageByte >= 0 && languageByte <= 0xFF ? languageByte : languageDriver(codePage));
    for (const DbfColumn &c : std::as_const(m_columns)) {
        QByteArray d(32, '\0');
        const QByteArray name = encodeCodePage(c.name, codePage);
        std::copy(name.begin(), name.end(), d.begin());
        d[11] = c.type;
        d[16] = char(c.width);
        d[17] = char(c.decimals);
        header += d;
    }
    header += char(0x0D);
    if (m_file.write(header) != header.size())
        m_failed = true;
    return true;
}

QByteArray DbfWriter::encodeValue(const DbfColumn &c, const QVariant &v, int *replaced) const
{
    if (!v.isValid() || v.isNull())
        return QByteArray(c.width, ' ');
    QByteArray out;
    switch (c.type) {
    case 'D': {
        const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        if (!d.isValid())
            return QByteArray(c.width, ' ');
        return d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    }
    case 'N':
    case 'F': {
        if (c.decimals == 0)
            out = QByteArray::number(v.toLongLong());
        else
            out = QByteArray::number(v.toDouble(), 'f', c.decimals);
        if (out.size() > c.width)
            return QByteArray(c.width, '*'); // does not fit
        return QByteArray(c.width - out.size(), ' ') + out;
    }
    default:
        // Only what fits in the column counts as replaced.
        out = encodeCodePage(v.toString().left(c.width), m_codePage, replaced).left(c.width);
        return out + QByteArray(c.width - out.size(), ' ');
    }
}

void DbfWriter::appendRecord(const QList<QVariant> &values)
{
    if (!m_file.isOpen())
        return;
    // A blank mark means the record is not deleted. With a C column of width 3 and an N column of
    // width 5 with 2 decimals, the values ab and 1.5 give nine bytes: the mark, ab and one blank,
    // then one blank and 1.50.
    m_buffer += ' ';
    int replaced = 0;
    for (int i = 0; i < m_columns.size(); ++i)
        m_buffer += encodeValue(m_columns.at(i), i < values.size() ? values.at(i) : QVariant(), &replaced);
    ++m_count;
    m_loss.note(replaced, m_count + 1);
    if (m_buffer.size() >= WriteBufferFlushSize)
        flush();
}

void DbfWriter::flush()
{
    if (!FlushWriteBuffer(m_file, m_buffer))
        m_failed = true;
}

bool DbfWriter::close(QString *error)
{
    if (!m_file.isOpen())
        return !m_failed;
    flush();
    // The records and the end mark have to be written before the seek, because writes land at the
    // file position.
    m_buffer.append(char(0x1A));
    flush();
    QByteArray count(4, '\0');
    putLE32(count, 0, quint32(m_count));
    if (!m_file.seek(4) || m_file.write(count) != 4 || !m_file.flush())
        m_failed = true;
    // Taken before the file is closed, since closing clears the error text.
    const QString reason = m_file.errorString();
    m_file.close();
    if (m_failed && error)
        *error = reason;
    return !m_failed;
}
