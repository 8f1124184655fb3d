#include "common/model/lib/Kodolas.h"

#include "common/model/lib/CommFunc.h"
#include "platform/files/CodePage.h"

#include <gtest/gtest.h>

namespace {

struct Scheme {
    const char *name;
    QByteArray (*code)(const QByteArray &);
    QByteArray (*decode)(const QByteArray &, bool &);
    QString (*codeText)(const QString &);
    QString (*decodeText)(const QString &, bool &);
};

const Scheme kSchemes[] = {
    {"CodeText", CodeText, DecodeText, CodeText, DecodeText},
    {"CodeTextNew", CodeTextNew, DecodeTextNew, CodeTextNew, DecodeTextNew},
};

// Password texts as code page 1250 bytes ("Árvíztűrő tükörfúrógép" and the like).
const QByteArray kPasswords[] = {
    QByteArray("a"),
    QByteArray("titok"),
    QByteArray("Jelsz\xF3"
               "123"),
    QByteArray("\xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p"),
    QByteArray("a;b=c d"),
    QByteArray("#~|{}"),
    QByteArray(" "),
};

// Characters a Hungarian keyboard types: printable ASCII and the accented letters (1250 bytes).
QByteArray typedCharacters()
{
    QByteArray chars;
    for (int c = 0x20; c < 0x7F; ++c)
        chars += char(c);
    chars += "\xC1\xC9\xCD\xD3\xD6\xD5\xDA\xDC\xDB\xE1\xE9\xED\xF3\xF6\xF5\xFA\xFC\xFB\xA7\xB0\xDF\xD7\xF7\x80";
    return chars;
}

} // namespace

TEST(PasswordScrambling, RoundTripAndLength)
{
    for (const Scheme &s : kSchemes) {
        SCOPED_TRACE(s.name);
        bool ok = true;
        EXPECT_EQ(s.code(QByteArray()), QByteArray());
        EXPECT_EQ(s.decode(QByteArray(), ok), QByteArray());
        EXPECT_FALSE(ok);

        for (const QByteArray &plain : kPasswords) {
            const QByteArray scrambled = s.code(plain);
            EXPECT_EQ(scrambled.size(), plain.size() + 1);
            EXPECT_NE(scrambled.left(plain.size()), plain);
            ok = false;
            EXPECT_EQ(s.decode(scrambled, ok), plain);
            EXPECT_TRUE(ok);
        }
    }
    EXPECT_NE(CodeText(QByteArray("titok")), CodeTextNew(QByteArray("titok")));
}

TEST(PasswordScrambling, ChangedOrPlainValuesComeBackUnchanged)
{
    for (const Scheme &s : kSchemes) {
        SCOPED_TRACE(s.name);
        const QByteArray scrambled = s.code(QByteArray("jelszo123"));
        // Flipping the lowest bit moves one unmasked byte by one, so the check no longer fits.
        for (qsizetype i = 0; i < scrambled.size(); ++i) {
            QByteArray changed = scrambled;
            changed[i] = char(changed[i] ^ 1);
            bool ok = true;
            EXPECT_EQ(s.decode(changed, ok), changed) << i;
            EXPECT_FALSE(ok);
        }
        // A password kept in plain, and malformed values of any length, read back as themselves.
        const QByteArray plainOrBroken[] = {
            QByteArray("titok"),
            QByteArray("Jelsz\xF3"),
            QByteArray("x"),
            QByteArray("\x01"),
            QByteArray("\x07"),
            QByteArray(1, '\0'),
            QByteArray("\xFF\xFE\xFD"),
            scrambled.left(scrambled.size() - 1),
        };
        for (const QByteArray &text : plainOrBroken) {
            bool ok = true;
            EXPECT_EQ(s.decode(text, ok), text) << text.toHex().toStdString();
            EXPECT_FALSE(ok);
        }
        // Every byte value survives, except the one the mask turns into a zero byte.
        QByteArray all;
        for (int b = 1; b < 256; ++b)
            all += char(b);
        bool ok = false;
        EXPECT_EQ(s.decode(s.code(all), ok), all);
        EXPECT_TRUE(ok);
    }
}

