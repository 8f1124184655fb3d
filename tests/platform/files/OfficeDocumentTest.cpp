/*
 * Builds small DOCX and ODT packages in memory, fills them through OfficeDocument and checks the
 * resulting text and XML. replace() puts a value in place of a name, and expandBlock() repeats
 * what lies between a start and an end marker for each row of values. Results are read from
 * entry() or plainText(), or from a saved file through unzip or LibreOffice. Tests that need one
 * of those programs are skipped where it is not installed.
 */
#include "platform/files/OfficeDocument.h"
#include "tests/platform/files/OfficeFixtures.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestText.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace officefixture;

namespace {

// Holds the characters that XML must escape and an ő, which lies outside Latin-1, so a missed
// escape or a wrong encoding shows up.
const QString Tricky = str("Kis & Társa <Bt.> ő");

// Keeps the temporary folder alive together with the path. The folder and the file in it are
// deleted when this object goes, so the caller must hold it while reading.
struct Saved {
    QTemporaryDir dir;
    QString file;
};

// Saves the document and gives the file (to be read back by unzip).
std::unique_ptr<Saved> saved(const OfficeDocument &doc, const QString &name)
{
    auto s = std::make_unique<Saved>();
    s->file = s->dir.filePath(name);
    doc.save(s->file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return s;
}

bool haveUnzip()
{
    return !QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty();
}

} // namespace

TEST(OfficeDocument, DocxVariablesAcrossRunsKeepTheFirstRunsFormatting)
{
    if (!haveUnzip())
        GTEST_SKIP() << "unzip is not installed";
    // Names are cut across runs on purpose: *&F, V and H make up one name. The third paragraph
    // ends names with a tab or line break element instead of a character.
    const QString body = wp({QStringLiteral("Név: "), QStringLiteral("*&F"), QStringLiteral("V"),
                             QStringLiteral("H, &FVH_B. ")})
        + wp({QStringLiteral("Vége: &FV"), QStringLiteral("H")})
        + QStringLiteral("<w:p><w:r><w:t>&amp;FVH</w:t><w:tab/><w:t>&amp;FVHX</w:t><w:br/>"
                         "<w:t>&amp;fvh</w:t></w:r></w:p>");
    auto doc = OfficeDocument::fromBytes(docx(body, wp({QStringLiteral("Fej: &fvh.")})), QStringLiteral("a.docx"));
    ASSERT_EQ(doc->format(), OfficeDocument::Format::Docx);
    // Five places: one in each of the first two paragraphs, two in the third and one in the
    // header. &FVH_B and &FVHX are longer names and do not count.
    EXPECT_EQ(doc->replace(QStringLiteral("&FVH"), Tricky), 5);
    EXPECT_EQ(doc->replace(QStringLiteral("&FVH_B"), QStringLiteral("B")), 1);

    auto s = saved(*doc, QStringLiteral("a.docx"));
    const QByteArray xml = unzipEntry(s->file, QStringLiteral("word/document.xml"));
    // The asterisk before the first name disappears with it, while the comma and the full stop
    // after the names stay.
    EXPECT_EQ(paragraphs(xml),
              QStringList({str("Név: ") + Tricky + str(", B. "), str("Vége: ") + Tricky,
                           Tricky + u'\t' + str("&FVHX\n") + Tricky}));
    EXPECT_EQ(paragraphs(unzipEntry(s->file, QStringLiteral("word/header1.xml"))),
              QStringList({str("Fej: ") + Tricky + u'.'}));
    // the value sits in the bold run, escaped; the name's other runs lost their part of it
    EXPECT_TRUE(
        xml.contains("<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">Kis &amp; Társa &lt;Bt.&gt; ő</w:t>"))
        << xml.toStdString();
    // A run emptied by the replacement stays in the document with an empty text element.
    EXPECT_TRUE(xml.contains("<w:t xml:space=\"preserve\"></w:t>")) << xml.toStdString();
    // what else the package held is unchanged
    EXPECT_EQ(unzipEntry(s->file, QStringLiteral("word/_rels/document.xml.rels")),
              doc->entry(QStringLiteral("word/_rels/document.xml.rels")));
}

TEST(OfficeDocument, TheNameRuleNeedsATerminatorAfterTheName)
{
    // A name ends at the end of the text or at characters such as a blank, full stop, comma,
    // colon, slash or bracket. A letter, digit, underscore or another & does not end it, so in
    // "a&FVH&FVH." only the second name is replaced.
    const struct {
        const char *text;
        const char *expected;
    } cases[] = {
        {"&FVH.", "X."},    {"&fvh ", "X "},        {"&FVHX", "&FVHX"},        {"&FVH_B &FVH,", "&FVH_B X,"},
        {"&FVH1", "&FVH1"}, {"&FVH", "X"},          {"(&FVH)", "(X)"},         {"&FVH:&FVH/", "X:X/"},
        {"{&FVH}", "{X}"},  {"&FVH\\&FVH", "X\\X"}, {"a&FVH&FVH.", "a&FVHX."}, {"&&FVH.", "&X."},
    };
    for (const auto &c : cases) {
        auto doc = OfficeDocument::fromBytes(docx(wp({str(c.text)})), QStringLiteral("a.docx"));
        doc->replace(QStringLiteral("&FVH"), QStringLiteral("X"));
        // Takes only the first line of the plain text, so anything after the paragraph does not
        // affect the result.
        EXPECT_EQ(doc->plainText().section(u'\n', 0, 0), str(c.expected)) << c.text;
    }
}

TEST(OfficeDocument, ValuesAreAppliedOnceAndLinesBecomeLineBreaks)
{
    // Both names are followed by a full stop that stays: &A. with the value &A. gives "&A..".
    auto doc = OfficeDocument::fromBytes(docx(wp({QStringLiteral("&A. &B.")})), QStringLiteral("a.docx"));
    // a value that holds its own name is not replaced again
    EXPECT_EQ(doc->replace(QStringLiteral("&A"), QStringLiteral("&A.")), 1);
    doc->replace(QStringLiteral("&B"), str("első\nmásodik\tharmadik\nnegyedik"));
    const QByteArray xml = doc->entry(QStringLiteral("word/document.xml"));
    EXPECT_EQ(paragraphs(xml), QStringList({str("&A.. első\nmásodik\tharmadik\nnegyedik.")}));
    // The two line feeds and the tab in the value become elements, since Word does not treat such
    // characters in the text as breaks.
    EXPECT_EQ(xml.count("<w:br/>"), 2);
    EXPECT_EQ(xml.count("<w:tab/>"), 1);
    // characters XML cannot hold are left out
    doc->replace(QStringLiteral("&A"),
                 QString::fromUtf8("a\x01\x1f"
                                   "b"));
    // The &A that the first call left in the text is an ordinary name for this later call. The two
    // control characters vanish and leave "ab".
    EXPECT_TRUE(doc->plainText().startsWith(QStringLiteral("ab.. "))) << doc->plainText().toStdString();
}

TEST(OfficeDocument, ListBlocksInTableRowsAndInParagraphs)
{
    const auto cell = [](const QString &text) {
        return QStringLiteral("<w:tc>") + wp({text}) + QStringLiteral("</w:tc>");
    };
    // The block starts in the second table row and ends in the third, so these two rows are
    // repeated together. The heading row lies outside.
    const QString table = QStringLiteral("<w:tbl><w:tr>") + cell(str("Név")) + cell(str("Kor"))
        + QStringLiteral("</w:tr><w:tr>") + cell(QStringLiteral("&EGYUTTLAKOK:&NEV")) + cell(QStringLiteral("&KOR"))
        + QStringLiteral("</w:tr><w:tr>") + cell(QStringLiteral("&MEGJ")) + cell(QStringLiteral("&EGYUTTLAKOK_VEGE"))
        + QStringLiteral("</w:tr></w:tbl>");
    // Here the markers have paragraphs of their own, and the last paragraph uses &NEV outside the
    // block.
    const QString paras = wp({QStringLiteral("Előtte")}) + wp({QStringLiteral("&EGYUTTLAKOK:")})
        + wp({QStringLiteral("&NEV"), QStringLiteral(" (&KOR)")}) + wp({QStringLiteral("&EGYUTTLAKOK_VEGE")})
        + wp({QStringLiteral("Utána &NEV")});
    // Only the first row has a value for &MEGJ. The third spells its name &nev, which must still
    // match &NEV.
    const QList<OfficeDocument::Row> rows = {
        {{QStringLiteral("&NEV"), QStringLiteral("Anna")},
         {QStringLiteral("&KOR"), QStringLiteral("3")},
         {QStringLiteral("&MEGJ"), QStringLiteral("a")}},
        {{QStringLiteral("&NEV"), str("Béla")}, {QStringLiteral("&KOR"), QStringLiteral("5")}},
        {{QStringLiteral("&nev"), QStringLiteral("Cili <&>")}, {QStringLiteral("&KOR"), QStringLiteral("7")}},
    };

    auto inTable = OfficeDocument::fromBytes(docx(table), QStringLiteral("t.docx"));
    EXPECT_EQ(inTable->expandBlock(QStringLiteral("&EGYUTTLAKOK"), rows), 1);
    const QStringList cells = paragraphs(inTable->entry(QStringLiteral("word/document.xml")));
    // The markers disappear, but the cell that held the end marker stays as an empty paragraph.
    // Where a row has no value for &MEGJ, the name is left in the text.
    EXPECT_EQ(cells,
              QStringList({str("Név"), str("Kor"), QStringLiteral("Anna"), QStringLiteral("3"), QStringLiteral("a"),
                           QString(), str("Béla"), QStringLiteral("5"), QStringLiteral("&MEGJ"), QString(),
                           QStringLiteral("Cili <&>"), QStringLiteral("7"), QStringLiteral("&MEGJ"), QString()}));
    // One heading row and two rows for each of the three people: 1 + 2 * 3 = 7.
    EXPECT_EQ(QString::fromUtf8(inTable->entry(QStringLiteral("word/document.xml"))).count(QStringLiteral("<w:tr>")),
              7);

    auto inParagraphs = OfficeDocument::fromBytes(docx(paras), QStringLiteral("p.docx"));
    EXPECT_EQ(inParagraphs->expandBlock(QStringLiteral("&EGYUTTLAKOK"), rows), 1);
    // Paragraphs that held only a marker are removed, so each person gives one paragraph. The &NEV
    // after the block is not touched.
    EXPECT_EQ(paragraphs(inParagraphs->entry(QStringLiteral("word/document.xml"))),
              QStringList({str("Előtte"), QStringLiteral("Anna (3)"), str("Béla (5)"), QStringLiteral("Cili <&> (7)"),
                           str("Utána &NEV")}));

    // no rows, no end marker, a block over two cells of different tables: left alone
    auto untouched = OfficeDocument::fromBytes(docx(paras), QStringLiteral("p.docx"));
    // With an empty list the block is kept, markers included, and the result is 0. A marker name
    // that does not occur gives 0 too.
    EXPECT_EQ(untouched->expandBlock(QStringLiteral("&EGYUTTLAKOK"), {}), 0);
    EXPECT_EQ(untouched->expandBlock(QStringLiteral("&MASIK"), rows), 0);
    EXPECT_TRUE(untouched->plainText().contains(QStringLiteral("&EGYUTTLAKOK:")));

    // at most 100 rows
    QList<OfficeDocument::Row> many;
    for (int i = 0; i < 120; ++i)
        many << OfficeDocument::Row{{QStringLiteral("&NEV"), QString::number(i)}};
    auto hundred = OfficeDocument::fromBytes(docx(paras), QStringLiteral("p.docx"));
    hundred->expandBlock(QStringLiteral("&EGYUTTLAKOK"), many);
    // The paragraphs before and after the block, and 100 copies from the 120 rows given.
    EXPECT_EQ(paragraphs(hundred->entry(QStringLiteral("word/document.xml"))).size(), 2 + 100);
}

TEST(OfficeDocument, OdtVariablesInSpansFooterBlocksAndBlanks)
{
    if (!haveUnzip())
        GTEST_SKIP() << "unzip is not installed";
    // The start and end markers sit in two cells of the same row, so a single table row is
    // repeated.
    const QString body = tp({QStringLiteral("Név: "), QStringLiteral("*&F"), QStringLiteral("VH"),
                             QStringLiteral(", &FVH_B")})
        + QStringLiteral("<table:table><table:table-row><table:table-cell>") + tp({QStringLiteral("&EGYUTTLAKOK:&NEV")})
        + QStringLiteral("</table:table-cell><table:table-cell>") + tp({QStringLiteral("&EGYUTTLAKOK_VEGE")})
        + QStringLiteral("</table:table-cell></table:table-row></table:table>") + tp({QStringLiteral("&naplo")});
    auto doc = OfficeDocument::fromBytes(odt(body, tp({QStringLiteral("Lap alja: &FVH")})), QStringLiteral("a.odt"));
    ASSERT_EQ(doc->format(), OfficeDocument::Format::Odt);
    doc->expandBlock(QStringLiteral("&EGYUTTLAKOK"),
                     {{{QStringLiteral("&NEV"), QStringLiteral("A")}},
                      {{QStringLiteral("&NEV"), QStringLiteral("B")}},
                      {{QStringLiteral("&NEV"), QStringLiteral("C")}}});
    doc->replace(QStringLiteral("&NAPLO"), QStringLiteral("1. sor\n2.  sor\n3. sor"));
    // One place in the body and one in the footer, which is kept in styles.xml. &FVH_B is a
    // different name.
    EXPECT_EQ(doc->replace(QStringLiteral("&FVH"), Tricky), 2);
    // The value is a blank that follows another blank, and the expected text below requires both
    // to survive.
    doc->replace(QStringLiteral("&FVH_B"), QStringLiteral(" "));

    auto s = saved(*doc, QStringLiteral("a.odt"));
    const QByteArray content = unzipEntry(s->file, QStringLiteral("content.xml"));
    // Each copied row has two cells, so an empty paragraph from the end marker's cell follows each
    // letter.
    EXPECT_EQ(
        paragraphs(content),
        QStringList({str("Név: ") + Tricky + QStringLiteral(",  "), QStringLiteral("A"), QString(), QStringLiteral("B"),
                     QString(), QStringLiteral("C"), QString(), QStringLiteral("1. sor\n2.  sor\n3. sor")}));
    EXPECT_TRUE(content.contains("<text:span text:style-name=\"B\">Kis &amp; Társa &lt;Bt.&gt; ő</text:span>"))
        << content.toStdString();
    // ODF readers collapse runs of blanks in the text, so the second one must be written as a
    // text:s element.
    EXPECT_TRUE(content.contains("2. <text:s/>sor")) << content.toStdString();
    EXPECT_EQ(QString::fromUtf8(content).count(QStringLiteral("<table:table-row>")), 3);
    EXPECT_EQ(paragraphs(unzipEntry(s->file, QStringLiteral("styles.xml"))), QStringList({str("Lap alja: ") + Tricky}));
    // the media type stays the first entry, stored
    EXPECT_EQ(readAll(s->file).mid(30, 8), QByteArray("mimetype"));
}

TEST(OfficeDocument, DamagedDocumentsAreRefusedByName)
{
    // A sound package whose XML is never closed, so the parser has to find the damage.
    const QByteArray brokenXml = zipOf({{QStringLiteral("word/document.xml"), QByteArray("<w:document><w:body>")}});
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"not a zip", QByteArray("{\\rtf1 hello}")},
        {"cut short", docx(wp({QStringLiteral("x")})).left(200)},
        {"no text part", zipOf({{QStringLiteral("a.txt"), QByteArray("a")}})},
        {"broken XML", brokenXml},
    };
    for (const auto &c : cases) {
        try {
            // The bytes come from memory, and the path serves only for the message. Each kind of
            // damage must give the same text with that path in it.
            OfficeDocument::fromBytes(c.bytes, QStringLiteral("/sablon/level.docx"));
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and also fails the test.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const OfficeDocumentError &e) {
            EXPECT_EQ(e.message(), str("A dokumentum sérült: /sablon/level.docx")) << c.what;
        }
    }
}

TEST(OfficeDocument, EmptyDocumentsOfBothFormatsReadBack)
{
    for (const auto format : {OfficeDocument::Format::Docx, OfficeDocument::Format::Odt}) {
        auto doc = OfficeDocument::createEmpty(format);
        // The name has no extension, so the format has to be recognised from the content.
        const auto again = OfficeDocument::fromBytes(doc->toBytes(), QStringLiteral("uj"));
        EXPECT_EQ(again->format(), format);
        EXPECT_EQ(again->plainText(), QString());
    }
    EXPECT_EQ(OfficeDocument::formatOf(QStringLiteral("/a/B.DOCX")), OfficeDocument::Format::Docx);
    // The extension wins over the fallback given as second argument, which counts only when the
    // name has none, as below.
    EXPECT_EQ(OfficeDocument::formatOf(QStringLiteral("b.odt"), OfficeDocument::Format::Docx),
              OfficeDocument::Format::Odt);
    EXPECT_EQ(OfficeDocument::formatOf(QStringLiteral("c"), OfficeDocument::Format::Docx),
              OfficeDocument::Format::Docx);
}

TEST(OfficeDocument, LibreOfficeReadsTheMergedText)
{
    if (libreOffice().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir dir;
    // Both markers stand in one paragraph with the blanks around the name inside the block.
    const QString body = wp({QStringLiteral("*&F"), QStringLiteral("VH. &FVH_B")})
        + wp({QStringLiteral("&EGYUTTLAKOK: &NEV &EGYUTTLAKOK_VEGE")});
    auto doc = OfficeDocument::fromBytes(docx(body), QStringLiteral("a.docx"));
    doc->expandBlock(
        QStringLiteral("&EGYUTTLAKOK"),
        {{{QStringLiteral("&NEV"), QStringLiteral("A")}}, {{QStringLiteral("&NEV"), QStringLiteral("B")}}});
    doc->replace(QStringLiteral("&FVH"), Tricky + QStringLiteral("\nmásodik"));
    doc->replace(QStringLiteral("&FVH_B"), QStringLiteral("b"));
    const QString file = dir.filePath(QStringLiteral("level.docx"));
    doc->save(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The line feed in the value comes back as a line break. The paragraph is repeated for each
    // row and keeps the blanks from between the markers, hence " A " and " B ".
    EXPECT_EQ(officeText(file), Tricky + str("\nmásodik. b\n A \n B \n"));

    auto o = OfficeDocument::fromBytes(odt(tp({QStringLiteral("*&FVH")})), QStringLiteral("a.odt"));
    o->replace(QStringLiteral("&FVH"), Tricky);
    const QString odtFile = dir.filePath(QStringLiteral("level.odt"));
    o->save(odtFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(officeText(odtFile), Tricky + u'\n');
}
