// The automatic backup: when it is offered, how the backup program is started and its result
// file read, the archives it writes (read back with Python's zipfile), and what it refuses.
#include "common/ui/administration/Backup.h"

#include "AdminTestSupport.h"
#include "common/model/base/DataModule.h"
#include "common/model/lib/CommFunc.h"
#include "platform/data/Dialect.h"
#include "platform/settings/SettingsKey.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QWidget>

#include <gtest/gtest.h>
#include <map>
#include <optional>

using admintest::AdminDbTest;

namespace {

// Matches the time stamp form yyyy.MM.dd_HH-mm-ss and has no anchors of its own. The users put it
// between "^db" or an archive name and "$", so a name with extra text before or after the stamp
// does not match.
const QString TimePattern = QStringLiteral("\\d{4}\\.\\d\\d\\.\\d\\d_\\d\\d-\\d\\d-\\d\\d");
// Compared as a whole with the text of the message box, so the "\r\n" between the two sentences is
// part of what is checked.
const QString Offer = QStringLiteral("Az automatikus mentés bekapcsolt állapotban van\r\n"
                                     "Kíván biztonsági mentést készíteni az adatbázisról?");

struct ZipEntry {
    // -1 is neither of the two methods, so a default entry, such as one that operator[] adds for a
    // missing name, cannot pass for a stored file.
    int method = -1; // 0 stored, 8 deflated
    QByteArray content;
};

// The entries of an archive as Python's zipfile reads them (CRCs checked); empty with a
// failure when it cannot be read.
std::map<QString, ZipEntry> readZip(const QString &archive)
{
    QProcess python;
    // With "-c" the script is itself an argument, which makes the archive sys.argv[1]. testzip()
    // returns the name of the first damaged entry or None, so the assert turns a bad CRC into a
    // non-zero exit code. The contents travel as base64 because JSON text cannot carry arbitrary
    // bytes.
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import zipfile,json,sys,base64\n"
                                 "z=zipfile.ZipFile(sys.argv[1])\n"
                                 "assert z.testzip() is None\n"
                                 "print(json.dumps([[i.filename,i.compress_type,"
                                 "base64.b64encode(z.read(i)).decode()] for i in z.infolist()]))\n"),
                  archive});
    // -1 waits without a time limit; the exit code and the output are read after this.
    python.waitForFinished(-1);
    std::map<QString, ZipEntry> entries;
    if (python.exitCode() != 0) {
        ADD_FAILURE() << "cannot read " << archive.toStdString() << ": " << python.readAllStandardError().toStdString();
        return entries;
    }
    const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    for (const auto &row : rows) {
        const QJsonArray r = row.toArray();
        // Each row is [name, method, base64 content]. The map is keyed by name, so a second entry
        // with the same name would replace the first.
        entries[r.at(0).toString()] = {r.at(1).toInt(), QByteArray::fromBase64(r.at(2).toString().toLatin1())};
    }
    return entries;
}

// The names come out in the order of the map, sorted by QString and not in archive order. Expected
// lists have to be written sorted too, for example "libkalvora.so.1", "somarin", "tavrin".
QStringList namesOf(const std::map<QString, ZipEntry> &entries)
{
    QStringList names;
    for (const auto &[name, entry] : entries)
        names << name;
    return names;
}

} // namespace

// A connected data module, the backup switched on with an existing backup folder, a stand-in
// backup program that records its arguments and working folder and copies the result file the
// test prepared, a private data folder and program folder.
class BackupTest : public AdminDbTest {
protected:
    void SetUp() override
    {
        AdminDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be checked here before its results are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Null when the variable was not set, which TearDown uses to choose between removing it
        // and setting it back.
        m_savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toUtf8());
        m_programFolder = path(QStringLiteral("program"));
        ASSERT_TRUE(QDir().mkpath(m_programFolder));
        SetBackupProgramFolder(m_programFolder);
        // The name holds a space and an accented letter, so the argument and path checks also show
        // that it stays one argument and keeps its encoding.
        m_backupDir = path(QStringLiteral("mentés helye"));
        ASSERT_TRUE(QDir().mkpath(m_backupDir));
        m_record = path(QStringLiteral("record"));
        ASSERT_TRUE(QDir().mkpath(m_record));

