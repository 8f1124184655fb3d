/*
 * Exercises IniFile first in memory and then through files. Values go in with the write calls, and
 * the tests compare the exact bytes from toBytes() or from the saved file, so order, spelling,
 * line ends and encoding are all fixed by them. Sections and keys are matched without regard to
 * case, but keep the spelling and place of their first write. The file tests add loading,
 * permissions and replacing an existing file.
 */
#include "platform/files/IniFile.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(IniFile, KeepsFirstWrittenOrderAndReplacesInPlaceWithoutRegardToCase)
{
    IniFile ini;
    ini.writeString(QStringLiteral("MASTER"), QStringLiteral("&FVH"), QStringLiteral("a"));
    ini.writeString(QStringLiteral("COMMON"), QStringLiteral("UserID"), QStringLiteral("1"));
    ini.writeString(QStringLiteral("master"), QStringLiteral("&Nev"), QStringLiteral("b"));
    // Replaces the "a" written first: the key keeps its place and its first spelling, &FVH. The
    // blanks and the equals sign belong to the value and must survive.
    ini.writeString(QStringLiteral("Master"), QStringLiteral("&fvh"), QStringLiteral(" c = d "));
    // Numbers are stored as decimal text, and the false below as 0.
    ini.writeInteger(QStringLiteral("COMMON"), QStringLiteral("userid"), 7);
    ini.writeBool(QStringLiteral("COMMON"), QStringLiteral("Feldolgozas"), false);

    EXPECT_EQ(ini.sectionNames(), QStringList({QStringLiteral("MASTER"), QStringLiteral("COMMON")}));
    EXPECT_EQ(ini.keys(QStringLiteral("MaStEr")), QStringList({QStringLiteral("&FVH"), QStringLiteral("&Nev")}));
    EXPECT_EQ(ini.readString(QStringLiteral("MASTER"), QStringLiteral("&FVH")), QStringLiteral(" c = d "));
    EXPECT_EQ(ini.readInteger(QStringLiteral("COMMON"), QStringLiteral("USERID"), 0), 7);
    // A section that does not exist gives the caller's default.
    EXPECT_EQ(ini.readString(QStringLiteral("nincs"), QStringLiteral("x"), QStringLiteral("alap")),
              QStringLiteral("alap"));
    // Lines end in CR LF, and an empty line follows each section, the last one included.
    EXPECT_EQ(ini.toBytes(),
              QByteArray("[MASTER]\r\n&FVH= c = d \r\n&Nev=b\r\n\r\n"
                         "[COMMON]\r\nUserID=7\r\nFeldolgozas=0\r\n\r\n"));
}

TEST(IniFile, NamesBeyondAsciiAlsoCompareWithoutRegardToCase)
{
    IniFile ini;
    // Five writes must leave two sections with three keys. The second and fourth only replace
    // values, while the fifth adds a key under the section's first spelling.
    const struct {
        QString section, key, value;
    } writes[] = {
        {QStringLiteral("MEMOVALTOZO"), QStringLiteral("\u00dfEGYCH"), QStringLiteral("1")},
        {QStringLiteral("memoValtozo"), QStringLiteral("\u00dfegych"), QStringLiteral("2")},
        {QStringLiteral("ÁRVÍZ"), QStringLiteral("Tűrő"), QStringLiteral("3")},
        {QStringLiteral("árvíz"), QStringLiteral("TŰRŐ"), QStringLiteral("4")},
        {QStringLiteral("Árvíz"), QStringLiteral("tűrő2"), QStringLiteral("5")},
    };
    for (const auto &w : writes)
        ini.writeString(w.section, w.key, w.value);
    // The output is CP1250, one byte per letter. The literals break after \xdf and \xf5 because
    // the E and the 2 that follow are hex digits.
    EXPECT_EQ(ini.toBytes(), QByteArray("[MEMOVALTOZO]\r\n\xdf" "EGYCH=2\r\n\r\n"
                                        "[\xc1RV\xcdZ]\r\nT\xfbr\xf5=4\r\nt\xfbr\xf5" "2=5\r\n\r\n"));
    EXPECT_EQ(ini.readString(QStringLiteral("ÁrVíZ"), QStringLiteral("tŰrŐ")), QStringLiteral("4"));
}

