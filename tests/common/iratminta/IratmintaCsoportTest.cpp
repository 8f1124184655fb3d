// The template manager of a program that groups its templates (the registry): the groups it
// lists, a new template's group and module, the file name's ".rtf", the duplicate check within a
// group, the file dialogs, the two editing actions and the desktop's refusal of programs.

#include "tests/common/iratminta/IratmintaTestSupport.h"

#include "common/ui/templates/IratmintaIntezo.h"
#include "common/model/templates/IratmintaService.h"
#include "common/model/lib/CommFunc.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestModal.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestGrid.h"

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

using namespace admintest;

// Sets program type 12 and drives the template window as a user would: rows go into the tables
// first, the window opens on them, a group is chosen in the master list, and actions run on the
// detail list below it. Results are read back from the datasets, the Iratminta table, the recorded
// message boxes and the list of files handed to the desktop. Because a new template takes the
// group of the current master row, a test chooses its group before inserting. The settings, the
// template folder and the chooser hooks are shared with the base fixture.
class IratmintaCsoportTest : public IratmintaIntezoDbTest {
protected:
    void SetUp() override
    {
        IratmintaIntezoDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so the
        // outcome has to be tested here before the set-up goes on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Comes after the base set-up and before a test calls open(), so that the window is built
        // as the grouping program.
        programIdentity().ProgramType = 12;
    }
    // Adds a template to the current group through the window; whether it was saved.
    static bool insert(TfrmIratmintaIntezo *w, const QString &name, const QString &file)
    {
        // The caller must have chosen a master row already, since the inserted row belongs to the
        // group that is current at this moment.
        trigger(w, w->aInsertDetailDS);
        EXPECT_EQ(w->quDetail->state(), DatasetState::Insert);
        w->quDetail->fieldByName(QStringLiteral("IratmintaNev"))->setAsString(name);
        w->quDetail->fieldByName(QStringLiteral("IratmintaFileName"))->setAsString(file);
        trigger(w, w->aPostDetailDS);
        // A refused post leaves the dataset in its editing state, and that is the only sign of
        // failure used here; the message itself stays in the caller's box recorder.
        if (!w->quDetail->isEditing())
            return true;
        // Drops the refused row, so that the next insert or a move to another group does not start
        // with a pending edit.
        trigger(w, w->aCancelDetailDS);
        return false;
    }
    // A registry template row of the group; its id.
    int addGroupTemplate(const QString &name, const QString &file, int csoport)
    {
        // Module 12 is fixed in the statement because it matches the program type from SetUp; a
        // row with another module would not be listed in this window.
        exec(QStringLiteral("INSERT INTO Iratminta (IratmintaNev, IratmintaFileName, CsoportID, ModulID) VALUES (?, ?, "
                            "?, 12)"),
             {name, file, csoport});
        // The highest id is that of the row just written as long as ids ascend and nothing else
        // inserts in between.
        return value(QStringLiteral("SELECT MAX(IratmintaID) FROM Iratminta")).toInt();
    }
};

using IratmintaCsoportOnBothEnginesTest = IratmintaCsoportTest;

