/*
 * Converts between Unicode and three single-byte code pages by table. Decoding indexes a 128-entry
 * upper half directly; encoding uses a reverse table built from that same half, so the two
 * directions cannot disagree. ASCII bypasses the tables both ways. The two Hungarian converters
 * work apart from this, on bytes alone, through 256-entry maps. The tables do not change once
 * built, so the functions share no changing state.
 */
#include "platform/files/CodePage.h"

#include <array>
#include <initializer_list>

namespace {

// Upper halves (0x80-0xFF) of the code pages; 0 marks a byte the code page leaves undefined.
// The lower halves are ASCII (and C0 controls) in all three.
constexpr std::array<char16_t, 128> kCp852 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7, // 80
    0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE, 0x0179, 0x00C4, 0x0106, // 88
    0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A, // 90
    0x015B, 0x00D6, 0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D, // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D, 0x017E, // A0
    0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB, // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x011A, // B0
    0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510, // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103, // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, // C8
    0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE, // D0
    0x011B, 0x2518, 0x250C, 0x2588, 0x2584, 0x0162, 0x016E, 0x2580, // D8
    0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161, // E0
    0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4, // E8
    0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8, 0x00A7, 0x00F7, 0x00B8, // F0
    0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0, // F8
};

// C0-FF: the same in CP1250 and ISO 8859-2.
constexpr std::array<char16_t, 64> kLatin2Top = {
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

// An upper half whose 80-BF are the given ones and C0-FF the shared ones.
constexpr std::array<char16_t, 128> withLatin2Top(const std::array<char16_t, 64> &low)
{
    // Index 0 stands for byte 0x80, so index 64 is byte 0xC0: with i = 1 the shared part fills
    // index 65, byte 0xC1, with U+00C1.
    std::array<char16_t, 128> half{};
    for (std::size_t i = 0; i < 64; ++i) {
        half[i] = low[i];
        half[64 + i] = kLatin2Top[i];
    }
    return half;
}

// The zeros stand at 0x81, 0x83, 0x88, 0x90 and 0x98, the five bytes that decode to U+FFFD and
// that no character encodes to.
constexpr auto kCp1250 = withLatin2Top({
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
});

// Bytes 0x80 to 0x9F map to the control characters of the same number, so this page has no
// undefined byte.
constexpr auto kIso8859_2 = withLatin2Top({
    0x0080, 0x0081, 0x0082, 0x0083, 0x0084, 0x0085, 0x0086, 0x0087, // 80
    0x0088, 0x0089, 0x008A, 0x008B, 0x008C, 0x008D, 0x008E, 0x008F, // 88
    0x0090, 0x0091, 0x0092, 0x0093, 0x0094, 0x0095, 0x0096, 0x0097, // 90
    0x0098, 0x0099, 0x009A, 0x009B, 0x009C, 0x009D, 0x009E, 0x009F, // 98
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7, // A0
    0x00A8, 0x0160, 0x015E, 0x0164, 0x0179, 0x00AD, 0x017D, 0x017B, // A8
    0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7, // B0
    0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C, // B8
});

const std::array<char16_t, 128> &upperHalf(CodePage codePage)
{
    switch (codePage) {
    case CodePage::CP852: return kCp852;
    case CodePage::CP1250: return kCp1250;
    case CodePage::ISO8859_2: break;
    }
    // Placed after the switch so that every path returns a table; the ISO case breaks out to reach
    // it.
    return kIso8859_2;
}

// Reverse lookup over the basic plane: byte of a character, 0 when the code page has none.
struct EncodeTable {
    // One byte for each 16-bit value, 64 KiB per code page. Zero can mean "none" because stored
    // bytes start at 0x80; ASCII characters also read as zero here, so the caller must handle them
    // before looking.
    std::array<unsigned char, 0x10000> bytes{};

    explicit EncodeTable(CodePage codePage)
    {
        const auto &half = upperHalf(codePage);
        for (int i = 0; i < 128; ++i) {
            // An undefined byte is left out, or U+0000 would gain an entry. For CP852, i = 0 holds
            // U+00C7, so bytes[0x00C7] becomes 0x80.
            if (half[i] != 0)
                bytes[half[i]] = static_cast<unsigned char>(0x80 + i);
        }
    }
};

const EncodeTable &encodeTable(CodePage codePage)
{
    // All three are built on the first call, whichever page is asked for, and kept for the life of
    // the process, so the returned reference stays valid.
    static const EncodeTable cp852(CodePage::CP852);
    static const EncodeTable cp1250(CodePage::CP1250);
    static const EncodeTable iso(CodePage::ISO8859_2);
    switch (codePage) {
    case CodePage::CP852: return cp852;
    case CodePage::CP1250: return cp1250;
    case CodePage::ISO8859_2: break;
    }
    return iso;
}

using ByteMap = std::array<unsigned char, 256>;

// Every byte to itself but the given pairs' first to their second.
ByteMap byteMap(std::initializer_list<std::array<unsigned char, 2>> pairs)
{
    ByteMap m{};
    for (int i = 0; i < 256; ++i)
        m[i] = static_cast<unsigned char>(i);
    // Written over the identity map, so a later pair with the same first byte would win over an
    // earlier one.
    for (const auto &p : pairs)
        m[p[0]] = p[1];
    return m;
}

QByteArray mapBytes(const QByteArray &text, const ByteMap &map)
{
    QByteArray out(text);
    // The cast to unsigned char keeps bytes from 0x80 up from becoming negative indexes where char
    // is signed.
    for (char &b : out)
        b = static_cast<char>(map[static_cast<unsigned char>(b)]);
    return out;
}

} // namespace

