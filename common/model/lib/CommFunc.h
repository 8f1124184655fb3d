#pragma once
// The suite's toolbox of free routines: parameter strings, dates,
// conversions, small SQL text builders and system queries.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <stdexcept>

#include "platform/core/MessageBox.h"

class QNetworkReply;

// ---------------------------------------------------------------------------
// Conversion errors
//
// Raised by the conversions of malformed values (MyStrToFloat, VarToInt, VarToFloat,
// normalizeToDate, round2); what() holds the Hungarian message in UTF-8.

class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// A Null variant: invalid, or holding a null value (a NULL field).
bool VarIsNull(const QVariant &v);

// ---------------------------------------------------------------------------
// Parameter strings: name=value entries joined by a separator the caller names.
//
// Names compare without regard to case; an entry without "=" is carried along unchanged.
// The rewriting operations write every entry followed by the separator, so "A=1;B=2"
// comes back as "A=1;B=2;" and an empty input as "" (Replace, Delete) or "X=v;" (Add).
// Line breaks in the input also end an entry. The input is never changed.

QString GetParamFromStr(const QString &szText, const QString &szParam, const QString &szSzeparate);
// The entry's value replaced; the entry is written with the name as the caller wrote it.
// An absent name adds nothing.
QString ReplaceParamFromStr(const QString &szText, const QString &szParam, const QString &szNewParam,
                            const QString &szSzeparate);
// Appends the entry after the last one, also when one of that name exists already.
QString AddParamFromStr(const QString &szText, const QString &szParam, const QString &szValue,
                        const QString &szSzeparate);
// Removes the first entry of that name.
QString DelParamFromStr(const QString &szText, const QString &szParam, const QString &szSzeparate);
// The value of name v in a list of name=value lines; empty when missing.
QString GetStrListValue(const QStringList &params, const QString &v);
// Replaces every ".name." of sql by the value, entry by entry of pars (entries separated by
// token), with regard to case. Entries without a name are skipped.
// The values are pasted into the SQL text as they are: only trusted values (the program's own
// numbers and names) belong here; anything a user typed goes in as a bound value.
QString getParamSQL(const QString &sql, const QString &pars, const QString &token);

// ---------------------------------------------------------------------------
// Dates. Text form "yyyy.MM.dd" everywhere, never the machine's locale.

int CurrentMonth();
QDate FirstDayOfMonth(const QDate &dtDate);
QDate LastDayOfMonth(const QDate &dtDate);
// The first day of the next month; the date itself when SameIfFirstDay and it is a first day.
QDate getNextMonthDateClient(const QDate &datum, bool SameIfFirstDay);
// Null stays Null (and so does a blank text); otherwise the date part as a QDate. Reads a
// QDate, a QDateTime or a text "yyyy.MM.dd" (also "yyyy.MM.dd." and "yyyy-MM-dd"), optionally
// followed by a time. Raises EConvertError for any other value.
QVariant normalizeToDate(const QVariant &d);
// start <= d <= end (date and time compared); a Null end and a Null start both stand for the
// largest date, so an open end is open and a missing start is false for every date.
bool isKoztevan(const QDate &d, const QVariant &start, const QVariant &end);
// "yyyy.MM.dd"; empty for no date.
QString shortDateForm(const QDate &d);
// "2024. 1. 5" (year, month and day without leading zeros, each followed by ". " but the last).
QString dottedDateText(const QDate &d);
QString shortDateForm(const QDateTime &d);
QString shortDateFormQuoted(const QDate &d);
QString shortDateFormQuoted(const QDateTime &d);

// ---------------------------------------------------------------------------
// Numbers, text and variants

