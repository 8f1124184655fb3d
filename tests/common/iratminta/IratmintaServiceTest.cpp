// Where a template's stored name lies, what the preview shows, the empty document, the samples
// put into the template folder and the template folder a setting names.

#include "common/model/templates/IratmintaService.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "platform/files/CodePage.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace IratmintaService;

// Each case feeds a stored name to ResolveFile and checks both halves of the result: the path when
// the name is accepted, the message when it is refused.
TEST(IratmintaFile, StoredNamesResolveInsideTheTemplateFolderOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder is passed with its trailing slash, while root is the cleaned form without one, so
    // that root + "/level.rtf" holds a single separator and can be compared with the returned
    // path.
    const QString folder = dir.filePath(QStringLiteral("sablonok")) + u'/';
    const QString root = QDir::cleanPath(folder);
    ASSERT_TRUE(QDir().mkpath(folder));
    // a link inside the folder that leads out of it
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("kint"))));
    // Read as text, "kiut/titok.rtf" lies inside the folder; only following the link shows that it
    // ends in the sibling folder kint. The file itself is never created, so the refusal can't
    // depend on its existence.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("kint")), root + QStringLiteral("/kiut")));
    struct Case {
        const char *stored;
        QString path; // empty: refused
    };
    // A backslash counts as a separator on every platform: "a/b\c.rtf" becomes root/a/b/c.rtf. The
    // folder's own name in front is an ordinary subfolder and is not stripped.
    // "levelek/../../titok.rtf" goes one level down and two up, so it ends beside the folder. The
    // accepted files don't exist either, since resolving is about names only.
    const Case cases[] = {
        {"level.rtf", root + QStringLiteral("/level.rtf")},
        {"sablonok\\level.rtf", root + QStringLiteral("/sablonok/level.rtf")},
        {"a/b\\c.rtf", root + QStringLiteral("/a/b/c.rtf")},
        {"..\\titok.rtf", {}},
        {"levelek/../../titok.rtf", {}},
        {"/etc/passwd", {}},
        {"\\\\szerver\\titok.rtf", {}},
        {"C:\\titok.rtf", {}},
        {"kiut/titok.rtf", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        const IratmintaHely place = ResolveFile(folder, str(c.stored));
        if (c.path.isEmpty()) {
            EXPECT_FALSE(place.ok());
            // The message quotes the name as it was stored, with its backslashes, not the
            // normalised form.
            EXPECT_EQ(place.error,
                      str("Az iratminta fájlneve a sablonok mappáján kívülre mutat: '") + str(c.stored) + u'\'');
        } else {
            EXPECT_TRUE(place.ok()) << place.error.toStdString();
            EXPECT_EQ(place.path, c.path);
        }
    }
    // An empty name is a third outcome: no usable path, but no error text either. A caller must
    // therefore test ok() and may not take an empty error for success.
    EXPECT_FALSE(ResolveFile(folder, QString()).ok());
    EXPECT_TRUE(ResolveFile(folder, QString()).error.isEmpty());
    // a full path counts inside the folder only, read as relative to it
    EXPECT_EQ(ResolveFile(folder, root + QStringLiteral("/a/level.rtf")).path, root + QStringLiteral("/a/level.rtf"));
    EXPECT_EQ(ResolveFile(folder, root + QStringLiteral("\\a\\level.rtf")).path, root + QStringLiteral("/a/level.rtf"));
    // The second path starts with the same characters as root but names the sibling folder
    // "sablonokx", so comparing prefixes without the separator would accept it. The third climbs
    // out with "..", and the last goes through the link.
    for (const QString &outside : {dir.filePath(QStringLiteral("titok.rtf")), root + QStringLiteral("x/titok.rtf"),
                                   root + QStringLiteral("/../titok.rtf"), root + QStringLiteral("/kiut/titok.rtf")}) {
        SCOPED_TRACE(outside.toStdString());
        EXPECT_FALSE(ResolveFile(folder, outside).ok());
        EXPECT_FALSE(ResolveFile(folder, outside).error.isEmpty());
    }
}

// RtfFileName trims the typed name and appends ".rtf" unless it already ends so in any letter
// case, keeping the case as typed. Another extension is kept as part of the name, giving
// "x.txt.rtf". A blank name stays empty instead of becoming ".rtf", and "rtf" without a dot is a
// plain name.
TEST(IratmintaFile, RegistryFileNamesEndInRtf)
{
    const std::pair<const char *, const char *> cases[] = {
        {"level", "level.rtf"},
        {"  level  ", "level.rtf"},
        {"Level.RTF", "Level.RTF"},
        {" a.rTf ", "a.rTf"},
        {"x.txt", "x.txt.rtf"},
        {"", ""},
        {"   ", ""},
        {"rtf", "rtf.rtf"},
    };
    for (const auto &[typed, saved] : cases)
        EXPECT_EQ(RtfFileName(str(typed)), str(saved)) << typed;
}

