// The fixed-width text helpers of the transfer files, the code-page conversion between 1250 and
// 852, and whether a folder lies on a removable device by a stand-in mount table.

#include "common/model/lib/FixedText.h"
#include "platform/files/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Decodes UTF-8, so an accented letter in a literal counts as one character in the width and
// position checks below.
QString txt(const char *s)
{
    return QString::fromUtf8(s);
}

// The parent folders are made first, as opening a file does not create them. A failed ASSERT
// leaves only this helper, and the calling test runs on.
void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(PugyText, PaddingCutsAndFills)
{
    // Text longer than the width loses its end on both sides: LPAD of "12345678" to 5 gives
    // "12345", not "45678". Widths count letters rather than bytes, so "Őz" to 4 gets two dots.
    struct Case {
        bool left;
        const char *text;
        int width;
        char fill;
        const char *expected;
    } cases[] = {
        {true, "abc", 7, ' ', "    abc"},    {false, "abc", 7, ' ', "abc    "},
        {true, "12345678", 5, '0', "12345"}, {false, "12345678", 5, ' ', "12345"},
        {true, "42", 2, '0', "42"},          {true, "42", 6, '0', "000042"},
        {false, "Őz", 4, '.', "Őz.."},       {true, "", 0, ' ', ""},
    };
    for (const Case &c : cases) {
        const QString got = c.left ? LPAD(txt(c.text), c.width, QLatin1Char(c.fill))
                                   : RPAD(txt(c.text), c.width, QLatin1Char(c.fill));
        EXPECT_EQ(got, txt(c.expected)) << c.text << " " << c.width;
    }
}

TEST(PugyText, DigitsDotsQuotesAndWords)
{
    EXPECT_EQ(DigitsOnly(txt("11773016-01234567-00000000")), txt("117730160123456700000000"));
    EXPECT_EQ(AddLeadingDot(txt("txt")), txt(".txt"));
    EXPECT_EQ(AddLeadingDot(txt(".txt")), txt(".txt"));
    EXPECT_EQ(AddLeadingDot(QString()), txt("."));
    // A quote inside the path is dropped, not escaped, before the whole is put in quotes.
    EXPECT_EQ(DoubleQuote(txt("C:\\a\"b\\c.exe")), txt("\"C:\\ab\\c.exe\""));

    const QString three = txt("egy  kettő három");
    // The two spaces after "egy" count as one separator. "egy" takes positions 1 to 3 and the
    // spaces 4 and 5, so the second word starts at 6. A word that does not exist has position 0
    // and empty text.
    EXPECT_EQ(ExtractWord(2, three, txt(" ")), txt("kettő"));
    EXPECT_EQ(WordPosition(2, three, txt(" ")), 6);
    EXPECT_EQ(WordPosition(4, three, txt(" ")), 0);
    EXPECT_EQ(ExtractWord(4, three, txt(" ")), QString());
    EXPECT_EQ(ExtractWord(1, txt(";;a;b"), txt(";")), txt("a"));
}

TEST(PugyText, WhereLinesRunUntilGroupOrOrder)
{
    // "ORDER BY A" closes the first block and the later "WHERE C = 3" opens a second, which "GROUP
    // BY C" closes, so the HAVING line stays out. The keyword is found in lower case and behind
    // blanks, and the line comes back with its blanks.
    const QStringList sql{txt("SELECT *"),   txt("FROM T"),      txt("  where A = 1"), txt("AND B = 2"),
                          txt("ORDER BY A"), txt("WHERE C = 3"), txt("GROUP BY C"),    txt("HAVING 1")};
    EXPECT_EQ(ExtractWhereLines(sql), (QStringList{txt("  where A = 1"), txt("AND B = 2"), txt("WHERE C = 3")}));
    EXPECT_TRUE(ExtractWhereLines({txt("SELECT 1"), txt("FROM T")}).isEmpty());
}

