// The rights list, and through it the browse-and-edit window: inserting, saving, editing,
// cancelling, deleting, rights, the chooser mode and sorting, on both engines.

#include "RegisterTestSupport.h"

#include "common/ui/administration/AdmJog.h"
#include "common/ui/lists/ListPane.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestSaveDialog.h"
#include "tests/support/TestShortcuts.h"

#include <QComboBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QLabel>
#include <QListWidget>
#include <QImage>
#include <QPainter>

using namespace admintest;

// Checks the rights window by real key presses, clicks and saved files, comparing what the window
// shows with what the AdmJog table holds. The tests open the window for a user with open(), move
// to a row by its key, press the function keys, and read the state of quMaster and the database.
// Message boxes are scripted, so an unexpected one shows up in the recorded list and an expected
// one gets its answer. SetUp must run first, because it gives the administrator the right and
// clears the program's own rows that the numbering starts from.
class AdmJogTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The right is granted only if the administrator does not have it yet. It is the right
        // whose own row, number 5, several tests edit.
        if (!DataModule1->IsActiveFunction(m_admin, 5))
            grant(DataModule1->GetUserGroup(m_admin), 5, 14);
        // New rights are numbered from the highest of the program's thousand: the window starts
        // from a thousand without the seeded ones.
        exec(QStringLiteral("DELETE FROM AdmJog WHERE TipusID = 14"));
    }

    // Deleting is switched on only for a user who may modify, so a window opened for a user
    // without the right stays without it too. The events are processed before the return, so
    // callers get a window already shown.
    FormPtr<TfrmAdmJog> open(int user)
    {
        auto *w = CreateForm<TfrmAdmJog>(nullptr, user, 0, FormStyleMDIChild);
        if (w->CanModify())
            w->SetCanDelete(true);
        w->Show();
        QApplication::processEvents();
        return FormPtr<TfrmAdmJog>(w);
    }

    // Reads the dataset and not the edit box, so during an insert or edit it gives the value not
    // yet saved.
    static QString currentName(TfrmAdmJog *w)
    {
        return w->quMaster->fieldByName(QStringLiteral("JogMegnevezes"))->asString();
    }
};

// What reaches the engine (SQL text, transactions, locks, collation) also runs on PostgreSQL;
// the rest of the window runs on SQLite.
using AdmJogOnBothEnginesTest = AdmJogTest;

TEST_P(AdmJogTest, InsertWithF2AndPostWithF7SavesAndStandsOnTheNewRow)
{
    ScriptedMessageBoxes boxes;
    auto w = open(m_admin);
    ASSERT_TRUE(w->quMaster->isActive());
    const int before = w->quMaster->recordCount();
    EXPECT_TRUE(w->aInsertDS->isVisible());
    // The save button appears only while a row is being edited and takes the place of the append
    // button, as the checks after F2 show.
    EXPECT_FALSE(w->btnMasterPost->isVisible());

    press(w.get(), w->dbgMaster, Qt::Key_F2);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    // New rows get the program's type, the next number of its thousand, its module, visible.
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("JogID"))->asInteger(), 13000);
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("TipusID"))->asInteger(), 14);
    EXPECT_EQ(w->cbTipusID->currentText(), QStringLiteral("Alkalmazás"));
    EXPECT_TRUE(w->btnMasterPost->isVisible());
    EXPECT_FALSE(w->btnMasterAppend->isVisible());
    // The grid is locked during an insert, so the user cannot leave the unsaved row by moving in
    // the list.
    EXPECT_FALSE(w->dbgMaster->isEnabled());
    // ConfirmClose tells whether closing has to ask first: true with an unsaved row, false again
    // once F7 has saved it.
    EXPECT_TRUE(w->ConfirmClose());
    EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), w->edJogID) << "the first field of the edit area takes the focus";

    type(w->edJogMegnevezes, QStringLiteral("Próba jog"));
    press(w.get(), w->edJogMegnevezes, Qt::Key_F7);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    // One row more, and the checks below find the cursor on it, so the list was not left on the
    // row that was current before the insert.
    EXPECT_EQ(w->quMaster->recordCount(), before + 1);
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("JogID"))->asInteger(), 13000);
    EXPECT_EQ(currentName(w.get()), QStringLiteral("Próba jog"));
    EXPECT_TRUE(w->MasterDataChanged());
    EXPECT_FALSE(w->ConfirmClose());
    EXPECT_TRUE(w->dbgMaster->isEnabled());
    // Saved with the audit date and the program's module.
    EXPECT_EQ(value(QStringLiteral("SELECT Modul FROM AdmJog WHERE JogID=13000")).toInt(), 8192);
    EXPECT_FALSE(value(QStringLiteral("SELECT RogzitesDatuma FROM AdmJog WHERE JogID=13000")).isNull());

    // The next new right takes the next number.
    press(w.get(), w->dbgMaster, Qt::Key_F2);
    // The highest number plus one: 13000 is now saved, so 13001 follows.
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("JogID"))->asInteger(), 13001);
    // Cancelled so that the window is destroyed without an open insert.
    w->quMaster->cancel();
}

