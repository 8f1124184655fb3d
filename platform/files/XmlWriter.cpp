/*
 * Turns elements, attributes and texts into bytes of one code page, gathers them in a memory
 * buffer and hands that to the file whenever it is full enough. open() fixes the code page and
 * writes the declaration; every later piece goes through put(), which remembers a failed flush
 * until close() reports it. The stack of open element names supplies both the indentation and the
 * names of the end tags. A document tree is saved by walking it recursively through these same
 * calls.
 */
#include "platform/files/XmlWriter.h"
#include "platform/files/WriteBuffer.h"

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

// An element with children is written with its attributes and children only; its own text is used
// just when it has no children.
void writeElement(XmlWriter &w, const XmlElement &e)
{
    if (e.children.empty()) {
        w.textElement(e.name, e.text, e.attributes);
        return;
    }
    w.startElement(e.name, e.attributes);
    for (const XmlElement &c : e.children)
        writeElement(w, c);
    w.endElement();
}

} // namespace

// Finishes a document left open, end tags included, but drops the result: call close() to learn
// whether the writing succeeded.
XmlWriter::~XmlWriter()
{
    close();
}

QString XmlWriter::encodingName(CodePage codePage)
{
    switch (codePage) {
    case CodePage::ISO8859_2: return QStringLiteral("ISO-8859-2");
    case CodePage::CP1250: return QStringLiteral("Windows-1250");
    case CodePage::CP852: return QStringLiteral("IBM852");
    }
    return QString();
}

// Characters are replaced first, then the start is checked, so "1 a" becomes "1_a" and then
// "_1_a". The test works on UTF-16 units, so a character made of a surrogate pair turns into two
// "_".
QString XmlWriter::elementName(const QString &name)
{
    QString out;
    out.reserve(name.size() + 1);
    for (const QChar c : name)
        out += isNameChar(c) ? c : QLatin1Char('_');
    if (out.isEmpty() || !isNameStart(out.at(0)))
        out.prepend(QLatin1Char('_'));
    return out;
}

QByteArray XmlWriter::escaped(const QString &text, CodePage codePage, bool quotes)
{
    QByteArray out;
    out.reserve(text.size() + 8);
    QString plain;
    // Ordinary characters are collected and encoded together. They must be flushed before any
    // entity is appended, or the entity would land ahead of the text preceding it.
    const auto flushPlain = [&] {
        if (!plain.isEmpty()) {
            out += encodeCodePage(plain, codePage);
            plain.clear();
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (u == '&') {
            flushPlain();
            out += "&amp;";
            continue;
        }
        if (u == '<') {
            flushPlain();
            out += "&lt;";
            continue;
        }
        if (u == '>') {
            flushPlain();
            out += "&gt;";
            continue;
        }
        if (quotes && (u == '\'' || u == '"')) {
            flushPlain();
            out += u == '"' ? "&quot;" : "&apos;";
            continue;
        }
        // An XML parser turns a literal CR into LF, so only the reference brings it back. This has
        // to stand before the control character test, which would drop it.
        if (u == '\r') {
            flushPlain();
            out += "&#13;";
            continue;
        }
        if (u < 0x20 && u != '\t' && u != '\n')
            continue;
        if (u == 0xFFFE || u == 0xFFFF)
            continue;
        char32_t code = u;
        // A valid pair is joined into one code point and both units are consumed: D83D DE00 gives
        // 0x1F600, written as "&#128512;". Half a pair on its own is dropped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text.at(i + 1));
            ++i;
        } else if (c.isSurrogate()) {
            continue;
        }
        if (code < 0x80) {
            plain += c;
            continue;
        }
        // The character is encoded and decoded again; only a single byte that gives the same
        // character back counts, so a substitute from the encoder is not taken for it. In
        // ISO-8859-2 the euro sign (0x20AC) therefore becomes "&#8364;". Code points above 0xFFFF
        // go straight to a reference.
        bool representable = false;
        if (code <= 0xFFFF) {
            const QByteArray b = encodeCodePage(QString(c), codePage);
            representable = b.size() == 1 && codePageChar(uchar(b.at(0)), codePage) == c.unicode();
        }
        if (representable) {
            plain += c;
        } else {
            flushPlain();
            out += "&#" + QByteArray::number(quint32(code)) + ';';
        }
    }
    flushPlain();
    return out;
}

