/*
 * Builds a small but complete XLSX package in memory, for tests that need a workbook with content
 * already in it. The one function pairs part names with their XML text, collects them in a list
 * and returns what writeZipEntries makes of that list. The parts point at each other by path,
 * relationship id and zero-based index, so renaming a part or reordering strings or formats means
 * changing whatever refers to them. No state is kept between calls.
 */
#pragma once
// A template workbook of the dispatch lists as an office keeps one: its own title in A1, a bold
// heading in B3, a line of its own in A4 and a width for column B.

#include "platform/files/ZipPackage.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace postatest {

inline QByteArray sablonMunkafuzet()
{
    // QByteArray copies the literal up to its terminating zero, so the accented texts go in as the
    // bytes the compiler stored. The XML declares UTF-8, so the literals have to be compiled as
    // UTF-8 too. The part names are plain ASCII, which fromLatin1 keeps exactly.
    const auto e = [](const char *name, const char *xml) {
        return ZipEntry{QString::fromLatin1(name), QByteArray(xml)};
    };
    // Cells with t="s" hold an index into sharedStrings, not text: A1 has 0 for "Saját könyv", B3
    // has 1 for "Fejléc", A4 has 2 for "Saját sor". B3 also has s="1", the second cellXfs entry,
    // which takes fontId 1, the bold font. The count attributes must follow when an entry is
    // added. Row 2 is simply left out, which the format allows for an empty row.
    const QList<ZipEntry> reszek{
        e("[Content_Types].xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
          "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
          "<Override PartName=\"/xl/workbook.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
          "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
          "<Override PartName=\"/xl/styles.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
          "<Override PartName=\"/xl/sharedStrings.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
          "</Types>"),
        e("_rels/.rels",
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
          "Target=\"xl/workbook.xml\"/></Relationships>"),
        e("xl/workbook.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
          "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
          "<sheets><sheet name=\"Munka1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"),
        e("xl/_rels/workbook.xml.rels",
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
          "Target=\"worksheets/sheet1.xml\"/>"
          "<Relationship Id=\"rId2\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
          "<Relationship Id=\"rId3\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
          "Target=\"sharedStrings.xml\"/></Relationships>"),
        e("xl/styles.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
          "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
          "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
          "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
          "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
          "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
          "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
          "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
          "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
          "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/></cellXfs>"
          "</styleSheet>"),
        e("xl/sharedStrings.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
          "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"3\" uniqueCount=\"3\">"
          "<si><t>Saját könyv</t></si><si><t>Fejléc</t></si><si><t>Saját sor</t></si></sst>"),
        e("xl/worksheets/sheet1.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
          "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
          "<dimension ref=\"A1:B4\"/><cols><col min=\"2\" max=\"2\" width=\"30\" customWidth=\"1\"/></cols>"
          "<sheetData>"
          "<row r=\"1\" spans=\"1:2\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
          "<row r=\"3\" spans=\"1:2\"><c r=\"B3\" s=\"1\" t=\"s\"><v>1</v></c></row>"
          "<row r=\"4\" spans=\"1:2\"><c r=\"A4\" t=\"s\"><v>2</v></c></row>"
          "</sheetData></worksheet>"),
    };
    return writeZipEntries(reszek);
}

} // namespace postatest
