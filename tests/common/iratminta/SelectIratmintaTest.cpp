// The template chooser: which templates it lists in the welfare program and in the registry
// and payments programs, what it returns on OK and on cancel, the extra condition and the
// "Tartalom" preview.

#include "tests/common/iratminta/IratmintaTestSupport.h"

#include "common/ui/templates/SelectIratminta.h"
#include "tests/support/TestModal.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestEvents.h"

#include <QCheckBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QTextEdit>

using namespace admintest;

// The chooser is modal, so whatever a test wants to see of it has to happen in a callback that
// runs while it is open.
class SelectIratmintaTest : public IratmintaDbTest {
protected:
    // Opens the chooser for kind, lets inside look at it and answer it (cancel when it does
    // not); the modal result.
    int choose(int kind, QVariant &chosen, bool &kulso, const std::function<void(TfrmSelectIratminta &)> &inside,
               const IratmintaPlusWhere &plus = {})
    {
        // Registered before the call below, which returns only when the dialog has been answered.
        whenModalShown<TfrmSelectIratminta>([inside](TfrmSelectIratminta &w) {
            inside(w);
            // A callback that only looks, or that left early through a failed ASSERT, has set no
            // result; cancelling here keeps the dialog from waiting forever.
            if (w.ModalResult() == 0)
                w.actMegsem->trigger();
        });
        return ShowSelectIratmintaDlg(nullptr, m_admin, kind, 0, chosen, kulso, plus);
    }
    // The names are collected while the window and its dataset are alive, and the dialog is then
    // cancelled by choose. They are sorted by character code, so the query's own order is not
    // tested, and "Határozat" comes before "Értesítés".
    QStringList listed(int kind, const IratmintaPlusWhere &plus = {})
    {
        QStringList names;
        QVariant chosen;
        bool kulso = false;
        choose(
            kind, chosen, kulso,
            [&](TfrmSelectIratminta &w) { names = column(*w.quMaster, QStringLiteral("IratmintaNev")); }, plus);
        names.sort();
        return names;
    }
};

using SelectIratmintaOnBothEnginesTest = SelectIratmintaTest;

