// The template manager: the kinds it lists, the duplicate check, editing in the word processor
// and in an external editor, stored names with a folder part, the settings sheet and the
// export of a kind's templates.

#include "tests/common/iratminta/IratmintaTestSupport.h"

#include "common/ui/base/PropertySheet.h"
#include "common/ui/templates/IratmintaIntezo.h"
#include "common/model/templates/IratmintaService.h"
#include "common/ui/output/SaveXLS.h"
#include "platform/files/CodePage.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestEvents.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTextEdit>

using namespace admintest;

// Exercises the template window in the program that lists kinds instead of groups: the master list
// holds rows of EllForma and the detail list the templates whose EllatasID points to the chosen
// kind, under module 14. Tests prepare rows and files, open the window, choose a kind and trigger
// actions, then compare datasets, table rows, messages, opened files and exported files. Settings
// outlive a window, so some tests close it and open another to see what was kept. Dialog hooks and
// message answers must be in place before the action that uses them.
class IratmintaIntezoTest : public IratmintaIntezoDbTest {
protected:
    static QStringList kinds(TfrmIratmintaIntezo *w) { return column(*w->quMaster, QStringLiteral("EllformaID")); }
    // Adds a template through the window's detail list.
    static void insert(TfrmIratmintaIntezo *w, const QString &name, const QString &file)
    {
        // Unlike a helper that cleans up, this one leaves the dataset as the post left it. The
        // caller finds out by isEditing() whether the row was saved, and has to cancel a refused
        // one itself.
        trigger(w, w->aInsertDetailDS);
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
        w->quDetail->fieldByName(QStringLiteral("IratmintaNev"))->setAsString(name);
        w->quDetail->fieldByName(QStringLiteral("IratmintaFileName"))->setAsString(file);
        trigger(w, w->aPostDetailDS);
    }
};

using IratmintaIntezoOnBothEnginesTest = IratmintaIntezoTest;

