/*
 * Checks the CSV, DBF, LST and XLSX readers, and the XLSX writer, against exact expected values.
 * Most tests build the input as bytes, save it in a temporary directory and open it with a reader;
 * the writer's tests instead read the finished workbook back, once through the project's own
 * reader and once through openpyxl. The table readers follow one sequence: open takes the header,
 * the column names and row count can then be asked for, and next delivers records until it returns
 * false. Since false means either the end or an error, failed tells the two apart.
 */
#include "platform/files/CodePage.h"
#include "platform/files/CsvReader.h"
#include "platform/files/DbfReader.h"
#include "platform/files/LstReader.h"
#include "platform/files/XlsxReader.h"
#include "platform/files/XlsxWriter.h"
#include "tests/support/TestFileReaders.h"
#include "tests/support/TestText.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>
#include <clocale>

namespace {

// Opening for writing truncates, so a loop can reuse one name for case after case. The file is
// closed when the function returns, which flushes the bytes before a reader opens the path; the
// directory object must outlive that use.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// Stops at the first false from next, whether that is the end or an error, so records read before
// a failure are still returned.
QList<QVariantList> readAll(TableReader &r)
{
    QList<QVariantList> rows;
    QVariantList row;
    while (r.next(row))
        rows << row;
    return rows;
}

// A dBase III table: descriptors (name, type, length, decimals) and records of raw bytes
// (the deletion mark first).
QByteArray dbf(const QList<std::tuple<const char *, char, int, int>> &fields, const QList<QByteArray> &records,
               uchar language = 0x64)
{
    // Starts at 1 for the deletion mark that precedes the fields of each record.
    int recordLength = 1;
    for (const auto &f : fields)
        recordLength += std::get<2>(f);
    // A 32-byte header, 32 bytes per field and one terminator: five fields give 32 + 160 + 1 =
    // 193, the offset of the first record.
    const int headerLength = 32 + 32 * int(fields.size()) + 1;
    QByteArray out(32, '\0');
    out[0] = 0x03;
    // Counts deleted records too, so it can exceed the number of rows a reader delivers.
    qToLittleEndian<quint32>(quint32(records.size()), out.data() + 4);
    qToLittleEndian<quint16>(quint16(headerLength), out.data() + 8);
    qToLittleEndian<quint16>(quint16(recordLength), out.data() + 10);
    // The language byte tells the reader the code page; the table built with the default has its
    // texts in code page 852.
    out[29] = char(language);
    for (const auto &f : fields) {
        // The zero fill ends the name, which can have at most 10 characters because the type sits
        // at byte 11.
        QByteArray d(32, '\0');
        const QByteArray name(std::get<0>(f));
        d.replace(0, name.size(), name);
        d[11] = std::get<1>(f);
        // Length and decimals have one byte each, so a field cannot be wider than 255.
        d[16] = char(std::get<2>(f));
        d[17] = char(std::get<3>(f));
        out += d;
    }
    // This terminator is the final 1 in headerLength.
    out += '\x0D';
    for (const QByteArray &r : records) {
        // A record of the wrong length would shift all records after it, so a slip in the test
        // data is reported here and not as a puzzling reader failure.
        EXPECT_EQ(r.size(), recordLength);
        out += r;
    }
    out += '\x1A';
    return out;
}

} // namespace