char16_t codePageChar(unsigned char byte, CodePage codePage)
{
    if (byte < 0x80)
        return byte;
    // The same byte differs by page: 0xE1 is index 97, which gives U+00DF in CP852 and U+00E1 in
    // CP1250.
    const char16_t c = upperHalf(codePage)[byte - 0x80];
    return c != 0 ? c : char16_t(0xFFFD);
}

QString decodeCodePage(const QByteArray &bytes, CodePage codePage)
{
    // Each byte gives exactly one 16-bit character, so the length is known beforehand and the loop
    // fills every uninitialized place.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char b : bytes)
        *out++ = QChar(codePageChar(static_cast<unsigned char>(b), codePage));
    return text;
}

QByteArray encodeCodePage(const QString &text, CodePage codePage, int *replaced)
{
    const auto &table = encodeTable(codePage).bytes;
    const qsizetype n = text.size();
    // At most one byte per character: written in place, cut to what was written.
    QByteArray bytes(n, Qt::Uninitialized);
    char *out = bytes.data();
    const QChar *in = text.constData();
    int lost = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i].unicode();
        if (c < 0x80) {
            *out++ = static_cast<char>(c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && in[i + 1].isLowSurrogate()) {
            *out++ = '?';
            // The pair is one lost character; stepping over its low half keeps that from adding a
            // second "?".
            ++lost;
            ++i;
        } else {
            // A surrogate without its partner also lands here; no code page table lists one, so it
            // becomes "?".
            const unsigned char b = table[c];
            *out++ = b != 0 ? static_cast<char>(b) : '?';
            lost += b == 0;
        }
    }
    // Only surrogate pairs make the result shorter: "a" and one emoji are three units in the text
    // but two bytes here, "a?".
    bytes.truncate(out - bytes.constData());
    // Added to, not set, so a caller can total several texts in one counter, which it must start
    // itself.
    if (replaced)
        *replaced += lost;
    return bytes;
}

QString CodePageLoss::message() const
{
    // Shown to the user, in Hungarian: %1 takes the count and %2 the first row. It makes sense
    // only when any() is true.
    return QStringLiteral("Az exportálás elkészült, de %1 karakter nem ábrázolható a választott kódlapon "
                          "(első előfordulás: %2. sor); helyettük \"?\" áll.")
        .arg(count)
        .arg(firstRow);
}

QByteArray DOS852to1250(const QByteArray &text)
{
    // Each pair is a 852 byte and its 1250 byte: 0x81 becomes 0xFC, both "ü". The letter "ű" is
    // 0xFB in both, so its pair changes nothing.
    static const ByteMap map = byteMap({
        {0x81, 0xFC}, {0x82, 0xE9}, {0x8A, 0xD5}, {0x8B, 0xF5}, {0x90, 0xC9}, {0x94, 0xF6}, {0x99, 0xD6},
        {0x9A, 0xDC}, {0xA0, 0xE1}, {0xA1, 0xED}, {0xA2, 0xF3}, {0xA3, 0xFA}, {0xB5, 0xC1}, {0xC6, 0xC1},
        {0xD6, 0xCD}, {0xE0, 0xD3}, {0xE9, 0xDA}, {0xEB, 0xDB}, {0xFB, 0xFB},
    });
    return mapBytes(text, map);
}

QByteArray Win1250toDOS852(const QByteArray &text)
{
    // Both 0xF5 and 0xF4 go to 0x8B, so this map cannot be undone for "ô": DOS852to1250 turns 0x8B
    // back into 0xF5, "ő".
    static const ByteMap map = byteMap({
        {0xC1, 0xB5}, {0xE1, 0xA0}, {0xC9, 0x90}, {0xE9, 0x82}, {0xCD, 0xD6}, {0xED, 0xA1}, {0xD3, 0xE0},
        {0xF3, 0xA2}, {0xD6, 0x99}, {0xF6, 0x94}, {0xD5, 0x8A}, {0xF5, 0x8B}, {0xDA, 0xE9}, {0xFA, 0xA3},
        {0xDC, 0x9A}, {0xFC, 0x81}, {0xDB, 0xEB}, {0xFB, 0xFB}, {0xF4, 0x8B},
    });
    return mapBytes(text, map);
}

QByteArray encodeCp1250Unaccented(const QString &text, int *replaced)
{
    // Most texts fit the code page whole; only the others are taken character by character.
    int missing = 0;
    QByteArray whole = encodeCodePage(text, CodePage::CP1250, &missing);
    if (missing == 0)
        return whole;
    // The first pass has already put "?" for the missing characters, so its bytes are dropped and
    // the text is taken again. Its count stayed in a local variable, so nothing is counted twice.
    QByteArray out;
    out.reserve(text.size());
    int lost = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += '?';
            ++lost;
            ++i;
            continue;
        }
        int extra = 0;
        QByteArray b = encodeCodePage(QString(c), CodePage::CP1250, &extra);
        if (extra > 0) {
            // The base letter of the character's canonical decomposition, when 1250 holds it.
            const QString base = QString(c).normalized(QString::NormalizationForm_D);
            int baseExtra = 0;
            // A character whose decomposition starts with itself has no simpler letter: "ø" stays
            // "ø" and ends as "?", while "ñ" splits into "n" and a combining tilde and gives the
            // byte of "n".
            const QByteArray baseByte = base.isEmpty() || base.at(0) == c
                ? QByteArray()
                : encodeCodePage(QString(base.at(0)), CodePage::CP1250, &baseExtra);
            b = !baseByte.isEmpty() && baseExtra == 0 ? baseByte : QByteArray("?");
            // A character saved as its base letter counts as replaced too, since the file no
            // longer holds what the text said.
            ++lost;
        }
        out += b;
    }
    if (replaced)
        *replaced += lost;
    return out;
}
