#pragma once
// Single-byte code pages used at the file boundaries (DOS and Windows Central European,
// ISO Latin-2). Inside the program all text is Unicode; these convert at the edge.

#include <QByteArray>
#include <QString>

enum class CodePage { CP852, CP1250, ISO8859_2 };

// Bytes in the code page to text. A byte the code page leaves undefined (five bytes of
// 1250) becomes U+FFFD.
QString decodeCodePage(const QByteArray &bytes, CodePage codePage);

// Text to bytes in the code page. A character the code page cannot hold becomes "?"
// (one "?" for a character outside the basic plane, not two); replaced, when given, is
// increased by the number of such characters.
QByteArray encodeCodePage(const QString &text, CodePage codePage, int *replaced = nullptr);

// The characters a file writer had to replace by "?": how many, and the first row of the file
// that held one (counted from 1 as a spreadsheet shows the file, a header row included).
struct CodePageLoss {
    int count = 0;
    int firstRow = 0;

    void note(int replaced, int row)
    {
        if (replaced <= 0)
            return;
        if (count == 0)
            firstRow = row;
        count += replaced;
    }
    bool any() const { return count > 0; }
    // The message an export shows after it finished.
    QString message() const;
};

// The Unicode character of one byte (U+FFFD when undefined).
char16_t codePageChar(unsigned char byte, CodePage codePage);

// Converts the Hungarian letters of a code page 852 text to their Windows-1250 bytes,
// byte by byte; every other byte is kept as it is.
QByteArray DOS852to1250(const QByteArray &text);
// The reverse for a Windows-1250 text: its Hungarian letters to code page 852 bytes ("ô" to the
// byte of "ő"); every other byte is kept as it is.
QByteArray Win1250toDOS852(const QByteArray &text);

// Text to Windows-1250 bytes for files of fixed layout: a character 1250 cannot hold is written
// as its letter without accent when that one fits ("ñ" as "n"), else as "?"; replaced, when
// given, is increased by the number of such characters.
QByteArray encodeCp1250Unaccented(const QString &text, int *replaced = nullptr);