TEST_P(IratmintaIntezoOnBothEnginesTest, ListsTheProgramsKindsWithTheCircularLettersEvenWhenInactive)
{
    ScriptedMessageBoxes boxes;
    // Three inactive kinds with different outcomes: 4001 is still listed here, 4002 appears only
    // under program type 13 further down, and 5002 is hidden like an ordinary inactive kind.
    exec(QStringLiteral("UPDATE EllForma SET Aktiv = 0 WHERE EllFormaID IN (4001, 4002, 5002)"));
    exec(QStringLiteral("UPDATE EllForma SET DBTipus = 1 WHERE EllFormaID = 2201"));
    // DBTipus 2 does not take 5001 off the list, whereas DBTipus 1 hides 2201.
    exec(QStringLiteral("UPDATE EllForma SET DBTipus = 2, FolyositasDisplay = 1 WHERE EllFormaID = 5001"));
    addTemplate(QStringLiteral("Határozat"), QStringLiteral("hat.rtf"), 2103);
    addTemplate(QStringLiteral("Körlevél"), QStringLiteral("kor.rtf"), 4001);
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Iratminta intéző"));
    EXPECT_EQ(w->Tag(), 12015);
    const QStringList welfare = kinds(w.get());
    EXPECT_TRUE(welfare.contains(QStringLiteral("4001")));
    EXPECT_TRUE(welfare.contains(QStringLiteral("2103")));
    EXPECT_TRUE(welfare.contains(QStringLiteral("5001")));
    for (const char *hidden : {"4002", "5002", "2201", "5013"})
        EXPECT_FALSE(welfare.contains(QString::fromLatin1(hidden))) << hidden;
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("EllformaID"), 2103));
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Fizetes"))->asString(), QString::fromUtf8("Pénzben"));
    // The complete list is compared, so the circular letter's template must not show up under this
    // kind.
    EXPECT_EQ(column(*w->quDetail, QStringLiteral("IratmintaNev")), QStringList{QString::fromUtf8("Határozat")});
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("EllformaID"), 5001));
    // The column is empty for 5001, while 2103 has a text in it; the pair shows that the value
    // follows the row and is not a constant.
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Fizetes"))->asString(), QString());
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("EllformaID"), 4001));
    EXPECT_EQ(column(*w->quDetail, QStringLiteral("IratmintaNev")), QStringList{QString::fromUtf8("Körlevél")});
    // kinds are only listed
    EXPECT_FALSE(w->CanInsert());
    EXPECT_FALSE(w->CanModify());
    EXPECT_FALSE(w->CanDelete());
    EXPECT_TRUE(w->CanDeleteDetail());
    // The first window is destroyed before the program type changes, so the next one is built
    // entirely under the new type.
    w.reset();

    // the child-protection program: its own circular letter
    programIdentity().ProgramType = 13;
    auto child = open();
    EXPECT_TRUE(kinds(child.get()).contains(QStringLiteral("4002")));
    EXPECT_FALSE(kinds(child.get()).contains(QStringLiteral("4001")));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_P(IratmintaIntezoOnBothEnginesTest, ASecondTemplateOfTheSameNameIsRefusedAndStaysInEdit)
{
    ScriptedMessageBoxes boxes;
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("EllformaID"), 2103));
    insert(w.get(), QString::fromUtf8("Határozat"), QStringLiteral("hat.rtf"));
    // The helper returns nothing, so leaving the editing state is what shows that the first post
    // went through.
    EXPECT_FALSE(w->quDetail->isEditing());
    // Module, kind and the active flag were not typed by the test; the count of 1 shows that the
    // new row got 14, 2103 and 1 by itself.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Iratminta WHERE IratmintaNev = ? AND ModulID = 14 AND "
                                   "EllatasID = 2103 AND Aktiv = 1"),
                    {QString::fromUtf8("Határozat")})
                  .toInt(),
              1);
    // The file name differs, so it is the repeated template name under the same kind that is
    // refused.
    insert(w.get(), QString::fromUtf8("Határozat"), QStringLiteral("masik.rtf"));
    EXPECT_EQ(shownTexts(boxes), QStringList{QString::fromUtf8("A megadott adat már rögzítve lett!")});
    // The row stays in insert state after the refusal, so what was typed can still be corrected.
    // The test then has to cancel it before moving to another kind.
    EXPECT_EQ(w->quDetail->state(), DatasetState::Insert);
    trigger(w.get(), w->aCancelDetailDS);
    // the same name under another kind is another template
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("EllformaID"), 5001));
    insert(w.get(), QString::fromUtf8("Határozat"), QStringLiteral("hat.rtf"));
    EXPECT_FALSE(w->quDetail->isEditing());
    // Still the one message from the refusal above, as the recorder was not cleared: the second
    // kind caused no new one.
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM Iratminta WHERE IratmintaNev = ?"), {QString::fromUtf8("Határozat")})
            .toInt(),
        2);
    // the database refuses a duplicate written past the window
    QSqlQuery q(conn());
    q.prepare(QStringLiteral("INSERT INTO Iratminta (IratmintaNev, IratmintaFileName, EllatasID, ModulID) VALUES (?, "
                             "'x.rtf', 2103, 14)"));
    q.addBindValue(QString::fromUtf8("Határozat"));
    EXPECT_FALSE(q.exec());
}