TEST_P(SelectIratmintaOnBothEnginesTest, ListsTheActiveTemplatesOfTheModuleKindAndDatabase)
{
    ScriptedMessageBoxes boxes;
    // Only this test's templates: the samples the welfare program ships are left out.
    exec(QStringLiteral("DELETE FROM Iratminta WHERE ModulID = 14"));
    // The rows that must stay out of the list differ from this one in a single trait each:
    // database type, active flag or module. "Értesítés" has another kind, an owner and database
    // type 0.
    addTemplate(QStringLiteral("Határozat"), QStringLiteral("hat.rtf"), 2103);
    addTemplate(QStringLiteral("Értesítés"), QStringLiteral("ert.rtf"), 5001, 14, true, 0, 7);
    addTemplate(QStringLiteral("Más adatbázis"), QStringLiteral("mas.rtf"), 2103, 14, true, 1);
    addTemplate(QStringLiteral("Inaktív"), QStringLiteral("inaktiv.rtf"), 2103, 14, false);
    addTemplate(QStringLiteral("Gyermekvédelem"), QStringLiteral("gyv.rtf"), 2103, 13);

    // Kind 0 means no filter by kind. A NULL database type and type 0 both pass, type 1 does not.
    EXPECT_EQ(listed(0), (QStringList{QStringLiteral("Határozat"), QStringLiteral("Értesítés")}));
    EXPECT_EQ(listed(2103), QStringList{QStringLiteral("Határozat")});
    // the extra condition: a column of the table, its value bound
    EXPECT_EQ(listed(0, {{QStringLiteral("OwnerID"), 7}}), QStringList{QStringLiteral("Értesítés")});
    // The quotes stay part of the bound value, which no file name equals, so the list is empty;
    // spliced into the statement, the same text would match each row.
    EXPECT_EQ(listed(0, {{QStringLiteral("IratmintaFileName"), QStringLiteral("x' OR '1'='1")}}), QStringList());
    QVariant chosen;
    bool kulso = false;
    // A column name can't be bound like a value, so text that is not a column ends in a
    // DatasetError. No dialog callback is registered here, so the exception has to come before the
    // dialog would wait for an answer.
    EXPECT_THROW(
        ShowSelectIratmintaDlg(nullptr, m_admin, 0, 0, chosen, kulso, {{QStringLiteral("1=1 OR IratmintaID"), 1}}),
        DatasetError);

    // the registry and payments programs list inactive templates and those of any database
    for (int type : {12, 15}) {
        SCOPED_TRACE(type);
        // The program type is global state that the chooser consults, so it is switched before the
        // rows are listed.
        programIdentity().ProgramType = type;
        exec(QStringLiteral("DELETE FROM Iratminta WHERE ModulID = ?"), {type});
        addTemplate(QStringLiteral("Aktív"), QStringLiteral("a.rtf"), 0, type);
        // This row and the next are the ones the welfare program left out above; here both are
        // expected.
        addTemplate(QStringLiteral("Inaktív"), QStringLiteral("i.rtf"), 0, type, false);
        addTemplate(QStringLiteral("Más adatbázis"), QStringLiteral("m.rtf"), 0, type, true, 1);
        EXPECT_EQ(listed(0),
                  (QStringList{QStringLiteral("Aktív"), QStringLiteral("Inaktív"), QStringLiteral("Más adatbázis")}));
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// The external-editor check comes back through kulso on cancel as well as on OK, whereas chosen
// changes only on OK.
TEST_P(SelectIratmintaTest, OkReturnsTheTemplateAndEveryWayOutTheExternalEditorState)
{
    ScriptedMessageBoxes boxes;
    addTemplate(QStringLiteral("Első"), QStringLiteral("elso.rtf"), 2103);
    // The second row is the one chosen later, so a dialog that simply returned its first row would
    // fail.
    const int masodik = addTemplate(QStringLiteral("Második"), QStringLiteral("masodik.rtf"), 2103);
    setProgramValue(QStringLiteral("KulsoSzovegszerkeszto"), true);

    // cancelled: the value stays, the check's state comes back (here switched off)
    QVariant chosen = 42;
    // Both the stored setting and this variable start as true, so a false afterwards can come only
    // from unticking the box.
    bool kulso = true;
    bool insertOff = false;
    EXPECT_EQ(choose(2103, chosen, kulso,
                     [&](TfrmSelectIratminta &w) {
                         EXPECT_EQ(w.windowTitle(), QStringLiteral("Iratminta kiválasztás"));
                         EXPECT_TRUE(w.cbKulso->isChecked());
                         EXPECT_FALSE(w.lbMasterKotelezo->isVisible());
                         // Collected inside, checked after the dialog: the plain chooser lets the
                         // user neither add nor change rows.
                         insertOff = !w.CanInsert() && !w.CanModify();
                         tick(w.cbKulso, false);
                     }),
              IDCANCEL);
    EXPECT_TRUE(insertOff);
    EXPECT_EQ(chosen, QVariant(42));
    EXPECT_FALSE(kulso);
    // The default passed is true, so this holds only if false was really stored.
    EXPECT_FALSE(programSettings().readBool(QStringLiteral("Settings"), QStringLiteral("KulsoSzovegszerkeszto"), true));

    // a double click on a row chooses it
    kulso = false;
    EXPECT_EQ(choose(2103, chosen, kulso,
                     [&](TfrmSelectIratminta &w) {
                         tick(w.cbKulso, true);
                         // A failed ASSERT leaves only this callback; choose then cancels the
                         // dialog and the IDOK check fails too.
                         ASSERT_TRUE(chooseRowByKeys(w.dbgMaster, w.quMaster, QStringLiteral("IratmintaID"), masodik));
                         // The row is taken from the grid's current index, so the click lands on
                         // the row just located, wherever the sort order placed it.
                         doubleClickRow(w.dbgMaster, w.dbgMaster->currentIndex().row());
                     }),
              IDOK);
    EXPECT_EQ(chosen.toInt(), masodik);
    EXPECT_TRUE(kulso);

    // the dialog with system menu returns the chosen template too
    chosen = masodik;
    whenModalShown<TfrmSelectIratminta>([&](TfrmSelectIratminta &w) {
        // Unlike the chooser above, this variant is for maintaining the templates, so rows may be
        // deleted.
        EXPECT_TRUE(w.CanDelete());
        // chosen works in both directions: its incoming value places the dataset on that row.
        EXPECT_EQ(w.quMaster->fieldByName(QStringLiteral("IratmintaID"))->asInteger(), masodik);
        // Refreshes the enabled states by hand, since a disabled actOK would ignore the trigger
        // and leave the dialog open.
        w.UpdateActions();
        w.actOK->trigger();
    });
    EXPECT_EQ(ShowIratmintaDlg(nullptr, m_admin, 2103, 0, chosen, {}), IDOK);
    EXPECT_EQ(chosen.toInt(), masodik);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_P(SelectIratmintaTest, PreviewShowsTheTemplatesTextOrWhyItIsMissing)
{
    // \'dc and \'e9 are Ü and é in code page 1250, so the expected greeting also shows that the
    // code page is applied in the window.
    writeAll(m_folder + QStringLiteral("level.rtf"),
             QByteArray("{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Arial;}}\\pard Tisztelt \\'dcgyf\\'e9l!\\par}"));
    const int level = addTemplate(QStringLiteral("Levél"), QStringLiteral("level.rtf"), 2103);
    const int nincs = addTemplate(QStringLiteral("Nincs"), QStringLiteral("nincs.rtf"), 2103);
    QVariant chosen;
    bool kulso = false;
    choose(2103, chosen, kulso, [&](TfrmSelectIratminta &w) {
        ASSERT_TRUE(chooseRowByKeys(w.dbgMaster, w.quMaster, QStringLiteral("IratmintaID"), level));
        // Moving to the row is enough: the preview follows the current record with no further
        // action.
        EXPECT_EQ(w.reTartalom->toPlainText(), QString::fromUtf8("Tisztelt Ügyfél!\n"));
        ASSERT_TRUE(chooseRowByKeys(w.dbgMaster, w.quMaster, QStringLiteral("IratmintaID"), nincs));
        EXPECT_EQ(w.reTartalom->toPlainText(), QString::fromUtf8("Hiba.\n\nA \"nincs.rtf\" fájl nem található!"));
    });
}

// Walks one row through the whole path: open in the editor, switch to edit mode, pick a file,
// post, close.
TEST_P(SelectIratmintaTest, EditingOpensTheTemplateAndTheFileButtonStoresTheBareName)
{
    ScriptedMessageBoxes boxes;
    writeAll(m_folder + QStringLiteral("level.rtf"), QByteArray("{\\rtf1 level\\par}"));
    const int level = addTemplate(QStringLiteral("Levél"), QStringLiteral("level.rtf"), 2103);
    // Stands in for the file dialog and returns a path outside the template folder, so the stored
    // name shows that the directory part is dropped. The fixture's TearDown clears the hook.
    IratmintaFileChooser = [this](QWidget *, const QString &folder, const QString &filters) {
        EXPECT_EQ(folder, m_folder);
        EXPECT_EQ(filters, QString::fromUtf8("Rich text formátum (*.rtf)|*.rtf|Szöveges dokumentum (*.txt)|*.txt"));
        return path(QStringLiteral("mashol/uj level.rtf"));
    };
    whenModalShown<TfrmSelectIratminta>([&](TfrmSelectIratminta &w) {
        w.UpdateActions();
        // "..." only while the row is edited
        EXPECT_FALSE(w.aFileSelect->isEnabled());
        EXPECT_TRUE(w.aSzerkesztes->isEnabled());
        // Starts the editor before the row goes into edit mode, so opening a template doesn't need
        // an edit in progress.
        w.aSzerkesztes->trigger();
        w.UpdateActions();
        w.aEditDS->trigger();
        w.UpdateActions();
        EXPECT_TRUE(w.aFileSelect->isEnabled());
        w.aFileSelect->trigger();
        EXPECT_EQ(w.quMaster->fieldByName(QStringLiteral("IratmintaFileName"))->asString(),
                  QStringLiteral("uj level.rtf"));
        // Posted before the window closes, so the new name is in the table even though the dialog
        // itself reports IDCANCEL.
        w.aPostDS->trigger();
        // the dialog with system menu is left by closing it
        w.Close();
    });
    QVariant chosen = level;
    EXPECT_EQ(ShowIratmintaDlg(nullptr, m_admin, 2103, 0, chosen, {}), IDCANCEL);
    // The template isn't named on the command line; the editor is pointed to a parameter file
    // instead. recorded also waits here, as the editor is a separate process.
    EXPECT_EQ(recorded(QStringLiteral("pennard.args")),
              (QStringList{QStringLiteral("-USEPARAMETERFILE"), QStringLiteral("-PF"), PennardVarIniFileName()}));
    // Read back from the table, not from the window's dataset, to prove that the post reached the
    // database.
    EXPECT_EQ(
        value(QStringLiteral("SELECT IratmintaFileName FROM Iratminta WHERE IratmintaID = ?"), {level}).toString(),
        QStringLiteral("uj level.rtf"));
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
}

// The registry's forms: the modal chooser without the external-editor state, and the chooser
// of one group as a child window that a second call with bOne brings to the front.
TEST_P(SelectIratmintaTest, RegistryFormsChooseAndOpenOneChildWindow)
{
    ScriptedMessageBoxes boxes;
    programIdentity().ProgramType = 12;
    // addTemplate doesn't fill CsoportID, so the group is set by a separate update.
    const auto inGroup = [this](int id, int group) {
        exec(QStringLiteral("UPDATE Iratminta SET CsoportID = ? WHERE IratmintaID = ?"), {group, id});
    };
    inGroup(addTemplate(QStringLiteral("Első"), QStringLiteral("elso.rtf"), 0, 12), 4);
    const int masodik = addTemplate(QStringLiteral("Második"), QStringLiteral("masodik.rtf"), 0, 12);
    inGroup(masodik, 4);
    // The same module but another group, so only the group filter can keep it out of the list.
    inGroup(addTemplate(QStringLiteral("Más csoport"), QStringLiteral("mas.rtf"), 0, 12), 5);

    QVariant chosen;
    QStringList names;
    whenModalShown<TfrmSelectIratminta>([&](TfrmSelectIratminta &w) {
        names = column(*w.quMaster, QStringLiteral("IratmintaNev"));
        ASSERT_TRUE(chooseRowByKeys(w.dbgMaster, w.quMaster, QStringLiteral("IratmintaID"), masodik));
        w.UpdateActions();
        w.actOK->trigger();
    });
    // This overload takes a group and has no kulso argument; kind 0 again lists all kinds.
    EXPECT_EQ(ShowSelectIratmintaDlg(nullptr, m_admin, 0, 4, chosen), IDOK);
    EXPECT_EQ(chosen.toInt(), masodik);
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Első"), QStringLiteral("Második")}));

    QMainWindow main;
    auto *area = new QMdiArea;
    main.setCentralWidget(area);
    main.show(); // no control: the program shows its main window at start
    // Child windows are placed in this globally registered area, so it must be set before the
    // first one is opened.
    setMainMdiArea(area);
    TfrmSelectIratminta *first = ShowIratmintaDlg(nullptr, m_admin, 0, 4, true, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->CsoportID, 4);
    EXPECT_TRUE(first->IsMDIChild());
    // With bOne set, the window already open for the group is returned and no second one is made;
    // the subwindow count confirms it.
    EXPECT_EQ(ShowIratmintaDlg(nullptr, m_admin, 0, 4, true, 0), first);
    EXPECT_EQ(area->subWindowList().size(), 1);
    // Without bOne a further window is created for the same group.
    TfrmSelectIratminta *second = ShowIratmintaDlg(nullptr, m_admin, 0, 4, false, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(area->subWindowList().size(), 2);
    area->closeAllSubWindows();
    // main and its area are destroyed at the end of the test, so the global pointer must be
    // cleared first.
    setMainMdiArea(nullptr);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

KALVORA_WINDOW_TEST_SUITE(SelectIratmintaTest);
// To googletest the alias is a suite with its own name, which lets the listing test be
// instantiated by a different macro from the other tests of the same fixture.
KALVORA_DB_TEST_SUITE(SelectIratmintaOnBothEnginesTest);