// OpenRefusal answers with an empty string when the file may go to the desktop, otherwise with a
// message that names the full path.
TEST(IratmintaFile, TheDesktopGetsDocumentsOnly)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    writeAll(folder + QStringLiteral("level.rtf"), QByteArray("{\\rtf1 x}"));
    writeAll(folder + QStringLiteral("fut.rtf"), QByteArray("{\\rtf1 x}"));
    // The content is the same as that of level.rtf, so the execute permission alone causes the
    // refusal.
    QFile::setPermissions(folder + QStringLiteral("fut.rtf"), QFile::ReadOwner | QFile::ExeOwner);
    writeAll(folder + QStringLiteral("script.rtf"), QByteArray("#!/bin/sh\necho\n"));
    // The literal is split after \x7f because the E that follows is a hexadecimal digit and would
    // be read as part of the escape. The length is given explicitly, and the zero bytes make the
    // file longer than its seven leading bytes.
    writeAll(folder + QStringLiteral("elf.doc"),
             QByteArray("\x7f"
                        "ELF\x02\x01\x01",
                        7)
                 + QByteArray(64, '\0'));
    // No file exists under the "nincs" names, so those are judged by extension alone: a missing
    // document passes here, a missing program does not.
    const std::pair<const char *, bool> cases[] = {
        {"level.rtf", true}, {"nincs.rtf", true},  {"fut.rtf", false},       {"script.rtf", false},
        {"elf.doc", false},  {"nincs.exe", false}, {"nincs.Desktop", false}, {"nincs.sh", false},
    };
    for (const auto &[name, document] : cases) {
        SCOPED_TRACE(name);
        const QString path = folder + str(name);
        EXPECT_EQ(OpenRefusal(path),
                  document ? QString() : str("A(z) '") + path + str("' nem nyitható meg sablonként."));
    }
}

// PreviewText has one return value for both outcomes, so a failure comes back as text to show,
// opening with "Hiba." and a blank line.
TEST(IratmintaFile, PreviewShowsTheTextOrWhyNot)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    writeAll(folder + QStringLiteral("level.rtf"),
             QByteArray("{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
                        "{\\*\\generator Pennard;}\\pard Tisztelt \\'c1rp\\'e1d!\\par\r\n"
                        "\\tab Az \\{\\\\ad\\u243?\\} r\\u337\\'3fl sz\\uc0\\u243 l.\\par}"));
    writeAll(folder + QStringLiteral("sablonok/jegyzet.txt"), str("Első sor\r\nmásodik").toUtf8());
    // In code page 1250 these letters are bytes that don't form valid UTF-8, so the expected text
    // appears only if the preview falls back from UTF-8 to the code page.
    writeAll(folder + QStringLiteral("regi.txt"), encodeCodePage(str("Őrlő"), CodePage::CP1250));

    EXPECT_EQ(PreviewText(folder, QStringLiteral("level.rtf")), str("Tisztelt Árpád!\n\tAz {\\adó} ről szól.\n"));
    // Plain text keeps its CRLF, whereas an RTF paragraph end comes out as a bare line feed.
    EXPECT_EQ(PreviewText(folder, QStringLiteral("sablonok\\jegyzet.txt")), str("Első sor\r\nmásodik"));
    EXPECT_EQ(PreviewText(folder, QStringLiteral("regi.txt")), str("Őrlő"));
    EXPECT_EQ(PreviewText(folder, QStringLiteral("nincs.rtf")), str("Hiba.\n\nA \"nincs.rtf\" fájl nem található!"));
    EXPECT_EQ(PreviewText(folder, QStringLiteral("..\\kint.rtf")),
              str("Hiba.\n\nAz iratminta fájlneve a sablonok mappáján kívülre mutat: '..\\kint.rtf'"));
    // An empty name is no error, as in ResolveFile, so the preview stays blank.
    EXPECT_EQ(PreviewText(folder, QString()), QString());
}

TEST(IratmintaFile, TheEmptyDocumentIsAnA4HungarianPageWrittenOnlyWhereNothingIs)
{
    // RTF measures in twips, 1440 to the inch: 11906 / 1440 * 25.4 gives 210 mm and 16838 gives
    // 297 mm.
    const QByteArray rtf = EmptyRtf();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    for (const char *word :
         {"\\paperw11906", "\\paperh16838", "\\margl760", "\\margr1880", "\\margt760", "\\margb760", "\\lang1038"})
        EXPECT_TRUE(rtf.contains(word)) << word;
    // The document still holds one empty paragraph, which reads as a single line feed.
    EXPECT_EQ(RtfPlainText(rtf), QStringLiteral("\n"));

    QTemporaryDir dir;
    // Neither "uj" nor "mappa" exists yet, so the writer has to create the folders on the way.
    const QString path = dir.filePath(QStringLiteral("uj/mappa/level.rtf"));
    QString error;
    ASSERT_TRUE(WriteEmptyRtf(path, &error)) << error.toStdString();
    EXPECT_EQ(readAll(path), rtf);
    // Different content shows that the second call leaves the file untouched, and doesn't merely
    // write the same bytes again.
    writeAll(path, "sajat");
    EXPECT_FALSE(WriteEmptyRtf(path, &error));
    EXPECT_EQ(error, str("A dokumentum nem hozható létre: ") + path);
    EXPECT_EQ(readAll(path), QByteArray("sajat"));
}

