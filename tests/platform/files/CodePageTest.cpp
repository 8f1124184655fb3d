/*
 * Compares the code page functions with iconv and with literal bytes. Two tests walk the page
 * table and check each byte value and each basic plane character outside the surrogate range
 * against a converter opened for that page. The later tests use fixed Hungarian text and
 * hand-written bytes, so they hold whatever iconv does. They cover round trips, the question mark
 * and U+FFFD substitutes, and the direct 852 to 1250 conversion. The Iconv wrapper must be checked
 * with ok() before its first conversion.
 */
#include "platform/files/CodePage.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <iconv.h>
#include <optional>

namespace {

// The three table-driven tests pick up a page added here. The decoding test expects 256 defined
// bytes from any page other than CP1250, so a new page with gaps needs its own count there.
const struct {
    CodePage cp;
    const char *iconvName;
} kCodePages[] = {
    {CodePage::CP852, "CP852"},
    {CodePage::CP1250, "CP1250"},
    {CodePage::ISO8859_2, "ISO-8859-2"},
};

// glibc's converter as an independent reference.
class Iconv {
public:
    // iconv_open takes the target encoding first, and so does this constructor. On failure the
    // descriptor is (iconv_t)-1, not null, which is what ok() tests.
    Iconv(const char *to, const char *from)
        : m_cd(iconv_open(to, from))
    {
    }
    ~Iconv()
    {
        // A failed open leaves nothing to close, and iconv_close must not be given the -1 value.
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    // A copy would hold the same descriptor, and both destructors would close it.
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;
    bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts one unit; nullopt when iconv refuses it.
    std::optional<QByteArray> convert(const QByteArray &in)
    {
        // The call with null pointers puts the descriptor back in its initial state, so a refused
        // input cannot affect the next one.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        QByteArray src(in);
        char out[16];
        // iconv moves these pointers and lowers the counts as it works. It wants a non-const input
        // pointer, hence the local copy of the argument.
        char *inPtr = src.data();
        size_t inLeft = size_t(src.size());
        char *outPtr = out;
        size_t outLeft = sizeof out;
        // A return of size_t(-1) means invalid or incomplete input, or a full buffer. Input left
        // over also counts as a refusal.
        if (iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1) || inLeft != 0)
            return std::nullopt;
        // outLeft is the unused room: one UTF-32 character leaves 12 of the 16 bytes, so the
        // result has 4.
        return QByteArray(out, qsizetype(sizeof out - outLeft));
    }

private:
    iconv_t m_cd;
};

// Lowest byte first, without a byte order mark: U+0151 becomes 51 01 00 00.
QByteArray utf32le(char32_t c)
{
    const char b[4] = {char(c & 0xFF), char((c >> 8) & 0xFF), char((c >> 16) & 0xFF), char(c >> 24)};
    return QByteArray(b, 4);
}

} // namespace

TEST(CodePage, DecodesEveryByteAsIconvDoes)
{
    for (const auto &page : kCodePages) {
        Iconv toUnicode("UTF-32LE", page.iconvName);
        ASSERT_TRUE(toUnicode.ok()) << page.iconvName;
        int defined = 0;
        for (int b = 0; b < 256; ++b) {
            // This QByteArray constructor takes a count and a fill character, so byte 0 also gives
            // an array of length one.
            const auto ref = toUnicode.convert(QByteArray(1, char(b)));
            const char16_t ours = codePageChar(static_cast<unsigned char>(b), page.cp);
            if (!ref) {
                EXPECT_EQ(ours, 0xFFFD) << page.iconvName << " byte " << b;
                continue;
            }
            ++defined;
            // The explicit LE name makes iconv write no byte order mark, so one character is
            // exactly four bytes. The assertion also guards the at() calls below.
            ASSERT_EQ(ref->size(), 4);
            // The uchar casts stop sign extension where char is signed: 0xE1 would otherwise widen
            // to 0xFFFFFFE1 and spoil the upper bytes.
            const char32_t u = char32_t(uchar(ref->at(0))) | char32_t(uchar(ref->at(1))) << 8
                | char32_t(uchar(ref->at(2))) << 16 | char32_t(uchar(ref->at(3))) << 24;
            EXPECT_EQ(char32_t(ours), u) << page.iconvName << " byte " << b;
        }
        // 1250 leaves five bytes undefined; the other two define all 256.
        EXPECT_EQ(defined, page.cp == CodePage::CP1250 ? 251 : 256) << page.iconvName;
    }
}

TEST(CodePage, EncodesEveryBasicPlaneCharacterAsIconvDoes)
{
    for (const auto &page : kCodePages) {
        Iconv fromUnicode(page.iconvName, "UTF-32LE");
        ASSERT_TRUE(fromUnicode.ok()) << page.iconvName;
        int mismatches = 0;
        for (char32_t c = 0; c < 0x10000; ++c) {
            // Surrogate halves are not characters by themselves, so there is nothing to compare. A
            // lone half is checked in UnmappedCharactersBecomeQuestionMarks.
            if (c >= 0xD800 && c < 0xE000)
                continue;
            const auto ref = fromUnicode.convert(utf32le(c));
            const QByteArray ours = encodeCodePage(QString(QChar(char16_t(c))), page.cp);
            // Where iconv refuses the character, the encoder is expected to give a single question
            // mark.
            const QByteArray expected = ref ? *ref : QByteArray("?");
            // The count rises on each mismatch, but only the first ten are printed. The check
            // after the loop still reports the total.
            if (ours != expected && ++mismatches <= 10)
                ADD_FAILURE() << page.iconvName << " U+" << std::hex << unsigned(c) << " ours "
                              << ours.toHex().constData() << " iconv " << expected.toHex().constData();
        }
        EXPECT_EQ(mismatches, 0) << page.iconvName;
    }
}