TEST_P(IratmintaCsoportOnBothEnginesTest, ListsTheActiveGroupsAndUnderEachItsTemplatesOfTheProgram)
{
    ScriptedMessageBoxes boxes;
    // Switched off before the window opens, because the group list is checked as it was loaded at
    // opening.
    exec(QStringLiteral("UPDATE IktIratmintakat SET Aktiv = 0 WHERE CsoportID = 22"));
    addGroupTemplate(QString::fromUtf8("Kölcsönző lap"), QStringLiteral("kolcs.rtf"), 21);
    addTemplate(QString::fromUtf8("Segély"), QStringLiteral("seg.rtf"), 2103, 14);
    // Lies in the right group but carries module 14. With the row above, which has a kind and no
    // group, it shows that both the group and the module must match: of the three templates one is
    // expected under group 21.
    exec(QStringLiteral("INSERT INTO Iratminta (IratmintaNev, IratmintaFileName, CsoportID, ModulID) VALUES ('Más', "
                        "'mas.rtf', 21, 14)"));
    auto w = open();
    EXPECT_TRUE(w->Csoportos());
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Iratminta intéző"));
    EXPECT_EQ(w->Tag(), 12015);
    const QStringList groups = column(*w->quMaster, QStringLiteral("CsoportID"));
    // Looks for each id separately, so further groups in the list would not fail the test; group
    // 22 needs its own check that it is absent.
    for (const char *shown : {"1", "2", "3", "4", "5", "15", "16", "17", "18", "20", "21", "23"})
        EXPECT_TRUE(groups.contains(QString::fromLatin1(shown))) << shown;
    EXPECT_FALSE(groups.contains(QStringLiteral("22")));
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("Megnevezes"))->displayLabel(),
              QString::fromUtf8("Iratminta csoport"));
    // Moving the master row is what loads the detail list, so the two checks on the name box and
    // the templates depend on it.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("CsoportID"), 21));
    EXPECT_EQ(w->edMegnevezes->text(), QString::fromUtf8("Kölcsönzés"));
    EXPECT_TRUE(w->edMegnevezes->isReadOnly());
    EXPECT_EQ(column(*w->quDetail, QStringLiteral("IratmintaNev")), QStringList{QString::fromUtf8("Kölcsönző lap")});
    // the groups are only listed; the templates are kept
    EXPECT_FALSE(w->CanInsert());
    EXPECT_FALSE(w->CanModify());
    EXPECT_FALSE(w->CanDelete());
    EXPECT_TRUE(w->CanDeleteDetail());
    // no preview and no export; the editing actions under "Szerkesztés"
    EXPECT_EQ(qobject_cast<QTabWidget *>(w->pageDetail)->indexOf(w->TSTartalom), -1);
    EXPECT_FALSE(w->aExport->isVisible());
    EXPECT_TRUE(w->FileOpen1->isVisible());
    EXPECT_EQ(w->FileOpen1->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(w->sbrnWp->text(), QString::fromUtf8("Szerkesztés"));
    QStringList popup;
    for (const QAction *a : w->PopupMenuszovegszerkeszto->actions())
        popup << a->text();
    // The whole list is compared, so both the order and the number of menu entries count.
    EXPECT_EQ(popup,
              (QStringList{QString::fromUtf8("Szövegszerkesztő..."), QString::fromUtf8("Külső szövegszerkesztő")}));
    EXPECT_EQ(w->aSzerkesztes->toolTip(), QString::fromUtf8("Szövegszerkesztő indítása"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_P(IratmintaCsoportOnBothEnginesTest, ANewTemplateTakesTheGroupTheModuleAndAnRtfNameUniqueInItsGroup)
{
    ScriptedMessageBoxes boxes;
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("CsoportID"), 21));
    // Typed and stored names side by side. Blanks at both ends go, and ".rtf" is added unless the
    // name already ends in it in whatever case: "  level " becomes "level.rtf", "Level.RTF" stays
    // as it is. Another extension is not replaced, so "jegyzet.txt" becomes "jegyzet.txt.rtf".
    const struct {
        const char *name;
        const char *typed;
        const char *saved;
    } names[] = {
        {"Levél", "  level ", "level.rtf"},
        {"Levél nagy", "Level.RTF", "Level.RTF"},
        {"Vegyes", " minta.Rtf  ", "minta.Rtf"},
        {"Szöveg", "jegyzet.txt", "jegyzet.txt.rtf"},
    };
    for (const auto &c : names) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(insert(w.get(), QString::fromUtf8(c.name), QString::fromUtf8(c.typed)));
        // Each pass uses a different template name, so the name alone finds the row that this pass
        // saved.
        const QVariantList row = QVariantList{QString::fromUtf8(c.name)};
        EXPECT_EQ(
            value(QStringLiteral("SELECT IratmintaFileName FROM Iratminta WHERE IratmintaNev = ?"), row).toString(),
            QString::fromUtf8(c.saved));
        EXPECT_EQ(value(QStringLiteral("SELECT CsoportID FROM Iratminta WHERE IratmintaNev = ?"), row).toInt(), 21);
        EXPECT_EQ(value(QStringLiteral("SELECT ModulID FROM Iratminta WHERE IratmintaNev = ?"), row).toInt(), 12);
        // A grouped template has no kind: the group column is filled and EllatasID stays null.
        EXPECT_TRUE(value(QStringLiteral("SELECT EllatasID FROM Iratminta WHERE IratmintaNev = ?"), row).isNull());
    }
    // The recorder has to be empty here, as the next message check compares the complete list of
    // texts.
    EXPECT_TRUE(boxes.shown().isEmpty());

    // "Értesítő" twice in 21 is refused, once in 21 and once in 22 is allowed
    ASSERT_TRUE(insert(w.get(), QString::fromUtf8("Értesítő"), QStringLiteral("ertesito")));
    // Only the file name differs from the saved row, so the duplicate is judged by the template's
    // name within the group.
    EXPECT_FALSE(insert(w.get(), QString::fromUtf8("Értesítő"), QStringLiteral("masik")));
    EXPECT_EQ(shownTexts(boxes), QStringList{QString::fromUtf8("A megadott adat már rögzítve lett!")});
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("CsoportID"), 22));
    EXPECT_TRUE(insert(w.get(), QString::fromUtf8("Értesítő"), QStringLiteral("ertesito")));
    // One row from group 21 and one from group 22; the refused attempt between them must not have
    // left a third.
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM Iratminta WHERE IratmintaNev = ?"), {QString::fromUtf8("Értesítő")})
            .toInt(),
        2);
    // an empty file name is refused by the required-field check
    boxes.clear();
    // Three blanks must count as empty. Had the extension been added before the check, the field
    // would hold ".rtf" and pass as filled.
    EXPECT_FALSE(insert(w.get(), QStringLiteral("Üres"), QStringLiteral("   ")));
    EXPECT_EQ(boxes.shown().size(), 1);

    // the database refuses a duplicate within a group written past the window
    QSqlQuery q(conn());
    q.prepare(QStringLiteral("INSERT INTO Iratminta (IratmintaNev, IratmintaFileName, CsoportID, ModulID) VALUES (?, "
                             "'x.rtf', 21, 12)"));
    q.addBindValue(QString::fromUtf8("Értesítő"));
    EXPECT_FALSE(q.exec());
}

