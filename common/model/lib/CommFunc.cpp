/*
 * Gathers the stateless helpers for parameter strings, dates, numbers, SQL fragments, files,
 * processes and downloads. The public conversions lean on a few private parsers: splitEntries and
 * indexOfName read "name=value" strings, momentOf reads dates and parseDecimal reads numbers, so a
 * change in one of these reaches several callers at once. In the date and number conversions Null
 * and blank input has a quiet result, while malformed or overflowing input raises EConvertError.
 * The file and network functions report failure through their return value, except SaveTempFile,
 * which stays silent.
 */
#include "common/model/lib/CommFunc.h"

#include "platform/files/CodePage.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdio>
#include <limits>
#include <optional>

// ---------------------------------------------------------------------------

EConvertError::EConvertError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

bool VarIsNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// ---------------------------------------------------------------------------
// Parameter strings

namespace {

// The entries of a parameter string: separators and line breaks end an entry; an empty part
// between two of them is an empty entry; a break at the very end adds none.
QStringList splitEntries(const QString &text, const QString &separator)
{
    QString t = text;
    // Turning the separator into a line break lets one loop handle both kinds of ending. It is
    // matched without regard to case, which matters if the separator contains letters. "A=1;;B=2;"
    // with ";" gives the three entries "A=1", "" and "B=2".
    if (!separator.isEmpty())
        t.replace(separator, QStringLiteral("\n"), Qt::CaseInsensitive);
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == u'\r' || c == u'\n') {
            lines << line;
            line.clear();
            // A carriage return followed by a line feed is one break; without the skip each
            // Windows line end would add an empty entry.
            if (c == u'\r' && i + 1 < t.size() && t.at(i + 1) == u'\n')
                ++i;
        } else {
            line += c;
        }
    }
    // Adds a last entry that no separator closed.
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// Puts the separator after each entry, the last one included: "A=1;B=2" comes back as "A=1;B=2;".
// As splitEntries ignores that closing separator, repeated edits do not make the string grow. Line
// breaks of the input come back as separators.
QString joinEntries(const QStringList &lines, const QString &separator)
{
    QString result;
    for (const QString &line : lines)
        result += line + separator;
    return result;
}

// Index of the first entry named name (the part before its first "="), without regard to case.
qsizetype indexOfName(const QStringList &lines, const QString &name)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Entries without "=" have no name and are passed over. Names are not trimmed, so " A=1"
        // is not found under "A".
        const qsizetype eq = lines.at(i).indexOf(u'=');
        if (eq >= 0 && QStringView(lines.at(i)).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The value is what follows the first "=", so "A=x=y" gives "x=y". A missing name and an empty
// value both give an empty text and cannot be told apart by the caller.
QString valueOf(const QStringList &lines, const QString &name)
{
    const qsizetype i = indexOfName(lines, name);
    if (i < 0)
        return {};
    const QString &line = lines.at(i);
    return line.mid(line.indexOf(u'=') + 1);
}

} // namespace

QString GetParamFromStr(const QString &szText, const QString &szParam, const QString &szSzeparate)
{
    return valueOf(splitEntries(szText, szSzeparate), szParam);
}

// Changes the first entry of that name and writes the name as spelled in szParam. A name that is
// not there is not added; the string is still rebuilt with a separator at its end.
QString ReplaceParamFromStr(const QString &szText, const QString &szParam, const QString &szNewParam,
                            const QString &szSzeparate)
{
    QStringList lines = splitEntries(szText, szSzeparate);
    const qsizetype i = indexOfName(lines, szParam);
    if (i >= 0)
        lines[i] = szParam + u'=' + szNewParam;
    return joinEntries(lines, szSzeparate);
}

// Appends without looking for an entry of the same name. As lookups return the first match, an
// earlier entry keeps hiding the new one; use ReplaceParamFromStr to change a value.
QString AddParamFromStr(const QString &szText, const QString &szParam, const QString &szValue,
                        const QString &szSzeparate)
{
    QStringList lines = splitEntries(szText, szSzeparate);
    lines << szParam + u'=' + szValue;
    return joinEntries(lines, szSzeparate);
}