TEST(CodePage, RoundTripsHungarianText)
{
    const QString text = QString::fromUtf8("Árvíztűrő tükörfúrógép ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP 0123 ;,.-");
    for (const auto &page : kCodePages) {
        const QByteArray bytes = encodeCodePage(text, page.cp);
        // Each letter of the text is one UTF-16 unit and one byte in these pages, so the lengths
        // agree.
        EXPECT_EQ(bytes.size(), text.size()) << page.iconvName;
        // The text has no question mark of its own, so one in the result would mean a letter was
        // replaced.
        EXPECT_FALSE(bytes.contains('?')) << page.iconvName;
        EXPECT_EQ(decodeCodePage(bytes, page.cp), text) << page.iconvName;
    }
    // The same letters sit on different bytes: ő is 0x8B in 852, 0xF5 in 1250 and Latin-2.
    EXPECT_EQ(encodeCodePage(QString::fromUtf8("ő"), CodePage::CP852), QByteArray("\x8B"));
    EXPECT_EQ(encodeCodePage(QString::fromUtf8("ő"), CodePage::CP1250), QByteArray("\xF5"));
    EXPECT_EQ(encodeCodePage(QString::fromUtf8("ő"), CodePage::ISO8859_2), QByteArray("\xF5"));
}

TEST(CodePage, UnmappedCharactersBecomeQuestionMarks)
{
    // Euro sign: only 1250 has it. A character outside the basic plane is one "?".
    const QString text = QString::fromUtf8("a€b😀c");
    EXPECT_EQ(encodeCodePage(text, CodePage::CP852), QByteArray("a?b?c"));
    // The literal is split because b is a hex digit and would be read as part of the \x80 escape.
    EXPECT_EQ(encodeCodePage(text, CodePage::CP1250),
              QByteArray("a\x80"
                         "b?c"));
    EXPECT_EQ(encodeCodePage(text, CodePage::ISO8859_2), QByteArray("a?b?c"));
    // A lone surrogate half is also unmapped.
    EXPECT_EQ(encodeCodePage(QString(QChar(char16_t(0xD800))), CodePage::CP1250), QByteArray("?"));
    // Qt treats null and empty strings as equal in comparisons, so these two lines check only that
    // nothing is produced.
    EXPECT_EQ(encodeCodePage(QString(), CodePage::CP852), QByteArray());
    EXPECT_EQ(decodeCodePage(QByteArray(), CodePage::CP852), QString());
    // Undefined 1250 bytes decode to the replacement character.
    EXPECT_EQ(decodeCodePage(QByteArray("x\x81y"), CodePage::CP1250), QString::fromUtf8("x\uFFFDy"));
}

TEST(CodePage, DOS852to1250ConvertsTheHungarianLetters)
{
    // Both 0xB5 and 0xC6 give 0xC1, so the conversion cannot be undone byte for byte. 0xFB is
    // listed although it maps to itself.
    const struct {
        unsigned char from, to;
    } cases[] = {
        {0x81, 0xFC}, {0x82, 0xE9}, {0x8A, 0xD5}, {0x8B, 0xF5}, {0x90, 0xC9}, {0x94, 0xF6}, {0x99, 0xD6},
        {0x9A, 0xDC}, {0xA0, 0xE1}, {0xA1, 0xED}, {0xA2, 0xF3}, {0xA3, 0xFA}, {0xB5, 0xC1}, {0xC6, 0xC1},
        {0xD6, 0xCD}, {0xE0, 0xD3}, {0xE9, 0xDA}, {0xEB, 0xDB}, {0xFB, 0xFB},
    };
    // Marks the 19 source bytes listed above; the second loop expects the other 237 to pass
    // through unchanged.
    bool mapped[256] = {};
    for (const auto &c : cases) {
        mapped[c.from] = true;
        EXPECT_EQ(DOS852to1250(QByteArray(1, char(c.from))), QByteArray(1, char(c.to))) << int(c.from);
    }
    for (int b = 0; b < 256; ++b) {
        if (!mapped[b]) {
            EXPECT_EQ(DOS852to1250(QByteArray(1, char(b))), QByteArray(1, char(b))) << b;
        }
    }
}

TEST(CodePage, DOS852to1250AgreesWithTheCodePagesOnEveryHungarianLetter)
{
    // Ú (0xE9 in 852) is among them: left alone it would read as é in 1250.
    const QString letters = QString::fromUtf8("áéíóöőúüűÁÉÍÓÖŐÚÜŰ");
    const QByteArray dos = encodeCodePage(letters, CodePage::CP852);
    EXPECT_EQ(DOS852to1250(dos), encodeCodePage(letters, CodePage::CP1250));
    // Split again, since c is a hex digit. 0xA0 becomes 0xE1 (á) and 0xE9 becomes 0xDA (Ú).
    EXPECT_EQ(decodeCodePage(DOS852to1250(QByteArray("Kov\xA0"
                                                     "cs \xE9r")),
                             CodePage::CP1250),
              QString::fromUtf8("Kovács Úr"));
}