TEST_P(IratmintaIntezoTest, EditingStartsTheWordProcessorOrTheExternalEditor)
{
    ScriptedMessageBoxes boxes;
    writeAll(m_folder + QStringLiteral("hat.rtf"), QByteArray("{\\rtf1 Hat\\par}"));
    writeAll(m_folder + QStringLiteral("sablonok/level.rtf"), QByteArray("{\\rtf1 Level\\par}"));
    const int hat = addTemplate(QString::fromUtf8("Határozat"), QStringLiteral("hat.rtf"), 2103);
    // Stored names may use a backslash between folder and file; the checks below expect the same
    // file with a forward slash, "sablonok/level.rtf" under the template folder.
    const int level = addTemplate(QString::fromUtf8("Levél"), QStringLiteral("sablonok\\level.rtf"), 2103);
    const int uj = addTemplate(QString::fromUtf8("Új"), QStringLiteral("uj\\ures.rtf"), 2103);
    const int kint = addTemplate(QString::fromUtf8("Kint"), QStringLiteral("..\\titok.rtf"), 2103);
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("EllformaID"), 2103));

    // "Szerkesztés...": the suite's word processor with the variable file
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("IratmintaID"), hat));
    // Choosing the row loads the preview, where the closing \par of the file becomes the line
    // break after "Hat".
    EXPECT_EQ(w->reTartalom->toPlainText(), QStringLiteral("Hat\n"));
    trigger(w.get(), w->aSzerkesztes);
    EXPECT_EQ(recorded(QStringLiteral("pennard.args")),
              (QStringList{QStringLiteral("-USEPARAMETERFILE"), QStringLiteral("-PF"), PennardVarIniFileName()}));

    // a stored name with a folder part opens that file below the template folder, and the
    // other rows still find theirs
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("IratmintaID"), level));
    EXPECT_EQ(w->reTartalom->toPlainText(), QStringLiteral("Level\n"));
    trigger(w.get(), w->aKulsoSzerkesztes);
    EXPECT_EQ(m_opened, QStringList{m_folder + QStringLiteral("sablonok/level.rtf")});
    EXPECT_EQ(recorded(QString::fromLatin1("kordeval.args")), QStringList{QString()});
    // The folder part belongs to the one template. If it were added to the window's path,
    // "hat.rtf" would be looked for in the subfolder and the preview below would fail.
    EXPECT_EQ(w->IratmintaPath, m_folder);
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("IratmintaID"), hat));
    EXPECT_EQ(w->reTartalom->toPlainText(), QStringLiteral("Hat\n"));
    EXPECT_TRUE(boxes.shown().isEmpty());

    // a missing file: nothing without Yes, an empty document after it
    m_opened.clear();
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("IratmintaID"), uj));
    // The preview reports the missing file in its own text, with the name as stored including the
    // backslash, and no message box is used for it.
    EXPECT_EQ(w->reTartalom->toPlainText(), QString::fromUtf8("Hiba.\n\nA \"uj\\ures.rtf\" fájl nem található!"));
    // Queued ahead of the action, since the question is answered while trigger() is running.
    boxes.addAnswer(IDNO);
    trigger(w.get(), w->aKulsoSzerkesztes);
    EXPECT_EQ(shownTexts(boxes),
              QStringList{QString::fromUtf8("Nem létezik a hivatkozott dokumentum, létrehozzunk egy üreset?")});
    EXPECT_FALSE(QFile::exists(m_folder + QStringLiteral("uj/ures.rtf")));
    EXPECT_TRUE(m_opened.isEmpty());
    boxes.addAnswer(IDYES);
    trigger(w.get(), w->aKulsoSzerkesztes);
    // Nothing in this test makes the "uj" folder, so creating the empty document must also provide
    // the folder it goes into.
    EXPECT_EQ(readAll(m_folder + QStringLiteral("uj/ures.rtf")), IratmintaService::EmptyRtf());
    EXPECT_EQ(m_opened, QStringList{m_folder + QStringLiteral("uj/ures.rtf")});

    // a name leading out of the folder is refused
    m_opened.clear();
    boxes.clear();
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("IratmintaID"), kint));
    trigger(w.get(), w->aKulsoSzerkesztes);
    // The message quotes the stored name unchanged, backslash included, and not the resolved path.
    EXPECT_EQ(
        shownTexts(boxes),
        QStringList{QString::fromUtf8("Az iratminta fájlneve a sablonok mappáján kívülre mutat: '..\\titok.rtf'")});
    EXPECT_TRUE(m_opened.isEmpty());

    // the external editor chosen: "Szerkesztés..." is not offered
    EXPECT_FALSE(w->cbKulso->isChecked());
    // Checked before the tick, so that the action's disappearance afterwards can be put down to
    // the tick box.
    EXPECT_TRUE(w->aSzerkesztes->isVisible());
    tick(w->cbKulso, true);
    EXPECT_FALSE(w->aSzerkesztes->isVisible());
    EXPECT_FALSE(w->btnSzerkesztes->isVisible());
    // Closing the window comes before reading the setting; the window opened after it then has to
    // start from the stored choice.
    w.reset();
    EXPECT_TRUE(programSettings().readBool(QStringLiteral("Settings"), QStringLiteral("KulsoSzovegszerkeszto"), false));
    auto again = open();
    EXPECT_FALSE(again->aSzerkesztes->isVisible());
}