TEST(IniFile, ReadsTheExistingFileFirstAndSavesInCodePage1250WithTheGivenPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/var.ini"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("sub"))));
    // LF and CR LF lines, a comment, a line before any section, a line without "="
    writeAll(path,
             QByteArray("elotte=1\n[MEMOVALTOZO]\r\n; megjegyzes\n\xDFnaplo=MEMOVALTOZO1\nsor nelkul\n"
                        "[MEMOVALTOZO1]\r\n  SOR1 =\xE1rv\xED\xF5 t\xFBr\xF5\r\n"));
    // The constructor loads the file, so no load() call is needed before reading.
    IniFile ini(path);
    EXPECT_EQ(ini.sectionNames(), QStringList({QStringLiteral("MEMOVALTOZO"), QStringLiteral("MEMOVALTOZO1")}));
    // Only the ßnaplo line counts as a key: the comment and the line without an equals sign are
    // not listed.
    EXPECT_EQ(ini.keys(QStringLiteral("MEMOVALTOZO")), QStringList({QString::fromUtf8("ßnaplo")}));
    // The file has "  SOR1 =", so blanks around a key are dropped on reading, and the lookup
    // ignores case.
    EXPECT_EQ(ini.readString(QStringLiteral("MEMOVALTOZO1"), QStringLiteral("sor1")), QString::fromUtf8("árvíő tűrő"));

    // A new section goes after the existing ones.
    ini.writeString(QStringLiteral("MASTER"), QStringLiteral("&caption"), QString::fromUtf8("Találati lista"));
    ini.eraseSection(QStringLiteral("memovaltozo"));
    ASSERT_TRUE(ini.save(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // Saving rewrites the file from what was parsed. The line before the first section is gone,
    // the key is written without its blanks and the line ends are uniform.
    EXPECT_EQ(readAll(path),
              QByteArray("[MEMOVALTOZO1]\r\nSOR1=\xE1rv\xED\xF5 t\xFBr\xF5\r\n\r\n"
                         "[MASTER]\r\n&caption=Tal\xE1lati lista\r\n\r\n"));
    // Qt reports the current user's rights in the 0x0700 bits as well. The mask drops them and
    // keeps the owner, group and other bits, here 0x6000.
    EXPECT_EQ(int(QFile::permissions(path)) & 0x7077, int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    // a missing file reads as empty
    IniFile missing(dir.filePath(QStringLiteral("nincs.ini")));
    // A missing file is no error: load() returns true and there are simply no sections.
    EXPECT_TRUE(missing.load());
    EXPECT_TRUE(missing.sectionNames().isEmpty());
}

TEST(IniFile, ALineBreakInAValueCannotStartANewLineOrSection)
{
    IniFile ini;
    // CR LF and a lone LF each become one blank, so the text that looks like a section header
    // stays inside the value. Parsing the bytes again must find one section only.
    ini.writeString(QStringLiteral("MASTER"), QStringLiteral("&NEV"), QStringLiteral("Kiss\r\n[COMMON]\nFileName=x"));
    EXPECT_EQ(ini.toBytes(), QByteArray("[MASTER]\r\n&NEV=Kiss [COMMON] FileName=x\r\n\r\n"));
    IniFile back;
    back.parse(ini.toBytes());
    EXPECT_EQ(back.sectionNames(), QStringList({QStringLiteral("MASTER")}));
}

TEST(IniFile, SaveWithoutSyncWritesTheSameBytesReplacingTheFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("adat/var.ini"));
    IniFile ini;
    ini.setFileName(path);
    ini.writeString(QStringLiteral("MASTER"), QStringLiteral("&FVH"), QString::fromUtf8("Kovács Ödön"));
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // The order matters: the second case needs the file that the first one creates.
    const struct {
        const char *what;
        QFileDevice::Permissions given;
        QFileDevice::Permissions expected;
    } cases[] = {
        {"new file in a missing folder, owner only", ownerOnly, ownerOnly},
        {"replaces the file, keeping its permissions",
         {},
         ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Empty permissions stand for keeping the existing ones. The file is first given rights
        // that differ from the first case's, so that keeping them can be told from setting owner
        // only.
        if (c.given == QFileDevice::Permissions()) {
            ASSERT_TRUE(QFile::setPermissions(path, c.expected));
        }
        // The first pass also has to create the adat folder, which does not exist yet.
        ASSERT_TRUE(ini.save(c.given, IniFile::Sync::None));
        EXPECT_EQ(readAll(path), ini.toBytes());
        EXPECT_EQ(int(QFile::permissions(path)) & 0x7077, int(c.expected));
        // Nothing is left beside it.
        EXPECT_EQ(QDir(dir.filePath(QStringLiteral("adat"))).entryList(QDir::Files),
                  QStringList({QStringLiteral("var.ini")}));
        // Changes the content between passes, so the second save cannot pass by leaving the old
        // file in place.
        ini.writeString(QStringLiteral("MASTER"), QStringLiteral("&NEV"), QStringLiteral("masodik"));
    }
    // A folder that cannot be made: false.
    writeAll(dir.filePath(QStringLiteral("fajl")), QByteArray("x"));
    // fajl is an ordinary file, so no folder of that name can be made and the save must fail.
    ini.setFileName(dir.filePath(QStringLiteral("fajl/var.ini")));
    EXPECT_FALSE(ini.save(ownerOnly, IniFile::Sync::None));
}