// Removes the first match only, so a later entry of the same name becomes the one that lookups
// find.
QString DelParamFromStr(const QString &szText, const QString &szParam, const QString &szSzeparate)
{
    QStringList lines = splitEntries(szText, szSzeparate);
    const qsizetype i = indexOfName(lines, szParam);
    if (i >= 0)
        lines.removeAt(i);
    return joinEntries(lines, szSzeparate);
}

QString GetStrListValue(const QStringList &params, const QString &v)
{
    return valueOf(params, v);
}

QString getParamSQL(const QString &sql, const QString &pars, const QString &token)
{
    QString result = sql;
    // Placeholders are names between dots: with "ID=5", "WHERE A = .ID." becomes "WHERE A = 5".
    // The entries are applied one after the other to the same text, so a value that contains a
    // later entry's placeholder is filled in as well. Values are inserted as given, so a text
    // value has to arrive already quoted.
    for (const QString &entry : splitEntries(pars, token)) {
        const qsizetype eq = entry.indexOf(u'=');
        // Skips entries without "=" and those with an empty name, whose placeholder would be two
        // dots.
        if (eq <= 0)
            continue;
        result.replace(u'.' + entry.left(eq) + u'.', entry.mid(eq + 1), Qt::CaseSensitive);
    }
    return result;
}

// ---------------------------------------------------------------------------
// Dates

namespace {

QString dateText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

// A date, a date-time or a date text as a date and a time; nullopt for Null and blank texts.
struct Moment {
    QDate date;
    QTime time;
    // Orders by date first and by time only within the same day. A comparison written by hand
    // supplies the operators <, <=, > and >= but not ==.
    auto operator<=>(const Moment &o) const
    {
        if (date != o.date)
            return date < o.date ? std::strong_ordering::less : std::strong_ordering::greater;
        if (time != o.time)
            return time < o.time ? std::strong_ordering::less : std::strong_ordering::greater;
        return std::strong_ordering::equal;
    }
};

std::optional<Moment> momentOf(const QVariant &v)
{
    if (VarIsNull(v))
        return std::nullopt;
    switch (v.typeId()) {
    // A plain date becomes midnight and so compares as the start of its day. An invalid date
    // leaves the switch and raises the error at the end.
    case QMetaType::QDate:
        if (v.toDate().isValid())
            return Moment{v.toDate(), QTime(0, 0)};
        break;
    case QMetaType::QDateTime:
        if (v.toDateTime().isValid())
            return Moment{v.toDateTime().date(), v.toDateTime().time()};
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = v.toString().trimmed();
        if (text.isEmpty())
            return std::nullopt;
        // The back reference demands the same separator twice: "2024.3.5." and "2024-03-05T10:20"
        // fit, "2024.03-05" does not. Hours and minutes come together; seconds and then a fraction
        // may follow.
        static const QRegularExpression re(
            QStringLiteral("^([0-9]{4})([.-])([0-9]{1,2})\\2([0-9]{1,2})\\.?"
                           "(?:[ T]([0-9]{1,2}):([0-9]{2})(?::([0-9]{2})(?:\\.([0-9]{1,3}))?)?)?$"));
        const auto m = re.match(text);
        if (m.hasMatch()) {
            const QDate date(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
            QTime time(0, 0);
            // Seconds that were not typed read as 0. The fraction is padded on the right, so ".5"
            // means 500 milliseconds and not 5.
            if (m.hasCaptured(5))
                time = QTime(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).toInt(),
                             m.captured(8).leftJustified(3, u'0').toInt());
            // The pattern checks the shape alone. "2024.02.30" or an hour of 25 passes it and is
            // caught here, ending in the error below.
            if (date.isValid() && time.isValid())
                return Moment{date, time};
        }
        throw EConvertError(QStringLiteral("'%1' nem érvényes dátum.").arg(text));
    }
    default: break;
    }
    throw EConvertError(QStringLiteral("'%1' nem érvényes dátum.").arg(v.toString()));
}

} // namespace

int CurrentMonth()
{
    return QDate::currentDate().month();
}

QDate FirstDayOfMonth(const QDate &dtDate)
{
    return dtDate.isValid() ? QDate(dtDate.year(), dtDate.month(), 1) : QDate();
}

