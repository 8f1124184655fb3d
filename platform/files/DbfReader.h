#pragma once
// dBase tables (levels III to 7 of the format) read record by record. Deleted records are
// passed over. Values: C text (trailing blanks dropped; blank is NULL), N and F numbers
// (whole numbers as integers), D dates, L booleans, I 32-bit integers; memo and other
// kinds read as NULL. Text is decoded by the function given (by default as code page 852
// through DOS852to1250 and then as 1250, the way the suite reads its DOS-era tables).

#include "platform/files/TableReader.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <functional>

struct DbfField {
    QString name;
    char type = 'C';
    int length = 0;
    int decimals = 0;
    int offset = 0; // in the record, after the deletion mark
};

class DbfReader : public TableReader {
public:
    using TextDecoder = std::function<QString(const QByteArray &)>;

    explicit DbfReader(TextDecoder decoder = {});

    bool open(const QString &fileName);
    const QList<DbfField> &fields() const { return m_fields; }
    // The code-page byte of the header (0 when none is given).
    int languageDriver() const { return m_language; }

    QStringList columnNames() const override;
    qint64 rowCount() override;
    bool next(QVariantList &row) override;
    bool rewind() override;

    // Code page 852 text the suite's way: Hungarian letters mapped to 1250, then decoded as 1250.
    static QString decodeDos852(const QByteArray &bytes);
    // The value of one field of a raw record (without its deletion mark), text decoded by decode.
    static QVariant fieldValue(const DbfField &field, const QByteArray &record, const TextDecoder &decode);

private:

    TextDecoder m_decode;
    QFile m_file;
    QList<DbfField> m_fields;
    qint64 m_headerLength = 0;
    qint64 m_recordLength = 0;
    qint64 m_recordCount = 0;
    qint64 m_current = 0;
    qint64 m_liveCount = -1;
    int m_language = 0;
};
