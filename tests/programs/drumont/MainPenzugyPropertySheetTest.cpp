// The finance settings sheet, driven by keys and clicks: its pages and the defaults of a fresh
// database, OK writing the parameters and the settings, the code page and output folder a
// stored value reads as, the ids a save refuses, "Alkalmaz" and Cancel after it, the page of
// right 33, "Utolsó parancs..." and the folder button.

#include "tests/programs/drumont/DrumontTestSupport.h"

#include "payments/ui/settings/MainPenzugyPropertySheet.h"
#include "platform/settings/SettingsKey.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QSqlQuery>
#include <QStandardPaths>

using namespace admintest;

namespace {

// Reads the captions from left to right and skips tabs that are hidden. A page taken away by a
// missing right still exists in PageControl1, so count() alone would include it.
QStringList lapok(const TfrmMainPenzugyPropertySheet &s)
{
    QStringList out;
    for (int i = 0; i < s.PageControl1->count(); ++i)
        if (s.PageControl1->isTabVisible(i))
            out << s.PageControl1->tabText(i);
    return out;
}

// The track bar moved by the arrow keys until it shows value.
void csuszka(QSlider *c, int value)
{
    // Home puts the slider at its minimum, so the loop has to step in one direction only and the
    // result does not depend on the value shown before.
    QTest::keyClick(c, Qt::Key_Home);
    // The number of key presses is capped at maximum(), so a slider that ignores the keys ends the
    // loop instead of hanging the test. The helper does not check the value it reached; a test
    // that needs it compares the value or the label afterwards.
    for (int i = 0; i < c->maximum() && c->value() < value; ++i)
        QTest::keyClick(c, Qt::Key_Right);
}

// The folder expected when no usable one is stored, in the notation the edit field shows. The
// database holds the same path with forward slashes, so checks on the stored value turn it back
// with fromNativeSeparators.
QString alapMappa()
{
    return QDir::toNativeSeparators(QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                        .filePath(QStringLiteral("Adatküldés")));
}

} // namespace

// Fixture for tests that open the real modal sheet. lap() drives it, param() and store() reach its
// rows in DBParams directly, and key() reaches the program settings. A save is therefore checked
// where it lands, not through the sheet that wrote it.
class MainPenzugyPropertySheetTest : public DrumontDbTest {
protected:
    // Shows the sheet of page set 3; handler works in it and closes it. The modal result.
    int lap(std::function<void(TfrmMainPenzugyPropertySheet &)> handler, int user = -1)
    {
        // The handler has to be registered before the sheet opens, because the next call returns
        // only with the modal result, when the sheet is already closed. Whatever the test does
        // inside the sheet must happen in the handler.
        whenModalShown<TfrmMainPenzugyPropertySheet>(std::move(handler));
        // A non-static member cannot be a default argument, so -1 stands for "no user given" and
        // is replaced by m_admin here.
        return ShowMainPenzugyPropertySheet(nullptr, 3, user < 0 ? m_admin : user);
    }
    // The parameter's row as "<str>|<int>|<float>", "-" for a null column.
    QString param(const QString &name)
    {
        // Three states stay apart in the result: no row gives "<nincs>", a null column gives "-",
        // and a stored value gives its text. The text HU reads as "HU|-|-", the integer 1 as
        // "-|1|-" and a float 0 as "-|-|0". A failed query also reads as "<nincs>".
        QSqlQuery q(conn());
        q.prepare(QStringLiteral("SELECT ParamStr, ParamInt, ParamFloat FROM DBParams WHERE ParamName = ?"));
        q.addBindValue(name);
        if (!q.exec() || !q.next())
            return QStringLiteral("<nincs>");
        QStringList out;
        for (int i = 0; i < 3; ++i)
            out << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
        return out.join(QLatin1Char('|'));
    }
    void store(const QString &name, const QString &value)
    {
        // Deleting first leaves one row for the name even when an earlier pass of a loop or a save
        // by OK already wrote it. The two numeric columns are not set by the insert.
        exec(QStringLiteral("DELETE FROM DBParams WHERE ParamName = ?"), {name});
        exec(QStringLiteral("INSERT INTO DBParams (ParamName, ParamStr) VALUES (?, ?)"), {name, value});
    }
    static SettingsKey key() { return SettingsKey::program(programRegistryKeyName()); }
    // Clicks OK and waits for the answer of a refusal.
    static void ok(TfrmMainPenzugyPropertySheet &s) { QTest::mouseClick(s.OKBtn, Qt::LeftButton); }
};