// The length of the month comes from the calendar, leap years included: 2024.02.10 gives
// 2024.02.29. An invalid date gives an invalid one.
QDate LastDayOfMonth(const QDate &dtDate)
{
    return dtDate.isValid() ? QDate(dtDate.year(), dtDate.month(), dtDate.daysInMonth()) : QDate();
}

QDate getNextMonthDateClient(const QDate &datum, bool SameIfFirstDay)
{
    if (!datum.isValid())
        return {};
    if (SameIfFirstDay && datum.day() == 1)
        return datum;
    // Goes to the first day before adding the month: 2024.01.31 becomes 2024.01.01 and then
    // 2024.02.01. With SameIfFirstDay a date that is already a first day has been returned
    // unchanged above.
    return FirstDayOfMonth(datum).addMonths(1);
}

// Drops the time of day. Null and blank texts give an invalid variant, while a text that is not a
// date raises EConvertError.
QVariant normalizeToDate(const QVariant &d)
{
    const auto m = momentOf(d);
    if (!m)
        return {};
    return QVariant(m->date);
}

bool isKoztevan(const QDate &d, const QVariant &start, const QVariant &end)
{
    if (!d.isValid())
        return false;
    // The day is tested as its midnight and both bounds are inclusive. A start at 10:00 on the
    // same day therefore excludes it, while an end on that day at any time includes it.
    const Moment day{d, QTime(0, 0)};
    // Both bounds are read before either is judged, so a malformed end raises even when the start
    // is missing.
    const auto from = momentOf(start);
    const auto to = momentOf(end);
    // A Null bound is the largest date: a missing start excludes every date.
    if (!from)
        return false;
    return *from <= day && (!to || day <= *to);
}

QString dottedDateText(const QDate &d)
{
    const QChar separator = QLatin1Char('.');
    // The separator fills both %2 places. Month and day are not padded, so 5 March 2024 gives
    // "2024. 3. 5", unlike the two-digit form of dateText.
    return QStringLiteral("%1%2 %3%2 %4").arg(d.year()).arg(separator).arg(d.month()).arg(d.day());
}

QString shortDateForm(const QDate &d)
{
    return dateText(d);
}

QString shortDateForm(const QDateTime &d)
{
    return dateText(d.date());
}

// The text consists of digits and dots, so nothing in it needs escaping. An invalid date gives a
// pair of quotes with nothing between them, not NULL.
QString shortDateFormQuoted(const QDate &d)
{
    return u'\'' + dateText(d) + u'\'';
}

QString shortDateFormQuoted(const QDateTime &d)
{
    return u'\'' + dateText(d.date()) + u'\'';
}

// ---------------------------------------------------------------------------
// Numbers, text and variants

