/*
 * Builds small .docx and .odt packages in memory and turns packages back into plain strings that a
 * test can compare. Paragraph lists go through wp or tp to become XML, docx or odt wraps that XML
 * in the parts its format needs, and zipOf packs the parts into bytes for the caller to save. On
 * the way back, unzipEntry pulls one part out of a saved file for paragraphs to reduce to a string
 * list, while officeText converts the whole file. The functions share only constant strings, and
 * the reading side reports failure by an empty result or a marker string.
 */
#pragma once
// Word-processing documents the tests build themselves, and independent ways to read them
// back: unzip for the entries, an XML reader for the paragraphs, LibreOffice for the text.

#include "tests/support/TestWait.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <zip.h>

namespace officefixture {

// Spliced into the root start tag of each WordprocessingML part. The w prefix serves the output of
// wp; the r prefix is needed for the r:id attributes in the section properties that docx writes.
inline const char *const W = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
// Also carries the office:version attribute, so it belongs in a document's root element and not in
// an inner one.
inline const char *const ODF = "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                               "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                               "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                               "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                               "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
                               "office:version=\"1.2\"";

// A ".docx" paragraph of runs; a run starting with "*" is bold.
inline QString wp(const QStringList &runs)
{
    QString xml = QStringLiteral("<w:p>");
    // Each run is taken by copy because the marker is cut off and the text escaped in place.
    for (QString run : runs) {
        const bool bold = run.startsWith(u'*');
        // Only the first star is a marker: "**a" comes out as a bold "*a".
        if (bold)
            run.remove(0, 1);
        // Only the ampersand is escaped, so an entity in the input shows up literally: "&lt;"
        // becomes "&amp;lt;".
        run.replace(u'&', QStringLiteral("&amp;"));
        // Without xml:space="preserve" a word processor may drop the spaces at the ends of a run,
        // and the words of neighbouring runs would join.
        xml += QStringLiteral("<w:r>") + (bold ? QStringLiteral("<w:rPr><w:b/></w:rPr>") : QString())
            + QStringLiteral("<w:t xml:space=\"preserve\">") + run + QStringLiteral("</w:t></w:r>");
    }
    return xml + QStringLiteral("</w:p>");
}

// An ".odt" paragraph of text pieces; a piece starting with "*" is a bold span.
inline QString tp(const QStringList &pieces)
{
    QString xml = QStringLiteral("<text:p>");
    for (QString piece : pieces) {
        const bool bold = piece.startsWith(u'*');
        if (bold)
            piece.remove(0, 1);
        // Since "<" is left alone, a piece can carry markup of its own, such as "a<text:tab/>b".
        piece.replace(u'&', QStringLiteral("&amp;"));
        // The style name "B" has to match the text style that odt defines in content.xml.
        xml += bold ? QStringLiteral("<text:span text:style-name=\"B\">") + piece + QStringLiteral("</text:span>")
                    : piece;
    }
    return xml + QStringLiteral("</text:p>");
}

// A zip of the entries, in their order (a "mimetype" entry stored).
inline QByteArray zipOf(const QList<QPair<QString, QByteArray>> &entries)
{
    zip_error_t error;
    zip_error_init(&error);
    // An empty buffer that libzip grows as it writes, so no temporary file is needed.
    zip_source_t *target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    // zip_close gives up the archive's reference to the source. The extra reference keeps the
    // buffer alive so that it can be read afterwards.
    zip_source_keep(target);
    for (const auto &[name, bytes] : entries) {
        // The last argument, 0, leaves ownership of the bytes here: libzip reads them only when
        // the archive is closed, so the entries must stay unchanged until then.
        zip_source_t *src = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t i = zip_file_add(zip, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        // OpenDocument wants this entry uncompressed, so that the type can be read straight from
        // the package's first bytes.
        if (name == u"mimetype")
            zip_set_file_compression(zip, zip_uint64_t(i), ZIP_CM_STORE, 0);
    }
    // The archive is written into the buffer here; before this call there is nothing to read back.
    zip_close(zip);
    QByteArray out;
    zip_source_open(target);
    // The position at the end gives the size, after which reading restarts from the beginning.
    zip_source_seek(target, 0, SEEK_END);
    out.resize(qsizetype(zip_source_tell(target)));
    zip_source_seek(target, 0, SEEK_SET);
    zip_source_read(target, out.data(), zip_uint64_t(out.size()));
    zip_source_close(target);
    // Drops the reference taken by zip_source_keep.
    zip_source_free(target);
    zip_error_fini(&error);
    return out;
}

// A ".docx" with the body's XML (inside w:body) and a header and footer of their own paragraphs.
inline QByteArray docx(const QString &body, const QString &header = QString(), const QString &footer = QString())
{
    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    const QByteArray w = W;
    QList<QPair<QString, QByteArray>> entries;
    // Each override names a part by its absolute path in the package. The header and footer can be
    // listed unconditionally because both parts are written even when the caller gives neither.
    entries << qMakePair(
        QStringLiteral("[Content_Types].xml"),
        decl
            + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
              "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
              "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
              "<Override PartName=\"/word/document.xml\" "
              "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
              "<Override PartName=\"/word/header1.xml\" "
              "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>"
              "<Override PartName=\"/word/footer1.xml\" "
              "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml\"/>"
              "</Types>");
    // The package's entry point: a consumer finds the main document through this relationship.
    entries << qMakePair(QStringLiteral("_rels/.rels"),
                         decl
                             + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                               "<Relationship Id=\"rId1\" "
                               "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                               "officeDocument\" Target=\"word/document.xml\"/></Relationships>");
    // The ids rIdH and rIdF must match those in the section properties of word/document.xml, or
    // the header and footer are not attached to the page.
    entries << qMakePair(
        QStringLiteral("word/_rels/document.xml.rels"),
        decl
            + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rIdH\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
              "header\" Target=\"header1.xml\"/>"
              "<Relationship Id=\"rIdF\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
              "footer\" Target=\"footer1.xml\"/></Relationships>");
    // The section properties must be the last child of w:body, so they follow the caller's XML,
    // which should hold whole paragraphs such as those from wp.
    entries << qMakePair(QStringLiteral("word/document.xml"),
                         decl + "<w:document " + w + "><w:body>" + body.toUtf8()
                             + "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/>"
                               "<w:footerReference w:type=\"default\" r:id=\"rIdF\"/></w:sectPr>"
                               "</w:body></w:document>");
    // A header needs at least one block element, hence the empty paragraph; paragraphs then
    // returns one empty string for it and not an empty list.
    entries << qMakePair(QStringLiteral("word/header1.xml"),
                         decl + "<w:hdr " + w + ">" + (header.isEmpty() ? QByteArray("<w:p/>") : header.toUtf8())
                             + "</w:hdr>");
    entries << qMakePair(QStringLiteral("word/footer1.xml"),
                         decl + "<w:ftr " + w + ">" + (footer.isEmpty() ? QByteArray("<w:p/>") : footer.toUtf8())
                             + "</w:ftr>");
    return zipOf(entries);
}

// An ".odt" with the body's XML (inside office:text) and a footer's paragraphs in styles.xml.
inline QByteArray odt(const QString &body, const QString &footer = QString())
{
    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const QByteArray ns = ODF;
    QList<QPair<QString, QByteArray>> entries;
    // Must stay the first entry; zipOf keeps the order and stores it uncompressed.
    entries << qMakePair(QStringLiteral("mimetype"), QByteArray("application/vnd.oasis.opendocument.text"));
    entries << qMakePair(
        QStringLiteral("META-INF/manifest.xml"),
        decl
            + "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
              "manifest:version=\"1.2\">"
              "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
              "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
              "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
              "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>"
              "</manifest:manifest>");
    // The automatic style "B" makes the spans written by tp bold.
    entries << qMakePair(QStringLiteral("content.xml"),
                         decl + "<office:document-content " + ns
                             + "><office:automatic-styles><style:style style:name=\"B\" style:family=\"text\">"
                               "<style:text-properties fo:font-weight=\"bold\"/></style:style>"
                               "</office:automatic-styles><office:body><office:text>"
                             + body.toUtf8() + "</office:text></office:body></office:document-content>");
    // The footer belongs to a master page, not to the body, and that page refers to the layout
    // "pm1" by name, so the two names must agree.
    entries << qMakePair(QStringLiteral("styles.xml"),
                         decl + "<office:document-styles " + ns
                             + "><office:automatic-styles><style:page-layout style:name=\"pm1\"/>"
                               "</office:automatic-styles><office:master-styles>"
                               "<style:master-page style:name=\"Standard\" style:page-layout-name=\"pm1\">"
                               "<style:footer>"
                             + (footer.isEmpty() ? QByteArray("<text:p/>") : footer.toUtf8())
                             + "</style:footer></style:master-page></office:master-styles>"
                               "</office:document-styles>");
    return zipOf(entries);
}

// One entry of a package, read by unzip; empty when unzip is missing or the entry is.
inline QByteArray unzipEntry(const QString &file, const QString &entry)
{
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (unzip.isEmpty())
        return {};
    QProcess p;
    // With -p unzip writes only the entry's bytes to standard output. It takes the entry name as a
    // pattern, so brackets and stars in it act as wildcards.
    p.start(unzip, {QStringLiteral("-p"), file, entry});
    // Also false when the program could not be started.
    if (!p.waitForFinished(testwait::ProgramTimeoutMs))
        return {};
    return p.readAllStandardOutput();
}

// The paragraphs of a part's XML as text (tabs and line breaks as "\t" and "\n"), read with
// an XML reader; "<hibás XML>" when it does not parse.
inline QStringList paragraphs(const QByteArray &xml)
{
    const QString w = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
    const QString t = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
    QStringList out;
    // OpenDocument text stands directly in paragraphs and spans, while WordprocessingML keeps it
    // in w:t, so the two need different filters for character data.
    const bool odf = xml.contains("urn:oasis:names:tc:opendocument");
    QXmlStreamReader r(xml);
    // A count and not a flag, because a paragraph may hold another, for example in a text box; the
    // inner text then joins the outer paragraph's string.
    int depth = 0; // inside a paragraph
    bool inText = false;
    while (!r.atEnd()) {
        r.readNext();
        const bool para = (r.namespaceUri() == w && r.name() == u"p")
            || (r.namespaceUri() == t && (r.name() == u"p" || r.name() == u"h"));
        if (r.isStartElement()) {
            // The count rises only for paragraph elements, as the second operand is skipped for
            // others; only the outermost one starts a new string.
            if (para && depth++ == 0)
                out << QString();
            if (r.namespaceUri() == w && r.name() == u"t")
                inText = true;
            // Tabs and breaks are added to the latest paragraph, so one must have started before
            // them.
            if ((r.namespaceUri() == w && r.name() == u"tab") || (r.namespaceUri() == t && r.name() == u"tab"))
                out.last() += u'\t';
            if ((r.namespaceUri() == w && r.name() == u"br") || (r.namespaceUri() == t && r.name() == u"line-break"))
                out.last() += u'\n';
            // A missing count reads as 0 and is raised to 1: a bare text:s gives one space, and
            // text:c="3" gives three.
            if (r.namespaceUri() == t && r.name() == u"s")
                out.last() += QString(qMax(1, r.attributes().value(t, QStringLiteral("c")).toInt()), u' ');
        } else if (r.isEndElement()) {
            if (para)
                --depth;
            if (r.namespaceUri() == w && r.name() == u"t")
                inText = false;
        } else if (r.isCharacters() && depth > 0 && (inText || odf)) {
            out.last() += r.text();
        }
    }
    // An error discards the paragraphs collected so far, so a damaged part cannot pass for a
    // shorter one.
    if (r.hasError())
        return {QStringLiteral("<hibás XML>")};
    return out;
}

// LibreOffice's path; empty when it is not installed.
inline QString libreOffice()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

// The document's text as LibreOffice reads it (converted to plain UTF-8 text), with a
// profile of its own; "<nem olvasható>" when it cannot be converted.
inline QString officeText(const QString &file)
{
    // Holds both the profile and the converted file, and is deleted on return.
    QTemporaryDir dir;
    QProcess p;
    // With a separate profile the conversion is not handed to a LibreOffice already running for
    // the user. If libreOffice found nothing, the start fails and the marker is returned below.
    p.start(libreOffice(),
            {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
             QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"),
             QStringLiteral("--outdir"), dir.filePath(QStringLiteral("out")), file});
    if (!p.waitForFinished(testwait::OfficeTimeoutMs) || p.exitCode() != 0)
        return QStringLiteral("<nem olvasható>");
    // The converted file takes the input's name with only its last suffix replaced: "a.b.docx"
    // gives "a.b.txt".
    QFile txt(dir.filePath(QStringLiteral("out/") + QFileInfo(file).completeBaseName() + QStringLiteral(".txt")));
    if (!txt.open(QIODevice::ReadOnly))
        return QStringLiteral("<nem olvasható>");
    QString text = QString::fromUtf8(txt.readAll());
    // A leading byte-order mark is not part of the document's text.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace officefixture
