#include "common/model/lib/Kodolas.h"

#include <QRandomGenerator>
#include <QStringDecoder>

#include <optional>

#include "common/model/lib/CommFunc.h"
#include "platform/files/CodePage.h"

namespace {

// Text <-> the code page 1250 bytes the scramblers work on.
QByteArray toAnsi(const QString &text)
{
    return encodeCodePage(text, CodePage::CP1250);
}

QString fromAnsi(const QByteArray &bytes)
{
    return decodeCodePage(bytes, CodePage::CP1250);
}

// ---------------------------------------------------------------------------
// Password schemes
//
// The masks are bytes that code page 1250 leaves undefined, so no typed character masks to a
// zero byte. Every printable ASCII character masks to a defined byte of 0xA0-0xFF. The check
// bytes (1-7 and 1-8) are control characters that are not white space: a text typed in plain
// never ends in one, so it never passes for a scrambled text, and nothing that trims white
// space can eat one. Scheme 2's mask turns only "‰", "Ž" and "¸" into a line break, carriage
// return or ";", so its output fits in a parameter string.

struct PasswordScheme {
    unsigned char mask;
    unsigned char (*check)(quint64 sum);
};

unsigned char check1(quint64 sum)
{
    constexpr unsigned modulus = 7;
    const unsigned r = unsigned(sum % modulus);
    return static_cast<unsigned char>(r == 0 ? modulus : r);
}

unsigned char check2(quint64 sum)
{
    constexpr unsigned modulus = 8;
    return static_cast<unsigned char>(sum % modulus + 1);
}

constexpr PasswordScheme kScheme1{0x98, check1};
constexpr PasswordScheme kScheme2{0x83, check2};

// The bytes each XORed with the mask.
QByteArray masked(const QByteArray &bytes, unsigned char mask)
{
    QByteArray out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(bytes.at(i)) ^ mask);
    return out;
}

// What the check byte is made of: the sum of the plain bytes.
quint64 byteSum(const QByteArray &bytes)
{
    return quint64(getCRC(bytes));
}

QByteArray scramblePassword(const QByteArray &plain, const PasswordScheme &scheme)
{
    if (plain.isEmpty())
        return plain;
    return masked(plain, scheme.mask) + static_cast<char>(scheme.check(byteSum(plain)));
}

QByteArray unscramblePassword(const QByteArray &text, const PasswordScheme &scheme, bool &ok)
{
    ok = false;
    // A scrambled text holds at least one byte and its check byte.
    if (text.size() < 2)
        return text;
    const QByteArray plain = masked(text.chopped(1), scheme.mask);
    if (scheme.check(byteSum(plain)) != static_cast<unsigned char>(text.back()))
        return text;
    ok = true;
    return plain;
}

// ---------------------------------------------------------------------------
// Text scrambler
//
// Reflection range "#" (0x23) to "z" (0x7A). Outside it, and outside printable ASCII, the
// substitutes and fillers are 1250 symbols that Hungarian texts and SQL do not use. The markers
// are made of characters outside the range, so no mirrored byte can form one.

constexpr unsigned char kRangeLow = 0x23;
constexpr unsigned char kRangeHigh = 0x7A;
constexpr unsigned char kSubBlank = 0xA4; // ¤
constexpr unsigned char kSubCr = 0xB6; // ¶
constexpr unsigned char kSubLf = 0xA6; // ¦
constexpr unsigned char kSubFiller2 = 0x87; // ‡
constexpr unsigned char kFiller1 = 0x86; // †
constexpr unsigned char kFiller2 = 0x89; // ‰
constexpr char kOpenMarker[] = "{~!";
constexpr char kCloseMarker[] = "!~{";

bool inRange(unsigned char b)
{
    return b >= kRangeLow && b <= kRangeHigh;
}

unsigned char mirror(unsigned char b)
{
    return static_cast<unsigned char>(kRangeLow + kRangeHigh - b);
}

bool markerAt(const QByteArray &s, qsizetype i, const char *marker)
{
    return i + 3 <= s.size() && s.at(i) == marker[0] && s.at(i + 1) == marker[1] && s.at(i + 2) == marker[2];
}

} // namespace

QByteArray CodeText(const QByteArray &szText)
{
    return scramblePassword(szText, kScheme1);
}

QByteArray DecodeText(const QByteArray &szText, bool &bResult)
{
    return unscramblePassword(szText, kScheme1, bResult);
}

QByteArray DecodeText(const QByteArray &szText)
{
    bool ok = false;
    return DecodeText(szText, ok);
}

QString CodeText(const QString &szText)
{
    return fromAnsi(CodeText(toAnsi(szText)));
}

QString DecodeText(const QString &szText, bool &bResult)
{
    const QByteArray plain = DecodeText(toAnsi(szText), bResult);
    return bResult ? fromAnsi(plain) : szText;
}

QString DecodeText(const QString &szText)
{
    bool ok = false;
    return DecodeText(szText, ok);
}

QByteArray CodeTextNew(const QByteArray &szText)
{
    return scramblePassword(szText, kScheme2);
}

QByteArray DecodeTextNew(const QByteArray &szText, bool &bResult)
{
    return unscramblePassword(szText, kScheme2, bResult);
}