namespace {

// A decimal number with "," or "." as the decimal separator; nullopt when malformed.
std::optional<double> parseDecimal(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral("^[+-]?(?:[0-9]+(?:[.,][0-9]*)?|[.,][0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    if (!re.match(text).hasMatch())
        return std::nullopt;
    QString c = text;
    c.replace(u',', u'.');
    bool ok = false;
    const double value = c.toDouble(&ok); // QString::toDouble is locale-free
    // A well-formed text can still exceed the range of a double, for example "1e999"; it counts as
    // malformed.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

[[noreturn]] void notANumber(const QString &text)
{
    throw EConvertError(QStringLiteral("'%1' nem érvényes szám.").arg(text));
}

[[noreturn]] void notAnInteger(const QString &text)
{
    throw EConvertError(QStringLiteral("'%1' nem érvényes egész szám.").arg(text));
}

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
// The range is tested on the double, because converting an out-of-range double to int is
// undefined. The text serves only the error message.
int roundToInt(double value, const QString &text)
{
    const double r = std::nearbyint(value);
    if (!std::isfinite(r) || r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max())
        notAnInteger(text);
    return int(r);
}

bool isTextKind(const QVariant &v)
{
    const int t = v.typeId();
    return t == QMetaType::QString || t == QMetaType::QByteArray || t == QMetaType::QChar;
}

} // namespace

// Null, blank text and false give 0. Values that do not fit an int raise EConvertError instead of
// being cut, and so do types that are neither numbers nor text, such as dates.
int VarToInt(const QVariant &v)
{
    if (VarIsNull(v))
        return 0;
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return v.toInt();
    case QMetaType::Long:
    case QMetaType::LongLong: {
        const qlonglong n = v.toLongLong();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            notAnInteger(v.toString());
        return int(n);
    }
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong n = v.toULongLong();
        // Compared as unsigned; a signed comparison could take a very large value for a negative
        // one and let it pass.
        if (n > qulonglong(std::numeric_limits<int>::max()))
            notAnInteger(v.toString());
        return int(n);
    }
    case QMetaType::Double:
    case QMetaType::Float: return roundToInt(v.toDouble(), v.toString());
    default: break;
    }
    if (!isTextKind(v))
        notAnInteger(v.toString());
    const QString text = v.toString().trimmed();
    if (text.isEmpty())
        return 0;
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    // Whole numbers are read as integers and not through a double. The flag from toLongLong
    // catches texts too long even for 64 bits.
    if (integer.match(text).hasMatch()) {
        bool ok = false;
        const qlonglong n = text.toLongLong(&ok);
        if (!ok || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            notAnInteger(text);
        return int(n);
    }
    // Decimal texts are rounded like doubles: "12,5" gives 12 and "13,5" gives 14. Only the ends
    // were trimmed, so "1 000" raises here although VarToFloat reads it as 1000.
    const auto value = parseDecimal(text);
    if (!value)
        notAnInteger(text);
    return roundToInt(*value, text);
}

double VarToFloat(const QVariant &v)
{
    if (VarIsNull(v))
        return 0;
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float: return v.toDouble();
    default: break;
    }
    if (!isTextKind(v))
        notANumber(v.toString());
    // Text is read with its blanks removed, and blank text gives 0.
    return MyStrToFloat(v.toString(), 0);
}

// Both values are computed before the call, unlike with the ?: operator, so neither may depend on
// the condition being true or false.
QVariant IfThenVar(bool b, const QVariant &iftrue, const QVariant &iffalse)
{
    return b ? iftrue : iffalse;
}

bool IsCheckNullOrWhiteSpace(const QVariant &v)
{
    // The number 0 is not blank, since its text is "0".
    return VarIsNull(v) || v.toString().trimmed().isEmpty();
}

bool IsNumber(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsNumberS(const QString &s)
{
    // Looks at the first character alone: "12a" passes, "-5" and an empty text do not.
    // IsFloatNumber judges the whole text.
    return !s.isEmpty() && IsNumber(s.at(0));
}

// Trims only the ends, so it refuses "1 000", which MyStrToFloat would convert.
bool IsFloatNumber(const QString &s)
{
    return parseDecimal(s.trimmed()).has_value();
}

// Blanks are removed everywhere, so "1 234,5" gives 1234.5. A text of blanks alone gives ifempty;
// anything else that is no number raises, and the message quotes the text as it was passed.
double MyStrToFloat(const QString &s, double ifempty)
{
    const QString text = removeWhiteChars(s);
    if (text.isEmpty())
        return ifempty;
    const auto value = parseDecimal(text);
    if (!value)
        notANumber(s);
    return *value;
}

qint64 round2(double x)
{
    // The small addition lifts positive halves, and values a hair below them, over the edge: 2.5
    // gives 3, where nearbyint alone would give 2. It works upward for negative numbers as well,
    // so -2.5 gives -2. For large values it is lost in the precision of the double.
    const double r = std::nearbyint(x + 0.00000000001);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!std::isfinite(r) || r >= 9223372036854775808.0 || r < -9223372036854775808.0)
        throw EConvertError(QStringLiteral("'%1' nem kerekíthető egész számra.").arg(x));
    return qint64(r);
}