        const QString standIn = path(QStringLiteral("bin/ostrevo-stand-in"));
        // Each argument is written with a closing NUL, so spaces inside an argument survive. The
        // result goes to "Ostrevo.txt" relative to the working folder, which makes the test depend
        // on the folder the program is started in. The exit code is 0 in each run, so a failure
        // can be reported through the result file alone.
        writeAll(standIn,
                 QStringLiteral("#!/bin/sh\n"
                                "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '%1/args'\n"
                                "pwd > '%1/cwd'\n"
                                "if [ -f '%1/result' ]; then cp '%1/result' Ostrevo.txt; fi\n"
                                "exit 0\n")
                     .arg(m_record)
                     .toUtf8());
        // Without the execute permission the script could not be started as a program.
        QFile::setPermissions(standIn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        SettingsKey suite = SettingsKey::suite();
        suite.writeString(QStringLiteral("Settings"), QStringLiteral("OstrevoProgram"), standIn);
        suite.sync();

        connectDataModule();
        // An ASSERT inside connectDataModule() leaves just that function; the parameters below
        // need the connection.
        if (HasFatalFailure())
            return;
        DataModule1->SetFloatDBParam(QStringLiteral("AutoBackup"), 1);
        // Stored with a trailing "/", while m_backupDir has none. Tests that look at the window
        // text or the recorded arguments therefore add the slash.
        DataModule1->SetStrDBParam(QStringLiteral("BackupDir"), m_backupDir + QLatin1Char('/'));
        m_boxes = std::make_unique<ScriptedMessageBoxes>();
    }

    void TearDown() override
    {
        // TearDown also runs when SetUp returned early; resetting a pointer that was never filled
        // does nothing.
        m_boxes.reset();
        // The program folder is set through a free function and not through the fixture, so it is
        // given back an empty value here and does not carry this test's folder on.
        SetBackupProgramFolder(QString());
        if (m_dir) {
            // The environment belongs to the whole process, so later tests would see a leftover
            // value. A variable that did not exist before is removed rather than set to an empty
            // text.
            if (m_savedDataHome.isNull())
                qunsetenv("XDG_DATA_HOME");
            else
                qputenv("XDG_DATA_HOME", m_savedDataHome);
        }
        // The base class goes last, the reverse of SetUp, because this fixture builds on what the
        // base prepared.
        AdminDbTest::TearDown();
    }

    // The result file the stand-in leaves (none unless set).
    void setResult(const QByteArray &content) { writeAll(m_record + QStringLiteral("/result"), content); }

