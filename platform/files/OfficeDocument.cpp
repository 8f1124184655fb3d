/*
 * Fills templates in ".docx" and ".odt" files: it unpacks the zip, parses the entries that hold
 * text into trees, edits those trees and packs everything again. The difficulty is that a word
 * seen as one may be spread over several formatting runs, so a paragraph is first flattened into
 * one string with segments pointing back to its nodes, searched there, and changed through the
 * segments. Grammar holds what differs between the two formats. The package entries keep their
 * original bytes, and the parsed trees take precedence over them whenever the document is read or
 * written. Damaged input and failed writing are reported by throwing OfficeDocumentError.
 */
#include "platform/files/OfficeDocument.h"

#include "platform/files/ZipPackage.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <map>
#include <vector>

// Kept out of an anonymous namespace: the document's private part holds these types.
namespace officedoc {

// Elements are recognised by namespace URI and local name, so a document may bind any prefix to
// these namespaces.
const QString nsW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString nsMc = QStringLiteral("http://schemas.openxmlformats.org/markup-compatibility/2006");
const QString nsText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString nsTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString nsOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString nsDraw = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");

// Larger entries are not taken for a text document.
constexpr quint64 MaxEntrySize = quint64(1) << 30;
// Rows after the hundredth are dropped by expandBlock.
constexpr int MaxRows = 100;
// Counts the rounds in each part. It also ends the expansion when the inserted values themselves
// bring the markers back.
constexpr int MaxBlocks = 19;

QString damaged(const QString &name)
{
    return QStringLiteral("A dokumentum sérült: %1").arg(name);
}

// ---------------------------------------------------------------------------
// XML tree

struct Node {
    // A node owns its children, while parent is a plain back pointer. The document node made by
    // parseXml is an Element with empty names and no parent.
    enum Kind { Element, Text, CData, Comment, PI };
    Kind kind = Element;
    QString ns, local, qname; // element; PI: target in qname
    QXmlStreamNamespaceDeclarations nsDecls;
    QXmlStreamAttributes attrs;
    QString text;
    Node *parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;

    bool is(const QString &uri, QLatin1String name) const { return kind == Element && local == name && ns == uri; }
    // A deep copy whose own parent stays null; the caller has to attach it.
    std::unique_ptr<Node> clone() const
    {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->ns = ns;
        n->local = local;
        n->qname = qname;
        n->nsDecls = nsDecls;
        n->attrs = attrs;
        n->text = text;
        for (const auto &c : children) {
            auto cc = c->clone();
            cc->parent = n.get();
            n->children.push_back(std::move(cc));
        }
        return n;
    }
    // Needs a parent. The search compares addresses, so a copy that has a parent set but is not
    // yet among its children gives -1.
    qsizetype indexInParent() const
    {
        for (size_t i = 0; i < parent->children.size(); ++i)
            if (parent->children[i].get() == this)
                return qsizetype(i);
        return -1;
    }
    // Takes ownership and sets the back pointer. The returned pointer stays good when children
    // grows, because the vector moves the owning pointers and not the nodes.
    Node *insertChild(qsizetype at, std::unique_ptr<Node> child)
    {
        child->parent = this;
        Node *raw = child.get();
        children.insert(children.begin() + at, std::move(child));
        return raw;
    }
    // The prefix of this element's qualified name with its colon ("w:"), or empty.
    QString prefix() const
    {
        const qsizetype colon = qname.indexOf(u':');
        return colon < 0 ? QString() : qname.left(colon + 1);
    }
};

// The prefix comes with its colon: "w:" and "t" give "w:t". No namespace is declared on the new
// element, so the prefix must already be bound where it is inserted.
std::unique_ptr<Node> element(const QString &ns, const QString &prefix, const QString &local)
{
    auto n = std::make_unique<Node>();
    n->ns = ns;
    n->local = local;
    n->qname = prefix + local;
    return n;
}

std::unique_ptr<Node> textNode(const QString &text)
{
    auto n = std::make_unique<Node>();
    n->kind = Node::Text;
    n->text = text;
    return n;
}

// Version and standalone are kept beside the tree so that writeXml can repeat the XML declaration
// of the source.
struct XmlPart {
    QString version;
    bool standalone = false;
    std::unique_ptr<Node> root; // the document: top-level nodes as children
};

// Builds the tree with cur as the open element: a start tag goes down into the new child and an
// end tag goes back to the parent. Comments, processing instructions and CDATA become nodes of
// their own, so writeNode can give them back in the same form.
XmlPart parseXml(const QByteArray &bytes, const QString &nameForMessages)
{
    XmlPart part;
    part.root = std::make_unique<Node>();
    Node *cur = part.root.get();
    QXmlStreamReader r(bytes);
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartDocument:
            part.version = r.documentVersion().toString();
            part.standalone = r.isStandaloneDocument();
            break;
        case QXmlStreamReader::StartElement: {
            auto n = std::make_unique<Node>();
            n->ns = r.namespaceUri().toString();
            n->local = r.name().toString();
            n->qname = r.qualifiedName().toString();
            n->nsDecls = r.namespaceDeclarations();
            n->attrs = r.attributes();
            cur = cur->insertChild(qsizetype(cur->children.size()), std::move(n));
            break;
        }
        case QXmlStreamReader::EndElement: cur = cur->parent; break;
        case QXmlStreamReader::Characters: {
            auto n = textNode(r.text().toString());
            if (r.isCDATA())
                n->kind = Node::CData;
            // Characters outside the top element, such as a line feed after the declaration, are
            // not kept.
            if (cur != part.root.get())
                cur->insertChild(qsizetype(cur->children.size()), std::move(n));
            break;
        }
        case QXmlStreamReader::Comment: {
            auto n = textNode(r.text().toString());
            n->kind = Node::Comment;
            cur->insertChild(qsizetype(cur->children.size()), std::move(n));
            break;
        }
        case QXmlStreamReader::ProcessingInstruction: {
            auto n = textNode(r.processingInstructionData().toString());
            n->kind = Node::PI;
            n->qname = r.processingInstructionTarget().toString();
            cur->insertChild(qsizetype(cur->children.size()), std::move(n));
            break;
        }
        // An entity the reader cannot resolve has no node kind here and would vanish on writing,
        // so the whole part is refused.
        case QXmlStreamReader::EntityReference: throw OfficeDocumentError(damaged(nameForMessages));
        default: break;
        }
    }
    // If cur is not back at the document node, the input ended inside an element. A part without
    // any node is refused as well.
    if (r.hasError() || cur != part.root.get() || part.root->children.empty())
        throw OfficeDocumentError(damaged(nameForMessages));
    return part;
}