// One file mixes CRLF and bare LF line ends, a blank line, a quoted value with a separator,
// doubled quotes and a line break inside, and rows shorter than the header.
TEST(CsvReaderTest, HeaderQuotesEmptyValuesAndCodePages)
{
    QTemporaryDir dir;
    // Code page 1250: "Árvíztűrő" with ű = 0xFB and ő = 0xF5.
    const QByteArray cp1250 = "N\xE9v;Sz\xE1m;Megjegyz\xE9s\r\n"
                              "\xC1rv\xEDzt\xFBr\xF5;12;\"a;b \"\"id\xE9z\"\"\r\nk\xF6vetkez\xF5 sor\"\r\n"
                              "\r\n"
                              "Kiss;;\n"
                              "Nagy\r\n";
    CsvReader r;
    ASSERT_TRUE(r.open(writeFile(dir, QStringLiteral("a.csv"), cp1250)));
    EXPECT_EQ(r.columnNames(), (QStringList{str("Név"), str("Szám"), str("Megjegyzés")}));
    // Neither the blank line nor the line break inside the quotes makes a record, which leaves the
    // rows of Árvíztűrő, Kiss and Nagy.
    EXPECT_EQ(r.rowCount(), 3);
    const QList<QVariantList> rows = readAll(r);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (QVariantList{str("Árvíztűrő"), QStringLiteral("12"), str("a;b \"idéz\"\r\nkövetkező sor")}));
    // Empty values and missing trailing values are NULL.
    EXPECT_EQ(rows[1].at(0).toString(), QStringLiteral("Kiss"));
    // "Kiss;;" has nothing between its separators.
    EXPECT_TRUE(rows[1].at(1).isNull());
    // "Nagy" is a single value, yet the row must be filled up to the three columns of the header.
    EXPECT_TRUE(rows[2].at(2).isNull());
    EXPECT_FALSE(r.failed());

    // Rewind starts again after the header.
    ASSERT_TRUE(r.rewind());
    EXPECT_EQ(readAll(r).size(), 3);

    // A byte-order mark makes the text UTF-8.
    CsvReader u;
    // The first column name must come back without the mark in front of it.
    ASSERT_TRUE(u.open(writeFile(dir, QStringLiteral("u.csv"), "\xEF\xBB\xBF" + str("Név\nŐz\n").toUtf8())));
    EXPECT_EQ(u.columnNames(), QStringList{str("Név")});
    // value() gives a default for a missing row or column, so a short result fails the comparison
    // without an out-of-range access.
    EXPECT_EQ(readAll(u).value(0).value(0).toString(), str("Őz"));

    CsvReader missing;
    EXPECT_FALSE(missing.open(dir.filePath(QStringLiteral("nincs.csv"))));
    EXPECT_TRUE(missing.failed());
}

// The same Hungarian text is given in both encodings and must read alike, and each unreadable
// input must be refused by open with a message naming the line.
TEST(CsvReaderTest, EncodingIsChosenAndUnreadableFilesNameTheirLine)
{
    QTemporaryDir dir;
    const QByteArray utf8 = str("Név;Megjegyzés\nÁrvíztűrő;tükörfúrógép\n").toUtf8();
    const QByteArray cp1250 = encodeCodePage(str("Név;Megjegyzés\nÁrvíztűrő;tükörfúrógép\n"), CodePage::CP1250);
    const QList<QVariantList> hungarian{{str("Árvíztűrő"), str("tükörfúrógép")}};
    const struct {
        const char *name;
        QByteArray body;
        QList<QVariantList> rows; // when it opens
        QString error; // when it does not
    } cases[] = {
        {"UTF-8 without a byte-order mark", utf8, hungarian, QString()},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8, hungarian, QString()},
        {"code page 1250", cp1250, hungarian, QString()},
        {"ASCII", "a;b\n1;2\n", {{"1", "2"}}, QString()},
        {"four-byte UTF-8", str("a\n😀\n").toUtf8(), {{str("😀")}}, QString()},
        {"a byte 1250 leaves undefined", cp1250 + "x;\x81y\n", {},
         str("A fájl 3. sora sem UTF-8, sem 1250-es kódlapú szövegként nem olvasható.")},
        {"broken UTF-8 after the byte-order mark", "\xEF\xBB\xBF" + utf8 + "\n\xC3(\n", {},
         str("A fájl 4. sora nem olvasható UTF-8 szövegként.")},
        {"UTF-8 cut in a character", QByteArray("\xEF\xBB\xBF" "a\n\xE2\x82"), {},
         str("A fájl 2. sora nem olvasható UTF-8 szövegként.")},
        {"a quote open in the header", "a;\"b\n1;2\n", {},
         str("A fájl 1. sorában kezdődő idézőjeles érték nincs lezárva.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CsvReader r;
        const bool opened = r.open(writeFile(dir, QStringLiteral("e.csv"), c.body));
        // Compared for the good cases too: a file that opens must leave no message behind.
        EXPECT_EQ(r.errorString(), c.error);
        EXPECT_EQ(opened, c.error.isEmpty());
        if (opened) {
            EXPECT_EQ(readAll(r), c.rows);
            EXPECT_FALSE(r.failed());
        }
    }

    // A quote open to the end stops the reading at the record it opens, naming its line (line
    // breaks inside an earlier quoted value counted).
    CsvReader r;
    ASSERT_TRUE(r.open(writeFile(dir, QStringLiteral("q.csv"), "a;b\r\n\"x\r\ny\";1\r\n\r\n2;\"open\r\n3;4\r\n5;6\r\n")));
    // The record with the open quote is dropped whole, including its readable "2", and the lines
    // after it are not delivered either.
    EXPECT_EQ(readAll(r), (QList<QVariantList>{{"x\r\ny", "1"}}));
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.errorString(), str("A fájl 5. sorában kezdődő idézőjeles érték nincs lezárva."));
    // Rewinding clears the error, but a second pass meets the same quote and fails at the same
    // place.
    ASSERT_TRUE(r.rewind());
    EXPECT_FALSE(r.failed());
    EXPECT_EQ(readAll(r).size(), 1);
    EXPECT_TRUE(r.failed());
}