    // The arguments the stand-in was given; empty when it did not run.
    QStringList recordedArgs() const
    {
        QFile f(m_record + QStringLiteral("/args"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Each argument ends in NUL, so splitting leaves one empty piece after the last one:
        // "0\0a\0" gives "0", "a" and "", and the last is dropped. An empty file gives one empty
        // piece and so an empty list, which is why backupProgramRan() looks at the file itself.
        QStringList args = QString::fromUtf8(f.readAll()).split(QChar(0));
        args.removeLast();
        return args;
    }
    bool backupProgramRan() const { return QFile::exists(m_record + QStringLiteral("/args")); }

    // Adds one row to BackupDB with the given time. These rows count in backupRows() too, so
    // expected counts include them. The ASSERT leaves this helper only; the calling test goes on.
    void addBackup(const QDateTime &when)
    {
        QSqlQuery q(conn());
        q.prepare(QStringLiteral("INSERT INTO BackupDB (BackupDate, BackupPath) VALUES (?, ?)"));
        // The time is turned into the form of the connected database, because the same tests run
        // on the suite's different parameters.
        q.addBindValue(Dialect::of(conn()).dateTimeToSql(when));
        q.addBindValue(QStringLiteral("régi"));
        ASSERT_TRUE(q.exec());
    }

    // A window made as the main window makes it, without running the offer.
    FormPtr<TfrmAutoBackup> newForm() { return FormPtr<TfrmAutoBackup>(CreateForm<TfrmAutoBackup>(nullptr, 1)); }

    // File names (not folders) in a folder, sorted.
    static QStringList filesIn(const QString &folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

    // The one subfolder of the backup folder named "db<time>".
    QString timedFolder() const
    {
        // Anchored at both ends, so folders the tests make themselves, such as "db_kesz" or
        // "db_ostrevo", are not taken for a timed one.
        const QRegularExpression timed(QStringLiteral("^db") + TimePattern + QLatin1Char('$'));
        const QStringList folders = QDir(m_backupDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter(timed);
        // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a
        // value. With no match the result is an empty string.
        EXPECT_EQ(folders.size(), 1) << folders.join(QLatin1Char(',')).toStdString();
        return folders.isEmpty() ? QString() : QDir(m_backupDir).filePath(folders.first());
    }

    // Counts the rows from addBackup() together with those the backup itself recorded.
    int backupRows() const { return value(QStringLiteral("SELECT COUNT(*) FROM BackupDB")).toInt(); }

    QByteArray m_savedDataHome;
    // Where tests put program files and the "Iratminta" base templates that the backup may
    // archive.
    QString m_programFolder;
    QString m_backupDir;
    QString m_record;
    // Held by pointer so that a test can replace it with a fresh set of answers and an empty list
    // of shown boxes.
    std::unique_ptr<ScriptedMessageBoxes> m_boxes;
};

TEST_P(BackupTest, WindowShowsTheServerAndTheBackupFolder)
{
    auto form = newForm();
    // The test database counts as running on this computer, so the title ends with the computer's
    // own name.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Adatbázis mentés - ") + GetPCName());
    EXPECT_EQ(form->stDBPath->text(), QStringLiteral("Mentés helye: \n") + m_backupDir + QLatin1Char('/'));
    EXPECT_EQ(form->lbInfo->text(),
              QStringLiteral("Az automatikus adatbázis mentés elindult. Kérem várjon türelemmel..."));
    // The window is never shown here, so isVisible() would be false for each child anyway.
    // isHidden() tells that these two were hidden on purpose.
    EXPECT_TRUE(form->lbzip->isHidden());
    EXPECT_TRUE(form->pbZip->isHidden());
    EXPECT_GE(form->minimumWidth(), 340);
    EXPECT_GE(form->minimumHeight(), 180);
}

TEST_P(BackupTest, BackupIsDueAfterThePeriodSinceTheNewestBackup)
{
    // Taken once, and the ages of the backups are counted from it. The windows are made a little
    // later, so the cases keep well away from the exact limit.
    const QDateTime now = QDateTime::currentDateTime();
    const QString file = path(QStringLiteral("egy fájl"));
    writeAll(file, "x");
    struct Case {
        const char *what;
        QVariant autoBackup; // Null: the parameter is missing
        QString backupDir; // empty: the test's folder
        QVariant period; // Null: missing (7 days)
        QList<QDateTime> backups; // rows of BackupDB
        bool due;
    };
    // The newest row decides: with rows 30 and 6 days old and a period of 7, 6 is less than 7 and
    // nothing is due. A period of 0.5 is 12 hours, so 13 hours is due and 11 is not. A missing
    // period acts as 7, which makes 8 days due. With no row at all the age is taken as 0.
    const Case cases[] = {
        {"no backup yet, 7 days: counts as today", 1, {}, 7, {}, false},
        {"no backup yet, period missing", 1, {}, {}, {}, false},
        {"newest 8 days ago, period missing", 1, {}, {}, {now.addDays(-8)}, true},
        {"newest 6 days ago, older 30", 1, {}, 7, {now.addDays(-30), now.addDays(-6)}, false},
        {"half a day, 13 hours ago", 1, {}, 0.5, {now.addSecs(-13 * 3600)}, true},
        {"half a day, 11 hours ago", 1, {}, 0.5, {now.addSecs(-11 * 3600)}, false},
        {"switched off", {}, {}, 7, {now.addDays(-30)}, false},
        {"AutoBackup 0", 0, {}, 7, {now.addDays(-30)}, false},
        {"backup folder missing", 1, path(QStringLiteral("nincs ilyen")), 7, {now.addDays(-30)}, false},
        {"backup folder is a file", 1, file, 7, {now.addDays(-30)}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Rows of the previous case would otherwise decide this one. Execute() returning 0 is
        // taken as success.
        ASSERT_TRUE(DataModule1->Execute(QStringLiteral("DELETE FROM BackupDB")) == 0);
        // SetUp switched the backup on, so both parameters are deleted first; a Null in the case
        // then really means a missing parameter.
        DataModule1->Execute(
            QStringLiteral("DELETE FROM DBParams WHERE ParamName IN ('AutoBackup', 'AutoBackupPeriod')"));
        if (!c.autoBackup.isNull())
            DataModule1->SetFloatDBParam(QStringLiteral("AutoBackup"), c.autoBackup.toDouble());
        if (!c.period.isNull())
            DataModule1->SetFloatDBParam(QStringLiteral("AutoBackupPeriod"), c.period.toDouble());
        // Written for each case, since an earlier one may have named a missing folder or a file.
        // Here the folder has no trailing "/".
        DataModule1->SetStrDBParam(QStringLiteral("BackupDir"), c.backupDir.isEmpty() ? m_backupDir : c.backupDir);
        for (const QDateTime &b : c.backups)
            addBackup(b);

        // The window works out m_bBackup while it is being made, so the parameters and rows have
        // to be in place before this line.
        auto form = newForm();
        EXPECT_EQ(form->m_bBackup, c.due);
        EXPECT_EQ(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.due);
        // Dropped before the new one is built; a plain assignment would construct the second while
        // the first still existed.
        m_boxes.reset();
        // The offer is answered with no, so a due case shows one question and still starts
        // nothing.
        m_boxes = std::make_unique<ScriptedMessageBoxes>(QList<int>{IDNO});
        form->OfferBackup();
        if (c.due) {
            ASSERT_EQ(m_boxes->shown().size(), 1);
            EXPECT_EQ(m_boxes->shown().at(0).text, Offer);
            EXPECT_EQ(m_boxes->shown().at(0).icon, MB_ICONQUESTION);
            EXPECT_EQ(m_boxes->shown().at(0).buttons, MB_YESNO);
        } else {
            EXPECT_TRUE(m_boxes->shown().isEmpty());
        }
        EXPECT_FALSE(backupProgramRan());
    }
}

TEST_P(BackupTest, FullBackupOnTheDatabasesComputer)
{
    // Program folder: two programs, a library, a data file (not a program file), base templates.
    writeAll(m_programFolder + QStringLiteral("/somarin"), "ELF somarin");
    // The plain "config.ini" and the library get no execute permission below, yet the library is
    // expected in the archive and the ini file is not.
    writeAll(m_programFolder + QStringLiteral("/tavrin"), "ELF tavrin");
    writeAll(m_programFolder + QStringLiteral("/libkalvora.so.1"), "library");
    writeAll(m_programFolder + QStringLiteral("/config.ini"), "DB=1.61");
    for (const char *p : {"somarin", "tavrin"})
        QFile::setPermissions(m_programFolder + QLatin1Char('/') + QLatin1String(p),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeAll(m_programFolder + QStringLiteral("/Iratminta/alap.odt"), "alap");
    // The welfare program's templates (trailing separator removed), a picture stored as it is,
    // and a subfolder left out; the registry program has none ("_").
    const QString templates = path(QStringLiteral("sablonok"));
    // The text is 19 bytes in UTF-8, so 200 copies make 3800 very repetitive bytes, which are
    // expected to be deflated, while the png entry is expected stored.
    const QByteArray letter = QByteArray("Tisztelt Ügyfél! ").repeated(200);
    writeAll(templates + QStringLiteral("/határozat.rtf"), letter);
    writeAll(templates + QStringLiteral("/logo.png"), "PNG-DATA");
    writeAll(templates + QStringLiteral("/regi/elavult.rtf"), "old");
    SettingsKey::program(QStringLiteral("Szociálpolitika"))
        .writeString(QStringLiteral("Settings"), QStringLiteral("IratmintaPath"), templates + QLatin1Char('/'));
    SettingsKey::program(QStringLiteral("Iktatás"))
        .writeString(QStringLiteral("Settings"), QStringLiteral("IratmintaPath"), QStringLiteral("_"));
    // A missing PROGRAMBACKUP counts as off, so the program archive has to be asked for.
    DataModule1->SetFloatDBParam(QStringLiteral("PROGRAMBACKUP"), 1);
    // 10 days is more than the default period of 7, so the offer will appear.
    addBackup(QDateTime::currentDateTime().addDays(-10));

    // The backup program reports the folder it wrote into, with a trailing "\".
    const QString dbFolder = m_backupDir + QStringLiteral("/db_ostrevo");
    ASSERT_TRUE(QDir().mkpath(dbFolder));
    // Three lines: the folder, "1" for success, and an empty error text. The line ends are "\r\n",
    // and neither they nor the closing "\" may end up in the folder name.
    setResult((dbFolder + QStringLiteral("\\\r\n1\r\n\r\n")).toUtf8());
    // A stale result file is deleted before the run.
    writeAll(BackupResultFileName(), "régi\n0\nrégi hiba\n");

    m_boxes->addAnswer(IDYES);
    QWidget owner;
    TfrmAutoBackup *form = ShowAutoBackupFrm(&owner, 1, true);
    ASSERT_TRUE(form);

    // The backup folder with its space arrives as one argument, with the trailing "/" it was
    // stored with.
    EXPECT_EQ(recordedArgs(),
              (QStringList{QStringLiteral("0"), m_backupDir + QLatin1Char('/'), QStringLiteral("|"),
                           QStringLiteral("more")}));
    QFile cwd(m_record + QStringLiteral("/cwd"));
    ASSERT_TRUE(cwd.open(QIODevice::ReadOnly));
    EXPECT_EQ(QFileInfo(QString::fromUtf8(cwd.readAll()).trimmed()).canonicalFilePath(),
              QFileInfo(QFileInfo(BackupResultFileName()).absolutePath()).canonicalFilePath());

    ASSERT_EQ(m_boxes->shown().size(), 2);
    EXPECT_EQ(m_boxes->shown().at(0).text, Offer);
    // One line for each piece that was made: database, programs, templates. The two spaces in the
    // last line are part of the expected text.
    EXPECT_EQ(m_boxes->shown().at(1).text,
              QStringLiteral("A biztonsági mentés elkészült az adatbázisról!\r\n"
                             "A biztonsági mentés elkészült a programról!\r\n"
                             "A biztonsági mentés elkészült  iratmintákról!\r\n"));
    EXPECT_EQ(m_boxes->shown().at(1).icon, MB_ICONASTERISK);
    // In these tests 0 stands for success and -1 for failure.
    EXPECT_EQ(form->Tmpresult, 0);
    EXPECT_TRUE(form->PC_isserver && form->PC_isProgram && form->PC_isIratminta);
    EXPECT_EQ(form->BackupFolder(), dbFolder);
    EXPECT_FALSE(form->isVisible());
    // As a child of the owner the window is deleted together with it, so the test keeps a plain
    // pointer and must not delete it.
    EXPECT_EQ(form->parent(), &owner);

    // The three archives, in the folder the backup program named.
    const QStringList archives = filesIn(dbFolder);
    ASSERT_EQ(archives.size(), 3) << archives.join(QLatin1Char(',')).toStdString();
    // The first group captures the kind, so "programok_<time>.zip" gives "programok" and the
    // archives can be looked up without knowing the second they were made in.
    const QRegularExpression names(QStringLiteral("^(programok|Szociálpolitika_Iratmintak|"
                                                  "pentavo_konyvtarban_az_Iratmintak)_")
                                   + TimePattern + QStringLiteral("\\.zip$"));
    std::map<QString, std::map<QString, ZipEntry>> byKind;
    for (const QString &a : archives) {
        const auto m = names.match(a);
        ASSERT_TRUE(m.hasMatch()) << a.toStdString();
        byKind[m.captured(1)] = readZip(QDir(dbFolder).filePath(a));
    }
    // A missing kind gives an empty map here, so the comparison fails instead of stopping the
    // test.
    EXPECT_EQ(namesOf(byKind[QStringLiteral("programok")]),
              (QStringList{QStringLiteral("libkalvora.so.1"), QStringLiteral("somarin"), QStringLiteral("tavrin")}));
    EXPECT_EQ(byKind[QStringLiteral("programok")][QStringLiteral("somarin")].content, QByteArray("ELF somarin"));
    const auto &own = byKind[QStringLiteral("Szociálpolitika_Iratmintak")];
    // "regi/elavult.rtf" is absent: files of subfolders are not collected.
    EXPECT_EQ(namesOf(own), (QStringList{QStringLiteral("határozat.rtf"), QStringLiteral("logo.png")}));
    EXPECT_EQ(own.at(QStringLiteral("határozat.rtf")).content, letter);
    EXPECT_EQ(own.at(QStringLiteral("határozat.rtf")).method, 8);
    EXPECT_EQ(own.at(QStringLiteral("logo.png")).content, QByteArray("PNG-DATA"));
    EXPECT_EQ(own.at(QStringLiteral("logo.png")).method, 0);
    EXPECT_EQ(namesOf(byKind[QStringLiteral("pentavo_konyvtarban_az_Iratmintak")]),
              QStringList{QStringLiteral("alap.odt")});

    // The backup is recorded: the newest one is now.
    EXPECT_EQ(backupRows(), 2);
    // The ID settles the order when two rows have the same time.
    EXPECT_EQ(
        value(QStringLiteral("SELECT BackupPath FROM BackupDBView ORDER BY BackupDate DESC, BackupID DESC")).toString(),
        dbFolder);
    // The recorded row is seconds old, far below 7 days, so a new window no longer finds a backup
    // due.
    EXPECT_FALSE(newForm()->m_bBackup);

    // Asked again with the one-window flag: the same window, nothing offered.
    EXPECT_EQ(ShowAutoBackupFrm(&owner, 1, true), form);
    // Still the question and the outcome from the first call.
    EXPECT_EQ(m_boxes->shown().size(), 2);
}

TEST_P(BackupTest, DeclinedOfferRunsNothing)
{
    addBackup(QDateTime::currentDateTime().addDays(-10));
    m_boxes->addAnswer(IDNO);
    QWidget owner;
    TfrmAutoBackup *form = ShowAutoBackupFrm(&owner, 1, true);
    ASSERT_TRUE(form);
    EXPECT_EQ(m_boxes->shown().size(), 1);
    EXPECT_FALSE(backupProgramRan());
    // Not even an empty "db<time>" folder may be left behind after a no.
    EXPECT_TRUE(QDir(m_backupDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(form->isVisible());
}

TEST_P(BackupTest, ResultFileDecidesTheOutcome)
{
    DataModule1->SetFloatDBParam(QStringLiteral("PROGRAMBACKUP"), 1);
    writeAll(m_programFolder + QStringLiteral("/somarin"), "ELF");
    QFile::setPermissions(m_programFolder + QStringLiteral("/somarin"), QFile::ReadOwner | QFile::ExeOwner);
    const QString dbFolder = m_backupDir + QStringLiteral("/db_kesz");

    struct Case {
        const char *what;
        // Kept optional so that a missing file and an empty file stay two different cases.
        std::optional<QByteArray> result; // none: the program leaves no result file
        int tmpresult;
        QString error;
        bool archives; // the program archive was made (in dbFolder unless timed)
        bool timed; // ... in a new "db<time>" folder of the backup folder
    };
    const QByteArray folderLine = dbFolder.toUtf8();
    // The second line decides: "1" is success, while "0", "2" or no such line is failure. The
    // third line, if there is one, becomes error_message. A trailing "/" on the folder is dropped,
    // so the second case still writes into dbFolder. An empty folder line with "1" is a success
    // whose archive goes into a new timed folder.
    const Case cases[] = {
        {"success, three lines", folderLine + "\n1\n\n", 0, {}, true, false},
        {"success, two lines, no line end", folderLine + "/\n1", 0, {}, true, false},
        {"failure with its text", folderLine + "\r\n0\r\nA lemez megtelt.\r\n", -1, QStringLiteral("A lemez megtelt."),
         false, false},
        {"failure without a text", folderLine + "\n2\n", -1, {}, false, false},
        {"only the folder line", folderLine + "\n", -1, {}, false, false},
        {"empty result file", QByteArray(), -1, {}, false, false},
        {"no result file", std::nullopt, -1, {}, false, false},
        {"success without a folder", "\n1\n", 0, {}, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Archives and timed folders of the previous case would spoil the counts below. mkpath()
        // then makes the backup folder and dbFolder together.
        QDir(m_backupDir).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dbFolder));
        QFile::remove(m_record + QStringLiteral("/result"));
        QFile::remove(m_record + QStringLiteral("/args"));
        if (c.result)
            setResult(*c.result);
        // It claims success, so if it were not deleted before the run, the "no result file" case
        // would end with 0 instead of -1.
        writeAll(BackupResultFileName(), QByteArray(folderLine + "\n1\n")); // stale, from an earlier run

        auto form = newForm();
        // Called directly, so no offer has to be due or answered.
        form->Backup();
        EXPECT_TRUE(backupProgramRan());
        EXPECT_TRUE(form->PC_isserver);
        EXPECT_EQ(form->Tmpresult, c.tmpresult);
        EXPECT_EQ(form->error_message, c.error);
        EXPECT_EQ(form->PC_isProgram, c.archives);
        const QString archiveFolder = c.timed ? timedFolder() : dbFolder;
        EXPECT_EQ(filesIn(archiveFolder).size(), c.archives ? 1 : 0);
        // With a folder named, or after a failure, no timed folder may appear next to "db_kesz".
        if (!c.timed) {
            EXPECT_EQ(QDir(m_backupDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                      QStringList{QStringLiteral("db_kesz")});
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr); // the hourglass is gone
    }
    // Only the reported successes are recorded.
    EXPECT_EQ(backupRows(), 3);
}

TEST_P(BackupTest, FailureIsShownWithTheProgramsText)
{
    addBackup(QDateTime::currentDateTime().addDays(-10));
    // The folder "/x" does not need to exist, because after a "0" no archive is written.
    setResult("/x\n0\nNincs hely a lemezen.\n");
    m_boxes->addAnswer(IDYES);
    QWidget owner;
    ShowAutoBackupFrm(&owner, 1, false);
    ASSERT_EQ(m_boxes->shown().size(), 2);
    EXPECT_EQ(m_boxes->shown().at(1).text,
              QStringLiteral("A biztonsági mentés nem készült el! Hiba üzenet:Nincs hely a lemezen."));
    EXPECT_EQ(m_boxes->shown().at(1).icon, MB_ICONHAND);
    // The one row is the one added above; a failed backup leaves no record, so the next window
    // would offer it again.
    EXPECT_EQ(backupRows(), 1);
}

TEST_P(BackupTest, MissingBackupProgramFails)
{
    SettingsKey suite = SettingsKey::suite();
    suite.writeString(QStringLiteral("Settings"), QStringLiteral("OstrevoProgram"),
                      path(QStringLiteral("nincs/Ostrevo")));
    suite.sync();
    auto form = newForm();
    form->Backup();
    EXPECT_TRUE(form->PC_isserver);
    EXPECT_EQ(form->Tmpresult, -1);
    // There is no result file to take a text from, so the failure shows in Tmpresult alone.
    EXPECT_TRUE(form->error_message.isEmpty());
    EXPECT_TRUE(QDir(m_backupDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    // Without a setting, "Ostrevo" of the program folder is the one.
    suite.deleteValue(QStringLiteral("Settings"), QStringLiteral("OstrevoProgram"));
    suite.sync();
    // The fallback is a path only; no file of that name was put in the program folder.
    EXPECT_EQ(BackupProgramPath(), QDir(m_programFolder).filePath(QStringLiteral("Ostrevo")));
}

TEST_P(BackupTest, DatabaseOnAnotherComputerGetsOnlyTheArchives)
{
    // A server with another name makes the database remote. The port is cut off, so the window
    // title below shows "tavoli-szerver".
    DataModule1->SetConnectionString(QStringLiteral(
        "Provider=PostgreSQL;Data Source=tavoli-szerver:5432;Initial Catalog=kalvora;User ID=u;Password=p"));
    writeAll(m_programFolder + QStringLiteral("/Iratminta/alap.odt"), "alap");
    // Templates of a program that are not a folder, or are missing, give no archive.
    SettingsKey::program(QStringLiteral("Szociálpolitika"))
        .writeString(QStringLiteral("Settings"), QStringLiteral("IratmintaPath"),
                     m_programFolder + QStringLiteral("/Iratminta/alap.odt"));
    SettingsKey::program(QStringLiteral("Iktatás"))
        .writeString(QStringLiteral("Settings"), QStringLiteral("IratmintaPath"), path(QStringLiteral("nincs")));
    addBackup(QDateTime::currentDateTime().addDays(-10));
    m_boxes->addAnswer(IDYES);

    QWidget owner;
    TfrmAutoBackup *form = ShowAutoBackupFrm(&owner, 1, true);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Adatbázis mentés - tavoli-szerver"));
    EXPECT_FALSE(backupProgramRan());
    EXPECT_FALSE(form->PC_isserver);
    EXPECT_FALSE(form->PC_isProgram);
    EXPECT_FALSE(form->PC_isIratminta);
    // Skipping the database backup is not a failure, so the result stays 0.
    EXPECT_EQ(form->Tmpresult, 0);
    // No piece that the message names: the message is empty.
    ASSERT_EQ(m_boxes->shown().size(), 2);
    EXPECT_EQ(m_boxes->shown().at(1).text, QString());
    EXPECT_EQ(m_boxes->shown().at(1).icon, MB_ICONASTERISK);
    // The base templates are archived whenever template archives are on.
    const QStringList archives = filesIn(timedFolder());
    // PROGRAMBACKUP is missing and so off, and both template settings are unusable, which leaves
    // the base templates as the single archive.
    ASSERT_EQ(archives.size(), 1);
    EXPECT_TRUE(archives.first().startsWith(QStringLiteral("pentavo_konyvtarban_az_Iratmintak_")));
    EXPECT_EQ(backupRows(), 1); // only the test's own row: no database backup was made
}

TEST_P(BackupTest, SwitchesForTheArchives)
{
    // With a remote database no backup program runs, so no result file names a folder and the
    // archives go into a timed one.
    DataModule1->SetConnectionString(
        QStringLiteral("Provider=PostgreSQL;Data Source=tavoli-szerver;Initial Catalog=k"));
    writeAll(m_programFolder + QStringLiteral("/somarin"), "ELF");
    QFile::setPermissions(m_programFolder + QStringLiteral("/somarin"), QFile::ReadOwner | QFile::ExeOwner);
    writeAll(m_programFolder + QStringLiteral("/Iratminta/alap.odt"), "alap");
    struct Case {
        const char *what;
        QVariant program; // PROGRAMBACKUP, Null: missing (0)
        QVariant templates; // IRATMINTABACKUP, Null: missing (1)
        QStringList kinds;
    };
    // The kinds are listed in file name order, so "pentavo" stands before "programok". The last
    // case expects a timed folder that exists but is empty.
    const Case cases[] = {
        {"both missing", {}, {}, {QStringLiteral("pentavo")}},
        {"program on", 1, {}, {QStringLiteral("pentavo"), QStringLiteral("programok")}},
        {"templates off", 1, 0, {QStringLiteral("programok")}},
        {"both off", 0, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // timedFolder() expects exactly one match, so the folder from the previous case has to go.
        QDir(m_backupDir).removeRecursively();
        QDir().mkpath(m_backupDir);
        DataModule1->Execute(
            QStringLiteral("DELETE FROM DBParams WHERE ParamName IN ('PROGRAMBACKUP', 'IRATMINTABACKUP')"));
        if (!c.program.isNull())
            DataModule1->SetFloatDBParam(QStringLiteral("PROGRAMBACKUP"), c.program.toDouble());
        if (!c.templates.isNull())
            DataModule1->SetFloatDBParam(QStringLiteral("IRATMINTABACKUP"), c.templates.toDouble());
        auto form = newForm();
        form->Backup();
        EXPECT_EQ(form->Tmpresult, 0);
        QStringList kinds;
        // The part before the first "_" is enough to tell the kinds apart:
        // "pentavo_konyvtarban_az_Iratmintak_<time>.zip" gives "pentavo".
        for (const QString &f : filesIn(timedFolder()))
            kinds << f.section(QLatin1Char('_'), 0, 0);
        EXPECT_EQ(kinds, c.kinds);
    }
}

TEST_P(BackupTest, ArchiveThatCannotBeWrittenFailsTheBackup)
{
    // The folder the backup program names holds, under every name the program archive can get
    // in the next seconds, a folder that cannot be replaced.
    DataModule1->SetFloatDBParam(QStringLiteral("PROGRAMBACKUP"), 1);
    writeAll(m_programFolder + QStringLiteral("/somarin"), "ELF");
    QFile::setPermissions(m_programFolder + QStringLiteral("/somarin"), QFile::ReadOwner | QFile::ExeOwner);
    const QString dbFolder = m_backupDir + QStringLiteral("/db");
    const QDateTime start = QDateTime::currentDateTime();
    // Covers the names from the start second to 29 seconds later, because the exact second of the
    // archive is not known beforehand. The file "x" inside keeps each folder from being empty, so
    // a plain delete cannot remove it.
    for (int s = 0; s < 30; ++s)
        writeAll(QStringLiteral("%1/programok_%2.zip/x")
                     .arg(dbFolder, start.addSecs(s).toString(QStringLiteral("yyyy.MM.dd_HH-mm-ss"))),
                 "x");
    setResult(dbFolder.toUtf8() + "\n1\n");
    addBackup(start.addDays(-10));
    m_boxes->addAnswer(IDYES);

    QWidget owner;
    TfrmAutoBackup *form = ShowAutoBackupFrm(&owner, 1, true);
    // The result file said "1", so the failed archive alone turns the outcome into -1.
    EXPECT_EQ(form->Tmpresult, -1);
    EXPECT_FALSE(form->PC_isProgram);
    ASSERT_EQ(m_boxes->shown().size(), 2);
    // Just the beginning is compared, since the time in the name is chosen during the run. The
    // path of the blocked archive is part of the message.
    EXPECT_TRUE(m_boxes->shown().at(1).text.startsWith(
        QStringLiteral("A biztonsági mentés nem készült el! Hiba üzenet:A korábbi mentés nem törölhető: %1/programok_")
            .arg(dbFolder)))
        << m_boxes->shown().at(1).text.toStdString();
    EXPECT_EQ(m_boxes->shown().at(1).icon, MB_ICONHAND);
}

// Tests written with TEST_P run only for the parameters their suite is instantiated with.
KALVORA_DB_TEST_SUITE(BackupTest);

// Works on connection strings alone, so it needs neither the fixture nor a database.
TEST(BackupComputer, WhereTheDatabaseRuns)
{
    const QString pc = GetPCName();
    struct Case {
        QString connection;
        QString server;
        bool here;
    };
    // Local forms such as "localhost", a loopback address, a socket folder or an empty source are
    // replaced by the computer's name. Other names are returned as written, without the port, and
    // compared regardless of case: the upper-case name with ":5432" stays upper case and is still
    // here. An "\INST" suffix stays in the name but does not count in the comparison. The colons
    // of "::1" are not read as a port, and one extra "x" makes it another computer.
    const Case cases[] = {
        {QStringLiteral("Provider=SQLite;Data Source=/srv/kalvora.db"), pc, true},
        {QStringLiteral("Provider=PostgreSQL;Data Source=localhost;Initial Catalog=k"), pc, true},
        {QStringLiteral("Provider=PostgreSQL;Data Source=LOCALHOST:5433;Initial Catalog=k"), pc, true},
        {QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1:5432;Initial Catalog=k"), pc, true},
        {QStringLiteral("Provider=PostgreSQL;Data Source=::1;Initial Catalog=k"), pc, true},
        {QStringLiteral("Provider=PostgreSQL;Data Source=[::1]:5432;Initial Catalog=k"), pc, true},
        {QStringLiteral("Provider=PostgreSQL;Data Source=/var/run/postgresql;Initial Catalog=k"), pc, true},
        {QStringLiteral("Provider=PostgreSQL;Data Source=;Initial Catalog=k"), pc, true},
        {QStringLiteral("Provider=PostgreSQL;Data Source=%1:5432;Initial Catalog=k").arg(pc.toUpper()), pc.toUpper(),
         true},
        {QStringLiteral("Provider=PostgreSQL;Data Source=%1\\INST;Initial Catalog=k").arg(pc.toLower()),
         pc.toLower() + QStringLiteral("\\INST"), true},
        {QStringLiteral("Provider=PostgreSQL;Data Source=(local);Initial Catalog=k"), QStringLiteral("(local)"), true},
        {QStringLiteral("Provider=PostgreSQL;Data Source=tavoli-szerver;Initial Catalog=k"),
         QStringLiteral("tavoli-szerver"), false},
        {QStringLiteral("Provider=PostgreSQL;Data Source=10.1.2.3:5432;Initial Catalog=k"), QStringLiteral("10.1.2.3"),
         false},
        {QStringLiteral("Provider=PostgreSQL;Data Source=%1x;Initial Catalog=k").arg(pc), pc + QStringLiteral("x"),
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.connection.toStdString());
        EXPECT_EQ(DatabaseServerName(c.connection), c.server);
        EXPECT_EQ(DatabaseIsOnThisComputer(c.connection), c.here);
    }
}

TEST(BackupComputer, DateStringOfABackupFolder)
{
    // Called on the class, so no window is needed. The anchors make sure that the text is a
    // complete folder name of the kind timedFolder() looks for.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^db") + TimePattern + QLatin1Char('$'))
                    .match(TfrmAutoBackup::getDateStr())
                    .hasMatch())
        << TfrmAutoBackup::getDateStr().toStdString();
}