TEST_P(IratmintaCsoportTest, TheFileDialogsStoreTheChosenFilesBareNameWhileEditing)
{
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("CsoportID"), 3));
    QStringList asked;
    // Replaces the file dialog. It records the filter text of each call in a local list captured
    // by reference, so it may run only while this test's locals exist.
    IratmintaFileChooser = [&](QWidget *, const QString &folder, const QString &filters) {
        EXPECT_EQ(folder, m_folder);
        asked << filters;
        // The chosen file lies in a folder other than the template folder, which makes a stored
        // bare name distinguishable from a stored path.
        return path(QStringLiteral("letoltes/eloadoiv.rtf"));
    };
    // Refreshes the enabled states explicitly, so that both file actions are seen disabled while
    // no row is being edited.
    w->UpdateActions();
    EXPECT_FALSE(w->aFileSelect->isEnabled());
    EXPECT_FALSE(w->FileOpen1->isEnabled());
    trigger(w.get(), w->aInsertDetailDS);
    EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("CsoportID"))->asInteger(), 3);
    for (QAction *a : {w->aFileSelect, w->FileOpen1}) {
        // Emptied before each action; otherwise the second action would pass on the name left by
        // the first.
        w->quDetail->fieldByName(QStringLiteral("IratmintaFileName"))->setAsString(QString());
        ASSERT_TRUE(a->isEnabled());
        trigger(w.get(), a);
        EXPECT_EQ(w->quDetail->fieldByName(QStringLiteral("IratmintaFileName"))->asString(),
                  QStringLiteral("eloadoiv.rtf"));
    }
    // The filters appear in the order of the loop: first that of aFileSelect, then the longer one
    // of FileOpen1, which also offers text files.
    EXPECT_EQ(asked,
              (QStringList{QStringLiteral("Rich Text Format|*.rtf"),
                           QString::fromUtf8("Rich text formátum (*.rtf)|*.rtf|Szöveges dokumentum (*.txt)|*.txt")}));
    // Ends the pending insert before the window goes, so no row is saved.
    trigger(w.get(), w->aCancelDetailDS);
}