TEST(PasswordScrambling, TypedCharactersGiveStorableBytes)
{
    // Bytes code page 1250 leaves undefined do not survive a conversion to text.
    const QByteArray undefined("\x81\x83\x88\x90\x98");
    for (const Scheme &s : kSchemes) {
        SCOPED_TRACE(s.name);
        const QByteArray typed = typedCharacters();
        const QByteArray scrambled = s.code(typed);
        for (qsizetype i = 0; i < scrambled.size(); ++i) {
            const char b = scrambled.at(i);
            EXPECT_NE(b, '\0') << i;
            EXPECT_FALSE(undefined.contains(b)) << i;
            if (i + 1 < scrambled.size())
                continue;
            // The check byte: a control character that is not white space.
            EXPECT_GE(static_cast<unsigned char>(b), 1);
            EXPECT_LE(static_cast<unsigned char>(b), 8);
        }
    }
    // The connection-string scheme never writes a separator or a line break.
    const QByteArray scrambled = CodeTextNew(typedCharacters());
    EXPECT_FALSE(scrambled.contains(';'));
    EXPECT_FALSE(scrambled.contains('\n'));
    EXPECT_FALSE(scrambled.contains('\r'));
}

TEST(PasswordScrambling, ConnectionSchemeCarriesEveryCharacter)
{
    // Letters the byte form turns into a line break or ";", undefined bytes, letters 1250 lacks.
    const QString texts[] = {
        QStringLiteral("Žofia-12"), QStringLiteral("a‰b"), QStringLiteral("¸"), QStringLiteral("Ž‰¸"),
        QStringLiteral("ñ€Ω漢"),     QStringLiteral("😀 x"), QString(QChar(0x92)) + QStringLiteral("’"),
        QStringLiteral("a\nb"),
    };
    for (const QString &plain : texts) {
        SCOPED_TRACE(plain.toStdString());
        const QString scrambled = CodeTextNew(plain);
        for (const QChar c : QStringLiteral("\r\n;"))
            EXPECT_FALSE(scrambled.contains(c));
        EXPECT_FALSE(scrambled.contains(QChar(0)));
        EXPECT_FALSE(scrambled.contains(QChar(0xFFFD)));
        EXPECT_FALSE(scrambled.contains(QStringLiteral("ofia")));
        // Through the 1250 bytes of a file and back.
        const QString stored = decodeCodePage(encodeCodePage(scrambled, CodePage::CP1250), CodePage::CP1250);
        bool ok = false;
        EXPECT_EQ(DecodeTextNew(stored, ok), plain);
        EXPECT_TRUE(ok);
        ok = true;
        EXPECT_EQ(DecodeTextNew(plain, ok), plain);
        EXPECT_FALSE(ok);
    }
    // Texts the byte form carries keep it, so stored values read as they did.
    const QString kept = QStringLiteral("Árvíztűrő tükörfúrógép ;=#");
    EXPECT_EQ(CodeTextNew(kept), decodeCodePage(CodeTextNew(encodeCodePage(kept, CodePage::CP1250)), CodePage::CP1250));
    // A long form with one bit changed is no scrambled text.
    QString changed = CodeTextNew(QStringLiteral("Žofia-12"));
    changed[1] = QLatin1Char("0123456789abcdef"[QString(changed[1]).toInt(nullptr, 16) ^ 1]);
    bool ok = true;
    EXPECT_EQ(DecodeTextNew(changed, ok), changed);
    EXPECT_FALSE(ok);
}

