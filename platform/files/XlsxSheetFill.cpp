/*
 * Collects cell values in memory and merges them into the first worksheet of an existing xlsx
 * package. The setters fill m_cells, keyed by row and then by column; write() unpacks the
 * template, finds the sheet through the workbook's relationships, streams its XML from a reader to
 * a writer in fillSheet() and packs the entries again. The merge walks the template's rows and
 * cells side by side with the ordered maps, so it relies on the sheet listing both in ascending
 * order. The target file is touched only after the template has been read and merged.
 */
#include "platform/files/XlsxSheetFill.h"

#include "platform/files/ZipPackage.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <functional>
#include <limits>

namespace xlsxsheetfill {

using Cells = QMap<int, QMap<int, XlsxSheetFill::Cell>>;

// Column letters count in base 26 without a zero digit, hence c - 1 in both places. Column 27: c =
// 28 gives B, then c = 27 / 26 = 1 puts A in front, so AB; column 25 is Z and 26 is AA.
QString columnName(int column)
{
    QString name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

QString cellRef(int row, int column)
{
    return columnName(column) + QString::number(row + 1);
}

// "AB12" -> column 27, row 11; false without letters and digits.
bool parseRef(QStringView ref, int &row, int &column)
{
    int col = 0;
    qsizetype i = 0;
    for (; i < ref.size(); ++i) {
        const char16_t c = ref.at(i).toUpper().unicode();
        if (c < u'A' || c > u'Z')
            break;
        // For AB, A gives 1 and B then gives 1 * 26 + 2 = 28, which is column 27 counted from 0.
        col = col * 26 + (c - u'A' + 1);
    }
    bool ok = false;
    // What follows the letters has to be a row number from 1 up: "A0", "12" and "$A$1" are
    // refused, and row and column keep their old values then.
    const int r = ref.mid(i).toInt(&ok);
    if (i == 0 || !ok || r < 1)
        return false;
    row = r - 1;
    column = col - 1;
    return true;
}

QString sheetAttr(const QXmlStreamReader &x, const char *name)
{
    return x.attributes().value(QLatin1String(name)).toString();
}

// A start element copied by its qualified names (the package's own prefixes and default
// namespace kept), without the attributes skip names.
void copyStart(QXmlStreamWriter &w, const QXmlStreamReader &r, const QStringList &skip = {},
               const QList<QPair<QString, QString>> &replace = {})
{
    w.writeStartElement(r.qualifiedName().toString());
    // The reader reports namespace declarations apart from the attributes, so they are written
    // back as xmlns attributes; without them the copied prefixes would be undeclared.
    for (const QXmlStreamNamespaceDeclaration &n : r.namespaceDeclarations())
        w.writeAttribute(n.prefix().isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + n.prefix().toString(),
                         n.namespaceUri().toString());
    for (const QXmlStreamAttribute &a : r.attributes()) {
        const QString name = a.qualifiedName().toString();
        if (skip.contains(name))
            continue;
        QString value = a.value().toString();
        // A replacement changes an attribute the element already has; it does not add a missing
        // one.
        for (const auto &[replaced, with] : replace)
            if (name == replaced)
                value = with;
        w.writeAttribute(name, value);
    }
}

// The reader's current token as it stands.
void copyToken(QXmlStreamWriter &w, const QXmlStreamReader &r)
{
    switch (r.tokenType()) {
    case QXmlStreamReader::StartDocument:
        if (r.isStandaloneDocument())
            w.writeStartDocument(r.documentVersion().isEmpty() ? QStringLiteral("1.0") : r.documentVersion().toString(),
                                 true);
        else
            w.writeStartDocument();
        break;
    case QXmlStreamReader::EndDocument: w.writeEndDocument(); break;
    case QXmlStreamReader::StartElement: copyStart(w, r); break;
    case QXmlStreamReader::EndElement: w.writeEndElement(); break;
    case QXmlStreamReader::Characters:
        // The reader hands out text with its entities resolved; writeCharacters() escapes it
        // again, and a CDATA section stays one.
        if (r.isCDATA())
            w.writeCDATA(r.text().toString());
        else
            w.writeCharacters(r.text().toString());
        break;
    case QXmlStreamReader::Comment: w.writeComment(r.text().toString()); break;
    case QXmlStreamReader::ProcessingInstruction:
        w.writeProcessingInstruction(r.processingInstructionTarget().toString(),
                                     r.processingInstructionData().toString());
        break;
    case QXmlStreamReader::DTD: w.writeDTD(r.text().toString()); break;
    case QXmlStreamReader::EntityReference: w.writeEntityReference(r.name().toString()); break;
    default: break;
    }
}

// Elements of the sheet's own (default) namespace, by their plain names.
void writeCell(QXmlStreamWriter &w, int row, int column, const XlsxSheetFill::Cell &cell, const QString &style)
{
    w.writeStartElement(QStringLiteral("c"));
    w.writeAttribute(QStringLiteral("r"), cellRef(row, column));
    if (!style.isEmpty())
        w.writeAttribute(QStringLiteral("s"), style);
    if (cell.number) {
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 goes out as 0.3.
        // QString::number() ignores the locale, so the decimal separator is a point.
        w.writeTextElement(QStringLiteral("v"), QString::number(cell.value, 'g', 15));
    } else {
        // The type has to be written while the start tag of c is still open, before the first
        // child element. Inline text leaves the package's shared string table as it is.
        w.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
        w.writeStartElement(QStringLiteral("is"));
        w.writeStartElement(QStringLiteral("t"));
        // Without this attribute a spreadsheet program may drop the spaces at the ends of the
        // text.
        if (cell.text != cell.text.trimmed())
            w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        w.writeCharacters(cell.text);
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
}

// A whole new row for a row number the template does not list. The map yields the cells in column
// order, as the sheet format wants them; they get no style.
void writeSheetRow(QXmlStreamWriter &w, int row, const QMap<int, XlsxSheetFill::Cell> &cells)
{
    w.writeStartElement(QStringLiteral("row"));
    w.writeAttribute(QStringLiteral("r"), QString::number(row + 1));
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        writeCell(w, row, it.key(), it.value(), QString());
    w.writeEndElement();
}

// The sheet's XML with the cells merged in; empty when it cannot be read.
QByteArray fillSheet(const QByteArray &xml, Cells cells)
{
    // The dimension covers the template's range and the new cells.
    int firstRow = std::numeric_limits<int>::max(), firstColumn = std::numeric_limits<int>::max();
    int lastRow = 0, lastColumn = 0;
    // With no cells set, the first values stay at the int maximum and the last ones at 0, so the
    // min and max below keep the template's own range.
    for (auto r = cells.cbegin(); r != cells.cend(); ++r) {
        if (r.value().isEmpty())
            continue;
        firstRow = std::min(firstRow, r.key());
        lastRow = std::max(lastRow, r.key());
        firstColumn = std::min(firstColumn, r.value().firstKey());
        lastColumn = std::max(lastColumn, r.value().lastKey());
    }
    QXmlStreamReader r(xml);
    QByteArray out;
    QXmlStreamWriter w(&out);
    bool inSheetData = false;
    bool inRow = false;
    int row = -1, column = -1;
    QMap<int, XlsxSheetFill::Cell> rowCells;
    // Writes the set rows above the given one as new rows and removes them from cells. Merged rows
    // are removed as well, so cells holds just what still waits for its place.
    const auto flushRowsBefore = [&](int before) {
        while (!cells.isEmpty() && cells.firstKey() < before) {
            writeSheetRow(w, cells.firstKey(), cells.first());
            cells.erase(cells.begin());
        }
    };
    while (!r.atEnd()) {
        r.readNext();
        if (r.hasError())
            return {};
        if (r.isStartElement()) {
            const QStringView name = r.name();
            if (!inSheetData && name == u"dimension") {
                int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
                const QStringList parts = sheetAttr(r, "ref").split(u':');
                if (!parseRef(parts.value(0), r0, c0))
                    r0 = c0 = 0;
                // A dimension of one cell, such as "B2", has no second part and serves as both
                // corners. An unreadable corner counts as A1.
                if (!parseRef(parts.value(1, parts.value(0)), r1, c1))
                    r1 = c1 = 0;
                // "A1:C5" with a new cell in row 9, column 4 becomes "A1:E10".
                const QString ref = cellRef(std::min(r0, firstRow), std::min(c0, firstColumn)) + u':'
                    + cellRef(std::max(r1, lastRow), std::max(c1, lastColumn));
                copyStart(w, r, {}, {{QStringLiteral("ref"), ref}});
            } else if (name == u"sheetData") {
                copyToken(w, r);
                inSheetData = true;
                row = -1;
            } else if (inSheetData && !inRow && name == u"row") {
                bool ok = false;
                const int n = sheetAttr(r, "r").toInt(&ok);
                // The row number is optional in the file: a row without one follows the row before
                // it, and the first such row is row 0.
                row = ok && n > 0 ? n - 1 : row + 1;
                // The missing rows above have to go out before this row's start tag, or they would
                // land inside it. The row's own cells are then taken out of cells, so they cannot
                // be written a second time.
                flushRowsBefore(row);
                rowCells = cells.take(row);
                // the spans would not cover the new cells
                copyStart(w, r, rowCells.isEmpty() ? QStringList() : QStringList{QStringLiteral("spans")});
                inRow = true;
                column = -1;
            } else if (inRow && name == u"c") {
                // A cell without a reference stands right after the previous one. Only the column
                // of a given reference is used; the row comes from the row element.
                int cr = row, cc = column + 1;
                const QString ref = sheetAttr(r, "r");
                if (!ref.isEmpty() && !parseRef(ref, cr, cc))
                    return {};
                column = cc;
                // New cells left of this one go out first, which keeps the row in column order.
                while (!rowCells.isEmpty() && rowCells.firstKey() < column) {
                    writeCell(w, row, rowCells.firstKey(), rowCells.first(), QString());
                    rowCells.erase(rowCells.begin());
                }
                if (rowCells.contains(column)) {
                    // the new value in the template's cell, keeping its style
                    writeCell(w, row, column, rowCells.take(column), sheetAttr(r, "s"));
                    // writeCell() has already written a complete element, so the old one is passed
                    // over up to and including its end tag. Its formula, type and value go with
                    // it.
                    r.skipCurrentElement();
                } else {
                    copyToken(w, r);
                }
            } else {
                copyToken(w, r);
            }
        } else if (r.isEndElement()) {
            const QStringView name = r.name();
            if (inRow && name == u"row") {
                // The cells right of the template's last one have to be written before the row's
                // end tag is copied.
                for (auto it = rowCells.cbegin(); it != rowCells.cend(); ++it)
                    writeCell(w, row, it.key(), it.value(), QString());
                rowCells.clear();
                inRow = false;
            } else if (inSheetData && name == u"sheetData") {
                // The set rows below the template's last row. An empty sheetData element also
                // reports a start and an end, so a blank sheet gets all its rows here.
                flushRowsBefore(std::numeric_limits<int>::max());
                inSheetData = false;
            }
            copyToken(w, r);
        } else {
            copyToken(w, r);
        }
    }
    // An error inside skipCurrentElement() ends the loop without reaching the check at its top, so
    // it is caught here. Cells left over mean that the XML had no sheetData to take them.
    if (r.hasError() || !cells.isEmpty())
        return {};
    return out;
}

// The XML without the elements drop accepts (they and their contents).
QByteArray withoutElements(const QByteArray &xml, const std::function<bool(const QXmlStreamReader &)> &drop)
{
    QXmlStreamReader r(xml);
    QByteArray out;
    QXmlStreamWriter w(&out);
    while (!r.atEnd()) {
        r.readNext();
        // XML that cannot be parsed is handed back unchanged rather than cut off at the error.
        if (r.hasError())
            return xml;
        if (r.isStartElement() && drop(r)) {
            // This also consumes the end tag, so no unmatched end element reaches the writer.
            r.skipCurrentElement();
            continue;
        }
        copyToken(w, r);
    }
    return out;
}

// The name has to match exactly, case included. The pointer leads into the list and holds only
// until entries are added or removed.
ZipEntry *findEntry(QList<ZipEntry> &entries, const QString &name)
{
    for (ZipEntry &e : entries)
        if (e.name == name)
            return &e;
    return nullptr;
}

// The package part of the workbook's first sheet; empty when there is none.
QString firstSheetPart(QList<ZipEntry> &entries)
{
    const ZipEntry *workbook = findEntry(entries, QStringLiteral("xl/workbook.xml"));
    const ZipEntry *rels = findEntry(entries, QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!workbook || !rels)
        return {};
    QString relId;
    QXmlStreamReader x(workbook->bytes);
    while (!x.atEnd() && relId.isEmpty()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"sheet")
            for (const QXmlStreamAttribute &a : x.attributes())
                if (a.name() == u"id")
                    relId = a.value().toString();
    }
    if (relId.isEmpty())
        return {};
    QXmlStreamReader y(rels->bytes);
    while (!y.atEnd()) {
        y.readNext();
        if (y.isStartElement() && y.name() == u"Relationship" && sheetAttr(y, "Id") == relId) {
            const QString target = sheetAttr(y, "Target");
            // A target with a leading slash counts from the package root, others from the
            // workbook's folder: "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" both give
            // "xl/worksheets/sheet1.xml".
            return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
        }
    }
    return {};
}

} // namespace xlsxsheetfill


// A negative row or column is ignored. A later value for the same cell, text or number, replaces
// the earlier one.
void XlsxSheetFill::writeString(int row, int column, const QString &text)
{
    if (row >= 0 && column >= 0)
        m_cells[row][column] = Cell{false, text, 0};
}

void XlsxSheetFill::writeNumber(int row, int column, double value)
{
    if (row >= 0 && column >= 0)
        m_cells[row][column] = Cell{true, QString(), value};
}

bool XlsxSheetFill::write(const QString &templateFile, const QString &fileName, QString *error,
                          bool *templateFault) const
{
    using namespace xlsxsheetfill;
    // fail() holds this by reference and reports its value at the time of the failure: true while
    // the template is being read, false once writing begins. On success neither error nor
    // templateFault is set.
    bool readFault = true;
    const auto fail = [error, templateFault, &readFault](const QString &message) {
        if (error)
            *error = message;
        if (templateFault)
            *templateFault = readFault;
        return false;
    };
    QFile file(templateFile);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("A(z) '%1' fájl nem olvasható.").arg(templateFile));
    QList<ZipEntry> entries;
    if (!readZipEntries(file.readAll(), entries))
        return fail(QStringLiteral("A munkafüzet sérült: %1").arg(templateFile));
    const QString sheet = firstSheetPart(entries);
    ZipEntry *part = sheet.isEmpty() ? nullptr : findEntry(entries, sheet);
    if (!part)
        return fail(QStringLiteral("A munkafüzetben nincs munkalap."));
    // fillSheet() works on its own copy of the cells, so the same object can fill another template
    // afterwards.
    const QByteArray filled = fillSheet(part->bytes, m_cells);
    if (filled.isEmpty())
        return fail(QStringLiteral("A munkafüzet sérült: %1").arg(templateFile));
    // The last use of part: removing an entry below may move the list's elements and leave the
    // pointer dangling.
    part->bytes = filled;

