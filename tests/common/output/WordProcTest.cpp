/*
 * Checks how letter variables are written to a variable file, merged into templates and handed to
 * outside programs. The fixtures give a test a private environment with settings, folders, opener
 * and message boxes of its own, so the test can run a start and then compare recorded arguments,
 * opened files, box texts and file bytes. AddMaster, AddDetail and the memo calls fill the
 * variable file; a start routine then picks a route by the template's kind, and either a program
 * is started on that file or a merged copy is opened. The variable file and the argument records
 * live as long as the environment, so loops that run several starts remove the earlier record or
 * file before they wait for the next. The RTFMerge tests call the text functions directly and use
 * no environment.
 */
#include "common/ui/base/DBBaseForm.h"
#include "common/model/base/DataModule.h"
#include "common/model/base/ErrorLog.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/CommFunc.h"
#include "common/model/output/IniCreate.h"
#include "common/ui/output/MemoPrint.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/PasswordStore.h"
#include "tests/support/TestHome.h"
#include "platform/files/CodePage.h"
#include "platform/files/IniFile.h"
#include "platform/settings/SettingsKey.h"
#include "tests/platform/files/OfficeFixtures.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"
#include "tests/common/output/OutputTestSupport.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

namespace {

// Expected bytes go through the same code page as the variable file, so accented Hungarian letters
// compare as one byte each.
QByteArray cp1250(const QString &text)
{
    return encodeCodePage(text, CodePage::CP1250);
}

// Waits for a file a started program leaves (written whole, then renamed into place); its lines.
QStringList waitForLines(const QString &path)
{
    // The result of the wait is not used here; the last line looks at the file again to tell a
    // timeout from a record.
    testwait::until([&] { return QFile::exists(path); });
    QString text = QString::fromUtf8(readAll(path));
    if (text.endsWith(u'\n'))
        text.chop(1);
    // An empty record and a record with one empty line both give a list with one empty string, so
    // a program started without arguments compares equal to QStringList({QString()}). After a
    // timeout the marker line comes back instead, which makes the comparison fail with a readable
    // text.
    return QFile::exists(path) ? text.split(u'\n') : QStringList{QStringLiteral("<nem indult>")};
}

} // namespace

