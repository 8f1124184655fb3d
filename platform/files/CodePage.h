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
// (one "?" for a character outside the basic plane, not two).
QByteArray encodeCodePage(const QString &text, CodePage codePage);

// The Unicode character of one byte (U+FFFD when undefined).
char16_t codePageChar(unsigned char byte, CodePage codePage);

// Converts the Hungarian letters of a code page 852 text to their Windows-1250 bytes,
// byte by byte; every other byte is kept as it is.
QByteArray DOS852to1250(const QByteArray &text);