QByteArray DecodeTextNew(const QByteArray &szText)
{
    bool ok = false;
    return DecodeTextNew(szText, ok);
}

// Scheme 2 on text. A text whose scrambled 1250 bytes are all storable keeps the byte form. Any
// other text (a character 1250 lacks, or one the mask turns into a line break, ";" or an
// undefined byte) takes the long form: the UTF-8 bytes, masked, in hexadecimal digits, and a
// check character of 0x11-0x18, which no byte form ends in.

namespace {

constexpr char16_t kLongCheckBase = 0x10;

bool storableScrambledByte(unsigned char b)
{
    return b != 0 && b != '\r' && b != '\n' && b != ';' && codePageChar(b, CodePage::CP1250) != 0xFFFD;
}

QString scrambleLong(const QString &plain)
{
    const QByteArray utf8 = plain.toUtf8();
    return QString::fromLatin1(masked(utf8, kScheme2.mask).toHex())
        + QChar(char16_t(kLongCheckBase + kScheme2.check(byteSum(utf8))));
}

std::optional<QString> unscrambleLong(const QString &text)
{
    if (text.size() < 3 || text.size() % 2 == 0)
        return std::nullopt;
    const char16_t last = text.back().unicode();
    if (last <= kLongCheckBase || last > kLongCheckBase + 8)
        return std::nullopt;
    const QString digits = text.left(text.size() - 1);
    for (const QChar c : digits) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return std::nullopt;
    }
    const QByteArray utf8 = masked(QByteArray::fromHex(digits.toLatin1()), kScheme2.mask);
    if (kLongCheckBase + kScheme2.check(byteSum(utf8)) != last)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString plain = decoder.decode(utf8);
    if (decoder.hasError())
        return std::nullopt;
    return plain;
}

} // namespace

QString CodeTextNew(const QString &szText)
{
    int replaced = 0;
    const QByteArray scrambled = CodeTextNew(encodeCodePage(szText, CodePage::CP1250, &replaced));
    bool storable = replaced == 0;
    for (qsizetype i = 0; storable && i + 1 < scrambled.size(); ++i)
        storable = storableScrambledByte(static_cast<unsigned char>(scrambled.at(i)));
    return storable ? fromAnsi(scrambled) : scrambleLong(szText);
}

QString DecodeTextNew(const QString &szText, bool &bResult)
{
    if (const std::optional<QString> plain = unscrambleLong(szText)) {
        bResult = true;
        return *plain;
    }
    const QByteArray plain = DecodeTextNew(toAnsi(szText), bResult);
    return bResult ? fromAnsi(plain) : szText;
}

QString DecodeTextNew(const QString &szText)
{
    bool ok = false;
    return DecodeTextNew(szText, ok);
}

QByteArray codetxt(const QByteArray &s)
{
    QRandomGenerator *random = QRandomGenerator::global();
    QByteArray result;
    result.reserve(s.size() + s.size() / 3 + 8);
    bool verbatim = false;
    qsizetype i = 0;
    while (i < s.size()) {
        if (markerAt(s, i, kOpenMarker) || markerAt(s, i, kCloseMarker)) {
            verbatim = markerAt(s, i, kOpenMarker);
            result += s.mid(i, 3);
            i += 3;
            continue;
        }
        const auto b = static_cast<unsigned char>(s.at(i));
        ++i;
        if (verbatim) {
            result += static_cast<char>(b);
            continue;
        }
        unsigned char out = b;
        switch (b) {
        case ' ': out = kSubBlank; break;
        case '\r': out = kSubCr; break;
        case '\n': out = kSubLf; break;
        case kFiller2: out = kSubFiller2; break;
        default:
            if (inRange(b))
                out = mirror(b);
            break;
        }
        result += static_cast<char>(out);
        if (random->bounded(7) == 0)
            result += static_cast<char>(kFiller1);
        else if (random->bounded(7) == 0)
            result += static_cast<char>(kFiller2);
    }
    return result;
}

QByteArray decodetxt(const QByteArray &s)
{
    QByteArray result;
    result.reserve(s.size());
    bool verbatim = false;
    qsizetype i = 0;
    while (i < s.size()) {
        if (markerAt(s, i, kOpenMarker) || markerAt(s, i, kCloseMarker)) {
            verbatim = markerAt(s, i, kOpenMarker);
            i += 3;
            continue;
        }
        const auto b = static_cast<unsigned char>(s.at(i));
        ++i;
        if (verbatim) {
            result += static_cast<char>(b);
            continue;
        }
        switch (b) {
        case kFiller1:
        case kFiller2: break;
        case kSubBlank: result += ' '; break;
        case kSubCr: result += '\r'; break;
        case kSubLf: result += '\n'; break;
        case kSubFiller2: result += static_cast<char>(kFiller2); break;
        default: result += static_cast<char>(inRange(b) ? mirror(b) : b); break;
        }
    }
    return result;
}

QString codetxt(const QString &s)
{
    return fromAnsi(codetxt(toAnsi(s)));
}

QString decodetxt(const QString &s)
{
    return fromAnsi(decodetxt(toAnsi(s)));
}
