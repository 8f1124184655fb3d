/*
 * Checks that values written through SettingsKey objects land in ini files below a folder named by
 * an environment variable, and that other key objects read them back. The fixture points that
 * variable at a fresh temporary folder before a test and restores it afterwards, so the tests
 * share nothing on disk. Many tests write inside an inner block, let the key objects go out of
 * scope so that the values reach the files, then read through new objects or look at the files
 * directly. One suite file holds the common values, and a program has its own file in a subfolder,
 * which the suite key also reaches as if it were a section.
 */
#include "platform/settings/SettingsKey.h"
#include "platform/settings/VamoRegistry.h"
#include "tests/support/TestLocale.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The accented letter makes the tests cover non-ASCII file names and the matching of upper and
// lower case beyond plain Latin letters.
const QString Program = QStringLiteral("Szociálpolitika");

} // namespace

// Every test gets its own settings folder.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previous = qgetenv(SettingsFolderVariable);
        // The flag is kept apart from the saved bytes because an empty value alone does not tell
        // an unset variable from one set to nothing.
        m_hadPrevious = qEnvironmentVariableIsSet(SettingsFolderVariable);
        qputenv(SettingsFolderVariable, folder().toUtf8());
    }
    void TearDown() override
    {
        // A variable that was unset is removed again; setting it to an empty value would leave it
        // defined for whatever runs next in this process.
        if (m_hadPrevious)
            qputenv(SettingsFolderVariable, m_previous);
        else
            qunsetenv(SettingsFolderVariable);
    }

    // QTemporaryDir creates only its own path, so this subfolder does not exist when a test
    // begins. The first write through a key therefore has to create it.
    QString folder() const { return m_dir.path() + QStringLiteral("/settings"); }
    QString suiteFile() const { return folder() + QStringLiteral("/Kalvora.ini"); }
    // Program files sit in a folder named like the suite file without its extension: the name
    // "abc" gives settings/Kalvora/abc.ini.
    QString programFile(const QString &name) const
    {
        return folder() + QStringLiteral("/Kalvora/") + name + QStringLiteral(".ini");
    }
    // Puts raw bytes in place without going through SettingsKey, so a test can start from casing
    // and section layout that no key object has touched.
    void writeFile(const QString &file, const QByteArray &content)
    {
        // QFile::open does not create missing folders, so the path has to exist first.
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        // A failed assertion returns from this helper only; the calling test goes on and fails at
        // its own checks.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    // A file that cannot be opened gives the same empty array as an empty file, so callers should
    // look for expected text instead of testing for emptiness.
    QByteArray fileContent(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Gives the permission bits alone: the mask 0777 drops the file type, so a regular file that
    // its owner may read and write gives 0600. If stat fails the result is -1, which equals no
    // real mode and so fails the caller's comparison.
    static int mode(const QString &path)
    {
        struct stat st { };
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    }

private:
    // Deleted with its contents when the fixture is destroyed, which happens after TearDown.
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

TEST_F(SettingsTest, FilesLiveInTheSettingsFolder)
{
    EXPECT_EQ(settingsFolder(), folder());
    {
        SettingsKey suite = SettingsKey::suite();
        suite.writeBool(QStringLiteral("Settings"), QStringLiteral("inetnelk"), true);
        SettingsKey program = SettingsKey::program(Program);
        program.writeInteger(QStringLiteral("Settings"), QStringLiteral("ConnectionTimeout"), 45);
        EXPECT_EQ(program.fileName(), programFile(Program));
    }
    EXPECT_TRUE(QFileInfo::exists(suiteFile()));
    EXPECT_TRUE(QFileInfo::exists(programFile(Program)));
    // Written when the key object went away: a new object reads the values.
    EXPECT_TRUE(SettingsKey::suite().readBool(QStringLiteral("Settings"), QStringLiteral("inetnelk"), false));
    // The default differs from the stored value on purpose: a lookup that found nothing would give
    // 30, not 45.
    EXPECT_EQ(
        SettingsKey::program(Program).readInteger(QStringLiteral("Settings"), QStringLiteral("ConnectionTimeout"), 30),
        45);
}

TEST_F(SettingsTest, NamesOfKeysSectionsAndValuesIgnoreCase)
{
    {
        SettingsKey key = SettingsKey::program(Program);
        key.writeString(QStringLiteral("Settings"), QStringLiteral("Connection"), QStringLiteral("first"));
        // Backslash and slash both separate nested sections: what is written here as
        // Classes\TfrmUgyfel is read below as classes/tfrmugyfel.
        key.writeString(QStringLiteral("Classes\\TfrmUgyfel"), QStringLiteral("edNev"), QStringLiteral("x"));
    }
    // The upper-case name has to lead to the file that already exists. On a case-sensitive file
    // system a path built straight from this name would start a second file, which the count of
    // ini files further down would reveal.
    SettingsKey other = SettingsKey::program(QStringLiteral("SZOCIÁLPOLITIKA"));
    EXPECT_EQ(other.readString(QStringLiteral("settings"), QStringLiteral("CONNECTION")), QStringLiteral("first"));
    EXPECT_EQ(other.readString(QStringLiteral("classes/tfrmugyfel"), QStringLiteral("EDNEV")), QStringLiteral("x"));
    EXPECT_TRUE(other.valueExists(QStringLiteral("SETTINGS"), QStringLiteral("connection")));

    // Writing under another casing changes the stored value, which keeps its first casing.
    other.writeString(QStringLiteral("SETTINGS"), QStringLiteral("connection"), QStringLiteral("second"));
    // This object stays alive, so its change is brought to the file by hand before the folder and
    // a new key are looked at.
    other.sync();
    EXPECT_EQ(other.valueNames(QStringLiteral("Settings")), QStringList{QStringLiteral("Connection")});
    EXPECT_EQ(other.fileName(), programFile(Program));
    EXPECT_EQ(QDir(folder() + QStringLiteral("/Kalvora")).entryList({QStringLiteral("*.ini")}).size(), 1);
    EXPECT_EQ(SettingsKey::program(Program).readString(QStringLiteral("Settings"), QStringLiteral("Connection")),
              QStringLiteral("second"));

    // The suite's "Settings" and "settings" are one section.
    SettingsKey suite = SettingsKey::suite();
    suite.writeBool(QStringLiteral("settings"), QStringLiteral("netx"), true);
    suite.writeBool(QStringLiteral("Settings"), QStringLiteral("Novrest"), false);
    // The filter keeps the top-level names that contain "settings" in any casing. The two writes
    // above used different casings, so a second section would make this 2.
    EXPECT_EQ(suite.sectionNames(QString()).filter(QStringLiteral("settings"), Qt::CaseInsensitive).size(), 1);
    EXPECT_TRUE(suite.readBool(QStringLiteral("Settings"), QStringLiteral("NETX"), false));
}

TEST_F(SettingsTest, HandWrittenFilesAreReadWithoutRegardToCase)
{
    writeFile(suiteFile(), "[settings]\nnovrest=0\n");
    // Three differences in casing meet here: the file name, the section name and the value name.
    // The file also holds two sections that differ only in case, and they have to be read as one:
    // 12 comes from the first, 3 from the second, and the merged section lists two values.
    writeFile(programFile(QStringLiteral("szociálpolitika")),
              "[settings]\nconnectiontimeout=12\n[Settings]\nUtolsoAdatbazis=3\n");
    const SettingsKey suite = SettingsKey::suite();
    EXPECT_FALSE(suite.readBool(QStringLiteral("Settings"), QStringLiteral("Novrest"), true));
    const SettingsKey program = SettingsKey::program(Program);
    EXPECT_EQ(program.readInteger(QStringLiteral("Settings"), QStringLiteral("ConnectionTimeout"), 30), 12);
    EXPECT_EQ(program.readInteger(QStringLiteral("Settings"), QStringLiteral("UtolsoAdatbazis"), 0), 3);
    EXPECT_EQ(program.valueNames(QStringLiteral("SETTINGS")).size(), 2);
}

TEST_F(SettingsTest, ProgramKeysLieBelowTheSuiteKey)
{
    {
        SettingsKey program = SettingsKey::program(Program);
        program.writeString(QStringLiteral("Settings"), QStringLiteral("Connection"), QStringLiteral("c"));
        SettingsKey suite = SettingsKey::suite();
        // An empty section name addresses the key itself, so InstallDir lies at the top of the
        // suite and not inside a section.
        suite.writeString(QString(), QStringLiteral("InstallDir"), QStringLiteral("/opt/kalvora"));
        suite.writeString(QStringLiteral("Settings/Kapcsolatok"), QStringLiteral("ConnectionString0"),
                          QStringLiteral("a"));
    }
    SettingsKey suite = SettingsKey::suite();
    // The first part of a path below the suite may name a program; the value then comes from what
    // was written through that program's key.
    EXPECT_EQ(suite.readString(Program + QStringLiteral("\\Settings"), QStringLiteral("Connection")),
              QStringLiteral("c"));
    // open() takes a path below the suite, and the section given to later calls counts from there.
    // Here it is empty because the path already names the section.
    EXPECT_EQ(SettingsKey::open(QStringLiteral("settings\\kapcsolatok"))
                  .readString(QString(), QStringLiteral("connectionstring0")),
              QStringLiteral("a"));
    // Only values directly at the top are listed; those inside sections are not.
    EXPECT_EQ(suite.valueNames(QString()), QStringList{QStringLiteral("InstallDir")});
    QStringList sections = suite.sectionNames();
    // Sorted so that the comparison does not depend on the order in which sections are listed.
    sections.sort();
    EXPECT_EQ(sections, (QStringList{QStringLiteral("Settings"), Program}));

    // Deleting a program key from the suite key removes its file.
    suite.deleteSection(Program.toUpper());
    // The name was passed in upper case, so the deletion too has to find the file without regard
    // to case.
    EXPECT_FALSE(QFileInfo::exists(programFile(Program)));
    EXPECT_EQ(suite.sectionNames(), QStringList{QStringLiteral("Settings")});
}

TEST_F(SettingsTest, ValueOfTheWrongKindReadsAsTheDefault)
{
    struct Case {
        const char *stored;
        int asInteger; // default 7
        int asBool; // default: -1 means the default was returned
        double asFloat; // default 2.5
    };
    // A text is judged anew for each kind it is read as. "1.5" is no integer, so it gives 7, and
    // no boolean, yet it reads as the float 1.5. "99999999999" exceeds the range of int and gives
    // 7, but as a boolean it is non-zero and as a float it keeps its value. "1,5" gives the
    // default in all three, since a comma is not taken as a decimal sign. Blanks around a number
    // are ignored, while letters after it, as in "12abc", spoil it.
    const Case cases[] = {
        {"abc", 7, -1, 2.5},   {"", 7, -1, 2.5},
        {"12", 12, 1, 12.0},   {" 0 ", 0, 0, 0.0},
        {"-3", -3, 1, -3.0},   {"1.5", 7, -1, 1.5},
        {"1,5", 7, -1, 2.5},   {"true", 7, 1, 2.5},
        {"False", 7, 0, 2.5},  {"99999999999", 7, 1, 99999999999.0},
        {"12abc", 7, -1, 2.5},
    };
    SettingsKey key = SettingsKey::program(Program);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        // Each turn overwrites the same value, so no row depends on the one before.
        key.writeString(QStringLiteral("Settings"), QStringLiteral("v"), QString::fromUtf8(c.stored));
        EXPECT_EQ(key.readInteger(QStringLiteral("Settings"), QStringLiteral("v"), 7), c.asInteger);
        // Read with both defaults: a stored value gives the same answer under either.
        const bool withTrue = key.readBool(QStringLiteral("Settings"), QStringLiteral("v"), true);
        const bool withFalse = key.readBool(QStringLiteral("Settings"), QStringLiteral("v"), false);
        // With -1 the text is no boolean, so each of the two reads has to repeat its own default
        // and the answers differ.
        if (c.asBool < 0) {
            EXPECT_TRUE(withTrue);
            EXPECT_FALSE(withFalse);
        } else {
            EXPECT_EQ(withTrue, c.asBool == 1);
            EXPECT_EQ(withFalse, c.asBool == 1);
        }
        EXPECT_DOUBLE_EQ(key.readFloat(QStringLiteral("Settings"), QStringLiteral("v"), 2.5), c.asFloat);
    }
    // There is no month 13, so both the date and the date-time read have to give the fallback.
    key.writeString(QStringLiteral("Settings"), QStringLiteral("d"), QStringLiteral("2024.13.01"));
    const QDate fallback(2000, 1, 1);
    EXPECT_EQ(key.readDate(QStringLiteral("Settings"), QStringLiteral("d"), fallback), fallback);
    EXPECT_EQ(key.readDateTime(QStringLiteral("Settings"), QStringLiteral("d"), fallback.startOfDay()),
              fallback.startOfDay());
    // Missing values and missing sections give the default as well.
    EXPECT_EQ(key.readInteger(QStringLiteral("Nincs"), QStringLiteral("v"), 5), 5);
    EXPECT_EQ(key.readString(QStringLiteral("Settings"), QStringLiteral("nincs"), QStringLiteral("def")),
              QStringLiteral("def"));
}

TEST_F(SettingsTest, ValuesRoundTripInEveryKind)
{
    // These texts hold characters with a meaning of their own in ini files such as those of
    // QSettings: semicolons, commas that would split a list, quotes, backslashes, blanks at the
    // ends, a leading @ and a line break. They have to come back unchanged and as one string.
    const QStringList texts = {
        QStringLiteral("Provider=SQLite;Data Source=/tmp/a, b.db;Password=\"x\\y\";"),
        QStringLiteral("  leading and trailing  "),
        QStringLiteral("@Variant(not really)"),
        QStringLiteral("két\nsor"),
        QStringLiteral("árvíztűrő tükörfúrógép"),
        QStringLiteral("a,b,c"),
        QString(),
    };
    const QDate date(2024, 2, 29);
    // The 120 milliseconds make the test fail if the stored form stops at whole seconds.
    const QDateTime dateTime(QDate(2023, 12, 31), QTime(23, 59, 58, 120));
    {
        SettingsKey key = SettingsKey::program(Program);
        for (int i = 0; i < texts.size(); ++i)
            key.writeString(QStringLiteral("Classes\\TfrmTeszt2"), QStringLiteral("t%1").arg(i), texts[i]);
        key.writeInteger(QStringLiteral("Settings"), QStringLiteral("Aktiv szin"), 15780518);
        // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
        // negating that literal would not give an int.
        key.writeInteger(QStringLiteral("Settings"), QStringLiteral("neg"), -2147483647 - 1);
        key.writeBool(QStringLiteral("Settings"), QStringLiteral("Aktiv szin van"), true);
        key.writeDate(QStringLiteral("Settings"), QStringLiteral("date"), date);
        key.writeDateTime(QStringLiteral("Settings"), QStringLiteral("dateTime"), dateTime);
        key.writeDateTime(QStringLiteral("Settings"), QStringLiteral("whole"), QDateTime(date, QTime(8, 0)));
    }
    const SettingsKey key = SettingsKey::program(Program);
    // The null string at the end of the list has to read back as empty text and not as "default":
    // the value exists although it holds nothing.
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(key.readString(QStringLiteral("Classes/TfrmTeszt2"), QStringLiteral("t%1").arg(i),
                                 QStringLiteral("default")),
                  texts[i].isNull() ? QStringLiteral("") : texts[i]);
    EXPECT_EQ(key.readInteger(QStringLiteral("Settings"), QStringLiteral("Aktiv szin"), 0), 15780518);
    EXPECT_EQ(key.readInteger(QStringLiteral("Settings"), QStringLiteral("neg"), 0), -2147483647 - 1);
    EXPECT_TRUE(key.readBool(QStringLiteral("Settings"), QStringLiteral("Aktiv szin van"), false));
    EXPECT_EQ(key.readDate(QStringLiteral("Settings"), QStringLiteral("date")), date);
    EXPECT_EQ(key.readDateTime(QStringLiteral("Settings"), QStringLiteral("dateTime")), dateTime);
    EXPECT_EQ(key.readDateTime(QStringLiteral("Settings"), QStringLiteral("whole")), QDateTime(date, QTime(8, 0)));
    // Dates and date-times can be read as each other. The time is dropped in one direction, and
    // midnight is filled in on the other.
    EXPECT_EQ(key.readDate(QStringLiteral("Settings"), QStringLiteral("dateTime")), dateTime.date());
    EXPECT_EQ(key.readDateTime(QStringLiteral("Settings"), QStringLiteral("date")), date.startOfDay());
    // A date is stored as year, month and day with hyphens, so the text does not depend on a
    // locale.
    EXPECT_EQ(key.readString(QStringLiteral("Settings"), QStringLiteral("date")), QStringLiteral("2024-02-29"));
}

TEST_F(SettingsTest, FloatsAreStoredTheSameUnderAHungarianLocale)
{
    // The results are collected here and compared after the block, when the HungarianLocale object
    // has been destroyed, so that the checks themselves do not run under it.
    QByteArray content;
    double f1 = 0, f2 = 0, f3 = 0;
    {
        HungarianLocale hu;
        // If the locale is missing the test stops with a failure, since passing would prove
        // nothing about decimal commas.
        ASSERT_TRUE(hu.cSwitched()) << "hu_HU.UTF-8 is not available";
        ASSERT_TRUE(hu.qtSwitched());
        {
            // The key has to go out of scope before the file is read, or its values might not be
            // there yet.
            SettingsKey key = SettingsKey::program(Program);
            key.writeFloat(QStringLiteral("Settings"), QStringLiteral("f1"), 1234.5);
            key.writeFloat(QStringLiteral("Settings"), QStringLiteral("f2"), 0.1);
            key.writeFloat(QStringLiteral("Settings"), QStringLiteral("f3"), -1e-7);
        }
        content = fileContent(programFile(Program));
        const SettingsKey key = SettingsKey::program(Program);
        f1 = key.readFloat(QStringLiteral("Settings"), QStringLiteral("f1"), 0);
        f2 = key.readFloat(QStringLiteral("Settings"), QStringLiteral("f2"), 0);
        f3 = key.readFloat(QStringLiteral("Settings"), QStringLiteral("f3"), 0);
    }

    // Hungarian writes 1234,5 with a comma. The line break in the searched text pins the end of
    // the value, so "1234.50" would not match either.
    EXPECT_TRUE(content.contains("f1=1234.5\n")) << content.constData();
    EXPECT_TRUE(content.contains("f2=0.1\n")) << content.constData();
    // Compared exactly and not within a tolerance: enough digits must be stored for 0.1 and -1e-7
    // to give the very same double.
    EXPECT_EQ(f1, 1234.5);
    EXPECT_EQ(f2, 0.1);
    EXPECT_EQ(f3, -1e-7);
}

TEST_F(SettingsTest, ListsAndDeletesValuesAndSections)
{
    SettingsKey key = SettingsKey::program(Program);
    key.writeInteger(QStringLiteral("Classes"), QStringLiteral("Position"), 1);
    key.writeInteger(QStringLiteral("Classes\\TfrmUgyfel"), QStringLiteral("Height"), 300);
    key.writeInteger(QStringLiteral("Classes\\TfrmUgyfel"), QStringLiteral("Width"), 400);
    // This name begins with the whole name of its neighbour, so a deletion that matched by prefix
    // would wrongly take it along.
    key.writeInteger(QStringLiteral("Classes\\TfrmUgyfel2"), QStringLiteral("Width"), 500);
    key.writeInteger(QStringLiteral("Classes\\TfrmUgyfel\\Oszlopok"), QStringLiteral("Nev"), 1);

    QStringList names = key.valueNames(QStringLiteral("classes\\tfrmugyfel"));
    names.sort();
    // The list covers the section's own values; "Nev" lies one level deeper and is absent.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Height"), QStringLiteral("Width")}));
    QStringList sections = key.sectionNames(QStringLiteral("Classes"));
    sections.sort();
    // Sections are listed one level deep as well: Oszlopok is missing because it is a grandchild,
    // and Position because it is a value.
    EXPECT_EQ(sections, (QStringList{QStringLiteral("TfrmUgyfel"), QStringLiteral("TfrmUgyfel2")}));
    EXPECT_TRUE(key.valueNames(QStringLiteral("Nincs")).isEmpty());

    key.deleteValue(QStringLiteral("CLASSES/TFRMUGYFEL"), QStringLiteral("HEIGHT"));
    EXPECT_FALSE(key.valueExists(QStringLiteral("Classes\\TfrmUgyfel"), QStringLiteral("Height")));
    EXPECT_TRUE(key.valueExists(QStringLiteral("Classes\\TfrmUgyfel"), QStringLiteral("Width")));

    key.deleteSection(QStringLiteral("classes\\tfrmugyfel"));
    // Deleting a section takes its values and the sections nested in it, but leaves its sibling
    // and the values of its parent.
    EXPECT_FALSE(key.valueExists(QStringLiteral("Classes\\TfrmUgyfel"), QStringLiteral("Width")));
    EXPECT_FALSE(key.valueExists(QStringLiteral("Classes\\TfrmUgyfel\\Oszlopok"), QStringLiteral("Nev")));
    EXPECT_EQ(key.readInteger(QStringLiteral("Classes\\TfrmUgyfel2"), QStringLiteral("Width"), 0), 500);
    EXPECT_TRUE(key.valueExists(QStringLiteral("Classes"), QStringLiteral("Position")));

    // The key itself is not a section that can be deleted.
    key.deleteSection(QString());
    EXPECT_TRUE(key.valueExists(QStringLiteral("Classes"), QStringLiteral("Position")));
}

TEST_F(SettingsTest, FilesAreReadableByTheUserOnly)
{
    {
        SettingsKey suite = SettingsKey::suite();
        suite.writeString(QStringLiteral("Settings\\Kapcsolatok"), QStringLiteral("ConnectionString0"),
                          QStringLiteral("Provider=PostgreSQL;Password=titok"));
        SettingsKey program = SettingsKey::program(Program);
        program.writeString(QStringLiteral("Settings"), QStringLiteral("Connection"),
                            QStringLiteral("Provider=PostgreSQL;Password=titok"));
        // Saves while the key is still alive, so the mode after the first write can be checked.
        // The write that follows then goes to an existing file, whose mode is checked after the
        // block.
        ASSERT_TRUE(program.sync());
        EXPECT_EQ(mode(programFile(Program)), 0600);
        program.writeString(QStringLiteral("Settings"), QStringLiteral("Connection"), QStringLiteral("x"));
    }
    EXPECT_EQ(mode(suiteFile()), 0600);
    EXPECT_EQ(mode(programFile(Program)), 0600);
    // A folder needs the execute bit to be entered, hence 0700 where the files have 0600.
    EXPECT_EQ(mode(folder()), 0700);
    EXPECT_EQ(mode(folder() + QStringLiteral("/Kalvora")), 0700);

    // A file that someone else made readable is narrowed on the next write.
    QFile::setPermissions(suiteFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    {
        // The file stands at 0604 now, and saving one more value has to bring it back to 0600.
        SettingsKey suite = SettingsKey::suite();
        suite.writeBool(QStringLiteral("Settings"), QStringLiteral("Novrest"), true);
    }
    EXPECT_EQ(mode(suiteFile()), 0600);
}

TEST_F(SettingsTest, ReadVamoStringReadsOneSuiteValue)
{
    {
        SettingsKey suite = SettingsKey::suite();
        suite.writeString(QString(), QStringLiteral("InstallDir"), QStringLiteral("/opt/kalvora"));
        suite.writeBool(QStringLiteral("Settings"), QStringLiteral("Novrest"), true);
        SettingsKey::program(Program).writeString(QStringLiteral("Settings"), QStringLiteral("Sablon"),
                                                  QStringLiteral("/srv/sablonok"));
    }
    EXPECT_EQ(readVamoString(QString(), QStringLiteral("installdir")), QStringLiteral("/opt/kalvora"));
    // The boolean was stored as the text "1", which a string read hands back unconverted.
    EXPECT_EQ(readVamoString(QStringLiteral("settings"), QStringLiteral("Novrest")), QStringLiteral("1"));
    EXPECT_EQ(readVamoString(Program + QStringLiteral("\\Settings"), QStringLiteral("Sablon")),
              QStringLiteral("/srv/sablonok"));
    // There is no default to pass here: a missing value and a missing section both read as an
    // empty string.
    EXPECT_EQ(readVamoString(QStringLiteral("Settings"), QStringLiteral("Nincs")), QString());
    EXPECT_EQ(readVamoString(QStringLiteral("Nincs\\Ilyen"), QStringLiteral("Kulcs")), QString());
}

TEST_F(SettingsTest, KeyObjectsOfOneProcessShareTheirChanges)
{
    SettingsKey writer = SettingsKey::program(Program);
    const SettingsKey reader = SettingsKey::program(Program);
    // This read comes before the write on purpose. Both objects stay alive and nothing is synced,
    // so a reader that held on to what it saw first would answer 0 again instead of 2.
    EXPECT_EQ(reader.readInteger(QStringLiteral("Settings"), QStringLiteral("UtolsoAdatbazis"), 0), 0);
    writer.writeInteger(QStringLiteral("Settings"), QStringLiteral("UtolsoAdatbazis"), 2);
    EXPECT_EQ(reader.readInteger(QStringLiteral("Settings"), QStringLiteral("UtolsoAdatbazis"), 0), 2);
}