// The count read ahead for the gauge agrees with the records read, whatever the quoting,
// the line ends and where the 64 KiB reading chunks happen to cut the file.
TEST(CsvReaderTest, CountAgreesWithTheRecordsRead)
{
    QTemporaryDir dir;
    // Longer than a 65536-byte chunk, so a value of this length cannot fit inside one.
    const QByteArray longText(70000, 'x');
    // Some rules the cases fix: four quotes are a value of one quote, a quote after other text is
    // ordinary, and text after a closing quote joins the value. A line with only a separator is a
    // record of NULLs, while an empty line is none. In the last case the plain value crosses byte
    // 65536 and the quoted one, at bytes 70010 to 140010, crosses 131072.
    const struct {
        const char *name;
        QByteArray body;
        QList<QVariantList> rows;
    } cases[] = {
        {"plain", "a;b\r\n1;2\r\n3;4", {{"1", "2"}, {"3", "4"}}},
        {"line breaks in quotes", "a;b\n\"x\ny\";\"\r\n\"\n\"\"\"\";z\n", {{"x\ny", "\r\n"}, {"\"", "z"}}},
        {"a closing quote then text", "a\n\"ab\"cd\nx\"y\"\n", {{"abcd"}, {"x\"y\""}}},
        {"CR only and empty lines", "a\r\r\r1\r\r2\r", {{"1"}, {"2"}}},
        {"separators only", "a;b\n;\n", {{QVariant(), QVariant()}}},
        {"only the header", "a;b\r\n\r\n", {}},
        {"a field across the chunk",
         "a;b\n" + longText + ";1\n2;\"" + longText + "\"\"q\n\"\n",
         {{QString::fromLatin1(longText), "1"}, {"2", QString::fromLatin1(longText + "\"q\n")}}},
    };
    for (const auto &c : cases) {
        CsvReader r;
        ASSERT_TRUE(r.open(writeFile(dir, QStringLiteral("c.csv"), c.body))) << c.name;
        // Asked for before any record is read; the read that follows must still start at the first
        // record.
        EXPECT_EQ(r.rowCount(), c.rows.size()) << c.name;
        EXPECT_EQ(readAll(r), c.rows) << c.name;
    }
}

TEST(DbfReaderTest, Code852TextsKindsAndDeletedRecords)
{
    QTemporaryDir dir;
    // "Árvíztűrő Ödön" in code page 852: Á B5, í A1, ű FB, ő 8B, Ö 99, ö 94.
    const QByteArray name852 = "\xB5rv\xA1zt\xFBr\x8B \x99"
                               "d\x94n";
    // Each record is 1 + 20 + 8 + 5 + 8 + 1 = 43 bytes. The second carries the deletion mark "*",
    // and the third is blank apart from a "?" as its logical value.
    const QByteArray bytes = dbf(
        {{"NEV", 'C', 20, 0},
         {"OSSZEG", 'N', 8, 2},
         {"DARAB", 'N', 5, 0},
         {"SZULIDO", 'D', 8, 0},
         {"AKTIV", 'L', 1, 0}},
        {" " + name852.leftJustified(20, ' ') + "  123.50" + "   42" + "19800517" + "T",
         "*" + QByteArray("Torolt").leftJustified(20, ' ') + "    1.00" + "    1" + "20000101" + "F",
         " " + QByteArray(20, ' ') + QByteArray(8, ' ') + QByteArray(5, ' ') + QByteArray(8, ' ') + "?"});
    DbfReader r;
    ASSERT_TRUE(r.open(writeFile(dir, QStringLiteral("t.dbf"), bytes)));
    EXPECT_EQ(r.columnNames(), (QStringList{"NEV", "OSSZEG", "DARAB", "SZULIDO", "AKTIV"}));
    // The file header says 3, but the deleted record is not counted.
    EXPECT_EQ(r.rowCount(), 2);
    const QList<QVariantList> rows = readAll(r);
    ASSERT_EQ(rows.size(), 2);
    // The name fills 14 of the field's 20 bytes; the padding must be gone.
    EXPECT_EQ(rows[0].at(0).toString(), str("Árvíztűrő Ödön"));
    EXPECT_DOUBLE_EQ(rows[0].at(1).toDouble(), 123.5);
    // A numeric field with 0 decimals comes back as an integer, one with 2 decimals as a double.
    EXPECT_EQ(rows[0].at(2), QVariant(qint64(42)));
    EXPECT_EQ(rows[0].at(3).toDate(), QDate(1980, 5, 17));
    EXPECT_EQ(rows[0].at(4), QVariant(true));
    // Blanks in each type of field, and "?" in the logical one, read as NULL and not as empty
    // text, 0 or false.
    for (const QVariant &v : rows[1])
        EXPECT_TRUE(v.isNull());

    DbfReader bad;
    // These 11 bytes are shorter than the 32-byte file header alone.
    EXPECT_FALSE(bad.open(writeFile(dir, QStringLiteral("x.dbf"), "not a table")));
    EXPECT_TRUE(bad.failed());
}

