/*
 * Reads records of a dBase table by number and overwrites single field slots in the file. open()
 * fills the field list and the sizes that the position arithmetic rests on; read() then loads one
 * record into m_record, and value(), values() and isDeleted() look at that buffer, not at the
 * file. writeFields() takes its own record number and goes straight to the file without using the
 * buffer. Failures in open() and writeFields() leave their reason in m_error; a failed read() just
 * returns false.
 */
#include "platform/files/DbfTable.h"

#include <algorithm>
#include <QtEndian>

namespace dbf_table {

const QString kNemDbf = QStringLiteral("A fájl nem dBase tábla.");

} // namespace dbf_table

using namespace dbf_table;

CodePage DbfTable::codePageOf(int languageDriver)
{
    return languageDriver == 0xC8 ? CodePage::CP1250 : CodePage::CP852;
}

bool DbfTable::fail(const QString &error)
{
    m_error = error;
    return false;
}

void DbfTable::close()
{
    // m_error stays, so the text of a failure can still be asked for after closing.
    m_file.close();
    m_fields.clear();
    m_record.clear();
    m_recordCount = 0;
}

bool DbfTable::open(const QString &fileName, bool writable)
{
    close();
    m_error.clear();
    m_file.setFileName(fileName);
    if (!m_file.open(writable ? QIODevice::ReadWrite : QIODevice::ReadOnly))
        return fail(m_file.errorString());
    const QByteArray head = m_file.read(32);
    if (head.size() < 32) {
        m_file.close();
        return fail(kNemDbf);
    }
    const auto *h = reinterpret_cast<const uchar *>(head.constData());
    m_recordCount = qFromLittleEndian<quint32>(h + 4);
    m_headerLength = qFromLittleEndian<quint16>(h + 8);
    m_recordLength = qFromLittleEndian<quint16>(h + 10);
    m_language = h[29];
    m_codePage = codePageOf(m_language);
    // Level 7 tables (low three bits equal to 4) are refused, since their 48-byte descriptors do
    // not fit the 32-byte steps below.
    if (m_headerLength < 33 || m_recordLength < 1 || m_headerLength > m_file.size() || (h[0] & 0x07) == 4) {
        m_file.close();
        return fail(kNemDbf);
    }
    const QByteArray descriptors = m_file.read(m_headerLength - 32);
    int offset = 1;
    for (qsizetype at = 0; at + 32 <= descriptors.size() && descriptors.at(at) != '\x0D'; at += 32) {
        const QByteArray d = descriptors.mid(at, 32);
        DbfField f;
        QByteArray name = d.left(11);
        const qsizetype zero = name.indexOf('\0');
        if (zero >= 0)
            name.truncate(zero);
        f.name = QString::fromLatin1(name).trimmed();
        f.type = d.at(11);
        f.length = static_cast<uchar>(d.at(16));
        f.decimals = static_cast<uchar>(d.at(17));
        f.offset = offset;
        offset += f.length;
        m_fields << f;
    }
    if (m_fields.isEmpty() || offset > m_recordLength) {
        close();
        return fail(kNemDbf);
    }
    // A count beyond the file's end is cut to the records that are there.
    const qint64 inFile = (m_file.size() - m_headerLength) / m_recordLength;
    // With a 97-byte header and 50-byte records, a file of 1000 bytes holds (1000 - 97) / 50 = 18
    // whole records, so a header that says 20 is cut to 18.
    m_recordCount = qMin(m_recordCount, inFile);
    return true;
}

int DbfTable::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool DbfTable::read(qint64 n)
{
    // Cleared first, so after a failed read value() gives NULL instead of data from the record
    // before.
    m_record.clear();
    if (n < 1 || n > m_recordCount || !m_file.seek(offsetOf(n)))
        return false;
    m_record = m_file.read(m_recordLength);
    if (m_record.size() < m_recordLength) {
        m_record.clear();
        return false;
    }
    return true;
}

QVariant DbfTable::value(int field) const
{
    if (m_record.isEmpty() || field < 0 || field >= m_fields.size())
        return {};
    return DbfReader::fieldValue(m_fields.at(field), m_record,
                                 [this](const QByteArray &text) { return decodeCodePage(text, m_codePage); });
}

QVariant DbfTable::value(const QString &field) const
{
    return value(fieldIndex(field));
}

QVariantMap DbfTable::values() const
{
    QVariantMap m;
    // The map is sorted by name, not in file order, and of two fields with the same name the later
    // one stays.
    for (int i = 0; i < m_fields.size(); ++i)
        m.insert(m_fields.at(i).name, value(i));
    return m;
}

bool DbfTable::writeFields(qint64 n, const QVariantMap &values)
{
    if (!m_file.isOpen() || !m_file.isWritable())
        return fail(QStringLiteral("A dBase tábla nincs írásra megnyitva."));
    if (n < 1 || n > m_recordCount)
        return fail(QStringLiteral("Nincs %1. rekord a dBase táblában.").arg(n));
    // Every slot first, so an unknown field writes nothing.
    QList<std::pair<qint64, QByteArray>> parts;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int i = fieldIndex(it.key());
        if (i < 0)
            return fail(QStringLiteral("Nincs %1 mező a dBase táblában.").arg(it.key()));
        const DbfField &f = m_fields.at(i);
        QByteArray bytes;
        if (f.type == 'C') {
            // Text that is too long is cut, and short text is padded so that no old bytes remain
            // in the slot.
            bytes = encodeCodePage(it.value().isNull() ? QString() : it.value().toString(), m_codePage).left(f.length);
            bytes.append(QByteArray(f.length - bytes.size(), ' '));
        } else if (f.type == 'N' || f.type == 'F') {
            bytes = it.value().isNull() ? QByteArray()
                                         : QByteArray::number(it.value().toDouble(), 'f', f.decimals);
            // A number is refused rather than cut, because losing digits would change its value.
            // In a slot of 8 with 2 decimals, 12.5 becomes 12.50 with three blanks before it.
            if (bytes.size() > f.length)
                return fail(QStringLiteral("A(z) %1 mező értéke nem fér el.").arg(f.name));
            bytes.prepend(QByteArray(f.length - bytes.size(), ' '));
        } else {
            return fail(QStringLiteral("A(z) %1 mező nem írható.").arg(f.name));
        }
        parts.append({offsetOf(n) + f.offset, bytes});
    }
    // Neighbouring fields go in one write.
    std::sort(parts.begin(), parts.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    // Slots of 10 bytes at 101 and 5 bytes at 111 touch and become one write of 15 bytes at 101; a
    // slot at 130 starts another.
    for (qsizetype i = 0; i < parts.size();) {
        const qint64 at = parts.at(i).first;
        QByteArray bytes = parts.at(i).second;
        for (++i; i < parts.size() && parts.at(i).first == at + bytes.size(); ++i)
            bytes += parts.at(i).second;
        if (!m_file.seek(at) || m_file.write(bytes) != bytes.size())
            return fail(m_file.errorString());
    }
    if (!m_file.flush())
        return fail(m_file.errorString());
    return true;
}