// Ctrl+S and every other shortcut of the rights list belongs to one action only.
TEST_P(AdmJogTest, EveryShortcutHasOneOwner)
{
    auto w = open(m_admin);
    // The shared shortcuts are joined into one text and compared with an empty one, so a failure
    // prints which of them clash.
    EXPECT_EQ(SharedShortcuts(w.get()).join(u'|').toStdString(), "");
    EXPECT_EQ(w->FileSaveAs1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
}

TEST_P(AdmJogTest, EditCancelWithEscAndASecondEscCloses)
{
    ScriptedMessageBoxes boxes;
    auto w = open(m_admin);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("JogID"), 5));
    press(w.get(), w->dbgMaster, Qt::Key_F3);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    w->edJogMegnevezes->setFocus();
    w->edJogMegnevezes->selectAll();
    type(w->edJogMegnevezes, QStringLiteral("Átnevezve"));
    // In an edit Esc only drops the change and the window stays; the second Esc at the end of the
    // test arrives in the Browse state and closes it.
    press(w.get(), w->edJogMegnevezes, Qt::Key_Escape);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    // The name typed over is gone and the stored one is back, without a question.
    EXPECT_EQ(currentName(w.get()), QStringLiteral("Jogok karbantartása"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(boxes.shown().isEmpty());

    // Editing and saving.
    press(w.get(), w->dbgMaster, Qt::Key_F3);
    w->edJogMegnevezes->setFocus();
    w->edJogMegnevezes->selectAll();
    type(w->edJogMegnevezes, QStringLiteral("Jogok"));
    press(w.get(), w->edJogMegnevezes, Qt::Key_F7);
    // The check goes to the table to prove that F7 wrote the change; the next line proves that the
    // cursor stayed on the edited row.
    EXPECT_EQ(value(QStringLiteral("SELECT JogMegnevezes FROM AdmJog WHERE JogID=5")).toString(),
              QStringLiteral("Jogok"));
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("JogID"))->asInteger(), 5);

    // The closing window may delete itself, so the FormPtr gives up its ownership first and a
    // QPointer, which becomes null on deletion, watches it instead.
    QPointer<TfrmAdmJog> alive(w.release());
    press(alive, alive->dbgMaster, Qt::Key_Escape);
    // Deferred deletions are not carried out by an ordinary round of event processing outside an
    // event loop, so they are asked for by name here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    // A window that was only hidden still exists and has to be freed by the test.
    if (alive)
        alive->Free();
}

TEST_P(AdmJogTest, EnterMovesToTheNextControl)
{
    ScriptedMessageBoxes boxes;
    auto w = open(m_admin);
    press(w.get(), w->dbgMaster, Qt::Key_F2);
    // The focus reaches the first field only after the insert has begun, and Enter pressed before
    // that would go to another control.
    ASSERT_EVENTUALLY_EQ(QApplication::focusWidget(), w->edJogID);
    press(w.get(), w->edJogID, Qt::Key_Return);
    EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), w->edJogMegnevezes);
    w->quMaster->cancel();
}