// The handler first compares the untouched sheet with the defaults, then edits fields on several
// pages and accepts. The written values are read after lap() has returned. A second opening at the
// end shows that the sheet reads them back.
TEST_P(MainPenzugyPropertySheetTest, AFreshDatabaseShowsTheDefaultsAndOkWritesEveryValue)
{
    const int eredmeny = lap([&](TfrmMainPenzugyPropertySheet &s) {
        EXPECT_EQ(s.windowTitle(), str("Pénzügy - Tulajdonságok"));
        EXPECT_EQ(lapok(s),
                  (QStringList{str("Alkalmazás"), str("Pénzügy"), str("PEK"), str("OTP"), str("Titkosítás (pekdes)"),
                               str("Szervezet"), str("Speciális")}));
        EXPECT_GE(s.width(), 510);
        EXPECT_GE(s.height(), 400);
        EXPECT_EQ(s.edAdatKuldesPath->text(), alapMappa());
        EXPECT_TRUE(s.rbKodTabla852->isChecked());
        EXPECT_TRUE(s.cbKellMasolat->isChecked());
        for (QCheckBox *c :
             {s.cbBrowseForOutputFolder, s.cbSelectAllTamogatas, s.cbQtMind, s.cbTAMOGATASSZOCKiegerszites})
            EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
        EXPECT_EQ(s.edOrszagkod->text(), str("HU"));
        EXPECT_EQ(s.edJogcimkod->text(), str("000"));
        EXPECT_TRUE(s.edUgyfelAzonosito->text().isEmpty());
        EXPECT_EQ(s.edPEKDESCommand->text(), str("@ProgramFile E @InputFile @OutputFile I F"));
        EXPECT_EQ(s.edPEKDESExtension->text(), str(".TXT"));
        EXPECT_TRUE(s.cbPEKDESWaitFor->isChecked());
        EXPECT_EQ(s.tbCommandTimeout->value(), 30);
        EXPECT_EQ(s.lbCommandTimeout->text(), str("30 mp"));
        EXPECT_EQ(s.cbDBTipus->currentText(), str("Önkormányzat"));

        // Each page is brought forward before its controls are used, since the keys and clicks go
        // to visible widgets. A failing ASSERT leaves the handler only; the test body after lap()
        // still runs.
        ASSERT_TRUE(chooseTab(s.PageControl1, s.TSPenzugy));
        tick(s.rbKodTablaWin1250, true);
        tick(s.cbKellMasolat, false);
        tick(s.cbQtMind, true);
        tick(s.cbTAMOGATASSZOCKiegerszites, true);
        ASSERT_TRUE(chooseTab(s.PageControl1, s.TSPEK));
        // Nine lower case characters are typed. The field turns them into capitals and drops the
        // ninth, so "ab12cd34x" becomes "AB12CD34" while typing, before any save.
        retype(s.edUgyfelAzonosito, str("ab12cd34x"));
        EXPECT_EQ(s.edUgyfelAzonosito->text(), str("AB12CD34"));
        ASSERT_TRUE(chooseTab(s.PageControl1, s.TSOTP));
        retype(s.edTechnikaiAzonosito, str("ois99"));
        retype(s.edJogcimkod, str("123"));
        ASSERT_TRUE(chooseTab(s.PageControl1, s.TSPekdes));
        retype(s.edPEKDESPath, str("/opt/pekdes/pekdes.exe"));
        tick(s.cbPEKDESWaitFor, false);
        ASSERT_TRUE(chooseTab(s.PageControl1, s.TSSpecialis));
        csuszka(s.tbCommandTimeout, 120);
        EXPECT_EQ(s.lbCommandTimeout->text(), str("120 mp"));
        ok(s);
    });
    EXPECT_EQ(eredmeny, IDOK);
    // The path is stored with forward slashes, whatever separators the field showed.
    EXPECT_EQ(param(str("PugyAdatKuldesPath")), QDir::fromNativeSeparators(alapMappa()) + str("|-|-"));
    EXPECT_EQ(param(str("PugyKodTabla")), str("WIN1250|-|-"));
    // This switch is stored as a number in ParamFloat, while cbQtMind below goes to ParamInt as
    // "-|1|-". A reader has to look in the column that belongs to the parameter.
    EXPECT_EQ(param(str("PugyKellMasolatFloppy")), str("-|-|0"));
    // Boxes that were left untouched get a row too: OK writes the shown state and not just the
    // changes.
    EXPECT_EQ(param(str("PugyBrowseForOutputFolder")), str("-|-|0"));
    EXPECT_EQ(param(str("PugySELECTALLTAMOGATAS")), str("-|-|0"));
    EXPECT_EQ(param(str("UtalasLevalogatasFrame_qtmind")), str("-|1|-"));
    EXPECT_EQ(param(str("PugyUgyfelAzonosito")), str("AB12CD34|-|-"));
    EXPECT_EQ(param(str("PugyTechnikaiAzonosito")), str("OIS99|-|-"));
    EXPECT_EQ(param(str("PUGY_OTPT_ORSZAGKOD")), str("HU|-|-"));
    EXPECT_EQ(param(str("PUGY_OTPT_JOGCIM")), str("123|-|-"));
    // OK leaves the organisation type alone although the combo shows "Önkormányzat". That
    // parameter is written by btnAlkalmaz, which this test does not click.
    EXPECT_EQ(param(str("DBTipus")), str("<nincs>"));
    const SettingsKey k = key();
    const QString &sec = ProgramSettingsSection;
    // The time limit is saved under two names with the same value, so both are read. The fallback
    // of 0 differs from 120 and would expose a missing entry.
    EXPECT_EQ(k.readInteger(sec, str("CommandTimeOut_1"), 0), 120);
    EXPECT_EQ(k.readInteger(sec, str("COMMANDTIMEOUT"), 0), 120);
    EXPECT_EQ(k.readString(sec, str("PEKDESPath")), str("/opt/pekdes/pekdes.exe"));
    // The fallback is the opposite of the expected value, here true for an expected false and two
    // lines below false for an expected true. A setting that was not written therefore cannot
    // pass.
    EXPECT_FALSE(k.readBool(sec, str("PEKDESWaitFor"), true));
    EXPECT_EQ(k.readString(sec, str("PEKDESExtension")), str(".TXT"));
    EXPECT_TRUE(k.readBool(sec, str("TAMOGATASSZOCKiegerszites"), false));

    // Read again as stored.
    EXPECT_EQ(lap([](TfrmMainPenzugyPropertySheet &s) {
                  EXPECT_TRUE(s.rbKodTablaWin1250->isChecked());
                  EXPECT_FALSE(s.cbKellMasolat->isChecked());
                  EXPECT_EQ(s.tbCommandTimeout->value(), 120);
                  EXPECT_EQ(s.edTechnikaiAzonosito->text(), str("OIS99"));
                  // Leaving by Cancel makes this second opening a pure reading, and the result
                  // IDCANCEL confirms how it was closed.
                  s.CancelBtn->click();
              }),
              IDCANCEL);
}