QString FloatToStrEx(double dValue, QChar chReplace, int bPrecision)
{
    // Values that are not finite have no digits for the steps below to work on, so they leave
    // early as words.
    if (std::isnan(dValue))
        return QStringLiteral("NAN");
    if (std::isinf(dValue))
        return dValue < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const int decimals = std::clamp(bPrecision, 0, 30);

    // Eighteen significant digits, then rounded half away from zero at the wanted decimal.
    char buf[40];
    // The sign is left out and put back at the end, so the digit steps work on a plain positive
    // number.
    std::snprintf(buf, sizeof buf, "%.17e", std::fabs(dValue));
    const QByteArray sci(buf);
    const qsizetype e = sci.indexOf('e');
    // Skips the point by its position and drops the exponent. For 0.05 the result is
    // "500000000000000028" with the exponent -2.
    QByteArray digits = sci.left(1) + sci.mid(2, e - 2); // 18 digits, the point after the first
    const int exponent = sci.mid(e + 1).toInt();

    // digits[0] has the place value 10^exponent; keep the places down to 10^-decimals.
    int intDigits = exponent + 1; // digits before the decimal point
    // Numbers below 1 get zeros in front so that one digit stands before the point. 0.05 has -1
    // integer digits, gets two zeros and becomes "00500000000000000028" with one integer digit.
    if (intDigits < 1) {
        digits.prepend(QByteArray(1 - intDigits, '0'));
        intDigits = 1;
    }
    // The digits that survive; the one right after them decides the rounding. For 0.05 with one
    // decimal two are kept, the next is 5, and the result is "0.1".
    const int keep = intDigits + decimals;
    // Makes sure that the deciding digit exists when more decimals are wanted than the number has
    // digits.
    if (digits.size() < keep + 1)
        digits.append(QByteArray(keep + 1 - digits.size(), '0'));
    const bool roundUp = digits.at(keep) >= '5';
    digits.truncate(keep);
    if (roundUp) {
        // Carries from right to left: a 9 turns to 0 and hands the carry on, any other digit takes
        // it and ends the loop.
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
        }
        // The carry ran past the first digit, so the integer part grows by one: 9.99 with one
        // decimal goes from "99" to "00" to "100" and reads "10.0".
        if (i < 0) {
            digits.prepend('1');
            ++intDigits;
        }
    }
    QString text = QString::fromLatin1(digits.left(intDigits));
    // Leading zeros of the integer part (from the padding above) go, one zero stays.
    while (text.size() > 1 && text.at(0) == u'0')
        text.remove(0, 1);
    if (decimals > 0)
        text += chReplace + QString::fromLatin1(digits.mid(intDigits));
    // Checked after rounding, so -0.001 with two decimals gives "0.00" and not "-0.00".
    const bool allZero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
    if (dValue < 0 && !allZero)
        text.prepend(u'-');
    return text;
}

QString getEzresCsoportositas(const QString &x)
{
    // A comma is looked for first and a dot only without one. The fraction is taken together with
    // its separator and is not grouped, so "1234567,89" gives "1 234 567,89".
    qsizetype sep = x.indexOf(u',');
    if (sep < 0)
        sep = x.indexOf(u'.');
    const QString whole = sep < 0 ? x : x.left(sep);
    const QString fraction = sep < 0 ? QString() : x.mid(sep, 30);

    // A leading sign stays in front of the first group.
    qsizetype start = 0;
    if (!whole.isEmpty() && (whole.at(0) == u'-' || whole.at(0) == u'+'))
        start = 1;
    const QString body = whole.mid(start);
    QString grouped;
    // The first group takes the remainder, so that the others have exactly three digits: 7 digits
    // start with 1, while 6 start with a full group instead of an empty one.
    const qsizetype first = body.size() % 3 == 0 ? 3 : body.size() % 3;
    grouped = body.left(first);
    for (qsizetype i = first; i < body.size(); i += 3)
        grouped += u' ' + body.mid(i, 3);
    return whole.left(start) + grouped + fraction;
}

QString removeWhiteChars(const QString &s)
{
    QString result;
    result.reserve(s.size());
    for (const QChar c : s) {
        // The no-break space 0xA0 is listed too, because it often serves as a thousands separator
        // in formatted numbers.
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r' && c != QChar(0xA0))
            result += c;
    }
    return result;
}

// Cuts everything up to the blank in character order, control characters included, but leaves a
// no-break space; QString::trimmed differs in both points.
QString Trim(const QString &s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s.at(b).unicode() <= u' ')
        ++b;
    while (e > b && s.at(e - 1).unicode() <= u' ')
        --e;
    return s.mid(b, e - b);
}

