#pragma once
// Writing a dBase III table (.dbf): character (C), numeric (N), floating-point (F, written like
// N) and date (D) columns, texts in
// a single-byte code page whose language-driver byte goes into the header (0xC8 for 1250,
// 0x64 for 852, unless the caller names another byte for the same code page). Records are
// streamed to the file; the record count is set by close(). A character the code page cannot
// hold is written as "?" and counted (loss(); record n is row n + 1, below the field names).

#include "platform/files/CodePage.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QVariant>

struct DbfColumn {
    QString name; // at most 10 characters are kept
    char type = 'C'; // 'C', 'N', 'F' or 'D'
    int width = 1; // C: 1..254; N, F: 1..20; D: always 8
    int decimals = 0; // N and F only
};

class DbfWriter {
public:
    DbfWriter() = default;
    ~DbfWriter();
    DbfWriter(const DbfWriter &) = delete;
    DbfWriter &operator=(const DbfWriter &) = delete;

    // Creates or truncates the file and writes the header. Column names are cut to 10
    // characters and made unique. languageByte, when 0-255, is the header's language byte
    // instead of the code page's usual one (a reader that wants 0x22 for 852). False with the
    // reason in error.
    bool open(const QString &fileName, const QList<DbfColumn> &columns, CodePage codePage = CodePage::CP1250,
              QString *error = nullptr, int languageByte = -1);
    const QList<DbfColumn> &columns() const { return m_columns; }
    // One value per column (missing ones are empty): a text for C (cut to the width), a
    // number for N, a QDate (or QDateTime) for D; NULL leaves the column blank.
    void appendRecord(const QList<QVariant> &values);
    int recordCount() const { return m_count; }
    const CodePageLoss &loss() const { return m_loss; }
    bool close(QString *error = nullptr);

    static unsigned char languageDriver(CodePage codePage);

private:
    QByteArray encodeValue(const DbfColumn &column, const QVariant &value, int *replaced) const;
    void flush();

    QFile m_file;
    QList<DbfColumn> m_columns;
    CodePage m_codePage = CodePage::CP1250;
    QByteArray m_buffer;
    int m_recordSize = 1;
    int m_count = 0;
    bool m_failed = false;
    CodePageLoss m_loss;
};