// Writes qualified names as they were read and the namespace declarations as ordinary attributes.
// The prefixes therefore come out unchanged, and the writer does not invent declarations of its
// own.
void writeNode(QXmlStreamWriter &w, const Node &n)
{
    switch (n.kind) {
    case Node::Element:
        w.writeStartElement(n.qname);
        for (const QXmlStreamNamespaceDeclaration &d : n.nsDecls) {
            const QString p = d.prefix().toString();
            w.writeAttribute(p.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + p,
                             d.namespaceUri().toString());
        }
        for (const QXmlStreamAttribute &a : n.attrs)
            w.writeAttribute(a.qualifiedName().toString(), a.value().toString());
        for (const auto &c : n.children)
            writeNode(w, *c);
        w.writeEndElement();
        break;
    case Node::Text: w.writeCharacters(n.text); break;
    case Node::CData: w.writeCDATA(n.text); break;
    case Node::Comment: w.writeComment(n.text); break;
    case Node::PI: w.writeProcessingInstruction(n.qname, n.text); break;
    }
}

QByteArray writeXml(const XmlPart &part)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    // Indentation would add white space between the runs of a paragraph, which can become visible
    // text.
    w.setAutoFormatting(false);
    // The version is empty when the source had no XML declaration.
    const QString version = part.version.isEmpty() ? QStringLiteral("1.0") : part.version;
    if (part.standalone)
        w.writeStartDocument(version, true);
    else
        w.writeStartDocument(version);
    for (const auto &c : part.root->children)
        writeNode(w, *c);
    w.writeEndDocument();
    return out;
}

