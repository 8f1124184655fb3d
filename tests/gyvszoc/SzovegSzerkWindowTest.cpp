// The application window's decision letter: the chooser for the application's kind, the
// variable file and the word processor's command line against golden files, the RTF merge of a
// template with the household block, and the button shown only to who may modify.

#include "tests/gyvszoc/KeretTestSupport.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestFields.h"
#include "platform/ui/DBGrid.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/CommFunc.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "welfare/ui/applications/Kerelem.h"
#include "welfare/model/letters/SzovegSzerkService.h"
#include "platform/files/CodePage.h"
#include "platform/settings/SettingsKey.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QToolButton>

using namespace admintest;

// Opens the real application window on one prepared application and presses its decision-letter
// button, then inspects what leaves the program. SetUp builds the household, a shell script that
// takes the word processor's place, the template folder and a hook that catches files opened
// through the shell. A test inserts an application, scripts the chooser with valaszt(), opens the
// window, selects the row and triggers the action. The chooser's second answer decides the path:
// false ends in the script's argument file and a variable file, true in a merged RTF handed to the
// hook. The hooks are global, so TearDown must clear them.
class SzovegSzerkWindowTest : public KeretWindowTest {
protected:
    void SetUp() override
    {
        KeretWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // tested here before anything touches the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Kept so that TearDown can restore it. qgetenv gives a null array for an unset variable,
        // which is how TearDown tells unset from set but empty.
        m_savedData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toUtf8());
        link(m_admin, 2223);
        exec(QStringLiteral("UPDATE Dolgozo SET UserID = ? WHERE DolgozoID = ?"), {m_admin, m_dolgozo});
        exec(QStringLiteral("UPDATE SzeUgyfel SET tajszam = '123456789', neme = '2' WHERE UgyfelID = ?"), {m_ugyfel});
        // The second household member has a birth date while the applicant gets none here, so the
        // merge test sees the date both filled in and blank.
        exec(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, szulido) VALUES ('Kiss Bálint', ?)"),
             {when(QDate(2012, 4, 2))});
        const int gyerek = value(QStringLiteral("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
        exec(QStringLiteral("INSERT INTO SzeHaztartas (Egyuttlakok) VALUES (2)"));
        const int h = value(QStringLiteral("SELECT MAX(HaztartasID) FROM SzeHaztartas")).toInt();
        // Both memberships start in 2024, well before the application's date of 2 February 2026,
        // so both people belong to the household when the letter is made.
        for (int tag : {m_ugyfel, gyerek})
            exec(QStringLiteral("INSERT INTO SzeTag (HaztartasID, TagID, Datum) VALUES (?, ?, ?)"),
                 {h, tag, when(QDate(2024, 1, 1))});

        // The word processor's stand-in records its arguments.
        QDir().mkpath(path(QStringLiteral("bin")));
        QDir().mkpath(path(QStringLiteral("record")));
        m_pennard = path(QStringLiteral("bin/Pennard"));
        // The script writes to a .tmp file and renames it at the end. The test waits only for the
        // final name to exist, so without the rename it could read a half-written argument list.
        // Each argument goes on a line of its own.
        writeAll(m_pennard,
                 QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\n"
                                "mv '%1.tmp' '%1'\n")
                     .arg(argsFile())
                     .toUtf8());
        // Without the owner's execute permission the script could not be started as a program.
        QFile::setPermissions(m_pennard, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeAll(path(QStringLiteral("bin/pennard.version")), "2.0.0.35");
        SettingsKey suite = SettingsKey::suite();
        suite.writeString(QStringLiteral("Settings"), QStringLiteral("PennardProgram"), m_pennard);
        suite.sync();
        QDir().mkpath(path(QStringLiteral("sablonok")));
        SettingsKey program = programSettings();
        program.writeString(QStringLiteral("Settings"), QStringLiteral("IratmintaPath"),
                            path(QStringLiteral("sablonok")));
        program.sync();
        // Takes the place of opening the file on the desktop: the path is noted and true reports
        // success. The lambda holds this, so it must not outlive the fixture.
        ShellOpenHook = [this](const QString &file) {
            m_opened << file;
            return true;
        };
    }
    void TearDown() override
    {
        // Both hooks captured the fixture that is about to be destroyed. Left in place, the next
        // caller would run them on a dead object.
        KerelemHatarozat::IratmintaValaszto = nullptr;
        ShellOpenHook = nullptr;
        if (m_savedData.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_savedData);
        KeretWindowTest::TearDown();
    }

    QString argsFile() const { return path(QStringLiteral("record/pennard.args")); }
    // Registers a template under module 14, the module of the application from kerelem(), and
    // returns its ID. Only the database row is made; a test that merges must write the file into
    // the sablonok folder itself.
    int sablon(const QString &fileName)
    {
        exec(QStringLiteral("INSERT INTO Iratminta (IratmintaNev, IratmintaFileName, ModulID) VALUES (?, ?, 14)"),
             {fileName, fileName});
        return value(QStringLiteral("SELECT MAX(IratmintaID) FROM Iratminta")).toInt();
    }
    // Inserts an application whose client and applicant are the same person and returns its ID.
    // Kind 2223 is the one SetUp passes to link() and the first test expects the chooser to be
    // asked for; the remark text comes back in the merged letter.
    int kerelem()
    {
        exec(QStringLiteral("INSERT INTO EllKerelem (ModulID, UgyfelID, KerelmezoID, BeadasDatuma, Ugyiratszam, "
                            "EllFormaID, Allapot, AllapotDatum, UgyintezoID, Megjegyzes) "
                            "VALUES (14, ?, ?, ?, 'K-7/2026', 2223, 'F', ?, ?, 'Környezettanulmány kell.')"),
             {m_ugyfel, m_ugyfel, when(QDate(2026, 2, 2)), when(QDate(2026, 2, 2)), m_dolgozo});
        return value(QStringLiteral("SELECT MAX(KerelemID) FROM EllKerelem")).toInt();
    }
    // The chooser answers with the template and the editor choice; it records the kind asked.
    void valaszt(int iratminta, bool kulso)
    {
        // The template ID and the editor flag are captured by value because the lambda runs after
        // valaszt() has returned. IDOK stands for a chooser closed with a selection.
        KerelemHatarozat::IratmintaValaszto = [=, this](QObject *, int, int ellForma, QVariant &value, bool &k) {
            m_kertForma = ellForma;
            value = iratminta;
            k = kulso;
            return IDOK;
        };
    }
    // The text with what changes from run to run named: today, this run's folders and the
    // connection.
    QString normal(QString text) const
    {
        const QDate ma = QDate::currentDate();
        text.replace(SzovegSzerk::HosszuDatum(ma), QStringLiteral("<ma hosszan>"));
        text.replace(SzovegSzerk::RovidDatum(ma), QStringLiteral("<ma>"));
        // Done before the folder is replaced: a connection string that contained the folder would
        // no longer match once its path had been changed.
        text.replace(DataModule1->ConnectionString(), QStringLiteral("<kapcsolat>"));
        // absolutePath() drops the last part of the path, so asking it about the data folder
        // yields the run's folder that contains it.
        text.replace(QFileInfo(path(QStringLiteral("data"))).absolutePath(), QStringLiteral("<mappa>"));
        return text;
    }
    // Compares the text with a fixture file. With KALVORA_WRITE_GOLDEN set, the fixture is
    // overwritten first, so the comparison that follows checks the text only against itself; a run
    // without the variable is the real test.
    void golden(const QString &name, const QString &actual)
    {
        const QString file = QStringLiteral(KALVORA_TEST_DATA_DIR "/fixtures/") + name;
        if (qEnvironmentVariableIsSet("KALVORA_WRITE_GOLDEN"))
            writeAll(file, actual.toUtf8());
        EXPECT_EQ(actual, QString::fromUtf8(readAll(file))) << name.toStdString();
    }

    QByteArray m_savedData;
    QString m_pennard;
    QStringList m_opened;
    // Stays -1 until the chooser is asked, so a chooser that never ran cannot pass for kind 2223.
    int m_kertForma = -1;
};