// A private world: settings, user data and temporary folders in a temporary folder, stand-ins
// for the word processor and the template cutter that record their arguments, a template
// folder, the desktop opener and the message boxes recorded.
class WordProcEnvironment {
public:
    // Builds the private world in an order that matters: the old identity and variables are saved
    // before they are replaced, the folders are redirected before settings are written, and the
    // two scripts exist before their paths go into the settings.
    WordProcEnvironment()
    {
        // Taken before the identity is reset below; the destructor puts this copy back.
        m_saved = programIdentity();
        // Qt derives the user's data folder from XDG_DATA_HOME and the temporary folder from
        // TMPDIR, so both variables must point into m_dir before code under test asks for a path.
        // m_dir itself was made before this body ran, still under the old TMPDIR.
        saveEnv("XDG_DATA_HOME", path(QStringLiteral("data")));
        saveEnv("TMPDIR", path(QStringLiteral("tmp")));
        saveEnv(SettingsFolderVariable, path(QStringLiteral("settings")));
        // TMPDIR must name an existing folder, because creating a temporary file or folder does
        // not create its parent.
        QDir().mkpath(path(QStringLiteral("tmp")));
        programIdentity() = ProgramIdentity();
        programIdentity().ProgramType = 14;
        programIdentity().RegistryKeyName = QStringLiteral("Teszt Szovegszerk");

        pennard = standIn(QStringLiteral("bin/Pennard"), QStringLiteral("pennard.args"));
        // a name of its own, so a cutter started by another test never counts as running
        static int counter = 0;
        // The process id keeps test processes running side by side apart, and the counter does the
        // same for environments within one process: the second environment of process 4711 gets
        // Kordeval_4711_2. The script is looked up among running processes by this file name later
        // on.
        kordeval = standIn(QStringLiteral("bin/Kordeval_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter),
                           QStringLiteral("kordeval.args"));
        // Writes next to the program file, so it has to come after pennard is set. The tests that
        // refuse a version overwrite this one, which passes both the check in Run and the one in
        // TMemoPrint.
        setVersion(QStringLiteral("2.0.0.35"));
        // Kept with a closing slash so tests can append a file name directly. The setting below is
        // written without the slash; RunStartsTheWordProcessorOnTheVariableFile checks that
        // IratMintaPath() adds it.
        templates = path(QStringLiteral("sablonok")) + u'/';
        QDir().mkpath(templates);
        SettingsKey suite = SettingsKey::suite();
        suite.writeString(QStringLiteral("Settings"), QStringLiteral("PennardProgram"), pennard);
        suite.writeString(QStringLiteral("Settings"), QStringLiteral("KordevalProgram"), kordeval);
        // Written out before the code under test opens the settings through objects of its own.
        suite.sync();
        SettingsKey program = programSettings();
        program.writeString(QStringLiteral("Settings"), QStringLiteral("IratmintaPath"),
                            path(QStringLiteral("sablonok")));
        program.sync();

        // Returning true tells the caller that the desktop accepted the file. The lambda holds
        // this, so the destructor has to clear the hook before the object goes away. A test may
        // put another hook in its place, as the failing opener in
        // SzSziWord2WithoutTheTemplateCutterShowsItsPath does.
        ShellOpenHook = [this](const QString &file) {
            opened << file;
            return true;
        };
        boxes = std::make_unique<ScriptedMessageBoxes>();
    }
    // Undoes the constructor: the recorders go first, then the identity, then the variables. The
    // temporary folder is deleted only afterwards, when the member m_dir is destroyed.
    ~WordProcEnvironment()
    {
        // Held by pointer so that the recorder can be ended here, ahead of the rest, instead of
        // with the other members.
        boxes.reset();
        // The hook is global and would otherwise keep a pointer to a destroyed environment.
        ShellOpenHook = nullptr;
        programIdentity() = m_saved;
        // A null value marks a variable that was not set before. It has to be unset again, because
        // setting it to an empty text would leave it present.
        for (auto it = m_env.cbegin(); it != m_env.cend(); ++it) {
            if (it.value().isNull())
                qunsetenv(it.key().constData());
            else
                qputenv(it.key().constData(), it.value());
        }
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString record(const QString &name) const { return path(QStringLiteral("record/") + name); }
    // An empty version leaves an empty file, which is another input than no file at all.
    // MemoPrintRefusesAnOldWordProcessor uses the first, RunRefusesAMissingOrOldWordProcessor
    // removes the file for the second.
    void setVersion(const QString &version)
    {
        writeAll(QFileInfo(pennard).absoluteDir().filePath(QStringLiteral("pennard.version")), version.toUtf8());
    }
    IniFile varFile() const { return IniFile(PennardVarIniFileName()); }
    // The user's folder of merged copies.
    QString tempDir() const
    {
        // Spelled out from the redirected data folder rather than asked from the code under test,
        // so a change of the real location shows up as a failure. The closing slash lets a file
        // name be appended.
        return path(QStringLiteral("data")) + QStringLiteral("/Kalvora/") + QCoreApplication::applicationName()
            + QStringLiteral("/Temp/");
    }
    // The merged copies of the given extension there, oldest first.
    QStringList copies(const QString &extension) const
    {
        // Sorting by name gives the order of age because the part after the prefix has a fixed
        // width of 17 digits, so the text order equals the numeric order.
        QStringList out;
        for (const QString &name :
             QDir(tempDir()).entryList({QStringLiteral("$PennardSave*") + extension}, QDir::Files, QDir::Name))
            out << tempDir() + name;
        return out;
    }
    // The RTF merge's copy; empty when there is none.
    QString mergedFile() const { return copies(QStringLiteral(".rtf")).value(0); }

    QString pennard;
    QString kordeval;
    QString templates;
    QStringList opened;
    std::unique_ptr<ScriptedMessageBoxes> boxes;

private:
    // To be called once for a name: a second call would store the test's own value over the one to
    // be restored.
    void saveEnv(const char *name, const QString &value)
    {
        // The null array stands for a variable that was not set; the destructor tells the two
        // cases apart by it.
        m_env.insert(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        qputenv(name, value.toUtf8());
    }
    // A script that writes its arguments, one a line, to record/<recordName>.
    QString standIn(const QString &name, const QString &recordName)
    {
        const QString file = path(name);
        // The script redirects its output into this folder and would fail if it were not there.
        QDir().mkpath(path(QStringLiteral("record")));
        // Both the temporary name and the final name come from the one placeholder %1, which arg()
        // replaces wherever it occurs; the %s of printf has no digit and stays. The move at the
        // end makes the record appear under its name only when it is whole, which waitForLines()
        // relies on. An argument with a line break in it would read as two.
        writeAll(file,
                 QStringLiteral("#!/bin/sh\n"
                                "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\n"
                                "mv '%1.tmp' '%1'\n")
                     .arg(record(recordName))
                     .toUtf8());
        // The owner's execute bit is needed, or the script could not be started as a program.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return file;
    }

    // Root of everything path() returns. Removed with its contents when this member is destroyed,
    // after the destructor's body has run.
    QTemporaryDir m_dir;
    ProgramIdentity m_saved;
    // Earlier values by variable name, null for a variable that was not set.
    QMap<QByteArray, QByteArray> m_env;
};

// Fixture for starts that need no database. k() carries an invalid connection, an empty connection
// string and 14, the number that comes back as ModulID=14 in the COMMON section.
class WordProc : public ::testing::Test {
protected:
    // A start without a connection.
    static SzovegSzerkKornyezet k() { return {QSqlDatabase(), QString(), 14}; }

    // Built with the fixture object, and gtest makes a new one of those for each test, so folders,
    // records and boxes start empty each time.
    std::unique_ptr<WordProcEnvironment> env = std::make_unique<WordProcEnvironment>();
};

// ---------------------------------------------------------------------------
// Variable file writers

TEST_F(WordProc, WritersBuildTheVariableFileInOrderReadableByItsOwnerOnly)
{
    // An entry is split at its first equals sign, so "ConnectionString=Provider=SQLite;Data
    // Source=a.db" keeps the second one in its value. The entry without an equals sign is dropped,
    // and the call still succeeds.
    ASSERT_TRUE(AddCommon({QStringLiteral("ConnectionString=Provider=SQLite;Data Source=a.db"),
                           QStringLiteral("Feldolgozas=1"), QStringLiteral("nev nelkul")}));
    // a name given twice gets the value of its first entry
    ASSERT_TRUE(
        AddMaster({QStringLiteral("&FVH=Kovács Éva"), QStringLiteral("&NEV=első"), QStringLiteral("&nev=második")}));
    // A memo entry with a line break is split up: two entries become SOR1 to SOR3. The leading &
    // of the name turns into ß in the key.
    ASSERT_TRUE(
        AddMasterMemo({QStringLiteral("1. sor"), QStringLiteral("2. sor\r\n3. sor")}, QStringLiteral("&naplo")));
    ASSERT_TRUE(AddDetail(1, QStringLiteral("&TAGOK"), {QStringLiteral("&TNEV=Anna")}));
    ASSERT_TRUE(AddDetailMemo(1, QStringLiteral("&TAGOK"), {QStringLiteral("x")}, QStringLiteral("&megj")));
    // There is no row 2 yet, so nothing is written for this memo, although the call returns true.
    ASSERT_TRUE(AddDetailMemo(2, QStringLiteral("&TAGOK"), {QStringLiteral("y")}, QStringLiteral("&megj")));
    // The memo of row 1 is first replaced by two lines and then by one. The expected file holds
    // only SOR1=x, so a shorter memo must not leave the SOR2 of a longer one behind, and the
    // section keeps its number DETAILMEMOVALTOZO1_1.
    ASSERT_TRUE(AddDetailMemo(1, QStringLiteral("&TAGOK"), {QStringLiteral("z"), QStringLiteral("v")},
                              QStringLiteral("&megj")));
    ASSERT_TRUE(AddDetailMemo(1, QStringLiteral("&TAGOK"), {QStringLiteral("x")}, QStringLiteral("&megj")));
    // Names match regardless of letter case: the value changes to 0 in its old place, and the key
    // keeps its first spelling, Feldolgozas.
    ASSERT_TRUE(AddCommon({QStringLiteral("feldolgozas=0")}));

    // Sections stand in the order in which they were first written, each closed by an empty line.
    // DETAILCOUNT ends the MASTER section because AddDetail adds it after the master values.
    const QByteArray expected = cp1250(str("[COMMON]\r\nConnectionString=Provider=SQLite;Data Source=a.db\r\n"
                                           "Feldolgozas=0\r\n\r\n"
                                           "[MASTER]\r\n&FVH=Kovács Éva\r\n&NEV=első\r\nDETAILCOUNT=1\r\n\r\n"
                                           "[MEMOVALTOZO]\r\nßnaplo=MEMOVALTOZO1\r\n\r\n"
                                           "[MEMOVALTOZO1]\r\nSOR1=1. sor\r\nSOR2=2. sor\r\nSOR3=3. sor\r\n\r\n"
                                           "[LISTAVALTOZOK]\r\n&TAGOK=&TAGOK\r\n\r\n"
                                           "[DETAIL1]\r\nLISTAVALTOZO=&TAGOK\r\n&TNEV=Anna\r\n\r\n"
                                           "[DETAILMEMOVALTOZO1]\r\n&megj=DETAILMEMOVALTOZO1_1\r\n\r\n"
                                           "[DETAILMEMOVALTOZO1_1]\r\nSOR1=x\r\n\r\n"));
    EXPECT_EQ(readAll(PennardVarIniFileName()), expected);
    // The mask keeps the owner, group and other digits of Qt's permission value and drops the
    // third digit from the right, which describes the current user. Read and write for the owner
    // alone is 0x6000; a group or other bit would change the result.
    EXPECT_EQ(int(QFile::permissions(PennardVarIniFileName())) & 0x7077,
              int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    // The name given makes no difference: the file at PennardVarIniFileName() is the one removed.
    ClearIniFile(QStringLiteral("nem számít"));
    EXPECT_FALSE(QFile::exists(PennardVarIniFileName()));
}

TEST_F(WordProc, ABatchWritesTheSameFileOnceAtItsCommit)
{
    // One set of calls, run directly and inside batches, so the results can be compared byte by
    // byte.
    const auto write = [] {
        ClearIniFile();
        AddMaster({QStringLiteral("&A=1"), QStringLiteral("&B=2")});
        AddMasterMemo({QStringLiteral("sor")}, QStringLiteral("&M"));
        AddDetail(1, QStringLiteral("&L"), {QStringLiteral("&X=1")});
        AddDetail(2, QStringLiteral("&L"), {QStringLiteral("&X=2")});
    };
    write();
    // The reference: the file as it stands when each call writes by itself.
    const QByteArray single = readAll(PennardVarIniFileName());
    ASSERT_FALSE(single.isEmpty());
    {
        // Without commit nothing is written.
        IniCreateBatch batch;
        // The clear inside write() takes effect at once even in a batch, since the file from the
        // first run is already gone here; the added values are the part held back until commit().
        write();
        EXPECT_FALSE(QFile::exists(PennardVarIniFileName()));
    }
    // Leaving the scope without commit() has thrown the held values away instead of writing them.
    EXPECT_FALSE(QFile::exists(PennardVarIniFileName()));
    IniCreateBatch batch;
    write();
    // Still nothing on disk; the commit below writes the whole file in one go.
    EXPECT_FALSE(QFile::exists(PennardVarIniFileName()));
    EXPECT_TRUE(batch.commit());
    EXPECT_EQ(readAll(PennardVarIniFileName()), single);
    // Replacing the file in one go must not widen its rights: the read bits of group and others
    // have to be clear.
    EXPECT_EQ(QFileInfo(PennardVarIniFileName()).permissions() & (QFile::ReadGroup | QFile::ReadOther),
              QFileDevice::Permissions());
}

// The one-pass writer gives the bytes of the file writers for the same calls on a cleared file:
// repeated names, line breaks in values, master and detail memos (two in a row), rows of two lists.
TEST_F(WordProc, TheOnePassWriterWritesTheFileTheWritersWould)
{
    // Chosen for the awkward cases: &a repeats &A in another letter case, and the value of &B
    // holds a line break. The first row below repeats &X in the same way.
    const QStringList master{QStringLiteral("&A=1"), QStringLiteral("&B=két\r\nsor"), QStringLiteral("&a=más")};
    const QStringList sor1{QStringLiteral("&X=1"), QStringLiteral("&Y=_"), QStringLiteral("&x=új")};
    const QStringList sor2{QStringLiteral("&X=2")};
    const QStringList sor3{QStringLiteral("&Z=3")};
    ClearIniFile();
    {
        // The batch only saves writing the file after each call; the test above shows that its
        // bytes are those of single calls.
        IniCreateBatch batch;
        ASSERT_TRUE(AddMaster(master));
        ASSERT_TRUE(AddMasterMemo({QStringLiteral("első\nmásodik")}, QStringLiteral("jegyzet")));
        ASSERT_TRUE(AddDetail(1, QStringLiteral("&L"), sor1));
        ASSERT_TRUE(AddDetailMemo(1, QStringLiteral("&L"), {QStringLiteral("m1")}, QStringLiteral("megj")));
        ASSERT_TRUE(AddDetailMemo(1, QStringLiteral("&L"), {QStringLiteral("m2\nm3")}, QStringLiteral("masik")));
        ASSERT_TRUE(AddDetail(2, QStringLiteral("&L"), sor2));
        ASSERT_TRUE(AddDetail(3, QStringLiteral("&K"), sor3));
        ASSERT_TRUE(AddDetailMemo(3, QStringLiteral("&K"), {QStringLiteral("m4")}, QStringLiteral("megj")));
        ASSERT_TRUE(batch.commit());
    }
    // Has to be read before the clear below, which removes the file both writers use.
    const QByteArray writers = readAll(PennardVarIniFileName());
    ClearIniFile();

    // The one-pass writer takes no row numbers. detail() hands out the next one and returns it,
    // and detailMemo() belongs to the row added last, so the calls must come row by row, memos
    // right after their row.
    VarFileWriter w;
    w.master(master);
    w.masterMemo({QStringLiteral("első\nmásodik")}, QStringLiteral("jegyzet"));
    EXPECT_EQ(w.detail(QStringLiteral("&L"), sor1), 1);
    w.detailMemo({QStringLiteral("m1")}, QStringLiteral("megj"));
    w.detailMemo({QStringLiteral("m2\nm3")}, QStringLiteral("masik"));
    EXPECT_EQ(w.detail(QStringLiteral("&L"), sor2), 2);
    // Numbering goes on across lists: the first row of &K is row 3, not row 1.
    EXPECT_EQ(w.detail(QStringLiteral("&K"), sor3), 3);
    w.detailMemo({QStringLiteral("m4")}, QStringLiteral("megj"));
    ASSERT_TRUE(w.save());
    // The same bytes prove the same order, numbering and handling of repeated names and line
    // breaks in one comparison.
    EXPECT_EQ(readAll(PennardVarIniFileName()), writers);
    EXPECT_EQ(QFileInfo(PennardVarIniFileName()).permissions() & (QFile::ReadGroup | QFile::ReadOther),
              QFileDevice::Permissions());
}

TEST_F(WordProc, AddDetailWritesOnlyTheNextRowInSequence)
{
    // Traced from an empty file: rows 2 and 0 are refused while the count is 0, row 1 is written,
    // a second 1 and a 3 are refused at count 1, and row 2 then brings the count to 2. The
    // accepted row is always the count plus one.
    const struct {
        int row;
        bool written;
        int countAfter;
    } cases[] = {
        {2, false, 0}, {0, false, 0}, {1, true, 1}, {1, false, 1}, {3, false, 1}, {2, true, 2},
    };
    for (const auto &c : cases) {
        // True also for a refused row, so a caller cannot tell from the result whether the row was
        // written; DETAILCOUNT shows it.
        ASSERT_TRUE(AddDetail(c.row, QStringLiteral("&EGYUTTLAKOK"), {QStringLiteral("&NEV=sor %1").arg(c.row)}));
        const IniFile ini = env->varFile();
        EXPECT_EQ(ini.readInteger(QStringLiteral("MASTER"), QStringLiteral("DETAILCOUNT"), 0), c.countAfter) << c.row;
        if (c.written) {
            EXPECT_EQ(ini.readString(QStringLiteral("DETAIL%1").arg(c.row), QStringLiteral("&NEV")),
                      QStringLiteral("sor %1").arg(c.row));
        }
    }
    // rows are numbered across list variables
    ASSERT_TRUE(AddDetail(3, QStringLiteral("&GYEREKEK"), {QStringLiteral("&GYNEV=Pali")}));
    const IniFile ini = env->varFile();
    // No DETAIL0 and no section left over from the refused numbers: a refusal must leave the file
    // as it was.
    EXPECT_EQ(ini.sectionNames(),
              QStringList({QStringLiteral("MASTER"), QStringLiteral("LISTAVALTOZOK"), QStringLiteral("DETAIL1"),
                           QStringLiteral("DETAIL2"), QStringLiteral("DETAIL3")}));
    EXPECT_EQ(ini.keys(QStringLiteral("LISTAVALTOZOK")),
              QStringList({QStringLiteral("&EGYUTTLAKOK"), QStringLiteral("&GYEREKEK")}));
    EXPECT_EQ(ini.readString(QStringLiteral("DETAIL3"), QStringLiteral("LISTAVALTOZO")), QStringLiteral("&GYEREKEK"));
}

TEST_F(WordProc, AddMasterMemoNamesTheVariableWithSharpS)
{
    // The first three spellings all become ßnaplo. In "&m&x" only the first & is turned, which
    // gives ßm&x.
    const QString names[] = {QStringLiteral("&naplo"), QStringLiteral("naplo"), str("ßnaplo"), QStringLiteral("&m&x")};
    for (const QString &name : names)
        ASSERT_TRUE(AddMasterMemo({name}, name));
    const IniFile ini = env->varFile();
    // the same name three times: its own line section is rewritten, no other memo's is taken
    EXPECT_EQ(ini.keys(QStringLiteral("MEMOVALTOZO")), QStringList({str("ßnaplo"), str("ßm&x")}));
    // The last of the three calls wins, so SOR1 holds ßnaplo, the text given with the third
    // spelling. The number 1 stays with the name, and the other memo gets 2.
    EXPECT_EQ(ini.readString(QStringLiteral("MEMOVALTOZO"), str("ßnaplo")), QStringLiteral("MEMOVALTOZO1"));
    EXPECT_EQ(ini.readString(QStringLiteral("MEMOVALTOZO1"), QStringLiteral("SOR1")), str("ßnaplo"));
    EXPECT_EQ(ini.readString(QStringLiteral("MEMOVALTOZO"), str("ßm&x")), QStringLiteral("MEMOVALTOZO2"));
    EXPECT_EQ(ini.readString(QStringLiteral("MEMOVALTOZO2"), QStringLiteral("SOR1")), QStringLiteral("&m&x"));
    // The index section and one line section for each of the two names; a rewritten memo adds
    // none.
    EXPECT_EQ(ini.sectionNames().size(), 3);
}

// ---------------------------------------------------------------------------
// Replacing variables in RTF text

TEST(RTFMerge, ReplaceMintaValtozoReplacesANameOnlyBeforeATerminator)
{
    // The name is matched in either letter case but replaced only when a closing character
    // follows. A letter, digit or underscore shows a longer name, so &FVH_B keeps its text while
    // the &FVH before the comma turns into X. At the very end of the text, or before a lone line
    // feed, nothing is replaced; before a carriage return it is.
    const struct {
        const char *text;
        const char *expected;
    } cases[] = {
        {"&FVH.", "X."},         {"&fvh ", "X "},   {"&FVHX", "&FVHX"},    {"&FVH_B &FVH,", "&FVH_B X,"},
        {"&FVH1", "&FVH1"},      {"&FVH", "&FVH"},  {"(&FVH)", "(X)"},     {"&FVH:&FVH/", "X:X/"},
        {"&FVH\\par", "X\\par"}, {"{&FVH}", "{X}"}, {"&FVH\r\n", "X\r\n"}, {"&FVH\n", "&FVH\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReplaceMintaValtozo(str(c.text), QStringLiteral("&FVH"), QStringLiteral("X")), str(c.expected))
            << c.text;
    // An empty name returns the text as it came, since an empty search text would match at every
    // position.
    EXPECT_EQ(ReplaceMintaValtozo(QStringLiteral("a & b"), QString(), QStringLiteral("X")), QStringLiteral("a & b"));
}

TEST(RTFMerge, OsszesBlokkCsereRepeatsTheBlockOncePerRow)
{
    // The block runs from "&TAGOK:" to "&TAGOK_VEGE", and both markers disappear. Each repetition
    // gets one more space in front, so the block " &TNEV (&TKOR)\par " gives "  Anna (3)\par "
    // with two. The LISTAVALTOZO entry names no variable in the block and changes nothing.
    QString content = str("{\\rtf1 Tagok:\\par &TAGOK: &TNEV (&TKOR)\\par &TAGOK_VEGE vége}");
    const QList<QStringList> rows = {
        {QStringLiteral("LISTAVALTOZO=&TAGOK"), QStringLiteral("&tnev=Anna"), QStringLiteral("&TKOR=3")},
        {QStringLiteral("&TNEV=Béla"), QStringLiteral("&TKOR=5")}};
    OsszesBlokkCsere(content, QStringLiteral("&TAGOK"), 2, rows);
    EXPECT_EQ(content, str("{\\rtf1 Tagok:\\par   Anna (3)\\par   Béla (5)\\par  vége}"));

    // only the rows counted; nothing without a name or an end marker
    QString one = QStringLiteral("&L: &A. &L_VEGE");
    // Two rows are passed but the count is 1, so the second is left out.
    OsszesBlokkCsere(one, QStringLiteral("&L"), 1, {{QStringLiteral("&A=1")}, {QStringLiteral("&A=2")}});
    EXPECT_EQ(one, QStringLiteral("  1. "));
    // The end marker stands before the start marker, so there is no block to repeat and the text
    // stays as it is.
    QString open = QStringLiteral("&L_VEGE &L: &A.");
    OsszesBlokkCsere(open, QStringLiteral("&L"), 1, {{QStringLiteral("&A=1")}});
    EXPECT_EQ(open, QStringLiteral("&L_VEGE &L: &A."));
    // A name made only of spaces counts as no name.
    OsszesBlokkCsere(open, QStringLiteral("  "), 1, {{QStringLiteral("&A=1")}});
    EXPECT_EQ(open, QStringLiteral("&L_VEGE &L: &A."));
}

TEST(RTFMerge, RTFEscapeKeepsValuesFromBreakingTheDocument)
{
    // Backslash and braces are RTF's own signs and get a backslash in front. Ő stays a plain
    // character because code page 1250 has it.
    EXPECT_EQ(RTFEscape(str("C:\\a {b} Ő")), str("C:\\\\a \\{b\\} Ő"));
    // Ω is U+03A9, decimal 937, and has no place in code page 1250, so it becomes the RTF escape
    // with ? as the replacement for readers that do not know it. é and € are in the code page and
    // stay.
    EXPECT_EQ(RTFEscape(str("Ωé€")), str("\\u937?é€"));
    // RTF takes the number of a character as a signed 16-bit value: U+FF21 is 65313, and 65313 -
    // 65536 = -223.
    EXPECT_EQ(RTFEscape(QString(QChar(0xFF21))), QStringLiteral("\\u-223?"));
}

TEST_F(WordProc, SimpleRTFReplaceAndOpenMergesTheVariableFileIntoTheTemplate)
{
    // the variable file is code page 1250: "Ω" reaches it as "?"
    ASSERT_TRUE(AddMaster({str("&FVH=Kovács {Béla}\\"), str("&NEV=Ωmega")}));
    ASSERT_TRUE(AddMasterMemo({str("első sor"), QStringLiteral("a}b")}, QStringLiteral("&naplo")));
    ASSERT_TRUE(AddDetail(1, QStringLiteral("&TAGOK"), {QStringLiteral("&TNEV=Anna"), QStringLiteral("&TKOR=3")}));
    ASSERT_TRUE(AddDetail(2, QStringLiteral("&TAGOK"), {str("&TNEV=Béla"), QStringLiteral("&TKOR=5}")}));
    const QString tmpl = env->templates + QStringLiteral("level.rtf");
    // Holds the name in two letter cases, the longer name &FVHX that must survive, a memo and a
    // list block, so one merge exercises each kind of replacement.
    writeAll(tmpl,
             cp1250(str("{\\rtf1 &FVH. &FVHX &fvh &NEV \\par\n&naplo \\par\n"
                        "&TAGOK: &TNEV, &TKOR. &TAGOK_VEGE\n}")));

    TSzSzClass szsz(k(), 1, 5, true);
    szsz.SetFileName(tmpl);
    // Chooses the merge done here instead of starting the word processor.
    szsz.SetKulso(true);
    // False is no sign of failure here: the copy is merged and opened, but the word processor was
    // not started.
    EXPECT_FALSE(szsz.Run(false));

    // The value after RTF escaping: both braces and the closing backslash get a backslash in
    // front.
    const QString fvh = str("Kovács \\{Béla\\}\\\\");
    // Each memo line is followed by " \par ", which together with the template's own \par gives
    // the doubled one. The lines come out with CR LF, the last one too, though the template does
    // not end with a line break.
    EXPECT_EQ(readAll(env->mergedFile()),
              cp1250(str("{\\rtf1 ") + fvh + str(". &FVHX ") + fvh
                     + str(" ?mega \\par\r\n"
                           "első sor \\par a\\}b \\par  \\par\r\n"
                           "  Anna, 3.   Béla, 5\\}. \r\n}\r\n")));
    EXPECT_EQ(env->opened, QStringList({env->mergedFile()}));
    EXPECT_TRUE(env->boxes->shown().isEmpty());
    EXPECT_FALSE(env->varFile().sectionExists(QStringLiteral("COMMON"))); // the word processor is not used
}

TEST_F(WordProc, SimpleRTFReplaceAndOpenErrors)
{
    // The template does not exist yet; the first half of the test depends on that, and the file is
    // written only for the second half.
    TSzSzClass szsz(k(), 1, 0, true);
    szsz.SetKulso(true);
    szsz.SetFileName(env->templates + QStringLiteral("nincs.rtf"));
    szsz.Run(false);
    ASSERT_EQ(env->boxes->shown().size(), 1);
    EXPECT_EQ(env->boxes->shown()[0].text, str("Nem létezik a hivatkozott fájl: '") + szsz.FileName() + u'\'');
    EXPECT_EQ(env->boxes->shown()[0].caption, str("Figyelmeztetés"));
    EXPECT_TRUE(env->opened.isEmpty());

    // without replacing, the template itself is opened after the template cutter is started
    env->boxes->clear();
    writeAll(szsz.FileName(), "{\\rtf1 &FVH.}");
    szsz.SetFeldolgozas(false);
    szsz.Run(false);
    // One empty string means that the cutter got no argument, or an empty one: it is not told
    // which template is to be opened.
    EXPECT_EQ(waitForLines(env->record(QStringLiteral("kordeval.args"))), QStringList({QString()}));
    EXPECT_EQ(env->opened, QStringList({szsz.FileName()}));
    // With replacing switched off no copy is made, so mergedFile() is an empty string.
    EXPECT_FALSE(QFile::exists(env->mergedFile()));
}

TEST_F(WordProc, SzSziWord2WithoutTheTemplateCutterShowsItsPath)
{
    // Replaces the path the environment stored, so that the setting names a program that is not
    // there.
    SettingsKey suite = SettingsKey::suite();
    suite.writeString(QStringLiteral("Settings"), QStringLiteral("KordevalProgram"),
                      env->path(QStringLiteral("nincs/Kordeval")));
    suite.sync();
    // The second argument tells that replacing is done. With false the cutter has to start first,
    // and when it cannot, the template is not opened either.
    EXPECT_FALSE(SzSziWord2(QStringLiteral("/x/level.rtf"), false));
    ASSERT_EQ(env->boxes->shown().size(), 1);
    EXPECT_EQ(env->boxes->shown()[0].text,
              str("A megadott program nem található: ") + env->path(QStringLiteral("nincs/Kordeval")));
    EXPECT_EQ(env->boxes->shown()[0].caption, QStringLiteral("Hiba:"));
    EXPECT_TRUE(env->opened.isEmpty());

    // with replacing done the cutter is not needed; a failing opener is reported
    env->boxes->clear();
    // Takes the place of the environment's recorder for the rest of the test; the destructor
    // clears the hook in any case.
    ShellOpenHook = [](const QString &) { return false; };
    EXPECT_FALSE(SzSziWord2(QStringLiteral("/x/level.rtf"), true));
    ASSERT_EQ(env->boxes->shown().size(), 1);
    EXPECT_EQ(env->boxes->shown()[0].text, str("A Word betöltése nem sikerült: /x/level.rtf ."));
    EXPECT_EQ(env->boxes->shown()[0].caption, QStringLiteral("Hiba"));
}

// ---------------------------------------------------------------------------
// Starting the word processor

TEST_F(WordProc, RunStartsTheWordProcessorOnTheVariableFile)
{
    // The folder "masik" is not created here; it comes into being when the variable file is saved.
    const QString other = env->path(QStringLiteral("masik/Valtozok.ini"));
    const QString own = PennardVarIniFileName();
    // the variable file lies in the user's folder: its path always goes along
    const struct {
        // args is what the program receives, parancsSor what is stored after the program path in
        // the file. They differ on purpose: -HIDE reaches the program but is not part of the
        // stored command line.
        bool otherFile;
        bool hide;
        QStringList args;
        QString parancsSor;
    } cases[] = {
        {false,
         false,
         {QStringLiteral("-USEPARAMETERFILE"), QStringLiteral("-PF"), own},
         QStringLiteral(" -USEPARAMETERFILE -PF ") + own},
        {false,
         true,
         {QStringLiteral("-USEPARAMETERFILE"), QStringLiteral("-PF"), own, QStringLiteral("-HIDE")},
         QStringLiteral(" -USEPARAMETERFILE -PF ") + own},
        {true,
         true,
         {QStringLiteral("-USEPARAMETERFILE"), QStringLiteral("-PF"), other, QStringLiteral("-HIDE")},
         QStringLiteral(" -USEPARAMETERFILE -PF ") + other},
    };
    for (const auto &c : cases) {
        // Without this, waitForLines() would find the record of the case before and return at
        // once.
        QFile::remove(env->record(QStringLiteral("pennard.args")));
        TSzSzClass szsz(k(), 7, 3, true);
        EXPECT_EQ(szsz.PennardPath(), env->pennard);
        EXPECT_EQ(szsz.IratMintaPath(), env->templates);
        // Whether it is another file follows from comparing the names: setting the usual path
        // explicitly still counts as the user's own file.
        szsz.SetIniFileName(c.otherFile ? other : PennardVarIniFileName());
        EXPECT_EQ(szsz.OtherIniFile(), c.otherFile);
        szsz.SetFileName(env->templates + QStringLiteral("level.rtf"));
        szsz.SetJustSaveFile(QStringLiteral("/x/mentett.doc"));
        EXPECT_TRUE(szsz.Run(c.hide));
        EXPECT_EQ(waitForLines(env->record(QStringLiteral("pennard.args"))), c.args);
        // The name reaches the file, as JustSaveFile below shows, but the object forgets it after
        // the run, so a second run would not save to the same place.
        EXPECT_TRUE(szsz.JustSaveFile().isEmpty());

        const QString file = c.otherFile ? other : PennardVarIniFileName();
        // UserID is the second constructor argument, 7, and ModulID the 14 from k(). The order of
        // the keys is the order in which a start writes them into an empty section; SaveOrder
        // further down lists the same one.
        const QString expected = str("[COMMON]\r\nConnectionString=\r\nUserID=7\r\nModulID=14\r\nIratMintaID=0\r\n"
                                     "Feldolgozas=1\r\nJustSaveFile=/x/mentett.doc\r\nAzonnalNyomtat=0\r\nFileName=")
            + env->templates + QStringLiteral("level.rtf\r\nParancsSor=") + env->pennard + c.parancsSor
            + QStringLiteral("\r\n\r\n");
        EXPECT_EQ(readAll(file), cp1250(expected));
        EXPECT_EQ(int(QFile::permissions(file)) & 0x7077, int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // The next case must meet no COMMON section, or its keys would keep their old order and
        // the byte comparison would rest on the earlier case.
        QFile::remove(file);
    }
    EXPECT_TRUE(env->boxes->shown().isEmpty());
}

TEST_F(WordProc, RunRefusesAMissingOrOldWordProcessor)
{
    // The boxes carry the application title as their caption; the test puts an empty one back at
    // the end.
    setApplicationTitle(QStringLiteral("Somarin"));
    const QString missing = env->path(QStringLiteral("nincs/Pennard"));
    // An empty program keeps the environment's script, so only the version decides. The first case
    // has a version of 2.0 or later beside the script and fails only because its program path
    // leads nowhere.
    const struct {
        QString program;
        QString version;
        QString message;
    } cases[] = {
        {missing, QStringLiteral("2.0.0.1"), str("Nem található a szövegszerkesztő program: ") + missing},
        {QString(), QStringLiteral("1.9.0.40"),
         str("A szövegszerkesztő program verziója nem megfelelő! Szerezze be a 2.0 vagy későbbi verziót.")},
        {QString(), QStringLiteral("nem szám"),
         str("A szövegszerkesztő program verziója nem megfelelő! Szerezze be a 2.0 vagy későbbi verziót.")},
    };
    for (const auto &c : cases) {
        env->boxes->clear();
        env->setVersion(c.version);
        TSzSzClass szsz(k(), 1, 3, true);
        if (!c.program.isEmpty())
            szsz.SetPennardPath(c.program);
        EXPECT_FALSE(szsz.Run(false));
        ASSERT_EQ(env->boxes->shown().size(), 1);
        EXPECT_EQ(env->boxes->shown()[0].text, c.message);
        EXPECT_EQ(env->boxes->shown()[0].caption, QStringLiteral("Somarin"));
        EXPECT_EQ(env->boxes->shown()[0].icon, MB_ICONHAND);
        // The program and its version are checked before anything is written, so a refused start
        // leaves no variable file.
        EXPECT_FALSE(QFile::exists(PennardVarIniFileName()));
    }
    // No version file is another input than an unreadable version such as "nem szám";
    // CheckWPVersion() answers it with 1.
    QFile::remove(QFileInfo(env->pennard).absoluteDir().filePath(QStringLiteral("pennard.version")));
    EXPECT_EQ(TSzSzClass(k(), 1, 3, true).CheckWPVersion(), 1);
    setApplicationTitle(QString());
}

TEST_F(WordProc, DefaultsOfTheOutsidePrograms)
{
    // Without a setting, the word processor is looked for beside the running application. A
    // setting that is a bare name, like "sh", is looked up as a program and comes back as an
    // absolute path.
    SettingsKey suite = SettingsKey::suite();
    suite.deleteValue(QStringLiteral("Settings"), QStringLiteral("PennardProgram"));
    suite.writeString(QStringLiteral("Settings"), QStringLiteral("KordevalProgram"), QStringLiteral("sh"));
    suite.sync();
    EXPECT_EQ(PennardProgramPath(), QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Pennard")));
    EXPECT_TRUE(KordevalProgramPath().endsWith(QStringLiteral("/sh")));
    EXPECT_TRUE(QFileInfo(KordevalProgramPath()).isAbsolute());
    TSzSzClass szsz(k(), 1, 0, false);
    EXPECT_EQ(szsz.TempDir(),
              env->path(QStringLiteral("data")) + QStringLiteral("/Kalvora/") + QCoreApplication::applicationName()
                  + QStringLiteral("/Temp/"));
    // The folder exists as soon as its path has been asked for, so callers can write into it
    // without creating it.
    EXPECT_TRUE(QFileInfo(szsz.TempDir()).isDir());
    // With no setting the result is what a search for soffice finds. Where it is not installed,
    // both sides are empty and the comparison still holds.
    EXPECT_EQ(LibreOfficeProgramPath(), QStandardPaths::findExecutable(QStringLiteral("soffice")));
    EXPECT_EQ(LibreOfficeProfileDir(),
              env->path(QStringLiteral("data")) + QStringLiteral("/Kalvora/") + QCoreApplication::applicationName()
                  + QStringLiteral("/LibreOffice"));
}

// ---------------------------------------------------------------------------
// Templates from the database and the hit-list print

class WordProcDb : public DataModuleDbTest<WordProcEnvironment> {
protected:
    // A start on the data module's connection.
    SzovegSzerkKornyezet k() const { return {dm->adbOmnira(), dm->ConnectionString(), 14}; }
    // Stores a template row and returns its id. The values are bound, so a name such as "O'Brien
    // lista.rtf" needs no quoting.
    int addTemplate(const QString &fileName)
    {
        QSqlQuery q(dm->adbOmnira());
        q.prepare(QStringLiteral("INSERT INTO Iratminta (IratmintaNev, IratmintaFileName, ModulID) VALUES (?, ?, 14)"));
        q.addBindValue(fileName);
        q.addBindValue(fileName);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        // Reads the new row's id as the highest one, which works because the test adds its rows
        // one after another with nobody else inserting.
        return dm->RunSQL(QStringLiteral("SELECT MAX(IratmintaID) FROM Iratminta")).toInt();
    }
    // Waits for the script's record, so a test can read the variable file afterwards knowing that
    // the start has happened.
    QStringList pennardArgs() { return waitForLines(env->record(QStringLiteral("pennard.args"))); }
    // The arguments of an ordinary start on the user's own variable file; more takes what follows
    // them, such as -HIDE.
    static QStringList pennardCall(const QStringList &more = {})
    {
        return QStringList({QStringLiteral("-USEPARAMETERFILE"), QStringLiteral("-PF"), PennardVarIniFileName()})
            + more;
    }
    QString common(const QString &key) { return env->varFile().readString(QStringLiteral("COMMON"), key); }
};

// What reaches the engine (SQL text, transactions, locks, collation) also runs on PostgreSQL;
// the rest of the window runs on SQLite.
using WordProcDbOnBothEngines = WordProcDb;

TEST_P(WordProcDb, TheTemplatesExtensionChoosesTheEditor)
{
    // Stored with a backslash and a folder part, since the two kinds of path below treat that part
    // differently.
    const int hatarozat = addTemplate(QStringLiteral("levelek\\hatarozat.RTF"));
    const QString base = env->templates;

    // the replace and edit paths drop the folder part; upper-case ".RTF" is the word processor's
    SzovegSzerkesztoInditas(k(), 9, hatarozat, false);
    EXPECT_EQ(pennardArgs(), pennardCall());
    EXPECT_EQ(common(QStringLiteral("FileName")), base + QStringLiteral("hatarozat.RTF"));
    EXPECT_EQ(common(QStringLiteral("Feldolgozas")), QStringLiteral("1"));
    EXPECT_EQ(common(QStringLiteral("UserID")), QStringLiteral("9"));
    // The object's id stays 0 although the template was found by its id: the file name has already
    // been looked up and is what counts.
    EXPECT_EQ(common(QStringLiteral("IratMintaID")), QStringLiteral("0"));
    EXPECT_EQ(common(QStringLiteral("ConnectionString")), dm->ConnectionString());
    EXPECT_EQ(common(QStringLiteral("ModulID")), QStringLiteral("14"));

    QFile::remove(env->record(QStringLiteral("pennard.args")));
    SzovegSzerkesztoInditasNoCsere(k(), 9, hatarozat, false);
    EXPECT_EQ(pennardArgs(), pennardCall());
    EXPECT_EQ(common(QStringLiteral("Feldolgozas")), QStringLiteral("0"));

    // the print path keeps the folder part, prints at once and hides the word processor
    QFile::remove(env->record(QStringLiteral("pennard.args")));
    SzovegSzerkesztoInditasNyomtatas(k(), 9, hatarozat);
    EXPECT_EQ(pennardArgs(), pennardCall({QStringLiteral("-HIDE")}));
    // The stored backslash is turned into a slash: "levelek\hatarozat.RTF" becomes
    // "levelek/hatarozat.RTF" below the template folder.
    EXPECT_EQ(common(QStringLiteral("FileName")), base + QStringLiteral("levelek/hatarozat.RTF"));
    EXPECT_EQ(common(QStringLiteral("AzonnalNyomtat")), QStringLiteral("1"));
    // The stored command line is the same as for a visible start; hiding goes only to the
    // program's arguments.
    EXPECT_EQ(common(QStringLiteral("ParancsSor")),
              env->pennard + QStringLiteral(" -USEPARAMETERFILE -PF ") + PennardVarIniFileName());
    EXPECT_TRUE(env->boxes->shown().isEmpty());
    EXPECT_TRUE(env->opened.isEmpty());
}

TEST_P(WordProcDb, TemplatesOutsideTheWordProcessorChooseTheirPathByKind)
{
    // Each file that is written gets the same RTF text, so the rows separate what the extension
    // decides from what the content decides. A ".doc" with RTF inside is merged, while ".odt" and
    // ".docx" must be zip files and are reported as damaged.
    const struct {
        const char *file;
        bool kulso;
        bool write; // the template is written with RTF text
        bool merged; // the RTF merge's copy opens
        bool plain; // the template itself opens
        const char *message;
    } cases[] = {
        {"level.rtf", true, true, true, false, nullptr}, // external editor: merged here and opened
        {"level.doc", false, true, true, false, nullptr}, // an RTF ".doc" takes the RTF merge
        {"level.odt", false, true, false, false, "A dokumentum sérült: %1"}, // no zip: nothing opens
        {"level.docx", false, true, false, false, "A dokumentum sérült: %1"},
        {"hianyzik.doc", false, false, false, false, "Nem létezik a hivatkozott fájl: '%1'"},
        {"level.pdf", false, true, false, true, nullptr}, // opened unmerged
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        env->opened.clear();
        env->boxes->clear();
        // The count of files at the end of the round and mergedFile() look at the whole folder, so
        // a copy from an earlier case would spoil both.
        for (const QString &f : QDir(env->tempDir()).entryList(QDir::Files))
            QFile::remove(env->tempDir() + f);
        // Also removes a COMMON section, whose absence is checked below for each case.
        ClearIniFile();
        ASSERT_TRUE(AddMaster({QStringLiteral("&FVH=Kiss Anna")}));
        const QString name = QString::fromUtf8(c.file);
        const QString file = env->templates + name;
        if (c.write)
            writeAll(file, "{\\rtf1 &FVH.}");
        _SzovegSzerkesztoInditas(k(), 1, addTemplate(name), c.kulso, true);
        if (c.merged) {
            EXPECT_EQ(readAll(env->mergedFile()), QByteArray("{\\rtf1 Kiss Anna.}\r\n"));
            EXPECT_EQ(env->opened, QStringList({env->mergedFile()}));
        } else if (c.plain) {
            EXPECT_EQ(env->opened, QStringList({file}));
        } else {
            EXPECT_TRUE(env->opened.isEmpty());
        }
        if (c.message) {
            ASSERT_EQ(env->boxes->shown().size(), 1);
            EXPECT_EQ(env->boxes->shown()[0].text, str(c.message).arg(file));
        } else {
            EXPECT_TRUE(env->boxes->shown().isEmpty());
        }
        // Cases that fail must leave no half-made copy either.
        EXPECT_EQ(QDir(env->tempDir()).entryList(QDir::Files).size(), c.merged ? 1 : 0);
        EXPECT_FALSE(env->varFile().sectionExists(QStringLiteral("COMMON")));
        if (c.write) {
            // Merging works on a copy; the stored template has to stay as it was.
            EXPECT_EQ(readAll(file), QByteArray("{\\rtf1 &FVH.}"));
        }
    }

    // editing through the external editor: the template cutter starts, the template opens
    env->opened.clear();
    SzovegSzerkesztoInditasNoCsere(k(), 1, addTemplate(QStringLiteral("sablon.doc")), true);
    EXPECT_EQ(waitForLines(env->record(QStringLiteral("kordeval.args"))), QStringList({QString()}));
    EXPECT_EQ(env->opened, QStringList({env->templates + QStringLiteral("sablon.doc")}));
}

TEST_P(WordProcDb, MemoPrintWritesTheHitListAndOpensItsTemplate)
{
    const int id = addTemplate(QStringLiteral("O'Brien lista.rtf"));
    auto *ds = new Dataset(dm.get());
    ds->addField(QStringLiteral("Nev"), FieldKind::String, 30).setDisplayLabel(str("Név")).setTag(0);
    // The tag controls printing: -1 leaves the column out, so neither "Titok" nor its values may
    // appear in the file, while 0 prints it.
    ds->addField(QStringLiteral("Titok"), FieldKind::String, 30).setDisplayLabel(QStringLiteral("Titok")).setTag(-1);
    ds->addField(QStringLiteral("Kor"), FieldKind::Integer).setDisplayLabel(QStringLiteral("Kor")).setTag(0);
    ds->createDataSet();
    TDataModule1::InsClientDataSet(*ds, {str("Kiss Anna"), QStringLiteral("x"), 42});
    // The missing number is there for the text printed in place of an empty value, "Üres".
    TDataModule1::InsClientDataSet(*ds, {str("Nagy Ödön"), QStringLiteral("y"), QVariant()});
    TDataModule1::InsClientDataSet(*ds, {str("Tóth Ω"), QStringLiteral("z"), 7});
    // Puts the list on its second record, recNo 1, so that the test can see the print start from
    // the first record and still come back here.
    ds->first();
    ds->next();

    TMemoPrint mp(nullptr, ds, str("Találati lista"), QStringLiteral("O'Brien lista.rtf"), QStringLiteral("&naplo"));
    mp.showWP();

    EXPECT_EQ(pennardArgs(), pennardCall());
    EXPECT_EQ(ds->recNo(), 1);
    EXPECT_TRUE(env->boxes->shown().isEmpty());
    // Differs from SaveOrder because the list print writes its four COMMON keys first and the
    // start only appends the ones not yet there. A record takes four lines, its two visible fields
    // and two lines holding a space, so three records give SOR1 to SOR12. UserID is 0 because no
    // window was passed.
    const QString expected = QStringLiteral("[COMMON]\r\nConnectionString=") + dm->ConnectionString()
        + QStringLiteral("\r\nFeldolgozas=1\r\nAzonnalNyomtat=0\r\nFileName=") + env->templates
        + QStringLiteral("O'Brien lista.rtf\r\nUserID=0\r\nModulID=14\r\nIratMintaID=0\r\nJustSaveFile=\r\n"
                         "ParancsSor=")
        + env->pennard + QStringLiteral(" -USEPARAMETERFILE -PF ") + PennardVarIniFileName()
        + str("\r\n\r\n"
              "[MASTER]\r\n&caption=Találati lista\r\n\r\n"
              "[MEMOVALTOZO]\r\nßnaplo=MEMOVALTOZO1\r\n\r\n"
              "[MEMOVALTOZO1]\r\nSOR1=Név: Kiss Anna\r\nSOR2=Kor: 42\r\nSOR3= \r\nSOR4= \r\n"
              "SOR5=Név: Nagy Ödön\r\nSOR6=Kor: Üres\r\nSOR7= \r\nSOR8= \r\n"
              "SOR9=Név: Tóth ?\r\nSOR10=Kor: 7\r\nSOR11= \r\nSOR12= \r\n\r\n");
    EXPECT_EQ(readAll(PennardVarIniFileName()), cp1250(expected));
    Q_UNUSED(id);
}

TEST_P(WordProcDbOnBothEngines, VariableFileHoldsTheConnectionWithoutItsPassword)
{
    // Gives the test a home folder of its own, so the password file it reads and writes is not the
    // user's.
    TemporaryHome home;
    // The connection as the data module holds it when the settings gave its password.
    const bool server = ConnectionString::parse(db->connectionString()).engine == ConnectionString::Engine::PostgreSQL;
    // The parsed copy may get a made-up password. It holds a colon and a backslash, the two
    // characters that must be escaped in a password file line, so the round trip at the end covers
    // them.
    ConnectionString cs = ConnectionString::parse(db->connectionString());
    if (cs.password.isEmpty())
        cs.password = QStringLiteral("Tit:k\\1");
    // A database file has no password; an entry given all the same stays out of the file too.
    const QString connection = cs.toString() + (server ? QString() : QStringLiteral("Password=") + cs.password);
    // Has to come before the starts: k() reads the connection string from the data module at each
    // call.
    dm->SetConnectionString(connection);
    // A line for every server comes first: the clients would take its password.
    const QByteArray before("# saját sor\n*:*:*:*:mas-jelszo\n");
    ASSERT_TRUE(home.writePgpass(before));
    const int id = addTemplate(QStringLiteral("hatarozat.rtf"));
    Dataset ds(dm.get());
    ds.addField(QStringLiteral("Nev"), FieldKind::String, 30).setDisplayLabel(QStringLiteral("Nev")).setTag(0);
    ds.createDataSet();
    TDataModule1::InsClientDataSet(ds, {QStringLiteral("Kiss Anna")});
    // The second round repeats both starts with the password already stored; the file must then
    // hold its line once, not twice.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        QFile::remove(env->record(QStringLiteral("pennard.args")));
        SzovegSzerkesztoInditas(k(), 9, id, false);
        EXPECT_EQ(pennardArgs(), pennardCall());
        EXPECT_EQ(common(QStringLiteral("ConnectionString")), connectionWithoutPassword(connection));
        // Looks through the whole file, not just the connection entry, so the password may not
        // turn up under another key.
        EXPECT_FALSE(readAll(PennardVarIniFileName()).contains(cs.password.toUtf8()));
        QFile::remove(env->record(QStringLiteral("pennard.args")));
        TMemoPrint(nullptr, &ds, QStringLiteral("Lista"), QStringLiteral("hatarozat.rtf"), QStringLiteral("&naplo"))
            .showWP();
        EXPECT_EQ(pennardArgs(), pennardCall());
        EXPECT_EQ(common(QStringLiteral("ConnectionString")), connectionWithoutPassword(connection));
        EXPECT_FALSE(readAll(PennardVarIniFileName()).contains(cs.password.toUtf8()));
    }
    EXPECT_TRUE(env->boxes->shown().isEmpty());
    if (!server) {
        // A database file needs no server login, so the password file must be untouched, byte for
        // byte.
        EXPECT_EQ(home.readPgpass(), before);
        return;
    }
    // The password is where the clients read it, once, before the line for every server.
    const PasswordKey key = PasswordKey::of(cs);
    // Lines are tried from the top and the first match wins. The new line therefore goes between
    // the comment line and the one with stars, and both of those stay unchanged.
    EXPECT_EQ(home.readPgpass(),
              QByteArray("# saját sor\n") + PgpassPasswordStore::line(key, cs.password).toUtf8()
                  + QByteArray("\n*:*:*:*:mas-jelszo\n"));
    // Reading back through the store undoes the escaping and must give the original password.
    EXPECT_EQ(PgpassPasswordStore(home.pgpass()).lookup(key), cs.password);
    // The PostgreSQL client library ignores a password file that group or others can access, so
    // wider rights would make the entry useless.
    EXPECT_EQ(fileMode(home.pgpass()), mode_t(0600));
}

TEST_P(WordProcDbOnBothEngines, MemoPrintWalksALazyListWithoutMovingIt)
{
    QSqlQuery q(dm->adbOmnira());
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE Lista (ID INTEGER PRIMARY KEY, Nev VARCHAR(20))")));
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Lista (ID, Nev) VALUES (%1, 'N%1')").arg(i)));
    addTemplate(QStringLiteral("Talalatilista.rtf"));
    Dataset ds;
    ds.setConnectionName(TDataModule1::adbOmniraName);
    ds.setSql(QStringLiteral("SELECT ID, Nev FROM Lista ORDER BY ID"));
    // With five rows and two fetched at a time, part of the list is still unread when the print
    // starts. Set before open(), which does the first fetch.
    ds.setFetchChunk(2);
    ds.open();
    ds.field(0)->setTag(-1);
    ds.field(1)->setDisplayLabel(str("Név"));
    ds.next();
    // Precondition of the test: if everything were already fetched, the walk would not have to
    // load rows.
    ASSERT_FALSE(ds.isAllFetched());

    TMemoPrint mp(nullptr, &ds, str("Találati lista"), QStringLiteral("Talalatilista.rtf"), QStringLiteral("&naplo"));
    // Asks for printing at once with "1"; the last check shows that this value does not survive
    // the start.
    mp.createINI(QStringLiteral("1"));
    EXPECT_EQ(pennardArgs(), pennardCall());
    EXPECT_EQ(ds.recNo(), 1);
    const IniFile ini = env->varFile();
    EXPECT_EQ(ini.keys(QStringLiteral("MEMOVALTOZO1")).size(), 15);
    EXPECT_EQ(ini.readString(QStringLiteral("MEMOVALTOZO1"), QStringLiteral("SOR13")), str("Név: N5"));
    // the launcher writes its own values over the list's
    EXPECT_EQ(ini.readString(QStringLiteral("COMMON"), QStringLiteral("AzonnalNyomtat")), QStringLiteral("0"));
}

// A list that cannot go back to its record after the walk (a detail that fails to follow it):
// the print goes on; the error is logged and shown.
TEST_P(WordProcDb, MemoPrintThatCannotReturnToItsRecordLogsAndShowsIt)
{
    addTemplate(QStringLiteral("Talalatilista.rtf"));
    Dataset ds;
    ds.addField(QStringLiteral("Nev"), FieldKind::String, 30).setDisplayLabel(str("Név"));
    ds.createDataSet();
    // Three records, with the current one in the middle, let the hook tell the walk passing record
    // 1 from the return to it.
    for (const char *name : {"Kiss Anna", "Nagy Ödön", "Tóth Béla"})
        TDataModule1::InsClientDataSet(ds, {str(name)});
    ds.first();
    ds.next();
    const QString message = str("A részletező lista nem nyitható meg.");
    bool walked = false;
    // Installed only after the list has been placed, so the moves above do not trigger it. On the
    // way through, record 1 passes because walked is still false; reaching record 2, the last,
    // sets it, and the return to record 1 then throws.
    ds.afterScroll = [&](Dataset &d) {
        if (d.recNo() == 2)
            walked = true;
        else if (walked && d.recNo() == 1)
            throw DatasetError(message);
    };

    TMemoPrint mp(nullptr, &ds, str("Találati lista"), QStringLiteral("Talalatilista.rtf"), QStringLiteral("&naplo"));
    mp.showWP();
    EXPECT_TRUE(walked);
    // The variable file was complete before the return failed, so the start still takes place.
    EXPECT_EQ(pennardArgs(), pennardCall());
    ASSERT_EQ(env->boxes->shown().size(), 1);
    EXPECT_EQ(env->boxes->shown()[0].text, message);
    EXPECT_EQ(env->boxes->shown()[0].caption, QStringLiteral("Hiba"));
    EXPECT_TRUE(QString::fromUtf8(readAll(ErrorLogFileName())).contains(message));
    // The exception must not leave the list's display switched off: the controls have to be
    // enabled again on this path too.
    EXPECT_FALSE(ds.controlsDisabled());
}

TEST_P(WordProcDb, MemoPrintRefusesAnOldWordProcessor)
{
    addTemplate(QStringLiteral("Talalatilista.rtf"));
    const char *versions[] = {"2.0.0.33", "2.0", ""};
    for (const char *version : versions) {
        env->boxes->clear();
        env->setVersion(QString::fromUtf8(version));
        Dataset ds;
        ds.addField(QStringLiteral("Nev"), FieldKind::String, 10);
        ds.createDataSet();
        TMemoPrint mp(nullptr, &ds, str("Találati lista"), QStringLiteral("Talalatilista.rtf"),
                      QStringLiteral("&naplo"));
        mp.showWP();
        ASSERT_EQ(env->boxes->shown().size(), 1) << version;
        EXPECT_EQ(env->boxes->shown()[0].text,
                  str("A szövegszerkesztő verziója nem megfelelő\r\nSzükséges verzió: >0,34"));
        EXPECT_EQ(env->boxes->shown()[0].caption, str("Információ"));
        // the variable file is written, the word processor is not started
        EXPECT_FALSE(env->varFile().valueExists(QStringLiteral("COMMON"), QStringLiteral("ParancsSor")));
        EXPECT_EQ(env->varFile().readString(QStringLiteral("MASTER"), QStringLiteral("&caption")),
                  str("Találati lista"));
    }
    // Checked once after the loop, since no version in it may lead to a start.
    EXPECT_FALSE(QFile::exists(env->record(QStringLiteral("pennard.args"))));
}

// gtest runs a TEST_P only for suites that have been instantiated, so a further suite name would
// need a line of its own here.
KALVORA_WINDOW_TEST_SUITE(WordProcDb);
KALVORA_DB_TEST_SUITE(WordProcDbOnBothEngines);

// ---------------------------------------------------------------------------
// ".docx" and ".odt" templates merged here

namespace {

// Holds the characters that XML reserves and a letter outside ASCII, so a value put in without
// escaping would break the document or come back changed. It has to stand above MergedLetter,
// because constants of one source file are initialised from top to bottom.
const QString Tricky = QString::fromUtf8("Kis & Társa <Bt.> ő");

// A letter with a variable split over runs (its first run bold), its _B variant, an empty
// value, a memo, a list block in a table row and one in paragraphs, and a variable in the
// header (".docx") or the footer (".odt").
QByteArray letter(bool isOdt)
{
    using namespace officefixture;
    // These two small functions hide the difference between the formats, so one body text
    // describes both letters.
    const auto para = [&](const QStringList &runs) { return isOdt ? tp(runs) : wp(runs); };
    const auto cell = [&](const QString &text) {
        return isOdt ? QStringLiteral("<table:table-cell>") + tp({text}) + QStringLiteral("</table:table-cell>")
                     : QStringLiteral("<w:tc>") + wp({text}) + QStringLiteral("</w:tc>");
    };
    const QString tbl = isOdt ? QStringLiteral("table:table") : QStringLiteral("w:tbl");
    const QString tr = isOdt ? QStringLiteral("table:table-row") : QStringLiteral("w:tr");
    // The &EGYUTTLAKOK block opens in one cell and closes in the next, so the whole table row is
    // what has to repeat. The &GYEREKEK block has its markers in paragraphs of their own, which
    // must vanish from the result.
    const QString body = para({str("Név: "), QStringLiteral("*&F"), QStringLiteral("V"), QStringLiteral("H, &FVH_B.")})
        + para({str("Üres: &URES.")}) + para({QStringLiteral("&naplo")}) + u'<' + tbl + u'>' + u'<' + tr + u'>'
        + cell(str("Név")) + cell(QStringLiteral("Kor")) + QStringLiteral("</") + tr + u'>' + u'<' + tr + u'>'
        + cell(QStringLiteral("&EGYUTTLAKOK:&NEV")) + cell(QStringLiteral("&KOR &EGYUTTLAKOK_VEGE"))
        + QStringLiteral("</") + tr + u'>' + QStringLiteral("</") + tbl + u'>' + para({QStringLiteral("&GYEREKEK:")})
        + para({QStringLiteral("- &GYNEV")}) + para({QStringLiteral("&GYEREKEK_VEGE")});
    // The variable in the footer ends its paragraph with no character after it and is still
    // replaced, unlike in RTF text, where the end of the text does not close a name. The header
    // uses lower case.
    return isOdt ? odt(body, tp({QStringLiteral("Lap alja: &FVH")})) : docx(body, wp({QStringLiteral("&fvh.")}));
}

void writeLetterVariables()
{
    // Drops the COMMON section too, which lets a test compare the order of keys a start writes.
    ClearIniFile();
    ASSERT_TRUE(AddMaster({QStringLiteral("&FVH=") + Tricky, QStringLiteral("&FVH_B=B"), QStringLiteral("&URES=")}));
    ASSERT_TRUE(AddMasterMemo({QStringLiteral("1. sor"), QStringLiteral("2. sor"), QStringLiteral("3. sor")},
                              QStringLiteral("&naplo")));
    const char *tagok[][2] = {{"Anna", "3"}, {"Béla", "5"}, {"Cili", "7"}};
    // Counts on over both lists, 1 to 3 and then 4 to 6, because AddDetail takes only the next
    // number, whatever the list.
    int n = 0;
    for (const auto &t : tagok)
        ASSERT_TRUE(AddDetail(++n, QStringLiteral("&EGYUTTLAKOK"),
                              {QStringLiteral("&NEV=") + str(t[0]), QStringLiteral("&KOR=") + str(t[1])}));
    for (const char *gy : {"Pali", "Juli", "Peti"})
        ASSERT_TRUE(AddDetail(++n, QStringLiteral("&GYEREKEK"), {QStringLiteral("&GYNEV=") + str(gy)}));
}

// The letter's body paragraphs after merging. An empty value leaves one space, so "Üres: &URES."
// reads with two, and memo lines become line breaks within one paragraph. "3 " keeps the space
// that stood before the end marker. The heading row appears once, and in contrast to RTF text no
// space is added in front of a repeated block.
const QStringList MergedLetter = {
    str("Név: ") + Tricky + QStringLiteral(", B."),
    str("Üres:  ."),
    QStringLiteral("1. sor\n2. sor\n3. sor"),
    str("Név"),
    QStringLiteral("Kor"),
    QStringLiteral("Anna"),
    QStringLiteral("3 "),
    str("Béla"),
    QStringLiteral("5 "),
    QStringLiteral("Cili"),
    QStringLiteral("7 "),
    QStringLiteral("- Pali"),
    QStringLiteral("- Juli"),
    QStringLiteral("- Peti"),
};

QStringList commonKeys()
{
    return IniFile(PennardVarIniFileName()).keys(QStringLiteral("COMMON"));
}

// Holds only when the section was empty before the start, since keys already there keep their
// place.
const QStringList SaveOrder = {
    QStringLiteral("ConnectionString"), QStringLiteral("UserID"),      QStringLiteral("ModulID"),
    QStringLiteral("IratMintaID"),      QStringLiteral("Feldolgozas"), QStringLiteral("JustSaveFile"),
    QStringLiteral("AzonnalNyomtat"),   QStringLiteral("FileName"),    QStringLiteral("ParancsSor"),
};

} // namespace

TEST_P(WordProcDb, DocxAndOdtTemplatesAreMergedIntoAPrivateCopyOpenedByTheDesktop)
{
    for (const bool isOdt : {false, true}) {
        const QString ext = isOdt ? QStringLiteral(".odt") : QStringLiteral(".docx");
        SCOPED_TRACE(ext.toStdString());
        env->opened.clear();
        // Run again for each format so that the COMMON section of the first does not reach the
        // second.
        writeLetterVariables();
        const QString name = QStringLiteral("level") + ext;
        const QByteArray original = letter(isOdt);
        writeAll(env->templates + name, original);

        SzovegSzerkesztoInditas(k(), 9, addTemplate(name), false);

        const QStringList copies = env->copies(ext);
        ASSERT_EQ(copies.size(), 1);
        const QString copy = copies[0];
        // The backslash at the end of the pattern stands before the extension and makes its dot
        // literal.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\$PennardSave\\d{17}\\") + ext + u'$')
                        .match(QFileInfo(copy).fileName())
                        .hasMatch())
            << copy.toStdString();
        EXPECT_EQ(int(QFile::permissions(copy)) & 0x7077, int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        EXPECT_EQ(env->opened, QStringList({copy}));
        EXPECT_TRUE(env->boxes->shown().isEmpty());
        // The template must be byte for byte what was written: only the copy is changed.
        EXPECT_EQ(readAll(env->templates + name), original);

        const QString body = isOdt ? QStringLiteral("content.xml") : QStringLiteral("word/document.xml");
        // The body is compared paragraph by paragraph, so how the merge arranges its runs does not
        // matter.
        EXPECT_EQ(officefixture::paragraphs(officefixture::unzipEntry(copy, body)), MergedLetter);
        if (isOdt) {
            EXPECT_EQ(officefixture::paragraphs(officefixture::unzipEntry(copy, QStringLiteral("styles.xml"))),
                      QStringList({str("Lap alja: ") + Tricky}));
        } else {
            EXPECT_EQ(officefixture::paragraphs(officefixture::unzipEntry(copy, QStringLiteral("word/header1.xml"))),
                      QStringList({Tricky + u'.'}));
        }

        EXPECT_EQ(commonKeys(), SaveOrder);
        // In this route the key names the merged copy, while FileName still names the template.
        EXPECT_EQ(common(QStringLiteral("JustSaveFile")), copy);
        EXPECT_EQ(common(QStringLiteral("FileName")), env->templates + name);
        EXPECT_EQ(common(QStringLiteral("UserID")), QStringLiteral("9"));
        EXPECT_FALSE(QFile::exists(env->record(QStringLiteral("pennard.args"))));
    }
}

TEST_F(WordProc, WordSaveReplacesAPresetCopyInPlace)
{
    writeLetterVariables();
    const QString tmpl = env->templates + QStringLiteral("level.docx");
    writeAll(tmpl, letter(false));
    // Lies in the user's temporary folder with old content, so the test can tell replacing the
    // file from creating a second one.
    const QString preset = env->tempDir() + QStringLiteral("elozo.docx");
    writeAll(preset, "régi");

    TSzSzClass szsz(k(), 4, 0, true);
    szsz.SetFileName(tmpl);
    szsz.SetKulso(true);
    szsz.SetJustSaveFile(preset);
    // Merging and saving are two steps: WordRun must succeed before WordSave is called.
    ASSERT_TRUE(szsz.WordRun(false));
    szsz.WordSave();
    EXPECT_EQ(szsz.JustSaveFile(), preset);
    EXPECT_EQ(env->opened, QStringList({preset}));
    // The one file in the folder is the preset one: no copy with a generated name and no temporary
    // leftover.
    EXPECT_EQ(QDir(env->tempDir()).entryList(QDir::Files), QStringList({QStringLiteral("elozo.docx")}));
    EXPECT_EQ(officefixture::paragraphs(officefixture::unzipEntry(preset, QStringLiteral("word/document.xml"))),
              MergedLetter);
    EXPECT_EQ(env->varFile().readString(QStringLiteral("COMMON"), QStringLiteral("JustSaveFile")), preset);
}

TEST_F(WordProc, PrintingAtOnceRunsTheOfficeSuiteOnTheCopy)
{
    writeLetterVariables();
    const QString tmpl = env->templates + QStringLiteral("level.odt");
    writeAll(tmpl, letter(true));
    const QString office = env->path(QStringLiteral("bin/soffice"));
    // Written by hand because the environment's own script maker is private; it records in the
    // same way, moving the finished file into place.
    writeAll(office,
             QStringLiteral("#!/bin/sh\n"
                            "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\n"
                            "mv '%1.tmp' '%1'\n")
                 .arg(env->record(QStringLiteral("soffice.args")))
                 .toUtf8());
    QFile::setPermissions(office, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The second program path leads nowhere, which shows the way out when printing is not
    // possible.
    const struct {
        QString program;
        bool prints;
    } cases[] = {{office, true}, {env->path(QStringLiteral("nincs/soffice")), false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        env->opened.clear();
        env->boxes->clear();
        SettingsKey suite = SettingsKey::suite();
        suite.writeString(QStringLiteral("Settings"), QStringLiteral("LibreOfficeProgram"), c.program);
        suite.sync();
        TSzSzClass szsz(k(), 1, 0, true);
        szsz.SetFileName(tmpl);
        szsz.SetKulso(true);
        szsz.SetAzonnalNyomtat(true);
        ASSERT_TRUE(szsz.OpenofficeRun(false));
        szsz.OpenOfficeSave();
        // No name was preset, so the object has chosen one; it is needed to check the arguments
        // and the message.
        const QString copy = szsz.JustSaveFile();
        ASSERT_FALSE(copy.isEmpty());
        if (c.prints) {
            const QStringList args = waitForLines(env->record(QStringLiteral("soffice.args")));
            // The first argument, the profile folder, is checked separately by its beginning. The
            // copy goes last, after the switch for printing.
            EXPECT_EQ(args.mid(1), QStringList({QStringLiteral("--headless"), QStringLiteral("-p"), copy}));
            EXPECT_TRUE(args.value(0).startsWith(QStringLiteral("-env:UserInstallation=file://")));
            // A printed copy is not opened as well.
            EXPECT_TRUE(env->opened.isEmpty());
            EXPECT_TRUE(env->boxes->shown().isEmpty());
        } else {
            // without LibreOffice the copy opens instead
            ASSERT_EQ(env->boxes->shown().size(), 1);
            EXPECT_EQ(env->boxes->shown()[0].text,
                      str("A(z) '") + copy + str("' dokumentum nem alakítható át: a LibreOffice nem érhető el."));
            EXPECT_EQ(env->opened, QStringList({copy}));
        }
        // The request for printing stays in the file as 1 in both cases, even when the copy was
        // opened instead.
        EXPECT_EQ(env->varFile().readString(QStringLiteral("COMMON"), QStringLiteral("AzonnalNyomtat")),
                  QStringLiteral("1"));
    }
}

TEST_P(WordProcDb, ABinaryDocWithoutItsConverterOpensNothing)
{
    SettingsKey suite = SettingsKey::suite();
    suite.writeString(QStringLiteral("Settings"), QStringLiteral("LibreOfficeProgram"),
                      env->path(QStringLiteral("nincs/soffice")));
    suite.sync();
    writeLetterVariables();
    const QString file = env->templates + QStringLiteral("level.doc");
    // 8 + 504 = 512 bytes, starting with the same four bytes that the converted ".doc" is checked
    // for in the last test. That is enough to be taken for a binary document rather than RTF or
    // zip.
    writeAll(file, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'));
    SzovegSzerkesztoInditas(k(), 1, addTemplate(QStringLiteral("level.doc")), false);
    ASSERT_EQ(env->boxes->shown().size(), 1);
    EXPECT_EQ(env->boxes->shown()[0].text,
              str("A(z) '") + file + str("' dokumentum nem alakítható át: a LibreOffice nem érhető el."));
    EXPECT_TRUE(env->opened.isEmpty());
    // Folders are listed too, so a working folder left by the attempted conversion would be
    // noticed.
    EXPECT_TRUE(QDir(env->tempDir()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(env->varFile().sectionExists(QStringLiteral("COMMON")));
}

TEST_P(WordProcDb, TheEditPathOpensTheTemplateItself)
{
    writeLetterVariables();
    for (const char *name : {"level.docx", "level.odt", "level.doc", "level.pdf"}) {
        SCOPED_TRACE(name);
        env->opened.clear();
        QFile::remove(env->record(QStringLiteral("kordeval.args")));
        const QString file = env->templates + QString::fromUtf8(name);
        // The same bytes go under each name, even ".pdf": the edit path does not look inside the
        // file, so content that does not fit its extension must not matter.
        const QByteArray bytes = letter(false);
        writeAll(file, bytes);
        SzovegSzerkesztoInditasNoCsere(k(), 1, addTemplate(QString::fromUtf8(name)), false);
        EXPECT_EQ(waitForLines(env->record(QStringLiteral("kordeval.args"))), QStringList({QString()}));
        EXPECT_EQ(env->opened, QStringList({file}));
        // Opened for editing means untouched by the start, with the variables still in place.
        EXPECT_EQ(readAll(file), bytes);
        // a cutter still running is not started again: the next kind waits until it has ended
        EXPECT_EVENTUALLY_TRUE(!existsProcess(QFileInfo(env->kordeval).fileName()));
    }
    // No merged copies come from the edit path, although the variable file was filled.
    EXPECT_TRUE(QDir(env->tempDir()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(env->boxes->shown().isEmpty());
}

TEST_P(WordProcDb, ThePrintPathKeepsTheStoredNameInsideTheTemplateFolder)
{
    // Four ways out of the folder: a step up written with a backslash, a subfolder followed by two
    // steps up, an absolute path and a drive letter. "levelek/../../titok.rtf" begins inside but
    // ends one level above.
    const char *names[] = {"..\\titok.rtf", "levelek/../../titok.rtf", "/etc/titok.rtf", "C:\\titok.rtf"};
    for (const char *name : names) {
        env->boxes->clear();
        SzovegSzerkesztoInditasNyomtatas(k(), 1, addTemplate(QString::fromUtf8(name)));
        ASSERT_EQ(env->boxes->shown().size(), 1) << name;
        // The message quotes the name as it is stored, before slashes are turned.
        EXPECT_EQ(env->boxes->shown()[0].text,
                  str("Az iratminta fájlneve a sablonok mappáján kívülre mutat: '") + str(name) + u'\'');
    }
    EXPECT_FALSE(QFile::exists(env->record(QStringLiteral("pennard.args"))));
    // The refusal comes before the COMMON section is written, so no start has been prepared.
    EXPECT_FALSE(env->varFile().sectionExists(QStringLiteral("COMMON")));
}

TEST_P(WordProcDb, TheHitListPrintPassesTheWindowsUser)
{
    addTemplate(QStringLiteral("Talalatilista.rtf"));
    FormPtr<TfrmDBBase> form(CreateForm<TfrmDBBase>(nullptr, 9, 0, 0));
    // A child of the form, declared after it so that it is destroyed first; otherwise the form
    // would try to delete an object on the stack.
    QObject inside(form.get());
    // The user's number, 9, must be found from the form itself and also from an object that only
    // has the form as its parent.
    for (QObject *caller : {static_cast<QObject *>(form.get()), &inside}) {
        QFile::remove(env->record(QStringLiteral("pennard.args")));
        Dataset ds;
        ds.addField(QStringLiteral("Nev"), FieldKind::String, 10);
        ds.createDataSet();
        TMemoPrint(caller, &ds, str("Találati lista"), QStringLiteral("Talalatilista.rtf"), QStringLiteral("&naplo"))
            .showWP();
        EXPECT_EQ(pennardArgs(), pennardCall());
        EXPECT_EQ(common(QStringLiteral("UserID")), QStringLiteral("9"));
    }
}

TEST_F(WordProc, EachRTFLetterGetsAPrivateCopyOfItsOwn)
{
    ASSERT_TRUE(AddMaster({QStringLiteral("&FVH=Kiss Anna")}));
    const QString tmpl = env->templates + QStringLiteral("level.rtf");
    writeAll(tmpl, "{\\rtf1 &FVH.}");
    // Two starts in quick succession from the same template: the second must find a name of its
    // own rather than overwrite the first copy.
    for (int i = 0; i < 2; ++i) {
        TSzSzClass szsz(k(), 1, 0, true);
        szsz.SetFileName(tmpl);
        szsz.SetKulso(true);
        szsz.Run(false);
    }
    const QStringList copies = env->copies(QStringLiteral(".rtf"));
    ASSERT_EQ(copies.size(), 2);
    // The copies sorted by name match the order of opening, so the later letter also has the later
    // name.
    EXPECT_EQ(env->opened, copies);
    for (const QString &copy : copies) {
        EXPECT_EQ(readAll(copy), QByteArray("{\\rtf1 Kiss Anna.}\r\n"));
        EXPECT_EQ(int(QFile::permissions(copy)) & 0x7077, int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
}

TEST_P(WordProcDb, ABinaryDocIsConvertedWithLibreOfficeThenMerged)
{
    const QString soffice = officefixture::libreOffice();
    // Needs the real program, as both the making of the ".doc" and its conversion back run through
    // it.
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    // the binary ".doc" is made from a ".docx" by LibreOffice
    QTemporaryDir work;
    const QString source = work.filePath(QStringLiteral("level.docx"));
    writeAll(source, officefixture::docx(officefixture::wp({QStringLiteral("*&FVH, &FVH_B. &URES.")})));
    QProcess p;
    // A profile folder inside the work folder keeps this run apart from the user's own LibreOffice
    // profile. The result goes straight into the template folder.
    p.start(soffice,
            {QStringLiteral("-env:UserInstallation=file://") + work.filePath(QStringLiteral("profil")),
             QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("doc"),
             QStringLiteral("--outdir"), env->templates, source});
    ASSERT_TRUE(p.waitForFinished(testwait::OfficeTimeoutMs));
    const QString file = env->templates + QStringLiteral("level.doc");
    // Confirms that a binary document came out, since an RTF ".doc" would take the other route and
    // the test would prove nothing.
    ASSERT_TRUE(readAll(file).startsWith(QByteArray("\xD0\xCF\x11\xE0", 4)));

    writeLetterVariables();
    SzovegSzerkesztoInditas(k(), 1, addTemplate(QStringLiteral("level.doc")), false);
    EXPECT_TRUE(env->boxes->shown().isEmpty());
    // The conversion gives a ".docx", so the merged copy carries that extension and not the
    // template's.
    const QStringList copies = env->copies(QStringLiteral(".docx"));
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(env->opened, copies);
    // Two spaces before the last full stop: one from the template and one for the empty value of
    // &URES.
    EXPECT_EQ(officefixture::officeText(copies[0]), Tricky + QStringLiteral(", B.  .\n"));
    // the conversion leaves nothing behind
    EXPECT_EQ(QDir(env->tempDir()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}