bool XmlWriter::open(const QString &fileName, CodePage codePage, QString *error)
{
    // A previous document is finished first, while its own code page and element stack are still
    // in place.
    close();
    m_codePage = codePage;
    m_failed = false;
    m_open.clear();
    if (!OpenWrittenFile(m_file, m_buffer, fileName, error))
        return false;
    put("<?xml version=\"1.0\" encoding=\"" + encodingName(codePage).toLatin1() + "\"?>\r\n");
    return true;
}

void XmlWriter::put(const QByteArray &bytes)
{
    m_buffer += bytes;
    // The failure sticks: later successful flushes do not clear it, and close() passes it on.
    if (m_buffer.size() >= WriteBufferFlushSize && !FlushWriteBuffer(m_file, m_buffer))
        m_failed = true;
}

void XmlWriter::indent()
{
    put(QByteArray(2 * m_open.size(), ' '));
}

QByteArray XmlWriter::attributeText(const Attributes &attributes) const
{
    QByteArray out;
    // Quotes are escaped here whatever m_quoteEntities says, because the value stands between
    // double quotes.
    for (const auto &[name, value] : attributes)
        out += ' ' + escaped(elementName(name), m_codePage) + "=\"" + escaped(value, m_codePage, true) + '"';
    return out;
}

void XmlWriter::startElement(const QString &name, const Attributes &attributes)
{
    const QString n = elementName(name);
    indent();
    put('<' + escaped(n, m_codePage) + attributeText(attributes) + ">\r\n");
    // Pushed after the start tag is indented, just as endElement() pops before indenting, so both
    // tags of an element stand at the same depth.
    m_open << n;
}

void XmlWriter::endElement()
{
    if (m_open.isEmpty())
        return;
    const QString n = m_open.takeLast();
    indent();
    put("</" + escaped(n, m_codePage) + ">\r\n");
}

// Text and end tag stay on the line of the start tag, since added blanks or line ends would become
// part of the text.
void XmlWriter::textElement(const QString &name, const QString &text, const Attributes &attributes)
{
    const QByteArray n = escaped(elementName(name), m_codePage);
    indent();
    if (text.isEmpty())
        put('<' + n + attributeText(attributes) + "/>\r\n");
    else
        put('<' + n + attributeText(attributes) + '>' + escaped(text, m_codePage, m_quoteEntities) + "</" + n
            + ">\r\n");
}

bool XmlWriter::close(QString *error)
{
    // With no file open this repeats the last outcome and leaves error untouched.
    if (!m_file.isOpen())
        return !m_failed;
    // The end tags go through the buffer, so they must be added before it is written out for the
    // last time.
    while (!m_open.isEmpty())
        endElement();
    m_failed = !CloseWrittenFile(m_file, m_buffer, m_failed, error);
    return !m_failed;
}

// The returned reference holds only until the next child is added to the same element, as the
// vector may move its contents. Fill a child completely before adding its sibling.
XmlElement &XmlElement::addChild(const QString &childName, const QString &childText)
{
    children.push_back(XmlElement{childName, childText, {}});
    return children.back();
}

XmlElement *XmlElement::child(const QString &childName)
{
    for (XmlElement &c : children)
        if (c.name == childName)
            return &c;
    return nullptr;
}

bool XmlDocument::save(const QString &fileName, QString *error) const
{
    XmlWriter w;
    if (!w.open(fileName, codePage, error))
        return false;
    w.setQuoteEntities(quoteEntities);
    if (!root.name.isEmpty())
        writeElement(w, root);
    return w.close(error);
}