TEST_P(MainPenzugyPropertySheetTest, StoredCodePagesAndOutputFoldersReadAndSaveAsTheWritersTakeThem)
{
    // One stored code page: the text in the database, whether the WIN1250 button is then the
    // checked one, and the text that OK writes back.
    struct Case {
        const char *kodTabla;
        bool win1250;
        const char *mentett;
    };
    // An unknown text such as "xyz" reads as WIN1250, whereas a missing row shows 852, as the
    // fresh database test expects. Pressing OK without any edit then replaces "xyz" by "WIN1250".
    const Case kodTablak[] = {{"852", false, "852"}, {"WIN1250", true, "WIN1250"}, {"xyz", true, "WIN1250"}};
    for (const Case &c : kodTablak) {
        SCOPED_TRACE(c.kodTabla);
        store(str("PugyKodTabla"), str(c.kodTabla));
        EXPECT_EQ(lap([&](TfrmMainPenzugyPropertySheet &s) {
                      EXPECT_EQ(s.rbKodTablaWin1250->isChecked(), c.win1250);
                      EXPECT_EQ(s.rbKodTabla852->isChecked(), !c.win1250);
                      ok(s);
                  }),
                  IDOK);
        EXPECT_EQ(param(str("PugyKodTabla")), str(c.mentett) + str("|-|-"));
    }

    // The flag tells whether the default folder is shown in place of the stored text. A path with
    // a drive letter, such as "a:\", gives way to the default, while "/srv/utalas" is kept as it
    // is.
    const std::pair<const char *, bool> mappak[] = {{"a:\\", true},
                                                    {"C:\\Adat\\Utalas", true},
                                                    {"", true},
                                                    {"/srv/utalas", false}};
    for (const auto &[tarolt, alap] : mappak) {
        SCOPED_TRACE(tarolt);
        store(str("PugyAdatKuldesPath"), str(tarolt));
        const QString latszik = alap ? alapMappa() : str(tarolt);
        EXPECT_EQ(lap([&](TfrmMainPenzugyPropertySheet &s) {
                      EXPECT_EQ(s.edAdatKuldesPath->text(), latszik);
                      ok(s);
                  }),
                  IDOK);
        // OK saves what the field shows, so a replaced path is overwritten in the database by the
        // default folder even though nobody edited it.
        EXPECT_EQ(param(str("PugyAdatKuldesPath")), QDir::fromNativeSeparators(latszik) + str("|-|-"));
    }
}