// 0 for Null and for a blank text; doubles and decimal texts round half to even.
// Raises EConvertError for a malformed text, a value beyond the int range or a kind that is
// not a number.
int VarToInt(const QVariant &v);
// 0 for Null and for a blank text; texts as MyStrToFloat reads them. Raises EConvertError.
double VarToFloat(const QVariant &v);
QVariant IfThenVar(bool b, const QVariant &iftrue, const QVariant &iffalse);
bool IsCheckNullOrWhiteSpace(const QVariant &v);
inline int boolToInt(bool b)
{
    return b ? 1 : 0;
}
inline QString boolToStr01(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}
// One of the digits 0-9.
bool IsNumber(QChar c);
// Not empty and the first character is a digit.
bool IsNumberS(const QString &s);
// Decimal numbers are read with "," as the decimal separator, or "." (one of them, once),
// an optional sign and exponent, no thousands groups, blanks around allowed.
bool IsFloatNumber(const QString &s);
// ifempty when s holds nothing but white space (see removeWhiteChars); otherwise the number
// of s with its white space removed ("1 234,5" is 1234.5). Raises EConvertError when malformed.
double MyStrToFloat(const QString &s, double ifempty);
// x + 0.00000000001 rounded to the nearest whole number, halves to even (2.5 -> 3, -2.5 -> -2).
// Raises EConvertError for a value that is not finite or beyond 64 bits.
qint64 round2(double x);
// Exactly bPrecision decimals (halves away from zero), no grouping, decimal separator chReplace.
QString FloatToStrEx(double dValue, QChar chReplace, int bPrecision);
// The integer part grouped by threes with single blanks, a leading sign kept in front; the
// fraction from the first "," (else ".") on appended, at most 30 characters of it.
QString getEzresCsoportositas(const QString &x);
// s without blanks, tabs, line feeds, carriage returns and non-breaking spaces.
QString removeWhiteChars(const QString &s);
// s without blanks and control characters (up to U+0020) at either end.
QString Trim(const QString &s);
// The file name without folder ("/" or "\\") and with every occurrence of its extension removed.
QString extractFileNameMinusExtension(const QString &path);
// The sum of the byte values.
qint64 getCRC(const QByteArray &s);
// The sum of the text's code page 1250 byte values (a character 1250 lacks counts as "?").
qint64 getCRC(const QString &s);
// A colour (0xBBGGRR) that stands out against the background.
inline int InvertColor(int clColor, int clBackColor)
{
    return clColor ^ 0xFFFFFF ^ clBackColor;
}
// SQL literal of a value: s when v is Null (or, with EmptyNull, blank); otherwise the value's
// text in single quotes with inner quotes doubled. Dates as "yyyy.MM.dd" (with
// " hh:mm:ss" for a date-time that has a time), booleans as 1/0, numbers with a decimal point.
// The result is pasted into SQL text: for values the program trusts; new code binds values.
QString isNullQuoted(const QVariant &v, bool EmptyNull, const QString &s);
// The integers joined by "," for SQL IN lists; empty for an empty list.
QString buildInList(const QList<int> &values);
bool VarsIn(int id, const QList<int> &values);
bool VarsInString(const QString &value, const QStringList &values);
bool ContainsString(const QStringList &miben, const QString &mi);
// Appends " AND " when s is not empty, then cond when it is not empty.
void addAnd(QString &s, const QString &cond);
// Parts of a statement's text, each found as written in upper case: from the first "WHERE" up
// to the first "ORDER BY" or "GROUP BY" after it (else to the end); from the first "GROUP BY" up
// to the first "ORDER BY" or "HAVING" after it (else to the end); from the first "ORDER BY" to
// the end. Empty when the keyword is missing.
QString ExtractSQLWhere(const QString &sql);
QString ExtractSQLGroupBy(const QString &sql);
QString ExtractSQLOrderBy(const QString &sql);

// ---------------------------------------------------------------------------
// Files, system and processes

// The program file name of the template-cutting program looked for among running processes.
inline constexpr char KordevalExeName[] = "Kordeval.exe";

// Appends szText as one line (UTF-8, "\n") to the file, creating it when missing, and one empty
// line more when bSoremeles. False when the file cannot be opened or written.
bool SaveStrToTextFile(const QString &szFileName, const QString &szText, bool bSoremeles);
// Writes text to "TEMP/~" + filename in the user's data folder, creating the folder; swallows
// every error.
void SaveTempFile(const QString &filename, const QString &text);
// Each of \ / : * ? " < > | replaced by ReplaceStr.
QString ValidFileName(const QString &FileName, const QString &ReplaceStr);
// The temporary folder with a trailing "/".
QString GetWindowsTempDir();
// The user's Documents folder with a trailing "/"; empty when there is none. The owner
// (a window) is not needed here.
QString getDocumentPath(const QObject *owner = nullptr);
// The host name, at most 127 characters.
QString GetPCName();
// The first IPv4 address of an interface that is up and not the loopback; empty when none.
QString getIP();
// True when an executable of that name is found on the PATH (there are no registered
// automation classes here, so "Excel.Application" is never installed).
bool IsApplicationInstalled(const QString &szAppName);
// Always false: there is no .NET Framework here.
bool NetFramework4Installed();
// True when a running process's name (its command name, executable path or first argument)
// ends with pr, without regard to case and trailing blanks. False for an empty pr.
bool existsProcess(const QString &pr);
// Downloads an http or https URL into DestFile (replaced only when the whole body arrived).
// False on any failure, an HTTP error status included; never raises. Waits in a local event loop.
bool DownloadFile(const QString &SourceFile, const QString &DestFile);
// Waits in a local event loop (user input excluded) until reply has finished. True when it
// ended without a network error and with a 2xx HTTP status.
bool AwaitReply(QNetworkReply *reply);
// The word processor's release and build read as "release,build" (0.34 for 1.0.0.34), from the
// file "pennard.version" in folder, which holds its four-part version ("1.0.0.34"). 0 when the
// file is missing or malformed.
double getSzovSzerkBuild(const QString &folder);
// The word processor's variable file "PennardVar.ini" in the user's data folder.
QString PennardVarIniFileName();
// Appends the memo variable v (each "&" written as "ß") with the lines of tmp to the variable
// file (code page 1250, CRLF lines): [MEMOVALTOZO], v=MEMOVALTOZO1, an empty line,
// [MEMOVALTOZO1], SOR1=..., SOR2=... Existing content is kept byte for byte. False when the
// file cannot be written.
bool addMemoFieldTOPennardWarINI(const QStringList &tmp, const QString &v);
