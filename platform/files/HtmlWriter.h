#pragma once
// Writing a table as an HTML document: UTF-8, declared in the head, so every character of the
// list arrives as it is; texts are escaped ("&", "<", ">", '"'). Rows are streamed to the file
// in 64 KiB blocks. A word processor opens the file as a document too.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

class HtmlWriter {
public:
    HtmlWriter() = default;
    ~HtmlWriter();
    HtmlWriter(const HtmlWriter &) = delete;
    HtmlWriter &operator=(const HtmlWriter &) = delete;

    // Creates or truncates the file and writes the head (with the title) and the table's start.
    // False with the reason in error.
    bool open(const QString &fileName, const QString &title, QString *error = nullptr);
    bool isOpen() const { return m_file.isOpen(); }
    // A row of header cells.
    void writeHeader(const QStringList &captions);
    void writeRow(const QStringList &values);
    // Ends the table and the document, writes and closes the file. False when anything failed.
    bool close(QString *error = nullptr);

    static QString escaped(const QString &text);

private:
    void writeCells(const QStringList &values, const char *cell);
    void put(const QString &text);

    QFile m_file;
    QByteArray m_buffer;
    bool m_failed = false;
};
