#pragma once
// A word-processing document (".docx" or ".odt") held in memory: the zip package's entries by
// name, read and written with libzip, nothing extracted to disk. The text parts (".docx":
// word/document.xml, the headers and footers; ".odt": content.xml and styles.xml) are edited as
// XML trees read and written with Qt's stream classes.
//
// Variables are merged the way the RTF templates are: a name is found without regard to case
// when a terminator follows it (a blank, ".", ",", ":", "/", "\", "{", "}", ")", "(", a carriage
// return, a tab, a line break or the paragraph's end), so "&FVH" never touches "&FVH_B". A
// paragraph's text is read across its runs, so a name split over runs is still found; the value
// goes into the run where the name starts (keeping that run's formatting) and the rest of the
// name is taken out of the following runs. A line break in a value becomes the format's line
// break, a tab its tab.

#include <QByteArray>
#include <QFileDevice>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

// A document that cannot be read, parsed or written; the message is the user's text.
class OfficeDocumentError : public std::runtime_error {
public:
    explicit OfficeDocumentError(const QString &message)
        : std::runtime_error(message.toStdString()),
          m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

class OfficeDocument {
public:
    enum class Format { Docx, Odt };

    // name=value pairs of one detail row of a list block.
    using Row = QList<QPair<QString, QString>>;

    OfficeDocument();
    ~OfficeDocument();
    OfficeDocument(const OfficeDocument &) = delete;
    OfficeDocument &operator=(const OfficeDocument &) = delete;

    // The format a file name's extension gives (".docx" or ".odt", any case); fallback otherwise.
    static Format formatOf(const QString &fileName, Format fallback = Format::Odt);

    // A new empty text document of our own making.
    static std::unique_ptr<OfficeDocument> createEmpty(Format format);
    // Reads the package and parses its text parts. A damaged file throws
    // "A dokumentum sérült: <file>"; a missing or unreadable one throws as well.
    static std::unique_ptr<OfficeDocument> load(const QString &fileName);
    static std::unique_ptr<OfficeDocument> fromBytes(const QByteArray &bytes, const QString &nameForMessages);

    Format format() const { return m_format; }

    // The package as bytes (the ".odt" "mimetype" entry first and stored).
    QByteArray toBytes() const;
    // Writes the package (replacing the file at once, through a temporary file in its folder)
    // with the given permissions. Throws when it cannot be written.
    void save(const QString &fileName, QFileDevice::Permissions permissions) const;

    // Replaces every occurrence of name (by the rule above) with value, in every text part.
    // Returns the number of places replaced.
    int replace(const QString &name, const QString &value);
    // Repeats the list block of listName once per row (at most 100 rows, at most 19 blocks):
    // from the paragraph holding listName + ":" to the one holding listName + "_VEGE", or the
    // table rows holding them when both sit in rows of one table. The markers are taken out of
    // the copies (a paragraph that held only a marker is left out), and each row's pairs are
    // replaced in its copy. Nothing happens without rows. Returns the number of blocks.
    int expandBlock(const QString &listName, const QList<Row> &rows);

    // The document's text, one paragraph a line (tabs and line breaks as "\t" and "\n"); for
    // tests and checks.
    QString plainText() const;
    // The bytes of one entry of the package (as it would be written); empty when missing.
    QByteArray entry(const QString &name) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    Format m_format = Format::Odt;
};