QString extractFileNameMinusExtension(const QString &path)
{
    // Accepts both kinds of slash. Without one the position is -1, and the whole path is taken as
    // the name.
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    QString name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0) {
        const QString ext = name.mid(dot);
        name.remove(ext, Qt::CaseSensitive);
    }
    return name;
}

// A plain sum of the byte values, so the order of the bytes does not matter: "AB" and "BA" both
// give 131. The cast is needed because char may be signed, and bytes from 128 up would then be
// subtracted.
qint64 getCRC(const QByteArray &s)
{
    qint64 sum = 0;
    for (const char c : s)
        sum += static_cast<unsigned char>(c);
    return sum;
}

qint64 getCRC(const QString &s)
{
    // Text is summed in the one-byte code page; with UTF-8 an accented letter would count as two
    // bytes and give another sum.
    return getCRC(encodeCodePage(s, CodePage::CP1250));
}

// The text s stands in for a missing value and is returned without quotes, so it can be an SQL
// word such as NULL. EmptyNull extends this to blank texts; without it they become a quoted text.
QString isNullQuoted(const QVariant &v, bool EmptyNull, const QString &s)
{
    if (VarIsNull(v))
        return s;
    QString text;
    switch (v.typeId()) {
    case QMetaType::QDate: text = dateText(v.toDate()); break;
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        text = dateText(dt.date());
        // Midnight is taken as a date without a time, so only other times are written. Fractions
        // of a second are dropped.
        if (dt.time() != QTime(0, 0))
            text += dt.time().toString(QStringLiteral(" hh:mm:ss"));
        break;
    }
    case QMetaType::Bool: text = boolToStr01(v.toBool()); break;
    default: text = v.toString(); break;
    }
    if (EmptyNull && text.trimmed().isEmpty())
        return s;
    // Doubles the quotes inside the value before the outer ones are added, so a'b becomes 'a''b'
    // and stays one literal.
    text.replace(u'\'', QStringLiteral("''"));
    return u'\'' + text + u'\'';
}

// An empty list gives an empty text, so the caller has to deal with that case before writing IN
// (...).
QString buildInList(const QList<int> &values)
{
    QStringList parts;
    parts.reserve(values.size());
    for (const int v : values)
        parts << QString::number(v);
    return parts.join(u',');
}

bool VarsIn(int id, const QList<int> &values)
{
    return values.contains(id);
}

bool VarsInString(const QString &value, const QStringList &values)
{
    return values.contains(value, Qt::CaseSensitive);
}

bool ContainsString(const QStringList &miben, const QString &mi)
{
    return VarsInString(mi, miben);
}

void addAnd(QString &s, const QString &cond)
{
    // Joins only when s already holds something: adding "A=1" and then "B=2" to an empty text
    // gives "A=1 AND B=2".
    if (!s.isEmpty())
        s += QStringLiteral(" AND ");
    if (!cond.isEmpty())
        s += cond;
}

namespace {

// From the first keyword from up to the first of the ends after it, else to the end.
QString sqlPart(const QString &sql, const QString &from, const QStringList &ends)
{
    // The search is case-sensitive and takes the first occurrence, so keywords must be in
    // capitals, and one inside a subquery counts as well. The ends are looked for after the
    // keyword; the nearest one wins, whatever its place in the list.
    const qsizetype start = sql.indexOf(from);
    if (start < 0)
        return {};
    qsizetype end = sql.size();
    for (const QString &e : ends) {
        const qsizetype at = sql.indexOf(e, start + from.size());
        if (at >= 0 && at < end)
            end = at;
    }
    return sql.mid(start, end - start);
}

} // namespace

// The result keeps its keyword and any blank before the next one: "SELECT A FROM T WHERE A=1 ORDER
// BY A" gives "WHERE A=1 ".
QString ExtractSQLWhere(const QString &sql)
{
    return sqlPart(sql, QStringLiteral("WHERE"), {QStringLiteral("ORDER BY"), QStringLiteral("GROUP BY")});
}

QString ExtractSQLGroupBy(const QString &sql)
{
    return sqlPart(sql, QStringLiteral("GROUP BY"), {QStringLiteral("ORDER BY"), QStringLiteral("HAVING")});
}

QString ExtractSQLOrderBy(const QString &sql)
{
    return sqlPart(sql, QStringLiteral("ORDER BY"), {});
}