    // The calculation chain may name cells that hold values now.
    entries.removeIf([](const ZipEntry &e) { return e.name == u"xl/calcChain.xml"; });
    // The content type and the relationship have to go along with the part, or the package would
    // refer to a part it does not contain.
    if (ZipEntry *types = findEntry(entries, QStringLiteral("[Content_Types].xml")))
        types->bytes = withoutElements(types->bytes, [](const QXmlStreamReader &r) {
            return r.name() == u"Override" && sheetAttr(r, "PartName") == u"/xl/calcChain.xml";
        });
    if (ZipEntry *rels = findEntry(entries, QStringLiteral("xl/_rels/workbook.xml.rels")))
        rels->bytes = withoutElements(rels->bytes, [](const QXmlStreamReader &r) {
            // The target may be relative or start at the package root, so only its end is
            // compared.
            return r.name() == u"Relationship" && sheetAttr(r, "Target").endsWith(QLatin1String("calcChain.xml"));
        });

    // From here on a failure concerns the target file, not the template.
    readFault = false;
    const QByteArray bytes = writeZipEntries(entries);
    if (bytes.isEmpty()
        || !replaceFileWith(fileName, bytes,
                            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                | QFileDevice::ReadOther))
        return fail(QStringLiteral("A(z) '%1' fájl nem írható.").arg(fileName));
    return true;
}
