#pragma once
// Writing a table as an RTF document (a word processor's "Word" file): ASCII only, every
// other character as a Unicode control word ("\uN?"), so nothing is lost to a code page;
// "\", "{" and "}" escaped, line breaks as "\line". Rows are streamed in 64 KiB blocks.

#include "platform/files/CodePage.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <optional>

class RtfWriter {
public:
    RtfWriter() = default;
    ~RtfWriter();
    RtfWriter(const RtfWriter &) = delete;
    RtfWriter &operator=(const RtfWriter &) = delete;

    // Creates or truncates the file and writes the document's head; the table has
    // columnCount columns of equal width. False with the reason in error.
    bool open(const QString &fileName, int columnCount, QString *error = nullptr);
    bool isOpen() const { return m_file.isOpen(); }
    // A row of the table; a header row is bold.
    void writeRow(const QStringList &values, bool bold = false);
    // Ends the document, writes and closes the file. False when anything failed.
    bool close(QString *error = nullptr);

    // The text as RTF. With a code page given, the characters it holds stay as they are (for a
    // document whose text is written in that code page, such as a merged template).
    static QString escaped(const QString &text, std::optional<CodePage> keep = std::nullopt);

private:
    void put(const QString &text);

    QFile m_file;
    QByteArray m_buffer;
    QString m_rowDef;
    bool m_failed = false;
};
