#pragma once
// CSV files read as a stream: the first line names the columns, every other line is a
// row. Values may be quoted ("a;b", "say ""hi""", line breaks inside quotes); an empty
// value reads as NULL and a line with nothing on it is passed over. A quote left open to the
// end of the file is an error naming the line it opened on.
//
// The text is UTF-8 when the file starts with its byte-order mark, or when it holds bytes
// outside ASCII and all of them read as UTF-8; otherwise code page 1250. A file that is
// neither (a byte 1250 leaves undefined, or broken UTF-8 after the byte-order mark) is not
// opened: the error names its first line that cannot be read.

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
    // Opens the file from its start; scan decides the text's encoding first.
    bool reopen(bool scan);
    // Reads the whole file once: its encoding, or the error naming the line that is neither.
    bool chooseEncoding(bool byteOrderMark);
    // The next record's raw fields; false at the end of the file, or when a quote stays open
    // to its end (the error is set then).
    bool readRecord(QFile &file, QByteArray &buffer, qsizetype &pos, QList<QByteArray> &fields, bool &eof);
    QString decode(const QByteArray &bytes) const;

    char m_sep;
    bool m_utf8 = false;
    QString m_fileName;
    QFile m_file;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_eof = false;
    qint64 m_line = 1; // the line of the file the reading stands on
    qint64 m_dataStart = 0;
    qint64 m_rowCount = -1;
    QStringList m_columns;
    QList<QByteArray> m_fields;
};
