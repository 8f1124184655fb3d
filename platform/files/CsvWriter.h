#pragma once
// Writing CSV text: one line per row, fields joined by a separator, code page 1250 (or
// another single-byte code page), lines ending in CR LF, no byte-order mark. A value holding
// the separator, a double quote or a line break is put in double quotes with its inner
// quotes doubled. A character the code page cannot hold is written as "?" and counted
// (loss()), so the caller can say so.

#include "platform/files/CodePage.h"

#include <QByteArray>
#include <QChar>
#include <QFile>
#include <QString>
#include <QStringList>

class CsvWriter {
public:
    CsvWriter() = default;
    ~CsvWriter();
    CsvWriter(const CsvWriter &) = delete;
    CsvWriter &operator=(const CsvWriter &) = delete;

    // Creates or truncates the file. False with the reason in error.
    bool open(const QString &fileName, QChar separator, CodePage codePage = CodePage::CP1250, QString *error = nullptr);
    bool isOpen() const { return m_file.isOpen(); }
    void writeRow(const QStringList &values);
    // The rows written so far.
    int rowCount() const { return m_rows; }
    // The characters replaced by "?" so far, and the first row that held one.
    const CodePageLoss &loss() const { return m_loss; }
    // Writes what is buffered and closes the file. False when anything failed to be written.
    bool close(QString *error = nullptr);

    // The value as it stands in a line.
    static QString quoted(const QString &value, QChar separator);

private:
    void flush();

    QFile m_file;
    QByteArray m_buffer;
    QChar m_separator = QLatin1Char(';');
    CodePage m_codePage = CodePage::CP1250;
    bool m_failed = false;
    int m_rows = 0;
    CodePageLoss m_loss;
};
