#pragma once
// Writing XML in a single-byte code page (ISO-8859-2 or Windows-1250), byte for byte under
// our control: the declaration names the encoding, elements are indented by two blanks per
// level, lines end in CR LF. Texts are escaped once ("&", "<", ">"; a CR as "&#13;"); a
// character the code page cannot hold is written as a character reference; characters XML
// does not allow (control characters other than tab, CR and LF) are dropped.

#include "platform/files/CodePage.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class XmlWriter {
public:
    XmlWriter() = default;
    ~XmlWriter();
    XmlWriter(const XmlWriter &) = delete;
    XmlWriter &operator=(const XmlWriter &) = delete;

    // Creates or truncates the file and writes the declaration. False with the reason.
    bool open(const QString &fileName, CodePage codePage, QString *error = nullptr);
    using Attributes = std::vector<std::pair<QString, QString>>;
    void startElement(const QString &name, const Attributes &attributes = {});
    void endElement();
    // <name>text</name>, or <name/> for an empty text.
    void textElement(const QString &name, const QString &text, const Attributes &attributes = {});
    // Texts written from now on carry "'" and the double quote as "&apos;" and "&quot;".
    void setQuoteEntities(bool on) { m_quoteEntities = on; }
    // Closes the open elements, writes and closes the file.
    bool close(QString *error = nullptr);

    // The encoding name of the declaration ("ISO-8859-2", "Windows-1250").
    static QString encodingName(CodePage codePage);
    // A text made a valid element name: characters a name cannot hold become "_", and a
    // name that does not start with a letter or "_" gets a leading "_" ("_" for an empty one).
    static QString elementName(const QString &name);
    // The escaped text in the code page; with quotes also "'" and the double quote.
    static QByteArray escaped(const QString &text, CodePage codePage, bool quotes = false);

private:
    void put(const QByteArray &bytes);
    QByteArray attributeText(const Attributes &attributes) const;
    void indent();

    QFile m_file;
    CodePage m_codePage = CodePage::ISO8859_2;
    QByteArray m_buffer;
    QStringList m_open;
    bool m_failed = false;
    bool m_quoteEntities = false;
};

// A small document tree for callers that fill a document and save it later.
struct XmlElement {
    QString name;
    QString text;
    std::vector<XmlElement> children;
    // Name and value of each attribute, in order.
    std::vector<std::pair<QString, QString>> attributes = {};

    XmlElement &addChild(const QString &childName, const QString &childText = QString());
    // The first child of that name, nullptr when none.
    XmlElement *child(const QString &childName);
};

class XmlDocument {
public:
    CodePage codePage = CodePage::CP1250;
    // Element texts carry "'" and the double quote as entities (the flat and row-wise
    // layouts of a list's XML export).
    bool quoteEntities = false;
    // The document element; no element is written while its name is empty.
    XmlElement root;

    void clear() { root = XmlElement(); }
    bool save(const QString &fileName, QString *error = nullptr) const;
};