TEST_P(IratmintaIntezoTest, TheFileButtonStoresTheChosenFilesBareNameWhileEditing)
{
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("EllformaID"), 2103));
    // Replaces the file dialog and checks what it is given: the template folder as the starting
    // place and this program's filter, which is wider than RTF.
    IratmintaFileChooser = [this](QWidget *, const QString &folder, const QString &filters) {
        EXPECT_EQ(folder, m_folder);
        EXPECT_EQ(filters, QStringLiteral("Rich text|*.rtf|Word (*.doc)|*.doc|Oppen Office (*.odt)|*.odt|Mind|*.*"));
        return path(QStringLiteral("letoltes/behivo.odt"));
    };
    // The file button follows the editing state, so the states are refreshed once before the
    // insert to see it disabled.
    w->UpdateActions();
    EXPECT_FALSE(w->aFileSelect->isEnabled());
    trigger(w.get(), w->aInsertDetailDS);
    // Module and kind are set as soon as the insert begins, before anything is typed or posted.
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("ModulID"))->asInteger(), 14);
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("EllatasID"))->asInteger(), 2103);
    ASSERT_TRUE(w->aFileSelect->isEnabled());
    trigger(w.get(), w->aFileSelect);
    // The folder is cut off but the extension is kept, so choosing an .odt file does not give an
    // .rtf name.
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("IratmintaFileName"))->asString(), QStringLiteral("behivo.odt"));
    trigger(w.get(), w->aCancelDetailDS);
}

TEST_P(IratmintaIntezoTest, TheSettingsSheetReReadsTheTemplateSettingsOnlyAfterOk)
{
    auto w = open();
    ASSERT_EQ(w->IratmintaPath, m_folder);
    ASSERT_FALSE(w->Kulso());
    // Cancel has to come first: OK changes the window's own path and choice, and the checks for an
    // unchanged window would fail after it.
    for (int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer);
        // Starts at 0 in each pass, so the check for 2 also fails if the sheet never appeared.
        int mask = 0;
        // Registered before the action, because the sheet is modal and trigger() returns only once
        // it has been closed.
        whenModalShown<TfrmPropertySheet>([&](TfrmPropertySheet &sheet) {
            mask = sheet.PSType();
            // Both settings are changed before either button is pressed, so the stored values are
            // the same in both passes and only the answer makes the difference.
            setProgramValue(QStringLiteral("IratmintaPath"), path(QStringLiteral("ujsablonok")));
            setProgramValue(QStringLiteral("KulsoSzovegszerkeszto"), true);
            (answer == IDOK ? sheet.OKBtn : sheet.CancelBtn)->click();
        });
        trigger(w.get(), w->aProperty);
        EXPECT_EQ(mask, 2);
        if (answer == IDOK) {
            EXPECT_EQ(w->IratmintaPath, path(QStringLiteral("ujsablonok")) + u'/');
            EXPECT_TRUE(w->Kulso());
            EXPECT_FALSE(w->aSzerkesztes->isVisible());
        } else {
            EXPECT_EQ(w->IratmintaPath, m_folder);
            EXPECT_FALSE(w->Kulso());
        }
        // Puts the stored values back, so that the second pass begins with settings that agree
        // with what the window still holds.
        setProgramValue(QStringLiteral("IratmintaPath"), path(QStringLiteral("sablonok")));
        setProgramValue(QStringLiteral("KulsoSzovegszerkeszto"), false);
    }
}