TEST_P(MainPenzugyPropertySheetTest, AnIdWithOtherThanLettersAndDigitsKeepsTheSheetOpenAndWritesNothing)
{
    QStringList uzenetek;
    const int eredmeny = lap([&](TfrmMainPenzugyPropertySheet &s) {
        // The object has to exist while OK is clicked, because it answers the refusal's message
        // box. Its texts are copied to the outer list, which outlives the handler.
        ScriptedMessageBoxes boxes;
        ASSERT_TRUE(chooseTab(s.PageControl1, s.TSOTP));
        retype(s.edTechnikaiAzonosito, str("OIS 1&2"));
        // Another page is brought forward on purpose. The later check on currentWidget() then
        // shows that the refusal itself leads back to the page with the faulty field.
        ASSERT_TRUE(chooseTab(s.PageControl1, s.TSSpecialis));
        ok(s);
        uzenetek = shownTexts(boxes);
        EXPECT_TRUE(s.isVisible());
        EXPECT_EQ(s.PageControl1->currentWidget(), s.TSOTP);
        // The code page belongs to a different page and is valid, yet it has no row either. The
        // ids are checked before anything is written, so a refused save leaves no partial result.
        EXPECT_EQ(param(str("PugyKodTabla")), str("<nincs>"));
        // The same sheet accepts the corrected id. No page has to be chosen, since the refusal has
        // already brought this one forward.
        retype(s.edTechnikaiAzonosito, str("OIS12"));
        ok(s);
    });
    EXPECT_EQ(eredmeny, IDOK);
    EXPECT_EQ(uzenetek,
              QStringList{str("A(z) \"Technikai azonosító\" mező tartalma érvénytelen!\r\rCsak ékezet nélküli "
                              "betűt és számjegyet tartalmazhat.")});
    EXPECT_EQ(param(str("PugyTechnikaiAzonosito")), str("OIS12|-|-"));
}

TEST_P(MainPenzugyPropertySheetTest, ACustomerIdThatWouldReachTheEncryptionProgramAsShellTextIsRefused)
{
    QStringList uzenetek;
    const int eredmeny = lap([&](TfrmMainPenzugyPropertySheet &s) {
        ScriptedMessageBoxes boxes;
        ASSERT_TRUE(chooseTab(s.PageControl1, s.TSPEK));
        // The text is exactly eight characters long, so the length limit does not cut it, and it
        // is the space and the semicolon that cause the refusal.
        retype(s.edUgyfelAzonosito, str("AB 12;rm"));
        ok(s);
        uzenetek = shownTexts(boxes);
        EXPECT_TRUE(s.isVisible());
        EXPECT_EQ(param(str("PugyUgyfelAzonosito")), str("<nincs>"));
        retype(s.edUgyfelAzonosito, str("PEK00123"));
        ok(s);
    });
    EXPECT_EQ(eredmeny, IDOK);
    EXPECT_EQ(uzenetek,
              QStringList{str("A(z) \"Ügyfélazonosító (max. 8 karakter)\" mező tartalma érvénytelen!\r\rCsak ékezet "
                              "nélküli betűt és számjegyet tartalmazhat.")});
    EXPECT_EQ(param(str("PugyUgyfelAzonosito")), str("PEK00123|-|-"));
}