// Characters XML 1.0 cannot hold (controls other than tab and line feed) are left out; a
// carriage return is part of a line break, given as a line feed.
QString xmlSafe(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        // Surrogates pass one by one, so a character beyond the 16-bit range keeps both of its
        // halves.
        if (u == u'\t' || u == u'\n' || (u >= 0x20 && u != 0xFFFE && u != 0xFFFF))
            out += c;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Paragraph text across runs

struct Segment {
    Node *holder = nullptr; // ".docx": the w:t element; ".odt": the text node; null: a separator
    qsizetype start = 0;
    qsizetype length = 0;
};

// The flattened text of a paragraph and where each stretch of it comes from. Segments follow each
// other without gaps: runs holding "Kedves NE" and "V!" give the text "Kedves NEV!" with segments
// at 0 (length 9) and 9 (length 2).
struct ParagraphText {
    QString text;
    QList<Segment> segments;
};

// Holds the rules in which the two formats differ. In ".docx" text counts only inside w:t
// elements, while in ".odt" it stands directly in the paragraph and its spans.
class Grammar {
public:
    explicit Grammar(OfficeDocument::Format format)
        : docx(format == OfficeDocument::Format::Docx)
    {
    }

    bool isParagraph(const Node &n) const
    {
        return docx ? n.is(nsW, QLatin1String("p"))
                    : (n.is(nsText, QLatin1String("p")) || n.is(nsText, QLatin1String("h")));
    }
    bool isRow(const Node &n) const
    {
        return docx ? n.is(nsW, QLatin1String("tr")) : n.is(nsTable, QLatin1String("table-row"));
    }
    // Content that is no text of the paragraph: drawings, deleted text, field codes, notes.
    bool isForeign(const Node &n) const
    {
        if (n.kind != Node::Element)
            return false;
        if (docx) {
            static const QStringList skip = {QStringLiteral("del"),       QStringLiteral("delText"),
                                             QStringLiteral("instrText"), QStringLiteral("drawing"),
                                             QStringLiteral("pict"),      QStringLiteral("object"),
                                             QStringLiteral("rPr"),       QStringLiteral("pPr")};
            // Formatting properties are in the list because they can hold w:tab elements that
            // define tab stops; read as content, they would put tab characters into the text.
            // Anything in the compatibility namespace is skipped with all that it contains.
            return n.ns == nsMc || (n.ns == nsW && skip.contains(n.local));
        }
        return n.ns == nsDraw || n.is(nsText, QLatin1String("note")) || n.is(nsOffice, QLatin1String("annotation"))
            || n.is(nsText, QLatin1String("tracked-changes"));
    }

    // Joins the direct text and CDATA children only, without going deeper.
    static QString elementText(const Node &n)
    {
        QString s;
        for (const auto &c : n.children)
            if (c->kind == Node::Text || c->kind == Node::CData)
                s += c->text;
        return s;
    }

    // Not for separators, as the holder is dereferenced unchecked.
    QString segmentText(const Segment &s) const { return docx ? elementText(*s.holder) : s.holder->text; }

    // In ".docx" the text nodes below w:t are thrown away and replaced by one, but the w:t itself
    // stays. Segments point at the w:t, so they survive the change.
    void setSegmentText(const Segment &s, const QString &text) const
    {
        if (!docx) {
            s.holder->text = text;
            return;
        }
        s.holder->children.clear();
        s.holder->insertChild(0, textNode(text));
        preserveSpace(*s.holder);
    }

    // Without this attribute Word drops blanks at the ends of a w:t, and the blank before or after
    // a replaced name would be lost. An existing attribute is overwritten, because a second one of
    // the same name would make the XML invalid.
    static void preserveSpace(Node &t)
    {
        for (QXmlStreamAttribute &a : t.attrs) {
            if (a.qualifiedName() == u"xml:space") {
                a = QXmlStreamAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                return;
            }
        }
        t.attrs.append(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    }

    // The result points into the tree and describes it as it is now. Text changed later does not
    // update the offsets.
    ParagraphText read(Node &paragraph) const
    {
        ParagraphText p;
        collect(paragraph, p);
        return p;
    }

    // The nodes a value becomes after the match's first run: text pieces, tabs, line breaks and,
    // in ".odt", runs of blanks as text:s.
    void insertValue(const Segment &first, const QString &prefix, const QString &value, const QString &suffix) const
    {
        struct Piece {
            enum Kind { Text, Tab, Break, Spaces } kind;
            QString text;
            int count = 0;
        };
        // The list starts with a text piece and each special piece is followed by another one, so
        // first and last are always text and can take the prefix and the suffix. With prefix "Dear
        // ", value "A", tab, "B" and suffix "!", the pieces become "Dear A", a tab and "B!".
        QList<Piece> pieces{{Piece::Text, QString()}};
        for (qsizetype i = 0; i < value.size(); ++i) {
            const QChar c = value.at(i);
            if (c == u'\t') {
                pieces << Piece{Piece::Tab, {}} << Piece{Piece::Text, {}};
            } else if (c == u'\n') {
                pieces << Piece{Piece::Break, {}} << Piece{Piece::Text, {}};
            } else if (!docx && c == u' ' && i + 1 < value.size() && value.at(i + 1) == u' ') {
                // OpenDocument readers collapse a run of blanks into one, so the first blank stays
                // text and the others become a text:s with a count. For "a", three blanks and "b",
                // j - i - 1 is 2, giving "a ", a text:s of 2 and "b".
                qsizetype j = i;
                while (j < value.size() && value.at(j) == u' ')
                    ++j;
                pieces.last().text += u' ';
                pieces << Piece{Piece::Spaces, {}, int(j - i - 1)} << Piece{Piece::Text, {}};
                i = j - 1;
            } else {
                pieces.last().text += c;
            }
        }
        // When the value holds no special character, first and last are the same piece, which then
        // gets both prefix and suffix.
        pieces.first().text.prepend(prefix);
        pieces.last().text += suffix;

        setSegmentText(first, pieces.first().text);
        // New nodes become siblings right after the first holder, inside the same run or span, so
        // the whole value takes the formatting of the place where the match began.
        Node *parent = first.holder->parent;
        qsizetype at = first.holder->indexInParent() + 1;
        const QString pre = docx ? first.holder->prefix() : textPrefix(*first.holder);
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            const Piece &piece = pieces[i];
            std::unique_ptr<Node> n;
            switch (piece.kind) {
            case Piece::Text:
                // An empty piece, as between two line breaks, needs no node.
                if (piece.text.isEmpty())
                    continue;
                if (docx) {
                    n = element(nsW, pre, QStringLiteral("t"));
                    // Attributes of the original w:t are carried over to the further pieces.
                    n->attrs = first.holder->attrs;
                    preserveSpace(*n);
                    n->insertChild(0, textNode(piece.text));
                } else {
                    n = textNode(piece.text);
                }
                break;
            case Piece::Tab:
                n = docx ? element(nsW, pre, QStringLiteral("tab")) : element(nsText, pre, QStringLiteral("tab"));
                break;
            case Piece::Break:
                n = docx ? element(nsW, pre, QStringLiteral("br")) : element(nsText, pre, QStringLiteral("line-break"));
                break;
            case Piece::Spaces:
                n = element(nsText, pre, QStringLiteral("s"));
                // A text:s without a count stands for one blank; collect reads it the same way.
                if (piece.count > 1)
                    n->attrs.append(pre + QStringLiteral("c"), QString::number(piece.count));
                break;
            }
            parent->insertChild(at++, std::move(n));
        }
    }

    const bool docx;

private:
    // The prefix the text namespace has around an ".odt" text node (from its paragraph).
    QString textPrefix(const Node &textNode) const
    {
        for (const Node *n = textNode.parent; n; n = n->parent)
            if (n->kind == Node::Element && n->ns == nsText)
                return n->prefix();
        return QStringLiteral("text:");
    }

    // A separator takes up room in the text but has no holder to edit. A match that covers one is
    // turned down by replaceRange.
    void addSeparator(ParagraphText &p, const QString &s) const
    {
        p.segments << Segment{nullptr, p.text.size(), s.size()};
        p.text += s;
    }

    // Walks the paragraph in document order and goes through runs, spans and links to the text
    // below them.
    void collect(Node &n, ParagraphText &p) const
    {
        for (const auto &child : n.children) {
            Node &c = *child;
            if (c.kind == Node::Text) {
                // In ".docx" a text node met here lies outside w:t, for example indentation
                // between elements, and is no text of the document.
                if (!docx) {
                    p.segments << Segment{&c, p.text.size(), c.text.size()};
                    p.text += c.text;
                }
                continue;
            }
            // A paragraph nested in this one is left out because paragraphsOf lists it by itself;
            // reading it here too would search its text twice.
            if (c.kind != Node::Element || isParagraph(c) || isForeign(c))
                continue;
            if (docx) {
                if (c.is(nsW, QLatin1String("t"))) {
                    const QString t = elementText(c);
                    p.segments << Segment{&c, p.text.size(), t.size()};
                    p.text += t;
                } else if (c.is(nsW, QLatin1String("tab"))) {
                    addSeparator(p, QStringLiteral("\t"));
                } else if (c.is(nsW, QLatin1String("br")) || c.is(nsW, QLatin1String("cr"))) {
                    addSeparator(p, QStringLiteral("\n"));
                } else {
                    collect(c, p);
                }
            } else {
                if (c.is(nsText, QLatin1String("s"))) {
                    bool ok = false;
                    int count = 1;
                    for (const QXmlStreamAttribute &a : c.attrs)
                        if (a.namespaceUri() == nsText && a.name() == u"c")
                            count = a.value().toInt(&ok);
                    // toInt gives 0 for a count that is no number, and the clamp lifts it to 1. A
                    // huge count stops at 1000 blanks.
                    addSeparator(p, QString(std::clamp(count, 1, 1000), u' '));
                } else if (c.is(nsText, QLatin1String("tab"))) {
                    addSeparator(p, QStringLiteral("\t"));
                } else if (c.is(nsText, QLatin1String("line-break"))) {
                    addSeparator(p, QStringLiteral("\n"));
                } else {
                    collect(c, p);
                }
            }
        }
    }
};

// Characters that may end a variable name. Letters, digits and the underscore are not among them,
// so a short name does not match the beginning of a longer one.
bool isTerminator(QChar c)
{
    static const QString terminators = QStringLiteral(" .,:/\\{})(\r\t\n");
    return terminators.contains(c);
}

// Positions of name in text: with the variable rule (a terminator or the end follows) or,
// for markers, anywhere.
QList<qsizetype> findAll(const QString &text, const QString &name, bool variableRule)
{
    QList<qsizetype> found;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(name, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        const qsizetype end = at + name.size();
        // With the variable rule, "NEV" in "NEVEK NEV" is passed over at 0, where "E" follows, and
        // found at 6, where the text ends.
        if (!variableRule || end == text.size() || isTerminator(text.at(end))) {
            found << at;
            from = end;
        } else {
            // After a rejected match the search moves on by one character only, since an accepted
            // one may begin inside it.
            from = at + 1;
        }
    }
    return found;
}

// Replaces text[start, start + length) of the paragraph with value; false when the range does
// not begin in a run or crosses something that is no text.
bool replaceRange(const Grammar &g, const ParagraphText &p, qsizetype start, qsizetype length, const QString &value)
{
    const qsizetype end = start + length;
    const Segment *first = nullptr;
    QList<const Segment *> rest;
    for (const Segment &s : p.segments) {
        const qsizetype sEnd = s.start + s.length;
        // Segments that only touch the range, or are empty at its start, do not take part.
        if (sEnd <= start || s.start >= end)
            continue;
        // All segments are checked before the first change, so a refused range leaves the
        // paragraph as it was.
        if (!s.holder)
            return false;
        if (!first) {
            if (s.start > start)
                return false;
            first = &s;
        } else {
            rest << &s;
        }
    }
    if (!first)
        return false;
    // Later runs lose the part of the name they hold, and the first run takes the value. For
    // "NAME" at 6 in the runs "Hello NA" and "ME!", end is 10: the second run loses min(10, 11) -
    // 8 = 2 characters and keeps "!", while the first gives prefix "Hello " and an empty suffix. A
    // run emptied this way stays in the tree.
    for (const Segment *s : rest) {
        QString t = g.segmentText(*s);
        t.remove(0, std::min(end, s->start + s->length) - s->start);
        g.setSegmentText(*s, t);
    }
    const QString t = g.segmentText(*first);
    const qsizetype a = start - first->start;
    const qsizetype taken = std::min(end, first->start + first->length) - start;
    g.insertValue(*first, t.left(a), value, t.mid(a + taken));
    return true;
}

// Lists paragraphs in document order, an outer one before those nested in it. It also descends
// into drawings and notes, which collect skips, so the text of a text box is still reached.
void paragraphsOf(const Grammar &g, Node &n, QList<Node *> &out)
{
    if (g.isParagraph(n))
        out << &n;
    for (const auto &c : n.children)
        if (c->kind == Node::Element)
            paragraphsOf(g, *c, out);
}

int replaceInParagraph(const Grammar &g, Node &paragraph, const QString &name, const QString &value, bool variableRule)
{
    // The paragraph is read once for all matches, so a value that contains the name again is not
    // searched again in this call. Refused matches are not counted.
    const ParagraphText p = g.read(paragraph);
    const QList<qsizetype> found = findAll(p.text, name, variableRule);
    int done = 0;
    // from the last, so the positions before stay where they were
    for (qsizetype i = found.size() - 1; i >= 0; --i)
        done += replaceRange(g, p, found[i], name.size(), value) ? 1 : 0;
    return done;
}

// The list is collected before any change. Replacing alters text and adds nodes below the
// paragraphs but removes none of them, so the pointers stay good.
int replaceIn(const Grammar &g, Node &root, const QString &name, const QString &value, bool variableRule)
{
    QList<Node *> paragraphs;
    paragraphsOf(g, root, paragraphs);
    int done = 0;
    for (Node *paragraph : paragraphs)
        done += replaceInParagraph(g, *paragraph, name, value, variableRule);
    return done;
}

// Content other than text and formatting (a drawing, a note ...).
bool hasForeign(const Grammar &g, const Node &n)
{
    for (const auto &c : n.children) {
        if (c->kind != Node::Element)
            continue;
        // Run and paragraph properties count as foreign for reading text, but here they are mere
        // formatting and must not keep an otherwise empty paragraph.
        if (g.isForeign(*c) && c->local != u"rPr" && c->local != u"pPr")
            return true;
        if (hasForeign(g, *c))
            return true;
    }
    return false;
}

// Gives the innermost row around n, or null outside a table.
Node *rowOf(const Grammar &g, Node *n)
{
    for (; n; n = n->parent)
        if (g.isRow(*n))
            return n;
    return nullptr;
}

// One round of a list block in a part; false when there is no (complete) block left.
bool expandOnce(const Grammar &g, Node &root, const QString &listName, const QList<OfficeDocument::Row> &rows)
{
    // For the list name "TETEL" the block runs from "TETEL:" to "TETEL_VEGE", both found without
    // regard to case. Everything up to the copying only reads, so returning false leaves the part
    // unchanged.
    const QString startMark = listName + u':';
    const QString endMark = listName + QStringLiteral("_VEGE");
    QList<Node *> paragraphs;
    paragraphsOf(g, root, paragraphs);
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < paragraphs.size() && last < 0; ++i) {
        const QString text = g.read(*paragraphs[i]).text;
        qsizetype from = 0;
        if (first < 0) {
            const qsizetype at = text.indexOf(startMark, 0, Qt::CaseInsensitive);
            if (at < 0)
                continue;
            first = i;
            // In the paragraph of the start marker, the end marker counts only after it, so a
            // block may begin and end in one paragraph.
            from = at + startMark.size();
        }
        if (text.indexOf(endMark, from, Qt::CaseInsensitive) >= 0)
            last = i;
    }
    if (first < 0 || last < 0)
        return false;

    Node *from = paragraphs[first];
    Node *to = paragraphs[last];
    bool paragraphBlock = true;
    Node *rowFrom = rowOf(g, from);
    Node *rowTo = rowOf(g, to);
    // With both markers in rows of the same table, whole rows are repeated, even when the markers
    // share a single row or cell. Otherwise the two paragraphs must be siblings, as only then is
    // the block a plain range of one parent's children.
    if (rowFrom && rowTo && rowFrom->parent == rowTo->parent && rowFrom->indexInParent() <= rowTo->indexInParent()) {
        from = rowFrom;
        to = rowTo;
        paragraphBlock = false;
    } else if (from->parent != to->parent) {
        // The first block found cannot be repeated, so the rounds for this part end here.
        return false;
    }
    Node *container = from->parent;
    const qsizetype begin = from->indexInParent();
    const qsizetype end = to->indexInParent();

    // Copies are gathered aside while the container stays untouched, so begin and end remain right
    // and each row starts from the unfilled originals.
    std::vector<std::unique_ptr<Node>> copies;
    for (const OfficeDocument::Row &row : rows) {
        for (qsizetype i = begin; i <= end; ++i) {
            std::unique_ptr<Node> copy = container->children[size_t(i)]->clone();
            // Lets a search up the tree work in the copy before it is inserted.
            copy->parent = container;
            int marks = 0;
            // Markers go first and without the variable rule, since any character may follow them.
            for (const QString &mark : {startMark, endMark})
                marks += replaceIn(g, *copy, mark, QString(), false);
            // A paragraph that held nothing but a marker would leave an empty line for each row,
            // so it is dropped. It stays when it carries a drawing or a note, and table rows are
            // not dropped at all.
            if (paragraphBlock && marks > 0 && g.isParagraph(*copy) && g.read(*copy).text.trimmed().isEmpty()
                && !hasForeign(g, *copy))
                continue;
            // Pairs are applied in their order, each on the result of the one before, so a name
            // inside an inserted value is replaced if its pair comes later.
            for (const auto &[name, value] : row)
                replaceIn(g, *copy, name, xmlSafe(value), true);
            copies.push_back(std::move(copy));
        }
    }
    // Destroys the original nodes; from, to and the entries of paragraphs inside the block must
    // not be used after this. With children 2 to 3 and three rows, two nodes go and up to six
    // copies take positions 2 to 7.
    container->children.erase(container->children.begin() + begin, container->children.begin() + end + 1);
    qsizetype at = begin;
    for (auto &copy : copies)
        container->insertChild(at++, std::move(copy));
    return true;
}