TEST_P(IratmintaCsoportTest, TheWordProcessorOpensTheTemplateWithoutFilling)
{
    const int level = addGroupTemplate(QString::fromUtf8("Levél"), QStringLiteral("level.rtf"), 1);
    writeAll(m_folder + QStringLiteral("level.rtf"), QByteArray("{\\rtf1 Level\\par}"));
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("CsoportID"), 1));
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("IratmintaID"), level));
    // The choice of editor has to be the built-in one beforehand, or the start recorded below
    // would prove nothing about this action.
    ASSERT_FALSE(w->Kulso());
    trigger(w.get(), w->aSzerkesztes);
    // The command line names only the parameter file. Which template is opened, and whether it is
    // filled, can therefore be checked only in the contents of that file.
    EXPECT_EQ(recorded(QStringLiteral("pennard.args")),
              (QStringList{QStringLiteral("-USEPARAMETERFILE"), QStringLiteral("-PF"), PennardVarIniFileName()}));
    const QString vars = QString::fromUtf8(readAll(PennardVarIniFileName()));
    // the template's file, without merging
    EXPECT_TRUE(vars.contains(QStringLiteral("FileName=") + m_folder + QStringLiteral("level.rtf")))
        << vars.toStdString();
    EXPECT_TRUE(vars.contains(QStringLiteral("Feldolgozas=0"))) << vars.toStdString();
    // The list of files opened through the desktop stays empty, so the two ways of editing do not
    // both run.
    EXPECT_TRUE(m_opened.isEmpty());
}

TEST_P(IratmintaCsoportTest, TheExternalEditorFlipsItsChoiceAndOpensTheFileThroughTheDesktop)
{
    ScriptedMessageBoxes boxes;
    // the template cutter stand-in runs until told to end, counting its starts
    const QString runs = path(QStringLiteral("record/kordeval.runs"));
    const QString stop = path(QStringLiteral("record/kordeval.stop"));
    // (a short name of its own: the process table keeps 15 characters of a script's name)
    static int counter = 0;
    // The process id and a counter that lives across the test's parameter runs keep the names
    // apart. Even process id 4194304 with counter 12 gives "Kv4194304_12", 12 characters, which
    // fits the limit of 15 and so is found whole by existsProcess().
    const QString cutter = path(QStringLiteral("bin/Kv%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter));
    // Each start appends one line "x" to the runs file, then the script polls every 0.05 seconds
    // until the stop file exists. The line count is thus the number of starts, and the process
    // stays alive for as long as the test needs it.
    writeAll(cutter,
             QStringLiteral("#!/bin/sh\necho x >> '%1'\nwhile [ ! -e '%2' ]; do sleep 0.05; done\n")
                 .arg(runs, stop)
                 .toUtf8());
    QFile::setPermissions(cutter, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SettingsKey suite = SettingsKey::suite();
    suite.writeString(QStringLiteral("Settings"), QStringLiteral("KordevalProgram"), cutter);
    suite.sync();
    const int uj = addGroupTemplate(QString::fromUtf8("Új"), QStringLiteral("uj.rtf"), 21);
    const int teljes = addGroupTemplate(QString::fromUtf8("Teljes"), m_folder + QStringLiteral("kint/teljes.rtf"), 21);
    const int kivul = addGroupTemplate(QString::fromUtf8("Kívül"), path(QStringLiteral("titok.rtf")), 21);
    // This file exists and lies inside the template folder, so its refusal below can only come
    // from what kind of file it is.
    const int program = addGroupTemplate(QStringLiteral("Program"), QStringLiteral("futtat.sh"), 21);
    writeAll(m_folder + QStringLiteral("kint/teljes.rtf"), QByteArray("{\\rtf1 T\\par}"));
    writeAll(m_folder + QStringLiteral("futtat.sh"), QByteArray("#!/bin/sh\n"));
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("CsoportID"), 21));

    // a missing file: No leaves everything; Yes makes an empty document and opens it
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("IratmintaID"), uj));
    // The answer is queued before the action, because the message box is answered while trigger()
    // is still running.
    boxes.addAnswer(IDNO);
    trigger(w.get(), w->aKulso);
    // The choice has flipped although the answer was No, so the flip does not depend on a document
    // being opened.
    EXPECT_TRUE(w->Kulso());
    EXPECT_EQ(shownTexts(boxes),
              QStringList{QString::fromUtf8("Nem létezik a hivatkozott dokumentum, létrehozzunk egy üreset?")});
    EXPECT_FALSE(QFile::exists(m_folder + QStringLiteral("uj.rtf")));
    EXPECT_TRUE(m_opened.isEmpty());
    boxes.clear();
    boxes.addAnswer(IDYES);
    trigger(w.get(), w->aKulso);
    // The second press flips the choice back to false and still opens the file: the action opens
    // through the desktop whichever way the choice now stands.
    EXPECT_FALSE(w->Kulso());
    EXPECT_EQ(readAll(m_folder + QStringLiteral("uj.rtf")), IratmintaService::EmptyRtf());
    EXPECT_EQ(m_opened, QStringList{m_folder + QStringLiteral("uj.rtf")});
    // The script starts as a separate process, so its first line may appear a little after the
    // action returns.
    ASSERT_EVENTUALLY_TRUE(QFile::exists(runs));
    // a second open asks nothing, and the running cutter is not started again
    boxes.clear();
    trigger(w.get(), w->aKulso);
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(m_opened.size(), 2);
    // a full path inside the folder opens from there; a bare name afterwards from the folder
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("IratmintaID"), teljes));
    trigger(w.get(), w->aKulso);
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("IratmintaID"), uj));
    trigger(w.get(), w->aKulso);
    // The first two entries are the openings of "uj.rtf" above. The third and fourth show that the
    // subfolder of the full path does not stick to the bare name opened after it.
    EXPECT_EQ(m_opened.mid(2),
              (QStringList{m_folder + QStringLiteral("kint/teljes.rtf"), m_folder + QStringLiteral("uj.rtf")}));
    // Four openings but a single line. This must be read before the stop file is written, while
    // the script is still running.
    EXPECT_EQ(readAll(runs), QByteArray("x\n"));
    writeAll(stop, QByteArray());
    // Waits for the process to disappear, so that it does not outlive this part of the test.
    EXPECT_EVENTUALLY_TRUE(!existsProcess(QFileInfo(cutter).fileName()));

    // outside the folder, and a program, are refused
    m_opened.clear();
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("IratmintaID"), kivul));
    trigger(w.get(), w->aKulso);
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("IratmintaID"), program));
    trigger(w.get(), w->aKulso);
    // No message came since the recorder was last cleared, so the list holds exactly these two
    // refusals, in the order of the presses.
    EXPECT_EQ(shownTexts(boxes),
              (QStringList{QString::fromUtf8("Az iratminta fájlneve a sablonok mappáján kívülre mutat: '")
                               + path(QStringLiteral("titok.rtf")) + u'\'',
                           QString::fromUtf8("A(z) '") + m_folder
                               + QString::fromUtf8("futtat.sh' nem nyitható meg "
                                                   "sablonként.")}));
    EXPECT_TRUE(m_opened.isEmpty());

    // the choice is remembered
    const bool chosen = w->Kulso();
    w.reset();
    EXPECT_EQ(programSettings().readBool(QStringLiteral("Settings"), QStringLiteral("KulsoSzovegszerkeszto"), false),
              chosen);
}