// ---------------------------------------------------------------------------
// Files, system and processes

namespace {

QString userDataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString withTrailingSlash(const QString &dir)
{
    // An empty path stays empty; with a slash added it would point to the root directory.
    if (dir.isEmpty() || dir.endsWith(u'/'))
        return dir;
    return dir + u'/';
}

} // namespace

// Appends, and creates the file if needed. bSoremeles adds a second line end, thus an empty line
// after the text.
bool SaveStrToTextFile(const QString &szFileName, const QString &szText, bool bSoremeles)
{
    QFile file(szFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QByteArray data = szText.toUtf8() + '\n';
    if (bSoremeles)
        data += '\n';
    const bool written = file.write(data) == data.size();
    // A complete write may still sit in the buffer, so success also needs the flush.
    return file.flush() && written;
}

// A best-effort dump: without a data folder, or when the file cannot be opened, it returns without
// a sign. A file of the same name is replaced.
void SaveTempFile(const QString &filename, const QString &text)
{
    const QString base = userDataDir();
    if (base.isEmpty())
        return;
    const QString dir = base + QStringLiteral("/TEMP");
    if (!QDir().mkpath(dir))
        return;
    QFile file(dir + QStringLiteral("/~") + filename);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8());
}

// Each forbidden character is replaced on its own: "a:b?" with "_" gives "a_b_", and an empty
// ReplaceStr drops them. ReplaceStr itself is not checked.
QString ValidFileName(const QString &FileName, const QString &ReplaceStr)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    QString result;
    result.reserve(FileName.size());
    for (const QChar c : FileName) {
        if (forbidden.contains(c))
            result += ReplaceStr;
        else
            result += c;
    }
    return result;
}

QString GetWindowsTempDir()
{
    return withTrailingSlash(QDir::tempPath());
}

QString getDocumentPath(const QObject *)
{
    return withTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString GetPCName()
{
    return QSysInfo::machineHostName().left(127);
}

// Returns the first IPv4 address of an interface that is up and running, in the order the system
// lists them; on a machine with several networks that need not be the one the caller has in mind.
// Empty when there is none.
QString getIP()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        const auto flags = iface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning)
            || (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
            const QHostAddress address = entry.ip();
            if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
                return address.toString();
        }
    }
    return {};
}

bool IsApplicationInstalled(const QString &szAppName)
{
    return !szAppName.trimmed().isEmpty() && !QStandardPaths::findExecutable(szAppName).isEmpty();
}

bool NetFramework4Installed()
{
    return false;
}

bool existsProcess(const QString &pr)
{
    if (pr.isEmpty() || pr.size() > 260)
        return false;
    // Compares the end of the name without regard to case, so a bare program name matches a full
    // path, and also a longer name that ends with it.
    const auto endsWithName = [&pr](QString name) {
        while (name.endsWith(u' '))
            name.chop(1);
        return name.endsWith(pr, Qt::CaseInsensitive);
    };
    const QDir proc(QStringLiteral("/proc"));
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : entries) {
        // Under /proc the directories with numeric names are the processes; the others hold system
        // data. A process that ends during the loop only makes its files fail to open.
        bool numeric = false;
        pid.toLongLong(&numeric);
        if (!numeric)
            continue;
        const QString dir = proc.filePath(pid);
        // Linux cuts this name to 15 characters, so a longer program name can only be found
        // through the two sources below.
        QFile comm(dir + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly) && endsWithName(QString::fromUtf8(comm.readAll()).trimmed()))
            return true;
        // The link cannot be read for processes of other users without the right to do so; the
        // target is then empty and the command line decides.
        const QString exe = QFileInfo(dir + QStringLiteral("/exe")).symLinkTarget();
        if (!exe.isEmpty() && endsWithName(exe))
            return true;
        QFile cmdline(dir + QStringLiteral("/cmdline"));
        if (cmdline.open(QIODevice::ReadOnly)) {
            const QByteArray args = cmdline.read(4096);
            // The arguments are separated by zero bytes and the first one is the program. Without
            // a zero byte all that was read is taken.
            const QByteArray first = args.left(args.indexOf('\0') < 0 ? args.size() : args.indexOf('\0'));
            if (!first.isEmpty() && endsWithName(QString::fromUtf8(first)))
                return true;
        }
    }
    return false;
}