void plainTextOf(const Grammar &g, Node &root, QStringList &lines)
{
    QList<Node *> paragraphs;
    paragraphsOf(g, root, paragraphs);
    for (Node *p : paragraphs)
        lines << g.read(*p).text;
}

// ---------------------------------------------------------------------------
// Zip package

using Entry = ZipEntry;

// Turns a failed read into the exception used throughout, with the file name in the message.
QList<Entry> readZip(const QByteArray &bytes, const QString &nameForMessages)
{
    QList<Entry> entries;
    if (!readZipEntries(bytes, entries, MaxEntrySize))
        throw OfficeDocumentError(damaged(nameForMessages));
    return entries;
}

// An empty result means that packing failed, as even an empty zip archive has some bytes.
QByteArray writeZip(const QList<Entry> &entries)
{
    const QByteArray out = writeZipEntries(entries);
    if (out.isEmpty())
        throw OfficeDocumentError(QStringLiteral("A dokumentum nem írható."));
    return out;
}

// Selects the entries that are parsed and searched. In OpenDocument the page headers and footers
// are in styles.xml, which is why it belongs here.
bool isTextPart(OfficeDocument::Format format, const QString &name)
{
    if (format == OfficeDocument::Format::Odt)
        return name == u"content.xml" || name == u"styles.xml";
    if (name == u"word/document.xml")
        return true;
    // Exactly one slash means the file lies directly in word/. Thus "word/header1.xml" passes and
    // is judged by "header1.xml", what is left after the five characters of "word/".
    if (!name.startsWith(QLatin1String("word/")) || !name.endsWith(QLatin1String(".xml")) || name.count(u'/') != 1)
        return false;
    const QString base = name.mid(5);
    return base.startsWith(QLatin1String("header")) || base.startsWith(QLatin1String("footer"));
}