TEST(PugyText, HungarianLettersRoundTripBetween1250And852)
{
    const QString letters = txt("ÁáÉéÍíÓóÖöŐőÚúÜüŰű");
    const QByteArray cp1250 = encodeCodePage(letters, CodePage::CP1250);
    const QByteArray cp852 = Win1250toDOS852(cp1250);
    EXPECT_EQ(cp852, QByteArray::fromHex("b5a09082d6a1e0a299948a8be9a39a81ebfb"));
    // Decoding with the code page itself checks the converter against something other than its own
    // inverse; the next line then checks the way back.
    EXPECT_EQ(decodeCodePage(cp852, CodePage::CP852), letters);
    EXPECT_EQ(DOS852to1250(cp852), cp1250);
    // "ô" is written as "ő"; everything else passes unchanged.
    EXPECT_EQ(Win1250toDOS852(QByteArray("\xF4", 1)), QByteArray("\x8B", 1));
    // Two bytes of 852 end as C1: B5, the first letter of the round trip above, and C6 here. This
    // direction therefore cannot be undone for every byte.
    EXPECT_EQ(DOS852to1250(QByteArray("\xC6", 1)), QByteArray("\xC1", 1));
    // Sweeps every byte value, control characters included. The 19 skipped are the 18 letters
    // above and F4, which have a conversion of their own.
    for (int b = 0; b < 256; ++b) {
        if (QByteArray("\xC1\xE1\xC9\xE9\xCD\xED\xD3\xF3\xD6\xF6\xD5\xF5\xDA\xFA\xDC\xFC\xDB\xFB\xF4")
                .contains(char(b)))
            continue;
        EXPECT_EQ(Win1250toDOS852(QByteArray(1, char(b))), QByteArray(1, char(b))) << b;
    }
}

TEST(PugyText, LettersOutside1250LoseTheirAccentOrBecomeQuestionMarks)
{
    int replaced = 0;
    // "ñ" is not in 1250, so it becomes a plain n and counts as one replacement; "Ő" is there as
    // D5 and is not counted.
    EXPECT_EQ(encodeCp1250Unaccented(txt("Muñoz Őr"), &replaced), QByteArray("Mu\x6Eoz \xD5r"));
    EXPECT_EQ(replaced, 1);
    replaced = 0;
    // The euro sign has its own byte, 80, in 1250. The emoji takes two UTF-16 units in a QString,
    // yet gives one question mark and one count.
    EXPECT_EQ(encodeCp1250Unaccented(txt("€ 漢 😀"), &replaced), QByteArray("\x80 ? ?"));
    EXPECT_EQ(replaced, 2);
}

TEST(PugyText, RemovableDrivesComeFromTheMountTable)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    const QString mounts = root + QStringLiteral("/mounts");
    // The mount table writes a space in a path as \040, so the second mount point is
    // "/media/pendrive A".
    write(mounts,
          "/dev/sda2 / ext4 rw 0 0\n"
          "/dev/sdb1 /media/pendrive\\040A vfat rw 0 0\n"
          "/dev/sdc1 /media/usbdisk ext4 rw 0 0\n"
          "/dev/sdd1 /srv/adat ext4 rw 0 0\n"
          "server:/export /mnt/nfs nfs rw 0 0\n");
    const QString block = root + QStringLiteral("/block");
    // sdb: a removable disk; sdc: a fixed disk on a USB bus (hot-plug); sda and sdd: fixed.
    write(block + QStringLiteral("/sda/removable"), "0\n");
    write(block + QStringLiteral("/sda/sda2/partition"), "2\n");
    write(block + QStringLiteral("/sdb/removable"), "1\n");
    write(block + QStringLiteral("/sdb/sdb1/partition"), "1\n");
    write(block + QStringLiteral("/usb1/sdc/removable"), "0\n");
    write(block + QStringLiteral("/usb1/sdc/sdc1/partition"), "1\n");
    write(block + QStringLiteral("/sdd/removable"), "0\n");
    write(block + QStringLiteral("/sdd/sdd1/partition"), "1\n");
    const QString classBlock = root + QStringLiteral("/class");
    QDir().mkpath(classBlock);
    // The links lead from a partition's name to its folder inside the disk's folder, as in
    // /sys/class/block. The removable flag lies one level up, with the disk, so it is reached only
    // through the resolved link.
    for (const auto &[name, target] : {std::pair{"sda2", "/sda/sda2"}, std::pair{"sdb1", "/sdb/sdb1"},
                                       std::pair{"sdc1", "/usb1/sdc/sdc1"}, std::pair{"sdd1", "/sdd/sdd1"}})
        ASSERT_TRUE(
            QFile::link(block + QString::fromUtf8(target), classBlock + QLatin1Char('/') + QString::fromUtf8(name)));

    // "/home/ugyintezo" lies on the root mount, a fixed disk, and the NFS path has no block device
    // behind it. "/media/pendrive" is only the beginning of the name "/media/pendrive A", not a
    // folder on it, so it belongs to the root mount too.
    struct Case {
        const char *path;
        bool removable;
    } cases[] = {
        {"/media/pendrive A/utalas", true}, {"/media/usbdisk", true}, {"/srv/adat/utalas", false},
        {"/home/ugyintezo", false},         {"/mnt/nfs/x", false},    {"/media/pendrive", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsRemovableDrive(txt(c.path), mounts, classBlock), c.removable) << c.path;
}
