#pragma once
// CSV files read as a stream: the first line names the columns, every other line is a
// row. Values may be quoted ("a;b", "say ""hi""", line breaks inside quotes); an empty
// value reads as NULL and a line with nothing on it is passed over. The text is UTF-8
// when the file starts with its byte-order mark, otherwise code page 1250.

#include "platform/files/TableReader.h"

#include <QByteArray>
#include <QFile>
#include <QList>

class CsvReader : public TableReader {
public:
    explicit CsvReader(char separator = ';');

    bool open(const QString &fileName);
    QStringList columnNames() const override { return m_columns; }
    qint64 rowCount() override;
    bool next(QVariantList &row) override;
    bool rewind() override;

private:
    // The next record's raw fields; false at the end of the file.
    bool readRecord(QFile &file, QByteArray &buffer, qsizetype &pos, QList<QByteArray> &fields, bool &eof);
    QString decode(const QByteArray &bytes) const;

    char m_sep;
    bool m_utf8 = false;
    QString m_fileName;
    QFile m_file;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_eof = false;
    qint64 m_dataStart = 0;
    qint64 m_rowCount = -1;
    QStringList m_columns;
    QList<QByteArray> m_fields;
};