TEST_P(IratmintaIntezoOnBothEnginesTest, ExportWritesTheKindsTemplatesInTheChosenKind)
{
    ScriptedMessageBoxes boxes;
    // The rows for the script cover what is hard to write as SQL: null columns here, and in the
    // next one an apostrophe in the name, accented text, a backslash in the file name and an
    // inactive template.
    exec(QStringLiteral("INSERT INTO Iratminta (IratmintaNev, Iratminta, IratmintaFileName, EllatasID, CsoportID, "
                        "ModulID, Aktiv, OwnerID, DBTipus) VALUES (?, NULL, ?, 2103, NULL, 14, 1, 5, NULL)"),
         {QString::fromUtf8("Határozat"), QStringLiteral("hat.rtf")});
    exec(QStringLiteral("INSERT INTO Iratminta (IratmintaNev, Iratminta, IratmintaFileName, EllatasID, CsoportID, "
                        "ModulID, Aktiv, OwnerID, DBTipus) VALUES (?, ?, ?, 2103, 3, 14, 0, NULL, 0)"),
         {QString::fromUtf8("O'Brien levél"), QStringLiteral("szöveg"), QStringLiteral("sablonok\\ob.rtf")});
    // Belongs to another kind and must therefore be missing from the export of 2103.
    addTemplate(QStringLiteral("Más"), QStringLiteral("mas.rtf"), 5001);
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("EllformaID"), 2103));

    // the save dialog offers the seven kinds, the SQL script first
    int offered = 0;
    QString filters;
    // Replaces the save dialog. The index is read on entry, before anything could change it, so it
    // is the kind the window preselects: 5, the SQL script.
    TfrmBaseZimra::SaveFileChooser = [&](QWidget *, const QString &, const QString &f, int *index) {
        offered = *index;
        filters = f;
        return path(QStringLiteral("iratminta.sql"));
    };
    trigger(w.get(), w->aExport);
    EXPECT_EQ(offered, 5);
    // The filter entries are separated by double semicolons, so seven pieces mean seven kinds
    // offered.
    EXPECT_EQ(filters.split(QStringLiteral(";;")).size(), 7);
    // Compared byte for byte with the stored script, so a change in row order, quoting, encoding
    // or line ends fails the test.
    EXPECT_EQ(readAll(path(QStringLiteral("iratminta.sql"))),
              readAll(QStringLiteral(KALVORA_TEST_DATA_DIR "/fixtures/iratminta_2103.sql")));

    // CSV and spreadsheet through the export dialog
    for (int kind : {3, 4}) {
        // The handler is set anew in each pass, ahead of the export that opens the modal dialog,
        // and accepts it unchanged.
        whenModalShown<TfrmSaveEXCEL>([](TfrmSaveEXCEL &d) { d.Actok->trigger(); });
        w->ExportToFile(path(kind == 3 ? QStringLiteral("iratminta.csv") : QStringLiteral("iratminta.xls")), kind);
    }
    // The CSV is written in code page 1250; decoding it as UTF-8 would spoil the accented names
    // searched for below.
    const QString csv = decodeCodePage(readAll(path(QStringLiteral("iratminta.csv"))), CodePage::CP1250);
    EXPECT_TRUE(csv.contains(QString::fromUtf8("Határozat"))) << csv.toStdString();
    // This template is inactive, so the export includes rows regardless of the active flag.
    EXPECT_TRUE(csv.contains(QString::fromUtf8("O'Brien levél")));
    EXPECT_FALSE(csv.contains(QStringLiteral("Más")));
    // The name passed in ended in .xls, but the file is found as .xlsx. Such a workbook is a zip
    // package, and those begin with the letters PK.
    EXPECT_TRUE(readAll(path(QStringLiteral("iratminta.xlsx"))).startsWith("PK"));

    // Word and HTML say how it ended
    w->ExportToFile(path(QStringLiteral("iratminta.doc")), 6);
    w->ExportToFile(path(QStringLiteral("iratminta.html")), 7);
    // The folder does not exist, so the file cannot be written; the failure has to come back as a
    // message, third in the list after the two successes.
    w->ExportToFile(path(QStringLiteral("nincs/ilyen/mappa/iratminta.html")), 7);
    EXPECT_EQ(shownTexts(boxes),
              (QStringList{QString::fromUtf8("Adatok exportálása kész!"), QString::fromUtf8("Adatok exportálása kész!"),
                           QString::fromUtf8("Adatok exportálása nem sikerült!")}));
    EXPECT_TRUE(
        QString::fromUtf8(readAll(path(QStringLiteral("iratminta.html")))).contains(QString::fromUtf8("Határozat")));
}

// The fixture has two names through the alias, and each registers its own tests, so both need an
// instantiation line.
KALVORA_WINDOW_TEST_SUITE(IratmintaIntezoTest);
KALVORA_DB_TEST_SUITE(IratmintaIntezoOnBothEnginesTest);