// Pairs of entry name and content for a minimal package with one empty paragraph. The path
// word/document.xml also stands in the content types and in the relationship, so the three must
// change together.
const char *const emptyDocx[][2] = {
    {"[Content_Types].xml",
     "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
     "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
     "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
     "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
     "<Override PartName=\"/word/document.xml\" "
     "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
     "</Types>"},
    {"_rels/.rels",
     "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
     "<Relationship Id=\"rId1\" "
     "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
     "Target=\"word/document.xml\"/></Relationships>"},
    {"word/document.xml",
     "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
     "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
     "<w:body><w:p/><w:sectPr/></w:body></w:document>"},
};

// The same for ".odt". The mimetype entry holds the bare media type without a line end, and the
// manifest has to list the entries that follow it.
const char *const emptyOdt[][2] = {
    {"mimetype", "application/vnd.oasis.opendocument.text"},
    {"META-INF/manifest.xml",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
     "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
     "manifest:version=\"1.2\">"
     "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
     "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
     "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
     "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>"
     "</manifest:manifest>"},
    {"content.xml",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
     "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
     "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
     "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" office:version=\"1.2\">"
     "<office:body><office:text><text:p/></office:text></office:body></office:document-content>"},
    {"styles.xml",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
     "<office:document-styles xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
     "office:version=\"1.2\"/>"},
};

} // namespace officedoc

