/*
 * Carries data between datasets, XML element trees and tree widgets. DataSetToDOMNode appends a
 * dataset's rows to a document as one group element, LoadXMLDocument parses a file into the same
 * XmlElement structure, and XMLNodeToTreeView shows such a structure as nested items. Loading
 * decodes the bytes before parsing: a recognised single-byte code page is remembered in the
 * document, and other input is read as UTF-8. Reading and showing both recurse once per element,
 * so stack use grows with nesting depth.
 */
#include "registry/ui/base/IktXml.h"

#include "common/model/lib/XmlNevek.h"

#include <QFile>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QXmlStreamReader>

namespace {

// The code page the declaration names; UTF-8 (false) for any other.
bool declaredCodePage(const QByteArray &bytes, CodePage *codePage)
{
    static const QRegularExpression re(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
    // Latin-1 maps each byte to one character, so the declaration can be searched before the real
    // encoding is known. The encoding name must end within the first 200 bytes to be found.
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(bytes.left(200)));
    if (!m.hasMatch())
        return false;
    const QString name = m.captured(1).toLower();
    if (name == QLatin1String("windows-1250") || name == QLatin1String("cp1250")) {
        *codePage = CodePage::CP1250;
        return true;
    }
    if (name == QLatin1String("iso-8859-2")) {
        *codePage = CodePage::ISO8859_2;
        return true;
    }
    if (name == QLatin1String("ibm852") || name == QLatin1String("cp852")) {
        *codePage = CodePage::CP852;
        return true;
    }
    return false;
}

void readElement(QXmlStreamReader &r, XmlElement &e)
{
    e.name = r.name().toString();
    for (const QXmlStreamAttribute &a : r.attributes())
        e.attributes.emplace_back(a.qualifiedName().toString(), a.value().toString());
    QString text;
    // Entered on the start tag of e and left on its end tag. Nested calls consume their own end
    // tags, so the first one seen here closes e. Malformed input ends the loop with a partial
    // element, which LoadXMLDocument discards.
    while (r.readNext() != QXmlStreamReader::Invalid) {
        if (r.isEndElement())
            break;
        if (r.isStartElement()) {
            e.children.emplace_back();
            readElement(r, e.children.back());
        } else if (r.isCharacters()) {
            text += r.text();
        }
    }
    // A leaf keeps its text exactly, blanks included. Beside child elements, indentation is
    // dropped and the rest trimmed: "<a> x <b/></a>" gives "x".
    if (e.children.empty())
        e.text = text;
    else if (!text.trimmed().isEmpty())
        e.text = text.trimmed();
}

} // namespace

void DataSetToDOMNode(const QString &GroupName, const QString &RowName, XmlDocument &XMLDoc, Dataset &DataSet)
{
    // A root that already has a name is kept, so repeated calls add further groups to one
    // document.
    if (XMLDoc.root.name.isEmpty())
        XMLDoc.root.name = QStringLiteral("adatok");
    XMLDoc.quoteEntities = true;
    XmlElement &group = XMLDoc.root.addChild(GroupName);
    const bool wasActive = DataSet.isActive();
    if (!wasActive)
        DataSet.open();
    DataSet.disableControls();
    try {
        for (DataSet.first(); !DataSet.eof(); DataSet.next()) {
            XmlElement &row = group.addChild(RowName);
            row.children.reserve(DataSet.fieldCount());
            for (const Field *f : DataSet.fields())
                row.addChild(f->fieldName(), f->isNull() ? QString() : ConvertFieldToXMLText(f->asString()));
        }
    } catch (...) {
        // Controls have to be enabled again on failure too, or bound widgets would stop following
        // the dataset. Rows added so far stay in XMLDoc.
        DataSet.enableControls();
        DataSet.close();
        throw;
    }
    DataSet.enableControls();
    DataSet.close();
}

QTreeWidgetItem *XMLNodeToTreeView(const XmlElement &node, QTreeWidgetItem *parent, QTreeWidget *tree)
{
    // An element "a" holding just 5 shows as "a = 5"; with child elements present, the name stands
    // alone and the text is not shown.
    const bool textOnly = node.children.empty() && !node.text.isEmpty();
    const QString caption = textOnly ? node.name + QStringLiteral(" = ") + node.text : node.name;
    // Without a parent the item becomes a top-level one of tree; deeper calls pass tree along but
    // attach to item.
    auto *item = parent ? new QTreeWidgetItem(parent, {caption}) : new QTreeWidgetItem(tree, {caption});
    for (const auto &[name, value] : node.attributes)
        new QTreeWidgetItem(item, {QStringLiteral("[%1 = \"%2\"]").arg(name, value)});
    for (const XmlElement &child : node.children)
        XMLNodeToTreeView(child, item, tree);
    return item;
}

bool LoadXMLDocument(const QString &fileName, XmlDocument &doc, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    CodePage codePage = CodePage::CP1250;
    const bool singleByte = declaredCodePage(bytes, &codePage);
    QXmlStreamReader r(singleByte ? decodeCodePage(bytes, codePage) : QString::fromUtf8(bytes));
    doc.clear();
    if (singleByte)
        doc.codePage = codePage;
    // Skips the prolog up to the root element and stops after it, so content following the root is
    // not parsed.
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement) {
            readElement(r, doc.root);
            break;
        }
    }
    if (r.hasError() || doc.root.name.isEmpty()) {
        if (error)
            *error = r.hasError() ? r.errorString() : QStringLiteral("Az XML fájl nem tartalmaz elemet.");
        // A failed load leaves doc empty, not half filled.
        doc.clear();
        return false;
    }
    return true;
}
