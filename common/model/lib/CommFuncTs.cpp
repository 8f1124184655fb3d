/*
 * Spells amounts in Hungarian words, rounds values, and works out the next number under a mask.
 * The spelling overloads all end in the QString form of Osszegkonverter: a floating amount is cut
 * to a whole number, written as decimal text, parsed, split into groups of three digits and
 * spelled by groupWords. Alszamnoveles splits number and mask with maskTokens and pairs the pieces
 * by index. The functions keep no changing state between calls, and amounts that cannot be spelled
 * raise EConvertError.
 */
#include "common/model/lib/CommFuncTs.h"

#include "common/model/lib/CommFunc.h"

#include <QDate>

#include <cmath>
#include <limits>

namespace {

// Indexed by the digit itself, so the order is fixed; entry 0 only holds the place, as groupWords
// skips zero digits.
const char *const kEgyesek[10] = {"", "egy", "kettő", "három", "négy", "öt", "hat", "hét", "nyolc", "kilenc"};
const char *const kTizesek[10] = {"",      "tíz",    "húsz",   "harminc",  "negyven",
                                  "ötven", "hatvan", "hetven", "nyolcvan", "kilencven"};

QString w(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The words of one group of three digits, each a piece of its own.
void groupWords(int group, QStringList &pieces)
{
    // The group must lie in 0 to 999: 325 splits into 3, 2 and 5, and 0 adds no piece.
    const int h = group / 100;
    const int t = group / 10 % 10;
    const int u = group % 10;
    if (h != 0) {
        pieces << w(kEgyesek[h]) << w("száz");
    }
    if (t != 0) {
        // Ten and twenty change form before a unit: 10 is "tíz" but 11 is "tizen" and "egy"; 20 is
        // "húsz" but 25 is "huszon" and "öt".
        if (t == 1 && u != 0)
            pieces << w("tizen");
        else if (t == 2 && u != 0)
            pieces << w("huszon");
        else
            pieces << w(kTizesek[t]);
    }
    if (u != 0)
        pieces << w(kEgyesek[u]);
}

// Reads an optional minus sign and decimal digits.
qint64 parseAmountText(const QString &text)
{
    qsizetype i = 0;
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        i = 1;
    // Catches the empty text and a lone "-", for which the loop would give 0.
    if (i == text.size())
        throw EConvertError(QString::fromUtf8("'%1' nem érvényes egész szám.").arg(text));
    qint64 value = 0;
    int significant = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            throw EConvertError(QString::fromUtf8("'%1' nem érvényes egész szám.").arg(text));
        // Leading zeros do not count, so "000123" has three significant digits. The limit below is
        // tested before the digit is added, which keeps value under 10^12 and clear of overflow.
        if (value != 0 || c != u'0')
            ++significant;
        if (significant > 12)
            throw EConvertError(QString::fromUtf8("'%1' túl nagy összeg.").arg(text));
        value = value * 10 + (c - u'0');
    }
    return negative ? -value : value;
}

// Token list of a number or mask: every separator a token of its own, and the runs between
// them (possibly empty, also before a leading and after a trailing separator) tokens too.
QStringList maskTokens(const QString &text)
{
    static const QString separators = QStringLiteral("-/.,; ");
    QStringList tokens;
    if (text.isEmpty())
        return tokens;
    // "12/2024." becomes "12", "/", "2024", ".", "". Runs therefore sit at even indexes and
    // separators at odd ones, so the neighbours of a run are its separators.
    QString current;
    for (const QChar c : text) {
        if (separators.contains(c)) {
            tokens << current << QString(c);
            current.clear();
        } else {
            current += c;
        }
    }
    tokens << current;
    return tokens;
}

QString tokenAt(const QStringList &tokens, qsizetype i)
{
    return i >= 0 && i < tokens.size() ? tokens.at(i) : QString();
}

// An integer token: optional sign and decimal digits within 32 bits.
bool readInteger(const QString &token, qint64 &value)
{
    qsizetype i = 0;
    if (token.startsWith(QLatin1Char('-')) || token.startsWith(QLatin1Char('+')))
        i = 1;
    if (i == token.size())
        return false;
    qint64 v = 0;
    for (; i < token.size(); ++i) {
        const char16_t c = token.at(i).unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
        // One above the int maximum passes here because -2147483648 is valid; the test after the
        // sign is applied refuses +2147483648. Stopping early also keeps a long run of digits from
        // overflowing v.
        if (v > qint64(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    if (token.startsWith(QLatin1Char('-')))
        v = -v;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        return false;
    value = v;
    return true;
}

} // namespace

QStringList Osszegkonverter(const QString &Osszeg)
{
    if (Osszeg.isEmpty() || Osszeg == QLatin1String("0"))
        return {w("nulla ")};
    const qint64 amount = parseAmountText(Osszeg);
    // "000" and "-0" end here. Zero would add no pieces, and the last() and first() calls below
    // need at least one.
    if (amount == 0)
        return {w("nulla ")};

    const qint64 a = amount < 0 ? -amount : amount;
    // At most 999, since parseAmountText admits no more than twelve digits.
    const int milliards = int(a / 1000000000);
    const int millions = int(a / 1000000 % 1000);
    const int thousands = int(a / 1000 % 1000);
    const int units = int(a % 1000);

    QStringList pieces;
    if (milliards != 0) {
        groupWords(milliards, pieces);
        pieces << w("milliárd-");
    }
    if (millions != 0) {
        groupWords(millions, pieces);
        pieces << w("millió-");
    }
    if (thousands != 0) {
        groupWords(thousands, pieces);
        // 2001 takes "ezer-" before "egy", while 1500 and 2000 take plain "ezer".
        pieces << (amount >= 2000 && amount % 1000 != 0 ? w("ezer-") : w("ezer"));
    }
    if (units != 0)
        groupWords(units, pieces);

    // 2000000 leaves "millió-" as its last piece; no group follows, so the hyphen goes.
    QString &last = pieces.last();
    if (last.endsWith(QLatin1Char('-')))
        last.chop(1);
    QString &first = pieces.first();
    first[0] = first.at(0).toUpper();
    return pieces;
}

QString OsszegkonverterStr(qint64 Osszeg)
{
    return Osszegkonverter(QString::number(Osszeg)).join(QString());
}

QString OsszegkonverterStr(long double dOsszeg)
{
    // NaN would slip through the range test below, and converting it or an out-of-range value to
    // qint64 is undefined.
    if (!std::isfinite(dOsszeg))
        throw EConvertError(QString::fromUtf8("Érvénytelen összeg."));
    const long double whole = std::trunc(dOsszeg);
    if (std::fabs(whole) > 999999999999.0L)
        throw EConvertError(QString::fromUtf8("'%1' túl nagy összeg.").arg(double(whole), 0, 'f', 0));
    return OsszegkonverterStr(static_cast<qint64>(whole));
}

long double Kerekit(long double Brutto, long double KerMertek, unsigned char lDirection)
{
    if (KerMertek == 0)
        return Brutto;
    // The cut toward zero gives r the sign of Brutto: -12 by 5 has n = -2 and r = -2.
    const long double n = std::trunc(Brutto / KerMertek);
    const long double r = Brutto - KerMertek * n;
    const long double sign = Brutto > 0 ? 1 : (Brutto < 0 ? -1 : 0);
    long double multiple = n;
    // With a positive unit, the cut has already moved one sign the right way, so each direction
    // corrects only the other. By 5, kerFel takes 12 to 15 and -12 to -10; kerLe takes them to 10
    // and -15.
    switch (lDirection) {
    case kerFel:
        if (Brutto > 0 && r != 0)
            multiple = n + 1;
        break;
    case kerLe:
        if (Brutto < 0 && r != 0)
            multiple = n - 1;
        break;
    case kerKozelebbi:
        // An exact half fails the inner test and moves away from zero: 12.5 by 5 leaves r = 2.5
        // and becomes 15.
        if (!(KerMertek / 2 > std::fabs(r)))
            multiple = n + sign;
        break;
    default: return Brutto;
    }
    return KerMertek * multiple;
}

Currency Kerekit(Currency Brutto, Currency KerMertek, unsigned char lDirection)
{
    const std::int64_t b = Brutto.raw();
    const std::int64_t unit = KerMertek.raw();
    if (unit == 0)
        return Brutto;
    // Both raw values share one scale, so the quotient is a plain count of units.
    const std::int64_t n = b / unit;
    const std::int64_t r = b - unit * n;
    const std::int64_t sign = b > 0 ? 1 : (b < 0 ? -1 : 0);
    std::int64_t multiple = n;
    switch (lDirection) {
    case kerFel:
        if (b > 0 && r != 0)
            multiple = n + 1;
        break;
    case kerLe:
        if (b < 0 && r != 0)
            multiple = n - 1;
        break;
    case kerKozelebbi:
        // Half the unit greater than |r|, in integers: unit > 2|r|.
        if (!(unit > 2 * (r < 0 ? -r : r)))
            multiple = n + sign;
        break;
    default: return Brutto;
    }
    return Currency::fromRaw(unit * multiple);
}

int Kerekit(long double fValue, unsigned char lDirection)
{
    if (std::isnan(fValue))
        return 0;
    const long double s = fValue > 0 ? 1 : (fValue < 0 ? -1 : 0);
    // Rounding the magnitude makes kerFel take -2.1 to -3, whereas the overloads above, with a
    // unit of 1, give -2.
    const long double a = std::fabs(fValue);
    long double whole;
    switch (lDirection) {
    case kerFel: whole = std::ceil(a); break;
    case kerKozelebbi: whole = std::trunc(a + 0.5L); break;
    default: whole = std::trunc(a); break;
    }
    const long double result = whole * s;
    // The limits are applied before the cast, which is undefined outside the int range; infinities
    // end here too.
    if (result >= static_cast<long double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (result <= static_cast<long double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(result);
}

QString Alszamnoveles(const QString &eredeti, const QString &mask, int year)
{
    static const QString ev = QStringLiteral("[EV]");
    static const QString alszam = QStringLiteral("[ALSZAM]");
    const QStringList maskList = maskTokens(mask);
    QStringList tokens = maskTokens(eredeti);

    const qsizetype evPos = maskList.indexOf(ev);
    // A bare number gets only the year: under "[FOSZAM]-[ALSZAM]/[EV]." and year 2024, "12"
    // becomes "12/2024.".
    if (evPos >= 0 && tokens.size() == 1) {
        if (year == 0)
            year = QDate::currentDate().year();
        return eredeti + tokenAt(maskList, evPos - 1) + QString::number(year).rightJustified(4, QLatin1Char('0'))
            + tokenAt(maskList, evPos + 1);
    }

    const qsizetype k = maskList.indexOf(alszam);
    if (k < 0)
        return eredeti;
    // A missing sub-number is put in as 1 and raised by the loop below, so the first one issued is
    // 2. Under the same mask "12/2024." has 5 pieces against 7, and becomes "12-2/2024.".
    if (tokens.size() < maskList.size()) {
        if (tokens.size() < k) {
            tokens << tokenAt(maskList, k - 1) << QStringLiteral("1");
        } else if (k > 0) {
            // Both inserts use the same index, so the separator, inserted second, lands in front
            // of the 1.
            tokens.insert(k - 1, QStringLiteral("1"));
            tokens.insert(k - 1, maskList.at(k - 1));
        } else {
            // The sub-number leads the mask: it goes first, with the separator after it.
            tokens.insert(0, tokenAt(maskList, 1));
            tokens.insert(0, QStringLiteral("1"));
        }
    }
    // The pieces are now paired by index; one that is not an integer stays as it is.
    for (qsizetype i = 0; i < maskList.size() && i < tokens.size(); ++i) {
        qint64 value = 0;
        if (maskList.at(i) == alszam && readInteger(tokens.at(i), value))
            tokens[i] = QString::number(value + 1);
    }
    return tokens.join(QString());
}
