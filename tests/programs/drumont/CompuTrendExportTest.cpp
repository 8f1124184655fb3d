// "CompuTrend export..." from the payments program's main window: the month and the grouping
// chosen by keys and clicks, the file in the data-dispatch folder or, when that cannot be used,
// in the documents folder, named in the closing note.

#include "tests/programs/drumont/DrumontTestSupport.h"

#include "common/model/base/DataModuleOn.h"
#include "common/model/lib/CommFunc.h"
#include "payments/ui/exports/CompuTrend.h"
#include "platform/core/MessageBox.h"
#include "tests/payments/PugyFixture.h"
#include "tests/support/TestDbf.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

// Works the export window by clicks and keys for October 2025 and compares the DBF file it writes,
// read back as text, with one expected line. SetUp stores the items, exportal drives the window
// and rekord flattens the file. The tests differ in the folder stored under PugyAdatKuldesPath,
// which is set before the main window is created. The scripted message boxes must exist before
// exportal is called, since the closing note appears during its last click.
class CompuTrendExportTest : public DrumontDbTest, protected PugyFixture {
protected:
    void SetUp() override
    {
        DrumontDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A non-empty text tells what the DBF reader lacks and becomes the reason for the skip, so
        // the test bodies do not run without it.
        if (const QString hiany = testdbf::pythonHiany(); !hiany.isEmpty())
            GTEST_SKIP() << hiany.toStdString();
        buildPugyFixture(conn());
        // One item in the exported month and one in the month before: September's 20000 becomes
        // the opening, October's 30000 the increase, and the closing is 50000.
        tetel(QDate(2025, 10, 5), 30000);
        tetel(QDate(2025, 9, 5), 20000);
    }

    // Opens the window from the menu, types the month, chooses the grouping and presses
    // "Adatküldés".
    void exportal(TfrmMainDrumont &w, bool jogcim)
    {
        // A failed ASSERT leaves only this helper, not the calling test, which then fails on its
        // own count of message boxes.
        ASSERT_TRUE(chooseByClicks(w.MainMenu1, {str("Kimutatások")}, str("CompuTrend export...")));
        TfrmCompuTrend *form = nullptr;
        // The condition also sets form: the cast gives null while no child, or one of another
        // type, is active, so form is valid once the wait succeeds.
        ASSERT_TRUE(
            testwait::until([&] { return (form = qobject_cast<TfrmCompuTrend *>(w.ActiveMDIChild())) != nullptr; }));
        EXPECT_EQ(form->windowTitle(), str("CompuTrend export"));
        EXPECT_EQ(form->seEv->value(), QDate::currentDate().year());
        EXPECT_EQ(form->seHonap->value(), QDate::currentDate().month());
        EXPECT_TRUE(form->rbTamogatas->isChecked());
        // A fixed month keeps the result independent of the day of the run, as the window opens on
        // the current one.
        retype(form->seEv, str("2025"));
        retype(form->seHonap, str("10"));
        tick(jogcim ? form->rbJogcim : form->rbTamogatas, true);
        QTest::mouseClick(form->btnAdatkuldes, Qt::LeftButton);
    }

    // The one record of the file: grouping code and name, opening, increase, closing.
    static QString rekord(const QString &path)
    {
        const QJsonArray sorok = testdbf::dbfread(path);
        QStringList out;
        for (const QJsonValue &v : sorok) {
            const QJsonObject s = v.toObject();
            // A missing field reads as an empty text or 0 and so shows up as a mismatch.
            // QString::number keeps six significant digits, enough for these amounts, but 1000000
            // would come out as 1e+06.
            out << QStringList{s.value(str("EV")).toString(),
                               s.value(str("HONAP")).toString(),
                               s.value(str("SEGELYTIP")).toString(),
                               QString::number(s.value(str("NYITO")).toDouble()),
                               QString::number(s.value(str("NOVEKEDES")).toDouble()),
                               QString::number(s.value(str("ZARO")).toDouble())}
                       .join(QLatin1Char('|'));
        }
        // A second record would add a line and an empty file gives an empty text, so comparing
        // with one line also proves there is exactly one record.
        return out.join(QLatin1Char('\n'));
    }
};

TEST_P(CompuTrendExportTest, TheMonthByKindAndByTitleGoesToTheDispatchFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetStrDBParamOn(conn(), str("PugyAdatKuldesPath"), dir.path());
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    // The name carries the year and month in two digits each: October 2025 gives 2510.
    const QString path = QDir(dir.path()).filePath(str("segely2510.dbf"));
    struct Eset {
        bool jogcim;
        const char *sor;
    };
    // Both groupings give the same amounts and the same file name, so the second pass must replace
    // the first file; only the grouping name differs.
    for (const Eset &e : {Eset{false, "2025|10|Települési támogatás|20000|30000|50000"},
                          Eset{true, "2025|10|Rendszeres|20000|30000|50000"}}) {
        SCOPED_TRACE(e.jogcim ? "by title" : "by kind");
        ScriptedMessageBoxes boxes;
        exportal(*w, e.jogcim);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).caption, str("Üzenet"));
        EXPECT_EQ(boxes.shown().at(0).text, str("Az adatexport elkészült: ") + QDir::toNativeSeparators(path));
        EXPECT_EQ(rekord(path), str(e.sor));
        // The next pass checks the window's defaults again, so it needs a newly opened window
        // rather than the one already changed.
        closeChildren(*w);
    }
}

TEST_P(CompuTrendExportTest, WithoutAUsableFolderTheFileGoesToTheDocumentsFolder)
{
    TemporaryHome home;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The parent folder exists but this subfolder is never made, so the stored path is missing.
    SetStrDBParamOn(conn(), str("PugyAdatKuldesPath"), dir.filePath(str("nincs")));
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    // The missing folder is not created.
    ScriptedMessageBoxes boxes({IDCANCEL});
    // The Cancel scripted above answers the offer to create the folder; the export still goes on,
    // and the closing note is the second box.
    exportal(*w, false);
    const QString path = QDir(getDocumentPath()).filePath(str("segely2510.dbf"));
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_TRUE(boxes.shown().at(0).text.contains(str("Kívánja létrehozni?")))
        << boxes.shown().at(0).text.toStdString();
    EXPECT_EQ(boxes.shown().at(1).caption, str("Üzenet"));
    EXPECT_EQ(boxes.shown().at(1).text,
              str("Az adatexport elkészült: ") + QDir::toNativeSeparators(QDir::cleanPath(path)));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(str("nincs"))));
    EXPECT_EQ(rekord(path), str("2025|10|Települési támogatás|20000|30000|50000"));
    // The file lies outside dir, so the temporary folder's clean-up would not remove it.
    QFile::remove(path);
    closeChildren(*w);
}

KALVORA_DB_TEST_SUITE(CompuTrendExportTest);
