#pragma once
// Small text helpers of the fixed-width files the payments program writes: padding, digit
// filtering, quoting, words of a text, the WHERE lines of an SQL text, and whether a folder lies
// on a removable or hot-plug device. Texts are Unicode; widths count characters.

#include <QString>
#include <QStringList>

// text padded with fill on the left (LPAD) or the right (RPAD) to width characters; a longer
// text is cut to its first width characters by both.
QString LPAD(const QString &text, int width, QChar fill);
QString RPAD(const QString &text, int width, QChar fill);

// The digits "0" to "9" of text in their order.
QString DigitsOnly(const QString &text);
// "." for an empty text; text when it starts with "."; else "." followed by text.
QString AddLeadingDot(const QString &text);
// text with every double quote removed, between double quotes.
QString DoubleQuote(const QString &text);

// The 1-based position of the first character of the n-th word of text, words being runs of
// characters not in delimiters; 0 when text has fewer words.
int WordPosition(int n, const QString &text, const QString &delimiters);
// The n-th word; empty when there is none.
QString ExtractWord(int n, const QString &text, const QString &delimiters);

// The lines from each line whose first blank-separated word, upper-cased, is "WHERE", up to but
// not including the next line whose first word is "GROUP" or "ORDER".
QStringList ExtractWhereLines(const QStringList &lines);

// Whether path lies on a removable or hot-plug block device: the mount table names the device
// of the longest mount point holding path, and the block device tree tells whether that device
// (or the disk it is a partition of) is removable or hangs on a USB bus. A path on no device
// (a network or memory file system) is not removable.
bool IsRemovableDrive(const QString &path);
// The same with the mount table and the block device tree ("/sys/class/block") given, for tests.
bool IsRemovableDrive(const QString &path, const QString &mountTable, const QString &blockDevices);