TEST_P(AdmJogTest, DeleteAsksAndAReferenceRefusesIt)
{
    exec(QStringLiteral(
        "INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (13005, 'Törlendő', 14, 8192, 1)"));
    exec(QStringLiteral("INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (13006, "
                        "'Hivatkozott', 14, 8192, 1)"));
    // A real foreign key is needed, because the refusal tested below comes from a row that points
    // at right 13006.
    exec(QStringLiteral(
        "CREATE TABLE Hivatkozas (ID INTEGER PRIMARY KEY, JogID INTEGER NOT NULL REFERENCES AdmJog (JogID))"));
    exec(QStringLiteral("INSERT INTO Hivatkozas (ID, JogID) VALUES (1, 13006)"));
    // Opened after the inserts, so that both new rows are in the list and in the starting count.
    auto w = open(m_admin);
    const int before = w->quMaster->recordCount();

    // No: nothing happens, nothing else is shown.
    {
        ScriptedMessageBoxes boxes({IDNO});
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("JogID"), 13005));
        press(w.get(), w->dbgMaster, Qt::Key_F8);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Törli a rekordot?"));
        EXPECT_EQ(w->quMaster->recordCount(), before);
    }
    // Yes: the row goes.
    {
        ScriptedMessageBoxes boxes({IDYES});
        // The row is not chosen again: after the "No" the cursor is still on 13005, and the query
        // below confirms that this row was deleted.
        press(w.get(), w->dbgMaster, Qt::Key_F8);
        EXPECT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(w->quMaster->recordCount(), before - 1);
        EXPECT_TRUE(value(QStringLiteral("SELECT JogID FROM AdmJog WHERE JogID=13005")).isNull());
        EXPECT_TRUE(w->MasterDataChanged());
    }
    // A row others refer to stays, with the system's message.
    {
        // The first answer accepts the question, the second closes the message of the refusal.
        ScriptedMessageBoxes boxes({IDYES, IDOK});
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("JogID"), 13006));
        press(w.get(), w->dbgMaster, Qt::Key_F8);
        ASSERT_EQ(boxes.shown().size(), 2);
        EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("A rekord nem törölhető!"));
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM AdmJog WHERE JogID=13006")).toInt(), 1);
        EXPECT_EQ(w->quMaster->recordCount(), before - 1);
        // The refused delete also leaves the cursor on the row, so the user sees which one the
        // message is about.
        EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("JogID"))->asInteger(), 13006);
    }
    // Common and other programs' rows: deleting only the program's own and the common ones.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("JogID"), 1001));
    // The state of the actions is worked out in UpdateActions(), so it is called after each change
    // of the row or the switch before isEnabled() is read.
    w->UpdateActions();
    EXPECT_FALSE(w->aDeleteDS->isEnabled());
    EXPECT_FALSE(w->aEditDS->isEnabled());
    w->aModosithato->trigger();
    w->UpdateActions();
    EXPECT_TRUE(w->aEditDS->isEnabled()) << "\"Minden módosítható\" lets every row be modified";
}

TEST_P(AdmJogTest, AFailedCheckKeepsTheTypedValuesAndFocusesTheField)
{
    ScriptedMessageBoxes boxes;
    auto w = open(m_admin);
    press(w.get(), w->dbgMaster, Qt::Key_F2);
    w->edJogID->selectAll();
    // 99999 lies outside the program's thousand, and the message has to name 13000, where that
    // thousand begins.
    type(w->edJogID, QStringLiteral("99999"));
    w->edJogMegnevezes->setFocus();
    type(w->edJogMegnevezes, QStringLiteral("Rossz szám"));
    press(w.get(), w->edJogMegnevezes, Qt::Key_F7);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("13000"))) << boxes.shown()[0].text.toStdString();
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    // The typed number and name stay in the row after the refusal, so the user corrects only the
    // wrong field.
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("JogID"))->asInteger(), 99999);
    EXPECT_EQ(currentName(w.get()), QStringLiteral("Rossz szám"));
    // F7 was pressed in the name field, so the focus moved to the number because of the failed
    // check.
    EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), w->edJogID);
    EXPECT_TRUE(value(QStringLiteral("SELECT JogID FROM AdmJog WHERE JogID=99999")).isNull());

    // A required field left empty: its message, nothing saved.
    boxes.clear();
    w->edJogID->selectAll();
    // The number is corrected first, so that the empty name is the only error left and the single
    // box must be about it.
    type(w->edJogID, QStringLiteral("13010"));
    w->edJogMegnevezes->selectAll();
    QTest::keyClick(w->edJogMegnevezes, Qt::Key_Delete);
    press(w.get(), w->edJogMegnevezes, Qt::Key_F7);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), w->edJogMegnevezes);
    w->quMaster->cancel();
}