// Runs a local event loop until the reply finishes, so the caller can wait in a straight line.
// Other events, timers among them, are still handled meanwhile, but user input is held back. The
// reply is not deleted here.
bool AwaitReply(QNetworkReply *reply)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished will not send its signal again, and the loop would never
    // end.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Without an HTTP answer the status reads as 0, which fails the range test.
    return reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
}

bool DownloadFile(const QString &SourceFile, const QString &DestFile)
{
    try {
        const QUrl url(SourceFile, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        // The wait needs an application object for its event loop, so without one the download is
        // refused instead of hanging.
        if (!url.isValid() || (scheme != u"http" && scheme != u"https") || DestFile.isEmpty()
            || !QCoreApplication::instance())
            return false;

        QNetworkAccessManager manager;
        QNetworkRequest request(url);
        // Ends a transfer that has stalled; AwaitReply has no time limit of its own.
        request.setTransferTimeout(QNetworkRequest::DefaultTransferTimeoutConstant);
        QNetworkReply *reply = manager.get(request);
        const bool ok = AwaitReply(reply);
        // The whole body is held in memory, and it is read before the reply is marked for
        // deletion.
        const QByteArray body = ok ? reply->readAll() : QByteArray();
        reply->deleteLater();
        if (!ok)
            return false;

        // QSaveFile writes beside the target and replaces it at commit, so a failed download
        // leaves an existing file as it was.
        QSaveFile file(DestFile);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        if (file.write(body) != body.size()) {
            file.cancelWriting();
            return false;
        }
        return file.commit();
    } catch (...) {
        return false;
    }
}

double getSzovSzerkBuild(const QString &folder)
{
    QFile file(QDir(folder).filePath(QStringLiteral("pennard.version")));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QString text = QString::fromUtf8(file.read(256)).trimmed();
    static const QRegularExpression re(QStringLiteral("^([0-9]+)\\.([0-9]+)\\.([0-9]+)\\.([0-9]+)$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return 0;
    const auto value = parseDecimal(m.captured(3) + u',' + m.captured(4));
    return value.value_or(0);
}

QString PennardVarIniFileName()
{
    return userDataDir() + QStringLiteral("/PennardVar.ini");
}

bool addMemoFieldTOPennardWarINI(const QStringList &tmp, const QString &v)
{
    const QString path = PennardVarIniFileName();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;

    QByteArray content;
    {
        QFile existing(path);
        if (existing.exists()) {
            // A file that exists but cannot be read ends the call; going on would replace its
            // content with the new sections alone.
            if (!existing.open(QIODevice::ReadOnly))
                return false;
            content = existing.readAll();
        }
    }
    // Closes an unfinished last line, or the section header would be glued to it.
    if (!content.isEmpty() && !content.endsWith('\n'))
        content += "\r\n";

    QStringList lines;
    lines << QStringLiteral("[MEMOVALTOZO]");
    // The ampersand is swapped for U+00DF, which has a place in the CP1250 code page used for
    // writing.
    lines << QString(v).replace(u'&', QChar(0xDF)) + QStringLiteral("=MEMOVALTOZO1");
    lines << QString();
    lines << QStringLiteral("[MEMOVALTOZO1]");
    // A line break inside an element starts a new line: the format cannot hold one in a value.
    int n = 0;
    // The numbering runs on across the elements: "a" and "b" on two lines of one element, then an
    // empty element, then "c" give SOR1=a, SOR2=b, SOR3= and SOR4=c.
    for (const QString &element : tmp) {
        for (const QString &line : splitEntries(element, QString()))
            lines << QStringLiteral("SOR%1=").arg(++n) + line;
        // splitEntries returns nothing for an empty text, so the empty line is added here to keep
        // its place.
        if (element.isEmpty())
            lines << QStringLiteral("SOR%1=").arg(++n);
    }
    for (const QString &line : lines)
        content += encodeCodePage(line, CodePage::CP1250) + "\r\n";

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The file carries the connection string: readable by its owner only.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return false;
    }
    // Old and new content replace the file together at this point; if it fails, the earlier file
    // stays.
    return file.commit();
}