TEST(PasswordScrambling, PasswordInsideAConnectionString)
{
    const QString cs = QStringLiteral("Provider=PostgreSQL;Data Source=db:5432;Initial Catalog=k;User ID=u;Password=");
    const QString sep = QStringLiteral(";");
    const char *passwords[] = {"titok", "a;b", "x=y", "árvíz tükör", "#ülés", " szóköz ", "ÁÉÍÓÖÚÜ"};
    for (const char *p : passwords) {
        const QString password = QString::fromUtf8(p);
        const QString stored = ReplaceParamFromStr(cs, QStringLiteral("Password"), CodeTextNew(password), sep);
        EXPECT_EQ(GetParamFromStr(stored, QStringLiteral("User ID"), sep), QStringLiteral("u")) << p;
        EXPECT_EQ(DecodeTextNew(GetParamFromStr(stored, QStringLiteral("Password"), sep)), password) << p;
    }
    // A password stored in plain reads back as itself.
    EXPECT_EQ(DecodeTextNew(QStringLiteral("titok")), QStringLiteral("titok"));
    EXPECT_EQ(DecodeText(QStringLiteral("Jelszó")), QStringLiteral("Jelszó"));
    bool ok = true;
    EXPECT_EQ(DecodeText(QString::fromUtf8("ő\x01"), ok), QString::fromUtf8("ő\x01"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(DecodeText(CodeText("jelszó")), QStringLiteral("jelszó"));
    EXPECT_EQ(CodeText(QString()), QString());
}

// ---------------------------------------------------------------------------
// Text scrambler

namespace {

QByteArray withoutFillers(QByteArray s)
{
    s.replace('\x86', QByteArray());
    s.replace('\x89', QByteArray());
    return s;
}

} // namespace

TEST(TextScrambling, RoundTripsAndDiffersEachTime)
{
    const QByteArray texts[] = {
        QByteArray("exec setIntDBParam 'pak',12;\r\nupdate EllFelvetel set Megszunt=0 where ID in (1,2)|x\t"),
        QByteArray("K\xE9rem v\xE1rjon... Adatb\xE1zis ellen\xF5rz\xE9se 5\x89 k\xE9sz"), // "‰" survives
        QByteArray("{~!verbatim \x86 part!~{ and after"),
        QByteArray(" \r\n"),
        QByteArray(),
    };
    for (const QByteArray &plain : texts) {
        for (int round = 0; round < 20; ++round)
            EXPECT_EQ(decodetxt(codetxt(plain)), QByteArray(plain).replace("{~!", "").replace("!~{", ""))
                << plain.constData();
    }
    const QByteArray text = texts[0].repeated(4);
    EXPECT_NE(codetxt(text), codetxt(text));
    EXPECT_EQ(decodetxt(codetxt(text)), text);
    // Not readable at a glance: letters and digits are mirrored.
    EXPECT_FALSE(withoutFillers(codetxt(QByteArray("select * from AdmUser"))).contains("select"));
    EXPECT_EQ(withoutFillers(codetxt(QByteArray("select"))).size(), 6);
}

TEST(TextScrambling, BytesOutsideTheRangeAreKept)
{
    const QByteArray plain("!\"|}~\t\xE1\xF5\xFB\xC1");
    EXPECT_EQ(withoutFillers(codetxt(plain)), plain);
    EXPECT_EQ(decodetxt(plain), plain);
}

TEST(TextScrambling, Markers)
{
    const QByteArray scrambled = codetxt(QByteArray("a {~!Kept as is!~{ b"));
    EXPECT_TRUE(scrambled.contains("{~!Kept as is!~{"));
    EXPECT_EQ(decodetxt(scrambled), QByteArray("a Kept as is b"));
    // An unmatched opening marker leaves the rest in verbatim mode.
    EXPECT_EQ(decodetxt(codetxt(QByteArray("ab{~!c d"))), QByteArray("abc d"));
    // Half markers at the end are plain bytes ("x" mirrors to "%").
    EXPECT_EQ(decodetxt(QByteArray("x{~")), QByteArray("%{~"));
    EXPECT_EQ(decodetxt(QByteArray("!~")), QByteArray("!~"));
    EXPECT_EQ(decodetxt(codetxt(QByteArray("x{~"))), QByteArray("x{~"));
}

TEST(TextScrambling, AnyBytesDecodeWithoutHarm)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QByteArray once = decodetxt(all);
    EXPECT_EQ(decodetxt(all), once);
    EXPECT_LE(once.size(), all.size());

    const QString text = QString::fromUtf8("Kérem várjon!\r\nselect 1 -- ok");
    EXPECT_EQ(decodetxt(codetxt(text)), text);
    EXPECT_EQ(decodetxt(codetxt("Kész.")), QString::fromUtf8("Kész."));
}

TEST(Kodolas, HungarianLettersSurviveBothPasswordSchemes)
{
    const QString plain = QStringLiteral("Árvíztűrő tükörfúrógép ŐŰ");
    EXPECT_EQ(DecodeText(CodeText(plain)), plain);
    EXPECT_EQ(DecodeTextNew(CodeTextNew(plain)), plain);
    EXPECT_EQ(decodetxt(codetxt(plain)), plain);
}