TEST_P(AdmJogTest, WithoutTheRightTheListIsReadOnly)
{
    ScriptedMessageBoxes boxes;
    // The account gets an expiry a year ahead and no rights, so what it cannot do here follows
    // from the missing right and not from an expired user.
    const int user = addUser(QStringLiteral("kovacs"), QStringLiteral("Jelszo-123"), QStringLiteral("Kovács Anna"),
                             QDateTime::currentDateTime().addYears(1));
    auto w = open(user);
    w->UpdateActions();
    EXPECT_FALSE(w->CanInsert());
    EXPECT_FALSE(w->CanModify());
    EXPECT_FALSE(w->CanDelete());
    for (QAction *a : {w->aInsertDS, w->aEditDS, w->aDeleteDS})
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
    EXPECT_FALSE(w->btnMasterAppend->isVisible());
    EXPECT_FALSE(w->btnMasterEdit->isVisible());
    EXPECT_FALSE(w->lbMasterKotelezo->isVisible()) << "only the service user sees \"Kötelező mezők\"";
    // Hiding an action is not proof enough, so the key itself is pressed: the list must stay in
    // the Browse state.
    press(w.get(), w->dbgMaster, Qt::Key_F2);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
}

TEST_P(AdmJogTest, AsAChooserItReturnsTheChosenKey)
{
    ScriptedMessageBoxes boxes;
    // The chooser is created with the name of the key field and a first value, and must stand on
    // 25 before it is shown.
    FormPtr<TfrmAdmJog> w(CreateExModal<TfrmAdmJog>(nullptr, m_admin, QStringLiteral("JogID"), 25));
    EXPECT_EQ(w->GetSelectedFieldValue().toInt(), 25);
    // isVisibleTo() is used because the form is not shown yet, when isVisible() would be false for
    // each of its buttons.
    EXPECT_TRUE(w->btnMegsem->isVisibleTo(w.get()));
    EXPECT_FALSE(w->btnExit->isVisibleTo(w.get()));
    w->UpdateActions();
    EXPECT_TRUE(w->actOK->isEnabled());
    // An exact key wins over a key that merely begins with it.
    w->SetSelectedFieldValue(1);
    EXPECT_EQ(w->GetSelectedFieldValue().toInt(), 1);
    // An empty value chooses no row, which the dataset reports as record 0.
    w->SetSelectedFieldValue(QVariant());
    EXPECT_EQ(w->quMaster->recNo(), 0);
    w->SetSelectedFieldValue(3);
    // ShowModal() does not return until the window closes, so the click is queued beforehand and
    // runs inside the modal loop.
    QTimer::singleShot(0, w.get(), [&] {
        w->UpdateActions();
        EXPECT_TRUE(w->btnOK->isVisible());
        w->btnOK->click();
    });
    EXPECT_EQ(w->ShowModal(), IDOK);
    // The chosen key can still be read after the window has closed, and callers get the result
    // this way.
    EXPECT_EQ(w->GetSelectedFieldValue().toInt(), 3);
}