// ---------------------------------------------------------------------------

struct OfficeDocument::Impl {
    // The package in its original order. For a text part the bytes here are those read at the
    // start and do not follow later edits, so parts has to be asked first.
    QList<officedoc::Entry> entries;
    std::map<QString, officedoc::XmlPart> parts; // text parts by entry name
    // The order in which the trees are worked on and printed; its names are the keys of parts.
    QStringList partOrder;
};

OfficeDocument::OfficeDocument()
    : d(std::make_unique<Impl>())
{
}

// Defined here because deleting Impl needs its complete type, which only this place has.
OfficeDocument::~OfficeDocument() = default;

// Looks at the last suffix only, in any case: "level.v2.DOCX" is Docx.
OfficeDocument::Format OfficeDocument::formatOf(const QString &fileName, Format fallback)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"docx")
        return Format::Docx;
    if (suffix == u"odt")
        return Format::Odt;
    return fallback;
}

// Packs the built-in entries and reads them back through fromBytes, so a new document is in the
// same state as a loaded one.
std::unique_ptr<OfficeDocument> OfficeDocument::createEmpty(Format format)
{
    QList<officedoc::Entry> entries;
    if (format == Format::Docx) {
        for (const auto &e : officedoc::emptyDocx)
            entries << officedoc::Entry{QString::fromLatin1(e[0]), QByteArray(e[1])};
    } else {
        for (const auto &e : officedoc::emptyOdt)
            entries << officedoc::Entry{QString::fromLatin1(e[0]), QByteArray(e[1])};
    }
    return fromBytes(officedoc::writeZip(entries), QString());
}

