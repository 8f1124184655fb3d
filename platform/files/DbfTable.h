#pragma once
// An existing dBase table (.dbf) opened for direct access by record number, and for writing
// single fields back in place. Records count from 1 in file order, deleted ones included, so
// a record number always names the same physical record. Text is in the file's code page,
// taken from the header's language byte (0xC8: 1250; 0x64 or none: 852, as the suite reads
// its DOS-era tables). A write changes only the bytes of the fields written: the header,
// the deletion mark and every other field stay as they are.
//
//   DbfTable t;
//   if (!t.open(path, true)) ... t.errorString() ...
//   for (qint64 n = 1; n <= t.recordCount(); ++n)
//       if (!t.isDeleted(n)) ... t.value(n, "NEV") ...
//   t.writeFields(4, {{"UGYIRATSZ", "12/2026"}, {"IKTATVA", "*"}});

#include "platform/files/CodePage.h"
#include "platform/files/DbfReader.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class DbfTable {
public:
    DbfTable() = default;
    DbfTable(const DbfTable &) = delete;
    DbfTable &operator=(const DbfTable &) = delete;

    // Opens the file; writable opens it for writing fields back too. False with the reason
    // in errorString().
    bool open(const QString &fileName, bool writable = false);
    void close();
    bool isOpen() const { return m_file.isOpen(); }
    QString fileName() const { return m_file.fileName(); }
    QString errorString() const { return m_error; }

    const QList<DbfField> &fields() const { return m_fields; }
    // The field's index (name without regard to case), -1 when none.
    int fieldIndex(const QString &name) const;
    int languageDriver() const { return m_language; }
    CodePage codePage() const { return m_codePage; }
    // The code page of a language byte.
    static CodePage codePageOf(int languageDriver);

    // Records in the file, deleted ones included.
    qint64 recordCount() const { return m_recordCount; }
    // Reads record n (1 .. recordCount()) into the buffer; false when out of range or unreadable.
    bool read(qint64 n);
    // Of the record last read.
    bool isDeleted() const { return !m_record.isEmpty() && m_record.at(0) == '*'; }
    QVariant value(int field) const;
    QVariant value(const QString &field) const;
    // Every field of the record last read, by name.
    QVariantMap values() const;

    // Writes the given fields (name -> text or number) of record n into the file at once,
    // each padded or cut to its width in the file's code page. Only C and N fields are
    // written. False with the reason when a field is unknown or the write failed; nothing is
    // written then.
    bool writeFields(qint64 n, const QVariantMap &values);

private:
    bool fail(const QString &error);
    qint64 offsetOf(qint64 n) const { return m_headerLength + (n - 1) * m_recordLength; }

    QFile m_file;
    QString m_error;
    QList<DbfField> m_fields;
    qint64 m_headerLength = 0;
    qint64 m_recordLength = 0;
    qint64 m_recordCount = 0;
    int m_language = 0;
    CodePage m_codePage = CodePage::CP852;
    QByteArray m_record;
};