// The organisation type has its own button with a question and is written while the sheet is open.
// Cancel cannot take it back, but it does discard the edits made on other pages.
TEST_P(MainPenzugyPropertySheetTest, ApplyWritesTheOrganisationTypeAtOnceAndCancelKeepsOnlyThat)
{
    QStringList kerdesek;
    const int eredmeny = lap([&](TfrmMainPenzugyPropertySheet &s) {
        ASSERT_TRUE(chooseTab(s.PageControl1, s.TSSzervezet));
        ASSERT_TRUE(chooseIndexByKeys(s.cbDBTipus, 1));
        {
            // "Nem": nothing changes.
            ScriptedMessageBoxes boxes({IDNO});
            QTest::mouseClick(s.btnAlkalmaz, Qt::LeftButton);
            kerdesek << shownTexts(boxes);
        }
        EXPECT_EQ(param(str("DBTipus")), str("<nincs>"));
        // After "Nem" the button stays enabled, so the same choice can be submitted again without
        // touching the combo. It is disabled once the value has been written.
        EXPECT_TRUE(s.btnAlkalmaz->isEnabled());
        {
            ScriptedMessageBoxes boxes({IDYES});
            QTest::mouseClick(s.btnAlkalmaz, Qt::LeftButton);
        }
        EXPECT_FALSE(s.btnAlkalmaz->isEnabled());
        EXPECT_EQ(param(str("DBTipus")), str("-|1|-"));
        // The running program's copy in DataModule1 changes together with the stored row.
        EXPECT_EQ(DataModule1->DBTipus, 1);
        // These two edits, one kept in the database and one in the program settings, exist to be
        // thrown away. Both are looked for after Cancel.
        ASSERT_TRUE(chooseTab(s.PageControl1, s.TSPenzugy));
        tick(s.cbKellMasolat, false);
        ASSERT_TRUE(chooseTab(s.PageControl1, s.TSSpecialis));
        csuszka(s.tbCommandTimeout, 60);
        QTest::mouseClick(s.CancelBtn, Qt::LeftButton);
    });
    EXPECT_EQ(eredmeny, IDCANCEL);
    EXPECT_EQ(kerdesek,
              QStringList{str("A szervezet típusának módosítása minden munkaállomásra érvényes. Folytatja?")});
    EXPECT_EQ(param(str("DBTipus")), str("-|1|-"));
    EXPECT_EQ(param(str("PugyKellMasolatFloppy")), str("<nincs>"));
    EXPECT_FALSE(key().valueExists(ProgramSettingsSection, str("CommandTimeOut_1")));
    // The question was asked twice but there is a single audit row, so the answer "Nem" leaves no
    // trace in the log.
    EXPECT_EQ(auditRows(13), QStringList{QStringLiteral("%1|A szervezet típusa: Járási hivatal (1).|15").arg(m_admin)});
    // The sheet shows what is stored.
    lap([](TfrmMainPenzugyPropertySheet &s) {
        EXPECT_EQ(s.cbDBTipus->currentText(), str("Járási hivatal"));
        s.CancelBtn->click();
    });
}

TEST_P(MainPenzugyPropertySheetTest, TheOrganisationPageShowsOnlyWithRight33)
{
    for (const bool jog : {false, true}) {
        SCOPED_TRACE(jog);
        // Both users have right 4 and differ in right 33 alone, so a difference between the two
        // sheets comes from that right.
        const int user = userWithRights(jog ? QList<int>{4, 33} : QList<int>{4});
        lap(
            [&](TfrmMainPenzugyPropertySheet &s) {
                EXPECT_EQ(s.PageControl1->isTabVisible(s.PageControl1->indexOf(s.TSSzervezet)), jog);
                EXPECT_TRUE(s.PageControl1->isTabVisible(s.PageControl1->indexOf(s.TSSpecialis)));
                s.CancelBtn->click();
            },
            user);
    }
}

TEST_P(MainPenzugyPropertySheetTest, TheLastCommandIsShownOnceOneRan)
{
    QStringList uzenetek;
    // One handler serves both openings and appends to the same list. It uses EXPECT_TRUE for the
    // page, so a failure there still reaches the Cancel click that closes the sheet.
    const auto utolso = [&](TfrmMainPenzugyPropertySheet &s) {
        ScriptedMessageBoxes boxes;
        EXPECT_TRUE(chooseTab(s.PageControl1, s.TSPekdes));
        QTest::mouseClick(s.btnUtolsoParancs, Qt::LeftButton);
        uzenetek << shownTexts(boxes);
        s.CancelBtn->click();
    };
    lap(utolso);
    SettingsKey k = key();
    // Puts a command into the settings as if one had run, without starting a program. The second
    // opening has to show this text unchanged.
    k.writeString(ProgramSettingsSection, str("PEKDESCommand_LastRun"), str("/opt/pekdes.exe E be.txt ki.txt I F"));
    k.sync();
    lap(utolso);
    EXPECT_EQ(
        uzenetek,
        (QStringList{str("Még nem volt a titkosító program futtatva."), str("/opt/pekdes.exe E be.txt ki.txt I F")}));
}