std::unique_ptr<OfficeDocument> OfficeDocument::load(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw OfficeDocumentError(QStringLiteral("A(z) '%1' fájl nem olvasható.").arg(fileName));
    return fromBytes(file.readAll(), fileName);
}

std::unique_ptr<OfficeDocument> OfficeDocument::fromBytes(const QByteArray &bytes, const QString &nameForMessages)
{
    auto doc = std::make_unique<OfficeDocument>();
    doc->d->entries = officedoc::readZip(bytes, nameForMessages);
    bool docx = false;
    bool odt = false;
    for (const officedoc::Entry &e : doc->d->entries) {
        docx = docx || e.name == u"word/document.xml";
        odt = odt || e.name == u"content.xml";
    }
    // The format follows from the contents and not from the file name. Equal flags mean that
    // neither main part is there, or both are, and then the format cannot be told.
    if (docx == odt)
        throw OfficeDocumentError(officedoc::damaged(nameForMessages));
    doc->m_format = docx ? Format::Docx : Format::Odt;
    for (const officedoc::Entry &e : doc->d->entries) {
        if (!officedoc::isTextPart(doc->m_format, e.name))
            continue;
        doc->d->parts.emplace(e.name, officedoc::parseXml(e.bytes, nameForMessages));
        doc->d->partOrder << e.name;
    }
    // the body first, then the headers, footers and styles
    std::stable_sort(doc->d->partOrder.begin(), doc->d->partOrder.end(), [](const QString &a, const QString &b) {
        // The sort is stable, so parts of equal rank keep their order in the package.
        const auto rank = [](const QString &n) { return n == u"word/document.xml" || n == u"content.xml" ? 0 : 1; };
        return rank(a) < rank(b);
    });
    return doc;
}