TEST_P(SzovegSzerkWindowTest, DecisionLetterWritesTheApplicationsVariablesAndStartsTheWordProcessor)
{
    ScriptedMessageBoxes boxes;
    const int k = kerelem();
    const int hatarozat = sablon(QStringLiteral("hatarozat.rtf"));
    valaszt(hatarozat, false);
    auto w = open<TfrmKerelem>();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("KerelemID"), k));
    // Brings the actions' text, visibility and enabled state up to date for the selected row
    // before they are read.
    w->UpdateActions();
    EXPECT_EQ(w->hatarozat()->aHatarozatNyomtatas->text(), QStringLiteral("Határozat nyomtatás"));
    EXPECT_EQ(w->hatarozat()->aHatarozatNyomtatas->toolTip(), QStringLiteral("Iratminta kiválasztása"));
    ASSERT_TRUE(w->hatarozat()->aHatarozatNyomtatas->isVisible());
    ASSERT_TRUE(w->hatarozat()->aHatarozatNyomtatas->isEnabled());
    trigger(w.get(), w->hatarozat()->aHatarozatNyomtatas);

    EXPECT_EQ(m_kertForma, 2223);
    // The script runs as a separate process, so its file may appear some time after trigger()
    // returns.
    testwait::until([&] { return QFile::exists(argsFile()); });
    golden(QStringLiteral("hatarozat.args"), normal(QString::fromUtf8(readAll(argsFile()))));
    // The variable file is in code page 1250. It is decoded before normal() replaces the dates and
    // paths and golden() compares it as UTF-8.
    golden(QStringLiteral("hatarozat.ini"), normal(decodeCodePage(readAll(PennardVarIniFileName()), CodePage::CP1250)));
    EXPECT_TRUE(shownTexts(boxes).isEmpty()) << shownTexts(boxes).join(QLatin1Char('|')).toStdString();
}

