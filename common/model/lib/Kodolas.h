#pragma once
// Text scrambling: two password schemes with a check byte, and a substitution scrambler with
// random filler bytes for texts the programs carry. None of them is encryption.
//
// The schemes work on the bytes of code page 1250 (the QByteArray forms). The QString forms
// convert the text to those bytes and the result back; a string literal is taken as UTF-8 text.

#include <QByteArray>
#include <QString>

// Password scheme 1: user passwords (AdmUser.Jelszo). The scrambled form is one byte longer
// than the plain text; an empty text is its own scrambled form.
QByteArray CodeText(const QByteArray &szText);
// The plain text and bResult true when szText is a valid scrambled text; otherwise szText
// unchanged and bResult false.
QByteArray DecodeText(const QByteArray &szText, bool &bResult);
QByteArray DecodeText(const QByteArray &szText);
QString CodeText(const QString &szText);
QString DecodeText(const QString &szText, bool &bResult);
QString DecodeText(const QString &szText);
inline QString CodeText(const char *szText)
{
    return CodeText(QString::fromUtf8(szText));
}
inline QString DecodeText(const char *szText)
{
    return DecodeText(QString::fromUtf8(szText));
}

// Password scheme 2: the password inside a stored connection string. The byte forms scramble
// 1250 bytes one for one. The text forms carry any text: their scrambled form never holds ";",
// a line break or a zero byte, and it reads back as the text it was made of.
QByteArray CodeTextNew(const QByteArray &szText);
QByteArray DecodeTextNew(const QByteArray &szText, bool &bResult);
QByteArray DecodeTextNew(const QByteArray &szText);
QString CodeTextNew(const QString &szText);
QString DecodeTextNew(const QString &szText, bool &bResult);
QString DecodeTextNew(const QString &szText);
inline QString CodeTextNew(const char *szText)
{
    return CodeTextNew(QString::fromUtf8(szText));
}
inline QString DecodeTextNew(const char *szText)
{
    return DecodeTextNew(QString::fromUtf8(szText));
}

// The text scrambler. Plain texts must not hold the bytes 0x86, 0x87, 0xA4, 0xA6 and 0xB6
// (in 1250: † ‡ ¤ ¦ ¶). Text between the markers "{~!" and "!~{" is kept as it is (the markers
// themselves are dropped by decodetxt). Two scramblings of one text differ.
QByteArray codetxt(const QByteArray &s);
QByteArray decodetxt(const QByteArray &s);
QString codetxt(const QString &s);
QString decodetxt(const QString &s);
inline QString codetxt(const char *s)
{
    return codetxt(QString::fromUtf8(s));
}
inline QString decodetxt(const char *s)
{
    return decodetxt(QString::fromUtf8(s));
}
