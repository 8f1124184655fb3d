// The text writers: what they count as lost to the code page, and the bytes of the HTML and
// RTF documents.

#include "platform/files/CodePage.h"
#include "platform/files/CsvWriter.h"
#include "platform/files/DbfWriter.h"
#include "platform/files/HtmlWriter.h"
#include "platform/files/RtfWriter.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestText.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(CodePageLossTest, CountsTheCharactersTheCodePageCannotHold)
{
    const struct {
        // UTF-8 text. The emoji case is split before "b" because a hex escape swallows the hex
        // digits after it: "\x80b" would be read as one escape, not as 0x80 and a letter.
        const char *text;
        CodePage cp;
        const char *bytes;
        int replaced;
    } cases[] = {
        {"ő/ű €", CodePage::CP1250, "\xF5/\xFB \x80", 0},
        {"Ω", CodePage::CP1250, "?", 1},
        {"€", CodePage::ISO8859_2, "?", 1},
        {"a\xF0\x9F\x98\x80"
         "b",
         CodePage::CP1250, "a?b", 1}, // one "?" for a pair of surrogates
        {"ΩΩ ő", CodePage::CP852, "?? \x8B", 2},
        {"?", CodePage::CP1250, "?", 0}, // a question mark of the text is no loss
    };
    for (const auto &c : cases) {
        // Starts at 0 in each pass, so a count from an earlier case cannot carry over.
        int replaced = 0;
        EXPECT_EQ(encodeCodePage(str(c.text), c.cp, &replaced), QByteArray(c.bytes)) << c.text;
        EXPECT_EQ(replaced, c.replaced) << c.text;
    }
    // The count comes first in the braces, then the row, and the message uses them in that order.
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ((CodePageLoss{3, 2}.message()),
              str("Az exportálás elkészült, de 3 karakter nem ábrázolható a választott kódlapon "
                  "(első előfordulás: 2. sor); helyettük \"?\" áll."));
}

TEST(CsvWriterTest, LossNamesTheFirstRowThatHeldOne)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.csv"));
    CsvWriter csv;
    ASSERT_TRUE(csv.open(file, QLatin1Char(';')));
    // The heading goes through writeRow() like data and counts as row 1, so the first Ω below it
    // is in row 2.
    csv.writeRow({str("Név"), str("Megjegyzés")});
    // A field holding the separator, a quote or a line break is quoted, with inner quotes doubled.
    // Of these characters CP1250 lacks just the Ω.
    csv.writeRow({str("Teszt; \"idézet\" ő/ű € Ω"), str("két\r\nsor")});
    // Two more losses make 3 in all, but firstRow stays at 2. The null string becomes an empty
    // field after the separator.
    csv.writeRow({str("ΩΩ"), QString()});
    ASSERT_TRUE(csv.close());
    EXPECT_EQ(csv.rowCount(), 3);
    EXPECT_EQ(csv.loss().count, 3);
    EXPECT_EQ(csv.loss().firstRow, 2);
    // The expected text already has "?" where Ω stood, so encoding it here replaces nothing and
    // gives plain CP1250 bytes.
    EXPECT_EQ(readAll(file),
              encodeCodePage(str("Név;Megjegyzés\r\n\"Teszt; \"\"idézet\"\" ő/ű € ?\";\"két\r\nsor\"\r\n"
                                 "??;\r\n"),
                             CodePage::CP1250));

    // The same writer object is opened again on the same file; open() has to clear the loss left
    // by the first run.
    ASSERT_TRUE(csv.open(file, QLatin1Char(';')));
    csv.writeRow({str("ő")});
    ASSERT_TRUE(csv.close());
    EXPECT_FALSE(csv.loss().any()) << "a new file starts a new count";
}

TEST(DbfWriterTest, LossCountsRecordsBelowTheFieldNames)
{
    QTemporaryDir dir;
    DbfWriter dbf;
    ASSERT_TRUE(dbf.open(dir.filePath(QStringLiteral("a.dbf")), {DbfColumn{QStringLiteral("NEV"), 'C', 4, 0}}));
    dbf.appendRecord({str("ő")});
    // The column is 4 wide, so "Ωabc" is stored and the last Ω is cut off before it can count: one
    // loss, not two. The field names count as row 1, which makes this second record row 3.
    dbf.appendRecord({str("ΩabcΩ")}); // the second Ω does not fit the column
    ASSERT_TRUE(dbf.close());
    EXPECT_EQ(dbf.loss().count, 1);
    EXPECT_EQ(dbf.loss().firstRow, 3);
}

TEST(HtmlWriterTest, Utf8DocumentDeclaresItsCharset)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.html"));
    HtmlWriter html;
    ASSERT_TRUE(html.open(file, QStringLiteral("Adatok HTML Exportja")));
    html.writeHeader({str("Név"), str("A & B")});
    // UTF-8 can hold Ω, so it stays as it is; just the characters with a meaning in markup turn
    // into entities.
    html.writeRow({str("Teszt; \"idézet\" ő/ű € Ω"), str("<b>")});
    ASSERT_TRUE(html.close());
    EXPECT_EQ(QString::fromUtf8(readAll(file)),
              str("<html><head><title>Adatok HTML Exportja</title>\n"
                  "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
                  "<style type=text/css>\n"
                  "table { border-collapse: collapse; } td, th { border: 1px solid #808080; padding: 2px 4px; }\n"
                  "</style>\n</head><body>\n<table>\n"
                  "<tr><th>Név</th><th>A &amp; B</th></tr>\n"
                  "<tr><td>Teszt; &quot;idézet&quot; ő/ű € Ω</td><td>&lt;b&gt;</td></tr>\n"
                  "</table>\n</body></html>\n"));

    // The folder "nincs" was never made, so open() must report failure, here on a writer that has
    // already finished one document.
    EXPECT_FALSE(html.open(dir.filePath(QStringLiteral("nincs/a.html")), QString()));
}

TEST(RtfWriterTest, EscapesAndWritesEveryCharacterAsUnicode)
{
    const struct {
        const char *text;
        const char *rtf;
    } cases[] = {
        {"a\\b{c}", "a\\\\b\\{c\\}"},
        {"két\r\nsor", "k\\u233?t\\line sor"},
        {"ő € Ω", "\\u337? \\u8364? \\u937?"},
        {"\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"}, // a pair of surrogates, signed as RTF wants
    };
    for (const auto &c : cases)
        EXPECT_EQ(RtfWriter::escaped(str(c.text)), QString::fromLatin1(c.rtf)) << c.text;

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.rtf"));
    RtfWriter rtf;
    // Two columns share a width of 9000, so the right edges of the cells stand at 4500 and 9000.
    ASSERT_TRUE(rtf.open(file, 2));
    // The flag marks a heading row: each cell is wrapped in \b and \b0.
    rtf.writeRow({str("Név"), str("Ω")}, true);
    rtf.writeRow({str("a"), QString()});
    ASSERT_TRUE(rtf.close());
    // The row definition with borders and cell edges is repeated in front of each row, not written
    // once for the table.
    const QByteArray row
        = "\\trowd\\trgaph60\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx4500"
          "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx9000\n";
    // The closing brace of the document comes after the last row, so the file is compared after
    // close() has succeeded.
    EXPECT_EQ(readAll(file),
              "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs18\n" + row
                  + "\\intbl\\b N\\u233?v\\b0\\cell \\intbl\\b \\u937?\\b0\\cell \\row\n" + row
                  + "\\intbl a\\cell \\intbl \\cell \\row\n}\n");
}
