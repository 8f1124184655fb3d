/*
 * Reads dBase tables from the first record to the last and turns field bytes into QVariants.
 * open() checks the 32-byte header, builds the field list with the offsets that fieldValue() cuts
 * by, and leaves the file at the first record. next() then depends on the file position: it reads
 * one record length at a time, so code that moves the position has to restore it, as rowCount()
 * does. DbfTable uses fieldValue() too, with its own decoder.
 */
#include "platform/files/DbfReader.h"

#include "platform/files/CodePage.h"

#include <QDate>
#include <QtEndian>

namespace {

QByteArray trimmedRight(QByteArray bytes)
{
    // Leading blanks stay, as they may belong to the text; zero bytes count as padding like
    // blanks.
    qsizetype n = bytes.size();
    while (n > 0 && (bytes.at(n - 1) == ' ' || bytes.at(n - 1) == '\0'))
        --n;
    bytes.truncate(n);
    return bytes;
}

} // namespace

QString DbfReader::decodeDos852(const QByteArray &bytes)
{
    return decodeCodePage(DOS852to1250(bytes), CodePage::CP1250);
}

// An empty std::function throws when it is called, so the default decoder takes its place.
DbfReader::DbfReader(TextDecoder decoder)
    : m_decode(decoder ? std::move(decoder) : TextDecoder(&DbfReader::decodeDos852))
{
}

bool DbfReader::open(const QString &fileName)
{
    clearError();
    m_fields.clear();
    m_file.close();
    m_file.setFileName(fileName);
    if (!m_file.open(QIODevice::ReadOnly)) {
        setError(m_file.errorString());
        return false;
    }
    const QByteArray head = m_file.read(32);
    if (head.size() < 32) {
        setError(QStringLiteral("A fájl nem dBase tábla."));
        return false;
    }
    const auto *h = reinterpret_cast<const uchar *>(head.constData());
    m_recordCount = qFromLittleEndian<quint32>(h + 4);
    m_headerLength = qFromLittleEndian<quint16>(h + 8);
    m_recordLength = qFromLittleEndian<quint16>(h + 10);
    m_language = h[29];
    if (m_headerLength < 33 || m_recordLength < 1 || m_headerLength > m_file.size()) {
        setError(QStringLiteral("A fájl nem dBase tábla."));
        return false;
    }
    // Level 7 tables have 48-byte descriptors after a 68-byte header.
    const bool level7 = (h[0] & 0x07) == 4;
    const int start = level7 ? 68 : 32;
    const int size = level7 ? 48 : 32;
    const int nameLength = level7 ? 32 : 11;
    m_file.seek(start);
    const QByteArray descriptors = m_file.read(m_headerLength - start);
    // Byte 0 of a record is the deletion mark. Fields of 10 and 8 bytes get offsets 1 and 11, and
    // offset ends at 19, which the record length must reach.
    int offset = 1;
    for (qsizetype at = 0; at + size <= descriptors.size() && descriptors.at(at) != '\x0D'; at += size) {
        const QByteArray d = descriptors.mid(at, size);
        DbfField f;
        QByteArray name = d.left(nameLength);
        const qsizetype zero = name.indexOf('\0');
        if (zero >= 0)
            name.truncate(zero);
        f.name = QString::fromLatin1(name).trimmed();
        // In both layouts the type byte comes right after the name, so nameLength is also its
        // index.
        f.type = d.at(nameLength);
        f.length = static_cast<uchar>(d.at(level7 ? 33 : 16));
        f.decimals = static_cast<uchar>(d.at(level7 ? 34 : 17));
        f.offset = offset;
        offset += f.length;
        m_fields << f;
    }
    if (m_fields.isEmpty() || offset > m_recordLength) {
        setError(QStringLiteral("A fájl nem dBase tábla."));
        return false;
    }
    return rewind();
}

QStringList DbfReader::columnNames() const
{
    QStringList names;
    for (const DbfField &f : m_fields)
        names << f.name;
    return names;
}

qint64 DbfReader::rowCount()
{
    // Below zero means not counted yet. Counting looks at one byte per record, the deletion mark,
    // and the result is kept for later calls.
    if (m_liveCount >= 0)
        return m_liveCount;
    qint64 count = 0;
    const qint64 saved = m_file.pos();
    for (qint64 i = 0; i < m_recordCount; ++i) {
        if (!m_file.seek(m_headerLength + i * m_recordLength))
            break;
        char mark = 0;
        if (!m_file.getChar(&mark) || mark == '\x1A')
            break;
        if (mark != '*')
            ++count;
    }
    m_file.seek(saved);
    m_liveCount = count;
    return count;
}

bool DbfReader::rewind()
{
    m_current = 0;
    if (!m_file.seek(m_headerLength)) {
        setError(m_file.errorString());
        return false;
    }
    return true;
}

bool DbfReader::next(QVariantList &row)
{
    row.clear();
    // The header's count is an upper limit: a short record or an end mark (0x1A) stops the reading
    // earlier.
    while (m_current < m_recordCount) {
        const QByteArray record = m_file.read(m_recordLength);
        ++m_current;
        if (record.size() < m_recordLength || record.at(0) == '\x1A')
            break;
        if (record.at(0) == '*')
            continue;
        row.reserve(m_fields.size());
        for (const DbfField &f : std::as_const(m_fields))
            row << fieldValue(f, record, m_decode);
        return true;
    }
    // Makes later calls return false without reading, until rewind().
    m_current = m_recordCount;
    return false;
}

QVariant DbfReader::fieldValue(const DbfField &field, const QByteArray &record, const TextDecoder &decode)
{
    const QByteArray raw = record.mid(field.offset, field.length);
    switch (field.type) {
    case 'C': {
        const QByteArray text = trimmedRight(raw);
        return text.isEmpty() ? QVariant() : QVariant(decode(text));
    }
    case 'N':
    case 'F': {
        const QByteArray text = raw.trimmed();
        // A slot that starts with an asterisk holds a number that did not fit, as DbfWriter writes
        // it; it reads as NULL.
        if (text.isEmpty() || text.startsWith('*'))
            return {};
        bool ok = false;
        if (field.decimals == 0 && !text.contains('.')) {
            const qint64 n = text.toLongLong(&ok);
            if (ok)
                return QVariant(n);
        }
        const double d = text.toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    }
    case 'D': {
        const QDate d = QDate::fromString(QString::fromLatin1(raw.trimmed()), QStringLiteral("yyyyMMdd"));
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case 'L': {
        const char c = raw.isEmpty() ? '?' : raw.at(0);
        if (c == 'T' || c == 't' || c == 'Y' || c == 'y')
            return QVariant(true);
        if (c == 'F' || c == 'f' || c == 'N' || c == 'n')
            return QVariant(false);
        return {};
    }
    case 'I':
        // The conversion reads four bytes, so a slot of another width gives NULL.
        if (raw.size() == 4)
            return QVariant(qint64(qFromLittleEndian<qint32>(raw.constData())));
        return {};
    default: return {};
    }
}
