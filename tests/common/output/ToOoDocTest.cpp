/*
 * Exercises a document object that opens or creates a text document, merges name and value pairs
 * into it, saves it under other names and prints it through an office program. Each test works in
 * its own temporary folder, and results are mostly read back from disk, so the file is checked and
 * not just the open object. Refused openings arrive as OfficeDocumentError, overwrite questions as
 * scripted message boxes. The print test runs a shell script in place of the office program and
 * ends it with a marker file; the last test needs a real LibreOffice and is skipped without one.
 */
#include "common/model/output/ToOoDoc.h"
#include "platform/core/MessageBox.h"
#include "tests/platform/files/OfficeFixtures.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace officefixture;

namespace {

QString missingMessage(const QString &file)
{
    return file + str("\r\r a fájl nem található.");
}

} // namespace

TEST(ToOoDoc, NewMissingAndCreatedDocuments)
{
    QTemporaryDir dir;
    // A name of blanks counts as no name and gives a new, empty document even though the third
    // argument, which allows creation, is false.
    ToOoDoc fresh(QStringLiteral("  "), true, false);
    EXPECT_TRUE(fresh.isNew);
    EXPECT_TRUE(fresh.isHidden);
    ASSERT_NE(fresh.document(), nullptr);
    EXPECT_EQ(fresh.document()->plainText(), QString());

    const QString missing = dir.filePath(QStringLiteral("nincs/level.odt"));
    try {
        ToOoDoc doc(missing, false, false);
        ADD_FAILURE() << "a missing file opened";
    } catch (const OfficeDocumentError &e) {
        EXPECT_EQ(e.message(), missingMessage(missing));
    }
    // The refused opening must not leave even the folder of the missing file behind.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("nincs"))));

    const struct {
        const char *name;
        OfficeDocument::Format format;
    } cases[] = {{"uj/level.odt", OfficeDocument::Format::Odt}, {"uj2/a/level.DOCX", OfficeDocument::Format::Docx}};
    // Creating makes the missing folders too, one level for "uj/level.odt" and two for
    // "uj2/a/level.DOCX", and the format follows the extension whatever its case.
    for (const auto &c : cases) {
        const QString file = dir.filePath(QString::fromUtf8(c.name));
        ToOoDoc doc(file, false, true);
        EXPECT_FALSE(doc.isNew) << c.name;
        EXPECT_EQ(doc.docFileName, file);
        const auto back = OfficeDocument::load(file);
        EXPECT_EQ(back->format(), c.format) << c.name;
        EXPECT_EQ(back->plainText(), QString());
    }

    // a damaged file is refused by name
    const QString broken = dir.filePath(QStringLiteral("rossz.docx"));
    // Creation is allowed in the call below, yet a damaged file is refused and not taken for a
    // missing one.
    writeAll(broken, "{\\rtf1 nem zip}");
    try {
        ToOoDoc doc(broken, true, true);
        ADD_FAILURE() << "a damaged file opened";
    } catch (const OfficeDocumentError &e) {
        EXPECT_EQ(e.message(), str("A dokumentum sérült: ") + broken);
    }
}

TEST(ToOoDoc, SubstitutionsAreMergedOnceEach)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.docx"));
    writeAll(file, docx(wp({QStringLiteral("&A. &B.")})));
    ToOoDoc doc(file, true, false);
    doc.addSub(QStringLiteral("&A"), QStringLiteral("y"));
    // "&A. &B." becomes "y. &B." here and "y. &A." after the next merge; the third merge leaves it
    // as it is.
    doc.merge();
    // a later value holding an earlier name keeps it: the earlier pair is not applied again
    doc.addSub(QStringLiteral("&B"), QStringLiteral("&A"));
    doc.merge();
    doc.merge();
    EXPECT_TRUE(doc.document()->plainText().startsWith(QStringLiteral("y. &A.")));
    EXPECT_EQ(doc.substitutions.size(), 2);
    // the file itself is not touched
    EXPECT_EQ(OfficeDocument::load(file)->plainText().section(u'\n', 0, 0), QStringLiteral("&A. &B."));
}