TEST_P(MainPenzugyPropertySheetTest, TheFolderAndFileButtonsWriteTheChosenPathBack)
{
    const QString mappa = path(str("utalasok"));
    const QString munka = path(str("pekdes_munka"));
    const QString program = path(str("pekdes/pekdes.exe"));
    // The program's parent folder is created as well, since QFile would not create missing
    // folders. The empty file has to exist because a dialog that opens a file refuses a name that
    // is not there.
    for (const QString &m : {mappa, munka, QFileInfo(program).absolutePath()})
        ASSERT_TRUE(QDir().mkpath(m));
    QFile f(program);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    // The dialog of a button: its title and the name it offers; the path pasted into its name
    // field and taken.
    struct Valasztas {
        QString cim, ajanlott;
    };
    const auto valaszt = [](const QString &ut, Valasztas &latott) {
        // Registers the answer for the next file dialog, so it has to be called before the button
        // is clicked. The path is copied, but latott is held by reference and must live until the
        // dialog has closed.
        whenModalShown<QFileDialog>([ut, &latott](QFileDialog &d) {
            latott.cim = d.windowTitle();
            // "fileNameEdit" and "buttonBox" are the object names inside Qt's own file dialog. A
            // native dialog has no such children; then nothing is clicked and the failure branch
            // below rejects it.
            auto *nev = d.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            latott.ajanlott = nev ? nev->text() : QString();
            if (nev)
                pasteText(nev, ut);
            auto *gombok = d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
            QPushButton *megnyit = gombok ? gombok->button(QDialogButtonBox::Open) : nullptr;
            // The Open button may be enabled a moment after the name is entered, so the click
            // waits for it.
            if (megnyit && testwait::until([megnyit] { return megnyit->isEnabled(); }))
                QTest::mouseClick(megnyit, Qt::LeftButton);
            // A dialog that is still open would block the sheet behind it. It is rejected so that
            // the test can end with a failure instead of hanging.
            if (d.isVisible()) {
                ADD_FAILURE() << "the dialog did not take " << ut.toStdString();
                d.reject();
            }
        });
    };
    const int eredmeny = lap([&](TfrmMainPenzugyPropertySheet &s) {
        struct Case {
            QWidget *lap;
            QToolButton *gomb;
            QLineEdit *mezo;
            QString ut;
            const char *cim;
        };
        const Case cases[] = {
            {s.TSPenzugy, s.btnAdatKuldesPath, s.edAdatKuldesPath, mappa, "Pénzügy - állományok"},
            {s.TSPekdes, s.btnPEKDESTemp, s.edPEKDESTemp, munka, "PEKDES munkakönyvtár"},
            {s.TSPekdes, s.btnPEKDESPath, s.edPEKDESPath, program, "Titkosító program"},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.cim);
            ASSERT_TRUE(chooseTab(s.PageControl1, c.lap));
            Valasztas latott;
            valaszt(c.ut, latott);
            QTest::mouseClick(c.gomb, Qt::LeftButton);
            EXPECT_EQ(latott.cim, str(c.cim));
            EXPECT_EQ(c.mezo->text(), QDir::toNativeSeparators(c.ut));
        }
        // Chosen again, the program's dialog starts in its folder on "pekdes.exe".
        Valasztas latott;
        valaszt(program, latott);
        QTest::mouseClick(s.btnPEKDESPath, Qt::LeftButton);
        // The proposed name is the bare file name, although the field holds the full path.
        EXPECT_EQ(latott.ajanlott, str("pekdes.exe"));
        ok(s);
    });
    EXPECT_EQ(eredmeny, IDOK);
    EXPECT_EQ(param(str("PugyAdatKuldesPath")), mappa + str("|-|-"));
    EXPECT_EQ(key().readString(ProgramSettingsSection, str("PEKDESTemp")), munka);
    EXPECT_EQ(key().readString(ProgramSettingsSection, str("PEKDESPath")), program);
}

// The bodies above are TEST_P and need an instantiation to run; this line supplies it for the
// fixture.
KALVORA_DB_TEST_SUITE(MainPenzugyPropertySheetTest);