TEST_P(AdmJogOnBothEnginesTest, TitleClickSortsAscendingThenDescending)
{
    ScriptedMessageBoxes boxes;
    auto w = open(m_admin);
    // Sorted by the first column at opening.
    EXPECT_EQ(w->MasterSort(), 1);
    w->quMaster->first();
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("JogID"))->asInteger(), 1);
    QHeaderView *header = w->dbgMaster->horizontalHeader();
    // The column is looked up by its field, so the test does not depend on the order of the
    // columns.
    const int nameColumn = w->dbgMaster->datasetModel()->columnOf(
        w->quMaster->fieldByName(QStringLiteral("JogMegnevezes")));
    ASSERT_GE(nameColumn, 0);
    clickHeader(header, nameColumn);
    EXPECT_EQ(w->MasterSort(), nameColumn + 1);
    EXPECT_EQ(header->sortIndicatorSection(), nameColumn);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    w->quMaster->first();
    const QString first = currentName(w.get());
    clickHeader(header, nameColumn);
    EXPECT_EQ(w->MasterSort(), -(nameColumn + 1));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    w->quMaster->last();
    // The ends are compared instead of a fixed name: the first row of the ascending list must be
    // the last of the descending one.
    EXPECT_EQ(currentName(w.get()), first);
    // Hungarian order: "Dolgozók" before "Felhasználók", "Jelszócsere" before "Jogok".
    QStringList names;
    for (w->quMaster->first(); !w->quMaster->eof(); w->quMaster->next())
        names << currentName(w.get());
    // The names were collected in descending order, so they are turned round before the ascending
    // order is checked.
    QStringList sorted = names;
    std::reverse(sorted.begin(), sorted.end());
    EXPECT_LT(sorted.indexOf(QStringLiteral("Jelszócsere")), sorted.indexOf(QStringLiteral("Jogok karbantartása")));
}

TEST_P(AdmJogTest, TheModuleListFollowsTheRowAndOnlyChangesWhileEditing)
{
    ScriptedMessageBoxes boxes;
    auto w = open(m_admin);
    ASSERT_GT(w->clbModul->count(), 0);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("JogID"), 1001)); // the registry and the three welfare programs
    QStringList checked;
    for (int i = 0; i < w->clbModul->count(); ++i)
        if (w->clbModul->item(i)->checkState() == Qt::Checked)
            checked << w->clbModul->item(i)->text();
    EXPECT_EQ(
        checked,
        (QStringList{QStringLiteral("Iktatás"), QStringLiteral("Gyermekvédelem"), QStringLiteral("Szociálpolitika"),
                     QStringLiteral("Pénzügy")}));
    // A click while browsing is undone.
    QListWidgetItem *first = w->clbModul->item(0);
    const Qt::CheckState was = first->checkState();
    // The item is set to the opposite of its state, so the test works whichever way it stood, and
    // the state must come back.
    tickItem(first, was != Qt::Checked);
    EXPECT_EQ(first->checkState(), was);

    // While editing the checks make the module sum that is saved.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("JogID"), 5));
    press(w.get(), w->dbgMaster, Qt::Key_F3);
    // Refreshed after F3 so that the action clearing the list is enabled for the edit; a disabled
    // action would ignore the trigger.
    w->UpdateActions();
    // The list is cleared first, so that the one item ticked afterwards makes up the whole sum.
    // The value saved must then equal the number stored with that item.
    w->aUnselectList->trigger();
    tickLine(w->clbModul, 0, true);
    const int modul = w->clbModul->item(0)->data(Qt::UserRole).toInt();
    press(w.get(), w->edJogMegnevezes, Qt::Key_F7);
    EXPECT_EQ(value(QStringLiteral("SELECT Modul FROM AdmJog WHERE JogID=5")).toInt(), modul);
}