// A text part is written from its tree and so shows the replacements made up to now. A missing
// name gives an empty array, just as an empty entry does.
QByteArray OfficeDocument::entry(const QString &name) const
{
    if (const auto it = d->parts.find(name); it != d->parts.end())
        return officedoc::writeXml(it->second);
    for (const officedoc::Entry &e : d->entries)
        if (e.name == name)
            return e.bytes;
    return {};
}

// Text parts are written anew from their trees even when nothing was replaced; the other entries
// go out byte for byte.
QByteArray OfficeDocument::toBytes() const
{
    QList<officedoc::Entry> out;
    for (const officedoc::Entry &e : d->entries)
        out << officedoc::Entry{e.name, d->parts.count(e.name) ? officedoc::writeXml(d->parts.at(e.name)) : e.bytes};
    // ".odt": the media type first, as readers look for it there
    std::stable_partition(out.begin(), out.end(), [](const officedoc::Entry &e) { return e.name == u"mimetype"; });
    return officedoc::writeZip(out);
}

// The bytes are complete before the file is touched, so a failure while packing leaves an existing
// file alone.
void OfficeDocument::save(const QString &fileName, QFileDevice::Permissions permissions) const
{
    // replaced at once: a reader sees the old file or the new one
    if (!replaceFileWith(fileName, toBytes(), permissions))
        throw OfficeDocumentError(QStringLiteral("A(z) '%1' fájl nem írható.").arg(fileName));
}

// Returns the number of occurrences replaced over all text parts. Those that cross a tab, a line
// break or a text:s stay in the document and are not counted.
int OfficeDocument::replace(const QString &name, const QString &value)
{
    if (name.isEmpty())
        return 0;
    const officedoc::Grammar g(m_format);
    const QString safe = officedoc::xmlSafe(value);
    int done = 0;
    for (const QString &part : d->partOrder)
        done += officedoc::replaceIn(g, *d->parts[part].root, name, safe, true);
    return done;
}

// Returns the number of blocks expanded, not of rows written.
int OfficeDocument::expandBlock(const QString &listName, const QList<Row> &rows)
{
    // Without rows nothing is done: the block stays in the document together with its markers.
    if (listName.trimmed().isEmpty() || rows.isEmpty())
        return 0;
    const officedoc::Grammar g(m_format);
    const QList<Row> used = rows.mid(0, officedoc::MaxRows);
    int blocks = 0;
    for (const QString &part : d->partOrder) {
        // Each round expands the first block left in the part, whose markers are then gone, so the
        // next round finds the following one. The count starts again for each part.
        for (int round = 0;
             round < officedoc::MaxBlocks && officedoc::expandOnce(g, *d->parts[part].root, listName, used); ++round)
            ++blocks;
    }
    return blocks;
}

// Gives the paragraphs one after another, the body first. A line break inside a paragraph is also
// a line feed here, so a paragraph may take several lines.
QString OfficeDocument::plainText() const
{
    const officedoc::Grammar g(m_format);
    QStringList lines;
    for (const QString &part : d->partOrder)
        officedoc::plainTextOf(g, *d->parts[part].root, lines);
    return lines.join(u'\n');
}