TEST_P(IratmintaCsoportTest, TheSettingsSheetOfTheProgramReReadsTheFolderAfterOkOnly)
{
    auto w = open();
    int asked = 0;
    int result = IDCANCEL;
    // The callback takes the place of the settings sheet and captures the result by reference, so
    // changing that variable later changes what the next call returns.
    w->SetSettingsSheet([&](QWidget *, int, int) {
        ++asked;
        // The new folder is stored on both calls, even when the sheet reports cancel; the returned
        // code alone decides whether the window reads it.
        setProgramValue(QStringLiteral("IratmintaPath"), path(QStringLiteral("ujsablonok")));
        return result;
    });
    trigger(w.get(), w->aProperty);
    EXPECT_EQ(w->IratmintaPath, m_folder);
    result = IDOK;
    trigger(w.get(), w->aProperty);
    EXPECT_EQ(asked, 2);
    // The setting is written without a closing slash and the window adds one, so file names can be
    // appended to the path directly.
    EXPECT_EQ(w->IratmintaPath, path(QStringLiteral("ujsablonok")) + u'/');
}

// The two names stand for the same fixture class, but TEST_P registers tests under the name as
// written, so each name is a suite of its own and needs its own instantiation.
KALVORA_WINDOW_TEST_SUITE(IratmintaCsoportTest);
KALVORA_DB_TEST_SUITE(IratmintaCsoportOnBothEnginesTest);