// The rows of a CSV file as Python's csv module reads them (code page 1250, ";").
static std::optional<QList<QStringList>> csvRowsByPython(const QString &file)
{
    // The system's own interpreter is preferred, and the search path is tried only if it is
    // missing.
    QString python = QStringLiteral("/usr/bin/python3");
    if (!QFile::exists(python))
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // No value means that Python is not installed and the caller may skip. An empty list means
    // that it ran and failed, which is already recorded as a failure.
    if (python.isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(python,
            {QStringLiteral("-c"),
             QStringLiteral("import csv,json,sys\n"
                            "with open(sys.argv[1], newline='', encoding='cp1250') as f:\n"
                            "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n"),
             file});
    if (!p.waitForFinished(testwait::ProgramTimeoutMs) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return QList<QStringList>();
    }
    QList<QStringList> rows;
    for (const QJsonValue &row : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
        QStringList cells;
        for (const QJsonValue &cell : row.toArray())
            cells << cell.toString();
        rows << cells;
    }
    return rows;
}

// "Mentés..." writes the kind picked in its dialog, under a name with that kind's extension,
// starting in the documents folder and then in the folder last saved to; a CSV keeps a name
// holding the separator and quotes in one field, and a character code page 1250 lacks is
// reported after the save.
TEST_P(AdmJogTest, SaveWritesThePickedKindAndReportsWhatTheCodePageLacks)
{
    // Created before the window, so the documents folder used by the save is the test's own and
    // starts empty.
    PrivateHome home;
    ScriptedMessageBoxes boxes;
    auto w = open(m_admin);
    // Each part tests something: the semicolon and the quotes need quoting in a CSV, ő, ű and €
    // exist in code page 1250, and Ω does not.
    const QString name = QStringLiteral("Teszt; \"idézet\" ő/ű € Ω");
    press(w.get(), w->dbgMaster, Qt::Key_F2);
    type(w->edJogMegnevezes, name);
    press(w.get(), w->edJogMegnevezes, Qt::Key_F7);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    // The answer below names a file in this folder, so the folder has to exist before the dialog
    // is answered.
    QDir(home.documents()).mkpath(QStringLiteral("mentes"));

    {
        // The answer is prepared before the trigger, because the dialog runs inside it, and the
        // block ends it before the next save. The name has no extension, so the ".csv" found below
        // was added by the save.
        SaveDialogAnswer answer(QStringLiteral("CSV"), QStringLiteral("mentes/jog"));
        w->FileSaveAs1->trigger();
        EXPECT_TRUE(answer.answered);
        EXPECT_EQ(answer.openedIn, home.documents()) << "the first save starts in the documents folder";
        EXPECT_EQ(answer.filters.size(), 3);
    }
    const QString csv = home.documents() + QStringLiteral("/mentes/jog.csv");
    ASSERT_TRUE(QFile::exists(csv)) << QDir(home.documents()).entryList().join(QLatin1Char(' ')).toStdString();
    const auto rows = csvRowsByPython(csv);
    // Without Python the rest of the test is skipped as well, including the XML and datagrid
    // saves.
    if (!rows)
        GTEST_SKIP() << "python3 is not installed";
    // One row more than the records, because the first row holds the titles.
    ASSERT_EQ(rows->size(), w->quMaster->recordCount() + 1);
    EXPECT_EQ(rows->at(0),
              (QStringList{QStringLiteral("Azonosító"), QStringLiteral("Megnevezés"), QStringLiteral("Használat"),
                           QStringLiteral("Visible")}));
    int at = -1;
    for (int i = 0; i < rows->size(); ++i) {
        // Four cells in each row prove the quoting: written bare, the semicolon in the test name
        // would split its row into five.
        EXPECT_EQ(rows->at(i).size(), 4) << "row " << i + 1;
        if (rows->at(i).value(1).startsWith(QStringLiteral("Teszt")))
            at = i;
    }
    ASSERT_GT(at, 0);
    EXPECT_EQ(rows->at(at).value(1), QStringLiteral("Teszt; \"idézet\" ő/ű € ?"));
    ASSERT_EQ(boxes.shown().size(), 1);
    // The message counts the title row as row 1. If the record is at index 3 of the rows read, the
    // message has to say row 4.
    EXPECT_EQ(boxes.shown()[0].text,
              QStringLiteral("Az exportálás elkészült, de 1 karakter nem ábrázolható a választott kódlapon "
                             "(első előfordulás: %1. sor); helyettük \"?\" áll.")
                  .arg(at + 1));

    // XML picked, a name with another kind's extension: the XML extension is added.
    boxes.clear();
    {
        // The extension typed belongs to another kind, so it is kept as part of the name and the
        // result is "jog.xlsx.xml".
        SaveDialogAnswer answer(QStringLiteral("XML"), QStringLiteral("jog.xlsx"));
        w->FileSaveAs1->trigger();
        EXPECT_EQ(answer.openedIn, home.documents() + QStringLiteral("/mentes")) << "the folder last saved to";
    }
    EXPECT_FALSE(QFile::exists(home.documents() + QStringLiteral("/mentes/jog.xlsx")));
    const QByteArray xml = readAll(home.documents() + QStringLiteral("/mentes/jog.xlsx.xml"));
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\r\n<Adathalmaz>"));
    // Ω is U+03A9, 937 in decimal. Since the reference loses nothing, no message about missing
    // characters may follow.
    EXPECT_TRUE(xml.contains("&#937;")) << "XML keeps the character as a reference";
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();

    // The datagram kind without an extension gets its own.
    {
        SaveDialogAnswer answer(QStringLiteral("Advanced"), QStringLiteral("jog"));
        w->FileSaveAs1->trigger();
    }
    EXPECT_TRUE(readAll(home.documents() + QStringLiteral("/mentes/jog.adt")).contains("<Adathalmaz>"));
}

TEST_P(AdmJogTest, VisibleColumnShowsIgenOrNemRatherThanACheckBox)
{
    ScriptedMessageBoxes boxes;
    exec(QStringLiteral("INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul, Visible) VALUES (13005, 'Rejtett', "
                        "14, 8192, 0)"));
    auto w = open(m_admin);
    DBGrid *grid = w->dbgMaster;
    Field *visible = w->quMaster->fieldByName(QStringLiteral("Visible"));
    const int column = grid->datasetModel()->columnOf(visible);
    ASSERT_GE(column, 0);
    EXPECT_EQ(grid->model()->headerData(column, Qt::Horizontal).toString(), QStringLiteral("Visible"));
    EXPECT_EQ(grid->columnWidth(column), 60);

    // A cell as the grid's delegate paints it, and as the lists' check-box delegate would.
    ZimraGridDelegate checkBoxes(grid, w.get(), true);
    // Paints one cell into an image of its own, with the same size, font and white ground each
    // time. Two images can then differ only through the delegate or the row.
    auto paint = [&](QAbstractItemDelegate *delegate, int row) {
        QStyleOptionViewItem option;
        option.initFrom(grid->viewport());
        option.widget = grid;
        option.rect = QRect(0, 0, 60, 20);
        option.font = grid->font();
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        delegate->paint(&painter, option, grid->model()->index(row, column));
        return image;
    };
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("JogID"), 13005));
    const int hidden = w->quMaster->recNo();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("JogID"), 1));
    const int shown = w->quMaster->recNo();
    // The texts from the model are checked before the painted images are compared, which shows
    // that the two rows found are the visible and the hidden one.
    EXPECT_EQ(grid->model()->index(shown, column).data().toString(), QStringLiteral("Igen"));
    EXPECT_EQ(grid->model()->index(hidden, column).data().toString(), QStringLiteral("Nem"));
    for (int row : {shown, hidden})
        EXPECT_NE(paint(grid->itemDelegate(), row), paint(&checkBoxes, row)) << row;
    // The two rows must also differ from each other, otherwise a delegate that paints nothing
    // would pass the comparison with the check boxes.
    EXPECT_NE(paint(grid->itemDelegate(), shown), paint(grid->itemDelegate(), hidden));
    EXPECT_EQ(TfrmAdmJog::VisibleText(QVariant(true)), QStringLiteral("Igen"));
    EXPECT_EQ(TfrmAdmJog::VisibleText(QVariant(0)), QStringLiteral("Nem"));
    // A missing value gives an empty text and is not taken for "Nem".
    EXPECT_EQ(TfrmAdmJog::VisibleText(QVariant()), QString());
}

KALVORA_WINDOW_TEST_SUITE(AdmJogTest);
// The second suite is the same fixture under another name, so only the tests written for that name
// get the parameters given here.
KALVORA_DB_TEST_SUITE(AdmJogOnBothEnginesTest);