TEST(ToOoDoc, DoSaveAsAsksBeforeOverwritingAndAllAsksNoMore)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sablon.odt"));
    writeAll(file, odt(tp({QStringLiteral("&A")})));
    const QString first = dir.filePath(QStringLiteral("elso.odt"));
    const QString second = dir.filePath(QStringLiteral("masodik.odt"));
    writeAll(first, "régi");
    writeAll(second, "régi");

    // The answers are used in order: No to the first question, All to the second. The counts below
    // show that no third question is asked.
    ScriptedMessageBoxes boxes({IDNO, IDALL});
    ToOoDoc doc(file, true, false);
    bool all = false;
    EXPECT_FALSE(doc.doSaveAs(first, false, all, true));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, first + str("\r\rLétezik a fájl! Felülírjam?"));
    EXPECT_EQ(boxes.shown()[0].buttons, MB_YESNOALL);
    EXPECT_EQ(readAll(first), QByteArray("régi"));
    EXPECT_FALSE(all);

    // All: saved, and no further question
    EXPECT_TRUE(doc.doSaveAs(first, false, all, true));
    EXPECT_TRUE(all);
    EXPECT_EQ(doc.docFileName, file); // a snapshot keeps the document's own file
    // The fourth argument decides whether the document moves to the saved file: true above left
    // docFileName alone, false here sets it to second.
    EXPECT_TRUE(doc.doSaveAs(second, false, all, false));
    EXPECT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(doc.docFileName, second);
    EXPECT_EQ(OfficeDocument::load(first)->plainText(), QStringLiteral("&A\n"));
    // saveAs never asks
    EXPECT_TRUE(doc.saveAs(first, false));
    EXPECT_EQ(boxes.shown().size(), 2);

    doc.close();
    EXPECT_EQ(doc.document(), nullptr);
    EXPECT_THROW(doc.saveAs(first, true), OfficeDocumentError);
}

TEST(ToOoDoc, APrintKeepsItsDocumentOpenUntilItEnds)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("level.docx"));
    writeAll(file, docx(wp({QStringLiteral("x")})));
    // a stand-in that records its arguments and runs until it is let go
    const QString record = dir.filePath(QStringLiteral("soffice.args"));
    const QString release = dir.filePath(QStringLiteral("mehet"));
    const QString office = dir.filePath(QStringLiteral("soffice"));
    // The arguments go to a temporary name that is then renamed, so the test does not see half a
    // record. The wait gives up after 6000 rounds of 0.05 s, about 300 s, so the script ends even
    // if the test fails before letting it go.
    writeAll(office,
             QStringLiteral("#!/bin/sh\n"
                            "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\n"
                            "mv '%1.tmp' '%1'\n"
                            "i=0; while [ ! -e '%2' ] && [ $i -lt 6000 ]; do sleep 0.05; i=$((i+1)); done\n")
                 .arg(record, release)
                 .toUtf8());
    QFile::setPermissions(office, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ToOoDoc doc(file, true, false);
    const QString copy = dir.filePath(QStringLiteral("masolat.docx"));
    ASSERT_TRUE(doc.saveAs(copy, true));
    EXPECT_FALSE(doc.print()); // no LibreOffice set
    doc.officeProgram = office;
    doc.officeProfile = dir.filePath(QStringLiteral("profil"));
    ASSERT_TRUE(doc.print());
    // print returns while the program is still running, hence the wait for its record.
    KALVORA_EVENTUALLY(QFile::exists(record)) ASSERT_TRUE(QFile::exists(record));
    EXPECT_EQ(QString::fromUtf8(readAll(record)).split(u'\n', Qt::SkipEmptyParts),
              QStringList({QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profil")),
                           QStringLiteral("--headless"), QStringLiteral("-p"), copy}));

    EXPECT_TRUE(doc.docPrinterBusy(0));
    doc.close(); // marked, but the print holds it
    EXPECT_TRUE(doc.docPrinterBusy(0));
    EXPECT_EQ(doc.document(), nullptr); // the current slot is a new one
    EXPECT_FALSE(doc.tryClosingAll(true));
    // With a timeout of 0 the call just reports that the print still runs; the one below gives it
    // time to end after the marker file is written.
    EXPECT_FALSE(doc.closeAll(0));

    writeAll(release, "");
    EXPECT_TRUE(doc.closeAll(testwait::TimeoutMs));
    EXPECT_FALSE(doc.docPrinterBusy(0));
    EXPECT_TRUE(doc.tryClosingAll(false));
}

TEST(ToOoDoc, LibreOfficeReadsACreatedDocumentAsEmptyText)
{
    if (libreOffice().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir dir;
    for (const char *name : {"uj/level.odt", "uj/level.docx"}) {
        const QString file = dir.filePath(QString::fromUtf8(name));
        ToOoDoc doc(file, false, true);
        EXPECT_EQ(officeText(file).trimmed(), QString()) << name;
    }
}