TEST_P(SzovegSzerkWindowTest, DecisionLetterThroughTheExternalEditorMergesTheTemplate)
{
    ScriptedMessageBoxes boxes;
    const int k = kerelem();
    // The template tries both uses of one name: &EGYUTTLAKOK with a colon opens a block that runs
    // to &EGYUTTLAKOK_VEGE and is repeated for each member, without a colon it gives the head
    // count. &FVH is the applicant outside the block and the current member inside it.
    writeAll(path(QStringLiteral("sablonok/hatarozat.rtf")),
             encodeCodePage(QStringLiteral("{\\rtf1 Tisztelt &FVH. \\par\n"
                                           "&EGYUTTLAKOK: &FVH (&SZUL_DH) \\par &EGYUTTLAKOK_VEGE\n"
                                           "Létszám: &EGYUTTLAKOK fő, &KER_MEGJ \\par\n}"),
                            CodePage::CP1250));
    valaszt(sablon(QStringLiteral("hatarozat.rtf")), true);
    auto w = open<TfrmKerelem>();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("KerelemID"), k));
    trigger(w.get(), w->hatarozat()->aHatarozatNyomtatas);

    // Stops here if nothing was opened, since first() on an empty list is invalid. The messages
    // shown are printed as the likely reason.
    ASSERT_EQ(m_opened.size(), 1) << shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    const QString merged = decodeCodePage(readAll(m_opened.first()), CodePage::CP1250);
    // The block yields two entries, the first with a blank for the missing birth date. The remark
    // brings a \par of its own, hence two in a row before the template's last line. Line ends
    // become CR LF, and one is added after the closing brace.
    EXPECT_EQ(merged,
              QStringLiteral("{\\rtf1 Tisztelt Kiss Béla. \\par\r\n"
                             "  Kiss Béla ( ) \\par   Kiss Bálint (2012. 04. 02.) \\par \r\n"
                             "Létszám: 2 fő, Környezettanulmány kell. \\par  \\par\r\n}\r\n"));
    // The external editor path must not start the word processor as well.
    EXPECT_FALSE(QFile::exists(argsFile()));
}

TEST_P(SzovegSzerkWindowTest, DecisionLetterIsShownOnlyToWhoMayModifyTheApplication)
{
    ScriptedMessageBoxes boxes;
    const int k = kerelem();
    // Takes away the user's links to application kinds while the application stays in the list:
    // the row can still be chosen below, and only the right to modify it is gone.
    exec(QStringLiteral("DELETE FROM EllformaUserKapcs WHERE UserID = ?"), {m_admin});
    auto w = open<TfrmKerelem>();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("KerelemID"), k));
    w->UpdateActions();
    EXPECT_FALSE(w->hatarozat()->aHatarozatNyomtatas->isVisible());
    // The action and its button are checked separately, so hiding one and leaving the other on the
    // form would be noticed.
    EXPECT_FALSE(w->hatarozat()->btnHatarozatNyomtatas->isVisible());
}

KALVORA_WINDOW_TEST_SUITE(SzovegSzerkWindowTest);