TEST(XlsxReaderTest, FirstSheetStringsNumbersDatesAndBooleans)
{
    QString error;
    std::unique_ptr<TableReader> r = openSpreadsheetReader(QStringLiteral(KALVORA_TEST_DATA_DIR "/readers.xlsx"),
                                                           &error);
    ASSERT_TRUE(r) << error.toStdString();
    // The cast is unchecked, so it relies on openSpreadsheetReader returning an XlsxReader for
    // this file.
    EXPECT_EQ(static_cast<XlsxReader *>(r.get())->sheetName(), str("Ügyfelek"));
    EXPECT_EQ(r->columnNames(),
              (QStringList{str("Név"), str("Szám"), str("Tört"), str("Dátum"), str("Időpont"), str("Logikai")}));
    EXPECT_EQ(r->rowCount(), 2); // the empty row is no record
    const QList<QVariantList> rows = readAll(*r);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].at(0).toString(), str("Árvíztűrő Tükörfúrógép"));
    EXPECT_EQ(rows[0].at(1), QVariant(qint64(42)));
    EXPECT_DOUBLE_EQ(rows[0].at(2).toDouble(), 1.5);
    // A date cell must give a QDate, while the next column, with a time of day, gives a QDateTime.
    EXPECT_EQ(rows[0].at(3), QVariant(QDate(2024, 2, 29)));
    EXPECT_EQ(rows[0].at(4).toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(13, 45, 30)));
    EXPECT_EQ(rows[0].at(5), QVariant(true));
    // Too large for 32 bits, so it shows that whole numbers keep their full value.
    EXPECT_EQ(rows[1].at(1), QVariant(qint64(1234567890123)));
    EXPECT_TRUE(rows[1].at(4).isNull());
    EXPECT_EQ(rows[1].at(5), QVariant(false));
    // The text form uses a decimal comma and a dotted date, whatever form the cell has in the
    // workbook.
    EXPECT_EQ(tableValueText(rows[1].at(2)), QStringLiteral("-0,25"));
    EXPECT_EQ(tableValueText(rows[0].at(3)), QStringLiteral("2024.02.29"));
    EXPECT_FALSE(r->failed());

    QTemporaryDir dir;
    EXPECT_FALSE(openSpreadsheetReader(writeFile(dir, QStringLiteral("a.xls"), "szöveg"), &error));
    EXPECT_FALSE(error.isEmpty());
    // Matching opening bytes are not enough: this file has a zip signature and the next one the
    // signature of an OLE compound file, each followed by unusable content.
    EXPECT_FALSE(openSpreadsheetReader(writeFile(dir, QStringLiteral("b.xlsx"), "PK\x03\x04 broken"), &error));
    EXPECT_FALSE(
        openSpreadsheetReader(writeFile(dir, QStringLiteral("c.xls"),
                                        QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0')),
                              &error));
}