// The samples a program ships reach the template folder once: an office's own copy, edited or
// not, is never written over, and a sample it deleted comes back.
TEST(IratmintaFile, SamplesGoIntoTheTemplateFolderWhereMissing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString mintak = dir.filePath(QStringLiteral("mintak"));
    ASSERT_TRUE(QDir().mkpath(mintak));
    writeAll(mintak + QStringLiteral("/hatarozat.rtf"), "{\\rtf1 &FVH}");
    writeAll(mintak + QStringLiteral("/hatarozat.docx"), "PK minta");
    // The parent folder is missing as well, so the whole path must be created.
    const QString folder = dir.filePath(QStringLiteral("sablonok/uj"));

    // The returned list holds error messages, not the names copied, so an empty list means
    // success.
    EXPECT_EQ(InstallSamples(mintak, folder), QStringList());
    EXPECT_EQ(readAll(folder + QStringLiteral("/hatarozat.rtf")), QByteArray("{\\rtf1 &FVH}"));
    EXPECT_EQ(readAll(folder + QStringLiteral("/hatarozat.docx")), QByteArray("PK minta"));
    // The office edits its copies in place, so they must be writable for the owner.
    EXPECT_TRUE(QFile::permissions(folder + QStringLiteral("/hatarozat.rtf")) & QFileDevice::WriteOwner);

    // One sample is edited and the other deleted before the same call, so a single run has to tell
    // the two apart.
    writeAll(folder + QStringLiteral("/hatarozat.rtf"), "sajat");
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/hatarozat.docx")));
    EXPECT_EQ(InstallSamples(mintak, folder), QStringList());
    EXPECT_EQ(readAll(folder + QStringLiteral("/hatarozat.rtf")), QByteArray("sajat"));
    EXPECT_EQ(readAll(folder + QStringLiteral("/hatarozat.docx")), QByteArray("PK minta"));

    // A folder that cannot be made says so and writes nothing.
    const QString file = dir.filePath(QStringLiteral("fajl"));
    // A plain file where a parent folder is needed makes creation fail whatever rights the user
    // running the tests has.
    writeAll(file, "x");
    EXPECT_EQ(InstallSamples(mintak, file + QStringLiteral("/sablonok")),
              QStringList{str("A mappa nem hozható létre: ") + file + QStringLiteral("/sablonok")});
    // No samples, nothing to do.
    EXPECT_EQ(InstallSamples(dir.filePath(QStringLiteral("nincs")), dir.filePath(QStringLiteral("ures"))),
              QStringList());
    // A missing sample folder is not an error, and the target folder is not created for nothing.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("ures"))));
}

// The folder a setting names; the default is the user's own, writable one.
TEST(IratmintaFolder, SettingsResolveToAnAbsoluteFolder)
{
    QTemporaryDir dir;
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    // Kept apart from the value so that a variable that was set but empty is put back as set, not
    // removed.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    // Must come before the first call, because the default folder is derived from this variable;
    // otherwise the expected paths would lie in the user's real data folder.
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    const QString program = QCoreApplication::applicationDirPath();
    const QString data = dir.path() + QStringLiteral("/Kalvora/");
    struct Case {
        QString setting;
        QString deliverable;
        QString folder;
    };
    // A setting that is empty or only spaces gives the default folder, under the deliverable's
    // name or, without one, the application's name. A relative setting is read from the program's
    // folder, not the working directory. Backslashes become slashes, and each result ends in
    // exactly one.
    const Case cases[] = {
        {QString(), QString(), data + QCoreApplication::applicationName() + QStringLiteral("/Iratminta/")},
        {QStringLiteral("  "), QStringLiteral("tavrin"), data + QStringLiteral("tavrin/Iratminta/")},
        {QStringLiteral(".\\Iratminta"), QString(), program + QStringLiteral("/Iratminta/")},
        {QStringLiteral("Iratminta\\"), QString(), program + QStringLiteral("/Iratminta/")},
        {QStringLiteral("/srv/sablonok"), QString(), QStringLiteral("/srv/sablonok/")},
        {QStringLiteral("/srv/sablonok\\"), QString(), QStringLiteral("/srv/sablonok/")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IratmintaFolderOf(c.setting, c.deliverable), c.folder) << c.setting.toStdString();
    // Later tests share this process and its environment. The loop uses EXPECT, not ASSERT, so a
    // failed case still reaches this point.
    if (wasSet)
        qputenv("XDG_DATA_HOME", saved);
    else
        qunsetenv("XDG_DATA_HOME");
}
