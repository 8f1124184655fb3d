#include "common/base/DataModule.h"
#include "common/base/ErrorLog.h"
#include "common/base/ProgramIdentity.h"
#include "common/lib/CommFunc.h"
#include "common/output/IniCreate.h"
#include "common/output/MemoPrint.h"
#include "common/output/SzovegSzerkInditas.h"
#include "platform/files/CodePage.h"
#include "platform/files/IniFile.h"
#include "platform/settings/SettingsKey.h"
#include "tests/support/TestFiles.h"
#include "tests/common/output/OutputTestSupport.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

namespace {

QByteArray cp1250(const QString &text)
{
    return encodeCodePage(text, CodePage::CP1250);
}

// Waits for a file a started program leaves (written whole, then renamed into place); its lines.
QStringList waitForLines(const QString &path)
{
    testwait::until([&] { return QFile::exists(path); });
    QString text = QString::fromUtf8(readAll(path));
    if (text.endsWith(u'\n'))
        text.chop(1);
    return QFile::exists(path) ? text.split(u'\n') : QStringList{QStringLiteral("<nem indult>")};
}

} // namespace

// A private world: settings, user data and temporary folders in a temporary folder, stand-ins
// for the word processor and the template cutter that record their arguments, a template
// folder, the desktop opener and the message boxes recorded.
class WordProcEnvironment {
public:
    WordProcEnvironment()
    {
        m_saved = programIdentity();
        saveEnv("XDG_DATA_HOME", path(QStringLiteral("data")));
        saveEnv("TMPDIR", path(QStringLiteral("tmp")));
        saveEnv(SettingsFolderVariable, path(QStringLiteral("settings")));
        QDir().mkpath(path(QStringLiteral("tmp")));
        programIdentity() = ProgramIdentity();
        programIdentity().ProgramType = 14;
        programIdentity().RegistryKeyName = QStringLiteral("Teszt Szovegszerk");

        pennard = standIn(QStringLiteral("bin/Pennard"), QStringLiteral("pennard.args"));
        // a name of its own, so a cutter started by another test never counts as running
        static int counter = 0;
        kordeval = standIn(QStringLiteral("bin/Kordeval_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter),
                           QStringLiteral("kordeval.args"));
        setVersion(QStringLiteral("2.0.0.35"));
        templates = path(QStringLiteral("sablonok")) + u'/';
        QDir().mkpath(templates);
        SettingsKey suite = SettingsKey::suite();
        suite.writeString(QStringLiteral("Settings"), QStringLiteral("PennardProgram"), pennard);
        suite.writeString(QStringLiteral("Settings"), QStringLiteral("KordevalProgram"), kordeval);
        suite.sync();
        SettingsKey program = programSettings();
        program.writeString(QStringLiteral("Settings"), QStringLiteral("IratmintaPath"),
                            path(QStringLiteral("sablonok")));
        program.sync();

        ShellOpenHook = [this](const QString &file) {
            opened << file;
            return true;
        };
        boxes = std::make_unique<ScriptedMessageBoxes>();
    }
    ~WordProcEnvironment()
    {
        boxes.reset();
        ShellOpenHook = nullptr;
        programIdentity() = m_saved;
        for (auto it = m_env.cbegin(); it != m_env.cend(); ++it) {
            if (it.value().isNull())
                qunsetenv(it.key().constData());
            else
                qputenv(it.key().constData(), it.value());
        }
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString record(const QString &name) const { return path(QStringLiteral("record/") + name); }
    void setVersion(const QString &version)
    {
        writeAll(QFileInfo(pennard).absoluteDir().filePath(QStringLiteral("pennard.version")), version.toUtf8());
    }
    IniFile varFile() const { return IniFile(PennardVarIniFileName()); }
    QString mergedFile() const { return path(QStringLiteral("tmp/$PennardSave.rtf")); }

    QString pennard;
    QString kordeval;
    QString templates;
    QStringList opened;
    std::unique_ptr<ScriptedMessageBoxes> boxes;

private:
    void saveEnv(const char *name, const QString &value)
    {
        m_env.insert(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        qputenv(name, value.toUtf8());
    }
    // A script that writes its arguments, one a line, to record/<recordName>.
    QString standIn(const QString &name, const QString &recordName)
    {
        const QString file = path(name);
        QDir().mkpath(path(QStringLiteral("record")));
        writeAll(file,
                 QStringLiteral("#!/bin/sh\n"
                                "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\n"
                                "mv '%1.tmp' '%1'\n")
                     .arg(record(recordName))
                     .toUtf8());
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return file;
    }

    QTemporaryDir m_dir;
    ProgramIdentity m_saved;
    QMap<QByteArray, QByteArray> m_env;
};

class WordProc : public ::testing::Test {
protected:
    std::unique_ptr<WordProcEnvironment> env = std::make_unique<WordProcEnvironment>();
};

// ---------------------------------------------------------------------------
// Variable file writers

TEST_F(WordProc, WritersBuildTheVariableFileInOrderReadableByItsOwnerOnly)
{
    ASSERT_TRUE(AddCommon({QStringLiteral("ConnectionString=Provider=SQLite;Data Source=a.db"),
                           QStringLiteral("Feldolgozas=1"), QStringLiteral("nev nelkul")}));
    // a name given twice gets the value of its first entry
    ASSERT_TRUE(
        AddMaster({QStringLiteral("&FVH=Kovács Éva"), QStringLiteral("&NEV=első"), QStringLiteral("&nev=második")}));
    ASSERT_TRUE(
        AddMasterMemo({QStringLiteral("1. sor"), QStringLiteral("2. sor\r\n3. sor")}, QStringLiteral("&naplo")));
    ASSERT_TRUE(AddDetail(1, QStringLiteral("&TAGOK"), {QStringLiteral("&TNEV=Anna")}));
    ASSERT_TRUE(AddDetailMemo(1, QStringLiteral("&TAGOK"), {QStringLiteral("x")}, QStringLiteral("&megj")));
    ASSERT_TRUE(AddDetailMemo(2, QStringLiteral("&TAGOK"), {QStringLiteral("y")}, QStringLiteral("&megj")));
    ASSERT_TRUE(AddDetailMemo(1, QStringLiteral("&TAGOK"), {QStringLiteral("z"), QStringLiteral("v")},
                              QStringLiteral("&megj")));
    ASSERT_TRUE(AddDetailMemo(1, QStringLiteral("&TAGOK"), {QStringLiteral("x")}, QStringLiteral("&megj")));
    ASSERT_TRUE(AddCommon({QStringLiteral("feldolgozas=0")}));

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
    EXPECT_EQ(int(QFile::permissions(PennardVarIniFileName())) & 0x7077,
              int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    ClearIniFile(QStringLiteral("nem számít"));
    EXPECT_FALSE(QFile::exists(PennardVarIniFileName()));
}

TEST_F(WordProc, AddDetailWritesOnlyTheNextRowInSequence)
{
    const struct {
        int row;
        bool written;
        int countAfter;
    } cases[] = {
        {2, false, 0}, {0, false, 0}, {1, true, 1}, {1, false, 1}, {3, false, 1}, {2, true, 2},
    };
    for (const auto &c : cases) {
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
    EXPECT_EQ(ini.sectionNames(),
              QStringList({QStringLiteral("MASTER"), QStringLiteral("LISTAVALTOZOK"), QStringLiteral("DETAIL1"),
                           QStringLiteral("DETAIL2"), QStringLiteral("DETAIL3")}));
    EXPECT_EQ(ini.keys(QStringLiteral("LISTAVALTOZOK")),
              QStringList({QStringLiteral("&EGYUTTLAKOK"), QStringLiteral("&GYEREKEK")}));
    EXPECT_EQ(ini.readString(QStringLiteral("DETAIL3"), QStringLiteral("LISTAVALTOZO")), QStringLiteral("&GYEREKEK"));
}

TEST_F(WordProc, AddMasterMemoNamesTheVariableWithSharpS)
{
    const QString names[] = {QStringLiteral("&naplo"), QStringLiteral("naplo"), str("ßnaplo"), QStringLiteral("&m&x")};
    for (const QString &name : names)
        ASSERT_TRUE(AddMasterMemo({name}, name));
    const IniFile ini = env->varFile();
    // the same name three times: its own line section is rewritten, no other memo's is taken
    EXPECT_EQ(ini.keys(QStringLiteral("MEMOVALTOZO")), QStringList({str("ßnaplo"), str("ßm&x")}));
    EXPECT_EQ(ini.readString(QStringLiteral("MEMOVALTOZO"), str("ßnaplo")), QStringLiteral("MEMOVALTOZO1"));
    EXPECT_EQ(ini.readString(QStringLiteral("MEMOVALTOZO1"), QStringLiteral("SOR1")), str("ßnaplo"));
    EXPECT_EQ(ini.readString(QStringLiteral("MEMOVALTOZO"), str("ßm&x")), QStringLiteral("MEMOVALTOZO2"));
    EXPECT_EQ(ini.readString(QStringLiteral("MEMOVALTOZO2"), QStringLiteral("SOR1")), QStringLiteral("&m&x"));
    EXPECT_EQ(ini.sectionNames().size(), 3);
}

// ---------------------------------------------------------------------------
// Replacing variables in RTF text

TEST(RTFMerge, ReplaceMintaValtozoReplacesANameOnlyBeforeATerminator)
{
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
    EXPECT_EQ(ReplaceMintaValtozo(QStringLiteral("a & b"), QString(), QStringLiteral("X")), QStringLiteral("a & b"));
}

TEST(RTFMerge, OsszesBlokkCsereRepeatsTheBlockOncePerRow)
{
    QString content = str("{\\rtf1 Tagok:\\par &TAGOK: &TNEV (&TKOR)\\par &TAGOK_VEGE vége}");
    const QList<QStringList> rows = {
        {QStringLiteral("LISTAVALTOZO=&TAGOK"), QStringLiteral("&tnev=Anna"), QStringLiteral("&TKOR=3")},
        {QStringLiteral("&TNEV=Béla"), QStringLiteral("&TKOR=5")}};
    OsszesBlokkCsere(content, QStringLiteral("&TAGOK"), 2, rows);
    EXPECT_EQ(content, str("{\\rtf1 Tagok:\\par   Anna (3)\\par   Béla (5)\\par  vége}"));

    // only the rows counted; nothing without a name or an end marker
    QString one = QStringLiteral("&L: &A. &L_VEGE");
    OsszesBlokkCsere(one, QStringLiteral("&L"), 1, {{QStringLiteral("&A=1")}, {QStringLiteral("&A=2")}});
    EXPECT_EQ(one, QStringLiteral("  1. "));
    QString open = QStringLiteral("&L_VEGE &L: &A.");
    OsszesBlokkCsere(open, QStringLiteral("&L"), 1, {{QStringLiteral("&A=1")}});
    EXPECT_EQ(open, QStringLiteral("&L_VEGE &L: &A."));
    OsszesBlokkCsere(open, QStringLiteral("  "), 1, {{QStringLiteral("&A=1")}});
    EXPECT_EQ(open, QStringLiteral("&L_VEGE &L: &A."));
}

TEST(RTFMerge, RTFEscapeKeepsValuesFromBreakingTheDocument)
{
    EXPECT_EQ(RTFEscape(str("C:\\a {b} Ő")), str("C:\\\\a \\{b\\} Ő"));
    EXPECT_EQ(RTFEscape(str("Ωé€")), str("\\u937?é€"));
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
    writeAll(tmpl,
             cp1250(str("{\\rtf1 &FVH. &FVHX &fvh &NEV \\par\n&naplo \\par\n"
                        "&TAGOK: &TNEV, &TKOR. &TAGOK_VEGE\n}")));

    TSzSzClass szsz(1, 5, true);
    szsz.SetFileName(tmpl);
    szsz.SetKulso(true);
    EXPECT_FALSE(szsz.Run(false));

    const QString fvh = str("Kovács \\{Béla\\}\\\\");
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
    TSzSzClass szsz(1, 0, true);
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
    EXPECT_EQ(waitForLines(env->record(QStringLiteral("kordeval.args"))), QStringList({QString()}));
    EXPECT_EQ(env->opened, QStringList({szsz.FileName()}));
    EXPECT_FALSE(QFile::exists(env->mergedFile()));
}

TEST_F(WordProc, SzSziWord2WithoutTheTemplateCutterShowsItsPath)
{
    SettingsKey suite = SettingsKey::suite();
    suite.writeString(QStringLiteral("Settings"), QStringLiteral("KordevalProgram"),
                      env->path(QStringLiteral("nincs/Kordeval")));
    suite.sync();
    EXPECT_FALSE(SzSziWord2(QStringLiteral("/x/level.rtf"), false));
    ASSERT_EQ(env->boxes->shown().size(), 1);
    EXPECT_EQ(env->boxes->shown()[0].text,
              str("A megadott program nem található: ") + env->path(QStringLiteral("nincs/Kordeval")));
    EXPECT_EQ(env->boxes->shown()[0].caption, QStringLiteral("Hiba:"));
    EXPECT_TRUE(env->opened.isEmpty());

    // with replacing done the cutter is not needed; a failing opener is reported
    env->boxes->clear();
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
    const QString other = env->path(QStringLiteral("masik/Valtozok.ini"));
    const struct {
        bool otherFile;
        bool hide;
        QStringList args;
        QString parancsSor;
    } cases[] = {
        {false, false, {QStringLiteral("-USEPARAMETERFILE")}, QStringLiteral(" -USEPARAMETERFILE")},
        {false,
         true,
         {QStringLiteral("-USEPARAMETERFILE"), QStringLiteral("-HIDE")},
         QStringLiteral(" -USEPARAMETERFILE")},
        {true,
         true,
         {QStringLiteral("-USEPARAMETERFILE"), QStringLiteral("-PF"), other, QStringLiteral("-HIDE")},
         QStringLiteral(" -USEPARAMETERFILE -PF ") + other},
    };
    for (const auto &c : cases) {
        QFile::remove(env->record(QStringLiteral("pennard.args")));
        TSzSzClass szsz(7, 3, true);
        EXPECT_EQ(szsz.PennardPath(), env->pennard);
        EXPECT_EQ(szsz.IratMintaPath(), env->templates);
        szsz.SetIniFileName(c.otherFile ? other : PennardVarIniFileName());
        EXPECT_EQ(szsz.OtherIniFile(), c.otherFile);
        szsz.SetFileName(env->templates + QStringLiteral("level.rtf"));
        szsz.SetJustSaveFile(QStringLiteral("/x/mentett.doc"));
        EXPECT_TRUE(szsz.Run(c.hide));
        EXPECT_EQ(waitForLines(env->record(QStringLiteral("pennard.args"))), c.args);
        EXPECT_TRUE(szsz.JustSaveFile().isEmpty());

        const QString file = c.otherFile ? other : PennardVarIniFileName();
        const QString expected = str("[COMMON]\r\nConnectionString=\r\nUserID=7\r\nModulID=14\r\nIratMintaID=0\r\n"
                                     "Feldolgozas=1\r\nJustSaveFile=/x/mentett.doc\r\nAzonnalNyomtat=0\r\nFileName=")
            + env->templates + QStringLiteral("level.rtf\r\nParancsSor=") + env->pennard + c.parancsSor
            + QStringLiteral("\r\n\r\n");
        EXPECT_EQ(readAll(file), cp1250(expected));
        EXPECT_EQ(int(QFile::permissions(file)) & 0x7077, int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QFile::remove(file);
    }
    EXPECT_TRUE(env->boxes->shown().isEmpty());
}

TEST_F(WordProc, RunRefusesAMissingOrOldWordProcessor)
{
    setApplicationTitle(QStringLiteral("Somarin"));
    const QString missing = env->path(QStringLiteral("nincs/Pennard"));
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
        TSzSzClass szsz(1, 3, true);
        if (!c.program.isEmpty())
            szsz.SetPennardPath(c.program);
        EXPECT_FALSE(szsz.Run(false));
        ASSERT_EQ(env->boxes->shown().size(), 1);
        EXPECT_EQ(env->boxes->shown()[0].text, c.message);
        EXPECT_EQ(env->boxes->shown()[0].caption, QStringLiteral("Somarin"));
        EXPECT_EQ(env->boxes->shown()[0].icon, MB_ICONHAND);
        EXPECT_FALSE(QFile::exists(PennardVarIniFileName()));
    }
    QFile::remove(QFileInfo(env->pennard).absoluteDir().filePath(QStringLiteral("pennard.version")));
    EXPECT_EQ(TSzSzClass(1, 3, true).CheckWPVersion(), 1);
    setApplicationTitle(QString());
}

TEST_F(WordProc, DefaultsOfTheOutsidePrograms)
{
    SettingsKey suite = SettingsKey::suite();
    suite.deleteValue(QStringLiteral("Settings"), QStringLiteral("PennardProgram"));
    suite.writeString(QStringLiteral("Settings"), QStringLiteral("KordevalProgram"), QStringLiteral("sh"));
    suite.sync();
    EXPECT_EQ(PennardProgramPath(), QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Pennard")));
    EXPECT_TRUE(KordevalProgramPath().endsWith(QStringLiteral("/sh")));
    EXPECT_TRUE(QFileInfo(KordevalProgramPath()).isAbsolute());
    TSzSzClass szsz(1, 0, false);
    EXPECT_EQ(szsz.TempDir(),
              env->path(QStringLiteral("data")) + QStringLiteral("/Kalvora/") + QCoreApplication::applicationName()
                  + QStringLiteral("/Temp/"));
    EXPECT_TRUE(QFileInfo(szsz.TempDir()).isDir());
    EXPECT_FALSE(szsz.WordRun(false));
    EXPECT_FALSE(szsz.OpenofficeRun(false));
}

// ---------------------------------------------------------------------------
// Templates from the database and the hit-list print

class WordProcDb : public DataModuleDbTest<WordProcEnvironment> {
protected:
    int addTemplate(const QString &fileName)
    {
        QSqlQuery q(dm->adbOmnira());
        q.prepare(QStringLiteral("INSERT INTO Iratminta (IratmintaNev, IratmintaFileName, ModulID) VALUES (?, ?, 14)"));
        q.addBindValue(fileName);
        q.addBindValue(fileName);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        return dm->RunSQL(QStringLiteral("SELECT MAX(IratmintaID) FROM Iratminta")).toInt();
    }
    QStringList pennardArgs() { return waitForLines(env->record(QStringLiteral("pennard.args"))); }
    QString common(const QString &key) { return env->varFile().readString(QStringLiteral("COMMON"), key); }
};

// What reaches the engine (SQL text, transactions, locks, collation) also runs on PostgreSQL;
// the rest of the window runs on SQLite.
using WordProcDbOnBothEngines = WordProcDb;

TEST_P(WordProcDb, TheTemplatesExtensionChoosesTheEditor)
{
    const int hatarozat = addTemplate(QStringLiteral("levelek\\hatarozat.RTF"));
    const QString base = env->templates;

    // the replace and edit paths drop the folder part; upper-case ".RTF" is the word processor's
    SzovegSzerkesztoInditas(9, hatarozat, false);
    EXPECT_EQ(pennardArgs(), QStringList({QStringLiteral("-USEPARAMETERFILE")}));
    EXPECT_EQ(common(QStringLiteral("FileName")), base + QStringLiteral("hatarozat.RTF"));
    EXPECT_EQ(common(QStringLiteral("Feldolgozas")), QStringLiteral("1"));
    EXPECT_EQ(common(QStringLiteral("UserID")), QStringLiteral("9"));
    EXPECT_EQ(common(QStringLiteral("IratMintaID")), QStringLiteral("0"));
    EXPECT_EQ(common(QStringLiteral("ConnectionString")), dm->ConnectionString());
    EXPECT_EQ(common(QStringLiteral("ModulID")), QStringLiteral("14"));

    QFile::remove(env->record(QStringLiteral("pennard.args")));
    SzovegSzerkesztoInditasNoCsere(9, hatarozat, false);
    EXPECT_EQ(pennardArgs(), QStringList({QStringLiteral("-USEPARAMETERFILE")}));
    EXPECT_EQ(common(QStringLiteral("Feldolgozas")), QStringLiteral("0"));

    // the print path keeps the folder part, prints at once and hides the word processor
    QFile::remove(env->record(QStringLiteral("pennard.args")));
    SzovegSzerkesztoInditasNyomtatas(9, hatarozat);
    EXPECT_EQ(pennardArgs(), QStringList({QStringLiteral("-USEPARAMETERFILE"), QStringLiteral("-HIDE")}));
    EXPECT_EQ(common(QStringLiteral("FileName")), base + QStringLiteral("levelek/hatarozat.RTF"));
    EXPECT_EQ(common(QStringLiteral("AzonnalNyomtat")), QStringLiteral("1"));
    EXPECT_EQ(common(QStringLiteral("ParancsSor")), env->pennard + QStringLiteral(" -USEPARAMETERFILE"));
    EXPECT_TRUE(env->boxes->shown().isEmpty());
    EXPECT_TRUE(env->opened.isEmpty());
}

TEST_P(WordProcDb, TemplatesOutsideTheWordProcessorGoThroughTheRTFMerge)
{
    const struct {
        const char *file;
        bool kulso;
        bool csere;
        bool merged;
        bool missing;
    } cases[] = {
        {"level.rtf", true, true, true, false}, // external editor: merged here and opened
        {"level.odt", false, true, true, false}, // no office suite: merged as RTF
        {"level.doc", false, true, true, false}, // no Word, no office suite: merged as RTF
        {"hianyzik.odt", false, true, false, true},
        {"level.pdf", false, true, false, false}, // marked handled, nothing opens
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        env->opened.clear();
        env->boxes->clear();
        QFile::remove(env->mergedFile());
        ClearIniFile();
        ASSERT_TRUE(AddMaster({QStringLiteral("&FVH=Kiss Anna")}));
        const QString name = QString::fromUtf8(c.file);
        if (!c.missing)
            writeAll(env->templates + name, "{\\rtf1 &FVH.}");
        const int id = addTemplate(name);
        _SzovegSzerkesztoInditas(1, id, c.kulso, c.csere);
        if (c.merged) {
            EXPECT_EQ(readAll(env->mergedFile()), QByteArray("{\\rtf1 Kiss Anna.}\r\n"));
            EXPECT_EQ(env->opened, QStringList({env->mergedFile()}));
        } else {
            EXPECT_TRUE(env->opened.isEmpty());
        }
        if (c.missing) {
            ASSERT_EQ(env->boxes->shown().size(), 1);
            EXPECT_EQ(env->boxes->shown()[0].text,
                      str("Nem létezik a hivatkozott fájl: '") + env->templates + name + u'\'');
        } else {
            EXPECT_TRUE(env->boxes->shown().isEmpty());
        }
        EXPECT_FALSE(env->varFile().sectionExists(QStringLiteral("COMMON")));
    }

    // editing through the external editor: the template cutter starts, the template opens
    env->opened.clear();
    SzovegSzerkesztoInditasNoCsere(1, addTemplate(QStringLiteral("sablon.doc")), true);
    EXPECT_EQ(waitForLines(env->record(QStringLiteral("kordeval.args"))), QStringList({QString()}));
    EXPECT_EQ(env->opened, QStringList({env->templates + QStringLiteral("sablon.doc")}));
}

TEST_P(WordProcDb, MemoPrintWritesTheHitListAndOpensItsTemplate)
{
    const int id = addTemplate(QStringLiteral("O'Brien lista.rtf"));
    auto *ds = new Dataset(dm.get());
    ds->addField(QStringLiteral("Nev"), FieldKind::String, 30).setDisplayLabel(str("Név")).setTag(0);
    ds->addField(QStringLiteral("Titok"), FieldKind::String, 30).setDisplayLabel(QStringLiteral("Titok")).setTag(-1);
    ds->addField(QStringLiteral("Kor"), FieldKind::Integer).setDisplayLabel(QStringLiteral("Kor")).setTag(0);
    ds->createDataSet();
    TDataModule1::InsClientDataSet(*ds, {str("Kiss Anna"), QStringLiteral("x"), 42});
    TDataModule1::InsClientDataSet(*ds, {str("Nagy Ödön"), QStringLiteral("y"), QVariant()});
    TDataModule1::InsClientDataSet(*ds, {str("Tóth Ω"), QStringLiteral("z"), 7});
    ds->first();
    ds->next();

    TMemoPrint mp(nullptr, ds, str("Találati lista"), QStringLiteral("O'Brien lista.rtf"), QStringLiteral("&naplo"));
    mp.showWP();

    EXPECT_EQ(pennardArgs(), QStringList({QStringLiteral("-USEPARAMETERFILE")}));
    EXPECT_EQ(ds->recNo(), 1);
    EXPECT_TRUE(env->boxes->shown().isEmpty());
    const QString expected = QStringLiteral("[COMMON]\r\nConnectionString=") + dm->ConnectionString()
        + QStringLiteral("\r\nFeldolgozas=1\r\nAzonnalNyomtat=0\r\nFileName=") + env->templates
        + QStringLiteral("O'Brien lista.rtf\r\nUserID=1\r\nModulID=14\r\nIratMintaID=0\r\nJustSaveFile=\r\n"
                         "ParancsSor=")
        + env->pennard
        + str(" -USEPARAMETERFILE\r\n\r\n"
              "[MASTER]\r\n&caption=Találati lista\r\n\r\n"
              "[MEMOVALTOZO]\r\nßnaplo=MEMOVALTOZO1\r\n\r\n"
              "[MEMOVALTOZO1]\r\nSOR1=Név: Kiss Anna\r\nSOR2=Kor: 42\r\nSOR3= \r\nSOR4= \r\n"
              "SOR5=Név: Nagy Ödön\r\nSOR6=Kor: Üres\r\nSOR7= \r\nSOR8= \r\n"
              "SOR9=Név: Tóth ?\r\nSOR10=Kor: 7\r\nSOR11= \r\nSOR12= \r\n\r\n");
    EXPECT_EQ(readAll(PennardVarIniFileName()), cp1250(expected));
    Q_UNUSED(id);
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
    ds.setFetchChunk(2);
    ds.open();
    ds.field(0)->setTag(-1);
    ds.field(1)->setDisplayLabel(str("Név"));
    ds.next();
    ASSERT_FALSE(ds.isAllFetched());

    TMemoPrint mp(nullptr, &ds, str("Találati lista"), QStringLiteral("Talalatilista.rtf"), QStringLiteral("&naplo"));
    mp.createINI(QStringLiteral("1"));
    EXPECT_EQ(pennardArgs(), QStringList({QStringLiteral("-USEPARAMETERFILE")}));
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
    for (const char *name : {"Kiss Anna", "Nagy Ödön", "Tóth Béla"})
        TDataModule1::InsClientDataSet(ds, {str(name)});
    ds.first();
    ds.next();
    const QString message = str("A részletező lista nem nyitható meg.");
    bool walked = false;
    ds.afterScroll = [&](Dataset &d) {
        if (d.recNo() == 2)
            walked = true;
        else if (walked && d.recNo() == 1)
            throw DatasetError(message);
    };

    TMemoPrint mp(nullptr, &ds, str("Találati lista"), QStringLiteral("Talalatilista.rtf"), QStringLiteral("&naplo"));
    mp.showWP();
    EXPECT_TRUE(walked);
    EXPECT_EQ(pennardArgs(), QStringList({QStringLiteral("-USEPARAMETERFILE")}));
    ASSERT_EQ(env->boxes->shown().size(), 1);
    EXPECT_EQ(env->boxes->shown()[0].text, message);
    EXPECT_EQ(env->boxes->shown()[0].caption, QStringLiteral("Hiba"));
    EXPECT_TRUE(QString::fromUtf8(readAll(ErrorLogFileName())).contains(message));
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
    EXPECT_FALSE(QFile::exists(env->record(QStringLiteral("pennard.args"))));
}

KALVORA_WINDOW_TEST_SUITE(WordProcDb);
KALVORA_DB_TEST_SUITE(WordProcDbOnBothEngines);