TEST(LstReaderTest, LinesInCode852)
{
    // The literal is split after \x99 because a hex escape takes in every hex digit that follows,
    // and "d" is one.
    const QStringList lines = lstLines("N\x82v: \x99"
                                       "d\x94n\r\nOldal\n\nv\x82ge");
    // CRLF and LF both end a line, the empty line is kept, and the last line counts without a line
    // end.
    EXPECT_EQ(lines, (QStringList{str("Név: Ödön"), QStringLiteral("Oldal"), QString(), str("vége")}));
    QStringList none;
    QString error;
    EXPECT_FALSE(readLstFile(QStringLiteral("/nonexistent/x.lst"), none, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(XlsxWriterTest, NumbersKeepTheirPointUnderADecimalCommaLocale)
{
    // A Hungarian workstation: printf writes "1234,5" unless the writer guards itself.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // The previous locale name was copied into a string because a later setlocale call may
    // overwrite the buffer it returned.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "hu_HU.UTF-8"), nullptr) << "the hu_HU.UTF-8 locale is missing";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    // Proves that the comma locale is in force; otherwise the test could pass without exercising
    // anything.
    ASSERT_STREQ(probe, "1,5");

    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("szamok.xlsx"));
    XlsxWriter w;
    ASSERT_TRUE(w.open(name, QStringLiteral("Adatok")));
    w.writeString(0, 0, QStringLiteral("Összeg"));
    w.writeNumber(1, 0, 1234.5);
    w.writeDateTime(2, 0, QDateTime(QDate(2024, 2, 29), QTime(10, 20, 30)), QStringLiteral("yyyy.mm.dd hh:mm:ss"));
    w.writeString(3, 0, QStringLiteral("vége")); // a new row: the rows before it are written out now
    QString error;
    const bool closed = w.close(&error);
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    EXPECT_STREQ(probe, "1,5"); // the process's locale is left as it was
    // Restored before the assertion on close, since a failed ASSERT leaves the test at once and
    // the comma locale would stay for later tests.
    std::setlocale(LC_NUMERIC, before.c_str());
    ASSERT_TRUE(closed) << error.toStdString();

    std::unique_ptr<TableReader> r = openSpreadsheetReader(name, &error);
    ASSERT_TRUE(r) << error.toStdString();
    const QList<QVariantList> rows = readAll(*r);
    // Sheet row 0 became the header, so the three rows written after it are records 0 to 2.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_DOUBLE_EQ(rows[0].at(0).toDouble(), 1234.5);
    EXPECT_EQ(rows[1].at(0).toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(10, 20, 30)));
    EXPECT_EQ(rows[2].at(0).toString(), QStringLiteral("vége"));
}

// Read back with openpyxl, so that the styles are judged by a library independent of the project's
// code.
TEST(XlsxWriterTest, CellsKeepTheirFillBordersTypeAndRowHeight)
{
    const QString python = pythonWith(QStringLiteral("openpyxl"));
    if (python.isEmpty())
        GTEST_SKIP() << "openpyxl missing";
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("stilus.xlsx"));
    XlsxWriter w;
    ASSERT_TRUE(w.open(name, QStringLiteral("Adatok")));
    XlsxStyle fej;
    fej.bold = true;
    fej.fill = 0xC0C0C0;
    fej.box(XlsxStyle::Thin);
    w.writeString(0, 0, QStringLiteral("Név:"), fej);
    XlsxStyle sarok(QStringLiteral("# ##0"));
    sarok.box(XlsxStyle::Thin);
    // Set after box, so that the top edge alone differs: thick above, thin elsewhere.
    sarok.top = XlsxStyle::Thick;
    sarok.wrap = true;
    // Rows count from 0 here and from 1 in openpyxl, so this is row_dimensions[2] in the script,
    // and cell (1, 1) is B2.
    w.setRowHeight(1, 32);
    w.writeNumber(1, 1, 1234, sarok);
    // A cell without a value still has to keep its style; the script prints None for it, followed
    // by its fill and border.
    w.writeBlank(1, 2, fej);
    QString error;
    ASSERT_TRUE(w.close(&error)) << error.toStdString();
    const QString script = QStringLiteral(
        "import openpyxl,sys\n"
        "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
        "a,b,c=ws['A1'],ws['B2'],ws['C2']\n"
        "print(a.value, a.font.b, a.fill.fgColor.rgb, a.border.left.style, a.border.bottom.style)\n"
        "print(b.value, b.number_format, b.border.top.style, b.border.right.style, b.alignment.wrap_text,"
        " ws.row_dimensions[2].height)\n"
        "print(c.value, c.fill.fgColor.rgb, c.border.top.style)\n");
    // openpyxl gives colours with a leading alpha byte, so the fill 0xC0C0C0 appears as FFC0C0C0.
    EXPECT_EQ(pythonRows(python, script, name),
              QStringLiteral("Név: True FFC0C0C0 thin thin\n1234 # ##0 thick thin True 32.0\nNone FFC0C0C0 thin\n"));
}
